/*
 * Binds an animation controller's data to live objects and plays it frame by frame. Loading
 * resolves tracks and events to pointers, kept in per-state bindings that share their index with
 * the controller's states. AnimateStep then calls Advance on the active animators, which takes a
 * trigger, moves the playhead, writes the pose with Sample and only then calls events with
 * FireUpTo. Events can run code that changes this very animator, so every state entry bumps epoch_
 * and the playing code compares it before going on. Bind must succeed before Enter, which indexes
 * the bindings.
 */
#include "platform/animator.h"

#include "platform/scene_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"
#include "platform/systems.h"
#include "platform/trace.h"

namespace vz {

// ---- binding ----------------------------------------------------------------

namespace {

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Join(const std::vector<std::string>& errs) {
  std::string s;
  for (const auto& e : errs) s += (s.empty() ? "" : "\n") + e;
  return s;
}

}  // namespace

// Active stands apart from Bool because its key goes through SetActive instead of being stored
// through a pointer.
enum class Sink : uint8_t { Floats, Int, Bool, Active, Sprite, Text };

// `track` points into the clip, which lives as long as the controller holds it, so a binding must
// not outlive controller_.
struct Animator::BoundTrack {
  const AnimTrack* track = nullptr;
  Sink sink = Sink::Floats;
  uint8_t dims = 1;
  // The key the last Sample landed on. Seek starts from it, so steady playback moves a key or so
  // instead of searching from the front.
  uint32_t cursor = 0;
  // Targets of the Floats sink, one per value. Sample touches just the first `dims` of them; unset
  // entries stay null.
  float* f[4] = {};
  void* target = nullptr;  // int*, bool*, GameObject*, SpriteRef* or std::string*
};

struct Animator::BoundEvent {
  float time = 0;
  Component* component = nullptr;
  const OpInfo* op = nullptr;
  // Already converted by FitArg, so FireUpTo passes it on without checking its kind.
  OpArg arg;
};

struct Animator::StateBinding {
  float length = 0;
  std::vector<BoundTrack> tracks;
  // Keeps the clip's order by time, which lets FireUpTo stop at the first event that is still
  // ahead.
  std::vector<BoundEvent> events;
};

// Both are defined here, not in the header, because the vector of StateBinding needs the complete
// type to destroy its elements.
Animator::Animator() = default;
Animator::~Animator() = default;

namespace {

bool BindTrack(const AnimTrack& tr, GameObject& self, Animator::BoundTrack& bt, std::string& err);

const char* ArgWord(ArgKind k) {
  switch (k) {
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a text";
    case ArgKind::None: break;
  }
  return "no";
}

// The event's argument as the operation takes it.
bool FitArg(const OpArg& given, ArgKind want, OpArg& out, std::string& err) {
  switch (want) {
    case ArgKind::None:
      if (!std::holds_alternative<std::monostate>(given)) { err = "takes no argument"; return false; }
      out = std::monostate{};
      return true;
    case ArgKind::Int:
      if (!std::holds_alternative<int>(given)) { err = "takes an integer argument (\"arg\": 2)"; return false; }
      out = given;
      return true;
    case ArgKind::Float:
      // A whole number is accepted where a float is wanted: an int 2 becomes 2.0f, so the variant
      // holds the alternative the operation declares.
      if (auto* i = std::get_if<int>(&given)) { out = static_cast<float>(*i); return true; }
      if (!std::holds_alternative<float>(given)) { err = "takes a number argument (\"arg\": 1.5)"; return false; }
      out = given;
      return true;
    case ArgKind::String:
      if (!std::holds_alternative<std::string>(given)) { err = "takes a text argument (\"arg\": \"Idle\")"; return false; }
      out = given;
      return true;
  }
  err = std::string("takes ") + ArgWord(want) + " argument";
  return false;
}

}  // namespace

// Resolves every state, not just the entry one, and gathers all errors, so one load reports
// everything that is wrong. The result is built aside and moved into bindings_ only when nothing
// failed. Needs controller_ to be set.
bool Animator::Bind(std::string& error) {
  std::vector<std::string> errs;
  std::vector<StateBinding> bindings(controller_->states.size());
  for (size_t s = 0; s < controller_->states.size(); ++s) {
    const AnimState& st = controller_->states[s];
    const AnimClip& clip = *st.clip;
    StateBinding& b = bindings[s];
    b.length = clip.length;
    const std::string where = controller_->file + ": state " + Quote(st.name) +
                              (st.clipName == "inline" ? std::string(" (inline clip)")
                               : st.clipName == "none" ? std::string()
                                                       : " (clip " + Quote(st.clipName) + ")");
    b.tracks.reserve(clip.tracks.size());
    for (const AnimTrack& tr : clip.tracks) {
      BoundTrack bt;
      std::string err;
      if (BindTrack(tr, *gameObject, bt, err)) b.tracks.push_back(bt);
      else errs.push_back(where + ": " + tr.label + ": " + err);
    }
    b.events.reserve(clip.events.size());
    for (const AnimEvent& ev : clip.events) {
      BoundEvent be;
      be.time = ev.time;
      // "Type.Op" names the component when more than one has the operation
      // (an Animator's Play and an AudioSource's Play); a bare name takes the
      // first component that has it.
      const size_t dot = ev.op.find('.');
      // "Animator.Play" splits into type "Animator" and operation "Play"; plain "Play" leaves the
      // type name empty, which the loop below takes as a match for any component.
      const std::string typeName = dot == std::string::npos ? std::string() : ev.op.substr(0, dot);
      const std::string opName = dot == std::string::npos ? ev.op : ev.op.substr(dot + 1);
      for (auto& c : gameObject->components()) {
        if (!typeName.empty() && c->Type().name != typeName) continue;
        if (const OpInfo* op = c->Type().FindOp(opName)) {
          be.component = c.get();
          be.op = op;
          break;
        }
      }
      if (!be.op) {
        errs.push_back(where + ": " + ev.label + ": op: no component of " + Quote(gameObject->Path()) +
                       " has an operation " + Quote(ev.op));
        continue;
      }
      std::string err;
      if (!FitArg(ev.arg, be.op->arg, be.arg, err)) {
        errs.push_back(where + ": " + ev.label + ": arg: " + be.component->Type().name + "." + ev.op + " " + err);
        continue;
      }
      b.events.push_back(std::move(be));
    }
  }
  if (!errs.empty()) {
    error = Join(errs);
    return false;
  }
  bindings_ = std::move(bindings);
  return true;
}

namespace {

// Finds the object and the memory a track writes. Transform properties return from the first
// switch; Field tracks go on to look up a component and ask its reflection for a pointer.
bool BindTrack(const AnimTrack& tr, GameObject& self, Animator::BoundTrack& bt, std::string& err) {
  GameObject* obj = tr.path.empty() ? &self : self.Find(tr.path);
  if (!obj) {
    err = "path: no object " + Quote(tr.path) + " below " + Quote(self.Path());
    return false;
  }
  bt.track = &tr;
  // Position and Scale hand over three pointers even for keys of two values. With dims 2, Sample
  // writes x and y and leaves z as it was.
  bt.dims = static_cast<uint8_t>(tr.dims);
  auto floats = [&](std::initializer_list<float*> ptrs) {
    bt.sink = Sink::Floats;
    int i = 0;
    for (float* p : ptrs) bt.f[i++] = p;
  };
  Vec3& pos = obj->localPosition;
  Vec3& scl = obj->localScale;
  switch (tr.prop) {
    case AnimProp::Position: floats({&pos.x, &pos.y, &pos.z}); return true;
    case AnimProp::PositionX: floats({&pos.x}); return true;
    case AnimProp::PositionY: floats({&pos.y}); return true;
    case AnimProp::PositionZ: floats({&pos.z}); return true;
    case AnimProp::Rotation: floats({&obj->localRotation}); return true;
    case AnimProp::Scale: floats({&scl.x, &scl.y, &scl.z}); return true;
    case AnimProp::ScaleX: floats({&scl.x}); return true;
    case AnimProp::ScaleY: floats({&scl.y}); return true;
    case AnimProp::ScaleZ: floats({&scl.z}); return true;
    case AnimProp::Active:
      bt.sink = Sink::Active;
      bt.target = obj;
      return true;
    case AnimProp::Field: break;
  }
  Component* comp = nullptr;
  // Types are compared by identity, so a component of a derived type does not match. With several
  // of the same type the first one is taken.
  for (auto& c : obj->components())
    if (&c->Type() == tr.component) {
      comp = c.get();
      break;
    }
  if (!comp) {
    err = "component: object " + Quote(obj->Path()) + " has no " + tr.component->name;
    return false;
  }
  const FieldInfo& f = *tr.field;
  void* p = nullptr;
  switch (tr.value) {
    case AnimValue::Floats:
      if (tr.dims == 1) {
        if (float* v = f.As<float>(*comp)) { floats({v}); p = v; }
      } else if (tr.dims == 2) {
        if (Vec2* v = f.As<Vec2>(*comp)) { floats({&v->x, &v->y}); p = v; }
      } else if (tr.dims == 3) {
        if (Vec3* v = f.As<Vec3>(*comp)) { floats({&v->x, &v->y, &v->z}); p = v; }
      } else {
        if (Color* v = f.As<Color>(*comp)) { floats({&v->r, &v->g, &v->b, &v->a}); p = v; }
      }
      break;
    case AnimValue::Int: bt.sink = Sink::Int; p = f.As<int>(*comp); break;
    case AnimValue::Bool: bt.sink = Sink::Bool; p = f.As<bool>(*comp); break;
    case AnimValue::Sprite: bt.sink = Sink::Sprite; p = f.As<SpriteRef>(*comp); break;
    case AnimValue::Text: bt.sink = Sink::Text; p = f.As<std::string>(*comp); break;
  }
  // A null here means the reflected field gave no pointer of the type the track needs. Failing now
  // keeps Sample free of null checks.
  if (!p) {
    err = "field: " + tr.component->name + "." + f.name + " gives no direct access to its value";
    return false;
  }
  bt.target = p;
  return true;
}

}  // namespace

// ---- the component ----------------------------------------------------------

void Animator::Describe(TypeBuilder<Animator>& t) {
  // Operations registered here can be named by clip events too, since Bind finds them through the
  // component's type.
  t.Field("Controller", &Animator::Controller).Field("Speed", &Animator::Speed);
  t.Op("SetTrigger", &Animator::SetTrigger).Op("ResetTrigger", &Animator::ResetTrigger).Op("Play", &Animator::Play);
}

// Drops the old controller and bindings first, so a failed load leaves the animator idle: the
// playing methods all return early while controller_ is null.
bool Animator::OnLoaded(std::string& error) {
  controller_.reset();
  bindings_.clear();
  if (Controller.empty()) {
    error = "Controller: no controller path given";
    return false;
  }
  auto ctl = LoadAnimController(Controller, error);
  if (!ctl) return false;
  controller_ = std::move(ctl);
  if (!Bind(error)) {
    controller_.reset();
    return false;
  }
  pending_.clear();
  // SetTrigger keeps each trigger at most once, so this capacity is enough and setting triggers
  // during play does not allocate for the list.
  pending_.reserve(controller_->triggers.size());
  Enter(controller_->entry);
  return true;
}

void Animator::ShownSprites(SpriteReach& reach) const {
  reach.AddFields(*this);
  // This may be asked before OnLoaded has run, so the controller is fetched locally without
  // binding or storing it.
  std::shared_ptr<const AnimController> c = controller_;
  std::string error;  // a controller that does not load is reported by OnLoaded
  if (!c && !Controller.empty()) c = LoadAnimController(Controller, error);
  if (!c) return;
  // A track that dresses an object hidden now (the super slash's arc) shows
  // nothing until that object is shown.
  const auto hidden = [&](const AnimTrack& track) {
    // The walk goes from the track's object up to, but not including, the animated one, whose own
    // state does not count. A path that finds no object counts as not hidden, so its sprites are
    // still reported.
    if (!reach.activeOnly() || track.path.empty()) return false;
    const GameObject* o = gameObject->Find(track.path);
    for (; o && o != gameObject; o = o->parent())
      if (!o->activeSelf()) return true;
    return false;
  };
  for (const AnimState& state : c->states) {
    if (!state.clip) continue;
    for (const AnimTrack& track : state.clip->tracks)
      if (track.value == AnimValue::Sprite && !hidden(track))
        for (const std::string& name : track.texts) reach.Add(SpriteRef{name});
  }
}

void Animator::OnCreate() { LoadLate(); }

void Animator::LoadLate() {
  // Animators made in code (scenes built by tests or tools, components added
  // while playing) never pass through the scene loader's wiring check; a
  // controller that fails is reported once, not every frame.
  if (controller_ || Controller.empty() || Controller == failed_) return;
  // failed_ holds the path, not a flag, so assigning a different Controller gets a fresh attempt.
  std::string err;
  if (!OnLoaded(err)) {
    failed_ = Controller;
    LogError("animator of " + Quote(gameObject->Path()) + ": " + err);
  }
}

void Animator::OnShow() {
  visible_ = true;
  // The first show does not enter again, because OnLoaded has already put the animator in its
  // entry state.
  if (wasHidden_) {
    wasHidden_ = false;
    if (controller_) Enter(controller_->entry);
  }
}

void Animator::OnHide() {
  visible_ = false;
  wasHidden_ = true;
  pending_.clear();
}

void Animator::SetTrigger(std::string trigger) {
  if (!controller_) return;
  if (!gameObject->activeInHierarchy()) {
    LogDebug("trigger " + Quote(trigger) + " dropped: " + Quote(gameObject->Path()) + " is hidden");
    return;
  }
  const int t = controller_->FindTrigger(trigger);
  if (t < 0) {
    LogWarn("animator of " + Quote(gameObject->Path()) + ": no transition of " + controller_->file + " takes trigger " +
            Quote(trigger));
    return;
  }
  // Setting a trigger twice before it is taken counts once and keeps its first place in the queue.
  if (std::find(pending_.begin(), pending_.end(), t) == pending_.end()) pending_.push_back(static_cast<int16_t>(t));
}

void Animator::ResetTrigger(std::string trigger) {
  if (!controller_) return;
  const int t = controller_->FindTrigger(trigger);
  // An unknown name gives a negative index, which pending_ never holds, so nothing is removed.
  pending_.erase(std::remove(pending_.begin(), pending_.end(), t), pending_.end());
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
  if (!controller_) return false;
  const int t = controller_->FindTrigger(trigger);
  return t >= 0 && std::find(pending_.begin(), pending_.end(), t) != pending_.end();
}

void Animator::Play(std::string state) {
  if (!controller_) return;
  if (!gameObject->activeInHierarchy()) {
    LogDebug("Play " + Quote(state) + " dropped: " + Quote(gameObject->Path()) + " is hidden");
    return;
  }
  const int s = controller_->FindState(state);
  if (s < 0) {
    LogWarn("animator of " + Quote(gameObject->Path()) + ": " + controller_->file + " has no state " + Quote(state));
    return;
  }
  // The state changes at once, but its first pose and its events at time 0 wait for the next
  // Advance. Pending triggers are kept and may move the animator on before that.
  Enter(s);
}

const std::string& Animator::CurrentState() const {
  // Static, so the returned reference stays valid when no controller is loaded.
  static const std::string none;
  return controller_ ? controller_->states[state_].name : none;
}

float Animator::NormalizedTime() const {
  if (!controller_) return 0;
  const float len = bindings_[state_].length;
  // After two full passes and 0.3 s into a 0.6 s clip this gives 2.5. A clip without length counts
  // as finished.
  return static_cast<float>(loops_) + (len > 0 ? time_ / len : 1.0f);
}

// The single way into a state. Bumping epoch_ even when the state is the same lets StillRunning
// notice a restart, and entered_ makes the next Advance settle the new state before time moves.
void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  loops_ = 0;
  nextEvent_ = 0;
  ++epoch_;
  entered_ = true;
  for (BoundTrack& bt : bindings_[state_].tracks) bt.cursor = 0;
}

