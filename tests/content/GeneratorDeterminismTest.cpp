// The same sources must give the same bytes, however the work is split
// between threads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads the regular files below root into a map keyed by path relative to root, so trees generated
// in different directories can be compared name by name. Directories themselves leave no entry,
// and an empty file maps to an empty string.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[fs::relative(e.path(), root).string()] = s.str();
    }
    return files;
}

// Clears dir first, so files left from an earlier run can't enter the comparison. The result is
// the raw status from std::system, where 0 means the generator exited normally with code 0. The
// quotes keep paths with spaces as single arguments.
int runGenerator(const fs::path& dir, int threads) {
    fs::remove_all(dir);
    std::string cmd = std::string("\"") + WM_CONTENTGEN + "\" --source \"" + WM_FIXTURE +
                      "\" --work \"" + (dir / "work").string() + "\" --out \"" +
                      (dir / "out").string() + "\" --preview \"" + (dir / "preview").string() +
                      "\" --emoji-font \"" + WM_EMOJI_FONT + "\" --serif-font \"" + WM_SERIF_FONT +
                      "\" --threads " + std::to_string(threads);
    return std::system(cmd.c_str());
}

TEST(ContentGenerator, SameSourcesGiveTheSameBytes) {
    fs::path base = fs::temp_directory_path() / ("contentgen-same-" + std::to_string(::getpid()));
    ASSERT_EQ(runGenerator(base / "a", 1), 0);
    ASSERT_EQ(runGenerator(base / "b", 6), 0);
    auto a = readTree(base / "a"), b = readTree(base / "b");
    // Two empty trees would also compare equal, so a minimum file count is required first.
    EXPECT_GT(a.size(), 40u);
    // With equal sizes, finding each name of a in b proves both trees hold the same names, so no
    // reverse loop is needed.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        // Comparing inside EXPECT_TRUE keeps gtest from printing the whole contents of a differing
        // file, as EXPECT_EQ would.
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
    // The two places of a multi-location item and the back piece are there.
    EXPECT_TRUE(a.count("work/images/scenes/0/Snow Owl_location1.png"));
    EXPECT_TRUE(a.count("work/images/scenes/0/Violin_back.png"));
    fs::remove_all(base);
}

TEST(ContentGenerator, ABadSourceStopsWithAnError) {
    fs::path dir = fs::temp_directory_path() / ("contentgen-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* what;
        const char* text;
        const char* expect;  // part of the error line
    };
    const Case cases[] = {
        {"unknown item", "[catalog]\nKey = 1F511\n[levels]\norder = 0\n[scene 0]\nitems = Lute\n",
         "no catalogue entry for Lute"},
        {"glyph the font lacks",
         "[catalog]\nKey = E000\n[levels]\norder = 0\n[scene 0]\nitems = Key\n", "no colour glyph"},
        {"level without a scene",
         "[catalog]\nKey = 1F511\n[levels]\norder = 0 5\n[scene 0]\nitems = Key\n",
         "names no scene: 5"},
        {"line without a value", "[catalog]\nKey 1F511\n", "bad.txt:2: expected key = value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path src = dir / "bad.txt";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the generator starts. Opening it also truncates the previous case's source.
        std::ofstream(src) << c.text;
        std::string cmd = std::string("\"") + WM_CONTENTGEN + "\" --source \"" + src.string() +
                          "\" --work \"" + (dir / "work").string() + "\" --out \"" +
                          (dir / "out").string() + "\" --emoji-font \"" + WM_EMOJI_FONT +
                          "\" --serif-font \"" + WM_SERIF_FONT + "\" --threads 2 2>\"" +
                          (dir / "log.txt").string() + "\"";
        EXPECT_NE(std::system(cmd.c_str()), 0);
        std::ifstream log(dir / "log.txt");
        std::string first;
        // Just the first line of stderr is searched, so the expected message has to come before
        // any other output there. For the last case that line must contain bad.txt:2, because "Key
        // 1F511" is the second line of the source.
        std::getline(log, first);
        EXPECT_NE(first.find(c.expect), std::string::npos) << first;
    }
    fs::remove_all(dir);
}

}  // namespace
