/*
 * Turns a text file of timed commands into input for the game, so a run can be driven without a
 * person. Load reads the file and hands its text to Parse, which checks every line up front and
 * builds events_ in time order. The run loop then calls Apply once a frame, before the engine
 * steps, and next_ marks the first event not yet played. A press by query puts a finger down and
 * queues its lift in releases_, which a later Apply carries out. Times are seconds on the clock
 * the caller passes as `now`.
 */
#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>

#include "platform/numbers.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/trace.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vz {
namespace {

// A finger id: a whole, non-negative number.
bool ParseFinger(const std::string& s, FingerId& out) {
  const char* end = s.data() + s.size();
  // The whole string has to be the number: "3x" stops before the end, and a value too large for
  // the type sets ec.
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && out >= 0;
}

// How long a press holds its finger down: a plain decimal, at most an hour.
bool ParseSeconds(const std::string& s, double& out) {
  // The character filter runs first so that signs, exponents and words are refused: "1.5" goes on
  // to ParseDecimal, "1e3" and "-1" do not.
  if (s.find_first_not_of("0123456789.") != std::string::npos) return false;
  const std::optional<double> v = ParseDecimal(s);
  if (!v) return false;
  out = *v;
  return out >= 0 && out <= 3600;
}

}  // namespace

bool Script::Load(const std::string& file, std::string& error) {
  // A regular file of a sane size: a device (/dev/zero) would be read
  // without end, a FIFO would block the start, a directory reads as nothing.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // The checks use the open descriptor, not the path, so the file examined is the very one read
  // below.
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error = Shown(file) + ": cannot be read" + (fd < 0 ? std::string(": ") + std::strerror(errno) : "");
    if (fd >= 0) ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    error = Shown(file) + ": is not a regular file (" + (S_ISDIR(st.st_mode) ? "a directory" : "a device, pipe or socket") +
            ")";
    return false;
  }
  // Reading stops soon after the text passes kMostBytes, so a huge file costs at most about one
  // buffer beyond the limit before it is refused.
  std::string text;
  char buf[65536];
  ssize_t got;
  while ((got = ::read(fd, buf, sizeof buf)) > 0 && text.size() <= kMostBytes) text.append(buf, static_cast<size_t>(got));
  // A stop at the size limit leaves `got` at zero or more unless that last read failed, so an
  // oversized file normally reaches its own message below.
  const bool failed = got < 0;
  ::close(fd);
  if (failed) {
    error = Shown(file) + ": cannot be read";
    return false;
  }
  if (text.size() > kMostBytes) {
    error = Shown(file) + ": is larger than a script may be (" + std::to_string(kMostBytes >> 20) + " MiB)";
    return false;
  }
  return Parse(text, file, error);
}

