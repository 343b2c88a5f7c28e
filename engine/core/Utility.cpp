#include "engine/core/Utility.h"

#include <iterator>
#include <string_view>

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
        std::string value = GameState::getText(name);
        // One long value must not take the text past the bound either.
        if (out.size() - (close - open + 1) + value.size() > MAX_REPLACE_LENGTH) {
            rt::logWarn(
                "replaceText: the value of \"" + name.substr(0, 80) + "\" (" +
                std::to_string(value.size()) +
                " characters) would make the text too long; left as it is: " + out.substr(0, 80));
            return out;
        }
        out.replace(open, close - open + 1, value);
    }
}

double Utility::calculateValue(const std::string& text) {
    return resolveMathString(replaceText(text));
}

namespace {

// Loosest first: a text is split at every "/", each piece at every "*", and so on.
constexpr char kOperators[] = {'/', '*', '+', '-'};

double apply(char op, double l, double r) {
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

// Every operator groups to the right (a-b-c is a-(b-c)), so the pieces of a
// level are folded from the last one back. The depth is the number of
// operator levels, whatever the length of the text.
double evaluate(std::string_view text, std::size_t level) {
    if (level == std::size(kOperators)) return rt::parseNumber(text);
    const char op = kOperators[level];
    std::size_t at = text.rfind(op);
    if (at == std::string_view::npos) return evaluate(text, level + 1);
    double acc = evaluate(text.substr(at + 1), level + 1);
    for (;;) {
        std::size_t prev = at == 0 ? std::string_view::npos : text.rfind(op, at - 1);
        std::size_t from = prev == std::string_view::npos ? 0 : prev + 1;
        acc = apply(op, evaluate(text.substr(from, at - from), level + 1), acc);
        if (prev == std::string_view::npos) return acc;
        at = prev;
    }
}

}  // namespace

double Utility::resolveMathString(const std::string& text) { return evaluate(text, 0); }

}  // namespace engine
