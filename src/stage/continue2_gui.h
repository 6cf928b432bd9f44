#pragma once
// The continue offer: after the hero's death, one continue for a watched
// rewarded advert. The pop-up shows a countdown bar and a yes and a no
// button; its opening animation calls ContinueStart, which starts the
// countdown. Yes hides the buttons and asks GM2 for the advert; no, or the
// countdown running out, ends the stage (code 2 in the infinite mode, 0
// otherwise). The advert bridge then either pays the reward
// (ContinueResult: the hero is revived) or reports that none comes
// (ContinueRefused: skipped, failed, or no advert ready at the request);
// the offer is hidden by then, so a refusal ends the stage the way the
// countdown would have, instead of leaving it waiting.
//
// _second is the countdown's start (5 unless the scene sets another) and is
// not refilled when the pop-up is shown again.
#include "links/service_links.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace vz {

class GM2;

class Continue2GUI : public Component, public ContinueRewardLink {
  VZ_COMPONENT(Continue2GUI)
 public:
  GameObject* OptionButton = nullptr;  // the yes / no row, hidden while an advert plays
  Bar* TimeBar = nullptr;              // the seconds left
  bool _isCountStart = false;
  float _second = 5;

  void ContinueStart();
  void YesContinue();
  void NoContinue();
  void ContinueResult() override;
  void ContinueRefused() override;

  void OnShow() override;
  void OnUpdate() override;

  static void Describe(TypeBuilder<Continue2GUI>& t);

 private:
  GM2* gm() const;
  // The stage's end when no continue is taken, by the mode it is played in.
  void EndStage();
};

}  // namespace vz
