#pragma once
// A burst of coins after a slash: each time its object is shown it puts its
// coins back at their start positions, hands each a flight speed and shows
// as many as the hero's last judgement earned. Three seconds later every
// coin is hidden and put back, whether it reached the counter or not.
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class CoinAction : public Component {
  VZ_COMPONENT(CoinAction)
 public:
  // The coins of the burst, in order; each carries a CoinMoving.
  std::vector<GameObject*> Coin;
  int _coinCount = 0;
  float DefaultSpeed = 0;
  float _speed = 0;
  // Start position (local) of each coin, one per coin.
  std::vector<Vec3> CoinPosition;

  // The largest burst shows this many coins.
  static constexpr int kMostCoins = 5;
  // Each coin flies this much slower than the one before it.
  static constexpr float kSpeedStep = 0.3f;

  // How many coins a judgement earns; `previous` for any judgement that
  // earns no count of its own.
  static int CoinsFor(int judgeNo, int previous);

  void OnShow() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<CoinAction>& t);

 private:
  void ResetCoins();
  Seq ResetDelay();
};

}  // namespace vz
