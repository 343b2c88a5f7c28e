/*
 * Covers how native extensions are registered and how a bridge calls into them. A factory
 * registered under an extension id makes contexts by type; a bridge asks for its context on first
 * use, keeps it, and turns failures into empty results. Most tests install a scripted fake in
 * place of a real extension. Registrations are global, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/core/Log.h"
#include "runtime/ext/ExtensionBridge.h"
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

TEST_F(ExtensionRegistryTest, ABridgeMakesItsContextOnceAndSwallowsFailedCalls) {
    auto fake = FakeExtensionContext::install("com.example.tools", "Tools");
    fake->answer("getAndroidID", Value("device-1"));
    // This answer is computed from the arguments, which shows that they arrive and that the result
    // travels back.
    fake->answer("echo", [](const ValueList& args) { return args.empty() ? Value() : args[0]; });
    fake->throwOn("getInstalledPackages", "denied");

    ExtensionBridge bridge("com.example.tools", "Tools");
    EXPECT_EQ(fake->contextsMade, 0) << "made on first use, not before";
    EXPECT_EQ(bridge.call("getAndroidID")->text(), "device-1");
    EXPECT_EQ(bridge.call("echo", {Value(7)})->toInt32(), 7);
    // A call the extension answers with nothing is still an answer.
    ASSERT_TRUE(bridge.call("unscripted", {Value("a"), Value(1)}).has_value());
    {
        LogCapture log;
        EXPECT_FALSE(bridge.call("getInstalledPackages").has_value());
        EXPECT_TRUE(log.contains("call getInstalledPackages failed: denied"));
    }
    EXPECT_EQ(bridge.call("getAndroidID")->text(), "device-1")
        << "a failed call leaves the context";
    EXPECT_EQ(fake->contextsMade, 1);
    // The failed call is counted too: getAndroidID, echo, unscripted, getInstalledPackages and
    // getAndroidID again. Index 2 is therefore the unscripted call with its two arguments.
    ASSERT_EQ(fake->calls().size(), 5u);
    EXPECT_EQ(fake->calls()[2].args.size(), 2u) << "the arguments reach the extension";

    // Status notices from the extension reach the bridge's listeners.
    std::string code, level;
    // The listener goes on the context the bridge already holds, the same one the fake sends its
    // notices through.
    bridge.context()->addEventListener(EventType::STATUS, [&](Event& e) {
        auto& s = static_cast<StatusEvent&>(e);
        code = s.code;
        level = s.level;
    });
    fake->emitStatus("interstitialClosed", "location");
    EXPECT_EQ(code, "interstitialClosed");
    EXPECT_EQ(level, "location");
}

TEST_F(ExtensionRegistryTest, ABridgeWithoutItsExtensionGivesNothingUntilReset) {
    ExtensionBridge other("com.example.tools", "OtherType");
    ExtensionBridge bridge("com.example.tools", "Tools");
    EXPECT_FALSE(bridge.call("getAndroidID").has_value());
    // Registered later, the extension is seen only once the bridge forgets.
    auto fake = FakeExtensionContext::install("com.example.tools", "Tools");
    fake->answer("getAndroidID", Value("device-1"));
    // The bridge remembers that its first lookup found nothing and does not ask the registry again
    // until it is reset.
    EXPECT_FALSE(bridge.call("getAndroidID").has_value());
    bridge.reset();
    EXPECT_EQ(bridge.call("getAndroidID")->text(), "device-1");
    // A context type the extension does not serve gives nothing.
    EXPECT_FALSE(other.call("getAndroidID").has_value());
    EXPECT_FALSE(other.context());
    // Unregistered, a reset bridge falls back again.
    ExtensionRegistry::unregisterExtension("com.example.tools");
    // The bridge still holds the context from its last successful call, so it has to be reset
    // before it notices the removal.
    bridge.reset();
    EXPECT_FALSE(bridge.call("getAndroidID").has_value());
    EXPECT_FALSE(ExtensionRegistry::has("com.example.tools"));
}

TEST_F(ExtensionRegistryTest, AFailingFactoryGivesNoContext) {
    // A factory that throws must not bring down the caller: createContext returns null and puts
    // the exception's message in the log.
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
