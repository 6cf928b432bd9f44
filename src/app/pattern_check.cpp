/*
 * Plays the area map's pattern clips on a private scene and finds when all five enemies overlap
 * the hero's slash-check box. Build must succeed first; Measure then restarts a clip from the rest
 * pose and samples it twice, finely for window lengths and at frame rate for visible frames.
 * CheckPatterns lints the clips, measures the ones the mission table uses at the speeds its stages
 * play, and collects messages for the content check. PatternWindowsOf serves the same windows on
 * demand from a shared cache that lasts until the content is reset.
 */
#include "app/pattern_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/json_doc.h"
#include "platform/physics2d.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "platform/trace.h"
#include "world/joc_ja_pattern2.h"

namespace vz {

namespace {

// One panel more than enemies: enemy i, counted from 0, stands on Panel<i+1>/Mount, so Panel0
// carries none.
constexpr int kPanels = 6;
constexpr int kEnemies = 5;
constexpr float kMountRestY = -0.42f;
// One tolerance for both key times in seconds and positions in units, so decimal values read from
// the content need not match the float constants bit for bit.
constexpr float kEps = 1e-4f;

// The layout's bounds: enemies' feet, and the tops of the painted leaves
// (panel art is 0.96 x 1.76 units, drawn centred on its object).
constexpr float kFeetMinX = 0.6f, kFeetMaxX = 5.6f;
constexpr float kFeetMinY = -1.2f, kFeetMaxY = 1.5f;
// This limit is exclusive and gets no kEps slack, unlike the feet bounds: a leaf top exactly at it
// is already reported.
constexpr float kLeafTopMaxY = 1.9f;
constexpr float kLeafHalfW = 0.48f, kLeafHalfH = 0.88f;
constexpr float kFoldMin = 0.2f, kFoldMax = 1.0f;

// Loops the 30-a-second pass plays to see the frame phase drift.
constexpr int kFrameLoops = 4;

// The name serves as both the state's name and the name of the trigger that must lead to it, which
// CheckPatterns relies on.
std::string PatternState(int n) { return "Pattern_" + std::to_string(n); }

std::string Num(double v, int decimals = 2) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Rounds for display only. Comparisons against the minimum window use the unrounded milliseconds.
std::string Ms(double v) { return std::to_string(static_cast<long>(std::lround(v))); }

std::string StageList(const std::vector<int>& ids) {
  std::string s;
  for (size_t i = 0; i < ids.size(); ++i) s += (i ? ", " : "") + std::to_string(ids[i]);
  return s;
}

bool Near(float a, float b) { return std::fabs(a - b) <= kEps; }

// A track a pattern may have, and the rest value of each of its floats.
bool AllowedTrack(const AnimTrack& tr, std::vector<float>& rest) {
  // Only one digit is read as the panel number and the remainder must match exactly.
  // "Panel3/Mount" gives panel 3 and "/Mount", while "Panel12/Art" leaves "2/Art" and is refused.
  int panel = -1;
  std::string below;
  if (tr.path.size() >= 6 && tr.path.compare(0, 5, "Panel") == 0 && tr.path[5] >= '0' && tr.path[5] <= '5') {
    panel = tr.path[5] - '0';
    below = tr.path.substr(6);
  }
  if (panel < 0) return false;
  if (below.empty()) {
    switch (tr.prop) {
      // Panels rest one unit apart along x, so the index is the rest position: Panel3 rests at (3,
      // 0, 0). The order of the floats here must match the order in the track's keys.
      case AnimProp::Position: rest = {static_cast<float>(panel), 0, 0}; break;
      case AnimProp::PositionX: rest = {static_cast<float>(panel)}; break;
      case AnimProp::PositionY: rest = {0}; break;
      case AnimProp::Rotation: rest = {0}; break;
      default: return false;
    }
    return true;
  }
  if (below == "/Art") {
    if (tr.prop == AnimProp::PositionX) rest = {0};
    else if (tr.prop == AnimProp::ScaleX) rest = {1};
    else return false;
    return true;
  }
  // Panel0 has no mount to move, hence the lower limit of 1.
  if (below == "/Mount" && panel >= 1) {
    switch (tr.prop) {
      case AnimProp::Position: rest = {0, kMountRestY, 0}; break;
      case AnimProp::PositionX: rest = {0}; break;
      case AnimProp::PositionY: rest = {kMountRestY}; break;
      default: return false;
    }
    return true;
  }
  return false;
}

// Keys lie flat in `numbers`, dims floats apiece: key 2 of a three-float track starts at index 6.
// Every float of the key has to be within kEps of its rest value.
bool KeyAtRest(const AnimTrack& tr, size_t key, const std::vector<float>& rest) {
  for (int d = 0; d < tr.dims && d < static_cast<int>(rest.size()); ++d)
    if (!Near(tr.numbers[key * tr.dims + d], rest[d])) return false;
  return true;
}

std::string KeyText(const AnimTrack& tr, size_t key) {
  std::string s = tr.dims > 1 ? "[" : "";
  for (int d = 0; d < tr.dims; ++d) s += (d ? ", " : "") + Num(tr.numbers[key * tr.dims + d], 3);
  return s + (tr.dims > 1 ? "]" : "");
}

// Holds a clip to the layout's rules that need no playing.
void LintClip(const std::string& file, int pattern, const AnimState& st, std::vector<std::string>& errors) {
  const std::string at = file + ": pattern " + std::to_string(pattern) + ": ";
  const AnimClip& clip = *st.clip;
  if (!st.loop) errors.push_back(at + "state \"" + st.name + "\" must loop (\"loop\": true)");
  // Written as a negation so that a NaN length fails too. The remaining rules measure against the
  // length, so there is no point in going on.
  if (!(clip.length > 0)) {
    errors.push_back(at + "length must be above 0");
    return;
  }
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const AnimTrack& tr = clip.tracks[i];
    const std::string t = at + tr.label + ": ";  // the label already reads "track <i> (...)"
    std::vector<float> rest;
    // AllowedTrack has to run first because it fills `rest`; past this test `rest` holds at least
    // one value, which the messages below index. A refused track skips the other rules, having no
    // rest value to be held to.
    if (!AllowedTrack(tr, rest) || tr.value != AnimValue::Floats) {
      errors.push_back(t + "a pattern may only move Panel<i> (position, rotation), Panel<i>/Art (position.x, "
                           "scale.x) and Panel<i>/Mount (position)");
      continue;
    }
    // front() and back() below need at least one key.
    if (tr.times.empty()) continue;
    if (!Near(tr.times.front(), 0)) errors.push_back(t + "first key at " + Num(tr.times.front(), 3) + " s, must be at 0");
    if (!Near(tr.times.back(), clip.length))
      errors.push_back(t + "last key at " + Num(tr.times.back(), 3) + " s, must be at the clip's end (" +
                       Num(clip.length, 3) + " s)");
    // Starting and ending on the same rest values makes the loop join without a jump, and lets a
    // pattern follow the rest pose or another pattern cleanly.
    if (!KeyAtRest(tr, 0, rest))
      errors.push_back(t + "starts at " + KeyText(tr, 0) + ", must start at rest (" + Num(rest[0], 2) + ")");
    if (!KeyAtRest(tr, tr.times.size() - 1, rest))
      errors.push_back(t + "ends at " + KeyText(tr, tr.times.size() - 1) + ", must end at rest (" + Num(rest[0], 2) + ")");
    if (tr.prop == AnimProp::ScaleX)
      for (size_t k = 0; k < tr.times.size(); ++k)
        if (tr.numbers[k] < kFoldMin - kEps || tr.numbers[k] > kFoldMax + kEps)
          errors.push_back(t + "key " + std::to_string(k) + ": scale.x " + KeyText(tr, k) + " outside 0.2 .. 1");
  }
  for (const AnimEvent& ev : clip.events) {
    if (ev.op == "MorunDieCheck")
      errors.push_back(at + ev.label + ": MorunDieCheck kills and counts five enemies; no pattern a stage plays may call it");
    // The jump may be an AllJump, or an EnemyJump whose argument is a string beginning with "1".
    // It has to fall within kEps of this event's time; the order of the two in the list does not
    // matter.
    if (ev.op == "GoldNinjaOn") {
      bool jump = false;
      for (const AnimEvent& other : clip.events) {
        if (!Near(other.time, ev.time)) continue;
        const auto* text = std::get_if<std::string>(&other.arg);
        if (other.op == "AllJump" || (other.op == "EnemyJump" && text && text->rfind("1", 0) == 0)) jump = true;
      }
      if (!jump)
        errors.push_back(at + ev.label + ": GoldNinjaOn needs an AllJump at the same time (the jump refills the golden timers)");
    }
  }
}

// The figure animation an enemy cue starts, and how long it lasts.
const char* CueState(const AnimEvent& ev) {
  // Maps the collective cues and the per-enemy ones to one state name: "AllJump", "EnemyJump" and
  // a name like "Enemy3Jump" all give "Jump". Null means the event starts no figure animation. The
  // length comes separately, from EnemyClipSeconds.
  const std::string& op = ev.op;
  auto ends = [&](const char* s) {
    const size_t n = std::char_traits<char>::length(s);
    return op.size() >= n && op.compare(op.size() - n, n, s) == 0;
  };
  if (op == "AllJump" || op == "EnemyJump" || (op.rfind("Enemy", 0) == 0 && ends("Jump"))) return "Jump";
  if (op == "AllEnemyRun" || op == "EnemyRun" || (op.rfind("Enemy", 0) == 0 && ends("Run"))) return "Run";
  if (op == "AllEnemyClone" || op == "EnemyClone" || (op.rfind("Enemy", 0) == 0 && ends("Clone"))) return "Clone";
  return nullptr;
}

// Whether clip stretch [a, b] (b may run past the loop's end) meets a window.
bool MeetsWindow(float a, float b, const PatternWindows& w) {
  // Times are clip seconds. In a 2 s loop a window from 1.8 to 0.1 is unrolled to 1.8 .. 2.1;
  // shifted back by 2 it covers -0.2 .. 0.1, so an event at 0.05 meets it. The forward shift
  // serves stretches that overrun the end: 1.9 .. 2.3 meets a window at 0.1 .. 0.4, seen as 2.1 ..
  // 2.4. Touching ends count as meeting.
  for (const PatternWindow& win : w.windows) {
    float s = win.clipStart, e = win.clipEnd;
    if (e < s) e += w.clipLength;  // a window across the loop's end
    for (float shift : {0.0f, w.clipLength, -w.clipLength})
      if (a <= e + shift && b >= s + shift) return true;
  }
  return false;
}

}  // namespace

