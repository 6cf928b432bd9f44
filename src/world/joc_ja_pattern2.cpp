/*
 * Runs one area map: it starts pattern animations through triggers, restores the rest pose, draws
 * random artwork and plays the enemies' reactions to a slash. MapController drives most of this
 * from outside, sets AreaNo and owns the panel art and tints. On its own, each frame, the map
 * compares AreaNo with the hero's area to decide whether a slash result concerns it. Reactions run
 * as timed sequences over the Enemy list, and nothing per frame happens until StartDelay has set
 * _gamestart.
 */
#include "world/joc_ja_pattern2.h"

#include <algorithm>
#include <cmath>

#include "links/stage_links.h"
#include "platform/anim_format.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "world/enemy2.h"
#include "world/enemy_sprite_change.h"
#include "world/map_controller.h"

namespace vz {

void JocJaPattern2::Describe(TypeBuilder<JocJaPattern2>& t) {
  // Optional: the pattern check plays one map alone, which keeps its
  // artwork as placed.
  t.NeedsSingle<MapController>(TypeBuilder<JocJaPattern2>::Need::Optional);
  // Both links are fetched every frame in OnUpdate and OnLateUpdate once the map runs, so they are
  // declared as needs here, unlike the controller.
  t.Needs<StageFlowLink>().Needs<HeroLink>();
  t.Field("JocjaPattrenAni", &JocJaPattern2::JocjaPattrenAni).Required()
      .Field("Map", &JocJaPattern2::Map).Length(kPanels).Required()
      .Field("MapSprite", &JocJaPattern2::MapSprite).Length(kPanels).Required()
      .Field("HeroObject", &JocJaPattern2::HeroObject).Required()
      .Field("Frame", &JocJaPattern2::Frame)
      .Field("Enemy", &JocJaPattern2::Enemy).Length(kEnemies).Required().Carries<Enemy2>().Carries<EnemySpriteChange>()
      .Field("EnemyPos", &JocJaPattern2::EnemyPos).Length(kEnemies).Required()
      .Field("Stair", &JocJaPattern2::Stair)
      .Field("StairSprite", &JocJaPattern2::StairSprite).Required()
      .Field("AreaNo", &JocJaPattern2::AreaNo)
      .Field("_gamestart", &JocJaPattern2::_gamestart)
      .Field("_goldNo", &JocJaPattern2::_goldNo)
      .Field("_goldNo2", &JocJaPattern2::_goldNo2);
  // The timeline events of the pattern animations, and the single-argument
  // operations the controller uses.
  t.Op("GoldNinjaOn", &JocJaPattern2::GoldNinjaOn)
      .Op("MorunDieCheck", &JocJaPattern2::MorunDieCheck)
      .Op("FailCheck", &JocJaPattern2::FailCheck)
      .Op("FrameOff", &JocJaPattern2::FrameOff)
      .Op("FrameOn", &JocJaPattern2::FrameOn)
      .Op("MapPosDefault", &JocJaPattern2::MapPosDefault)
      .Op("MapDefault", &JocJaPattern2::MapDefault)
      .Op("SuperVarkoPose", &JocJaPattern2::SuperVarkoPose)
      .Op("MapChange", &JocJaPattern2::MapChange)
      .Op("MapColorChange", &JocJaPattern2::MapColorChange);
}

bool JocJaPattern2::OnLoaded(std::string& error) {
  // Stair and Frame are not marked Required in Describe, so an empty list passes; a list with a
  // null entry does not.
  auto all = [](const auto& list) {
    for (auto* p : list)
      if (!p) return false;
    return true;
  };
  if (!all(Stair) || !all(Frame)) {
    error = std::string(all(Stair) ? "Frame" : "Stair") + ": an entry names no object";
    return false;
  }
  return true;
}

std::string JocJaPattern2::PatternTrigger(int no) { return "Pattern_" + std::to_string(no); }

MapController* JocJaPattern2::controller() const { return scene().Single<MapController>(); }

// ------------------------------------------------------------ pattern animator

void JocJaPattern2::MapPatternChoose2(int _patternNo, float _speed) {
  if (!JocjaPattrenAni) return;
  // The speed is set before the trigger, so the pattern begins at its new pace. The animator is
  // not enabled here; AnimationStart does that.
  JocjaPattrenAni->SetSpeed(_speed);
  JocjaPattrenAni->SetTrigger(PatternTrigger(_patternNo));
}

// The speed argument is ignored: the animator keeps the speed last given by MapPatternChoose2.
// Enabling it comes first because FrameOff may have switched it off.
void JocJaPattern2::AnimationStart(int _patternNo, float /*_speed*/) {
  if (!JocjaPattrenAni) return;
  JocjaPattrenAni->enabled = true;
  JocjaPattrenAni->SetTrigger(PatternTrigger(_patternNo));
}

// Also stops the pattern animator, which FrameOn does not start again; AnimationStart,
// SuperVarkoPose or the controller's reset calls do.
void JocJaPattern2::FrameOff() {
  if (JocjaPattrenAni) JocjaPattrenAni->enabled = false;
  for (auto* f : Frame)
    if (f) f->SetActive(false);
}

void JocJaPattern2::FrameOn() {
  for (auto* f : Frame)
    if (f) f->SetActive(true);
}

// ------------------------------------------------------------ rest pose and look

void JocJaPattern2::MapPosDefault() {
  if (HeroObject) HeroObject->localPosition = {0, kHeroRestY, 0};
  for (size_t i = 0; i < Map.size(); ++i) {
    if (!Map[i]) continue;
    // Panels stand one unit apart in list order, so panel 3 rests at x = 3.
    Map[i]->localPosition = {static_cast<float>(i), 0, 0};
    Map[i]->localRotation = 0;
  }
  // Enemies and their mounts are shown again too, in case an animation or reaction hid them.
  for (auto* e : Enemy)
    if (e) e->SetActive(true);
  for (auto* m : EnemyPos)
    if (m) m->SetActive(true);
}

// The full rest pose: MapPosDefault places hero and panels, and this adds mounts, enemies and
// stairs. It writes positions directly, so an animator still running may move things again.
void JocJaPattern2::MapDefault() {
  MapPosDefault();
  for (auto* m : EnemyPos)
    if (m) m->localPosition = {0, kMountRestY, 0};
  for (auto* e : Enemy)
    if (e) e->localPosition = {0, 0, 0};
  for (auto* s : Stair)
    if (s) s->localPosition = {0, kStairRestY, 0};
}

void JocJaPattern2::SuperVarkoPose() {
  if (!JocjaPattrenAni) return;
  const AnimController* c = JocjaPattrenAni->controller();
  // Checked before anything is touched, so a controller lacking the state leaves the animator as
  // it was.
  if (!c || c->FindState(kSuperVarkoState) < 0) {
    LogError("JocJaPattern2 on \"" + gameObject->Path() + "\": the pattern controller has no state \"" +
             kSuperVarkoState + "\"; the super slash cuts the rest pose");
    return;
  }
  // A trigger still waiting (MapDefault's "Default") would be taken before
  // the pose is sampled; it waits on for when the animator runs again.
  const bool rest = JocjaPattrenAni->IsTriggerSet("Default");
  JocjaPattrenAni->ResetTrigger("Default");
  JocjaPattrenAni->enabled = true;
  JocjaPattrenAni->Play(kSuperVarkoState);
  // Advancing by zero applies the pose at once without moving time on, so it is in place before
  // this call returns.
  JocjaPattrenAni->Advance(0);
  if (rest) JocjaPattrenAni->SetTrigger("Default");
}

void JocJaPattern2::MapChange() {
  MapController* c = controller();
  if (!c) return;
  Random& rnd = engine().random;
  // One index serves all six panels, so they come from the same artwork set.
  // MapController::OnLoaded holds the six lists to one length, which makes a draw from
  // MapSprite0's size valid for the others.
  const int a = rnd.Range(0, static_cast<int>(c->MapSprite0.size()));
  for (int k = 0; k < kPanels && k < static_cast<int>(MapSprite.size()); ++k) {
    const auto& list = c->MapSpriteList(k);
    if (MapSprite[k] && a < static_cast<int>(list.size())) MapSprite[k]->Sprite = list[a];
  }
  MapColorChange(rnd.Range(0, static_cast<int>(c->MapColor.size())));
  if (StairSprite.empty()) return;
  // Drawn once and given to every stair, so the stairs of one map match.
  const SpriteRef& stair = StairSprite[rnd.Range(0, static_cast<int>(StairSprite.size()))];
  for (auto* s : Stair)
    if (auto* r = s ? s->GetComponent<SpriteRenderer>() : nullptr) r->Sprite = stair;
}

void JocJaPattern2::MapColorChange(int _no) {
  MapController* c = controller();
  // Without a controller, or with a number outside the tint list, the panels keep their colour.
  if (!c || _no < 0 || _no >= static_cast<int>(c->MapColor.size())) return;
  for (auto* r : MapSprite)
    if (r) r->Color = c->MapColor[_no];
}

// ------------------------------------------------------------ per frame

void JocJaPattern2::OnStart() { StartSequence(StartDelay()); }

// Until the flag is set, OnUpdate and OnLateUpdate react to nothing. The first artwork is drawn at
// the same moment.
Seq JocJaPattern2::StartDelay() {
  co_await Wait(0.3);
  _gamestart = true;
  MapChange();
}

void JocJaPattern2::OnUpdate() {
  if (!_gamestart) return;
  StageFlowLink& flow = Link<StageFlowLink>(scene());
  HeroLink& hero = Link<HeroLink>(scene());
  // The area just left kills its enemies: with the super slash's death
  // style when the slash was one, else a random one.
  if (hero.CurrentArea() == AreaNo + 1 && flow.TakeMorunDie()) {
    // With the hero in area 4 this is the map whose AreaNo is 3. The area test stands first, so
    // other maps do not call TakeMorunDie at all.
    checked_ = false;  // that check was good: nothing to mark
    const int style = hero.VarkoEffect();
    if (hero.TakeVorazAvivo())
      StartSequence(MorunDieDelay(style));
    else
      StartSequence(MorunDieDelay(engine().random.Range(0, 4)));
  }
  // A failed check leaves the hero where he was, so this asks for his own area. As above,
  // TakeVarkoFail is called only once the earlier tests have passed.
  if (flow.GameStarted() && AreaNo == hero.CurrentArea() && hero.TakeVarkoFail()) {
    // The enemies the failed check did not reach are marked, once per check.
    if (checked_) EachEnemy([](Enemy2& e) { e.MarkIfMissed(); });
    // Cleared after marking, so another failure marks enemies only if OnLateUpdate has seen a new
    // stop in between.
    checked_ = false;
    StartSequence(FailDelay());
  }
}

template <class F>
void JocJaPattern2::EachEnemy(F f) {
  for (auto* obj : Enemy)
    if (auto* e = obj ? obj->GetComponent<Enemy2>() : nullptr) f(*e);
}

void JocJaPattern2::OnLateUpdate() {
  // The frame a slash stops the screens, the hero's area flinches: in the
  // same frame as the swipe, whichever of the two updated first.
  StageFlowLink& flow = Link<StageFlowLink>(scene());
  // True for as long as the screens stand still; the flinch is wanted only on the first such
  // frame, which is why sawStop_ is compared below.
  const bool stopped = _gamestart && flow.GameStarted() && flow.MapsStopped();
  if (stopped && !sawStop_ && AreaNo == Link<HeroLink>(scene()).CurrentArea()) {
    checked_ = true;
    EachEnemy([](Enemy2& e) { e.Flinch(); });
  }
  // Stored whichever area the hero is in, so a map he enters during a stop does not take it for a
  // new one.
  sawStop_ = stopped;
}

// ------------------------------------------------------------ reactions

int JocJaPattern2::TimingAgainst(float t, const std::vector<Window>& windows, float length) {
  // With a 4 s clip and a window from 1 to 1.5: at 0.8 the window is 0.2 ahead, giving -1; at 1.7
  // it closed 0.2 ago, giving 1; at 3 the nearest edge is 1.5 away, beyond kTellTime, giving 0. A
  // tie counts as late.
  if (windows.empty() || length <= 0) return 0;
  float ahead = length, behind = length;  // clip seconds to the next window, since the last one closed
  for (const Window& w : windows) {
    // Time since this window last opened, wrapped around the loop. Adding two lengths keeps the
    // value positive when t lies before the start: at 0.8 in that example, 7.8 wraps to 3.8.
    const float since = std::fmod(t - w.start + 2 * length, length);
    if (since <= w.length) return 0;  // inside it: neither early nor late
    ahead = std::min(ahead, length - since);
    behind = std::min(behind, since - w.length);
  }
  if (std::min(ahead, behind) > kTellTime) return 0;
  return ahead < behind ? -1 : 1;
}

int JocJaPattern2::SlashTiming() const {
  const Animator* a = JocjaPattrenAni;
  const AnimController* ctl = a ? a->controller() : nullptr;
  if (!ctl) return 0;
  // The animator gives only the state's name, so the state and its clip are looked up by it. A
  // state without a clip is passed over and ends as 0.
  const std::string& name = a->CurrentState();
  for (const AnimState& st : ctl->states) {
    if (st.name != name || !st.clip) continue;
    std::vector<Window> windows;
    // Only LineUp events carrying a float count as windows: the event's time is the start, its
    // argument the length. Without such events the result is 0.
    for (const AnimEvent& e : st.clip->events)
      if (e.op == "LineUp")
        if (const float* holds = std::get_if<float>(&e.arg)) windows.push_back({e.time, *holds});
    return TimingAgainst(a->StateTime(), windows, st.clip->length);
  }
  return 0;
}

void JocJaPattern2::MorunDieCheck(int _no) { StartSequence(MorunDieDelay(_no)); }

void JocJaPattern2::FailCheck() { StartSequence(FailDelay()); }

// Enemies die one after another, 0.05 s apart, so the fifth starts about 0.2 s in. An empty slot
// still takes its turn, and each enemy is looked up only when its turn comes.
Seq JocJaPattern2::MorunDieDelay(int style) {
  for (size_t i = 0; i < Enemy.size(); ++i) {
    if (auto* e = Enemy[i] ? Enemy[i]->GetComponent<Enemy2>() : nullptr) e->MorunDie(style);
    co_await Wait(0.03);
    co_await Wait(0.02);
  }
}

// Enemies start looking around 0.1 s apart. With five of them the first goes back to idle about
// 5.5 s after the start, the rest following 0.02 s apart.
Seq JocJaPattern2::FailDelay() {
  for (size_t i = 0; i < Enemy.size(); ++i) {
    if (auto* e = Enemy[i] ? Enemy[i]->GetComponent<Enemy2>() : nullptr) e->LookAni();
    co_await Wait(0.1);
  }
  co_await Wait(5);
  for (size_t i = 0; i < Enemy.size(); ++i) {
    if (auto* e = Enemy[i] ? Enemy[i]->GetComponent<Enemy2>() : nullptr) e->EnemyIdle();
    co_await Wait(0.02);
  }
}

// ------------------------------------------------------------ golden ninjas

void JocJaPattern2::SetGolden(int enemy, bool golden) {
  // A bad number or an empty slot is ignored, so callers need not check their draw.
  if (enemy < 0 || enemy >= static_cast<int>(Enemy.size()) || !Enemy[enemy]) return;
  if (auto* s = Enemy[enemy]->GetComponent<EnemySpriteChange>()) s->EnemySpriteChanging(golden ? 1 : 0);
}

// Numbers 0 to 5 are how many enemies turn golden. Only 0 takes gold away; the others add to what
// is already golden, so an exact count needs the enemies plain beforehand.
void JocJaPattern2::GoldNinjaOn(int _no) {
  Random& rnd = engine().random;
  // Redraws until the second number differs from _goldNo, which must therefore be drawn first.
  // With five enemies there is always another to find.
  auto drawOther = [&] {
    _goldNo2 = rnd.Range(0, kEnemies);
    while (_goldNo2 == _goldNo) _goldNo2 = rnd.Range(0, kEnemies);
  };
  switch (_no) {
    case 0:
      for (int i = 0; i < kEnemies; ++i) SetGolden(i, false);
      break;
    case 1:
      _goldNo = rnd.Range(0, kEnemies);
      SetGolden(_goldNo, true);
      break;
    case 2:
      _goldNo = rnd.Range(0, kEnemies);
      SetGolden(_goldNo, true);
      drawOther();
      SetGolden(_goldNo2, true);
      break;
    case 3:
      // Here the two draws name the enemies left plain, so 5 - 2 = 3 turn golden; case 4 does the
      // same with one draw.
      _goldNo = rnd.Range(0, kEnemies);
      drawOther();
      for (int i = 0; i < kEnemies; ++i)
        if (i != _goldNo && i != _goldNo2) SetGolden(i, true);
      break;
    case 4:
      _goldNo = rnd.Range(0, kEnemies);
      for (int i = 0; i < kEnemies; ++i)
        if (i != _goldNo) SetGolden(i, true);
      break;
    case 5:
      for (int i = 0; i < kEnemies; ++i) SetGolden(i, true);
      break;
    default:
      break;
  }
}

VZ_REGISTER(JocJaPattern2)

}  // namespace vz
