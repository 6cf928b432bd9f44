#pragma once
// Work that runs beside the frame.
//
//   Beside writer([file, text](std::stop_token) { Append(file, text); });
//   ...
//   writer.join();   // or let it go out of scope, as with std::jthread
//
// On a desktop the work runs on a thread of its own. A browser page has no
// threads to give (WebAssembly threads need cross-origin isolation, which a
// plain web host does not send), so there the work runs to its end inside
// the constructor, before the next line. Code handed to Beside is therefore
// written to be correct both ways: it never waits for the frame loop, and
// the frame loop never waits for it on anything only the loop can do.
//
// kThreads says which of the two this build is, for the few places (a
// writer's queue) that are simpler without a thread than with a Beside.
#include <stop_token>
#include <thread>
#include <utility>

namespace vz {

#ifdef __EMSCRIPTEN__
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

class Beside {
 public:
  Beside() = default;
  template <class F>
  explicit Beside(F&& work) {
    if constexpr (kThreads) {
      thread_ = std::jthread(std::forward<F>(work));
    } else {
      std::stop_source never;
      work(never.get_token());
    }
  }
  Beside(Beside&&) = default;
  Beside& operator=(Beside&&) = default;

  bool joinable() const { return thread_.joinable(); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  void request_stop() { thread_.request_stop(); }

 private:
  std::jthread thread_;
};

}  // namespace vz
