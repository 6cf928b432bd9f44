#pragma once
// The cue events an area map's pattern timeline calls to drive its five
// enemies together or one by one, and two visual cues: the stair flash and
// the tutorial scroll highlight.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Animator;
class SpriteRenderer;

class EnemyAniControl : public Component {
  VZ_COMPONENT(EnemyAniControl)
 public:
  std::vector<SpriteRenderer*> Scroll;
  std::vector<SpriteRef> ScrollSprite;  // [0] normal, [1] highlighted
  std::vector<Animator*> EnemyAnimator;  // 5, enemy 1 .. enemy 5
  std::vector<SpriteRenderer*> Stairs;
  // The flash sprites of every stair look, in pairs: [2k] a look as the map
  // draws it, [2k + 1] the same look lit. A map draws one of several looks
  // (JocJaPattern2.StairSprite) and the window flash must keep it, so each
  // stair is lit and put back within its own pair; a map whose looks and
  // pairs disagree is refused when it loads.
  std::vector<SpriteRef> StairSprite;

  void EnemyJump(int _all, int _manNo);
  void EnemyIdle(int _all, int _manNo);
  void EnemyRun(int _all, int _manNo);
  void EnemyClone(int _all, int _manNo);

  // Enemy<N>Jump .. Enemy<N>Clone: enemy N (1..5) alone.
  template <int N>
  void EnemyNJump() { EnemyJump(0, N - 1); }
  template <int N>
  void EnemyNIdle() { EnemyIdle(0, N - 1); }
  template <int N>
  void EnemyNRun() { EnemyRun(0, N - 1); }
  template <int N>
  void EnemyNClone() { EnemyClone(0, N - 1); }

  void AllJump() { EnemyJump(1, 0); }
  void AllEnemyIdle() { EnemyIdle(1, 0); }
  void AllEnemyRun() { EnemyRun(1, 0); }
  void AllEnemyClone() { EnemyClone(1, 0); }

  void Correct();
  // The line has formed: a tick (the object's AudioSource) and the five
  // enemies rise a hair. Placed by the pattern tool on every window's
  // start; `holds` is how long the line stays (clip seconds), read from
  // the timeline by JocJaPattern2::SlashTiming, not here.
  void LineUp(float holds);
  void StairLight();
  void StairNormal();
  void ScrollChangeOn();
  void ScrollChangeOff();

  Seq CorrectDelay();

  // A timeline event gives the two arguments of EnemyJump and its kin as
  // one text, "<_all> <_manNo>" ("1 0", "0 3"). False when it is not that.
  static bool ParseCueArgs(const std::string& text, int& all, int& manNo);

  // The pair of `pairs` (laid out as StairSprite) that `shown` belongs to,
  // as its normal or its lit sprite; -1 when it is in none.
  static int StairPairOf(const std::vector<SpriteRef>& pairs, const SpriteRef& shown);

  // Why the looks a map draws (`looks`) and the flash pairs disagree, or ""
  // when every look has exactly one pair and every pair is a look.
  static std::string StairPairFault(const std::vector<SpriteRef>& looks, const std::vector<SpriteRef>& pairs);

  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<EnemyAniControl>& t);

 private:
  // The timeline forms of the four two-argument events.
  void EnemyJumpCue(std::string args);
  void EnemyIdleCue(std::string args);
  void EnemyRunCue(std::string args);
  void EnemyCloneCue(std::string args);
  void Cue(const std::string& args, const char* trigger, const char* op);
  void Fire(int all, int manNo, const char* trigger);
  void SetStairs(bool lit);
  void SetScrolls(int index);
};

}  // namespace vz
