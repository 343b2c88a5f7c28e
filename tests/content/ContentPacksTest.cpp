// Checks the generated content against the fixed pack contents: entries and
// kinds of picture per pack, keys, pictures present and inside the play area,
// enough findable items per scene, and the sounds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/module/Pack.h"

namespace fs = std::filesystem;

namespace {

// Both paths are macros set by the build. The manifests and the files they name are under kWork;
// the built packs and scenes.xml are under kGame.
const fs::path kWork = WM_CONTENT_WORK;
const fs::path kGame = WM_GAME_DIR;

// One manifest row. For a "clip" the file field holds several picture names joined by '|'.
struct Entry {
    std::string kind, key, file;
};

struct Manifest {
    std::string root;
    std::vector<Entry> entries;
};

// Takes the root from the first line that is neither empty nor a comment, then rows of kind, key
// and file parted by tabs. A file that cannot be opened gives an empty manifest, so callers check
// the root or the entry count.
Manifest readManifest(const fs::path& path) {
    Manifest m;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (m.root.empty()) {
            // "root MenuEmbed" gives "MenuEmbed". Any other first line gives "?", which fails the
            // root checks.
            m.root = line.rfind("root ", 0) == 0 ? line.substr(5) : "?";
            continue;
        }
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
        // A row with fewer than three fields is dropped and so shows up as a wrong entry count;
        // fields after the third are ignored.
        if (f.size() >= 3) m.entries.push_back({f[0], f[1], f[2]});
    }
    return m;
}

// The -1 values stand for a picture that could not be loaded, so a check for an exact or positive
// size fails on it.
struct Size {
    int w = -1, h = -1;
};

Size pictureSize(const fs::path& p) {
    SDL_Surface* s = IMG_Load(p.string().c_str());
    if (!s) return {};
    Size out{s->w, s->h};
    SDL_FreeSurface(s);
    return out;
}

// What one scene pack must hold: its number of entries, its "_back" pictures apart from the
// background and foreground layers, its "_location1" pictures, and whether it has a picture named
// "null".
struct PackRow {
    const char* name;
    int entries, backs, locations;
    bool null;
};

// The columns add up to the totals at the end of ScenePacksHoldTheTabledPictures: 759 entries, 73
// backs, 4 locations and 3 nulls. A change to a row needs its total changed too.
const PackRow kPacks[] = {
    {"0", 49, 0, 0, false},  {"1", 47, 1, 0, false},  {"2", 57, 7, 1, false},
    {"3", 50, 6, 1, true},   {"4", 54, 6, 1, false},  {"5", 56, 10, 0, false},
    {"6", 68, 15, 1, true},  {"7", 55, 11, 0, false}, {"8", 65, 12, 0, true},
    {"9", 44, 1, 0, false},  {"10", 43, 3, 0, false}, {"11", 44, 0, 0, false},
    {"12", 37, 0, 0, false}, {"13", 48, 1, 0, false}, {"14", 42, 0, 0, false}};

// The length is compared first because the unsigned subtraction would wrap around for a tail
// longer than the text.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "images/scenes/6/Cat_back.png" gives "Cat_back". With no slash, rfind() returns npos and adding
// 1 wraps to 0, so the whole key is used. The extension is taken to be four characters long, dot
// included.
std::string pictureName(const std::string& key) {
    std::string base = key.substr(key.rfind('/') + 1);
    return base.substr(0, base.size() - 4);
}

class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
    // Parsed on first use and then shared by the tests, so none of them may change it. If loading
    // fails the document is empty and child("scenes") is a null node.
    static pugi::xml_document& doc() {
        static pugi::xml_document d;
        static bool loaded = d.load_file((kGame / "scenes.xml").string().c_str());
        (void)loaded;
        return d;
    }
};

// Counts the pictures of each pack by the endings of their names and compares them with kPacks,
// then checks the sums over all packs.
TEST_F(ContentTest, ScenePacksHoldTheTabledPictures) {
    int total = 0, backs = 0, locations = 0, nulls = 0;
    std::set<std::string> keys;
    for (const PackRow& p : kPacks) {
        SCOPED_TRACE(std::string("pack ") + p.name);
        Manifest m = readManifest(kWork / (std::string(p.name) + ".manifest"));
        EXPECT_EQ(m.root, std::string("AssetEmbed") + p.name);
        // An assertion, because front() and back() below need at least one entry.
        ASSERT_EQ(static_cast<int>(m.entries.size()), p.entries);
        EXPECT_EQ(pictureName(m.entries.front().key), "Background_back");
        EXPECT_EQ(pictureName(m.entries.back().key), "Foreground_back");
        int b = 0, l = 0;
        bool n = false;
        for (const Entry& e : m.entries) {
            EXPECT_EQ(e.kind, "bitmap");
            // rfind() with position 0 tests only the start of the key, so the key must carry its
            // own pack's folder.
            EXPECT_EQ(e.key.rfind(std::string("images/scenes/") + p.name + "/", 0), 0u) << e.key;
            EXPECT_TRUE(endsWith(e.key, ".png")) << e.key;
            // The set is shared by all the scene packs, so a key must be unique across them and
            // not just within its pack.
            EXPECT_TRUE(keys.insert(e.key).second) << "key twice: " << e.key;
            EXPECT_TRUE(fs::exists(kWork / e.file)) << e.file;
            std::string name = pictureName(e.key);
            // The background and foreground layers also end in "_back" but are not the back piece
            // of an item, so they are not counted.
            if (endsWith(name, "_back") && name != "Background_back" && name != "Foreground_back")
                ++b;
            if (endsWith(name, "_location1")) ++l;
            if (name == "null") n = true;
        }
        EXPECT_EQ(b, p.backs);
        EXPECT_EQ(l, p.locations);
        EXPECT_EQ(n, p.null);
        total += static_cast<int>(m.entries.size());
        backs += b;
        locations += l;
        nulls += n;
    }
    EXPECT_EQ(total, 759);
    EXPECT_EQ(backs, 73);
    EXPECT_EQ(locations, 4);
    EXPECT_EQ(nulls, 3);
}

