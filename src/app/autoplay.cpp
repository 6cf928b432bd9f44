#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/pattern_check.h"
#include "boss/boss_gui.h"
#include "lobby/title.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "stage/round_time_gui.h"
#include "world/joc_ja_pattern2.h"
#include "world/map_controller.h"

namespace vz {

namespace {

constexpr int kSwipeFrames = 3;  // press, two drags, then the release frame
constexpr double kPi = 3.14159265358979323846;

// Pattern number of an animator state "Pattern_<n>", or -1.
int PatternOfState(const std::string& state) {
  static const std::string prefix = "Pattern_";
  if (state.size() <= prefix.size() || state.compare(0, prefix.size(), prefix) != 0) return -1;
  int n = 0;
  for (size_t i = prefix.size(); i < state.size(); ++i) {
    if (state[i] < '0' || state[i] > '9') return -1;
    n = n * 10 + (state[i] - '0');
  }
  return n;
}

float Wrap(float t, float len) {
  if (!(len > 0)) return t;
  t = std::fmod(t, len);
  return t < 0 ? t + len : t;
}

// Whether clip time `t` lies in a window, `margin` inside its ends. A window
// whose start is after its end runs across the loop's end.
bool InWindow(const PatternWindow& w, float t, float margin) {
  const float a = w.clipStart + margin, b = w.clipEnd - margin;
  if (w.clipStart <= w.clipEnd) return a <= b && t >= a && t <= b;
  return t >= a || t <= b;
}

bool InAnyWindow(const PatternWindows& ws, float t, float step) {
  for (const PatternWindow& w : ws.windows) {
    float width = w.clipEnd - w.clipStart;
    if (width < 0) width += ws.clipLength;
    // A sliver of margin, so that a pose sampled a hair off the measured
    // samples is still inside; never more than a quarter of the window.
    const float margin = std::min(0.25f * step, 0.25f * width);
    if (InWindow(w, t, margin)) return true;
  }
  return false;
}

// Clip seconds from `t` forward to the next window's start (0 inside one),
// and that window's length in clip seconds.
bool NextWindow(const PatternWindows& ws, float t, float& ahead, float& width) {
  bool found = false;
  for (const PatternWindow& w : ws.windows) {
    float wd = w.clipEnd - w.clipStart;
    if (wd < 0) wd += ws.clipLength;
    float d = InWindow(w, t, 0) ? 0.0f : Wrap(w.clipStart - t, ws.clipLength);
    if (!found || d < ahead) {
      ahead = d;
      width = InWindow(w, t, 0) ? Wrap(w.clipEnd - t, ws.clipLength) : wd;
      found = true;
    }
  }
  return found;
}

}  // namespace

struct Autoplay::Sight {
  GM2* gm = nullptr;
  Hero2* hero = nullptr;
  JocJaPattern2* map = nullptr;
  Animator* anim = nullptr;
  int pattern = -1;
  float clip = 0;        // clip seconds into the pattern's loop
  float speed = 0;
  float step = 0;        // clip seconds a frame moves the pattern on
  bool running = false;  // a pattern plays on the hero's map
  bool open = false;     // a swipe would be taken
  bool linedUp = false;  // the pose on screen has all five on the check line
  const PatternWindows* windows = nullptr;
};

Autoplay::Autoplay(Mode mode, uint64_t seed) : Autoplay(mode, seed, Tuning{}) {}

Autoplay::Autoplay(Mode mode, uint64_t seed, const Tuning& tuning)
    : mode_(mode), tuning_(tuning), versus_(seed), rng_(seed ^ 0x9e3779b97f4a7c15ull) {}

// splitmix64: small, fast, and the same everywhere.
double Autoplay::Uniform() {
  uint64_t z = (rng_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double Autoplay::Normal() {
  const double u1 = std::max(Uniform(), 1e-12), u2 = Uniform();
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * kPi * u2);
}

bool Autoplay::Look(Engine& engine, Sight& s) const {
  Scene* scene = engine.scene();
  if (!scene) return false;
  s.gm = scene->Single<GM2>();
  s.hero = scene->Single<Hero2>();
  auto* maps = scene->Single<MapController>();
  if (!s.gm || !s.hero || !maps) return false;
  s.map = maps->Map(s.hero->AreaNo);
  s.anim = s.map ? s.map->JocjaPattrenAni : nullptr;
  s.open = s.gm->Available && !s.gm->DragCancel && !s.hero->IsDie;
  if (!s.anim || !s.anim->loaded()) return true;

  s.pattern = PatternOfState(s.anim->CurrentState());
  const std::string trigger = JocJaPattern2::PatternTrigger(s.pattern);
  // A pattern about to restart, or to be reset, is not yet what plays.
  s.running = s.pattern >= 0 && s.anim->enabled && s.map->gameObject->activeInHierarchy() &&
              !s.anim->IsTriggerSet(trigger) && !s.anim->IsTriggerSet("Default");
  s.clip = s.anim->StateTime();
  s.speed = s.anim->speed();
  const int fps = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 30;
  s.step = s.speed * engine.time.timeScale / static_cast<float>(fps);
  if (s.running && s.speed > 0) s.windows = PatternWindowsOf(s.pattern, s.speed);

  // The check line where the hero's check object will stand, against the
  // five enemies' triggers as they stand now.
  BoxCollider2D* line = s.hero->MorunCheck ? s.hero->MorunCheck->GetComponent<BoxCollider2D>() : nullptr;
  if (line && s.map->Enemy.size() == JocJaPattern2::kEnemies) {
    Vec2 l[4], e[4];
    line->WorldCorners(l);
    s.linedUp = true;
    for (GameObject* enemy : s.map->Enemy) {
      BoxCollider2D* t = enemy ? enemy->GetComponent<BoxCollider2D>() : nullptr;
      if (!t) {
        s.linedUp = false;
        break;
      }
      t->WorldCorners(e);
      if (!QuadsOverlap(l, e)) {
        s.linedUp = false;
        break;
      }
    }
  }
  return true;
}

Vec2 Autoplay::SwipeStart(Engine& engine) const {
  const Vec2 screen = ScreenSize(engine);
  const float len = std::max(160.0f, 0.2f * screen.x);
  // Somewhere in the middle of the screen that no button covers, start and end.
  for (Vec2 f : {Vec2{0.30f, 0.62f}, Vec2{0.30f, 0.45f}, Vec2{0.25f, 0.75f}, Vec2{0.40f, 0.30f}}) {
    const Vec2 a{f.x * screen.x, f.y * screen.y};
    const Vec2 b{a.x + len, a.y};
    if (!TopmostButtonAt(*engine.scene(), a, ScreenShapeOf(engine)) && !TopmostButtonAt(*engine.scene(), b, ScreenShapeOf(engine)))
      return a;
  }
  return {0.30f * screen.x, 0.62f * screen.y};
}

void Autoplay::StartSwipe(Engine& engine, bool untilLinedUp) {
  const Vec2 screen = ScreenSize(engine);
  const float len = std::max(160.0f, 0.2f * screen.x);
  const Vec2 a = SwipeStart(engine);
  // A finger drifts a little upwards as it sweeps.
  const Vec2 mid{a.x + 0.5f * len, a.y - 6}, b{a.x + len, a.y - 14};
  gesture_ = {{Step::Kind::Down, a}, {Step::Kind::Move, mid}, {Step::Kind::Move, b},
              {untilLinedUp ? Step::Kind::UpWhenLinedUp : Step::Kind::Up, b}};
  gestureAt_ = 0;
  holdFrames_ = 0;
}

void Autoplay::StartTap(Engine&, Vec2 at) {
  gesture_ = {{Step::Kind::Down, at}, {Step::Kind::Move, at}, {Step::Kind::Up, at}};
  gestureAt_ = 0;
  holdFrames_ = 0;
}

void Autoplay::Release(Engine& engine, const Sight* s, Vec2 at) {
  engine.input.Release(at);
  gesture_.clear();
  gestureAt_ = 0;
  if (!s || !s->gm) return;
  ++counts_.swipes;
  if (s->linedUp) ++counts_.linedUp;
  if (TraceEnabled()) {
    char buf[192];
    std::snprintf(buf, sizeof buf, "swipe %s area %d pattern %d clip %.3f speed %.2f %s%s held %d",
                  mode_ == Mode::Human ? "human" : "perfect", s->hero ? s->hero->AreaNo : -1, s->pattern,
                  static_cast<double>(s->clip), static_cast<double>(s->speed), s->linedUp ? "lined-up" : "off-line",
                  mistimed_ && mode_ == Mode::Human ? " mistimed" : "", holdFrames_);
    Trace("bot", buf);
  }
}

void Autoplay::PlayGesture(Engine& engine, const Sight* s) {
  if (gestureAt_ >= gesture_.size()) return;
  const Step st = gesture_[gestureAt_];
  const double now = engine.time.unscaledTime;
  const bool swipe = gesture_.size() == 4;
  switch (st.kind) {
    case Step::Kind::Down:
      engine.input.Press(st.pos);
      ++gestureAt_;
      return;
    case Step::Kind::Move:
      engine.input.Move(st.pos);
      ++gestureAt_;
      return;
    case Step::Kind::Up:
      if (!swipe) {
        engine.input.Release(st.pos);
        gesture_.clear();
        gestureAt_ = 0;
        return;
      }
      if (mode_ == Mode::Human) {
        // Hold until the chosen moment; a swipe meant to miss that would
        // land in a window waits for it to pass.
        const bool early = now + 1e-9 < releaseAt_;
        const bool luckyHit = mistimed_ && s && s->linedUp && holdFrames_ < 45;
        if ((early || luckyHit) && s && s->open) {
          ++holdFrames_;
          return;
        }
      }
      Release(engine, s, st.pos);
      planned_ = false;
      return;
    case Step::Kind::UpWhenLinedUp: {
      // A pattern loop is the longest a window can be away; holding longer
      // than that means the screens will not line up, so let go anyway.
      const int cap = s && s->windows && s->speed > 0
                          ? static_cast<int>(std::ceil(s->windows->loopMs / 1000.0 * 30)) + 30
                          : 300;
      if (s && s->open && !s->linedUp && holdFrames_ < cap) {
        ++holdFrames_;
        return;
      }
      Release(engine, s, st.pos);
      return;
    }
  }
}

bool Autoplay::TapButton(Engine& engine, Button* b, double& since, double delay, int& counter) {
  const double now = engine.time.unscaledTime;
  if (!b || !b->Interactable || !b->Visible()) {
    since = -1;
    return false;
  }
  if (since < 0) since = now;
  if (now - since + 1e-9 < delay) return false;
  Canvas* c = CanvasOf(*b->gameObject);
  if (!c) return false;
  const ScreenShape screen = ScreenShapeOf(engine);
  const Vec2 at = c->CanvasToScreen(CanvasMatrix(*b->gameObject, screen).Apply({0, 0}), screen.size);
  // Pressed where it shows, and only if nothing lies over it there.
  if (TopmostButtonAt(*engine.scene(), at, screen) != b) return false;
  StartTap(engine, at);
  ++counter;
  since = -1;
  Trace("bot", std::string("tap ") + b->gameObject->Path());
  return true;
}

void Autoplay::PlanSwipe(Engine& engine, Sight& s) {
  const double now = engine.time.unscaledTime;
  const int fps = engine.time.targetFrameRate > 0 ? engine.time.targetFrameRate : 30;
  const double frame = 1.0 / fps;
  if (mode_ == Mode::Perfect) {
    if (!s.running) return;
    if (s.windows && !s.windows->windows.empty()) {
      // Press now when the pose due at the release frame is inside a window.
      const float at = Wrap(s.clip + kSwipeFrames * s.step, s.windows->clipLength);
      if (InAnyWindow(*s.windows, at, s.step)) StartSwipe(engine, true);
    } else if (s.linedUp) {
      StartSwipe(engine, true);
    }
    return;
  }

  // The human.
  if (!decided_ && s.running) {
    decided_ = true;
    mistimed_ = Uniform() < tuning_.mistimedShare;
    float ahead = 0, width = 0;
    if (mistimed_ && s.windows && s.speed > 0 && NextWindow(*s.windows, s.clip, ahead, width)) {
      const double toOpen = ahead / s.speed, open = width / s.speed;
      double at = now + toOpen - (0.15 + 0.45 * Uniform());  // too early
      if (ahead <= 0 || at < now + (kSwipeFrames + 1) * frame)
        at = now + toOpen + open + 0.1 + 0.25 * Uniform();  // too late
      planned_ = true;
      releaseAt_ = at;
      ++counts_.mistimed;
    } else {
      mistimed_ = false;
    }
  }
  if (!planned_ && s.running && s.linedUp && !wasLinedUp_) {
    // The window opens: react to it.
    const double r = std::clamp(tuning_.reactionMean + tuning_.reactionSd * Normal(), tuning_.reactionMin,
                                tuning_.reactionMax);
    planned_ = true;
    releaseAt_ = now + r;
  }
  if (planned_ && now + kSwipeFrames * frame + 1e-9 >= releaseAt_) StartSwipe(engine, false);
}

void Autoplay::ReportEnd(Engine& engine, const Sight& s) {
  // What the player sees when the stage stops: the stars still lit on the
  // round clock and its reading.
  int stars = 0;
  float clock = 0;
  bool hasClock = false;
  engine.scene()->ForEachObject([&](GameObject* o) {
    auto* r = o->GetComponent<RoundTimeGUI>();
    if (!r || hasClock) return;
    hasClock = true;
    clock = r->_roundTime;
    for (GameObject* star : r->StarOn)
      if (star && star->activeInHierarchy()) ++stars;
  });
  ++counts_.stagesEnded;
  counts_.lastStars = stars;
  if (TraceEnabled()) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "stage over: end %d area %d stars %d clock %.2f swipes %d lined-up %d", s.gm->EndNo,
                  s.hero->AreaNo, stars, static_cast<double>(clock), counts_.swipes, counts_.linedUp);
    Trace("bot", buf);
  }
}

