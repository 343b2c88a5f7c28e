/*
 * Checks how the host derives a device id, lists installed packages and passes calls on to the
 * device extensions, with fakes in place of extensions and network interfaces. The id's raw text
 * comes from the extension, else from a network interface, else from a generated text kept in a
 * file, and deviceIdFromRaw turns whichever it was into the final form. The tests walk down that
 * chain by taking one source away after another. WrapperTools and AndroidOS hold class-wide state,
 * so a test that goes from no extension to a fake one calls reset() before installing it.
 */
#include <regex>
#include <stdexcept>

#include "host/wrappertools/PackageInfo.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

class WrapperToolsTest : public test::HostFixture {
protected:
    // The returned fake is the test's handle on the extension: it sets answers or failures by
    // method name and records the calls that arrive.
    std::shared_ptr<rt::FakeExtensionContext> installTools() {
        return rt::FakeExtensionContext::install(WrapperTools::EXTENSION_ID,
                                                 WrapperTools::CONTEXT_TYPE);
    }
    // An empty parent marks an interface of its own; a name there makes it an alias of that
    // interface.
    static rt::NetworkInterfaceInfo itf(const char* name, bool active, bool loopback,
                                        const char* parent, const char* mac) {
        rt::NetworkInterfaceInfo i;
        i.name = name;
        i.active = active;
        i.loopback = loopback;
        i.parent = parent;
        i.hardwareAddress = mac;
        return i;
    }
    // Some tests write the same file as the literal "hosttest/.uniqid", so a new folder or file
    // name has to be changed there too.
    std::string storedId() {
        return (dataDir / "hosttest" / WrapperTools::UNIQUE_ID_FILE).string();
    }
};

// The left half is the CRC-32 of the bytes, the right half their Adler-32. For "abc" the Adler
// sums are 1+97+98+99 = 295 (0127) and 98+196+295 = 589 (024D), which gives 024D0127. Empty input
// leaves both at their start values, 0 and 1.
TEST_F(WrapperToolsTest, DeviceIdIsCrcAndAdlerInPaddedUpperHex) {
    struct Case {
        std::string raw;
        const char* id;
    } cases[] = {
        {"abc", "352441C2-024D0127"},
        {"", "00000000-00000001"},
        {"a", "E8B7BE43-00620062"},  // both halves need their leading zeros
        {"00:1A:2B:3C:4D:5E", "45CB46E9-215803D1"},
        {"\xC3\xA9", "0E048D3E-0231016D"},              // the UTF-8 bytes
        {std::string(5000, 'x'), "00DBF026-14162848"},  // sums past the Adler modulus
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapperTools::deviceIdFromRaw(c.raw), c.id) << c.raw.substr(0, 10);
        // Eight digits, a hyphen and eight digits, whatever the length of the input.
        EXPECT_EQ(WrapperTools::deviceIdFromRaw(c.raw).size(), 17u);
    }
}

TEST_F(WrapperToolsTest, ExtensionIdComesFirstAndFailuresFallBack) {
    interfaces = {itf("eth0", true, false, "", "00:1A:2B:3C:4D:5E")};
    const std::string fromNetwork = "45CB46E9-215803D1";
    EXPECT_EQ(WrapperTools::getDeviceID(), fromNetwork);  // no extension

    WrapperTools::reset();
    auto tools = installTools();
    tools->answer("getAndroidID", rt::Value("abc"));
    EXPECT_EQ(WrapperTools::getDeviceID(), "352441C2-024D0127");
    EXPECT_EQ(WrapperTools::getDeviceID(), "352441C2-024D0127");  // the same every call
    EXPECT_EQ(tools->contextsMade, 1);                            // one context per run

    // There is no reset from here on, yet each new answer changes the result: the context is kept,
    // but the id is asked for again on every call. Empty text, no value and an exception all lead
    // to the network id.
    tools->answer("getAndroidID", rt::Value(""));
    EXPECT_EQ(WrapperTools::getDeviceID(), fromNetwork);
    tools->answer("getAndroidID", rt::Value());
    EXPECT_EQ(WrapperTools::getDeviceID(), fromNetwork);
    tools->throwOn("getAndroidID", "no permission");
    EXPECT_EQ(WrapperTools::getDeviceID(), fromNetwork);
}

TEST_F(WrapperToolsTest, RawIdIsTheFirstActiveInterfaceOfItsOwnButNeverTheLoopback) {
    struct Case {
        const char* label;
        std::vector<rt::NetworkInterfaceInfo> list;
        std::string raw;
    } cases[] = {
        {"loopback first is skipped",
         {itf("lo", true, true, "", "00:00:00:00:00:00"), itf("eth0", true, false, "", "AA:BB")},
         "AA:BB"},
        {"inactive and aliases are skipped",
         {itf("eth0", false, false, "", "11:11"), itf("eth0:1", true, false, "eth0", "22:22"),
          itf("wlan0", true, false, "", "33:33")},
         "33:33"},
        {"an empty hardware address still counts",
         {itf("tun0", true, false, "", ""), itf("wlan0", true, false, "", "33:33")},
         ""},
    };
    // In the last case the search stops at tun0 although its address is empty: the id is that of
    // empty text, 00000000-00000001, and neither wlan0 nor a generated id takes its place.
    for (const auto& c : cases) {
        interfaces = c.list;
        EXPECT_EQ(WrapperTools::getDeviceID(), WrapperTools::deviceIdFromRaw(c.raw)) << c.label;
    }
}

