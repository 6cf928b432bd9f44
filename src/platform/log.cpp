/*
 * Passes each message to an optional sink, then prints it to stderr if its level reaches the
 * threshold. Level, sink and user pointer are shared by the whole process.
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
  // The sink comes before the level test, so it also receives messages that are kept off stderr.
  if (g_sink) g_sink(level, message, g_sinkUser);
  if (level < g_level) return;
  // Written whole: a NUL inside the message must not end the line early.
  std::fprintf(stderr, "[%s] ", LevelName(level));
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
}

std::string Shown(std::string_view value, std::size_t most) {
  std::string out;
  const std::size_t n = value.size() < most ? value.size() : most;
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped.
    const auto c = static_cast<unsigned char>(value[i]);
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  // The limit counts input bytes: "a\nbc" with a limit of 2 gives "a\x0A... (4 bytes in all)".
  if (n < value.size()) out += "... (" + std::to_string(value.size()) + " bytes in all)";
  return out;
}

void SetLogLevel(LogLevel level) { g_level = level; }
void SetLogSink(LogSink sink, void* user) {
  g_sink = sink;
  g_sinkUser = user;
}

}  // namespace vz
