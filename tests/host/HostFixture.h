/*
 * Gives host tests a clean process and a descriptor to load into it. The free functions turn key
 * and value pairs into descriptor XML, and load() feeds that to ALSettings with the loopback
 * server's address added. The host keeps its state in process-wide classes, so SetUp and TearDown
 * both reset them, and a derived fixture that overrides either must call the base version. After
 * starting some work, a test turns the loop and reads the outcome through opened() or requests().
 */
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/VTGameWrapper.h"
#include "host/apis/VTGameDataAPI.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/GameConfig.h"
#include "host/wrappertools/AndroidOS.h"
#include "host/wrappertools/WrapperTools.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "runtime/net/Http.h"
#include "runtime/os/LinkOpener.h"
#include "runtime/os/NetworkInterfaces.h"
#include "runtime/os/Services.h"
#include "tests/runtime/support/HttpTestServer.h"
#include "tests/runtime/support/LoopbackPort.h"
#include "tests/runtime/support/TempDir.h"

namespace host::test {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Reads the input one character at a time and writes to a separate string, so an ampersand it has
// just written is not escaped again. Single quotes and ">" pass unchanged.
inline std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A descriptor as the build writes it: namespaced root, xml:lang keys.
inline std::string descriptor(const Settings& settings, const std::string& id = "com.example.game",
                              const std::string& renderMode = "gpu") {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<application xmlns=\"urn:example:descriptor:3.1\">\n  <id>" +
        id +
        "</id>\n"
        "  <initialWindow><renderMode>" +
        renderMode +
        "</renderMode></initialWindow>\n"
        "  <description>\n";
    // Entries keep the list's order, and a repeated key is written twice. The id and renderMode
    // above go in unescaped, so pass them as text that is already valid XML.
    for (const auto& [key, value] : settings) {
        xml += "    <text xml:lang=\"" + xmlEscape(key) + "\">" + xmlEscape(value) + "</text>\n";
    }
    return xml + "  </description>\n</application>\n";
}

// Every process-wide piece the host touches starts clean: a manual clock,
// fresh application and storage folders, no interfaces, no extensions, a
// recording link opener and a loopback game-data server.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Services::reset();
        // The loop shares this clock object, so a test moves the loop's time through the fixture's
        // clock field.
        rt::Loop::reset(clock);
        ALSettings::reset();
        GameConfig::clear();
        VTGameDataAPI::reset();
        WrapperTools::reset();
        AndroidOS::reset();
        VTGameWrapper::reset();
        rt::Files::setApplicationId("hosttest");
        rt::Files::setApplicationDirectory(appDir.path());
        // The lambda reads the interfaces field when it is asked, so a test may fill that field
        // after SetUp. It captures this, so TearDown must remove it before the fixture is
        // destroyed.
        rt::NetworkInterfaces::setSourceForTesting([this] { return interfaces; });
        appDir.write("opener.sh",
                     "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname "
                     "\"$0\")/opened\"; done\n");
        ::chmod((appDir / "opener.sh").c_str(), 0755);
        rt::LinkOpener::setCommand((appDir / "opener.sh").string());
    }
    void TearDown() override {
        rt::Http::cancelAll();
        rt::LinkOpener::reap(true);
        rt::NetworkInterfaces::setSourceForTesting(nullptr);
        rt::Services::reset();
        ALSettings::reset();
        GameConfig::clear();
        VTGameDataAPI::reset();
        WrapperTools::reset();
        AndroidOS::reset();
        VTGameWrapper::reset();
    }

    // Settings with the loopback server as the game-data server.
    void load(Settings settings, const std::string& id = "com.example.game") {
        // settings is the function's own copy, so the caller's list is unchanged. A failed ASSERT
        // returns from load() alone; the test body carries on.
        settings.emplace_back(SettingKey::GAME_DATA_SERVER, server.url(""));
        ASSERT_TRUE(ALSettings::loadXML(descriptor(settings, id)));
    }
    // Addresses the opener was given, one per line.
    std::string opened() {
        rt::LinkOpener::reap(true);
        return std::filesystem::exists(appDir / "opened") ? appDir.read("opened") : "";
    }
    // Request targets the server has seen once `count` arrived.
    std::vector<std::string> requests(std::size_t count) {
        // Waits for at least count requests, so the returned list can be longer.
        rt::test::pumpUntil([&] { return server.seen().size() >= count; });
        std::vector<std::string> out;
        for (const auto& s : server.seen()) out.push_back(s.target);
        return out;
    }
    void pumpTurns(int n = 3) {
        for (int i = 0; i < n; ++i) rt::Loop::instance().turn();
    }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::test::TempDir appDir;
    rt::test::TempDir dataDir;
    // Must stay below dataDir: its initializer reads that folder's path, and members are destroyed
    // in reverse order, so the guard goes before the folder does.
    rt::test::EnvGuard xdg{"XDG_DATA_HOME", dataDir.path().string()};
    rt::test::HttpTestServer server;
    std::vector<rt::NetworkInterfaceInfo> interfaces;
};

}  // namespace host::test
