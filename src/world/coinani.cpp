/*
 * Loops a sprite renderer through a list of frames, with OnShow starting the loop and OnLoaded
 * checking what it needs.
 */
#include "world/coinani.h"

#include "platform/render.h"

namespace vz {

void Coinani::OnShow() {
  // An empty list must not get through: Spin would loop without ever reaching its wait.
  if (coin && !coinSprite.empty()) StartSequence(Spin());
}

Seq Coinani::Spin() {
  for (;;) {
    for (const SpriteRef& s : coinSprite) {
      coin->Sprite = s;
      co_await Wait(kFrameTime);
    }
  }
}

bool Coinani::OnLoaded(std::string& error) {
  if (!coin) {
    error = "coin: no sprite renderer given";
    return false;
  }
  if (coinSprite.empty()) {
    error = "coinSprite: no spin frames given";
    return false;
  }
  return true;
}

void Coinani::Describe(TypeBuilder<Coinani>& t) {
  t.Field("coin", &Coinani::coin).Field("coinSprite", &Coinani::coinSprite);
}

VZ_REGISTER(Coinani)

}  // namespace vz
