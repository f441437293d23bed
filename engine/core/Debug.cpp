/*
 * Collects log lines in a bounded in-memory list and optionally echoes them to stderr. The three
 * log calls meet in Write, which adds the calling thread's context prefix, then takes the mutex
 * that guards the shared flags and the list. Prefix and line counter are per thread and need no
 * lock. The mutex is not recursive, so code that holds it must not log.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {
namespace {
bool g_enabled = true;
bool g_forceEnabled = false;
bool g_echo = true;
// Built on first use, so logging also works from other files' static initialisers. Callers must
// hold the mutex.
std::vector<LogEntry>& capture() {
    static std::vector<LogEntry> c;
    return c;
}
constexpr size_t kCaptureLimit = 20000;
thread_local std::string t_context;
thread_local unsigned long t_lines = 0;
}  // namespace

// The old prefix is saved before the new one replaces it. Nested contexts do not add up: the inner
// prefix stands alone until its destructor restores the outer one, so they must end in reverse
// order on the same thread.
LogContext::LogContext(std::string prefix) : previous_(std::move(t_context)) { t_context = std::move(prefix); }
LogContext::~LogContext() { t_context = std::move(previous_); }
const std::string& LogContext::current() { return t_context; }

std::mutex& Debug::mutex() {
    static std::mutex m;
    return m;
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

unsigned long Debug::linesWritten() { return t_lines; }

void Debug::Write(LogLevel level, std::string_view message) {
    // Counted before the enabled check, so linesWritten includes lines that are then dropped.
    ++t_lines;
    // Declared outside the if because message becomes a view into it and is used to the end.
    std::string withContext;
    if (!t_context.empty()) {
        withContext = t_context;
        withContext.append(message);
        message = withContext;
    }
    const std::string_view text = message;
    std::lock_guard lock(mutex());
    if (!g_enabled && !g_forceEnabled) return;
    auto& c = capture();
    // At 20000 entries the oldest 10000 go at once, so the costly shift of the rest happens rarely
    // and not on each new line.
    if (c.size() >= kCaptureLimit) c.erase(c.begin(), c.begin() + kCaptureLimit / 2);
    c.push_back({level, std::string(text)});
    if (g_echo) {
        const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // The precision is needed because a string_view need not end in a zero byte. Printing
        // under the lock keeps the output in the order of the list.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

void Debug::SetEnabled(bool on) {
    std::lock_guard lock(mutex());
    g_enabled = on;
}
bool Debug::enabled() {
    std::lock_guard lock(mutex());
    return g_enabled || g_forceEnabled;
}
void Debug::SetForceEnabled(bool on) {
    std::lock_guard lock(mutex());
    g_forceEnabled = on;
}
void Debug::SetEcho(bool on) {
    std::lock_guard lock(mutex());
    g_echo = on;
}

std::vector<LogEntry> Debug::Captured() {
    std::lock_guard lock(mutex());
    // The copy is made while the lock is held, so the caller can walk it while other threads log.
    return capture();
}
void Debug::ClearCapture() {
    std::lock_guard lock(mutex());
    capture().clear();
}
bool Debug::CapturedContains(std::string_view text, LogLevel level, bool anyLevel) {
    std::lock_guard lock(mutex());
    for (const auto& e : capture())
        if ((anyLevel || e.level == level) && e.text.find(text) != std::string::npos) return true;
    return false;
}
int Debug::CapturedCount(LogLevel level) {
    std::lock_guard lock(mutex());
    int n = 0;
    for (const auto& e : capture()) n += e.level == level;
    return n;
}

}  // namespace engine
