#pragma once
// Timed sequences: C++20 coroutines that a component starts on its object.
//
//   Seq GM2::GameStartDelay() {
//     GameStartGUI->SetActive(true);
//     co_await Wait(0.2f);          // game time: stretched below scale 1, stopped at 0
//     co_await NextFrame();
//     co_await EndOfFrame();
//   }
//   StartSequence(GameStartDelay());
//
// A sequence runs at once up to its first co_await. It belongs to the object
// of the component that started it and ends for good when that object is
// hidden or destroyed, when it is stopped, or when the scene changes.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace vz {

enum class WaitKind : uint8_t { None, Time, NextFrame, EndOfFrame, Done };

class Seq {
 public:
  struct promise_type {
    WaitKind kind = WaitKind::None;
    double remaining = 0;
    Seq get_return_object() { return Seq(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      kind = WaitKind::Done;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Seq() = default;
  explicit Seq(Handle h) : h_(h) {}
  Seq(Seq&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Seq& operator=(Seq&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Seq(const Seq&) = delete;
  Seq& operator=(const Seq&) = delete;
  ~Seq() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_{};
};

// Waits `seconds` of game time. 0.001 s or less amounts to one frame.
struct Wait {
  double seconds;
  explicit Wait(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Seq::Handle h) const noexcept {
    auto& p = h.promise();
    if (seconds <= 0.001) {
      p.kind = WaitKind::NextFrame;
    } else {
      p.kind = WaitKind::Time;
      p.remaining = seconds;
    }
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Seq::Handle h) const noexcept { h.promise().kind = WaitKind::NextFrame; }
  void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Seq::Handle h) const noexcept { h.promise().kind = WaitKind::EndOfFrame; }
  void await_resume() const noexcept {}
};

// Identifies a running sequence so that it can be stopped. 0 is "none".
struct SeqId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(SeqId, SeqId) = default;
};

}  // namespace vz
