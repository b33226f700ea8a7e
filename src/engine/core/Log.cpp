/*
 * Sends each log line to one place: the installed sink if there is one, otherwise standard error
 * with a level prefix. One mutex guards the sink, the verbose flag and the set of keys already
 * logged.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace {
std::mutex gLogMutex;
Log::Sink gSink;
std::unordered_set<std::string> gOnceKeys;
bool gVerbose = false;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Debug: return "debug: ";
    }
    return "";
}
}  // namespace

namespace Log {

void SetSink(Sink sink) {
    std::lock_guard lock(gLogMutex);
    gSink = std::move(sink);
}

void Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(gLogMutex);
    // Runs with the mutex held, so a sink must not call back into Log: the mutex is not recursive.
    if (gSink) {
        gSink(level, line);
        return;
    }
    if (level == LogLevel::Debug && !gVerbose) return;
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void SetVerbose(bool verbose) {
    std::lock_guard lock(gLogMutex);
    gVerbose = verbose;
}

bool Verbose() {
    std::lock_guard lock(gLogMutex);
    return gVerbose;
}

void Once(LogLevel level, const std::string& key, std::string_view line) {
    {
        // This lock ends before Write, which takes the same mutex.
        std::lock_guard lock(gLogMutex);
        if (!gOnceKeys.insert(key).second) return;
    }
    Write(level, line);
}

}  // namespace Log
