#include "services/local_analytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/host.h"
#include "platform/log.h"
#include "platform/threads.h"
#include "platform/trace.h"

namespace vz {

std::string IsoTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::string AnalyticsLine(const std::string& isoTime, const char* kind, const std::string* name) {
  nlohmann::ordered_json j;
  j["t"] = isoTime;
  j["kind"] = kind;
  if (name) j["name"] = *name;
  // Event names are the game's own; anything else is written escaped, and
  // never breaks a line.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

LocalAnalytics::LocalAnalytics(std::string file, std::function<bool()> off)
    : file_(std::move(file)), off_(std::move(off)) {
  if constexpr (kThreads) worker_ = std::jthread([this](std::stop_token st) { Run(st); });
}

LocalAnalytics::~LocalAnalytics() {
  if (sessionOpen_) EndSession();
  worker_.request_stop();
  wake_.notify_all();
}

void LocalAnalytics::StartSession() {
  sessionOpen_ = true;
  Send("session-start", nullptr);
}

void LocalAnalytics::EndSession() {
  sessionOpen_ = false;
  Send("session-end", nullptr);
}

void LocalAnalytics::FirstTime(const std::string& event) {
  if (off_ && off_()) return;
  Trace("analytics", "first-time " + event);
  Send("first-time", &event);
}

void LocalAnalytics::Retention(const std::string& event) {
  if (off_ && off_()) return;
  Trace("analytics", "retention " + event);
  Send("retention", &event);
}

void LocalAnalytics::Send(const char* kind, const std::string* name) {
  if (off_ && off_()) return;
  std::string line = AnalyticsLine(IsoTimeNow(), kind, name);
  if constexpr (!kThreads) {
    // Without a writer thread the line is written now: a line is small and
    // the file is in memory until the page writes its storage back.
    Write(line + "\n");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(line));
  }
  wake_.notify_one();
}

void LocalAnalytics::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void LocalAnalytics::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, stop, [this] { return !queue_.empty(); });
    if (queue_.empty()) return;  // stopped with nothing left to write
    std::deque<std::string> batch;
    batch.swap(queue_);
    writing_ = true;
    lock.unlock();
    std::string text;
    for (auto& l : batch) text += l + "\n";
    Write(text);
    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
}

void LocalAnalytics::Write(const std::string& text) {
  bool ok = false;
  if (std::FILE* f = std::fopen(file_.c_str(), "ab")) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
  }
  const int err = errno;
  if (ok) {
    HostFilesWritten();
  } else if (!reportedFailure_.exchange(true)) {
    LogWarn("analytics: cannot write " + file_ + " (" + std::strerror(err) + "); events are dropped");
  }
}

}  // namespace vz
