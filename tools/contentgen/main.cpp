// Makes the game's scene document, pictures, sounds and pack manifests from
// the sources in game/content. The same sources give the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AdvertArt.h"
#include "ContentSource.h"
#include "EmojiFont.h"
#include "MenuArtist.h"
#include "MoreGamesArt.h"
#include "SceneComposer.h"
#include "SoundSynth.h"
#include "TextFont.h"
#include "runtime/core/LocaleFree.h"

namespace fs = std::filesystem;
using namespace tools;

namespace {

// Scene pictures, sounds and pack manifests go under work, while the embedded pictures and
// scenes.xml go under out. An empty preview falls back to a folder in work, and an empty appOut
// leaves out the more-games pages. The other paths are required.
struct Args {
    std::string source, work, out, preview, emoji, serif, appOut;
    int threads = 8;
};

std::mutex gLogLock;
// Worker threads set this and main reads it between stages, so it is atomic; it is never set back
// to false.
std::atomic<bool> gFailed{false};

// Reports a problem and returns, so the caller decides whether to go on. Other jobs keep running
// and can report their own problems in the same run.
void fail(const std::string& msg) {
    std::lock_guard<std::mutex> g(gLogLock);
    std::fprintf(stderr, "contentgen: %s\n", msg.c_str());
    gFailed = true;
}

void ensureDir(const fs::path& p) {
    // With an error code create_directories does not throw, which in a worker thread would end the
    // process. A folder that could not be made shows up when the write into it fails.
    std::error_code ec;
    fs::create_directories(p, ec);
}

void savePng(const Image& img, const fs::path& p) {
    ensureDir(p.parent_path());
    if (!img.savePng(p.string())) fail("cannot write " + p.string());
}

void saveJpg(const Image& img, const fs::path& p) {
    ensureDir(p.parent_path());
    if (!img.saveJpg(p.string(), 90)) fail("cannot write " + p.string());
}

void writeText(const fs::path& p, const std::string& text) {
    ensureDir(p.parent_path());
    // Binary mode keeps line ends as written, so the text has the same bytes on platforms that
    // would otherwise translate them.
    std::ofstream out(p, std::ios::binary);
    out << text;
    if (!out) fail("cannot write " + p.string());
}

// Runs the jobs on a pool of threads and returns when all are done. Jobs start in list order but
// may finish in any order, so they must not depend on each other; work that needs their results
// belongs in a later call.
void runAll(std::vector<std::function<void()>>& jobs, int threads) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back([&] {
            // The atomic increment hands each index to one thread only. Every thread leaves once
            // it draws an index past the end, so an empty list simply ends.
            for (size_t i; (i = next++) < jobs.size();) jobs[i]();
        });
    for (std::thread& t : pool) t.join();
}

bool parseArgs(int argc, char** argv, Args& a) {
    // Options are read as pairs of name and value, in any order; a repeated option keeps its last
    // value and an unknown one refuses the command line.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--source")
            a.source = v;
        else if (k == "--work")
            a.work = v;
        else if (k == "--out")
            a.out = v;
        else if (k == "--preview")
            a.preview = v;
        else if (k == "--emoji-font")
            a.emoji = v;
        else if (k == "--serif-font")
            a.serif = v;
        else if (k == "--app-out")
            a.appOut = v;
        else if (k == "--threads") {
            // Text that is no whole number, as well as zero or a negative number, is refused here
            // rather than quietly replaced by the default.
            auto n = rt::integerFromText<int>(v);
            if (!n || *n < 1) return false;
            a.threads = *n;
        } else
            return false;
    }
    return !a.source.empty() && !a.work.empty() && !a.out.empty() && !a.emoji.empty() &&
           !a.serif.empty();
}

// Gathers the code points to load before any drawing starts: a fixed group, the whole catalogue
// and the scenery lists of every scene. Being a set, it names a glyph shared by several scenes
// just once. Scenery drawn from a new fixed code point needs that code point added here.
std::set<uint32_t> neededGlyphs(const ContentSource& src) {
    std::set<uint32_t> cps{0x1F578, 0x2728,  0x1F332, 0x1F333, 0x1F33F, 0x1F340,
                           0x1F33E, 0x1F331, 0x1F342, 0x1F4DA, 0x1F33C, 0x1F337,
                           0x1F33B, 0x1F338, 0x2B50,  0x1F3EE, 0x26F5};
    for (const auto& [name, e] : src.catalog()) cps.insert(e.codepoint);
    for (const SceneDesign& s : src.scenes()) {
        for (uint32_t c : s.decor) cps.insert(c);
        for (uint32_t c : s.clutter) cps.insert(c);
        for (uint32_t c : s.cover) cps.insert(c);
    }
    return cps;
}