// The first window seeds the minimum, since starting from 0 would always win. Without windows the
// result is 0, as in LongestMs.
double PatternWindows::ShortestMs() const {
  double m = 0;
  for (size_t i = 0; i < windows.size(); ++i) m = i ? std::min(m, windows[i].ms) : windows[i].ms;
  return m;
}

double PatternWindows::LongestMs() const {
  double m = 0;
  for (const PatternWindow& w : windows) m = std::max(m, w.ms);
  return m;
}

// ------------------------------------------------------------------ rig

PatternRig::PatternRig() = default;

// The scene was constructed on *engine_, so it has to go before the engine does.
PatternRig::~PatternRig() {
  const TraceMute quiet;
  scene_.reset();
  engine_.reset();
}

namespace {

// The hero's template reduced to the chain of objects from his root down to
// his slash-check object, transforms and the check's collider kept: the
// rest of him names objects of the play scene that the rig does not have.
bool CheckChain(const json& node, json& out) {
  // Searches depth first and builds `out` while unwinding, so ancestors are copied only once the
  // check object has been found beneath them. Each ancestor keeps exactly one child, the one on
  // the path. On false, `out` is left as it was.
  if (!node.is_object()) return false;
  auto copy = [&](json& to) {
    for (const char* k : {"name", "tag", "position", "rotation", "scale"})
      if (node.contains(k)) to[k] = node[k];
  };
  // `list` returns a reference, so its empty fallback has to outlive the call; that is why it is
  // static.
  static const json none = json::array();
  auto list = [&](const char* key) -> const json& {
    auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : none;
  };
  auto name = node.find("name");
  if (name != node.end() && *name == "MorunCheck") {
    copy(out);
    out["components"] = json::array();
    // Only the box collider is carried over, because LinedUp needs nothing else from this object.
    for (const json& c : list("components"))
      if (c.is_object() && c.contains("type") && c["type"] == "BoxCollider2D") out["components"].push_back(c);
    return true;
  }
  for (const json& child : list("children")) {
    json sub = json::object();
    if (CheckChain(child, sub)) {
      copy(out);
      out["children"] = json::array({sub});
      return true;
    }
  }
  return false;
}

}  // namespace

