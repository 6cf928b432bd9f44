#include "platform/sdl/page_job.h"

#ifdef __EMSCRIPTEN__
#include <sys/stat.h>

#include "platform/sdl/web_page.h"
#endif

namespace vz {

#ifndef __EMSCRIPTEN__

void PageJob::Start(const std::string&, std::function<void()> decode) { thread_ = std::thread(std::move(decode)); }
bool PageJob::Joinable() const { return thread_.joinable(); }
bool PageJob::Finished() const { return true; }
void PageJob::Join() {
  if (thread_.joinable()) thread_.join();
}

#else

struct PageJob::Fetch {
  std::function<void()> decode;  // emptied once it has run, or when forgotten
  bool ran = false;
  void Run() {
    if (auto run = std::move(decode)) {
      decode = nullptr;
      ran = true;
      run();
    }
  }
};

namespace {

bool Present(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

}  // namespace

void PageJob::Start(const std::string& file, std::function<void()> decode) {
  Join();
  fetch_ = std::make_shared<Fetch>();
  fetch_->decode = std::move(decode);
  if (Present(file)) {
    fetch_->Run();
    return;
  }
  // The fetch holds the job's state alive; a job forgotten meanwhile (its
  // page no longer used) finds its decode gone and only keeps the file. A
  // failed fetch decodes all the same, so the page fails with the
  // decoder's word, as a missing file does on a desktop.
  web_page::FetchFile(file, [job = fetch_](bool) { job->Run(); });
}

bool PageJob::Joinable() const { return fetch_ != nullptr; }
bool PageJob::Finished() const { return !fetch_ || fetch_->ran; }
void PageJob::Join() {
  if (fetch_) fetch_->decode = nullptr;
  fetch_.reset();
}

#endif

}  // namespace vz
