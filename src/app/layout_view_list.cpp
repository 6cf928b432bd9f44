// The screens --check-layout looks at, and how a player reaches each: the
// scene, the save it starts from, a few presses or the bot, and the moment
// looked at, once the screen has settled.
#include "app/layout_views.h"

namespace vz {
namespace {

// A profile that has had its welcome gift and names a stage.
const std::vector<std::string> kLobby = {"--set", "_openEvent=1", "--set", "StageNo=1"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const std::vector<LayoutView>& LayoutViews() {
  static const std::vector<LayoutView> views = {
      // The title and the opening.
      {"title", "Title", {"--set", "FirstGame=1"}, {}, 3, "scene Title"},
      {"title-tv-choice", "Title", {}, {"at 1 press @Title.StarButton"}, 2.5, "button Title/Canvas/StartButton"},
      {"opening", "Tutorial", {}, {}, 3, "scene Tutorial"},
      // A stage: its HUD in each theme, the tutorial stage, the pop-ups.
      {"play", "Play2", {"--set", "StageNo=2", "--autoplay"}, {}, 7, "stage-start"},
      {"play-theme1", "Play2", {"--set", "StageNo=2", "--set", "CurrentThemeNo=1", "--autoplay"}, {}, 7, "stage-start"},
      {"play-theme2", "Play2", {"--set", "StageNo=2", "--set", "CurrentThemeNo=2", "--autoplay"}, {}, 7, "stage-start"},
      {"tutorial-stage", "Play2", {"--set", "StageNo=1"}, {}, 6, "stage-start"},
      {"exit", "Play2", {"--set", "StageNo=2"}, {"at 8 key back"}, 9, "popup ExitGUI"},
      {"pause", "Play2", {"--set", "StageNo=2"}, {"at 8 press Canvas/BottomButtons/Pause"}, 9, "popup PauseGUI"},
      {"continue", "Play2", {"--set", "StageNo=2"}, {}, 30, "popup ContinueGUI"},
      {"game-over", "Play2", {"--set", "StageNo=2", "--ads", "none"}, {}, 33, "end-screen GameOverGUI"},
      {"stage-clear", "Play2", {"--set", "StageNo=2", "--autoplay"}, {}, 45, "popup MissionClearGUI"},
      {"stage-clear-gold-box", "Play2", {"--set", "StageNo=2", "--setf", "GoldAdsBoxTime=10", "--autoplay"}, {}, 43,
       "gold-box offer"},
      {"stage-clear-unlock", "Play2", {"--set", "StageNo=2", "--set", "NinjaLevel=3", "--autoplay"}, {}, 47,
       "popup UnlockGUI"},
      {"result", "Play2", {"--set", "StageNo=21", "--ads", "none"}, {}, 36, "popup Result_GAME"},
      // The platform's screens over the game.
      {"advert", "Play2", {"--set", "StageNo=2"}, {"at 29 press @Continue2GUI.YesContinue"}, 31,
       "overlay AdvertPlayer"},
      {"share", "Play2", {"--set", "StageNo=21", "--ads", "none"}, {"at 35 press @Result_GAME.ScreenShare"}, 35.3,
       "button Canvas/ResultGUI/Buttons/Share"},
      {"achievements", "MainLobby2", With(kLobby, {"--games-service", "online"}),
       {"at 2 press @MainLobby2.OpenAchievement"}, 3, "overlay GamesAchievements"},
      {"leaderboards", "MainLobby2", With(kLobby, {"--games-service", "online"}), {"at 2 press @MainLobby2.OpenRanking"},
       3, "overlay GamesLeaderboards"},
      // The lobby and its windows.
      {"lobby-gift", "MainLobby2", {"--set", "StageNo=1"}, {}, 3, "lobby greeting gift"},
      {"lobby", "MainLobby2", kLobby, {}, 3, "lobby greeting map"},
      {"lobby-stages", "MainLobby2", kLobby, {"at 2 press @MainLobby2.ThemeSelecting 0"}, 4.5, "popup MissionListGUI"},
      {"lobby-stages-boss-short", "MainLobby2", With(kLobby, {"--set", "Theme0StageClear_21=1"}),
       {"at 2 press @MainLobby2.ThemeSelecting 0"}, 4.5, "popup MissionListGUI"},
      {"lobby-roster", "MainLobby2", kLobby, {"at 2 press @NinjaManagerGUI.OpenNinjaGUI"}, 3.5, "ninja-page 0"},
      {"lobby-shop", "MainLobby2", kLobby, {"at 2 press @ShopManager.OpenShopGUI"}, 3.5, "popup ShopManager"},
      {"lobby-settings", "MainLobby2", kLobby, {"at 2 press @MainLobby2.OpenSettingGUI"}, 3.5, "popup SettingGUI"},
      {"lobby-rate", "MainLobby2", With(kLobby, {"--set", "Theme0StageClear_5=1"}), {}, 3, "popup RateGUI"},
      {"lobby-gold-box", "MainLobby2", With(kLobby, {"--setf", "GoldAdsBoxTime=10"}), {}, 3, "gold-box offer"},
      {"lobby-unlock", "MainLobby2", With(kLobby, {"--set", "NinjaLevel=3"}), {}, 3, "popup UnlockGUIInLobby"},
      {"lobby-exit", "MainLobby2", kLobby, {"at 2 key back"}, 3, "popup ExitGUI"},
      // The roster's other pages: it opens on the chosen ninja's.
      {"roster-page1", "MainLobby2", With(kLobby, {"--set", "HeroNo=7", "--set", "HasNinjaNo7=1", "--set", "MNCount=30000"}),
       {"at 2 press @NinjaManagerGUI.OpenNinjaGUI"}, 3.5, "ninja-page 1"},
      {"roster-page2", "MainLobby2", With(kLobby, {"--set", "HeroNo=10", "--set", "HasNinjaNo10=1", "--set", "MNCount=30000"}),
       {"at 2 press @NinjaManagerGUI.OpenNinjaGUI"}, 3.5, "ninja-page 2"},
      // The boss and the duel.
      {"boss", "Boss", {"--set", "CurrentThemeNo=0", "--autoplay"}, {}, 6, "boss-start"},
      {"boss-victory", "Boss", {"--set", "CurrentThemeNo=0", "--autoplay"}, {}, 37, "boss-end victory"},
      {"boss-defeat", "Boss", {"--set", "CurrentThemeNo=0"}, {}, 9, "boss-end defeat"},
      {"versus", "Versus", {"--autoplay"}, {}, 5, "scene Versus"},
      {"versus-result", "Versus", {"--autoplay"}, {}, 24.5, "versus match winner"},
  };
  return views;
}

}  // namespace vz
