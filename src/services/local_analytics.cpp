#include "services/local_analytics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/log.h"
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
    : file_(std::move(file)), off_(std::move(off)), worker_([this](std::stop_token st) { Run(st); }) {}

LocalAnalytics::~LocalAnalytics() {
  if (sessionOpen_) EndSession();
  worker_.request_stop();
  wake_.notify_all();
}

void LocalAnalytics::StartSession() {
  // A session is one stretch of play in the foreground: every scene's
  // bridge asks for one as it is created, and the one already open goes on.
  // Nothing is recorded while the player has analytics off, a session's
  // start included: switching them on starts one.
  if (sessionOpen_ || (off_ && off_())) return;
  sessionOpen_ = true;
  Send("session-start", nullptr);
}

void LocalAnalytics::EndSession() {
  if (!sessionOpen_) return;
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
    bool ok = false;
    if (std::FILE* f = std::fopen(file_.c_str(), "ab")) {
      ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
      ok = std::fclose(f) == 0 && ok;
    }
    const int err = errno;
    lock.lock();
    writing_ = false;
    if (!ok && !reportedFailure_) {
      reportedFailure_ = true;
      LogWarn("analytics: cannot write " + file_ + " (" + std::strerror(err) + "); events are dropped");
    }
    idle_.notify_all();
  }
}

}  // namespace vz
