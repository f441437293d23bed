#pragma once
// The engine log: info, warning and error lines to stderr and to a capture that tests read.
// A global switch turns logging off (the advert manager does in a phone build); tests can force it
// on.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Str.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The game's own switch (Debug.unityLogger.logEnabled in spirit).
    static void SetEnabled(bool on);
    static bool enabled();
    // Tests keep the log on whatever the game sets.
    static void SetForceEnabled(bool on);

    // Lines are echoed to stderr unless quiet (tests keep stderr readable).
    static void SetEcho(bool on);

    // Every line written since the last ClearCapture, whether or not it was echoed.
    static std::vector<LogEntry> Captured();
    static void ClearCapture();
    // True when some captured line of the given level contains the text.
    static bool CapturedContains(std::string_view text, LogLevel level = LogLevel::Info, bool anyLevel = true);
    static int CapturedCount(LogLevel level);
    // Lines this thread has written so far (whether or not logging is on): a caller can tell
    // whether something it called has already reported a problem.
    static unsigned long linesWritten();

private:
    static std::mutex& mutex();
};

// While one lives, every line this thread writes starts with its prefix: a loader's complaint
// about a missing asset then names the file, object and field that asked for it. An empty prefix
// suspends an outer one.
class LogContext {
public:
    explicit LogContext(std::string prefix);
    ~LogContext();
    LogContext(const LogContext&) = delete;
    LogContext& operator=(const LogContext&) = delete;
    static const std::string& current();

private:
    std::string previous_;
};

}  // namespace engine
