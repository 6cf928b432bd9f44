/*
 * Lets a timeline move the hero's area on through HeroLink and show a set of coins for a while;
 * AreaNo does both, CoinGet only the coins.
 */
#include "world/area_no_check.h"

#include "links/stage_links.h"
#include "platform/object_ops.h"

namespace vz {

void AreaNoCheck::Describe(TypeBuilder<AreaNoCheck>& t) {
  t.Needs<HeroLink>();
  t.Field("Coins", &AreaNoCheck::Coins);
  t.Op("AreaNo", &AreaNoCheck::AreaNo).Op("CoinGet", &AreaNoCheck::CoinGet).Op("Idle", &AreaNoCheck::Idle);
}

void AreaNoCheck::AreaNo() {
  Link<HeroLink>(scene()).AreaAdd();
  StartSequence(CoinDelay());
}

void AreaNoCheck::CoinGet() { StartSequence(CoinDelay()); }

void AreaNoCheck::Idle() { FireTrigger(gameObject, "Idle"); }

// Coins appear 0.3 s after the start and go at 3.3 s.
Seq AreaNoCheck::CoinDelay() {
  co_await Wait(0.3);
  for (auto* c : Coins) Show(c, true);
  co_await Wait(3);
  for (auto* c : Coins) Show(c, false);
}

VZ_REGISTER(AreaNoCheck)

}  // namespace vz