// Walks each scene's items and its pack's manifest side by side: item i must name entry i, so a
// reordering on either side fails here.
TEST_F(ContentTest, SceneDocumentMatchesThePacksAndStaysInThePlayArea) {
    pugi::xml_node root = doc().child("scenes");
    ASSERT_TRUE(root) << "no scene document";
    std::map<std::string, pugi::xml_node> scenes;
    // Two scenes of the same name would share one slot here and so miss the count of 15.
    for (pugi::xml_node s : root.children("scene")) scenes[s.attribute("name").value()] = s;
    ASSERT_EQ(scenes.size(), 15u);
    for (const PackRow& p : kPacks) {
        SCOPED_TRACE(std::string("scene ") + p.name);
        // Checked before scenes[p.name], which would otherwise add an empty node for a missing
        // scene.
        ASSERT_TRUE(scenes.count(p.name));
        Manifest m = readManifest(kWork / (std::string(p.name) + ".manifest"));
        std::vector<pugi::xml_node> items;
        for (pugi::xml_node it : scenes[p.name].children("item")) items.push_back(it);
        // The lengths must agree because the loop below uses one index for both lists.
        ASSERT_EQ(items.size(), m.entries.size());
        EXPECT_STREQ(items.front().attribute("type").value(), "background");
        // The default of -1 makes a missing attribute fail instead of passing as 0.
        EXPECT_EQ(items.front().attribute("x").as_int(-1), 0);
        EXPECT_EQ(items.front().attribute("y").as_int(-1), 0);
        std::set<std::string> findable;
        std::set<std::string> names;
        for (size_t i = 0; i < items.size(); ++i) {
            pugi::xml_node it = items[i];
            std::string source = it.attribute("source").value(),
                        name = it.attribute("name").value(), type = it.attribute("type").value();
            EXPECT_EQ(source, m.entries[i].key) << "row " << i << " is not the pack's entry";
            bool multi = std::string(it.attribute("multiLocation").value()) == "true";
            // An item with several places has one row for each under the same name, so only the
            // other rows need unique names.
            if (!multi) {
                EXPECT_TRUE(names.insert(name).second) << "name twice: " << name;
            }
            // A set of names, so an item with two places counts once towards the 24 a scene needs.
            if (type == "normal" || type == "always" || type == "feature") findable.insert(name);
            Size sz = pictureSize(kWork / m.entries[i].file);
            // Stops here for an unreadable picture; its size of -1 would otherwise slip through
            // the edge checks below.
            ASSERT_GT(sz.w, 0) << source;
            int x = it.attribute("x").as_int(-9999), y = it.attribute("y").as_int(-9999);
            EXPECT_GE(x, 0) << source;
            EXPECT_GE(y, 0) << source;
            // The play area is 600 by 815, so a picture 100 wide may start at x = 500 at the
            // latest.
            EXPECT_LE(x + sz.w, 600) << source;
            EXPECT_LE(y + sz.h, 815) << source;
            if (type == "background" || type == "foreground") {
                EXPECT_EQ(sz.w, 600);
                EXPECT_EQ(sz.h, 815);
            }
            // Both attributes are optional, but a file that one of them names must exist.
            for (const char* a : {"original", "displayBitmap"}) {
                if (it.attribute(a)) {
                    EXPECT_TRUE(fs::exists(kWork / it.attribute(a).value()))
                        << it.attribute(a).value();
                }
            }
        }
        EXPECT_GE(findable.size(), 24u);
    }
}

// A picture at its place in the scene, with one alpha byte per pixel, row after row without
// padding. After a failed load w and h are 0 and alpha is empty.
struct Picture {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> alpha;
    std::string type;
};

Picture loadPicture(const fs::path& p, int x, int y) {
    Picture out;
    out.x = x;
    out.y = y;
    SDL_Surface* raw = IMG_Load(p.string().c_str());
    if (!raw) return out;
    // This format lays the bytes out as R, G, B, A on any machine, so alpha is byte 3 of each
    // pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    out.w = s->w;
    out.h = s->h;
    out.alpha.resize(static_cast<size_t>(s->w) * s->h);
    // Surface rows are pitch bytes apart and may be padded, while alpha is packed: in a picture 10
    // wide, the pixel at x = 3, y = 2 goes to index 23.
    for (int j = 0; j < s->h; ++j)
        for (int i = 0; i < s->w; ++i)
            out.alpha[static_cast<size_t>(j) * s->w + i] =
                static_cast<const uint8_t*>(s->pixels)[j * s->pitch + i * 4 + 3];
    SDL_FreeSurface(s);
    return out;
}

