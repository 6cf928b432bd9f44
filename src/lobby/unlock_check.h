#pragma once
// The announcement of a newly unlocked ninja. The end screens show this
// component last; each time it is shown it reads which unlocks have been
// announced ("UnlockedDone_" + n; ninjas 4 and 8 always count as
// announced) and, 1.5 s later, announces the first one that is due:
//   ninja 2, then ninja 6, when the player's level reaches the ninja's
//   UnlockLevel (their achievements are asked for as well);
//   ninja 1 once the boss of theme 2 is beaten.
// At most one ninja is announced while the component exists (one scene):
// another that is due waits for a later scene. Announcing stores the flag,
// sets the profile's UnlockedNo, traces "unlock N" and shows the pop-up; it
// does not make the ninja owned (the roster's card rules do that).
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class VarkoDataCheck;

class UnlockCheck : public Component {
  VZ_COMPONENT(UnlockCheck)
 public:
  static constexpr double kFirstWait = 1.5;
  static constexpr double kLevelWait = 0.5;
  // The level-unlocked ninjas, in the order they are looked at.
  static constexpr int kLevelNinjas[] = {2, 6};
  static constexpr int kBossNinja = 1;
  static constexpr int kBossTheme = 2;

  bool UnlockChecked = false;
  GameObject* UnlockGUI = nullptr;
  // One place per ninja, filled from the store when shown (at least 9).
  std::vector<int> UnlockedDone = std::vector<int>(12, 0);
  // Pop-ups that may be up when an unlock is due (the gold box, a gift):
  // the announcement waits until none of them shows, so that each is a
  // moment of its own.
  std::vector<GameObject*> WaitFor;

  void OnShow() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<UnlockCheck>& t);

 private:
  Seq CheckDelay();
  // Shows the announcement once no pop-up of WaitFor shows.
  Seq AnnounceWhenClear(int ninja);
  void Announce(VarkoDataCheck& p, int ninja);
  bool Announced(int ninja) const;
};

}  // namespace vz