// Starts over from an empty list. On the first bad line it returns false with the earlier events
// still in events_, unsorted, so a caller must not go on to Apply.
bool Script::Parse(const std::string& text, const std::string& file, std::string& error) {
  events_.clear();
  next_ = 0;
  // Editors on some desktops start a UTF-8 file with a byte-order mark; the
  // design tables accept one, and so do scripts.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, kBom.size(), kBom) == 0 ? text.substr(kBom.size()) : text);
  std::string raw;
  int lineNo = 0;
  // A swipe is a press, two moves and a release on consecutive frames.
  constexpr double kFrame = 1.0 / 30.0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // A '#' starts a comment anywhere in a line, so an object path or value containing one cannot
    // be written. Blank and comment lines still count in lineNo, which keeps error positions
    // matching the file.
    const size_t hash = raw.find('#');
    std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    std::istringstream ls(line);
    std::string at;
    if (!(ls >> at)) continue;
    auto fail = [&](const std::string& msg) {
      error = Shown(file) + ":" + std::to_string(lineNo) + ": " + Shown(msg, 300) + " (in \"" + Shown(raw) + "\")";
      return false;
    };
    double t = 0;
    std::string cmd;
    if (at != "at" || !(ls >> t) || t < 0) return fail("expected \"at SECONDS COMMAND\"");
    if (!(ls >> cmd)) return fail("missing command");
    ScriptEvent e;
    e.at = t;
    e.line = lineNo;
    auto readXY = [&](Vec2& p) { return static_cast<bool>(ls >> p.x >> p.y); };
    if (cmd == "down" || cmd == "move" || cmd == "up") {
      if (!readXY(e.pos)) return fail(cmd + " expects X Y");
      e.kind = cmd == "down" ? ScriptEvent::Kind::Down : cmd == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
      events_.push_back(e);
    } else if (cmd == "swipe") {
      Vec2 a, b;
      if (!readXY(a) || !readXY(b)) return fail("swipe expects X1 Y1 X2 Y2");
      // Each step copies `e`, keeping its line and finger. "at 2 swipe 100 200 300 400" gives down
      // at (100, 200) at 2 s, move to (200, 300) at 2.033, move to (300, 400) at 2.067 and up
      // there at 2.1.
      auto step = [&](double dt, ScriptEvent::Kind kind, Vec2 p) {
        ScriptEvent s = e;
        s.at = t + dt;
        s.kind = kind;
        s.pos = p;
        events_.push_back(s);
      };
      step(0, ScriptEvent::Kind::Down, a);
      step(kFrame, ScriptEvent::Kind::Move, a + (b - a) * 0.5f);
      step(2 * kFrame, ScriptEvent::Kind::Move, b);
      step(3 * kFrame, ScriptEvent::Kind::Up, b);
    } else if (cmd == "key") {
      std::string k;
      ls >> k;
      if (k == "back") e.kind = ScriptEvent::Kind::KeyBack;
      else if (k == "menu") e.kind = ScriptEvent::Kind::KeyMenu;
      else return fail("key expects back or menu");
      events_.push_back(e);
    } else if (cmd == "finger") {
      std::string id, what;
      if (!(ls >> id) || !ParseFinger(id, e.finger)) return fail("finger expects ID (a whole number from 0) then down, move or up X Y");
      if (!(ls >> what) || (what != "down" && what != "move" && what != "up")) return fail("finger " + id + " expects down, move or up X Y");
      if (!readXY(e.pos)) return fail("finger " + id + " " + what + " expects X Y");
      e.kind = what == "down" ? ScriptEvent::Kind::Down : what == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up;
      events_.push_back(e);
    } else if (cmd == "press") {
      if (!(ls >> e.path)) return fail("press expects an object path or @TYPE.OP");
      if (e.path[0] != '@') {
        e.kind = ScriptEvent::Kind::Press;
        events_.push_back(e);
      } else {
        // The first dot splits type from operation. In "@StageItem.SelectStage" it is at index 10,
        // so the type is the 9 characters after '@'. A dot at index 1 means an empty type, and one
        // at the end an empty operation.
        const size_t dot = e.path.find('.');
        if (dot == std::string::npos || dot == 1 || dot + 1 == e.path.size())
          return fail("press expects @TYPE.OP, such as @StageItem.SelectStage");
        e.kind = ScriptEvent::Kind::PressButton;
        e.query.type = e.path.substr(1, dot - 1);
        e.query.op = e.path.substr(dot + 1);
        std::string word;
        bool fingerRead = false;
        // Words after the target come in a fixed order: argument, FIELD=VALUE, finger, hold. The
        // finger and hold words leave the loop body early, so they are not added to e.path, which
        // names only the target in messages.
        while (ls >> word) {
          if (word == "hold") {
            std::string secs;
            if (!(ls >> secs) || !ParseSeconds(secs, e.hold)) return fail("press: hold expects SECONDS (a plain decimal from 0 to 3600)");
            break;  // the hold comes last
          }
          if (fingerRead) return fail("unexpected \"" + word + "\" after the command");
          if (word == "finger") {
            std::string id;
            if (!(ls >> id) || !ParseFinger(id, e.finger)) return fail("press: finger expects ID (a whole number from 0)");
            fingerRead = true;
            continue;
          }
          // A word with '=' is taken as the field test, so an argument cannot contain one. Only
          // the first '=' splits: "a=b=c" is field "a" with value "b=c".
          if (const size_t eq = word.find('='); eq != std::string::npos) {
            if (eq == 0) return fail("press: \"" + word + "\" names no field");
            if (!e.query.field.empty()) return fail("press takes one FIELD=VALUE");
            e.query.field = word.substr(0, eq);
            e.query.value = word.substr(eq + 1);
          } else if (!e.query.arg && e.query.field.empty()) {
            e.query.arg = word;
          } else {
            return fail("press: unexpected \"" + word + "\" (the order is @TYPE.OP [ARG] [FIELD=VALUE] [finger ID] [hold SECONDS])");
          }
          e.path += " " + word;
        }
        std::string why;
        // Checked while loading, so a bad query stops the start instead of failing midway through
        // a run.
        if (!CheckButtonQuery(e.query, why)) return fail("press " + e.path + ": " + why);
        events_.push_back(e);
      }
    } else if (cmd == "pause" || cmd == "resume") {
      e.kind = cmd == "pause" ? ScriptEvent::Kind::Pause : ScriptEvent::Kind::Resume;
      events_.push_back(e);
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    // Catches leftovers for all commands. After a press without a hold the stream is already used
    // up, so there this matters only for words following the hold.
    std::string extra;
    if (ls >> extra) return fail("unexpected \"" + extra + "\" after the command");
  }
  // Needed because a swipe's later steps may fall after the next line's time: with a swipe at 1
  // and a key at 1.05, the key goes between the two moves. Stability keeps file order for equal
  // times.
  std::stable_sort(events_.begin(), events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return true;
}

void Script::Apply(Engine& engine, double now) {
  // Fingers a press put down come up first: the frame after (or, held, once
  // their time is up).
  std::erase_if(releases_, [&](const Release& r) {
    // The small tolerance absorbs rounding in a clock summed from frame steps. Lifting before the
    // events also lets a press due now reuse a finger whose hold has just ended.
    if (r.due > now + 1e-9) return false;
    engine.input.FingerUp(r.finger, r.at);
    return true;
  });
  // Plays everything due, so a long frame can apply several steps of a swipe at once. next_ moves
  // on before the event runs, so a refused press is not tried again.
  while (next_ < events_.size() && events_[next_].at <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::Down: engine.input.FingerDown(e.finger, e.pos); break;
      case ScriptEvent::Kind::Move: engine.input.FingerMove(e.finger, e.pos); break;
      case ScriptEvent::Kind::Up: engine.input.FingerUp(e.finger, e.pos); break;
      case ScriptEvent::Kind::KeyBack: engine.input.backKey = true; break;
      case ScriptEvent::Kind::KeyMenu: engine.input.menuKey = true; break;
      case ScriptEvent::Kind::Pause: engine.SetAppPaused(true); break;
      case ScriptEvent::Kind::Resume: engine.SetAppPaused(false); break;
      case ScriptEvent::Kind::Press: {
        // A service's screen over the game takes the presses while it is open.
        Scene* scene = engine.inputScene();
        GameObject* o = scene ? scene->Find(e.path) : nullptr;
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        // The order matters: the null test must come before the calls on `b`.
        const char* why = !b ? "no such button" : !b->Visible() ? "hidden" : !b->Interactable ? "not pressable" : nullptr;
        if (why) {
          LogWarn("script line " + std::to_string(e.line) + ": no pressable button at \"" + e.path + "\"");
          Trace("press-refused", e.path + ": " + why);
        } else {
          // This kind of press goes by path alone: it puts no finger down and queues nothing in
          // releases_.
          ClickButton(*scene, e.path);
        }
        break;
      }
      case ScriptEvent::Kind::PressButton: PressButton(engine, e); break;
    }
  }
}

void Script::PressButton(Engine& engine, const ScriptEvent& e) {
  // An empty refusal means the press may go ahead. A finger already down is refused first, so a
  // press cannot take over one that a script line or an earlier hold is still using.
  PressPoint p;
  if (engine.input.IsDown(e.finger))
    p.refusal = "finger " + std::to_string(e.finger) + " is down";
  else if (engine.inputScene())
    p = FindPressTarget(*engine.inputScene(), e.query, ScreenSize(engine));
  else
    p.refusal = "no such button";
  if (!p.refusal.empty()) {
    Trace("press-refused", e.path + ": " + p.refusal);
    return;
  }
  // The lift is queued at the same point. A hold counts from the scripted time: at 5 with hold 1.5
  // it is due at 6.5. Without one, due is 0, yet the finger stays down for this frame because
  // Apply has already gone through releases_.
  engine.input.FingerDown(e.finger, p.at);
  // Without a hold, the next frame's start is due at once.
  releases_.push_back({e.finger, p.at, e.hold > 0 ? e.at + e.hold : 0});
}

}  // namespace vz