bool Autoplay::PlayBoss(Engine& engine) {
  BossGUI* gui = engine.scene()->Single<BossGUI>();
  if (!gui || !gui->SlashButton) return false;
  Button* b = gui->SlashButton->GetComponent<Button>();
  if (!b || !b->Visible()) {
    bossSince_ = -1;
    bossDecided_ = false;
    return true;
  }
  if (!bossDecided_) {
    bossDecided_ = true;
    if (mode_ == Mode::Human) {
      bossMiss_ = Uniform() < tuning_.bossMissShare;
      if (bossMiss_) ++counts_.bossMisses;
      bossDelay_ = std::clamp(tuning_.reactionMean + tuning_.bossReach + tuning_.reactionSd * Normal(),
                              tuning_.reactionMin + tuning_.bossReach, tuning_.bossReactionMax);
    } else {
      bossMiss_ = false;
      bossDelay_ = 0.1;
    }
  }
  if (!bossMiss_) TapButton(engine, b, bossSince_, bossDelay_, counts_.bossTaps);
  return true;
}

namespace {

// The first shown button of the scene one of whose clicks calls `op` on
// `target`, and none `unless`.
Button* ButtonCalling(Scene& scene, const GameObject* target, const std::string& op, const std::string& unless) {
  Button* found = nullptr;
  scene.ForEachObject([&](GameObject* o) {
    if (found) return;
    Button* b = o->GetComponent<Button>();
    if (!b || !b->Visible()) return;
    bool calls = false, vetoed = false;
    for (const ButtonCall& c : b->OnClick) {
      if (c.target != target) continue;
      calls = calls || c.op == op;
      vetoed = vetoed || (!unless.empty() && c.op == unless);
    }
    if (calls && !vetoed) found = b;
  });
  return found;
}

}  // namespace

