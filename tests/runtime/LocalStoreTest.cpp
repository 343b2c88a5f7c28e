/*
 * Checks that a named key-value store written to disk comes back the same in a later run, and that
 * damaged files, failed writes and bad names do no harm. A test usually opens a store, sets values
 * and flushes, then calls reopen(), which drops the open instances so that the next open has to
 * read the file. XDG_DATA_HOME points into a temporary folder, which puts the files under
 * storeDir(). Open stores, the application id and the rename hook outlive a test, so the fixture
 * resets the stores and the hook around it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/store/LocalStore.h"
#include "tests/runtime/support/TempDir.h"

namespace rt {
namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Files::setApplicationId("storetest");
        LocalStore::closeAll();
    }
    void TearDown() override {
        LocalStore::closeAll();
        // The hook is process-wide; left in place after a failed test, it would break the flushes
        // of later ones.
        Files::setRenameForTesting(nullptr);
    }
    // What a later run of the program sees.
    std::shared_ptr<LocalStore> reopen(const std::string& name) {
        // Without this, open would hand back the instance already in memory and the file would go
        // untested.
        LocalStore::closeAll();
        return LocalStore::open(name);
    }
    std::filesystem::path storeDir() const { return dir / "storetest"; }

    test::TempDir dir;
    // Must stay below dir: members are initialised in order of declaration, and this one reads
    // dir.path(). It is also destroyed first, so the variable is restored before the folder goes.
    test::EnvGuard xdg{"XDG_DATA_HOME", dir.path().string()};
};

// Compares bits because == calls 0.0 and -0.0 equal, which would hide a lost sign.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(LocalStoreTest, ValuesRoundTripExactly) {
    auto s = LocalStore::open("saveStatewispmeadow");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        Value value;
    } cases[] = {
        {"int", Value(42)},
        {"intMin", Value(std::numeric_limits<int>::min())},
        {"wholeDouble", Value(3.0)},
        {"fraction", Value(0.1)},
        {"tiny", Value(5e-324)},
        {"big", Value(1.7976931348623157e308)},
        {"negZero", Value(-0.0)},
        {"nan", Value(nan)},
        {"inf", Value(inf)},
        {"negInf", Value(-inf)},
        {"true", Value(true)},
        {"false", Value(false)},
        {"text", Value("caf\xC3\xA9 \"quoted\" \\ {}")},
        {"notUtf8", Value(std::string("\xFF\xFE\x00z", 4))},
        {"emptyText", Value("")},
        {"none", Value()},
        {"a key with spaces & =", Value(1)},
    };
    for (const auto& c : cases) s->set(c.key, c.value);
    ValueMap inner{
        {"scores", Value(ValueList{Value(1), Value(2.5), Value(ValueList{Value("deep")})})},
        {"flag", Value(true)}};
    s->set("nested", Value(ValueList{Value(inner), Value(ValueList{}), Value(nan)}));
    ASSERT_TRUE(s->flush());

    auto r = reopen("saveStatewispmeadow");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(r->has(c.key));
        Value got = r->get(c.key);
        // The kind must survive too: the whole double 3.0 may not come back as an int.
        EXPECT_EQ(got.kind(), c.value.kind());
        if (c.value.isNumber()) {
            // A NaN may return with other bits, so for NaN it is enough that both sides are NaN.
            EXPECT_TRUE(sameBits(got.toNumber(), c.value.toNumber()) ||
                        (std::isnan(got.toNumber()) && std::isnan(c.value.toNumber())));
        } else {
            EXPECT_EQ(got.toText(), c.value.toText());
            if (c.value.isText()) {
                EXPECT_EQ(got.text(), c.value.text());
            }
        }
    }
    EXPECT_TRUE(std::signbit(r->get("negZero").toNumber()));
    Value nested = r->get("nested");
    ASSERT_TRUE(nested.isList());
    ASSERT_EQ(nested.list().size(), 3u);
    const Value& first = nested.list()[0];
    ASSERT_TRUE(first.isObject());
    EXPECT_TRUE(first.object().at("flag").isFlag());
    const Value& scores = first.object().at("scores");
    // Inside nested lists and objects, the int 1 must keep its kind as it does at the top level.
    EXPECT_TRUE(scores.list()[0].isInt());
    EXPECT_TRUE(scores.list()[1].isNumber());
    EXPECT_EQ(scores.list()[2].list()[0].text(), "deep");
    EXPECT_TRUE(nested.list()[1].isList());
    EXPECT_TRUE(std::isnan(nested.list()[2].toNumber()));
}

TEST_F(LocalStoreTest, OneInstancePerNameAndRemovalPersists) {
    auto a = LocalStore::open(".kpltrans");
    EXPECT_EQ(a, LocalStore::open(".kpltrans"));
    a->set("kpl", true);
    a->set("appebee", true);
    a->remove("appebee");
    ASSERT_TRUE(a->flush());
    auto b = reopen(".kpltrans");
    // The old pointer is still held here, so its address cannot have been reused, and a different
    // pointer proves a new instance.
    EXPECT_NE(a, b);
    EXPECT_EQ(b->keys(), std::vector<std::string>{"kpl"});
    b->clear();
    ASSERT_TRUE(b->flush());
    EXPECT_TRUE(reopen(".kpltrans")->keys().empty());
}

TEST_F(LocalStoreTest, InterruptedWritesLeaveTheLastCompleteStore) {
    auto s = LocalStore::open("save");
    s->set("level", 3);
    ASSERT_TRUE(s->flush());

    // Killed after the temp file was written, before the rename.
    std::ofstream(s->filePath().string() + ".tmp")
        << "{\"format\":1,\"values\":{\"level\":{\"i\":9";
    // Loading must ignore the half-written temp file, which says 9, and also delete it.
    auto r = reopen("save");
    EXPECT_EQ(r->get("level").toInt32(), 3);
    EXPECT_FALSE(std::filesystem::exists(r->filePath().string() + ".tmp"));

    // The rename itself fails: flush reports it and the old file stays whole.
    Files::setRenameForTesting([](const char*, const char*) {
        errno = EIO;
        return -1;
    });
    LogCapture log;
    r->set("level", 4);
    EXPECT_FALSE(r->flush());
    EXPECT_TRUE(log.contains("save"));
    Files::setRenameForTesting(nullptr);
    // The value 4 never reached the file, and closing the store with the real rename back does not
    // write it either, so 3 is read.
    EXPECT_EQ(reopen("save")->get("level").toInt32(), 3);
    EXPECT_FALSE(std::filesystem::exists(storeDir() / "save.store.tmp"));
}

TEST_F(LocalStoreTest, UnreadableFilesAreMovedAsideAndReported) {
    // The cases run from text that does not parse to well-formed JSON with wrong content.
    // 4294967296 is 2 to the power 32, past the range of a 32-bit int, and "1.5x" begins as a
    // number but has a letter left over.
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"not JSON", "{\"format\":1,\"values\":{\"a\":"},
        {"binary junk", std::string("\0\xFF\x01", 3)},
        {"wrong shape", "[1,2,3]"},
        {"unknown format", "{\"format\":7,\"values\":{}}"},
        {"untagged value", "{\"format\":1,\"values\":{\"a\":5}}"},
        {"int out of range", "{\"format\":1,\"values\":{\"a\":{\"i\":4294967296}}}"},
        {"bad number text", "{\"format\":1,\"values\":{\"a\":{\"n\":\"1.5x\"}}}"},
    };
    // Counts the files moved aside. They stay in the folder from round to round, so the third case
    // must end up as save.corrupt-3 and may not overwrite an earlier one.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++n;
        std::filesystem::create_directories(storeDir());
        std::ofstream(storeDir() / "save.store", std::ios::binary) << c.content;
        LogCapture log;
        auto s = reopen("save");
        EXPECT_TRUE(s->keys().empty());
        const auto aside = storeDir() / ("save.corrupt-" + std::to_string(n));
        EXPECT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(test::readText(aside), c.content);  // kept byte for byte
        EXPECT_TRUE(log.contains("save.store"));
        // The bad file must be moved, not copied, or the next open would report it again.
        EXPECT_FALSE(std::filesystem::exists(storeDir() / "save.store"));
        // The store is usable again at once.
        s->set("fresh", 1);
        EXPECT_TRUE(s->flush());
        std::filesystem::remove(storeDir() / "save.store");
    }
}

TEST_F(LocalStoreTest, AFolderInPlaceOfTheFileIsMovedAside) {
    // The inner folder makes save.store a non-empty directory, which a plain remove could not
    // clear.
    std::filesystem::create_directories(storeDir() / "save.store" / "inner");
    LogCapture log;
    auto s = LocalStore::open("save");
    EXPECT_TRUE(s->keys().empty());
    EXPECT_TRUE(std::filesystem::is_directory(storeDir() / "save.corrupt-1"));
    EXPECT_TRUE(log.contains("save.store"));
    s->set("k", 1);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(reopen("save")->get("k").toInt32(), 1);
}

TEST_F(LocalStoreTest, NamesThatWouldLeaveTheFolderStayInMemory) {
    // Names with a slash or backslash, and the empty name, get a store that works in memory but
    // has no file path, so flush has to return false.
    for (const char* name : {"../escape", "a/b", "/abs", "back\\slash", ""}) {
        SCOPED_TRACE(name);
        LogCapture log;
        auto s = LocalStore::open(name);
        s->set("k", 1);
        EXPECT_EQ(s->get("k").toInt32(), 1);
        EXPECT_TRUE(s->filePath().empty());
        EXPECT_FALSE(s->flush());
        EXPECT_GE(log.count("local store"), 1);
    }
    // From the store folder, "../escape" would have landed here, one level up.
    EXPECT_FALSE(std::filesystem::exists(dir / "escape.store"));
}

TEST_F(LocalStoreTest, CyclesAndFunctionsAreStoredAsNoneNotLooped) {
    auto s = LocalStore::open("save");
    Value list(ValueList{Value(1)});
    // The pushed copy shares its elements with the original, so walking the list would never end.
    list.list().push_back(list);  // refers to itself
    s->set("cycle", list);
    s->set("fn", Value(Callback([](const ValueList&) { return Value(); })));
    LogCapture log;
    EXPECT_TRUE(s->flush());
    EXPECT_TRUE(log.contains("cycle"));
    auto r = reopen("save");
    EXPECT_TRUE(r->get("fn").isNone());
    // The outer list survives as a list; the reference back to itself is what gets dropped.
    EXPECT_TRUE(r->get("cycle").isList());
    list.list().clear();  // break the cycle so the test does not leak
}

}  // namespace
}  // namespace rt
