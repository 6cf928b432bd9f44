/*
 * Turns timeline events into animator triggers for the enemies and sprite swaps for stairs and
 * scrolls. The two-argument cues arrive as text, pass through Cue and ParseCueArgs and end in
 * Fire; the numbered and all-enemy operations reach Fire directly with integers. OnLoaded runs the
 * same parser over the controller's clips, so a malformed cue stops the load with a message naming
 * its clip. Stair flashes find each stair's pair from the sprite it shows at that moment, so no
 * separate record of its look is kept.
 */
#include "world/enemy_ani_control.h"

#include "platform/audio.h"
#include "world/enemy2.h"

#include <sstream>

#include "platform/animator.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "profile/mission_data_check.h"
#include "profile/varko_data_check.h"
#include "world/joc_ja_pattern2.h"

namespace vz {

void EnemyAniControl::Describe(TypeBuilder<EnemyAniControl>& t) {
  t.NeedsSingle<VarkoDataCheck>(TypeBuilder<EnemyAniControl>::Need::Optional);  // the pattern checker plays an area without one
  using E = EnemyAniControl;
  t.Field("Scroll", &E::Scroll)
      .Field("ScrollSprite", &E::ScrollSprite)
      .Field("EnemyAnimator", &E::EnemyAnimator)
      .Field("Stairs", &E::Stairs)
      .Field("StairSprite", &E::StairSprite);
  // These four names are bound to the text forms, not to the integer methods of the same name,
  // because an event carries a single argument.
  t.Op("EnemyJump", &E::EnemyJumpCue)
      .Op("EnemyIdle", &E::EnemyIdleCue)
      .Op("EnemyRun", &E::EnemyRunCue)
      .Op("EnemyClone", &E::EnemyCloneCue);
  t.Op("AllJump", &E::AllJump).Op("AllEnemyIdle", &E::AllEnemyIdle).Op("AllEnemyRun", &E::AllEnemyRun);
  t.Op("AllEnemyClone", &E::AllEnemyClone);
  t.Op("Enemy1Jump", &E::EnemyNJump<1>).Op("Enemy2Jump", &E::EnemyNJump<2>).Op("Enemy3Jump", &E::EnemyNJump<3>);
  t.Op("Enemy4Jump", &E::EnemyNJump<4>).Op("Enemy5Jump", &E::EnemyNJump<5>);
  t.Op("Enemy1Idle", &E::EnemyNIdle<1>).Op("Enemy2Idle", &E::EnemyNIdle<2>).Op("Enemy3Idle", &E::EnemyNIdle<3>);
  t.Op("Enemy4Idle", &E::EnemyNIdle<4>).Op("Enemy5Idle", &E::EnemyNIdle<5>);
  t.Op("Enemy1Run", &E::EnemyNRun<1>).Op("Enemy2Run", &E::EnemyNRun<2>).Op("Enemy3Run", &E::EnemyNRun<3>);
  t.Op("Enemy4Run", &E::EnemyNRun<4>).Op("Enemy5Run", &E::EnemyNRun<5>);
  t.Op("Enemy1Clone", &E::EnemyNClone<1>).Op("Enemy2Clone", &E::EnemyNClone<2>).Op("Enemy3Clone", &E::EnemyNClone<3>);
  t.Op("Enemy4Clone", &E::EnemyNClone<4>).Op("Enemy5Clone", &E::EnemyNClone<5>);
  t.Op("Correct", &E::Correct)
      .Op("LineUp", &E::LineUp)
      .Op("StairLight", &E::StairLight)
      .Op("StairNormal", &E::StairNormal)
      .Op("ScrollChangeOn", &E::ScrollChangeOn)
      .Op("ScrollChangeOff", &E::ScrollChangeOff);
}

// Commas count as spaces, so "0 3" and "0,3" both give enemy index 3. "0 5" fails on the index and
// "0 2 x" on the trailing text, while "1 9" passes because the index is unused when all is 1. The
// outputs are written only on success.
bool EnemyAniControl::ParseCueArgs(const std::string& text, int& all, int& manNo) {
  std::string s = text;
  for (char& c : s)
    if (c == ',') c = ' ';
  std::istringstream in(s);
  int a = 0, m = 0;
  if (!(in >> a >> m)) return false;
  std::string rest;
  if (in >> rest) return false;
  if (a != 0 && a != 1) return false;
  if (a == 0 && (m < 0 || m > 4)) return false;
  all = a;
  manNo = m;
  return true;
}

// Stops at the first fault and describes it in error. The list sizes checked here are what the
// rest of the class relies on: five animators, two scroll sprites and whole stair pairs.
bool EnemyAniControl::OnLoaded(std::string& error) {
  if (EnemyAnimator.size() != 5) {
    error = "EnemyAnimator: expected the 5 enemies' animators, found " + std::to_string(EnemyAnimator.size());
    return false;
  }
  for (size_t i = 0; i < EnemyAnimator.size(); ++i)
    if (!EnemyAnimator[i]) {
      error = "EnemyAnimator: entry " + std::to_string(i) + " names no animator";
      return false;
    }
  if (ScrollSprite.size() != 2) {
    error = "ScrollSprite: expected 2 sprites (normal, highlighted), found " + std::to_string(ScrollSprite.size());
    return false;
  }
  if (StairSprite.size() < 2 || StairSprite.size() % 2 != 0) {
    error = "StairSprite: expected pairs of sprites (a stair look, then the same look lit), found " +
            std::to_string(StairSprite.size()) + " sprites";
    return false;
  }
  // The stair looks can be compared only when the map component sits on this same object;
  // otherwise this check is skipped.
  if (const auto* map = gameObject->GetComponent<JocJaPattern2>()) {
    const std::string fault = StairPairFault(map->StairSprite, StairSprite);
    if (!fault.empty()) {
      error = "StairSprite: " + fault;
      return false;
    }
  }
  // The two-argument cues come from the timelines as texts; a bad one is a
  // fault of the clip that holds it, found here rather than mid-stage.
  auto* anim = gameObject->GetComponent<Animator>();
  if (!anim || anim->Controller.empty()) return true;
  std::string err;
  auto ctl = LoadAnimController(anim->Controller, err);
  if (!ctl) return true;  // the animator reports its own fault
  for (const AnimState& st : ctl->states) {
    if (!st.clip) continue;
    for (const AnimEvent& ev : st.clip->events) {
      if (ev.op != "EnemyJump" && ev.op != "EnemyIdle" && ev.op != "EnemyRun" && ev.op != "EnemyClone") continue;
      const auto* text = std::get_if<std::string>(&ev.arg);
      int a = 0, m = 0;
      // An argument that is not a string leaves text null and is refused just like a string that
      // does not parse.
      if (!text || !ParseCueArgs(*text, a, m)) {
        // The message names the clip's own file, or the controller's file when the clip has none.
        error = (st.clip->file.empty() ? ctl->file : st.clip->file) + ": state \"" + st.name + "\": " + ev.label +
                ": arg: expected \"<all> <enemy>\" with all 1 (every enemy) or 0 and an enemy index 0..4, e.g. \"0 2\"";
        return false;
      }
    }
  }
  return true;
}

// Sends the trigger to every animator when all is 1, otherwise to the one at manNo. An index out
// of range or an empty entry is passed over silently.
void EnemyAniControl::Fire(int all, int manNo, const char* trigger) {
  if (all == 1) {
    for (auto* a : EnemyAnimator)
      if (a) a->SetTrigger(trigger);
    return;
  }
  if (manNo >= 0 && manNo < static_cast<int>(EnemyAnimator.size()) && EnemyAnimator[manNo])
    EnemyAnimator[manNo]->SetTrigger(trigger);
}

void EnemyAniControl::EnemyJump(int _all, int _manNo) { Fire(_all, _manNo, "Jump"); }
void EnemyAniControl::EnemyIdle(int _all, int _manNo) { Fire(_all, _manNo, "Idle"); }
void EnemyAniControl::EnemyRun(int _all, int _manNo) { Fire(_all, _manNo, "Run"); }
void EnemyAniControl::EnemyClone(int _all, int _manNo) { Fire(_all, _manNo, "Clone"); }

// A bad text at run time is logged with the operation and object path, and the cue is dropped so
// that no enemy gets a wrong trigger.
void EnemyAniControl::Cue(const std::string& args, const char* trigger, const char* op) {
  int all = 0, man = 0;
  if (!ParseCueArgs(args, all, man)) {
    LogError(std::string("EnemyAniControl.") + op + " on \"" + gameObject->Path() + "\": arg \"" + args +
             "\" is not \"<all> <enemy>\"");
    return;
  }
  Fire(all, man, trigger);
}

void EnemyAniControl::EnemyJumpCue(std::string args) { Cue(args, "Jump", "EnemyJump"); }
void EnemyAniControl::EnemyIdleCue(std::string args) { Cue(args, "Idle", "EnemyIdle"); }
void EnemyAniControl::EnemyRunCue(std::string args) { Cue(args, "Run", "EnemyRun"); }
void EnemyAniControl::EnemyCloneCue(std::string args) { Cue(args, "Clone", "EnemyClone"); }

// Steps through the list two at a time, so a match at index 4 or 5 gives pair 2. The first
// matching pair wins, and a leftover single sprite at the end is not considered.
int EnemyAniControl::StairPairOf(const std::vector<SpriteRef>& pairs, const SpriteRef& shown) {
  for (size_t k = 0; k + 1 < pairs.size(); k += 2)
    if (pairs[k] == shown || pairs[k + 1] == shown) return static_cast<int>(k / 2);
  return -1;
}

// Checks both directions. Looks A and B with pairs A, A-lit, B, B-lit agree; with only A, A-lit
// the first loop reports B, and with an extra pair C, C-lit the second loop reports C. Only the
// first sprite of each pair is compared with the looks.
std::string EnemyAniControl::StairPairFault(const std::vector<SpriteRef>& looks, const std::vector<SpriteRef>& pairs) {
  auto quoted = [](const SpriteRef& s) { return "\"" + s.name + "\""; };
  for (const SpriteRef& look : looks) {
    int found = 0;
    for (size_t k = 0; k + 1 < pairs.size(); k += 2)
      if (pairs[k] == look) ++found;
    if (found == 0)
      return "the map's stair look " + quoted(look) +
             " (JocJaPattern2.StairSprite) has no flash pair: add it, followed by its lit sprite";
    if (found > 1) return "the stair look " + quoted(look) + " has " + std::to_string(found) + " flash pairs; keep one";
  }
  for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
    bool drawn = false;
    for (const SpriteRef& look : looks) drawn = drawn || look == pairs[k];
    if (!drawn)
      return "pair " + std::to_string(k / 2) + " starts with " + quoted(pairs[k]) +
             ", which is not one of the map's stair looks (JocJaPattern2.StairSprite)";
  }
  return "";
}