// The same three types are also written out in the scene document test and in
// NoFindableItemIsBuried; a new findable type has to be added in all three places.
bool isFindable(const std::string& type) {
    return type == "normal" || type == "always" || type == "feature";
}

// A findable item may be partly covered by what is drawn after it, never
// buried, and never more than a sliver of it by another findable item.
TEST_F(ContentTest, NoFindableItemIsBuried) {
    pugi::xml_node root = doc().child("scenes");
    for (pugi::xml_node scene : root.children("scene")) {
        SCOPED_TRACE(std::string("scene ") + scene.attribute("name").value());
        std::vector<Picture> rows;
        std::vector<std::string> sources;
        for (pugi::xml_node it : scene.children("item")) {
            sources.push_back(it.attribute("source").value());
            rows.push_back(loadPicture(kWork / it.attribute("source").value(),
                                       it.attribute("x").as_int(), it.attribute("y").as_int()));
            rows.back().type = it.attribute("type").value();
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            const Picture& r = rows[i];
            if (r.type != "normal" && r.type != "always" && r.type != "feature") continue;
            double total = 0, covered = 0, byItems = 0;
            // Samples every second pixel each way, so an item of 100 by 80 gives at most 50 * 40 =
            // 2000 samples.
            for (int y = 0; y < r.h; y += 2)
                for (int x = 0; x < r.w; x += 2) {
                    // Faint pixels, below 80 of 255, are not counted as part of the item.
                    if (r.alpha[static_cast<size_t>(y) * r.w + x] < 80) continue;
                    double keep = 1, keepItems = 1;
                    // Only rows later in the document are drawn over item i, so the search starts
                    // after it.
                    for (size_t j = i + 1; j < rows.size(); ++j) {
                        const Picture& o = rows[j];
                        if (o.type == "display") continue;
                        // From the item's pixel to the scene and on to the other picture: pixel 10
                        // of an item at x = 100 is column 20 of a picture at x = 90.
                        int lx = r.x + x - o.x, ly = r.y + y - o.y;
                        if (lx >= 0 && ly >= 0 && lx < o.w && ly < o.h) {
                            double a = o.alpha[static_cast<size_t>(ly) * o.w + lx] / 255.0;
                            // keep is the share of the pixel that still shows through. Two covers
                            // of alpha 0.5 leave 0.25, so 0.75 is added to covered.
                            keep *= 1 - a;
                            if (isFindable(o.type)) keepItems *= 1 - a;
                        }
                    }
                    total += 1;
                    covered += 1 - keep;
                    byItems += 1 - keepItems;
                }
            // Protects the divisions below; an item whose picture did not load has no samples and
            // stops the test here.
            ASSERT_GT(total, 0);
            // Everything drawn later may hide at most half of the item, and other findable items
            // at most 15 percent of it.
            EXPECT_LE(covered / total, 0.5) << sources[i];
            EXPECT_LE(byItems / total, 0.15) << sources[i] << " lies under another item";
        }
    }
}

TEST_F(ContentTest, FixedNamesAndPlacesAreThere) {
    pugi::xml_node root = doc().child("scenes");
    auto rowsOf = [&](const char* scene) {
        std::vector<pugi::xml_node> v;
        for (pugi::xml_node it :
             root.find_child_by_attribute("scene", "name", scene).children("item"))
            v.push_back(it);
        return v;
    };
    struct Multi {
        const char* scene;
        const char* name;
    };
    // The same four scenes are the ones with a "_location1" picture in kPacks.
    for (const Multi& m : {Multi{"2", "Snow Owl"}, Multi{"3", "Suitcase"}, Multi{"4", "Bottle"},
                           Multi{"6", "Cat"}}) {
        SCOPED_TRACE(m.name);
        int places = 0;
        for (pugi::xml_node it : rowsOf(m.scene))
            if (std::string(it.attribute("name").value()) == m.name) {
                ++places;
                EXPECT_STREQ(it.attribute("multiLocation").value(), "true");
            }
        EXPECT_EQ(places, 2);
    }
    std::set<std::string> all;
    for (pugi::xml_node s : root.children("scene"))
        for (pugi::xml_node it : s.children("item"))
            all.insert(pictureName(it.attribute("source").value()));
    for (const char* n : {"Violin", "Celtic Bracelet", "Umbrella", "Layer 1_back", "Roses_back",
                          "Deer Normal_back", "Deer_back"})
        EXPECT_TRUE(all.count(n)) << n;
    // A back piece directly follows its item, except the four that stand alone.
    for (pugi::xml_node s : root.children("scene")) {
        std::vector<pugi::xml_node> v(s.children("item").begin(), s.children("item").end());
        // Starts at 1 because each row is compared with the one before it; the background in row 0
        // is left out that way.
        for (size_t i = 1; i < v.size(); ++i) {
            std::string pic = pictureName(v[i].attribute("source").value());
            if (!endsWith(pic, "_back") || pic == "Foreground_back") continue;
            std::string prev = pictureName(v[i - 1].attribute("source").value());
            bool alone = pic == "Layer 1_back" || pic == "Roses_back" ||
                         pic == "Deer Normal_back" || pic == "Deer_back";
            // One comparison checks both cases: "Cat_back" must come right after "Cat", and a back
            // piece that stands alone must not follow a row of its own name.
            EXPECT_EQ(alone, prev + "_back" != pic) << pic;
        }
    }
    pugi::xml_node order = root.child("levelOrder");
    std::set<int> ids;
    for (pugi::xml_node l : order.children("level")) {
        ids.insert(l.attribute("id").as_int(-1));
        EXPECT_TRUE(root.find_child_by_attribute("scene", "name", l.attribute("name").value()))
            << l.attribute("name").value();
    }
    // 33 different whole numbers with 0 as the smallest and 32 as the largest leave no gap. A
    // level without an id counts as -1 and breaks the lower bound.
    EXPECT_EQ(ids.size(), 33u);
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 32);
}