// Takes at most one trigger per call, trying them in the order they were set. One that has no
// transition from the current state stays pending and does not block those behind it.
bool Animator::TakeTrigger() {
  for (size_t i = 0; i < pending_.size(); ++i) {
    for (int ti : controller_->byTrigger[pending_[i]]) {
      const AnimTransition& tr = controller_->transitions[ti];
      if (tr.from >= 0 && tr.from != state_) continue;
      // Must come before the return, as a trigger is used up by one transition; Enter leaves the
      // rest of pending_ alone.
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      Enter(tr.to);
      return true;
    }
  }
  return false;
}

// Asked after anything that may call foreign code. `epoch` is the value saved before that call; a
// difference means another state was entered meanwhile.
bool Animator::StillRunning(uint32_t epoch) const {
  return epoch_ == epoch && enabled && visible_ && gameObject->activeInHierarchy();
}

void Animator::Settle() {
  // Cleared before sampling, because an event at time 0 may call Play, and the flag that Enter
  // sets then has to survive for the next frame.
  entered_ = false;
  const uint32_t epoch = epoch_;
  Sample(0);
  // Applying the pose can itself hide this object through an Active track, so events are fired
  // only if it still runs.
  if (StillRunning(epoch)) FireUpTo(0);
}

void Animator::TraceEvent(const BoundEvent& e) const {
  std::string line = gameObject->Path() + " " + e.component->Type().name + "." + e.op->name;
  if (const int* i = std::get_if<int>(&e.arg)) line += " " + std::to_string(*i);
  else if (const float* f = std::get_if<float>(&e.arg)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %g", static_cast<double>(*f));
    line += buf;
  } else if (const std::string* str = std::get_if<std::string>(&e.arg)) line += " \"" + *str + "\"";
  Trace("anim", line);
}