void EnemyAniControl::SetStairs(bool lit) {
  for (auto* r : Stairs) {
    if (!r) continue;
    const int k = StairPairOf(StairSprite, r->Sprite);
    // For pair 1 the lit sprite is at index 3 and the normal one at 2. Since either sprite
    // identifies the pair, lighting a lit stair again changes nothing. A stair showing a sprite
    // from no pair is left alone.
    if (k >= 0) r->Sprite = StairSprite[2 * k + (lit ? 1 : 0)];
  }
}

void EnemyAniControl::SetScrolls(int index) {
  if (index >= static_cast<int>(ScrollSprite.size())) return;
  for (auto* r : Scroll)
    if (r) r->Sprite = ScrollSprite[index];
}

void EnemyAniControl::StairLight() { SetStairs(true); }
void EnemyAniControl::StairNormal() { SetStairs(false); }

void EnemyAniControl::Correct() { StartSequence(CorrectDelay()); }

void EnemyAniControl::LineUp(float) {
  if (auto* sound = gameObject->GetComponent<AudioSource>()) sound->Play();
  // Enemy2 is looked for on the animator's own object; entries without one are skipped, and an
  // enemy still flinching ignores the lift.
  for (auto* a : EnemyAnimator)
    if (auto* e = a ? a->gameObject->GetComponent<Enemy2>() : nullptr) e->Lift();
}