// Relies on fixed positions in the manifest: 0 to 10 are the menu pictures, 11 to 43 the
// thumbnails and 44 the padlock. An entry put in between shifts all that follow.
TEST_F(ContentTest, MenuPackAndLoadingPictures) {
    Manifest m = readManifest(kWork / "menuEmbed.manifest");
    EXPECT_EQ(m.root, "MenuEmbed");
    // The 44 the game's keys name, then the padlock laid over locked thumbnails.
    ASSERT_EQ(m.entries.size(), 45u);
    EXPECT_EQ(m.entries[44].key, "images/menu/padlock.png");
    Size lock = pictureSize(kWork / m.entries[44].file);
    EXPECT_EQ(lock.w, 96);
    EXPECT_EQ(lock.h, 96);
    const char* first[] = {"images/menu/timeBar.png",      "images/menu/checkMark.png",
                           "images/menu/bonusOverlay.png", "images/menu/interface.jpg",
                           "images/menu/options.jpg",      "images/menu/intro.jpg",
                           "images/menu/sceneSelect.jpg",  "images/menu/selectFindStyle.jpg",
                           "images/menu/selectMode.jpg",   "images/menu/win.jpg",
                           "images/menu/lose.jpg"};
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(m.entries[i].key, first[i]);
    // Thumbnail i is in row 11 + i and is named after its number, 0 to 32, the same range as the
    // level ids.
    for (size_t i = 0; i < 33; ++i) {
        const Entry& e = m.entries[11 + i];
        EXPECT_EQ(e.key, "images/thumbs/" + std::to_string(i) + ".jpg");
        Size s = pictureSize(kWork / e.file);
        EXPECT_EQ(s.w, 134);
        EXPECT_EQ(s.h, 155);
    }
    // Rows 3 to 10, from the interface to the lose picture, fill the whole 600 by 1024 screen;
    // rows 0 to 2 have no size fixed here.
    for (size_t i = 3; i < 11; ++i) {
        Size s = pictureSize(kWork / m.entries[i].file);
        EXPECT_EQ(s.w, 600) << m.entries[i].key;
        EXPECT_EQ(s.h, 1024) << m.entries[i].key;
    }
    Size pre = pictureSize(kGame / "embedded/preloader.jpg"),
         bar = pictureSize(kGame / "embedded/images/menu/loadingBar.png");
    EXPECT_EQ(pre.w, 600);
    EXPECT_EQ(pre.h, 1024);
    EXPECT_EQ(bar.w, 289);
    EXPECT_EQ(bar.h, 24);
    Manifest emb = readManifest(kGame / "embedded/embedded.manifest");
    int clips = 0;
    for (const Entry& e : emb.entries) {
        // Entries other than clips name a single file, so it is enough that the file exists.
        if (e.kind != "clip") {
            EXPECT_TRUE(fs::exists(kGame / "embedded" / e.file)) << e.file;
            continue;
        }
        ++clips;
        std::stringstream ss(e.file);
        int frames = 0;
        // Splits the frame names at '|': "a.png|b.png" runs the body twice and leaves frames at 2.
        // Each frame must be 100 by 100.
        for (std::string f; std::getline(ss, f, '|'); ++frames) {
            Size s = pictureSize(kGame / "embedded" / f);
            EXPECT_EQ(s.w, 100) << f;
            EXPECT_EQ(s.h, 100) << f;
        }
        EXPECT_GT(frames, 1);
    }
    EXPECT_EQ(clips, 2);
}

// The samples stay in file order, so the channels of a stereo sound are interleaved.
struct Wav {
    int rate = 0, bits = 0, channels = 0;
    std::vector<int16_t> samples;
};

