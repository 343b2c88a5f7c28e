/*
 * Turns script text into steps ordered by time and hands them out as the clock advances. load()
 * reads a whole file and passes it to parse(), which drops bad lines and sorts the rest; due()
 * then moves a cursor over that list, so each step is given out once. Key names go through the
 * same mapping as window key presses.
 */
#include "runtime/app/Script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/core/Event.h"
#include "runtime/core/LocaleFree.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"

namespace rt {

int Script::fromSdlKey(int k) {
    // SDL's letter codes are lower-case ASCII, so SDLK_c (99) becomes 'A' + 2 = 67.
    if (k >= SDLK_a && k <= SDLK_z) return int('A' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return k;
    if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::BACK;  // the desktop's back key
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::ENTER;
        case SDLK_BACKSPACE:
            return Key::BACKSPACE;
        case SDLK_TAB:
            return Key::TAB;
        case SDLK_SPACE:
            return Key::SPACE;
        case SDLK_LEFT:
            return Key::LEFT;
        case SDLK_UP:
            return Key::UP;
        case SDLK_RIGHT:
            return Key::RIGHT;
        case SDLK_DOWN:
            return Key::DOWN;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 17;
        case SDLK_LALT:
        case SDLK_RALT:
            return 18;
        case SDLK_DELETE:
            return 46;
        case SDLK_HOME:
            return 36;
        case SDLK_END:
            return 35;
        case SDLK_PAGEUP:
            return 33;
        case SDLK_PAGEDOWN:
            return 34;
        default:
            // SDL sets a high bit in the codes of keys that have no character, so those not listed
            // above end up as 0.
            return k > 0 && k < 128 ? k : 0;
    }
}

int Script::keyCode(const std::string& name) {
    if (name.empty()) return -1;
    double n = parseNumber(name);
    // A whole number is taken as the code itself, so "5" means code 5 and not the digit key, which
    // is 53. The upper bound is tested before the cast because converting a double that does not
    // fit an int is undefined.
    if (std::isfinite(n) && n >= 0 && n == std::floor(n) && n < 2147483647.0) return int(n);
    std::string u = asciiUpper(name);
    // Names the window's keys do not have.
    static const std::pair<const char*, int> extra[] = {
        {"ESC", Key::BACK}, {"BACK", Key::BACK}, {"ENTER", Key::ENTER}, {"SHIFT", Key::SHIFT}};
    for (auto& [k, v] : extra)
        if (u == k) return v;
    // Any other name is the window's key of that name, mapped as a press would be.
    int code = fromSdlKey(SDL_GetKeyFromName(name.c_str()));
    // SDL answers an unknown name with 0, which the mapping passes on as 0, so unknown and ignored
    // keys both become -1.
    return code > 0 ? code : -1;
}

Script Script::parse(const std::string& text, const std::string& source) {
    Script s;
    std::istringstream in(text);
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        // The file is read in binary, so lines ending in CR LF still carry the CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string at, ms, cmd;
        // A blank line fails the extraction, so at[0] is read only when there is a word. Leading
        // spaces are skipped, which lets a "#" line be indented.
        if (!(ls >> at) || at[0] == '#') continue;
        auto bad = [&](const std::string& why) {
            logError(source + ":" + std::to_string(no) + ": " + why + ": " + line);
        };
        if (at != "at" || !(ls >> ms >> cmd)) {
            bad("expected 'at MS command'");
            continue;
        }
        Step st{Step::Kind::Quit, parseNumber(ms), 0, 0, 0, {}};
        if (!std::isfinite(st.at) || st.at < 0) {
            bad("bad time");
            continue;
        }
        if (cmd == "tap") {
            std::string x, y;
            ls >> x >> y;
            st.kind = Step::Kind::Tap;
            st.x = parseNumber(x);
            st.y = parseNumber(y);
            if (!std::isfinite(st.x) || !std::isfinite(st.y)) {
                bad("bad coordinates");
                continue;
            }
        } else if (cmd == "key") {
            std::string k;
            ls >> k;
            st.kind = Step::Kind::Key;
            st.key = keyCode(k);
            if (st.key < 0) {
                bad("unknown key");
                continue;
            }
        } else if (cmd == "screenshot") {
            st.kind = Step::Kind::Screenshot;
            // The file name is the rest of the line and may contain spaces. With nothing left to
            // read, the name stays empty.
            std::getline(ls >> std::ws, st.file);
            if (st.file.empty()) {
                bad("no file");
                continue;
            }
        } else if (cmd == "quit") {
            st.kind = Step::Kind::Quit;
        } else {
            bad("unknown command");
            continue;
        }
        s.steps_.push_back(std::move(st));
    }
    // due() stops at the first step later than now, so it relies on this order.
    std::stable_sort(s.steps_.begin(), s.steps_.end(),
                     [](const Step& a, const Step& b) { return a.at < b.at; });
    return s;
}

bool Script::load(const std::string& path, Script& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        logError("cannot read script " + path);
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    out = parse(ss.str(), path);
    return true;
}

// With steps at 0, 50 and 200, due(100) returns the first two and leaves next_ at 2; calling
// due(100) again returns nothing.
std::vector<Script::Step> Script::due(double now) {
    std::vector<Step> out;
    while (next_ < steps_.size() && steps_[next_].at <= now) out.push_back(steps_[next_++]);
    return out;
}

}  // namespace rt
