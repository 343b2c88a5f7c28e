/*
 * Parses a line-based text of [section] headers and key = value entries into a catalogue map, a
 * scene list and a level list. ContentSource::read goes through the file once, remembering the
 * current section, while the small helpers throw on malformed text and read turns the exception
 * into a message with path and line number. Order in the file matters: catalogue entries must
 * precede the sizes and habits that name them, and the level order must precede its visits. A
 * further read adds to what is already stored.
 */
#include "ContentSource.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/core/LocaleFree.h"

namespace tools {

// Text of nothing but blanks gives an empty string; the early return is needed because a would
// otherwise be npos and substr would throw.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Trims each piece and drops the blank ones, so a run of spaces acts as one separator and "a,, b"
// split at commas gives "a" and "b". Callers therefore can't tell an omitted field from none at
// all.
static std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) {
        cur = trim(cur);
        if (!cur.empty()) out.push_back(cur);
    }
    return out;
}

// Throws instead of falling back to a default, so a mistyped colour or code point ends the read
// with its line number.
static uint32_t hex(const std::string& s) {
    auto v = rt::integerFromText<uint32_t>(s, 16);
    if (!v) throw std::runtime_error("not a hexadecimal number: " + s);
    return *v;
}

static double decimal(const std::string& s) {
    auto v = rt::decimalFromText(s);
    // Infinity and NaN are refused too, so later arithmetic gets a finite value.
    if (!v || !std::isfinite(*v)) throw std::runtime_error("not a number: " + s);
    return *v;
}

static std::vector<uint32_t> hexList(const std::string& s) {
    std::vector<uint32_t> out;
    for (const std::string& w : split(s, ' ')) out.push_back(hex(w));
    return out;
}