// Two flashes: lit at 0 and 0.10 s, normal at 0.05 and 0.15 s. The last step must be the normal
// one, or the stairs would stay lit.
Seq EnemyAniControl::CorrectDelay() {
  StairLight();
  co_await Wait(0.05);
  StairNormal();
  co_await Wait(0.05);
  StairLight();
  co_await Wait(0.05);
  StairNormal();
}

void EnemyAniControl::ScrollChangeOn() {
  const auto* p = scene().Single<VarkoDataCheck>();
  if (!p) return;
  const MissionRow* row = nullptr;
  // The mission table in the scene is used when there is one; otherwise the row comes from the
  // profile object. If neither gives a row, the scrolls stay as they are.
  if (const auto* m = scene().Single<MissionDataCheck>())
    row = m->GetData(p->TotalStageNo);
  else
    row = p->MissionRowOf(p->TotalStageNo);
  if (!row) return;
  // Only stage numbers up to 2 are highlighted, and not when the mission type is "Muhan".
  // ScrollChangeOff has no such condition, so it can be called either way.
  if (row->MissionType != "Muhan" && p->TotalStageNo <= 2) SetScrolls(1);
}

void EnemyAniControl::ScrollChangeOff() { SetScrolls(0); }

VZ_REGISTER(EnemyAniControl)

}  // namespace vz