// Reads the plain WAV layout, with the fields at fixed offsets and the samples from byte 44 on. A
// file that is missing, too short or not RIFF gives zero fields and no samples, which the callers
// check for.
Wav readWav(const fs::path& p) {
    Wav w;
    std::ifstream in(p, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return w;
    // WAV numbers are little-endian and are put together byte by byte: 0x22 then 0x56 gives
    // 0x5622, which is 22050.
    auto u16 = [&](size_t o) { return b[o] | (b[o + 1] << 8); };
    auto u32 = [&](size_t o) { return static_cast<uint32_t>(u16(o) | (u16(o + 2) << 16)); };
    w.channels = u16(22);
    w.rate = static_cast<int>(u32(24));
    w.bits = u16(34);
    uint32_t n = u32(40);
    // Bounded by the size in the header and by the real length of the file, so a header that
    // promises too much does not read past the end. An odd last byte is dropped.
    for (size_t i = 0; i + 1 < n && 44 + i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<int16_t>(u16(44 + i)));
    return w;
}

// Compares the rows with the wanted keys in order, then uses those fixed positions to pick out the
// music and the chimes.
TEST_F(ContentTest, SoundsAreThereAndTheMusicLoopsCleanly) {
    Manifest m = readManifest(kWork / "audioEmbed.manifest");
    EXPECT_EQ(m.root, "AudioEmbed");
    std::vector<std::string> want{"sounds/hintReveal.mp3", "sounds/missedClick.mp3",
                                  "sounds/sceneAdvance.mp3", "sounds/timeRunningOut.mp3"};
    for (int k = 1; k <= 10; ++k) want.push_back("sounds/foundObject" + std::to_string(k) + ".mp3");
    want.insert(want.end(), {"music", "sounds/roundWin1.mp3", "sounds/buttonClick.mp3"});
    ASSERT_EQ(m.entries.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i]);
        EXPECT_EQ(m.entries[i].kind, "sound");
        EXPECT_EQ(m.entries[i].key, want[i]);
        // The keys end in .mp3, but the files behind them are read as WAV.
        Wav w = readWav(kWork / m.entries[i].file);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        EXPECT_FALSE(w.samples.empty());
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // 3000 is about 9 percent of the 16-bit range, so a file with only faint noise fails as
        // well.
        EXPECT_GT(peak, 3000) << "silent";
    }
    // Row 14 is "music", after the four effects and the ten chimes.
    Wav music = readWav(kWork / m.entries[14].file);
    ASSERT_GT(music.rate, 0);
    // Whole seconds of music, at least 30: mono at 22050 Hz needs 661500 samples.
    EXPECT_GE(music.samples.size() / static_cast<size_t>(music.rate * music.channels), 30u);
    // At the seam the wave goes on as smoothly as anywhere inside.
    int maxStep = 0;
    // The largest step between neighbouring samples. A loop plays the first sample straight after
    // the last, so that step is held to this maximum and to a fixed limit of 2000.
    for (size_t i = 1; i < music.samples.size(); ++i)
        maxStep = std::max(maxStep, std::abs(music.samples[i] - music.samples[i - 1]));
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), maxStep);
    EXPECT_LT(std::abs(music.samples.front() - music.samples.back()), 2000);
    // The chimes rise: each found sound is higher than the one before.
    auto crossings = [](const Wav& w) {
        // Counts the changes of sign in the first third of the sound, a rough measure of pitch for
        // sounds of similar length and rate: the higher tone crosses zero more often.
        int c = 0;
        for (size_t i = 1; i < w.samples.size() / 3; ++i)
            c += (w.samples[i - 1] < 0) != (w.samples[i] < 0);
        return c;
    };
    // The chimes are rows 4 to 13: k = 1 compares rows 4 and 5, and k = 9 compares rows 12 and 13.
    for (int k = 1; k < 10; ++k)
        EXPECT_LT(crossings(readWav(kWork / m.entries[3 + k].file)),
                  crossings(readWav(kWork / m.entries[4 + k].file)))
            << k;
}

// A sound as the mixer holds it: converted by SDL to the device's 44.1 kHz,
// as samples from -1 to 1.
std::vector<double> atDeviceRate(const Wav& w) {
    // Stays empty when the sound was not read or SDL cannot convert it; the caller asserts that no
    // result is empty.
    std::vector<double> out;
    SDL_AudioCVT cvt;
    if (w.rate <= 0 || SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, static_cast<Uint8>(w.channels), w.rate,
                                         AUDIO_S16SYS, 1, 44100) < 0)
        return out;
    cvt.len = static_cast<int>(w.samples.size() * 2);
    // SDL converts in place and may need more room on the way than the input takes, hence the
    // len_mult factor.
    std::vector<Uint8> buf(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buf.data(), w.samples.data(), w.samples.size() * 2);
    cvt.buf = buf.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return out;
    // len_cvt is filled in by the conversion, so when none was needed the input length is used.
    const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
    for (int i = 0; i + 1 < bytes; i += 2) {
        int16_t v;
        std::memcpy(&v, buf.data() + i, 2);
        // Dividing by 32768 maps the lowest sample to exactly -1 and the highest to just under 1.
        out.push_back(v / 32768.0);
    }
    return out;
}

