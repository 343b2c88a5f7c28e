#include "engine/core/Utility.h"

#include "engine/GameState.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"

namespace engine {

std::string Utility::replaceText(const std::string& text) {
    std::string out = text;
    for (int pass = 0;; ++pass) {
        auto open = out.find('{');
        auto close = out.find('}');
        if (open == std::string::npos || close == std::string::npos || close < open) return out;
        if (pass >= MAX_REPLACE_PASSES || out.size() > MAX_REPLACE_LENGTH) {
            rt::logWarn("replaceText: substitution stopped after " + std::to_string(pass) +
                        " passes (a variable refers back to itself?): " + out.substr(0, 80));
            return out;
        }
        std::string name = out.substr(open + 1, close - open - 1);
        out.replace(open, close - open + 1, GameState::getText(name));
    }
}

double Utility::calculateValue(const std::string& text) {
    return resolveMathString(replaceText(text));
}

double Utility::resolveMathString(const std::string& text) {
    // The loosest operator splits first and the right part keeps the rest,
    // so every operator groups to the right.
    for (char op : {'/', '*', '+', '-'}) {
        auto at = text.find(op);
        if (at == std::string::npos) continue;
        double l = resolveMathString(text.substr(0, at));
        double r = resolveMathString(text.substr(at + 1));
        switch (op) {
            case '/':
                return l / r;
            case '*':
                return l * r;
            case '+':
                return l + r;
            default:
                return l - r;
        }
    }
    return rt::parseNumber(text);
}

}  // namespace engine
