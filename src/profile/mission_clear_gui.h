#pragma once
// The stage-clear screen. Each time it is shown it takes the gold counter
// on top of itself and plays its presentation (game time):
//   0.1 s; the stars are saved (never lowered) and this stage and the next
//   opened; "CLEAR TIME:  N SECONDS"; 0.05 s; the stars come in one by one,
//   0.5 s apart, within 2.5 s; the face changes; 0.5 s; the stage's gold is
//   paid and the chest shows; 0.8 s; the gold label and panel, and the gold
//   box when 10 s of play have gathered and an advert is ready ("GoldAdsBoxTime"
//   back to 0); 0.5 s; the buttons, without "next" after a theme's stage 20
//   (the boss follows, from the lobby); 0.5 s; the unlock announcer.
// The stars are saved before they are shown, so leaving early keeps them;
// the gold is paid only once the chest shows. "NextStage" stores the next
// stage and reloads the play scene through SceneMove.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Image;
class Label;
class VarkoDataCheck;

// "CLEAR TIME:  " + seconds rounded, with thousands grouping, + " SECONDS".
std::string ClearTimeText(float seconds);
// A whole number written with a comma between groups of three digits.
std::string GroupThousands(long long value);

// The saved play time at which a clear screen offers the gold box.
inline constexpr float kGoldBoxPlayTime = 10.0f;
// The theme's last stage: its screen has no "next" (the boss follows).
inline constexpr int kLastThemedStage = 20;

class MissionClearGUI : public Component {
  VZ_COMPONENT(MissionClearGUI)
 public:
  GameObject* GoldBoxEventGUI = nullptr;
  GameObject* NextButton = nullptr;
  GameObject* UnlockCheck = nullptr;
  GameObject* LoadingGUI = nullptr;
  std::vector<GameObject*> MnCountGUI;  // the counter's label and icon
  std::vector<GameObject*> Star;        // 3
  GameObject* Treasure = nullptr;
  GameObject* GoldGet = nullptr;
  Label* ClearTimeText = nullptr;
  Label* GoldText = nullptr;
  GameObject* BottomButton = nullptr;
  Image* Face = nullptr;
  SpriteRef FaceOff;

  void OnShow() override;
  void NextStage();
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<MissionClearGUI>& t);

 private:
  Seq ClearDelay();
  Seq StarDelay();
  Seq NextStageDelay();
  VarkoDataCheck* profile() const;
};

}  // namespace vz