// The busiest moments of play, mixed as the mixer does it (a plain sum):
// every effect at full volume, over the music at the game's 0.4 and the
// running-out ticks at 0.8. The music and the ticks run on their own, so
// they may fall under the effects anywhere: the worst case adds their
// highest (or lowest) sample to the effects' own. Taps come 133 ms apart, as
// fast as a player taps.
TEST_F(ContentTest, BusiestMomentsKeepHeadroomBelowFullScale) {
    Manifest m = readManifest(kWork / "audioEmbed.manifest");
    std::map<std::string, std::vector<double>> sounds;
    for (const auto& e : m.entries) sounds[e.key] = atDeviceRate(readWav(kWork / e.file));
    for (const auto& [key, samples] : sounds) ASSERT_FALSE(samples.empty()) << key;
    // Lowest and highest sample of a sound at the given volume. The sound must not be empty, as
    // the iterators are dereferenced; the assertion above sees to that for the manifest's keys.
    auto range = [&](const std::string& key, double volume) {
        const auto& s = sounds[key];
        auto [lo, hi] = std::minmax_element(s.begin(), s.end());
        return std::pair{*lo * volume, *hi * volume};
    };
    const auto [musicLow, musicHigh] = range("music", 0.4);
    const auto [ticksLow, ticksHigh] = range("sounds/timeRunningOut.mp3", 0.8);

    struct Play {
        std::string key;
        int tap;  // taps are 133 ms apart
    };
    struct Moment {
        std::string what;
        std::vector<Play> plays;
    };
    std::vector<Moment> moments;
    for (int k = 1; k <= 10; ++k) {
        // Penalised misses, a hint, then the last eight finds of a round,
        // the fanfare starting with the last chime.
        const std::string chime = "sounds/foundObject" + std::to_string(k) + ".mp3";
        Moment busy{"misses, a hint and eight finds with " + chime, {}};
        // Misses take taps 0 to 5, the hint tap 6 and the finds taps 7 to 14, so the fanfare at
        // tap 14 starts together with the eighth find.
        for (int t = 0; t < 6; ++t) busy.plays.push_back({"sounds/missedClick.mp3", t});
        busy.plays.push_back({"sounds/hintReveal.mp3", 6});
        for (int t = 7; t < 15; ++t) busy.plays.push_back({chime, t});
        busy.plays.push_back({"sounds/roundWin1.mp3", 14});
        moments.push_back(busy);
    }
    Moment misses{"thirty quick misses", {}};
    // The last of the thirty starts 29 * 133 = 3857 ms after the first, so the sounds pile up
    // wherever one lasts longer than a tap.
    for (int t = 0; t < 30; ++t) misses.plays.push_back({"sounds/missedClick.mp3", t});
    moments.push_back(misses);

    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        std::vector<double> mix;
        for (const Play& p : moment.plays) {
            const auto& s = sounds[p.key];
            // First sample of a tap at 44100 Hz: tap 1 starts at 5865. Dividing last keeps the
            // rounding from adding up, so tap 4 starts at 23461 and not at 4 * 5865 = 23460.
            const size_t at = static_cast<size_t>(p.tap) * 44100 * 133 / 1000;
            // Lengthens the mix with silence when a sound runs past its end; sounds that overlap
            // are then simply added.
            if (mix.size() < at + s.size()) mix.resize(at + s.size(), 0.0);
            for (size_t i = 0; i < s.size(); ++i) mix[at + i] += s[i];
        }
        auto [lo, hi] = std::minmax_element(mix.begin(), mix.end());
        // Takes the worse of the two directions, with the negative side turned positive. Effects
        // reaching 0.5, music 0.1 and ticks 0.05 make a peak of 0.65.
        const double worst = std::max(*hi + musicHigh + ticksHigh, -(*lo + musicLow + ticksLow));
        const double dbfs = 20 * std::log10(worst);
        std::printf("%s: worst peak %.2f dBFS\n", moment.what.c_str(), dbfs);
        // Full scale, 1.0, is 0 dBFS, so the limit of -1 dBFS allows a peak of about 0.89.
        EXPECT_LE(dbfs, -1.0);
        EXPECT_LT(std::lround(worst * 32768), 32767) << "a sample at full scale";
    }
}

}  // namespace

