#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/core/Log.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"

namespace rt {
namespace {

class ExtensionRegistryTest : public ::testing::Test {
protected:
    void TearDown() override { ExtensionRegistry::clear(); }
};

TEST_F(ExtensionRegistryTest, APlainDesktopHasNoContexts) {
    EXPECT_FALSE(ExtensionRegistry::createContext("com.kestrum.wrappertools", "WrapperTools"));
    EXPECT_FALSE(ExtensionRegistry::has("com.kestrum.wrappertools"));
}

TEST_F(ExtensionRegistryTest, FakesAnswerRecordThrowAndEmitStatus) {
    auto fake = FakeExtensionContext::install("com.example.tools", "Tools");
    fake->answer("getAndroidID", Value("device-1"));
    fake->answer("echo", [](const ValueList& args) { return args.empty() ? Value() : args[0]; });
    fake->throwOn("getInstalledPackages", "denied");

    EXPECT_FALSE(ExtensionRegistry::createContext("com.example.tools", "OtherType"));
    auto ctx = ExtensionRegistry::createContext("com.example.tools", "Tools");
    ASSERT_EQ(ctx, fake);
    EXPECT_EQ(ctx->extensionId(), "com.example.tools");
    EXPECT_EQ(ctx->call("getAndroidID", {}).text(), "device-1");
    EXPECT_EQ(ctx->call("echo", {Value(7)}).toInt32(), 7);
    EXPECT_TRUE(ctx->call("unscripted", {Value("a"), Value(1)}).isNone());
    EXPECT_THROW(ctx->call("getInstalledPackages", {}), std::runtime_error);
    ASSERT_EQ(fake->calls().size(), 4u);
    EXPECT_EQ(fake->calls()[2].name, "unscripted");
    EXPECT_EQ(fake->calls()[2].args.size(), 2u);
    EXPECT_EQ(fake->callCount("getAndroidID"), 1);

    std::string code, level;
    ctx->addEventListener(EventType::STATUS, [&](Event& e) {
        auto& s = static_cast<StatusEvent&>(e);
        code = s.code;
        level = s.level;
    });
    fake->emitStatus("interstitialClosed", "location");
    EXPECT_EQ(code, "interstitialClosed");
    EXPECT_EQ(level, "location");
}

TEST_F(ExtensionRegistryTest, AFailingFactoryGivesNoContext) {
    ExtensionRegistry::registerExtension(
        "com.example.broken", [](const std::string&) -> std::shared_ptr<ExtensionContext> {
            throw std::runtime_error("native library missing");
        });
    LogCapture log;
    EXPECT_FALSE(ExtensionRegistry::createContext("com.example.broken", "Any"));
    EXPECT_TRUE(log.contains("native library missing"));
}

}  // namespace
}  // namespace rt
