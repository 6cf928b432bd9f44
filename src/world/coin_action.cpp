/*
 * Runs one coin burst per showing of its object. OnShow puts the coins home, sets their CoinMoving
 * speeds, takes the count from the hero's last judgement and activates that many from the front of
 * Coin; from there the coins fly by themselves. ResetDelay ends the burst with ResetCoins, the
 * same step that opened it. Speeds are set before activation, so a coin has its own from its first
 * physics step.
 */
#include "world/coin_action.h"

#include <algorithm>

#include "links/stage_links.h"
#include "links/stage_codes.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "world/coin_moving.h"

namespace vz {

// Good earns 0 and so clears the count, while an unlisted judgement keeps it: after a burst of 3
// it gives 3 again.
int CoinAction::CoinsFor(int judgeNo, int previous) {
  switch (judgeNo) {
    case kJudgeGood: return 0;
    case kJudgeGreat: return 1;
    case kJudgeVarko: return 3;
    case kJudgeSuperVarko: return 5;
    default: return previous;
  }
}

void CoinAction::ResetCoins() {
  for (size_t i = 0; i < Coin.size(); ++i) {
    GameObject* c = Coin[i];
    if (!c || c->destroyed()) continue;
    c->SetActive(false);
    if (i < CoinPosition.size()) c->localPosition = CoinPosition[i];
  }
}

void CoinAction::OnShow() {
  _speed = DefaultSpeed;
  ResetCoins();
  for (size_t i = 0; i < Coin.size(); ++i) {
    GameObject* c = Coin[i];
    if (!c) continue;
    if (i < CoinPosition.size()) CoinPosition[i] = c->localPosition;
    // Lowered before use: with DefaultSpeed 5 the first coin gets 4.7, the second 4.4 and the
    // fifth 3.5.
    _speed -= kSpeedStep;
    if (auto* m = c->GetComponent<CoinMoving>()) m->Speed = _speed;
  }

  _coinCount = CoinsFor(Link<HeroLink>(scene()).Judgement(), _coinCount);
  const int shown = std::min<int>(_coinCount, static_cast<int>(Coin.size()));
  for (int i = 0; i < shown; ++i)
    if (Coin[i] && !Coin[i]->destroyed()) Coin[i]->SetActive(true);

  StartSequence(ResetDelay());
}

Seq CoinAction::ResetDelay() {
  co_await Wait(3);
  ResetCoins();
}

bool CoinAction::OnLoaded(std::string& error) {
  if (Coin.size() < static_cast<size_t>(kMostCoins)) {
    error = "Coin: holds " + std::to_string(Coin.size()) + " coins; a super slash shows " +
            std::to_string(kMostCoins);
    return false;
  }
  for (size_t i = 0; i < Coin.size(); ++i) {
    if (!Coin[i]) {
      error = "Coin: entry " + std::to_string(i) + " names no object";
      return false;
    }
    if (!Coin[i]->GetComponent<CoinMoving>()) {
      error = "Coin: entry " + std::to_string(i) + " (\"" + Coin[i]->Path() + "\") has no CoinMoving";
      return false;
    }
  }
  // ResetCoins pairs coin i with position i, so the two lists must be equally long.
  if (CoinPosition.size() != Coin.size()) {
    error = "CoinPosition: holds " + std::to_string(CoinPosition.size()) + " positions for " +
            std::to_string(Coin.size()) + " coins; give one per coin";
    return false;
  }
  return true;
}

void CoinAction::Describe(TypeBuilder<CoinAction>& t) {
  t.Needs<HeroLink>();
  t.Field("Coin", &CoinAction::Coin)
      .Field("_coinCount", &CoinAction::_coinCount)
      .Field("DefaultSpeed", &CoinAction::DefaultSpeed)
      .Field("_speed", &CoinAction::_speed)
      .Field("CoinPosition", &CoinAction::CoinPosition);
}

VZ_REGISTER(CoinAction)

}  // namespace vz