namespace {

// Returns the file's bytes unchanged, or none if it cannot be opened, in which case the comparison
// with a filled blob fails.
rt::Bytes readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return rt::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// The packs the game loads are what the pack tool made of the manifests: the
// same root, keys in the same order, and each blob the picture or sound file.
TEST_F(ContentTest, BuiltPacksCarryTheirManifests) {
    std::vector<std::string> names = {"audioEmbed", "menuEmbed"};
    for (const PackRow& p : kPacks) names.emplace_back(p.name);
    // The audio and menu packs and the 15 scene packs.
    ASSERT_EQ(names.size(), 17u);
    for (const std::string& name : names) {
        SCOPED_TRACE("pack " + name);
        Manifest m = readManifest(kWork / (name + ".manifest"));
        std::string error;
        auto pack = rt::Pack::parse(readBytes(kGame / (name + ".pack")), &error);
        ASSERT_TRUE(pack) << error;
        EXPECT_EQ(pack->rootType(), m.root);
        ASSERT_EQ(pack->entries().size(), m.entries.size());
        for (size_t i = 0; i < m.entries.size(); ++i) {
            const rt::PackEntry& e = pack->entries()[i];
            EXPECT_EQ(e.key, m.entries[i].key);
            EXPECT_STREQ(rt::assetKindName(e.kind), m.entries[i].kind.c_str());
            // A clip's file field lists several pictures, so there is no single file to compare
            // its blob with.
            if (e.kind != rt::AssetKind::Clip) {
                EXPECT_TRUE(e.bytes == readBytes(kWork / m.entries[i].file)) << e.key;
            }
        }
    }
}

namespace {

// What the content source says about scenes and items, read on its own here
// so the checks below do not lean on the generator's reading of it.
struct SourceFacts {
    // kind and horizon are keyed by scene name. The horizon is a share of the scene's height,
    // measured from the top.
    std::map<std::string, std::string> kind;
    std::map<std::string, double> horizon;
    std::map<std::string, int> sizeClass;  // item name -> class, smallest 0
};

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    // A text of blanks ends here, because substr() would throw on a start of npos. Trimming '\r'
    // lets files with Windows line ends read the same.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The lambda runs once, on the first call; later calls return the same facts.
const SourceFacts& sourceFacts() {
    static const SourceFacts facts = [] {
        SourceFacts f;
        std::ifstream in(WM_CONTENT_SOURCE);
        std::string line, section, scene;
        int nextClass = 0;
        while (std::getline(in, line)) {
            line = trimmed(line);
            if (line.empty() || line[0] == '#') continue;
            if (line.front() == '[') {
                // Cuts off the first and last character, so the line must end in the bracket:
                // "[scene 3]" gives the section "scene 3" and the scene "3". Any other section
                // clears scene, so its keys are not taken for a scene's.
                section = line.substr(1, line.size() - 2);
                scene = section.rfind("scene ", 0) == 0 ? section.substr(6) : "";
                continue;
            }
            size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
            // Each line of this section is one size class, numbered by its position and not by its
            // key: names on the first line get 0, on the second 1. The order of the lines
            // therefore carries the meaning.
            if (section == "sizes") {
                std::stringstream ss(value);
                for (std::string name; std::getline(ss, name, ',');)
                    f.sizeClass[trimmed(name)] = nextClass;
                ++nextClass;
            } else if (!scene.empty() && key == "kind") {
                f.kind[scene] = value;
            } else if (!scene.empty() && key == "horizon") {
                f.horizon[scene] = std::stod(value);
            }
        }
        return f;
    }();
    return facts;
}

struct Placed {
    std::string name, type;
    int x, y, w, h;
};

// Rows keep the order of the document. A picture that cannot be read gets a width and height of
// -1.
std::vector<Placed> placedRows(pugi::xml_node scene) {
    std::vector<Placed> out;
    for (pugi::xml_node it : scene.children("item")) {
        Size sz = pictureSize(kWork / it.attribute("source").value());
        out.push_back({it.attribute("name").value(), it.attribute("type").value(),
                       it.attribute("x").as_int(), it.attribute("y").as_int(), sz.w, sz.h});
    }
    return out;
}

}  // namespace

// Findable items keep clear of the labels over the top of the scene, and
// outdoors none of them hangs in the open sky.
TEST_F(ContentTest, ItemsStayOutOfTheSkyAndFromUnderTheLabels) {
    const SourceFacts& facts = sourceFacts();
    ASSERT_EQ(facts.kind.size(), 15u);
    for (pugi::xml_node scene : doc().child("scenes").children("scene")) {
        std::string id = scene.attribute("name").value();
        SCOPED_TRACE("scene " + id);
        bool outdoor = facts.kind.at(id) != "indoor";
        // A horizon of 0.5 gives 815 * 0.5 - 80 = 327.5, so an item's bottom edge may lie up to 80
        // pixels above the horizon. at() throws for a missing entry, so indoor scenes need a
        // horizon too.
        double skyLine = 815 * facts.horizon.at(id) - 80;
        for (const Placed& p : placedRows(scene)) {
            if (!isFindable(p.type)) continue;
            // This checks the top edge, while the sky check uses the bottom edge, where the item
            // stands.
            EXPECT_GE(p.y, 70) << p.name << " is under the labels";
            if (outdoor) {
                EXPECT_GT(p.y + p.h, skyLine) << p.name << " is in the sky";
            }
        }
    }
}

// A ring is never drawn bigger than a teapot standing as far back: an item
// two size classes above another is the larger one at about the same depth.
TEST_F(ContentTest, ItemSizesFollowWhatTheyAre) {
    const SourceFacts& facts = sourceFacts();
    ASSERT_FALSE(facts.sizeClass.empty());
    int compared = 0;
    for (pugi::xml_node scene : doc().child("scenes").children("scene")) {
        SCOPED_TRACE(std::string("scene ") + scene.attribute("name").value());
        std::vector<Placed> items;
        for (const Placed& p : placedRows(scene))
            if (isFindable(p.type)) items.push_back(p);
        auto classOf = [&](const Placed& p) {
            auto it = facts.sizeClass.find(p.name);
            // An item the source does not list counts as class 1. No class lies two below that, so
            // it can only be the smaller one of a pair.
            return it == facts.sizeClass.end() ? 1 : it->second;
        };
        for (const Placed& a : items)
            for (const Placed& b : items) {
                // The bottom edge stands for depth: edges at most 60 pixels apart count as equally
                // far back. Classes 0 and 2 are compared, 0 and 1 are not.
                if (classOf(b) < classOf(a) + 2 || std::abs((a.y + a.h) - (b.y + b.h)) > 60)
                    continue;
                ++compared;
                // Compares the longer sides, so a tall thin item is judged by its height.
                EXPECT_LT(std::max(a.w, a.h), std::max(b.w, b.h)) << a.name << " beside " << b.name;
            }
    }
    // Makes sure that enough pairs passed the filter for the test to mean something.
    EXPECT_GT(compared, 100);
}

// Scenery pictures vary: none is drawn so often in one scene that it reads as
// a pattern.
TEST_F(ContentTest, SceneryPropsDoNotRepeatIntoAPattern) {
    for (const PackRow& p : kPacks) {
        SCOPED_TRACE(std::string("scene ") + p.name);
        std::ifstream in(kWork / (std::string(p.name) + ".props"));
        ASSERT_TRUE(in);
        int kinds = 0;
        std::string code;
        // Reads pairs of a name and a number until the file ends or a pair does not parse. Each
        // number may be at most 4, and kinds ends up as the number of pairs.
        for (int n; in >> code >> n; ++kinds) EXPECT_LE(n, 4) << code;
        EXPECT_GE(kinds, 8);
    }
}

// A level that comes back to a scene is played another way than the first
// visit, and every level sets its own play so none inherits the last one's.
TEST_F(ContentTest, RepeatVisitsPlayDifferently) {
    std::map<std::string, std::string> firstPlay;
    int repeats = 0;
    for (pugi::xml_node l : doc().child("scenes").child("levelOrder").children("level")) {
        std::string enter = l.attribute("onEnterAction").value();
        SCOPED_TRACE(std::string("level ") + l.attribute("id").value());
        // Only looks for each variable being set; the value it gets is not examined here.
        for (const char* var : {"itemsToFindPerLevel", "challengeMode", "colorMode"})
            EXPECT_NE(enter.find(std::string("setVar,") + var + ","), std::string::npos) << var;
        // Two visits differ if either the enter action or the bonus attribute differs as text.
        std::string play = enter + "|" + l.attribute("useBonus").value();
        // emplace() leaves an existing entry alone, so each later visit is compared with the first
        // one and not with the other repeats.
        auto [it, first] = firstPlay.emplace(l.attribute("name").value(), play);
        if (first) continue;
        ++repeats;
        EXPECT_NE(play, it->second);
    }
    // 33 levels over 15 scenes leave 18 visits that are not the first.
    EXPECT_EQ(repeats, 18);
}

namespace {

// An item's silhouette as the shape list shows it: alpha over its tight box,
// in a coarse grid, so only the outline counts.
std::vector<bool> outline(const fs::path& p) {
    Picture pic = loadPicture(p, 0, 0);
    // The box starts inside out, so the first solid pixel sets all four edges. If there is none,
    // x1 stays below x0 and an empty grid is returned.
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.alpha[static_cast<size_t>(y) * pic.w + x] > 128) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    const int n = 12;
    std::vector<bool> grid(n * n, false);
    if (x1 < x0) return grid;
    for (int gy = 0; gy < n; ++gy)
        for (int gx = 0; gx < n; ++gx) {
            // Reads the middle of each grid cell: across a box from 0 to 120, cell 0 reads x = 5
            // and cell 11 reads x = 115. The box is stretched to the grid, so size and proportions
            // do not count and any two solid rectangles look alike.
            int x = x0 + (x1 - x0) * (2 * gx + 1) / (2 * n),
                y = y0 + (y1 - y0) * (2 * gy + 1) / (2 * n);
            grid[static_cast<size_t>(gy * n + gx)] =
                pic.alpha[static_cast<size_t>(y) * pic.w + x] > 128;
        }
    return grid;
}

}  // namespace