// Builds the scene in memory from the AreaMap template and the reduced hero, then looks up and
// keeps pointers to the parts the measurements read. Any missing part gives false with `error`
// set, so Start, LinedUp and BoundsFaults may count on these pointers only after a true result.
bool PatternRig::Build(std::string& error) {
  const TraceMute quiet;  // the rig's objects are not the game's
  const std::string heroFile = FindContentFile("templates/Hero", {".json"});
  const auto heroText = heroFile.empty() ? std::nullopt : ReadFile(heroFile);
  if (!heroText) {
    error = ContentRoot() + "/templates/Hero.json: cannot be read; the pattern check needs the hero's MorunCheck";
    return false;
  }
  json heroDoc;
  std::string parseError;
  if (!ParseJsonText(*heroText, heroDoc, parseError)) {
    error = heroFile + ": " + parseError;
    return false;
  }
  json heroNode = json::object();
  if (!CheckChain(heroDoc, heroNode)) {
    error = heroFile + ": no object \"MorunCheck\" (the hero's slash-check object) to check the patterns against";
    return false;
  }
  // The root is looked up as "Hero" after the build, whatever name the template gives it.
  heroNode["name"] = "Hero";
  engine_ = std::make_unique<Engine>();
  scene_ = std::make_unique<Scene>(*engine_, "PatternRig");
  const json doc = {{"objects", json::array({{{"template", "AreaMap"}, {"name", "Map"}}, heroNode})}};
  std::vector<ContentError> errors;
  if (!BuildSceneFromJson(*scene_, doc, "pattern check (templates AreaMap and Hero)", errors)) {
    error.clear();
    for (auto& line : MergeTemplateRepeats(errors, "")) error += (error.empty() ? "" : "\n") + line;
    return false;
  }
  scene_->Awaken();
  GameObject* map = scene_->Find("Map");
  GameObject* hero = scene_->Find("Hero");
  GameObject* anchor = map ? map->Find("HeroPos") : nullptr;
  GameObject* check = hero ? hero->Find("MorunCheck") : nullptr;
  anim_ = map ? map->GetComponent<Animator>() : nullptr;
  if (!anim_ || !anim_->loaded()) {
    error = "template AreaMap: its root has no Animator with a loaded controller";
    return false;
  }
  // The order of the tests matters: check_ is assigned inside the condition, and only once `check`
  // is known not to be null.
  if (!anchor || !check || !(check_ = check->GetComponent<BoxCollider2D>())) {
    error = "templates AreaMap and Hero: need Map/HeroPos and the hero's MorunCheck with a BoxCollider2D";
    return false;
  }
  // Where the area map controller puts the hero: on the anchor, at its origin.
  hero->SetParent(anchor, false);
  hero->localPosition = {0, 0, 0};
  for (int i = 0; i < kEnemies; ++i) {
    // Panel numbers run one ahead of the array index: enemies_[0] is Panel1/Mount/Enemy and
    // enemies_[4] is Panel5/Mount/Enemy.
    const std::string path = "Panel" + std::to_string(i + 1) + "/Mount/Enemy";
    enemies_[i] = map->Find(path);
    triggers_[i] = enemies_[i] ? enemies_[i]->GetComponent<BoxCollider2D>() : nullptr;
    if (!triggers_[i]) {
      error = "template AreaMap: " + path + " needs a BoxCollider2D";
      return false;
    }
  }
  for (int i = 0; i < kPanels; ++i) {
    arts_[i] = map->Find("Panel" + std::to_string(i) + "/Art");
    if (!arts_[i]) {
      error = "template AreaMap: no Panel" + std::to_string(i) + "/Art";
      return false;
    }
  }
  return true;
}

