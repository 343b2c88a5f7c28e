/*
 * Collects joined lines in a queue, oldest first, and trims that queue only when the log is read.
 */
#include "host/extensions/ExtensionLog.h"

namespace host {

void ExtensionLog::log(std::initializer_list<std::string> parts) {
    if (!enabled_) return;
    std::string line;
    bool first = true;
    for (const auto& p : parts) {
        if (!first) line += ' ';
        line += p;
        first = false;
    }
    entries_.push_back(std::move(line));
}

std::string ExtensionLog::getLog(int max) {
    // A negative `max` counts as 0 and empties the log. With entries a, b, c and a `max` of 2, a
    // is dropped and "b\nc" returned.
    std::size_t keep = max < 0 ? 0 : static_cast<std::size_t>(max);
    while (entries_.size() > keep) entries_.pop_front();
    std::string out;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i) out += '\n';
        out += entries_[i];
    }
    return out;
}

void ExtensionLog::clear() {
    enabled_ = false;
    entries_.clear();
}

}  // namespace host