// Expects designs and scenes to run in parallel: scenes[i] must be the composed form of
// designs[i]. Rows are written in the order compose left them, which is the drawing order, so they
// must not be sorted here.
void writeSceneDocument(const fs::path& path, const std::vector<SceneDesign>& designs,
                        const std::vector<ComposedScene>& scenes,
                        const std::vector<LevelDesign>& levels) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("scenes");
    for (size_t i = 0; i < designs.size(); ++i) {
        pugi::xml_node sc = root.append_child("scene");
        sc.append_attribute("name") = designs[i].id.c_str();
        const std::string prefix = "images/scenes/" + designs[i].id + "/";
        for (const SceneRow& r : scenes[i].rows) {
            pugi::xml_node it = sc.append_child("item");
            it.append_attribute("name") = r.name.c_str();
            it.append_attribute("source") = (prefix + r.picture + ".png").c_str();
            it.append_attribute("x") = std::to_string(r.x).c_str();
            it.append_attribute("y") = std::to_string(r.y).c_str();
            it.append_attribute("type") = r.type.c_str();
            for (const auto& [k, v] : r.extra) it.append_attribute(k.c_str()) = v.c_str();
        }
    }
    pugi::xml_node order = root.append_child("levelOrder");
    for (size_t i = 0; i < levels.size(); ++i) {
        pugi::xml_node l = order.append_child("level");
        // The id is the position in the level list, the same number that names the level's
        // thumbnail file.
        l.append_attribute("id") = std::to_string(i).c_str();
        l.append_attribute("name") = levels[i].scene.c_str();
        // Every row sets its own play, so a visit never inherits the one before.
        const LevelDesign& d = levels[i];
        // A level with count 12, no challenge and colour on gives
        // "setVar,itemsToFindPerLevel,12;setVar,challengeMode,false;setVar,colorMode,true".
        std::string enter = "setVar,itemsToFindPerLevel," + std::to_string(d.count) +
                            ";setVar,challengeMode," + (d.challenge ? "true" : "false") +
                            ";setVar,colorMode," + (d.colour ? "true" : "false");
        // The attribute is written just for levels without a bonus; for the others its absence
        // carries the meaning.
        if (!d.bonus) l.append_attribute("useBonus") = "false";
        l.append_attribute("onEnterAction") = enter.c_str();
    }
    ensureDir(path.parent_path());
    if (!doc.save_file(path.string().c_str(), "  ")) fail("cannot write " + path.string());
}

}  // namespace