// Returns false at the first bad line; whatever the earlier lines stored stays in the object.
bool ContentSource::read(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line, section;
    int lineNo = 0;
    // Points into scenes_, whose growth may move its elements. That is harmless here because the
    // vector grows just at a scene header, which sets the pointer anew straight afterwards.
    SceneDesign* scene = nullptr;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            line = trim(line);
            // A # starts a comment only as the first character after trimming; later in a line it
            // belongs to the value.
            if (line.empty() || line[0] == '#') continue;
            if (line.front() == '[' && line.back() == ']') {
                section = trim(line.substr(1, line.size() - 2));
                scene = nullptr;
                // "[scene attic]" opens a scene with the id "attic". A bare "[scene ]" is trimmed
                // to "scene", doesn't match the prefix, and its entries are then refused as
                // outside a section.
                if (section.rfind("scene ", 0) == 0) {
                    scenes_.emplace_back();
                    scene = &scenes_.back();
                    scene->id = trim(section.substr(6));
                }
                continue;
            }
            // Splits at the first equals sign, so the value may contain more of them: "visit 2 =
            // count=12" gives the key "visit 2" and the value "count=12".
            size_t eq = line.find('=');
            if (eq == std::string::npos) throw std::runtime_error("expected key = value");
            std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
            if (section == "catalog") {
                std::vector<std::string> words = split(value, ' ');
                if (words.empty()) throw std::runtime_error("empty catalogue entry");
                CatalogEntry e;
                e.codepoint = hex(words[0]);
                for (size_t i = 1; i < words.size(); ++i) {
                    if (words[i] == "pale")
                        e.pale = true;
                    else if (words[i].rfind("tint:", 0) == 0)
                        e.tint = hex(words[i].substr(5));
                }
                // A name given again replaces the whole entry, which also resets a size or habit
                // assigned in between.
                catalog_[key] = e;
            } else if (section == "sizes" || section == "habits") {
                int cls = -1;
                for (int i = 0; i < kSizeClassCount; ++i)
                    if (key == kSizeClasses[i]) cls = i;
                // Just the sizes section needs a known key. Under habits the key is itself the
                // habit and is stored as written, so cls stays unused there.
                if (section == "sizes" && cls < 0) throw std::runtime_error("no size class " + key);
                // Splitting at commas lets item names contain spaces.
                for (const std::string& name : split(value, ',')) {
                    // Uses find because operator[] would quietly create a blank entry for a
                    // misspelt name.
                    auto it = catalog_.find(name);
                    if (it == catalog_.end())
                        throw std::runtime_error("not in the catalogue: " + name);
                    if (section == "sizes")
                        it->second.size = cls;
                    else
                        it->second.habit = key;
                }
            } else if (section == "levels") {
                if (key == "order") {
                    // Each name adds a level, so a scene listed twice gets two levels with their
                    // own settings. The names are not compared with scenes_ here.
                    for (const std::string& name : split(value, ' ')) {
                        levels_.emplace_back();
                        levels_.back().scene = name;
                    }
                } else if (key.rfind("visit ", 0) == 0) {
                    // "visit N = count=12 challenge colour nobonus": how level N is played.
                    size_t n = std::stoul(key.substr(6));
                    // Levels count from zero, so with three in the order "visit 2" is the last and
                    // "visit 3" is refused. Text without a leading number makes stoul throw, which
                    // ends in the same handler.
                    if (n >= levels_.size()) throw std::runtime_error("no level " + key.substr(6));
                    LevelDesign& l = levels_[n];
                    for (const std::string& w : split(value, ' ')) {
                        if (w.rfind("count=", 0) == 0)
                            l.count = std::stoi(w.substr(6));
                        else if (w == "challenge")
                            l.challenge = true;
                        else if (w == "colour")
                            l.colour = true;
                        else if (w == "nobonus")
                            l.bonus = false;
                        else
                            throw std::runtime_error("unknown visit setting " + w);
                    }
                }
            } else if (scene) {
                // Shared by sky, wall and floor: checks for exactly two values before touching the
                // scene, so a wrong count leaves both colours as they were.
                auto two = [&](uint32_t* dst) {
                    std::vector<uint32_t> v = hexList(value);
                    if (v.size() != 2) throw std::runtime_error(key + " needs two colours");
                    dst[0] = v[0];
                    dst[1] = v[1];
                };
                // Keys left out keep the defaults of SceneDesign. A repeated key replaces the
                // earlier value, except items, which appends. The night and table flags are set
                // just by the exact word "true"; other text clears them.
                if (key == "title")
                    scene->title = value;
                else if (key == "kind")
                    scene->kind = value;
                else if (key == "frame")
                    scene->frame = value;
                else if (key == "night")
                    scene->night = value == "true";
                else if (key == "table")
                    scene->table = value == "true";
                else if (key == "sky")
                    two(scene->sky);
                else if (key == "wall")
                    two(scene->wall);
                else if (key == "floor")
                    two(scene->floor);
                else if (key == "ambient")
                    scene->ambient = hex(value);
                else if (key == "light")
                    scene->light = hex(value);
                else if (key == "horizon")
                    scene->horizon = decimal(value);
                else if (key == "decor")
                    scene->decor = hexList(value);
                else if (key == "clutter")
                    scene->clutter = hexList(value);
                else if (key == "cover")
                    scene->cover = hexList(value);
                else if (key == "items") {
                    // Commas separate items and exclamation marks their options:
                    // "owl!back!show=bird!ghost" gives the name "owl", back set, displayAs "bird"
                    // and type "ghost". A word that matches no option becomes the type, unchecked,
                    // and the last such word wins.
                    for (const std::string& tok : split(value, ',')) {
                        std::vector<std::string> parts = split(tok, '!');
                        ItemDesign it;
                        it.name = parts[0];
                        for (size_t i = 1; i < parts.size(); ++i) {
                            const std::string& f = parts[i];
                            if (f == "back")
                                it.back = true;
                            else if (f == "multi")
                                it.multi = true;
                            else if (f.rfind("points=", 0) == 0)
                                it.points = f.substr(7);
                            else if (f.rfind("show=", 0) == 0)
                                it.displayAs = f.substr(5);
                            else
                                it.type = f;
                        }
                        scene->items.push_back(it);
                    }
                } else
                    throw std::runtime_error("unknown key " + key);
            } else {
                // Reached by an entry before the first header or under an unknown one; the unknown
                // header itself passes without complaint.
                throw std::runtime_error("entry outside a section");
            }
        }
    } catch (const std::exception& e) {
        // The count includes blank and comment lines, so it matches the line number in an editor.
        error = path + ":" + std::to_string(lineNo) + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace tools