bool Autoplay::PlayTitle(Engine& engine) {
  if (!titleLooked_) {
    titleLooked_ = true;
    engine.scene()->ForEachObject([&](GameObject* o) {
      if (!title_) title_ = o->GetComponent<Title>();
    });
  }
  Title* title = title_;
  if (!title) return false;
  // One press each: start, then, on the first game ever, keep the screen
  // effect off.
  const bool choosing = title->CrtSelectGUI && title->CrtSelectGUI->activeInHierarchy();
  const int step = choosing ? 1 : 0;
  if (titleTaps_ > step) return true;
  Button* b = choosing ? ButtonCalling(*engine.scene(), title->gameObject, "CrtSelect", "CrtOn")
                       : ButtonCalling(*engine.scene(), title->gameObject, "StarButton", "");
  int taps = 0;
  if (TapButton(engine, b, titleSince_, mode_ == Mode::Human ? 1.0 : 0.3, taps)) titleTaps_ = step + 1;
  return true;
}

void Autoplay::Frame(Engine& engine) {
  if (versus_.Frame(engine)) return;
  Scene* scene = engine.scene();
  if (scene != scene_) {
    // A new scene: whatever the finger was doing belongs to the old one.
    if (engine.input.held) engine.input.Release(engine.input.position);
    scene_ = scene;
    gesture_.clear();
    gestureAt_ = 0;
    wasOpen_ = wasLinedUp_ = planned_ = decided_ = mistimed_ = wasPlaying_ = false;
    superSince_ = tutorialSince_ = bossSince_ = -1;
    bossDecided_ = bossMiss_ = false;
    title_ = nullptr;
    titleLooked_ = false;
    titleSince_ = -1;
    titleTaps_ = 0;
  }
  Sight s;
  const bool seen = Look(engine, s);
  if (seen) {
    if (wasPlaying_ && !s.gm->IsGameStart) ReportEnd(engine, s);
    wasPlaying_ = s.gm->IsGameStart;
  }
  if (!seen) {
    if (gestureAt_ < gesture_.size()) PlayGesture(engine, nullptr);
    else if (scene && !PlayTitle(engine)) PlayBoss(engine);
    return;
  }
  if (s.open && !wasOpen_) {
    // A new chance: the human sees the screens afresh.
    decided_ = planned_ = false;
    wasLinedUp_ = false;
  }
  if (!s.open) planned_ = false;

  if (gestureAt_ < gesture_.size()) {
    PlayGesture(engine, &s);
  } else {
    const double react = mode_ == Mode::Human ? tuning_.reactionMean : 0.1;
    Button* superButton = s.gm->NinjaVrkoButtonGUI ? s.gm->NinjaVrkoButtonGUI->GetComponentInChildren<Button>() : nullptr;
    GameObject* box = s.gm->TutorialBox.empty() ? nullptr : s.gm->TutorialBox[0];
    Button* close = box && !box->destroyed() && box->activeInHierarchy() ? box->GetComponentInChildren<Button>() : nullptr;
    if (close) {
      // Read the box, then close it.
      TapButton(engine, close, tutorialSince_, mode_ == Mode::Human ? 1.5 : 0.3, counts_.tutorialTaps);
    } else if (s.open && superButton && superButton->Interactable && superButton->Visible()) {
      TapButton(engine, superButton, superSince_, react, counts_.superTaps);
    } else if (s.open) {
      superSince_ = -1;
      PlanSwipe(engine, s);
      // A swipe that starts this frame presses now.
      if (gestureAt_ < gesture_.size()) PlayGesture(engine, &s);
    }
  }
  wasOpen_ = s.open;
  wasLinedUp_ = s.linedUp;
}

}  // namespace vz
