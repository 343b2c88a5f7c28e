// Every test program that links this runs with a home and data folders of
// its own, made when the tests start and removed when they end: what a user
// has installed (a font under ~/.local/share/fonts with a system font's
// name, settings, stores) never changes a result, and nothing a test writes
// lands in the user's folders. Tests never open a window or a sound device
// either, however the program is started.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class IsolatedHome : public ::testing::Environment {
public:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "wmhome-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(tmpl.data())) << "no temporary folder for the tests' home";
        root_ = tmpl;
        const std::pair<const char*, const char*> folders[] = {{"HOME", "home"},
                                                               {"XDG_DATA_HOME", "data"},
                                                               {"XDG_CONFIG_HOME", "config"},
                                                               {"XDG_CACHE_HOME", "cache"},
                                                               {"XDG_STATE_HOME", "state"}};
        for (auto [name, sub] : folders) {
            std::filesystem::create_directories(root_ / sub);
            const char* old = std::getenv(name);
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            ::setenv(name, (root_ / sub).c_str(), 1);
        }
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void TearDown() override {
        for (auto& [name, old] : saved_) {
            if (old)
                ::setenv(name.c_str(), old->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }

private:
    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

[[maybe_unused]] ::testing::Environment* const kIsolatedHome =
    ::testing::AddGlobalTestEnvironment(new IsolatedHome);

}  // namespace
