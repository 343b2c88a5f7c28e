#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/core/Value.h"

namespace host::test {

// What fakes were asked, in order, one "family.method args" line per call;
// fakes given the same journal share one order.
using Journal = std::vector<std::string>;

// The recording half every partner fake shares. Answers that a partner
// gives later (replies, logins) arrive on a later loop turn, as they do.
class FakePartner {
public:
    explicit FakePartner(std::string family, std::shared_ptr<Journal> journal = nullptr)
        : family_(std::move(family)), journal_(journal ? journal : std::make_shared<Journal>()) {}

    const Journal& calls() const { return *journal_; }
    const std::shared_ptr<Journal>& journal() const { return journal_; }

protected:
    void note(const std::string& method, const std::vector<std::string>& args = {}) {
        std::string line = family_ + "." + method;
        for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : " ") + args[i];
        journal_->push_back(std::move(line));
    }
    static std::string number(double v) { return rt::numberToText(v); }
    static std::string flag(bool v) { return v ? "true" : "false"; }
    static void later(std::function<void()> fn) { rt::Loop::instance().later(std::move(fn)); }

private:
    std::string family_;
    std::shared_ptr<Journal> journal_;
};

}  // namespace host::test
