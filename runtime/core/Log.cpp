/*
 * Writes a message to stderr when its level reaches the threshold, then passes it to every
 * installed sink whatever its level. The threshold and the sinks live in one function-local state
 * built on first use, when the environment may set the threshold. A capture is a sink that lasts
 * as long as its object.
 */
#include "runtime/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace rt {
namespace {

struct LogState {
    LogLevel threshold = LogLevel::Info;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogState() {
        // Any other value, "info" included, keeps the Info default; the match is case-sensitive.
        if (const char* env = std::getenv("WM_LOG")) {
            std::string v = env;
            if (v == "debug") threshold = LogLevel::Debug;
            else if (v == "warn") threshold = LogLevel::Warn;
            else if (v == "error") threshold = LogLevel::Error;
        }
    }
};

LogState& state() {
    static LogState s;
    return s;
}

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (level >= s.threshold) {
        // A string_view need not end in a null character, so the precision bounds the read.
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.sinks.empty()) return;
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::setThreshold(LogLevel level) { state().threshold = level; }
LogLevel Log::threshold() { return state().threshold; }

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it before lines_ goes
    // away.
    id_ = Log::addSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}
LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace rt