TEST_F(WrapperToolsTest, WithoutInterfacesAGeneratedIdIsKeptAndReused) {
    // A loopback alone counts as having no interface, which is what leads to the stored id.
    interfaces = {itf("lo", true, true, "", "00:00:00:00:00:00")};
    std::string first = WrapperTools::getDeviceID();
    ASSERT_TRUE(std::filesystem::exists(storedId()));
    std::string raw = rt::test::readText(storedId());
    EXPECT_GE(raw.size(), 128u);
    EXPECT_TRUE(std::regex_match(raw, std::regex("[0-9-]+"))) << raw;
    // The file holds the raw text, not the finished id, so it is hashed again on each read.
    EXPECT_EQ(first, WrapperTools::deviceIdFromRaw(raw));
    EXPECT_EQ(WrapperTools::getDeviceID(), first);  // a later start reads the file

    // A file of two characters or fewer counts as absent and is replaced.
    for (const char* shortId : {"ab", ""}) {
        dataDir.write("hosttest/.uniqid", shortId);
        std::string id = WrapperTools::getDeviceID();
        std::string replaced = rt::test::readText(storedId());
        EXPECT_GE(replaced.size(), 128u);
        EXPECT_EQ(id, WrapperTools::deviceIdFromRaw(replaced));
    }
    // Three characters is the shortest text that is kept. The result is the known id of "abc", so
    // the stored text is hashed just as it stands.
    dataDir.write("hosttest/.uniqid", "abc");
    EXPECT_EQ(WrapperTools::getDeviceID(), "352441C2-024D0127");

    // A folder in its place can be neither read nor replaced: reported, and
    // a new id all the same.
    std::filesystem::remove(storedId());
    std::filesystem::create_directories(storedId());
    rt::LogCapture log;
    std::string id;
    EXPECT_NO_THROW(id = WrapperTools::getDeviceID());
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{8}"))) << id;
    // With the old text gone and nowhere to keep a new one, the id is freshly generated and so
    // differs from the first.
    EXPECT_NE(id, first);
    EXPECT_TRUE(log.contains(".uniqid: not a regular file"));
    EXPECT_TRUE(log.contains("could not keep the device id"));
}

TEST_F(WrapperToolsTest, InstalledPackagesSkipShortRowsAndKeepIdsBeforeTheTab) {
    // A missing extension gives no list at all, which a caller can tell from an empty list.
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(), std::nullopt);  // no extension
    WrapperTools::reset();
    auto tools = installTools();
    // The length that counts is the whole row's, not the id's: "short" and "com.a" both have five
    // characters, but the row "short\tx" has 7 and is dropped, while "com.a\tLabel long" has 16
    // and stays. A row without a tab is an id by itself.
    tools->answer("getInstalledPackages",
                  rt::Value("com.example.one\tOne\nshort\tx\ncom.example.notab\n\n"
                            "com.a\tLabel long\ncom.example.two\tTwo\n"));
    auto ids = WrapperTools::getInstalledPackageIDs();
    ASSERT_TRUE(ids);
    EXPECT_EQ(*ids, (std::vector<std::string>{"com.example.one", "com.example.notab", "com.a",
                                              "com.example.two"}));
    // The caller catches this one and uses its own list.
    tools->throwOn("getInstalledPackages", "broken");
    EXPECT_ANY_THROW(WrapperTools::getInstalledPackageIDs());

    auto row = PackageInfo::parseFromTabbedRow("com.example.one\tOne");
    EXPECT_EQ(row.packageId, "com.example.one");
    EXPECT_EQ(row.label, "One");
    // Without a tab the label is absent rather than empty.
    EXPECT_EQ(PackageInfo::parseFromTabbedRow("com.example.one").label, std::nullopt);
}

TEST_F(WrapperToolsTest, DeviceCallsReachTheExtensionsOrDoNothing) {
    // Without either extension nothing happens and nothing throws.
    WrapperTools::logDebug("tag", "message");
    WrapperTools::launchNabiStore("com.example");
    WrapperTools::showPocketChangeRewards();
    WrapperTools::showPocketChangeShop();
    AndroidOS::launchViewIntent("appplace://x");

    // Each class keeps its own state, so both are reset before the fakes are installed.
    WrapperTools::reset();
    AndroidOS::reset();
    auto tools = installTools();
    auto android =
        rt::FakeExtensionContext::install(AndroidOS::EXTENSION_ID, AndroidOS::CONTEXT_TYPE);
    tools->throwOn("launchNabiStore", "no store");
    android->throwOn("launchViewIntent", "no intent");
    WrapperTools::logDebug("VTGameWrapper", "Fully Initialized.");
    WrapperTools::launchNabiStore("com.example");
    WrapperTools::showPocketChangeRewards();
    WrapperTools::showPocketChangeShop();
    AndroidOS::launchViewIntent("appplace://x");
    // The four are logDebug, launchNabiStore and the two showPocketChange calls. The one set to
    // throw is recorded as well, and its exception stays inside WrapperTools, so the calls after
    // it still arrive.
    ASSERT_EQ(tools->calls().size(), 4u);
    EXPECT_EQ(tools->calls()[0].name, "logDebug");
    EXPECT_EQ(tools->calls()[0].args[0].toText(), "VTGameWrapper");
    EXPECT_EQ(tools->calls()[0].args[1].toText(), "Fully Initialized.");
    EXPECT_EQ(tools->calls()[1].args[0].toText(), "com.example");
    EXPECT_EQ(tools->callCount("showPocketChangeRewards"), 1);
    EXPECT_EQ(tools->callCount("showPocketChangeShop"), 1);
    ASSERT_EQ(android->calls().size(), 1u);
    EXPECT_EQ(android->calls()[0].args[0].toText(), "appplace://x");
}

}  // namespace
}  // namespace host
