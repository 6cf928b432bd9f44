#pragma once
// The stage flow of the play scene: opens the stage, hands each swipe to
// the hero's slash check, shows the judgement, moves play on to the next
// area and ends the stage. Owns the flags every other component of the
// scene reads.
//
// One slash, end to end:
//   swipe (DragMoving, while Available) -> GM2::Slash: the maps freeze
//   (AreaMaps.FrameOff), IsMapStop -> Hero2::MorunCheckDelay shows the
//   check object -> each enemy it touches while IsMapStop calls
//   HeroLink.MorunTouch -> the hero's judgement (kJudge*, stage_codes.h):
//   TrueVarko / SuperVarko / FailVarko here, banner, time bonus, coins ->
//   the hero reaches the next area (AreaNoCheck -> Hero2::AreaAdd) ->
//   NextAreaDelay: mission check, next pattern, input open again.
//
// Who writes the flags (everything else only reads them):
//   IsGameStart, IsMapStop, IsFeverOn, EndNo     this class
//   IsPlayTime, Available, NoPopUP               this class and Hero2
//   Available, DragCancel                        also DragMoving (the swipe)
//   IsMorunDie                                   this class; taken by the
//                                                map left (TakeMorunDie)
//   IsCameraMove                                 this class; CameraFollow clears it
//   IsSlow                                       Slow (the slow-motion item)
//   ContinueYes                                  Hero2 (the continue decision)
//   Adviewed                                     ContinuAds; AdvertWatched clears it
//   IsCleared, IsMuhan                           MissionDataCheck, through
//                                                StageFlowLink (MarkCleared, MarkMuhan)
#include <string>
#include <vector>

#include "links/stage_links.h"
#include "links/stage_codes.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class Hero2;
class VarkoDataCheck;
class Limitime;
struct NinjaRow;

class GM2 : public Component, public StageFlowLink {
  VZ_COMPONENT(GM2)
 public:
  // ---- state ----
  int EndNo = kEndGameOver;  // links/stage_codes.h
  bool IsGameStart = false;
  bool IsPlayTime = false;
  bool Available = false;
  bool DragCancel = false;
  bool IsMapStop = false;
  bool NoPopUP = false;
  bool IsCameraMove = false;
  bool IsFeverOn = false;
  bool IsMorunDie = false;
  bool IsSlow = false;
  bool ContinueYes = false;
  bool Adviewed = false;
  bool IsCleared = false;
  bool IsMuhan = false;
  int PatternNo = 0;
  bool _isloaded = false;

  // ---- scene objects ----
  GameObject* GameStartGUI = nullptr;
  GameObject* MissionInfoGUI = nullptr;
  std::vector<GameObject*> TutorialBox;  // 4
  GameObject* NextAreaGUI = nullptr;
  GameObject* RoundTime = nullptr;
  Label* RoundText = nullptr;
  GameObject* TimeBar = nullptr;
  GameObject* BottomButtons = nullptr;
  GameObject* NinjaVrkoButtonGUI = nullptr;
  GameObject* Finger = nullptr;
  GameObject* FeverEvent = nullptr;
  std::vector<GameObject*> FeverMark;  // 3
  GameObject* Fade = nullptr;
  GameObject* MorunGUI = nullptr;
  Label* MorunComboText = nullptr;
  GameObject* CautionGUI = nullptr;
  GameObject* ContinueGUI = nullptr;
  GameObject* GameSet = nullptr;
  GameObject* MissionClearGUI = nullptr;
  GameObject* GameOverGUI = nullptr;
  GameObject* ResultGUI = nullptr;
  AudioSource* InGameBGM = nullptr;
  std::vector<ClipRef> InGameBGMClip;  // 0 themed stages, 1 infinite mode
  Label* CurrentStatusText = nullptr;
  // The stamp a missed slash shows (a MissStamp); none in a trimmed scene.
  GameObject* MissGUI = nullptr;

  // ---- operations ----
  void Slash();
  void SuperVarko();
  void TrueVarko();
  void FailVarko();
  void TimeAdd(float value);
  void Damage();
  void AllEnemyDie(int no);
  void NextArea();
  void ContinuAds();
  void GameOver(int value);  // value: an end code, kEnd*
  void ChooseEnd();
  void FeverCountCheck();
  void FeverMarkCheck(int value);
  void Tutorial(int no);
  void TutorialClose();
  void MnCounting() override;

  // ---- the stage flow as the rest of the scene sees it ----
  bool GameStarted() const override { return IsGameStart; }
  bool MapsStopped() const override { return IsMapStop; }
  bool SlowMotion() const override { return IsSlow; }
  bool TakeMorunDie() override;
  void ShowPatternNo(int patternNo) override { PatternNo = patternNo; }
  void MarkMuhan() override { IsMuhan = true; }
  void MarkCleared() override { IsCleared = true; }
  void AdvertWatched() override { Adviewed = false; }
  void SetNoPopUP(bool on) override { NoPopUP = on; }
  // The tap prompt after a judgement: a good slash hides it, a failed one
  // shows it again (TapToSlash::ShownAtStart says when it opens a stage)
  // and stamps MissGUI, saying too early or too late where the pattern can.
  void SlashJudged(bool good);

  // ---- timed sequences (also started on this instance by the hero) ----
  Seq GameStartDelay();
  Seq TutorialCloseDelay();
  Seq FeverMarkCheckDelay(int value);
  Seq SuperVarkoDelay();
  Seq SlashDelay();
  Seq FailVarkoDelay();
  Seq AllEnemyDieDelay(int no);
  Seq NextAreaDelay();
  Seq GameoverChooseDelay();
  Seq GameoverDelay();
  Seq MissionClearDelay();
  Seq MuhanClearDelay();
  Seq TutorialDelay(int no);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnAppPause(bool paused) override;

  static void Describe(TypeBuilder<GM2>& t);

 private:
  Hero2* hero() const;
  VarkoDataCheck* profile() const;
  Limitime* clock() const;
  const NinjaRow* ninja() const;
  int totalStageNo() const;
  void SetSuperButtonInteractable(bool on);
  bool over_ = false;  // GameOver has run: the stage has ended
  // The player left the app during the continue advert: once its outcome
  // is in, the stage greets him with the exit pop-up instead of playing on.
  bool exitOnReturn_ = false;
  void ResetSwipe();
  void HideFeverMarks();
};

}  // namespace vz
