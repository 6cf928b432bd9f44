#pragma once
// Dresses the boss of the theme being fought: the saved "CurrentThemeNo"
// picks entry n of `Looks` for the boss's picture. A theme without a look
// keeps the picture the scene gives.
#include <vector>

#include "platform/object.h"

namespace vz {

class SpriteRenderer;

class BossLook : public Component {
  VZ_COMPONENT(BossLook)
 public:
  SpriteRenderer* Art = nullptr;
  std::vector<SpriteRef> Looks;  // one per theme

  bool OnLoaded(std::string& error) override;
  void OnCreate() override;
  static void Describe(TypeBuilder<BossLook>& t) { t.Field("Art", &BossLook::Art).Field("Looks", &BossLook::Looks); }
};

}  // namespace vz
