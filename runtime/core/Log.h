#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// One logger for the whole process. Lines go to stderr at or above the
// threshold and to every installed sink (tests capture through a sink).
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void setThreshold(LogLevel level);
    static LogLevel threshold();
    static int addSink(Sink sink);
    static void removeSink(int id);
};

inline void trace(std::string_view m) { Log::write(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { Log::write(LogLevel::Info, m); }
inline void logWarn(std::string_view m) { Log::write(LogLevel::Warn, m); }
inline void logError(std::string_view m) { Log::write(LogLevel::Error, m); }

// Records every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<std::string> lines_;
};

}  // namespace rt