// In a shape round two items of a scene never have the same outline (plain
// blocks such as cards, a book and a keyboard side by side).
TEST_F(ContentTest, ShapesOfOneSceneAreToldApart) {
    for (pugi::xml_node scene : doc().child("scenes").children("scene")) {
        SCOPED_TRACE(std::string("scene ") + scene.attribute("name").value());
        std::vector<std::pair<std::string, std::vector<bool>>> shapes;
        for (pugi::xml_node it : scene.children("item"))
            if (isFindable(it.attribute("type").value()))
                shapes.push_back({it.attribute("name").value(),
                                  outline(kWork / it.attribute("source").value())});
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j) {
                if (shapes[i].first == shapes[j].first) continue;  // two places of one item
                // both counts the cells filled in the two outlines and either the cells filled in
                // at least one. 98 of 104 gives 0.94 and passes; 100 of 104 gives 0.96 and fails.
                int both = 0, either = 0;
                for (size_t k = 0; k < shapes[i].second.size(); ++k) {
                    both += shapes[i].second[k] && shapes[j].second[k];
                    either += shapes[i].second[k] || shapes[j].second[k];
                }
                // Two empty outlines have no filled cells; they count as 0 here, which avoids a
                // division by zero.
                EXPECT_LT(either ? double(both) / either : 0, 0.95)
                    << shapes[i].first << " and " << shapes[j].first;
            }
    }
}
