#pragma once
// The decode of one atlas page, beside the frame.
//
//   job.Start(file, [&] { surface = IMG_Load(file); });
//   if (job.Finished()) job.Join();   // the decode has run: its results may be read
//
// On a desktop the decode runs on a thread of its own, and Join() waits for
// it (Finished() is true at once: waiting is allowed). In a browser page the
// page's file may first have to be fetched: the decode runs, on the page's
// one thread, as soon as the file is there, and Finished() stays false until
// then, since a page can never wait. Fetched files are kept in the page's
// file system, so a page needed again decodes at once.
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace vz {

class PageJob {
 public:
  PageJob() = default;
  ~PageJob() { Join(); }
  PageJob(const PageJob&) = delete;
  PageJob& operator=(const PageJob&) = delete;

  void Start(const std::string& file, std::function<void()> decode);
  // Started and not yet joined.
  bool Joinable() const;
  // The decode has run, or may be waited for.
  bool Finished() const;
  // Waits for the decode (desktop); in a page, forgets a decode that has
  // not run yet.
  void Join();

 private:
#ifdef __EMSCRIPTEN__
  struct Fetch;
  std::shared_ptr<Fetch> fetch_;
#else
  std::thread thread_;
#endif
};

}  // namespace vz
