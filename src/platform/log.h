#pragma once
// The platform log. Game code writes a few debug lines through it; nothing
// depends on them. Lines go to stderr so they never mix with --trace or
// --dump-prefs output on stdout.
#include <string>
#include <string_view>

namespace vz {

enum class LogLevel { Debug, Info, Warn, Error };

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) { Log(LogLevel::Debug, m); }
inline void LogInfo(std::string_view m) { Log(LogLevel::Info, m); }
inline void LogWarn(std::string_view m) { Log(LogLevel::Warn, m); }
inline void LogError(std::string_view m) { Log(LogLevel::Error, m); }

// A bad value as a message quotes it: at most `most` bytes of it, control
// bytes (a NUL among them, which would end a C string early) written as
// \xNN, and its full length said when it was cut.
std::string Shown(std::string_view value, std::size_t most = 200);

// Lines below this level are dropped. Default: Info (Debug lines are kept
// back unless --verbose asks for them).
void SetLogLevel(LogLevel level);

// Tests capture the log to check that a problem was reported.
using LogSink = void (*)(LogLevel, std::string_view, void* user);
void SetLogSink(LogSink sink, void* user);

}  // namespace vz
