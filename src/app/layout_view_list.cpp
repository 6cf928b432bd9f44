// The screens --check-layout looks at, and how a player reaches each: the
// scene, the save it starts from, a few presses or the bot, and the moment
// looked at, once the screen has settled.
#include "app/layout_views.h"

#include "profile/save_keys.h"

namespace vz {
namespace {

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b,
                              const std::vector<std::string>& c = {}) {
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

// The options that start a run from a save holding `value` under `key`.
std::vector<std::string> Saved(const PrefKey<int>& key, int value) {
  return {"--set", std::string(key.Text()) + "=" + std::to_string(value)};
}
std::vector<std::string> Saved(const PrefKey<float>& key, int value) {
  return {"--setf", std::string(key.Text()) + "=" + std::to_string(value)};
}

// A profile that has had its welcome gift and names a stage.
const std::vector<std::string> kLobby = With(Saved(keys::_openEvent, 1), Saved(keys::StageNo, 1));

}  // namespace

const std::vector<LayoutView>& LayoutViews() {
  static const std::vector<LayoutView> views = {
      // The title and the opening.
      {"title", "Title", Saved(keys::FirstGame, 1), {}, 3, "scene Title"},
      {"title-tv-choice", "Title", {}, {"at 1 press @Title.StarButton"}, 2.5, "button Title/Canvas/StartButton"},
      {"opening", "Tutorial", {}, {}, 3, "scene Tutorial"},
      // A stage: its HUD in each theme, the tutorial stage, the pop-ups.
      {"play", "Play2", With(Saved(keys::StageNo, 2), {"--autoplay"}), {}, 7, "stage-start"},
      {"play-theme1", "Play2", With(Saved(keys::StageNo, 2), Saved(keys::CurrentThemeNo, 1), {"--autoplay"}), {}, 7, "stage-start"},
      {"play-theme2", "Play2", With(Saved(keys::StageNo, 2), Saved(keys::CurrentThemeNo, 2), {"--autoplay"}), {}, 7, "stage-start"},
      {"tutorial-stage", "Play2", Saved(keys::StageNo, 1), {}, 6, "stage-start"},
      // A missed slash's stamp above the screens, and below them (with its
      // hint) where the enemies stand high.
      {"miss", "Play2", Saved(keys::StageNo, 5), {"at 6.7 swipe 500 900 1300 900"}, 7.6, "judge 0"},
      {"miss-low", "Play2", With(Saved(keys::StageNo, 5), Saved(keys::CurrentThemeNo, 1)), {"at 7.5 swipe 500 900 1300 900"},
       8.3, "judge 0"},
      {"exit", "Play2", Saved(keys::StageNo, 2), {"at 8 key back"}, 9, "popup ExitGUI"},
      {"pause", "Play2", Saved(keys::StageNo, 2), {"at 8 press Canvas/BottomButtons/Pause"}, 9, "popup PauseGUI"},
      {"continue", "Play2", Saved(keys::StageNo, 2), {}, 30, "popup ContinueGUI"},
      {"game-over", "Play2", With(Saved(keys::StageNo, 2), {"--ads", "none"}), {}, 33, "end-screen GameOverGUI"},
      {"stage-clear", "Play2", With(Saved(keys::StageNo, 2), {"--autoplay"}), {}, 45, "popup MissionClearGUI"},
      {"stage-clear-gold-box", "Play2", With(Saved(keys::StageNo, 2), Saved(keys::GoldAdsBoxTime, 10), {"--autoplay"}), {}, 43,
       "gold-box offer"},
      {"stage-clear-unlock", "Play2", With(Saved(keys::StageNo, 2), Saved(keys::NinjaLevel, 3), {"--autoplay"}), {}, 47,
       "popup UnlockGUI"},
      {"result", "Play2", With(Saved(keys::StageNo, 21), {"--ads", "none"}), {}, 36, "popup Result_GAME"},
      // The platform's screens over the game.
      {"advert", "Play2", Saved(keys::StageNo, 2), {"at 29 press @Continue2GUI.YesContinue"}, 31,
       "overlay AdvertPlayer"},
      {"share", "Play2", With(Saved(keys::StageNo, 21), {"--ads", "none"}), {"at 35 press @Result_GAME.ScreenShare"}, 35.3,
       "button Canvas/ResultGUI/Buttons/Share"},
      {"achievements", "MainLobby2", With(kLobby, {"--games-service", "online"}),
       {"at 2 press @MainLobby2.OpenAchievement"}, 3, "overlay GamesAchievements"},
      {"leaderboards", "MainLobby2", With(kLobby, {"--games-service", "online"}), {"at 2 press @MainLobby2.OpenRanking"},
       3, "overlay GamesLeaderboards"},
      // The lobby and its windows.
      {"lobby-gift", "MainLobby2", Saved(keys::StageNo, 1), {}, 3, "lobby greeting gift"},
      {"lobby", "MainLobby2", kLobby, {}, 3, "lobby greeting map"},
      {"lobby-stages", "MainLobby2", kLobby, {"at 2 press @MainLobby2.ThemeSelecting 0"}, 4.5, "popup MissionListGUI"},
      {"lobby-stages-boss-short", "MainLobby2", With(kLobby, Saved(keys::ThemeStageClear(0, 21), 1)),
       {"at 2 press @MainLobby2.ThemeSelecting 0"}, 4.5, "popup MissionListGUI"},
      {"lobby-roster", "MainLobby2", kLobby, {"at 2 press @NinjaManagerGUI.OpenNinjaGUI"}, 3.5, "ninja-page 0"},
      {"lobby-shop", "MainLobby2", kLobby, {"at 2 press @ShopManager.OpenShopGUI"}, 3.5, "popup ShopManager"},
      {"lobby-settings", "MainLobby2", kLobby, {"at 2 press @MainLobby2.OpenSettingGUI"}, 3.5, "popup SettingGUI"},
      {"lobby-rate", "MainLobby2", With(kLobby, Saved(keys::ThemeStageClear(0, 5), 1)), {}, 3, "popup RateGUI"},
      {"lobby-gold-box", "MainLobby2", With(kLobby, Saved(keys::GoldAdsBoxTime, 10)), {}, 3, "gold-box offer"},
      {"lobby-unlock", "MainLobby2", With(kLobby, Saved(keys::NinjaLevel, 3)), {}, 3, "popup UnlockGUIInLobby"},
      {"lobby-exit", "MainLobby2", kLobby, {"at 2 key back"}, 3, "popup ExitGUI"},
      // The roster's other pages: it opens on the chosen ninja's.
      {"roster-page1", "MainLobby2", With(kLobby, With(Saved(keys::HeroNo, 7), Saved(keys::HasNinjaNo(7), 1), Saved(keys::MNCount, 30000))),
       {"at 2 press @NinjaManagerGUI.OpenNinjaGUI"}, 3.5, "ninja-page 1"},
      {"roster-page2", "MainLobby2", With(kLobby, With(Saved(keys::HeroNo, 10), Saved(keys::HasNinjaNo(10), 1), Saved(keys::MNCount, 30000))),
       {"at 2 press @NinjaManagerGUI.OpenNinjaGUI"}, 3.5, "ninja-page 2"},
      // The boss and the duel.
      {"boss", "Boss", With(Saved(keys::CurrentThemeNo, 0), {"--autoplay"}), {}, 6, "boss-start"},
      {"boss-victory", "Boss", With(Saved(keys::CurrentThemeNo, 0), {"--autoplay"}), {}, 37, "boss-end victory"},
      {"boss-defeat", "Boss", Saved(keys::CurrentThemeNo, 0), {}, 9, "boss-end defeat"},
      {"versus", "Versus", {"--autoplay"}, {}, 5, "scene Versus"},
      {"versus-result", "Versus", {"--autoplay"}, {}, 24.5, "versus match winner"},
  };
  return views;
}

}  // namespace vz
