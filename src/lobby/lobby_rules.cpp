/*
 * Turns saved values into the lobby's choices and keeps no state; the first test that holds
 * decides, so the order of the tests is their priority.
 */
#include "lobby/lobby_rules.h"

#include "profile/design_tables.h"

namespace vz {

LobbyGreeting GreetingFor(int openEvent, float goldAdsBoxTime, bool advertReady, int openMissionListGUI) {
  if (openEvent == 0) return LobbyGreeting::Gift;
  if (goldAdsBoxTime >= kGoldAdsBoxTime && advertReady) return LobbyGreeting::Advert;
  return openMissionListGUI == 1 ? LobbyGreeting::List : LobbyGreeting::Map;
}

const char* GreetingName(LobbyGreeting g) {
  switch (g) {
    case LobbyGreeting::Gift: return "gift";
    case LobbyGreeting::Advert: return "advert";
    case LobbyGreeting::List: return "list";
    case LobbyGreeting::Map: break;
  }
  return "map";
}

StageEntry StageEntryFor(int stageNo, int theme, int openFlag, int themeStars, int bossClear) {
  if (theme < 0 || theme >= kThemeCount) return StageEntry::Keep;
  if (openFlag == 0) return StageEntry::Closed;
  if (openFlag != 1) return StageEntry::Keep;
  if (stageNo != kBossStageNo) return StageEntry::Open;
  // For stage 21 with its flag at 1, 29 stars give BossShort even if the boss was beaten; 30 let
  // bossClear decide.
  if (themeStars < kBossStars) return StageEntry::BossShort;
  return bossClear == 0 ? StageEntry::BossOpen : StageEntry::BossDone;
}

StageExit StageExitFor(int totalStageNo) {
  if (totalStageNo == 1) return StageExit::Tutorial;
  // The lower bound keeps 0 out, as its remainder is 0 too: 42 is a boss, 43 a stage.
  if (totalStageNo > 0 && totalStageNo % kStagesPerTheme == 0) return StageExit::Boss;
  return StageExit::Stage;
}

}  // namespace vz
