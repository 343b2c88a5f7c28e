#include "runtime/app/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/core/Event.h"
#include "runtime/core/LocaleFree.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"

namespace rt {

int Script::keyCode(const std::string& name) {
    std::string u = asciiUpper(name);
    if (u.empty()) return -1;
    double n = parseNumber(u);
    if (std::isfinite(n) && n >= 0 && n == std::floor(n) && n < 2147483647.0) return int(n);
    if (u.size() == 1 && std::isalpha(static_cast<unsigned char>(u[0]))) return u[0];
    static const std::pair<const char*, int> names[] = {
        {"ESCAPE", Key::ESCAPE}, {"ESC", Key::ESCAPE}, {"BACK", Key::BACK},   {"ENTER", Key::ENTER},
        {"SPACE", Key::SPACE},   {"LEFT", Key::LEFT},  {"UP", Key::UP},       {"RIGHT", Key::RIGHT},
        {"DOWN", Key::DOWN},     {"BACKSPACE", Key::BACKSPACE}, {"TAB", Key::TAB}, {"SHIFT", Key::SHIFT}};
    for (auto& [k, v] : names)
        if (u == k) return v;
    return -1;
}

Script Script::parse(const std::string& text, const std::string& source) {
    Script s;
    std::istringstream in(text);
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string at, ms, cmd;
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
    std::stable_sort(s.steps_.begin(), s.steps_.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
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

std::vector<Script::Step> Script::due(double now) {
    std::vector<Step> out;
    while (next_ < steps_.size() && steps_[next_].at <= now) out.push_back(steps_[next_++]);
    return out;
}

}  // namespace rt
