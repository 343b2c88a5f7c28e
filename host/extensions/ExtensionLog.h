#pragma once
#include <deque>
#include <initializer_list>
#include <string>

namespace host {

// A partner extension bridge's own log, kept in memory while switched on.
class ExtensionLog {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // The parts joined with " ", when the log is on.
    void log(std::initializer_list<std::string> parts);
    // Drops the oldest entries beyond `max` for good, then joins the rest with "\n".
    std::string getLog(int max = 100);
    void clear();

private:
    bool enabled_ = false;
    std::deque<std::string> entries_;
};

}  // namespace host