bool Animator::FireUpTo(float t) {
  const uint32_t epoch = epoch_;
  const std::vector<BoundEvent>& events = bindings_[state_].events;
  while (nextEvent_ < events.size() && events[nextEvent_].time <= t) {
    // The index moves on before the call: if the event enters a state, Enter's reset to 0 must not
    // be overwritten afterwards.
    const BoundEvent& e = events[nextEvent_++];
    if (TraceEnabled()) TraceEvent(e);
    e.op->call(*e.component, e.arg);
    if (!StillRunning(epoch)) return false;
  }
  return true;
}

namespace {

inline uint32_t Seek(const std::vector<float>& times, uint32_t c, float t) {
  const uint32_t n = static_cast<uint32_t>(times.size());
  if (c >= n) c = n - 1;
  while (c + 1 < n && times[c + 1] <= t) ++c;
  while (c > 0 && times[c] > t) --c;
  return c;
}

}  // namespace

void Animator::Sample(float t) {
  for (BoundTrack& bt : bindings_[state_].tracks) {
    const AnimTrack& tr = *bt.track;
    const uint32_t c = bt.cursor = Seek(tr.times, bt.cursor, t);
    switch (bt.sink) {
      case Sink::Floats:
      case Sink::Int: {
        const int dims = bt.dims;
        const float* a = &tr.numbers[static_cast<size_t>(c) * dims];
        float u = 0;
        // Seek guarantees that the next key is later than `t`, so the divisor below is positive.
        // Before the first key or after the last, u stays 0 and the key's value is held.
        if (tr.interp != AnimInterp::Step && c + 1 < tr.times.size() && t > tr.times[c]) {
          u = (t - tr.times[c]) / (tr.times[c + 1] - tr.times[c]);
          // Smoothstep: the ends stay at 0 and 1 while the speed there drops to zero. A u of 0.25
          // becomes 0.15625.
          if (tr.interp == AnimInterp::Ease) u = u * u * (3 - 2 * u);
        }
        if (bt.sink == Sink::Int) {
          // Rounds to the nearest integer instead of cutting off: halfway from 2 to 5 is 3.5 and
          // gives 4.
          const float v = u > 0 ? a[0] + (a[1] - a[0]) * u : a[0];
          *static_cast<int*>(bt.target) = static_cast<int>(std::lround(v));
        } else if (u > 0) {
          const float* b = a + dims;
          for (int d = 0; d < dims; ++d) *bt.f[d] = a[d] + (b[d] - a[d]) * u;
        } else {
          for (int d = 0; d < dims; ++d) *bt.f[d] = a[d];
        }
        break;
      }
      case Sink::Bool: *static_cast<bool*>(bt.target) = tr.numbers[c] != 0; break;
      case Sink::Active: {
        auto* obj = static_cast<GameObject*>(bt.target);
        const bool on = tr.numbers[c] != 0;
        // Called only on a change, so holding a key does not show or hide the object again every
        // frame.
        if (obj->activeSelf() != on) obj->SetActive(on);
        break;
      }
      case Sink::Sprite: {
        auto& s = static_cast<SpriteRef*>(bt.target)->name;
        // The comparison avoids copying the same name again on each frame the key is held.
        if (s != tr.texts[c]) s = tr.texts[c];
        break;
      }
      case Sink::Text: {
        auto& s = *static_cast<std::string*>(bt.target);
        if (s != tr.texts[c]) s = tr.texts[c];
        break;
      }
    }
  }
}