// Reads the source, loads glyphs and fonts, then draws scenes, menu pictures and sounds in
// parallel. Thumbnails follow in a second pass, and the manifests and scene document come last. A
// command line it cannot use gives exit code 2, any other failure 1.
int main(int argc, char** argv) {
    // The host's advert files only: --adverts DIR --serif-font FILE.
    if (argc == 5 && std::string(argv[1]) == "--adverts" &&
        std::string(argv[3]) == "--serif-font") {
        // The two calls report differently: IMG_Init returns the formats it has ready, so zero
        // means none, while TTF_Init returns zero for success.
        if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0 || TTF_Init() != 0) {
            std::fprintf(stderr, "contentgen: cannot start the picture libraries\n");
            return 1;
        }
        std::string error;
        if (!writeAdverts(argv[2], argv[4], error)) {
            std::fprintf(stderr, "contentgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    Args args;
    if (!parseArgs(argc, argv, args)) {
        std::fprintf(
            stderr,
            "usage: contentgen --source FILE --work DIR --out DIR [--preview DIR] --emoji-font F "
            "--serif-font F [--app-out DIR] [--threads N]\n");
        return 2;
    }
    ContentSource src;
    std::string error;
    if (!src.read(args.source, error)) {
        std::fprintf(stderr, "contentgen: %s\n", error.c_str());
        return 1;
    }
    if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "contentgen: cannot start the picture libraries\n");
        return 1;
    }
    EmojiFont emoji(args.emoji);
    if (!emoji.ok()) return 1;
    // Loading happens here on one thread, before the jobs share the font. A missing glyph does not
    // end the loop, so one run lists them all.
    for (uint32_t cp : neededGlyphs(src))
        if (!emoji.load(cp)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%04X", cp);
            fail(std::string("the emoji font has no colour glyph U+") + hex);
        }
    for (uint32_t cp : MoreGamesArt::glyphs())
        if (!emoji.load(cp)) fail("the emoji font lacks a more-games glyph");
    // Stops before any drawing if either glyph loop found something missing.
    if (gFailed) return 1;
    TextFont titleFont(args.serif, 84), captionFont(args.serif, 30);
    if (!titleFont.ok() || !captionFont.ok()) return 1;

    const fs::path work = args.work, out = args.out;
    const fs::path preview = args.preview.empty() ? work / "preview" : fs::path(args.preview);
    const std::vector<SceneDesign>& designs = src.scenes();
    // Sized in advance so that each job can fill its own element without a lock; growing the
    // vector while jobs run would move elements under them.
    std::vector<ComposedScene> scenes(designs.size());
    SceneComposer composer(emoji, src.catalog());
    MenuArtist artist(emoji, titleFont, captionFont);
    SoundSynth synth;

    // The jobs hold references to the locals of main, so whatever they use must live until runAll
    // returns. Loop variables are captured by value because they have moved on by the time a job
    // runs.
    std::vector<std::function<void()>> jobs;
    for (size_t i = 0; i < designs.size(); ++i)
        jobs.push_back([&, i] {
            // Scenery never repeats an item's picture: a tap on a look-alike would be unfair.
            SceneDesign design = designs[i];
            std::set<uint32_t> used;
            for (const ItemDesign& it : design.items) {
                // A name the catalogue does not hold adds nothing to the set; this loop does not
                // report it.
                auto e = src.catalog().find(it.name);
                if (e != src.catalog().end()) used.insert(e->second.codepoint);
            }
            // If an item uses U+2B50, that code point is dropped from all three scenery lists.
            // Only this job's copy of the design changes, so another scene may still use it as
            // scenery.
            for (std::vector<uint32_t>* v : {&design.clutter, &design.cover, &design.decor})
                std::erase_if(*v, [&](uint32_t c) { return used.count(c) > 0; });
            ComposedScene s = composer.compose(design);
            // A scene that failed writes no files and leaves its element of scenes empty. That is
            // harmless because the run stops after this pass, before anything reads it.
            if (!s.error.empty()) {
                fail("scene " + designs[i].id + ": " + s.error);
                return;
            }
            // Manifest rows are tab separated: the kind, the key and the file relative to the
            // manifest's folder. For scene pictures the key and the file are the same text.
            std::string manifest = "root AssetEmbed" + designs[i].id + "\n";
            for (const SceneRow& r : s.rows) {
                std::string key = "images/scenes/" + designs[i].id + "/" + r.picture + ".png";
                savePng(r.image, work / key);
                manifest += "bitmap\t" + key + "\t" + key + "\n";
            }
            writeText(work / (designs[i].id + ".manifest"), manifest);
            // How often each scenery picture went into the scene, for the content check.
            std::string props;
            for (const auto& [cp, n] : s.props) {
                char line[32];
                // A picture U+2B50 drawn twice gives the row "2B50", a tab and "2". The map is
                // ordered by code point, so the rows always come in the same order.
                std::snprintf(line, sizeof line, "%X\t%d\n", cp, n);
                props += line;
            }
            writeText(work / (designs[i].id + ".props"), props);
            savePng(s.composite, preview / ("scene" + designs[i].id + ".png"));
            // Moving comes last, since the steps above still read the rows, counts and composite
            // from s.
            scenes[i] = std::move(s);
        });
    // Sounds, in the pack's order.
    struct Sound {
        // The key is the name written to the manifest and the file is where the samples go, so a
        // key may end in .mp3 while its file is a .wav. The samples are made when the job calls
        // make, not when the list is built.
        std::string key, file;
        std::function<std::vector<float>()> make;
    };
    std::vector<Sound> sounds{
        {"sounds/hintReveal.mp3", "sounds/hintReveal.wav", [&] { return synth.hintSparkle(); }},
        {"sounds/missedClick.mp3", "sounds/missedClick.wav", [&] { return synth.missedBuzz(); }},
        {"sounds/sceneAdvance.mp3", "sounds/sceneAdvance.wav",
         [&] { return synth.advanceSwell(); }},
        {"sounds/timeRunningOut.mp3", "sounds/timeRunningOut.wav",
         [&] { return synth.tickingLoop(); }}};
    // The range matches the steps foundChime accepts; it clamps anything beyond, so an eleventh
    // file would repeat the tenth sound.
    for (int k = 1; k <= 10; ++k)
        sounds.push_back({"sounds/foundObject" + std::to_string(k) + ".mp3",
                          "sounds/foundObject" + std::to_string(k) + ".wav",
                          [&, k] { return synth.foundChime(k); }});
    sounds.push_back({"music", "sounds/music.wav", [&] { return synth.musicLoop(); }});
    sounds.push_back(
        {"sounds/roundWin1.mp3", "sounds/roundWin1.wav", [&] { return synth.winFanfare(); }});
    sounds.push_back(
        {"sounds/buttonClick.mp3", "sounds/buttonClick.wav", [&] { return synth.buttonClick(); }});
    // Each job takes its own copy of the entry. The list itself stays as it is, because the audio
    // manifest is written from it later.
    for (const Sound& s : sounds)
        jobs.push_back([&, s] {
            ensureDir((work / s.file).parent_path());
            if (!SoundSynth::writeWav((work / s.file).string(), s.make()))
                fail("cannot write " + s.file);
        });
    // Menu pictures and the pictures the game module carries itself.
    const fs::path embedded = out / "embedded";
    jobs.push_back([&] { saveJpg(artist.preloader(), embedded / "preloader.jpg"); });
    jobs.push_back([&] { savePng(artist.loadingBar(), embedded / "images/menu/loadingBar.png"); });
    jobs.push_back([&] { saveJpg(artist.advert(), embedded / "images/menu/lanternquay.jpg"); });
    jobs.push_back([&] {
        for (int c = 0; c < 2; ++c) {
            std::vector<Image> frames = artist.coinFrames(c == 1);
            std::string dir =
                c == 0 ? "images/menu/pocketChangeRotate" : "images/menu/pocketChangeRotate2";
            // Frames are numbered from 00.png with two digits, the same names the clip rows of the
            // embedded manifest spell out below.
            for (size_t f = 0; f < frames.size(); ++f) {
                char name[32];
                std::snprintf(name, sizeof name, "%02zu.png", f);
                savePng(frames[f], embedded / dir / name);
            }
        }
    });
    jobs.push_back([&] { savePng(artist.timeBar(), work / "images/menu/timeBar.png"); });
    jobs.push_back([&] { savePng(artist.checkMark(), work / "images/menu/checkMark.png"); });
    jobs.push_back([&] { savePng(artist.bonusOverlay(), work / "images/menu/bonusOverlay.png"); });
    jobs.push_back([&] { savePng(MenuArtist::padlock(), work / "images/menu/padlock.png"); });
    jobs.push_back([&] { saveJpg(artist.interfacePanel(), work / "images/menu/interface.jpg"); });
    jobs.push_back([&] { saveJpg(artist.screen("options"), work / "images/menu/options.jpg"); });
    jobs.push_back([&] { saveJpg(artist.screen("intro"), work / "images/menu/intro.jpg"); });
    jobs.push_back([&] { saveJpg(artist.screen("select"), work / "images/menu/sceneSelect.jpg"); });
    jobs.push_back([&] { saveJpg(artist.screen("mode"), work / "images/menu/selectMode.jpg"); });
    jobs.push_back([&] { saveJpg(artist.screen("end"), work / "images/menu/win.jpg"); });
    // Declared outside the condition below because the jobs refer to it until runAll returns.
    MoreGamesArt moreGames(emoji, titleFont, captionFont);
    // The local more-games pages lie in the application's folder, beside the host.
    if (!args.appOut.empty())
        for (bool landscape : {true, false})
            jobs.push_back([&, landscape] {
                saveJpg(moreGames.picture(landscape),
                        fs::path(args.appOut) / (landscape ? "moregamesL.jpg" : "moregamesP.jpg"));
            });
    runAll(jobs, args.threads);
    // Thumbnails are cut from the composites, so a failed scene must end the run here.
    if (gFailed) return 1;

    // Thumbnails follow the level order; they need the finished scenes.
    std::map<std::string, size_t> sceneIndex;
    for (size_t i = 0; i < designs.size(); ++i) sceneIndex[designs[i].id] = i;
    const std::vector<LevelDesign>& levels = src.levels();
    std::vector<std::function<void()>> thumbs;
    for (size_t l = 0; l < levels.size(); ++l) {
        auto it = sceneIndex.find(levels[l].scene);
        if (it == sceneIndex.end()) {
            // The loop goes on so that every wrong level name is reported; the failure still
            // decides the exit code.
            fail("level " + std::to_string(l) + " names no scene: " + levels[l].scene);
            continue;
        }
        // Several levels may name the same scene: each gets its own file, and the shared composite
        // is only read.
        thumbs.push_back([&, l, idx = it->second] {
            saveJpg(MenuArtist::thumbnail(scenes[idx].composite),
                    work / ("images/thumbs/" + std::to_string(l) + ".jpg"));
        });
    }
    runAll(thumbs, args.threads);

    std::string audio = "root AudioEmbed\n";
    // Rows keep the order of the sounds list, so inserting a sound in the middle shifts the
    // position of those after it.
    for (const Sound& s : sounds) audio += "sound\t" + s.key + "\t" + s.file + "\n";
    writeText(work / "audioEmbed.manifest", audio);
    std::string menu = "root MenuEmbed\n";
    // Key and file differ for two entries: selectFindStyle.jpg shows the sceneSelect.jpg picture
    // and lose.jpg shows win.jpg, so no job draws those two. Every file named here must be written
    // by one of the menu jobs above.
    const std::pair<const char*, const char*> menuFiles[] = {
        {"images/menu/timeBar.png", "images/menu/timeBar.png"},
        {"images/menu/checkMark.png", "images/menu/checkMark.png"},
        {"images/menu/bonusOverlay.png", "images/menu/bonusOverlay.png"},
        {"images/menu/interface.jpg", "images/menu/interface.jpg"},
        {"images/menu/options.jpg", "images/menu/options.jpg"},
        {"images/menu/intro.jpg", "images/menu/intro.jpg"},
        {"images/menu/sceneSelect.jpg", "images/menu/sceneSelect.jpg"},
        {"images/menu/selectFindStyle.jpg", "images/menu/sceneSelect.jpg"},
        {"images/menu/selectMode.jpg", "images/menu/selectMode.jpg"},
        {"images/menu/win.jpg", "images/menu/win.jpg"},
        {"images/menu/lose.jpg", "images/menu/win.jpg"}};
    for (const auto& [key, file] : menuFiles)
        menu += std::string("bitmap\t") + key + "\t" + file + "\n";
    for (size_t l = 0; l < levels.size(); ++l) {
        std::string key = "images/thumbs/" + std::to_string(l) + ".jpg";
        menu += "bitmap\t" + key + "\t" + key + "\n";
    }
    // After the keys the game's code and menus name by position.
    menu += "bitmap\timages/menu/padlock.png\timages/menu/padlock.png\n";
    writeText(work / "menuEmbed.manifest", menu);
    // What the game module carries itself, in the same form.
    std::string emb =
        "root Embedded\nbitmap\tpreloader.jpg\tpreloader.jpg\n"
        "bitmap\timages/menu/loadingBar.png\timages/menu/loadingBar.png\n";
    for (int c = 0; c < 2; ++c) {
        std::string dir =
            c == 0 ? "images/menu/pocketChangeRotate" : "images/menu/pocketChangeRotate2";
        std::string frames;
        // The row names 00.png to 11.png, so each set from coinFrames must hold twelve frames; a
        // change there has to be made here too.
        for (int f = 0; f < 12; ++f) {
            char name[32];
            std::snprintf(name, sizeof name, "/%02d.png", f);
            // Frame paths are joined by bars within one tab-separated field, with no bar before
            // the first.
            frames += (f ? "|" : "") + dir + name;
        }
        emb += "clip\t" + dir + "\t" + frames + "\t24\n";
    }
    emb += "bitmap\timages/menu/lanternquay.jpg\timages/menu/lanternquay.jpg\n";
    writeText(embedded / "embedded.manifest", emb);
    writeSceneDocument(out / "scenes.xml", designs, scenes, levels);
    // The libraries are left to process exit: the fonts above still hold them.
    return gFailed ? 1 : 0;
}
