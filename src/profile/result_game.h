#pragma once
// The result screen of an infinite-mode game. Each time it is shown it
// takes the gold counter on top of itself and plays (game time):
//   0.2 s; the record count-up starts alongside: "0" .. r - 2 one frame a
//   number (r the round counter), then BestCheck (a new or equalled record
//   is saved, and the theme's record goes to its leaderboard), 0.5 s, the
//   NEW RECORD mark if the areas cleared made (or equalled) the record,
//   "(Best: N)", and the stage's own "BEST RECORD: N" label brought up to
//   the same record;
//   1 s; the falling leaves, and the back key's exit pop-up is closed for
//   good (NoPopUP); 1 s; the game's gold is paid; 0.1 s; the chest if any
//   gold came; 1 s; the gold label and panel, and the gold box whenever an
//   advert is ready ("GoldAdsBoxTime" back to 0); 0.5 s; the buttons, and
//   "NEW BEST COMBO: N" on its own line if the game's combo is the theme's
//   new best (a best combo alone never shows NEW RECORD); 0.5 s; the unlock
//   announcer.
// Its buttons open the leaderboard (OpenRanking) and the sharing panel
// (ScreenShare); the ways out are SceneMove's.
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Label;
class VarkoDataCheck;

// The number the count-up shows at step i: i - 1, never below 0.
std::string CountUpText(int i);

class Result_GAME : public Component {
  VZ_COMPONENT(Result_GAME)
 public:
  GameObject* UnlockCheck = nullptr;
  GameObject* GoldBoxEventGUI = nullptr;
  GameObject* ShareGUI = nullptr;
  Label* BeforeBestText = nullptr;
  GameObject* TotalEXPGUI = nullptr;
  GameObject* FallingLeafs = nullptr;
  std::vector<GameObject*> MnCountGUI;  // the counter's label and icon
  Label* BestStageClearText = nullptr;
  GameObject* BestMarkGUI = nullptr;
  GameObject* Buttons = nullptr;
  GameObject* Treasure = nullptr;
  Label* GoldText = nullptr;
  GameObject* GoldGet = nullptr;
  // Optional: the new best combo's line and its label, and the stage's
  // record label that the screen brings up to date.
  GameObject* BestComboGUI = nullptr;
  Label* BestComboText = nullptr;
  Label* BestRecordText = nullptr;

  void OnShow() override;
  void OpenRanking();
  void ScreenShare();
  void BestComboCheck();
  void BestStageClearChecking();

  static void Describe(TypeBuilder<Result_GAME>& t);

 private:
  Seq ResultDelay();
  Seq BestStageClearCheck();
  VarkoDataCheck* profile() const;
  bool comboChecked_ = false;
};

}  // namespace vz
