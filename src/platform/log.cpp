/*
 * Prints messages at or above a level to stderr and passes them to an optional sink, both set
 * through file-wide variables.
 */
#include "platform/log.h"

#include <cstdio>

namespace vz {
namespace {
LogLevel g_level = LogLevel::Info;
LogSink g_sink = nullptr;
void* g_sinkUser = nullptr;
const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log(LogLevel level, std::string_view message) {
  // Ahead of the level test, so the sink also receives lines that stderr drops.
  if (g_sink) g_sink(level, message, g_sinkUser);
  if (level < g_level) return;
  // The precision bounds the read, as a string_view need not be zero-terminated.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void SetLogLevel(LogLevel level) { g_level = level; }
void SetLogSink(LogSink sink, void* user) {
  g_sink = sink;
  g_sinkUser = user;
}

}  // namespace vz
