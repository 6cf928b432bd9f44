#pragma once
// The gold counter's label in the play scene. It sits on the stage flow's
// object, which hands it every request to redraw the gold; redrawing also
// saves the profile, so gold paid by a coin is never lost. From its first
// count on, the label also shows the profile's gold before every frame is
// drawn, so gold paid without a redraw (an advert's, the stage's) shows at
// once all the same.
#include <string>

#include "platform/object.h"
#include "platform/seq.h"
#include "links/stage_links.h"

namespace vz {

class Label;

class MnCountGUI : public Component, public CoinCounterLink {
  VZ_COMPONENT(MnCountGUI)
 public:
  Label* MNCountText = nullptr;

  // "X" and the gold, no space between.
  static std::string GoldText(int gold) { return "X" + std::to_string(gold); }

  void MnCounting() override;
  void OnStart() override;
  void OnLateUpdate() override;

  static void Describe(TypeBuilder<MnCountGUI>& t);

 private:
  Seq FirstCount();
  void ShowGold();
  bool counted_ = false;
};

}  // namespace vz
