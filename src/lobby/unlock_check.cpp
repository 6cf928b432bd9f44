/*
 * Picks the unlock that is due and holds its pop-up back until the screen is free. OnShow copies
 * the stored flags into UnlockedDone, CheckDelay compares them with the profile after a wait, and
 * Announce hands the chosen ninja to AnnounceWhenClear, which waits, records and shows.
 */
#include "lobby/unlock_check.h"

#include <string>

#include "links/service_links.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

namespace {
// Owned from the start, so never announced.
bool AlwaysAnnounced(int ninja) { return ninja == 4 || ninja == 8; }
}  // namespace

void UnlockCheck::OnShow() {
  PrefsStore* store = engine().prefs;
  for (int i = 0; i < static_cast<int>(UnlockedDone.size()); ++i)
    UnlockedDone[i] = AlwaysAnnounced(i) ? 1 : ReadKey(store, keys::UnlockedDone(i));
  StartSequence(CheckDelay());
}

bool UnlockCheck::Announced(int ninja) const {
  // A number outside the list counts as not announced.
  return ninja >= 0 && ninja < static_cast<int>(UnlockedDone.size()) && UnlockedDone[ninja] == 1;
}

Seq UnlockCheck::CheckDelay() {
  co_await Wait(kFirstWait);
  for (int ninja : kLevelNinjas) {
    auto* p = scene().Single<VarkoDataCheck>();
    const NinjaRow* row = p ? p->NinjaRowOf(ninja) : nullptr;
    // If the level is high enough for both 2 and 6, ninja 2 sets UnlockChecked and 6 fails this
    // test. In a later scene 2 is already marked, so the loop passes over it and reaches 6.
    if (p && row && !UnlockChecked && p->NinjaLevel >= row->UnlockLevel && !Announced(ninja)) {
      UnlockChecked = true;
      // The announcement's mark and the achievement it earns are one change.
      PrefsStore::Batch change(engine().prefs);
      Announce(*p, ninja);
      // Asked for without waiting for the pop-up, and skipped when the profile already has the
      // achievement recorded.
      if (p->AchieveDone[ninja] != 1) Link<GamesServiceLink>(scene()).Achieve(ninja);
    }
  }
  co_await Wait(kLevelWait);
  auto* p = scene().Single<VarkoDataCheck>();
  if (p && !UnlockChecked && p->BossClear[kBossTheme] == 1 && !Announced(kBossNinja)) Announce(*p, kBossNinja);
}

void UnlockCheck::Announce(VarkoDataCheck& p, int ninja) {
  // Set before anything is shown, because the unlock pop-ups take their picture and texts from
  // UnlockedNo at the moment they appear.
  p.UnlockedNo = ninja;
  StartSequence(AnnounceWhenClear(ninja));
}

Seq UnlockCheck::AnnounceWhenClear(int ninja) {
  auto busy = [this] {
    // An empty place or a destroyed object counts as not showing, so neither can hold the
    // announcement back forever.
    for (GameObject* o : WaitFor)
      if (o && !o->destroyed() && o->activeInHierarchy()) return true;
    return false;
  };
  while (busy()) co_await Wait(0.1);
  // Marked as announced only now: a player who leaves before it shows
  // meets it next time.
  if (ninja < static_cast<int>(UnlockedDone.size())) UnlockedDone[ninja] = 1;
  WriteKey(engine().prefs, keys::UnlockedDone(ninja), 1);
  Trace("unlock", std::to_string(ninja));
  Show(UnlockGUI, true);
}

bool UnlockCheck::OnLoaded(std::string& error) {
  // Nine places make index 8 valid, the highest ninja number AlwaysAnnounced names.
  if (UnlockedDone.size() < 9) {
    error = "UnlockedDone: needs a place for each ninja up to 8 (has " + std::to_string(UnlockedDone.size()) + ")";
    return false;
  }
  return true;
}

void UnlockCheck::Describe(TypeBuilder<UnlockCheck>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Needs<GamesServiceLink>();
  t.Field("UnlockChecked", &UnlockCheck::UnlockChecked)
      .Field("UnlockGUI", &UnlockCheck::UnlockGUI)
      .Field("UnlockedDone", &UnlockCheck::UnlockedDone)
      .Field("WaitFor", &UnlockCheck::WaitFor);
}

VZ_REGISTER(UnlockCheck)

}  // namespace vz
