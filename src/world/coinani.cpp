/*
 * Loops a renderer through its sprites in an endless sequence; the emptiness check before starting
 * it matters, because an empty list would loop without ever waiting.
 */
#include "world/coinani.h"

#include "platform/render.h"

namespace vz {

void Coinani::OnShow() {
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

void Coinani::Describe(TypeBuilder<Coinani>& t) {
  t.Field("coin", &Coinani::coin).Required().Field("coinSprite", &Coinani::coinSprite).Required();
}

VZ_REGISTER(Coinani)

}  // namespace vz