void Animator::Advance(float deltaTime) {
  if (!enabled || !visible_ || !gameObject->activeInHierarchy()) return;
  if (!controller_) {
    LoadLate();
    if (!controller_) return;
  }
  // Triggers come before time moves, so a transition taken now shows its first pose in this same
  // frame.
  TakeTrigger();
  if (entered_) {
    // A newly entered state spends its first frame at time 0; this frame's deltaTime is not
    // applied to it.
    Settle();
    return;
  }
  const AnimState& st = controller_->states[state_];
  const float len = bindings_[state_].length;
  const int onEnd = controller_->onEnd[state_];
  const uint32_t epoch = epoch_;
  float d = deltaTime * Speed * st.speed;
  if (!(d > 0)) d = 0;  // a negative or NaN speed holds the pose
  float t = time_ + d;

  // A state with an end-of-clip transition plays once even if marked as looping. A clip without
  // length ends here as well, which keeps a zero length away from the wrapping below.
  if (!st.loop || onEnd >= 0 || len <= 0) {
    const bool atEnd = t >= len;
    // Without a transition the playhead rests at the end: later frames write the last pose again,
    // but nextEvent_ is past the events, so they do not repeat.
    if (atEnd) t = len;
    time_ = t;
    Sample(t);
    if (!StillRunning(epoch) || !FireUpTo(t)) return;
    if (atEnd && onEnd >= 0) {
      // The next state is sampled in the same frame, at time 0. Time beyond the end is dropped: at
      // 0.4 s of a 0.5 s clip, a step of 0.2 s does not carry 0.1 s over.
      Enter(controller_->transitions[onEnd].to);
      Settle();
    }
    return;
  }

  // Looping: every pass the playhead makes fires its events, up to a few
  // passes per frame (more only after a stall; those are skipped).
  constexpr uint32_t kMaxPasses = 8;
  // With a length of 0.5 and t = 1.2, two wraps leave t at 0.2.
  uint32_t wraps = 0;
  while (t >= len && wraps < kMaxPasses) {
    t -= len;
    ++wraps;
  }
  if (t >= len) t = std::fmod(t, len);
  time_ = t;
  loops_ += wraps;
  Sample(t);
  if (!StillRunning(epoch)) return;
  // Each wrap first fires what is left of the pass being finished, then rewinds the event index.
  // The call after the loop covers the new pass up to `t`. All of them see the pose already
  // sampled for this frame.
  for (uint32_t w = 0; w < wraps; ++w) {
    if (!FireUpTo(len)) return;
    nextEvent_ = 0;
  }
  FireUpTo(t);
}

VZ_REGISTER(Animator)

// ---- the system -------------------------------------------------------------

void AnimateStep(Scene& scene, float deltaTime) {
  // A copy: events may show, hide or create objects while animators run.
  static std::vector<Animator*> animators;
  // The type is compared exactly, which is what makes the static_cast valid.
  const TypeInfo* type = &Animator::StaticType();
  animators.clear();
  for (Component* c : scene.ActiveComponents())
    if (&c->Type() == type) animators.push_back(static_cast<Animator*>(c));
  // Advance checks again that its object is active, so an animator hidden by an earlier one's
  // event does nothing. One created during the loop waits for the next step.
  for (Animator* a : animators) a->Advance(deltaTime);
}

}  // namespace vz
