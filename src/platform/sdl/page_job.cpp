#include "platform/sdl/page_job.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <sys/stat.h>

#include "platform/log.h"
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
  std::string file;
};

namespace {

// "/game/art/atlas_3.png" is fetched from "game/art/atlas_3.png", beside the
// page.
std::string UrlOf(const std::string& file) { return file.size() > 1 && file[0] == '/' ? file.substr(1) : file; }

bool Present(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}


}  // namespace

void PageJob::Start(const std::string& file, std::function<void()> decode) {
  Join();
  fetch_ = std::make_shared<Fetch>();
  fetch_->decode = std::move(decode);
  fetch_->file = file;
  if (Present(file)) {
    auto run = std::move(fetch_->decode);
    fetch_->decode = nullptr;
    fetch_->ran = true;
    run();
    return;
  }
  // The callbacks hold the job's state alive; a job forgotten meanwhile
  // (its page no longer used) finds its decode gone and only keeps the file.
  auto* held = new std::shared_ptr<Fetch>(fetch_);
  const auto done = [](unsigned, void* arg, const char*) {
    std::unique_ptr<std::shared_ptr<Fetch>> f(static_cast<std::shared_ptr<Fetch>*>(arg));
    if (auto run = std::move((*f)->decode)) {
      (*f)->decode = nullptr;
      (*f)->ran = true;
      run();
    }
  };
  const auto failed = [](unsigned, void* arg, int status) {
    std::unique_ptr<std::shared_ptr<Fetch>> f(static_cast<std::shared_ptr<Fetch>*>(arg));
    LogError((*f)->file + ": the page could not fetch it (HTTP status " + std::to_string(status) + ")");
    // The decode runs all the same, so the page fails with the decoder's
    // word, as a missing file does on a desktop.
    if (auto run = std::move((*f)->decode)) {
      (*f)->decode = nullptr;
      (*f)->ran = true;
      run();
    }
  };
  emscripten_async_wget2(UrlOf(file).c_str(), file.c_str(), "GET", "", held, done, failed, nullptr);
}

bool PageJob::Joinable() const { return fetch_ != nullptr; }
bool PageJob::Finished() const { return !fetch_ || fetch_->ran; }
void PageJob::Join() {
  if (fetch_) fetch_->decode = nullptr;
  fetch_.reset();
}

#endif

}  // namespace vz