// Lists only states whose number survives the trip back through PatternState: "Pattern_7" counts,
// while "Pattern_", "Pattern_07" and "Pattern_7b" are passed over. Sorting is numeric, so 10 comes
// after 9.
std::vector<int> PatternRig::Patterns() const {
  std::vector<int> out;
  if (!anim_ || !anim_->controller()) return out;
  for (const AnimState& st : anim_->controller()->states) {
    const std::string p = "Pattern_";
    if (st.name.rfind(p, 0) != 0 || st.name.size() == p.size()) continue;
    const std::string digits = st.name.substr(p.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos || (digits.size() > 1 && digits[0] == '0')) continue;
    out.push_back(std::stoi(digits));
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Tells only that the state exists. It may still have no clip, so callers that need one must test
// Clip for null.
bool PatternRig::HasPattern(int pattern) const {
  return anim_ && anim_->controller() && anim_->controller()->FindState(PatternState(pattern)) >= 0;
}

const AnimClip* PatternRig::Clip(int pattern) const {
  if (!HasPattern(pattern)) return nullptr;
  const AnimController* c = anim_->controller();
  return c->states[c->FindState(PatternState(pattern))].clip.get();
}

// Picks the most exact source for a message: the clip's own file, else the controller's file, else
// plain text such as "pattern 7" when no controller is there.
std::string PatternRig::ClipFile(int pattern) const {
  if (!anim_ || !anim_->controller()) return "pattern " + std::to_string(pattern);
  const AnimClip* clip = Clip(pattern);
  return clip && !clip->file.empty() ? clip->file : anim_->controller()->file;
}

const AnimController* PatternRig::Controller() const { return anim_ ? anim_->controller() : nullptr; }

// Reads the first enemy's controller and takes it to stand for all five. Playback speed is divided
// out, so a 0.6 s clip at speed 1.5 lasts 0.4 s. An unknown state gives 0, and CheckPatterns then
// treats the cue as a single instant.
float PatternRig::EnemyClipSeconds(const std::string& state) const {
  const Animator* a = enemies_[0] ? enemies_[0]->GetComponent<Animator>() : nullptr;
  const AnimController* c = a ? a->controller() : nullptr;
  const int s = c ? c->FindState(state) : -1;
  if (s < 0 || !c->states[s].clip || !(c->states[s].speed > 0)) return 0;
  return c->states[s].clip->length / c->states[s].speed;
}

// Tests the pose as it stands now, without moving time. One enemy off the line is enough for
// false. Corners are compared as quads, so turned or folded colliders are judged by their real
// outline.
bool PatternRig::LinedUp() const {
  Vec2 line[4], body[4];
  check_->WorldCorners(line);
  for (const BoxCollider2D* t : triggers_) {
    t->WorldCorners(body);
    if (!QuadsOverlap(line, body)) return false;
  }
  return true;
}

bool PatternRig::Start(int pattern, float speed, std::string& error) {
  if (!anim_) {
    error = "the pattern rig was not built";
    return false;
  }
  const AnimClip* clip = Clip(pattern);
  if (!clip) {
    error = anim_->controller()->file + ": no state \"" + PatternState(pattern) + "\" with a clip";
    return false;
  }
  if (!(clip->length > 0)) {
    error = ClipFile(pattern) + ": pattern " + std::to_string(pattern) + " has no length";
    return false;
  }
  // From the rest pose, as a reset map starts: the rest state keys everything
  // a pattern may move.
  anim_->enabled = true;
  anim_->SetSpeed(speed);
  anim_->Play("Default");
  // Advancing by 0 puts the rest pose onto the objects before the pattern takes over. Without it,
  // whatever the new pattern does not key could keep the pose left by the last one.
  anim_->Advance(0);
  anim_->Play(PatternState(pattern));
  anim_->Advance(0);  // the frame the trigger is taken shows clip time 0
  // Asking the Animator which state it is in catches a pattern that did not take, before any time
  // is spent sampling the wrong one.
  if (anim_->CurrentState() != PatternState(pattern)) {
    error = ClipFile(pattern) + ": pattern " + std::to_string(pattern) + " could not be started";
    return false;
  }
  return true;
}

// Speed is 1 here, so `t` is clip time in seconds. Zero or a negative value leaves the first frame
// of the pattern showing.
bool PatternRig::PoseAt(int pattern, float t, std::string& error) {
  const TraceMute quiet;  // the rig's objects are not the game's
  if (!Start(pattern, 1, error)) return false;
  if (t > 0) anim_->Advance(t);
  return true;
}

void PatternRig::CheckSuperVarkoPose(std::vector<std::string>& errors) {
  const TraceMute quiet;  // the rig's objects are not the game's
  const AnimController* c = Controller();
  const std::string state = JocJaPattern2::kSuperVarkoState;
  const int pose = c ? c->FindState(state) : -1;
  const int rest = c ? c->FindState("Default") : -1;
  const std::string at = (c ? c->file : std::string("pattern controller")) + ": state \"" + state + "\": ";
  if (pose < 0 || rest < 0 || !c->states[pose].clip || !c->states[rest].clip) {
    errors.push_back(at + "the super slash's pose (with \"Default\", the rest pose) is missing; "
                          "tools/anim/patterns.py writes it");
    return;
  }
  const AnimClip& p = *c->states[pose].clip;
  // "Default" serves as the list of everything a pattern can move. The pose may be entered from
  // the middle of a pattern, so a track it lacked would leave that object wherever the pattern had
  // it.
  for (const AnimTrack& r : c->states[rest].clip->tracks) {
    const AnimTrack* t = nullptr;
    for (const AnimTrack& k : p.tracks)
      if (k.path == r.path && k.prop == r.prop) t = &k;
    if (!t) {
      errors.push_back(at + "keys no " + r.label + " as \"Default\" does: the pose must set everything a pattern moves");
      continue;
    }
    const bool fixed = r.path == "HeroPos" || r.path.find("/Art") != std::string::npos;
    // The rest value is the first key of the "Default" track, its first dims floats. The size test
    // comes first, so KeyAtRest never reads past a track with too few numbers.
    if (fixed && (t->numbers.size() < static_cast<size_t>(r.dims) || !KeyAtRest(*t, 0, {r.numbers.begin(), r.numbers.begin() + r.dims})))
      errors.push_back(at + t->label + ": must stay at rest, as in \"Default\" (" + KeyText(r, 0) + ")");
  }
  anim_->enabled = true;
  anim_->Play("Default");
  anim_->Advance(0);
  anim_->Play(state);
  anim_->Advance(0);
  if (!LinedUp()) errors.push_back(at + "the five enemies must stand on the slash line (mounts at y 0.39 put their feet on its middle)");
  std::vector<std::string> faults;
  unsigned seen = 0;
  BoundsFaults(-1, 0, faults, seen);
  // BoundsFaults writes its own prefix, here with the placeholder pattern -1. Everything up to and
  // including " s: " is cut, leaving for example "enemy 2's feet at ..." to follow this check's
  // own prefix.
  for (auto& f : faults) errors.push_back(at + f.substr(f.find(" s: ") + 4));
}

void PatternRig::BoundsFaults(int pattern, float clipTime, std::vector<std::string>& faults, unsigned& seen) const {
  const std::string at = ClipFile(pattern) + ": pattern " + std::to_string(pattern) + " at " + Num(clipTime, 3) + " s: ";
  for (int i = 0; i < kEnemies; ++i) {
    const Vec3 f = enemies_[i]->WorldPosition();
    // `seen` is kept by the caller across samples, so an object is reported once, at the first
    // time it goes out of bounds. Enemies use bits 0 to 4 and leaves bits 8 to 13; leaf 2 is bit
    // 10.
    const unsigned bit = 1u << i;
    if ((seen & bit) == 0 && (f.x < kFeetMinX - kEps || f.x > kFeetMaxX + kEps || f.y < kFeetMinY - kEps || f.y > kFeetMaxY + kEps)) {
      seen |= bit;
      faults.push_back(at + "enemy " + std::to_string(i + 1) + "'s feet at (" + Num(f.x) + ", " + Num(f.y) +
                       "), outside x 0.6 .. 5.6, y -1.2 .. 1.5");
    }
  }
  for (int i = 0; i < kPanels; ++i) {
    const unsigned bit = 1u << (8 + i);
    if (seen & bit) continue;
    const Affine2D m = arts_[i]->WorldMatrix();
    // Any corner can be the highest once a leaf is turned, so all four go through the world
    // matrix. Upright and unscaled, a leaf reaches 0.88 above its centre; turned 45 degrees it
    // reaches about 0.96.
    float top = -1e9f;
    for (Vec2 c : {Vec2{-kLeafHalfW, -kLeafHalfH}, Vec2{kLeafHalfW, -kLeafHalfH}, Vec2{kLeafHalfW, kLeafHalfH}, Vec2{-kLeafHalfW, kLeafHalfH}})
      top = std::max(top, m.Apply(c).y);
    if (top >= kLeafTopMaxY) {
      seen |= bit;
      faults.push_back(at + "leaf " + std::to_string(i) + "'s top at y " + Num(top) + ", must stay below 1.9");
    }
  }
}

// Fills `out` from two playthroughs, each begun afresh by Start. Window starts and ends are in
// clip seconds, while ms and loopMs are real time at this speed. Passing null for `faults` skips
// the bounds test.
bool PatternRig::Measure(int pattern, float speed, PatternWindows& out, std::string& error,
                         std::vector<std::string>* faults) {
  const TraceMute quiet;
  if (!(speed > 0)) {
    error = "speed must be above 0";
    return false;
  }
  if (!Start(pattern, speed, error)) return false;
  const float len = Clip(pattern)->length;
  out = PatternWindows{};
  out.pattern = pattern;
  out.speed = speed;
  out.clipLength = len;
  // A 2 s clip at speed 1.25 loops every 1600 ms.
  out.loopMs = len / speed * 1000.0;

  // The fine pass: one loop.
  const float fine = static_cast<float>(1.0 / kPatternFineRate);
  const double stepMs = 1000.0 / kPatternFineRate;
  unsigned seen = 0;
  struct Run { float start, end; int n; };
  std::vector<Run> runs;
  bool open = false;
  bool firstLined = false, lastLined = false;
  for (int k = 0;; ++k) {
    const float t = anim_->StateTime();
    // Two tests end the loop because a sample may land almost exactly on the wrap or somewhere
    // past it. The first catches a clip time back near 0, the second a full loop counted by the
    // Animator. Sample 0 is exempt, as it sits at time 0 itself.
    if (k > 0 && t < fine * speed * 0.5f) break;  // wrapped: one loop done
    if (k > 0 && anim_->NormalizedTime() >= 1) break;
    if (faults) BoundsFaults(pattern, t, *faults, seen);
    const bool lined = LinedUp();
    if (k == 0) firstLined = lined;
    lastLined = lined;
    if (lined) {
      if (!open) runs.push_back({t, t, 0});
      runs.back().end = t;
      runs.back().n++;
    }
    open = lined;
    anim_->Advance(fine);
  }
  // In a 2 s loop, runs at 0 .. 0.1 and 1.9 .. 1.99 are one stretch cut by the wrap. They merge
  // into 1.9 .. 0.1 with their sample counts added. A start later than the end is how MeetsWindow
  // recognises such a window. A single run over the whole loop is left alone.
  if (runs.size() > 1 && firstLined && lastLined) {
    // One window across the loop's end.
    runs.front().start = runs.back().start;
    runs.front().n += runs.back().n;
    runs.pop_back();
  }
  // Duration is the number of samples times the real-time step, so speed is already accounted for,
  // and a run of one sample counts as one step rather than zero.
  for (const Run& r : runs) out.windows.push_back({r.start, r.end, r.n * stepMs});

  // The frames a player sees, over a few loops.
  if (!Start(pattern, speed, error)) return false;
  const float frame = static_cast<float>(1.0 / kPatternFrameRate);
  // Holds the longest run of lined-up frames for each counted loop. When the loop's length is no
  // whole number of frames, the samples fall at different clip times each time round, so these
  // counts can differ.
  std::vector<int> best(kFrameLoops, 0);
  int loop = 0, run = 0, runLoop = 0;
  for (;;) {
    const int l = static_cast<int>(std::floor(anim_->NormalizedTime()));
    if (l > loop) loop = l;
    const bool lined = LinedUp();
    if (lined) {
      // A run belongs to the loop it began in, even if it carries on across the end.
      if (run == 0) runLoop = loop;
      ++run;
    }
    // Loops 0 to 3 are counted; loop 4 is played only so that a run begun in loop 3 can finish.
    // Reaching loop 5 closes any open run, which also stops a pattern that never leaves the line
    // from playing on forever.
    if (!lined || loop >= kFrameLoops + 1) {
      if (run > 0 && runLoop < kFrameLoops) best[runLoop] = std::max(best[runLoop], run);
      run = 0;
      if (loop >= kFrameLoops + 1) break;
    }
    anim_->Advance(frame);
  }
  // The player may meet the least favourable loop, so the smallest count is kept: 5, 4, 5, 5 gives
  // 4.
  out.worstLoopFrames = *std::min_element(best.begin(), best.end());
  return true;
}

// ------------------------------------------------------------------ the table's use

std::vector<PatternUse> PatternUses(const MissionTable& table) {
  std::map<int, PatternUse> uses;
  for (const MissionRow& row : table.rows) {
    const float s = StageSpeed(row);
    // A set, because a pattern in both the opening and the main pool must count the stage only
    // once.
    std::set<int> pats;
    for (int p : OpeningPool(row)) pats.insert(p);
    for (int p : MainPool(row)) pats.insert(p);
    for (int p : pats) {
      PatternUse& u = uses[p];
      u.pattern = p;
      // Speeds are matched exactly, as floats. stages[i] lists the stages that play at speeds[i],
      // so the two vectors have to grow together.
      auto it = std::find(u.speeds.begin(), u.speeds.end(), s);
      if (it == u.speeds.end()) {
        u.speeds.push_back(s);
        u.stages.push_back({row.id});
      } else {
        u.stages[it - u.speeds.begin()].push_back(row.id);
      }
    }
  }
  std::vector<PatternUse> out;
  for (auto& [p, u] : uses) {
    std::vector<size_t> order(u.speeds.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Named, not captured as a structured binding: clang 14 (the fuzz build) cannot.
    const auto& speeds = u.speeds;
    // Sorting indices keeps both vectors in step: speeds 1.5, 1.0 with stages {9}, {2, 3} give the
    // order 1, 0, hence 1.0 with {2, 3} first. CheckPatterns and FormatPatternTable rely on the
    // slowest being first and the fastest last.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return speeds[a] < speeds[b]; });
    PatternUse sorted;
    sorted.pattern = p;
    for (size_t i : order) {
      sorted.speeds.push_back(u.speeds[i]);
      sorted.stages.push_back(u.stages[i]);
    }
    out.push_back(std::move(sorted));
  }
  return out;
}

void CheckPatterns(PatternRig& rig, const MissionTable& table, std::vector<PatternReport>& reports,
                   std::vector<std::string>& errors) {
  reports.clear();
  const AnimController* ctl = rig.Controller();
  if (!ctl) {
    errors.push_back("pattern check: the area map's pattern controller is not loaded");
    return;
  }
  // The first pass covers every pattern in the controller, including ones no stage plays. Only
  // patterns the table uses are measured further down. `errors` is appended to, whereas `reports`
  // starts afresh.
  for (int p : rig.Patterns()) {
    const AnimState& st = ctl->states[ctl->FindState(PatternState(p))];
    const std::string file = rig.ClipFile(p);
    if (!st.clip) {
      errors.push_back(file + ": state \"" + st.name + "\" has no clip");
      continue;
    }
    bool triggered = false;
    const int trig = ctl->FindTrigger(st.name);
    // byTrigger holds indices into the transitions. One transition from the trigger to the state
    // of the same name is enough.
    if (trig >= 0)
      for (int ti : ctl->byTrigger[trig]) triggered |= ctl->transitions[ti].to == ctl->FindState(st.name);
    if (!triggered)
      errors.push_back(ctl->file + ": no transition takes trigger \"" + st.name + "\" to state \"" + st.name + "\"");
    LintClip(file, p, st, errors);
  }
  rig.CheckSuperVarkoPose(errors);

  for (const PatternUse& use : PatternUses(table)) {
    PatternReport rep;
    rep.pattern = use.pattern;
    rep.clip = rig.ClipFile(use.pattern);
    if (!rig.HasPattern(use.pattern) || !rig.Clip(use.pattern) || !(rig.Clip(use.pattern)->length > 0)) {
      std::vector<int> all;
      for (auto& s : use.stages) all.insert(all.end(), s.begin(), s.end());
      std::sort(all.begin(), all.end());
      // A missing clip or a zero length was already reported by the first pass, so only a missing
      // state gets a message here.
      if (!rig.HasPattern(use.pattern))
        errors.push_back(ctl->file + ": no state \"" + PatternState(use.pattern) + "\", yet stages " + StageList(all) +
                         " play pattern " + std::to_string(use.pattern));
      continue;
    }
    std::vector<std::string> faults;
    for (size_t i = 0; i < use.speeds.size(); ++i) {
      PatternWindows w;
      std::string err;
      // Bounds are collected at the first speed only. Speed does not change where the clip puts
      // things, and the slowest run takes the closest samples in clip time.
      if (!rig.Measure(use.pattern, use.speeds[i], w, err, i == 0 ? &faults : nullptr)) {
        errors.push_back(err);
        break;
      }
      rep.bySpeed.push_back(std::move(w));
    }
    for (auto& f : faults) errors.push_back(std::move(f));
    // If a speed failed, its error is already recorded, and the checks below would judge an
    // incomplete set.
    if (rep.bySpeed.size() != use.speeds.size() || rep.bySpeed.empty()) continue;

    const std::string at = rep.clip + ": pattern " + std::to_string(use.pattern) + ": ";
    // The fastest speed is the hardest case: 0.3 s of clip lasts 300 ms at speed 1 but 200 ms at
    // 1.5. Only the longest window has to reach the minimum; shorter ones beside it are allowed.
    const PatternWindows& fast = rep.bySpeed.back();
    const std::string fastAt = rep.clip + ": pattern " + std::to_string(use.pattern) + " at speed " + Num(fast.speed) +
                               " (stages " + StageList(use.stages.back()) + "): ";
    if (fast.windows.empty())
      errors.push_back(fastAt + "the five enemies never line up with the slash line");
    else if (fast.LongestMs() < kMinPatternWindowMs)
      errors.push_back(fastAt + "longest lined-up window " + Ms(fast.LongestMs()) + " ms per loop, needs at least " +
                       Ms(kMinPatternWindowMs) + " ms");

    // Events that must keep clear of the windows: the look-round, and the
    // enemies' figure animations (what the player sees is what counts).
    const AnimClip& clip = *rig.Clip(use.pattern);
    // Holds event labels already complained about, so an event that fails at several speeds is
    // reported once, at the slowest of them.
    std::set<std::string> reported;
    for (const PatternWindows& w : rep.bySpeed) {
      for (const AnimEvent& ev : clip.events) {
        if (reported.count(ev.label)) continue;
        if (ev.op == "FailCheck" && MeetsWindow(ev.time, ev.time, w)) {
          reported.insert(ev.label);
          errors.push_back(at + ev.label + ": FailCheck inside a lined-up window");
          continue;
        }
        const char* cue = CueState(ev);
        if (!cue) continue;
        const float lasts = rig.EnemyClipSeconds(cue);
        // The figure's length is real seconds but windows are clip seconds, so it is scaled by the
        // speed: a 0.4 s jump at speed 1.5 takes up 0.6 s of the clip. A cue that clears the
        // window at a slow speed can therefore run into it at a fast one.
        if (MeetsWindow(ev.time, ev.time + lasts * w.speed, w)) {
          reported.insert(ev.label);
          errors.push_back(at + ev.label + ": the enemies' " + cue + " (" + Num(lasts) + " s) runs into a lined-up window at speed " +
                           Num(w.speed) + "; cue it so it ends before the window opens");
        }
      }
    }
    reports.push_back(std::move(rep));
  }
}

std::string FormatPatternTable(const std::vector<PatternReport>& reports, const std::vector<PatternUse>& uses) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%-7s %6s  %-17s %7s  %-22s %-22s %s\n", "pattern", "loop", "speeds (stages)",
                "windows", "slowest: ms short-long", "fastest: ms short-long", "frames");
  out += line;
  for (const PatternReport& r : reports) {
    // front() and back() below need at least one measured speed.
    if (r.bySpeed.empty()) continue;
    const PatternUse* use = nullptr;
    for (const PatternUse& u : uses)
      if (u.pattern == r.pattern) use = &u;
    size_t stages = 0;
    if (use)
      for (auto& s : use->stages) stages += s.size();
    const PatternWindows& slow = r.bySpeed.front();
    // The window count and the frame count in the row come from the fastest speed; the loop length
    // is in clip seconds and is the same at every speed.
    const PatternWindows& fast = r.bySpeed.back();
    const std::string speeds = slow.speed == fast.speed ? Num(slow.speed) : Num(slow.speed) + "-" + Num(fast.speed);
    const std::string sp = speeds + " (" + std::to_string(stages) + ")";
    const std::string a = Ms(slow.ShortestMs()) + "-" + Ms(slow.LongestMs()) + " @" + Num(slow.speed);
    const std::string b = Ms(fast.ShortestMs()) + "-" + Ms(fast.LongestMs()) + " @" + Num(fast.speed);
    std::snprintf(line, sizeof line, "%7d %5.2fs  %-17s %7zu  %-22s %-22s %d\n", r.pattern, slow.clipLength, sp.c_str(),
                  fast.windows.size(), a.c_str(), b.c_str(), fast.worstLoopFrames);
    out += line;
  }
  return out;
}

// An empty result means no rule was broken. `table` stays empty if the missions or the rig cannot
// be loaded, but is filled even when the patterns themselves have errors.
std::vector<std::string> CheckPatternContent(std::string& table) {
  std::vector<std::string> errors;
  table.clear();
  MissionLoad missions = ReadMissionData();
  if (!missions.read) {
    errors.push_back(std::string(kMissionDataPath) + ": cannot be read, so the patterns cannot be checked");
    return errors;
  }
  PatternRig rig;
  std::string err;
  if (!rig.Build(err)) {
    errors.push_back(err);
    return errors;
  }
  std::vector<PatternReport> reports;
  CheckPatterns(rig, missions.table, reports, errors);
  table = FormatPatternTable(reports, PatternUses(missions.table));
  return errors;
}

namespace {

// Keys are pattern and SpeedKey. A key is in one map or the other, never both, so failures are
// remembered as well and not measured again.
struct WindowCache {
  std::map<std::pair<int, long>, PatternWindows> windows;
  std::map<std::pair<int, long>, std::string> failures;
};

WindowCache& Cache() {
  static WindowCache c;
  // The static makes the reset hook register once, on first use. The reset empties both maps, so
  // pointers handed out by PatternWindowsOf must not be kept across it.
  [[maybe_unused]] static const bool joined = JoinContentReset([] { c = {}; });
  return c;
}

// Rounds to five decimals so that tiny float differences share an entry: 1.1f is slightly above
// 1.1 yet gives 110000.
long SpeedKey(float speed) { return std::lround(static_cast<double>(speed) * 1e5); }

}  // namespace

// The pointer refers to an entry in the cache. Later additions leave it valid, since map entries
// do not move; a content reset does not. On null, `error` is set if the caller passed one.
const PatternWindows* PatternWindowsOf(int pattern, float speed, std::string* error) {
  WindowCache& c = Cache();
  const auto key = std::make_pair(pattern, SpeedKey(speed));
  if (auto it = c.windows.find(key); it != c.windows.end()) return &it->second;
  if (auto it = c.failures.find(key); it != c.failures.end()) {
    if (error) *error = it->second;
    return nullptr;
  }
  // A miss measures every pattern at this speed: a stage plays one speed.
  PatternRig rig;
  std::string err;
  // A failed build is not cached, so the next call tries again.
  if (!rig.Build(err)) {
    if (error) *error = err;
    return nullptr;
  }
  std::vector<int> all = rig.Patterns();
  // A pattern the controller does not list is measured anyway, so that its failure gets stored
  // under the key that is read at the end.
  if (std::find(all.begin(), all.end(), pattern) == all.end()) all.push_back(pattern);
  for (int p : all) {
    const auto k = std::make_pair(p, SpeedKey(speed));
    if (c.windows.count(k) || c.failures.count(k)) continue;
    PatternWindows w;
    std::string e;
    if (rig.Measure(p, speed, w, e)) c.windows.emplace(k, std::move(w));
    else c.failures.emplace(k, e);
  }
  if (auto it = c.windows.find(key); it != c.windows.end()) return &it->second;
  if (error) *error = c.failures[key];
  return nullptr;
}

}  // namespace vz
