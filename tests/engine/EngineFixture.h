/*
 * Gives every engine test a clean start: its own data directory, a hand-driven clock, closed
 * stores and a small document loaded from memory. SetUp() builds that state, reload() replaces
 * just the context and document in the middle of a test, and TearDown() puts the process-wide
 * settings back before deleting the directory. A derived fixture that overrides SetUp() or
 * TearDown() has to call these versions too.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Context.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "runtime/store/LocalStore.h"

namespace enginetest {

// Has a config element because DataXML reports an error for a document without one.
inline const char* kMinimalDocument = R"(<vtrGame>
  <config><gameName name="wispmeadow"/><gameSize nativeWidth="600" nativeHeight="1024"/></config>
  <gameVars/>
  <menu id="preloader"/><menu id="root"/>
</vtrGame>)";

// A fresh per-load context, loop and store directory for every case.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test runs apart. The suite name is not part of the path,
        // so tests of the same name in one process share it, and the directory is emptied before
        // use.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("engine-tests-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        ::setenv("XDG_DATA_HOME", dataDir_.c_str(), 1);
        rt::Files::setApplicationId("wispmeadow-tests");
        clock_ = std::make_shared<rt::ManualClock>();
        rt::Loop::reset(clock_);
        rt::LocalStore::closeAll();
        engine::Context::reset();
        engine::DataXML::loadText(kMinimalDocument, "test.xml");
    }
    void TearDown() override {
        engine::Context::reset();
        rt::LocalStore::closeAll();
        // Undoes whatever rename hook a test installed, also when the test ended early on a failed
        // ASSERT.
        rt::Files::setRenameForTesting(nullptr);
        rt::Loop::reset();
        // With an error code remove_all() reports failure without throwing, so a leftover
        // directory can't fail a test.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    // A new module load over the same device: the stores are read again.
    void reload(const std::string& document) {
        // The data directory, loop and clock are left alone, so what a test wrote to disk is still
        // there after the reload.
        rt::LocalStore::closeAll();
        engine::Context::reset();
        engine::DataXML::loadText(document, "test.xml");
    }

    std::filesystem::path dataDir_;
    std::shared_ptr<rt::ManualClock> clock_;
};

}  // namespace enginetest
