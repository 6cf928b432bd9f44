#include "services/local_analytics.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool AppendLines(const std::string& file, const std::string& text, std::string* problem) {
  // Never blocks, never follows a link, writes only into a regular file: a
  // FIFO or a device put at the file's name would hold the writer (and the
  // game's exit, which waits for it) for ever. Read-write, to look at the
  // file's last byte.
  const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) {
    *problem = std::strerror(errno);
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    *problem = "not a regular file";
    return false;
  }
  std::string out;
  // A file that ends inside a line (a run killed while it wrote) gets the
  // next event on a line of its own.
  if (st.st_size > 0) {
    char last = '\n';
    if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') out = "\n";
  }
  out += text;
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *problem = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) {
    *problem = std::strerror(errno);
    return false;
  }
  return true;
}

// ordered_json keeps the insertion order t, kind, name. Invalid UTF-8 in a name is replaced, where
// the default handler would throw.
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
  std::string problem;
  if (AppendLines(file_, text, &problem)) {
    HostFilesWritten();
  } else if (!reportedFailure_.exchange(true)) {
    LogWarn("analytics: cannot write " + file_ + " (" + problem + "); events are dropped");
  }
}

}  // namespace vz
