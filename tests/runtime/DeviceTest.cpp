/*
 * Checks how the runtime lists network interfaces and how it finds and reads the application
 * descriptor. Both tests go through static calls whose settings would outlast them, so each one
 * undoes what it set: the interface source in the first, the application directory in the second.
 * The first looks at the real machine before swapping in a fixed list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/os/Descriptor.h"
#include "runtime/os/NetworkInterfaces.h"
#include "tests/runtime/support/TempDir.h"

namespace rt {
namespace {

TEST(NetworkInterfacesTest, ListsTheSystemsInterfacesWithHardwareAddresses) {
    auto all = NetworkInterfaces::list();
    // Every Linux machine, even a container, has a loopback interface.
    auto lo = std::find_if(all.begin(), all.end(), [](const auto& i) { return i.loopback; });
    ASSERT_NE(lo, all.end());
    for (const auto& i : all) {
        SCOPED_TRACE(i.name);
        EXPECT_FALSE(i.name.empty());
        if (!i.hardwareAddress.empty()) {
            // Two characters per byte with a colon between bytes gives 3n - 1 characters, so the
            // remainder is 2. Six bytes make 17, and 17 % 3 is 2.
            EXPECT_EQ(i.hardwareAddress.size() % 3, 2u);
            for (std::size_t k = 2; k < i.hardwareAddress.size(); k += 3)
                EXPECT_EQ(i.hardwareAddress[k], ':');
        }
    }
    std::set<std::string> names;
    for (const auto& i : all)
        EXPECT_TRUE(names.insert(i.name).second) << "listed twice: " << i.name;

    NetworkInterfaces::setSourceForTesting([] {
        return std::vector<NetworkInterfaceInfo>{
            {"eth0", true, false, "", "00:1A:2B:3C:4D:5E", {}}};
    });
    EXPECT_EQ(NetworkInterfaces::list().at(0).hardwareAddress, "00:1A:2B:3C:4D:5E");
    NetworkInterfaces::setSourceForTesting(nullptr);
}

TEST(DescriptorTest, FoundBesideTheExecutableOrGivenOnTheCommandLine) {
    test::TempDir dir;
    // The default descriptor name is resolved against this directory, so it has to be set before
    // any locate call.
    Files::setApplicationDirectory(dir.path());
    struct Case {
        std::vector<std::string> args;
        std::filesystem::path expected;
    } cases[] = {
        {{}, dir / Descriptor::kDefaultName},
        {{"--headless"}, dir / Descriptor::kDefaultName},
        {{"--descriptor", "/tmp/other.xml", "--headless"}, "/tmp/other.xml"},
        {{"--descriptor=rel/app.xml"}, "rel/app.xml"},
        {{"--descriptor"}, dir / Descriptor::kDefaultName},
    };
    // Both spellings of the option work, and a relative path comes back as given. A trailing
    // --descriptor with no value falls back to the default.
    for (const auto& c : cases) EXPECT_EQ(Descriptor::locate(c.args), c.expected);

    dir.write(Descriptor::kDefaultName, "<application><id>x</id></application>");
    EXPECT_EQ(Descriptor::read(Descriptor::locate({})), "<application><id>x</id></application>");
    LogCapture log;
    // A missing file gives an empty result and a log line naming it, not an exception.
    EXPECT_FALSE(Descriptor::read(dir / "missing.xml"));
    EXPECT_TRUE(log.contains("missing.xml"));
    Files::setApplicationDirectory({});
}

}  // namespace
}  // namespace rt
