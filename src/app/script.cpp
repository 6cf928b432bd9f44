#include "app/script.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/trace.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vz {

bool Script::Load(const std::string& file, std::string& error) {
  auto text = ReadFile(file);
  if (!text) {
    error = file + ": cannot be read";
    return false;
  }
  return Parse(*text, file, error);
}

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
    const size_t hash = raw.find('#');
    std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    std::istringstream ls(line);
    std::string at;
    if (!(ls >> at)) continue;
    auto fail = [&](const std::string& msg) {
      error = file + ":" + std::to_string(lineNo) + ": " + msg + " (in \"" + raw + "\")";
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
      events_.push_back({t, ScriptEvent::Kind::Down, a, {}, lineNo});
      events_.push_back({t + kFrame, ScriptEvent::Kind::Move, a + (b - a) * 0.5f, {}, lineNo});
      events_.push_back({t + 2 * kFrame, ScriptEvent::Kind::Move, b, {}, lineNo});
      events_.push_back({t + 3 * kFrame, ScriptEvent::Kind::Up, b, {}, lineNo});
    } else if (cmd == "key") {
      std::string k;
      ls >> k;
      if (k == "back") e.kind = ScriptEvent::Kind::KeyBack;
      else if (k == "menu") e.kind = ScriptEvent::Kind::KeyMenu;
      else return fail("key expects back or menu");
      events_.push_back(e);
    } else if (cmd == "press") {
      if (!(ls >> e.path)) return fail("press expects an object path");
      e.kind = ScriptEvent::Kind::Press;
      events_.push_back(e);
    } else if (cmd == "pause" || cmd == "resume") {
      e.kind = cmd == "pause" ? ScriptEvent::Kind::Pause : ScriptEvent::Kind::Resume;
      events_.push_back(e);
    } else {
      return fail("unknown command \"" + cmd + "\"");
    }
    std::string extra;
    if (ls >> extra) return fail("unexpected \"" + extra + "\" after the command");
  }
  std::stable_sort(events_.begin(), events_.end(), [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return true;
}

void Script::Apply(Engine& engine, double now) {
  while (next_ < events_.size() && events_[next_].at <= now + 1e-9) {
    const ScriptEvent& e = events_[next_++];
    switch (e.kind) {
      case ScriptEvent::Kind::Down: engine.input.Press(e.pos); break;
      case ScriptEvent::Kind::Move: engine.input.Move(e.pos); break;
      case ScriptEvent::Kind::Up: engine.input.Release(e.pos); break;
      case ScriptEvent::Kind::KeyBack: engine.input.backKey = true; break;
      case ScriptEvent::Kind::KeyMenu: engine.input.menuKey = true; break;
      case ScriptEvent::Kind::Pause: engine.SetAppPaused(true); break;
      case ScriptEvent::Kind::Resume: engine.SetAppPaused(false); break;
      case ScriptEvent::Kind::Press:
        if (!engine.scene() || !ClickButton(*engine.scene(), e.path))
          LogWarn("script line " + std::to_string(e.line) + ": no pressable button at \"" + e.path + "\"");
        break;
    }
  }
}

}  // namespace vz
