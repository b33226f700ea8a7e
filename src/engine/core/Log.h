#pragma once
// Plain-text logging, configured in one place. Tests install a capture sink.
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

// Debug lines are for developers chasing a problem: shown with --verbose (SetVerbose) only.
enum class LogLevel { Info, Warning, Error, Debug };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

/// Replaces where lines go (default: standard error). Pass nullptr to restore the default.
void SetSink(Sink sink);
/// Writes one line. Never throws.
void Write(LogLevel level, std::string_view line);
/// Debug lines reach standard error only when verbose (an installed sink gets every line).
void SetVerbose(bool verbose);
bool Verbose();

template <typename... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}

template <typename... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Warn(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

/// Logs a line only the first time `key` is seen (for "missing sprite X" and the like).
void Once(LogLevel level, const std::string& key, std::string_view line);

}  // namespace Log
