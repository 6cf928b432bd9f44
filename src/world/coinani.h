#pragma once
// A coin's spin: while its object is shown it steps through the spin frames,
// 0.05 s each, starting from the first every time it is shown.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class SpriteRenderer;

class Coinani : public Component {
  VZ_COMPONENT(Coinani)
 public:
  SpriteRenderer* coin = nullptr;
  std::vector<SpriteRef> coinSprite;

  static constexpr float kFrameTime = 0.05f;

  void OnShow() override;

  static void Describe(TypeBuilder<Coinani>& t);

 private:
  Seq Spin();
};

}  // namespace vz
