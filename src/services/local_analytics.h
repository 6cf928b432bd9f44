#pragma once
// Our own analytics client: sessions and the game's named events appended
// as JSON lines to analytics.jsonl in the data folder,
//   {"t": "2026-12-24T15:40:02Z", "kind": "first-time", "name": "FirstGameDone"}
// with kind "session-start", "session-end", "first-time" or "retention"
// ("name" only on the events). Nothing personal and no device identifier is
// written. Fire-and-forget: lines are written by a thread of their own, so a
// slow disk never slows a frame; a failing write is logged once and the line
// is dropped. The saved setting "AnalyticsOff" = 1 stops it at once.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services.h"

namespace vz {

class LocalAnalytics final : public Analytics {
 public:
  // `off` is asked before every event (the player's setting may change).
  LocalAnalytics(std::string file, std::function<bool()> off);
  // Ends a session still open (the app quit), writes what is queued, then
  // stops.
  ~LocalAnalytics() override;

  void Initialize() override {}
  void StartSession() override;
  void EndSession() override;
  void FirstTime(const std::string& event) override;
  void Retention(const std::string& event) override;

  // Waits until every queued line has been written (tests).
  void Flush();

 private:
  void Send(const char* kind, const std::string* name);
  void Run(std::stop_token stop);
  // Appends to the file; a failure is logged once.
  void Write(const std::string& text);

  std::string file_;
  std::function<bool()> off_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable idle_;
  std::deque<std::string> queue_;
  bool writing_ = false;
  std::atomic<bool> reportedFailure_{false};
  bool sessionOpen_ = false;  // main thread
  std::jthread worker_;
};

// One line of the file, without its newline.
// Appends `text` (whole lines) to `file`, a regular file: false, with
// `problem` set, for anything else or a failed write. Starts on a new line
// when the file ends inside one.
bool AppendLines(const std::string& file, const std::string& text, std::string* problem);
std::string AnalyticsLine(const std::string& isoTime, const char* kind, const std::string* name);
// The current time as "YYYY-MM-DDTHH:MM:SSZ" (UTC).
std::string IsoTimeNow();

}  // namespace vz
