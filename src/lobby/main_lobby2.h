#pragma once
// The lobby controller of "MainLobby2", the hub between plays: gold and
// grade, the theme map (a button, a lock mark and an infinite-mode entry
// per theme), the stage list, and the ways out to a stage, an infinite
// run, a boss or the tutorial.
//
// Entering (from the first frame):
//   loading cover; 0.5 s; gold "X " + gold, grade name of the level row,
//   both following the profile from then on (no payer redraws them);
//   0.8 s; cover off; one greeting (GreetingFor, lobby_rules.h):
//     gift    the welcome pop-up, 50000 gold saved, "_openEvent" = 1 (its
//             close button restores the view and starts the music);
//     advert  the advert-gold box over the theme map, "GoldAdsBoxTime" = 0
//             whether or not the advert is then watched;
//     list    the stage list of the saved theme, music;
//     map     the theme map, music;
//   the rating check (once in a profile's life, after stage 5 of theme 0
//   has opened); 0.8 s; earned achievements sent again.
// Traces "lobby greeting gift|advert|list|map" as it greets and
// "popup OpenEvent" for the gift.
//
// Every way out covers the screen, stores what the next scene reads, and
// loads it 0.3 s later (0.5 s for the tutorial). It first puts the game
// time scale back to 1, so a lobby frozen under the exit question still
// leaves, and only the first way out asked for is taken.
#include <optional>
#include <string>
#include <vector>

#include "links/lobby_links.h"
#include "platform/object.h"
#include "platform/seq.h"
#include "profile/save_keys.h"

namespace vz {

class Button;
class Label;

class MainLobby2 : public Component, public LobbyLink {
  VZ_COMPONENT(MainLobby2)
 public:
  static constexpr int kWelcomeGold = 50000;
  static constexpr double kCoverWait = 0.5;
  static constexpr double kLabelWait = 0.8;
  static constexpr double kAfterGreetingWait = 0.8;
  static constexpr double kHeroJumpWait = 0.5;
  static constexpr double kListWait = 0.5;
  static constexpr double kLeaveWait = 0.3;
  static constexpr double kTutorialWait = 0.5;
  // The rating prompt waits for stage 5 of the first theme to open.
  static constexpr int kRateStage = 5;

  // ---- set in the scene ----
  GameObject* OpenEvent = nullptr;
  GameObject* RateGUI = nullptr;
  GameObject* GoldBoxEventGUI = nullptr;
  GameObject* MissionListGUI = nullptr;
  GameObject* SettingGUI = nullptr;
  GameObject* Hero = nullptr;
  std::vector<GameObject*> InfinityButton;
  GameObject* LoadingGUI = nullptr;
  std::vector<Button*> ThemeSelect;
  std::vector<GameObject*> Lock;
  Label* GradeNameText = nullptr;
  Label* MNCountText = nullptr;
  int CurrentThemeCount = 3;
  std::vector<GameObject*> DestroyObjects;
  // The row of buttons at the bottom, and the windows that cover it (the
  // stage list, the roster): while one of them shows, the row is hidden,
  // labels and all, rather than left peeking out below the window.
  GameObject* MenuRow = nullptr;
  std::vector<GameObject*> MenuCovers;

  // ---- state ----
  int CurrentThemeNo = 0;
  bool IsBonusTime = false;
  int _openEvent = 0;
  int _firstPlay = 0;

  // LobbyLink
  bool IsPopUp() const override { return isPopUp_; }
  void SetIsPopUp(bool on) override { isPopUp_ = on; }
  void SetIsBonusTime(bool on) override { IsBonusTime = on; }
  int OpenMissionListGUI() const override { return openMissionListGUI_; }
  void SetOpenMissionListGUI(int value) override { openMissionListGUI_ = value; }
  bool IsMissionListPopUp() const override { return isMissionListPopUp_; }
  void ThemeCheck() override;
  void OffBlackHoleEffect() override;
  void MNCountTexting() override;
  void GotoTheme(int stageNo) override;
  void GotoBoss() override;
  void GotoTutorial() override;

  void ThemeSelecting(int no);
  void OpenStage(int no);
  void GotoInfiniy(int themeNo);
  void OpenSettingGUI();
  void CloseSettingGUI();
  void OpenEventClose();
  void Rate();
  void OpenRanking();
  void OpenAchievement();
  void DetroyObject();
  void ThemeOpenCheck();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<MainLobby2>& t);

 private:
  Seq Entering();
  Seq ThemeSelected();
  Seq Leave(std::string scene, double wait);
  void StartLeaving(std::string scene, double wait);
  void PlayLobbySound();
  void StoreInt(const PrefKey<int>& key, int value);
  void GradeTexting();
  void ShowLabels();

  int openMissionListGUI_ = 0;
  bool isMissionListPopUp_ = false;
  bool isPopUp_ = false;
  bool leaving_ = false;
  SeqId themeSelected_{};
  bool soundAfterGoldBox_ = false;  // the gold box greeted: the lobby's music waits for it to close
  bool labelsBound_ = false;        // the gold and the grade follow the profile from now on
  std::optional<int> shownLevel_;   // the level whose grade the label shows
};

}  // namespace vz
