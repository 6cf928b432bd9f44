/*
 * Drives the lobby from its loading cover to the next scene: OnCreate reads the saved values,
 * Entering picks one greeting from them, and the Goto methods store the player's choice and load a
 * scene after a wait. Two similar flags steer the view: openMissionListGUI_ is set as soon as a
 * theme is pressed, isMissionListPopUp_ when the list is really shown. OffBlackHoleEffect and
 * ThemeCheck hide and restore the map's infinity entries around the windows. The profile is looked
 * up afresh wherever it is needed, and a missing one skips the steps that depend on it.
 */
#include "lobby/main_lobby2.h"

#include <string>
#include <utility>

#include "links/service_links.h"
#include "lobby/lobby_rules.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "platform/ui.h"
#include "profile/design_tables.h"
#include "profile/save_keys.h"
#include "profile/varko_data_check.h"

namespace vz {

void MainLobby2::StoreInt(const PrefKey<int>& key, int value) { WriteKey(engine().prefs, key, value); }

void MainLobby2::OnCreate() {
  Engine& e = engine();
  _firstPlay = ReadKey(e.prefs, keys::_firstPlay);
  _openEvent = ReadKey(e.prefs, keys::_openEvent);
  e.SetResolution(1920, 1080, true);
  e.SetTargetFrameRate(30);
  Show(LoadingGUI, true);
  // Entering chooses its greeting and theme from these copies, so they are read here, before
  // OnStart starts it.
  CurrentThemeNo = ReadKey(e.prefs, keys::CurrentThemeNo);
  openMissionListGUI_ = ReadKey(e.prefs, keys::OpenMissionListGUI);
}

void MainLobby2::OnStart() { StartSequence(Entering()); }

Seq MainLobby2::Entering() {
  Show(LoadingGUI, true);
  co_await Wait(kCoverWait);

  // From here on the gold and the grade show the profile's values before
  // every frame is drawn (OnLateUpdate): whoever pays or raises the level
  // (the gift, the gold box, the shop, a ninja bought) tells nobody.
  labelsBound_ = true;
  // Filled while the cover still hides them; the cover goes kLabelWait later.
  ShowLabels();
  co_await Wait(kLabelWait);

  Show(LoadingGUI, false);
  auto* p = scene().Single<VarkoDataCheck>();
  // Without a profile the play time counts as 0, which is below kGoldAdsBoxTime and so rules out
  // the advert offer.
  const float playTime = p ? p->GoldAdsBoxTime : 0.0f;
  // VideoADSReady tells whether an advert has been ready at some time in this scene, not whether
  // one is ready now. With _openEvent 1, 12 seconds of play, true here and a list flag of 1 the
  // greeting is Advert; with 9 seconds the same save gives List.
  const LobbyGreeting greeting =
      GreetingFor(_openEvent, playTime, Link<AdvertLink>(scene()).VideoADSReady(), openMissionListGUI_);
  Trace("lobby", std::string("greeting ") + GreetingName(greeting));
  switch (greeting) {
    case LobbyGreeting::Gift:
    {
      // The map behind the gift already shows the open themes unchained;
      // they take presses once the gift is closed.
      if (p)
        for (int i = 0; i < CurrentThemeCount && InSlots(i) && i < static_cast<int>(Lock.size()); ++i)
          if (p->OpenTheme[i] == 1) Show(Lock[i], false);
      Show(OpenEvent, true);
      Trace("popup", "OpenEvent");
      // The gift and its "given" mark are one change: never paid twice.
      PrefsStore::Batch change(engine().prefs);
      if (p) p->GoldCount(kWelcomeGold);
      _openEvent = 1;
      StoreInt(keys::_openEvent, 1);
      break;
    }
    case LobbyGreeting::Advert:
      Show(GoldBoxEventGUI, true);
      ThemeCheck();
      // The map is this visit's view now, though the saved flag still says
      // the list (the next visit after a stage opens it again): every
      // pop-up that closes over the map must put its vortex back.
      openMissionListGUI_ = 0;
      soundAfterGoldBox_ = true;
      // The profile's value and the saved one are cleared together, so the next offer again needs
      // kGoldAdsBoxTime seconds of play.
      if (p) p->GoldAdsBoxTime = 0;
      WriteKey(engine().prefs, keys::GoldAdsBoxTime, 0.0f);
      break;
    case LobbyGreeting::List:
      OpenStage(CurrentThemeNo);
      PlayLobbySound();
      break;
    case LobbyGreeting::Map:
      ThemeCheck();
      PlayLobbySound();
      break;
  }
  // Runs after whichever greeting was chosen, so the rating question can appear along with any of
  // them.
  Rate();
  co_await Wait(kAfterGreetingWait);
  Link<GamesBoardsLink>(scene()).AllAchieveCheck();
}

void MainLobby2::OnUpdate() {
  if (MenuRow) {
    bool covered = false;
    // One shown window is enough to hide the row, and empty slots are skipped. Show is called only
    // when the row's state has to change, not every frame.
    for (GameObject* w : MenuCovers) covered = covered || (w && w->activeSelf());
    if (MenuRow->activeSelf() == covered) Show(MenuRow, !covered);
  }
  // The gold box's greeting holds the lobby's music back; it starts once
  // the box has closed, however it closed.
  if (soundAfterGoldBox_ && (!GoldBoxEventGUI || !GoldBoxEventGUI->activeSelf())) {
    // Cleared first, so the music starts once per box. A null GoldBoxEventGUI counts as closed and
    // lets it start on the next update.
    soundAfterGoldBox_ = false;
    PlayLobbySound();
  }
}

void MainLobby2::PlayLobbySound() {
  if (auto* sound = gameObject->GetComponent<AudioSource>()) sound->Play();
}

// Only opens, never closes: a theme whose flag is not 1 keeps the button, lock and entry it has.
// With three themes and OpenTheme 1, 1, 0, buttons 0 and 1 become pressable and lose their locks,
// and theme 2 is left alone. InSlots ends the loop at the first index it refuses, before the
// profile's arrays are read with it.
void MainLobby2::ThemeCheck() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p) return;
  for (int i = 0; i < CurrentThemeCount && InSlots(i); ++i) {
    if (p->OpenTheme[i] == 1) {
      if (i < static_cast<int>(ThemeSelect.size()) && ThemeSelect[i]) ThemeSelect[i]->Interactable = true;
      if (i < static_cast<int>(Lock.size())) Show(Lock[i], false);
    }
    if (p->InfinityOpen[i] == 1 && i < static_cast<int>(InfinityButton.size())) Show(InfinityButton[i], true);
  }
}

// Hides every entry without noting which were shown; ThemeCheck works that out again from
// InfinityOpen.
void MainLobby2::OffBlackHoleEffect() {
  for (GameObject* entry : InfinityButton) Show(entry, false);
}

void MainLobby2::MNCountTexting() {
  auto* p = scene().Single<VarkoDataCheck>();
  if (!p || !MNCountText) return;
  std::string text = "X " + std::to_string(p->MNCount);
  // This runs every frame once labelsBound_ is set, so the label is touched only when its text
  // really changes.
  if (MNCountText->Text != text) MNCountText->Text = std::move(text);
}

void MainLobby2::GradeTexting() {
  auto* p = scene().Single<VarkoDataCheck>();
  // With no profile or no label this returns before shownLevel_ is set, so the name is still
  // filled in once both are there.
  if (!p || !GradeNameText || shownLevel_ == p->NinjaLevel) return;
  // Looked up, and a missing row reported, once per level shown.
  shownLevel_ = p->NinjaLevel;
  if (const VarkoLevelRow* row = p->GetData(p->NinjaLevel)) GradeNameText->Text = row->gradeName;
  else LogError("MainLobby2: the level table has no row " + std::to_string(p->NinjaLevel) +
                " (NinjaLevel) for the grade name");
}

void MainLobby2::ShowLabels() {
  MNCountTexting();
  GradeTexting();
}

void MainLobby2::OnLateUpdate() {
  if (labelsBound_) ShowLabels();
}

void MainLobby2::ThemeSelecting(int no) {
  if (no < 0 || no >= static_cast<int>(ThemeSelect.size()) || !ThemeSelect[no]) {
    LogError("MainLobby2.ThemeSelecting: theme " + std::to_string(no) + " has no button in ThemeSelect (" +
             std::to_string(ThemeSelect.size()) + " themes); nothing is chosen");
    return;
  }
  CurrentThemeNo = no;
  if (auto* p = scene().Single<VarkoDataCheck>()) p->CurrentThemeNo = no;
  // Set at the press, while isMissionListPopUp_ follows only after kHeroJumpWait and kListWait.
  // During the jump the two may therefore disagree, and code must pick the one it means.
  openMissionListGUI_ = 1;
  {
    PrefsStore::Batch change(engine().prefs);
    StoreInt(keys::CurrentThemeNo, no);
    StoreInt(keys::OpenMissionListGUI, 1);
  }

  if (Hero) {
    // Moved before it is shown, because the figure dresses itself and starts its jump on
    // appearing.
    Hero->SetWorldPosition(ThemeSelect[no]->gameObject->WorldPosition());
    Show(Hero, true);
  }
  Analytics& analytics = *engine().services.analytics;
  analytics.FirstTime("ThemeSelet" + std::to_string(no));
  analytics.Retention("ThemePlay" + std::to_string(no));

  // A second theme pressed during the jump takes over from the first.
  if (themeSelected_) StopSequence(themeSelected_);
  themeSelected_ = StartSequence(ThemeSelected());
}

Seq MainLobby2::ThemeSelected() {
  co_await Wait(kHeroJumpWait);
  // The entries stay on the map through the jump and go together with the hero at its end.
  OffBlackHoleEffect();
  Show(Hero, false);
  co_await Wait(kListWait);
  isMissionListPopUp_ = true;
  Show(MissionListGUI, true);
  // Forgets the handle as the sequence ends, so a later press does not try to stop one that has
  // already finished.
  themeSelected_ = {};
}

// The direct way into the list, without the hero's jump: both view flags are set and the list is
// shown in the same call. The List greeting uses it, and so does closing the gift when the list
// flag is 1.
void MainLobby2::OpenStage(int no) {
  CurrentThemeNo = no;
  // The profile read the same key, but through the check of a playable
  // stage: a save naming a theme with no stage yet would list theme 0.
  if (auto* p = scene().Single<VarkoDataCheck>()) p->CurrentThemeNo = no;
  openMissionListGUI_ = 1;
  isMissionListPopUp_ = true;
  {
    PrefsStore::Batch change(engine().prefs);
    StoreInt(keys::CurrentThemeNo, no);
    StoreInt(keys::OpenMissionListGUI, 1);
  }
  OffBlackHoleEffect();
  Show(MissionListGUI, true);
  Show(LoadingGUI, false);
}

void MainLobby2::StartLeaving(std::string name, double wait) {
  // The time scale first: the waits run on game time, and the exit
  // question leaves it all but stopped.
  engine().time.timeScale = 1;
  // Raised before the wait begins. Each Goto method tests it first, so a second press under the
  // loading cover can neither overwrite the stored choice nor start another load.
  leaving_ = true;
  StartSequence(Leave(std::move(name), wait));
}

// The name is taken by value because the sequence outlives the call that started it; a reference
// could be dangling when the wait ends.
Seq MainLobby2::Leave(std::string name, double wait) {
  co_await Wait(wait);
  engine().LoadScene(name);
}

void MainLobby2::GotoTheme(int stageNo) {
  if (leaving_) return;
  OffBlackHoleEffect();
  Show(LoadingGUI, true);
  {
    PrefsStore::Batch change(engine().prefs);
    // The theme in view is written again beside the stage, so the two are stored as a pair.
    StoreInt(keys::CurrentThemeNo, CurrentThemeNo);
    StoreInt(keys::StageNo, stageNo);
  }
  StartLeaving("Play2", kLeaveWait);
}

void MainLobby2::GotoInfiniy(int themeNo) {
  if (leaving_) return;
  Analytics& analytics = *engine().services.analytics;
  analytics.FirstTime("InfinityChoose" + std::to_string(themeNo));
  analytics.Retention("InfinityChoose" + std::to_string(themeNo));
  OffBlackHoleEffect();
  Show(LoadingGUI, true);
  {
    PrefsStore::Batch change(engine().prefs);
    // Takes the theme of the pressed entry, not CurrentThemeNo, which may still name the theme
    // chosen last; that member is left unchanged.
    StoreInt(keys::CurrentThemeNo, themeNo);
    // An infinity run loads the same Play2 scene as a stage, but stores the fixed kStagesPerTheme
    // where GotoTheme stores the stage picked by the player.
    StoreInt(keys::StageNo, kStagesPerTheme);
  }
  StartLeaving("Play2", kLeaveWait);
}

void MainLobby2::GotoBoss() {
  if (leaving_) return;
  // A boss goes by the number of its theme: with CurrentThemeNo 2, BossNo becomes 2 in the profile
  // and in the save. StageNo is not written.
  if (auto* p = scene().Single<VarkoDataCheck>()) p->BossNo = CurrentThemeNo;
  {
    PrefsStore::Batch change(engine().prefs);
    StoreInt(keys::BossNo, CurrentThemeNo);
    StoreInt(keys::CurrentThemeNo, CurrentThemeNo);
  }
  OffBlackHoleEffect();
  Show(LoadingGUI, true);
  StartLeaving("Boss", kLeaveWait);
}

// Writes no keys, so the saved theme and stage stay as they were, and waits kTutorialWait instead
// of kLeaveWait.
void MainLobby2::GotoTutorial() {
  if (leaving_) return;
  Show(LoadingGUI, true);
  StartLeaving("Tutorial", kTutorialWait);
}

void MainLobby2::OpenSettingGUI() {
  // Over the plain map the infinity entries stay as they are; they are put away only when the list
  // flag is 1.
  if (openMissionListGUI_ == 1) OffBlackHoleEffect();
  Show(SettingGUI, true);
}

void MainLobby2::CloseSettingGUI() {
  engine().time.timeScale = 1;
  // Asks whether the list is really on screen, so the map's entries are not brought back over it.
  if (!isMissionListPopUp_) ThemeCheck();
  Show(SettingGUI, false);
}

// Finishes what the Gift greeting left undone: that branch opens neither the list nor the map's
// buttons and starts no music. A list flag of 1 leads to the list of CurrentThemeNo, any other
// value to the map.
void MainLobby2::OpenEventClose() {
  Show(OpenEvent, false);
  if (openMissionListGUI_ == 1) OpenStage(CurrentThemeNo);
  else ThemeCheck();
  PlayLobbySound();
}

void MainLobby2::Rate() {
  auto* p = scene().Single<VarkoDataCheck>();
  // Asks only when entry kRateStage of theme 0 is exactly 1 and RateCount is still 0. The count
  // becomes 1 in the profile and the save before the question is shown, so it does not return even
  // if the player gives no answer.
  if (!p || p->Theme0StageClear[kRateStage] != 1 || p->RateCount != 0) return;
  p->RateCount = 1;
  StoreInt(keys::RateCount, 1);
  Show(RateGUI, true);  // the pop-up traces "popup RateGUI" itself
}

void MainLobby2::OpenRanking() { Link<GamesServiceLink>(scene()).OpenLeaderBoard(); }

void MainLobby2::OpenAchievement() { Link<GamesBoardsLink>(scene()).ShowAchievementBoard(); }

void MainLobby2::DetroyObject() {
  // The loop variable refers to the slot itself, so setting it to null empties the list's own
  // entry. A second call then finds nothing to destroy, and objects already destroyed elsewhere
  // are skipped.
  for (GameObject*& obj : DestroyObjects) {
    if (obj && !obj->destroyed()) scene().Destroy(obj);
    obj = nullptr;
  }
}

void MainLobby2::ThemeOpenCheck() {
  auto* p = scene().Single<VarkoDataCheck>();
  // Index 1 of both lists is used below, so shorter lists end the call here.
  if (!p || ThemeSelect.size() < 2 || Lock.size() < 2) return;
  if (ThemeSelect[1]) ThemeSelect[1]->Interactable = true;
  if (p->NinjaLevel >= 0 && p->NinjaLevel <= 4) Show(Lock[0], false);
  else if (p->NinjaLevel >= 5) Show(Lock[1], false);
}

bool MainLobby2::OnLoaded(std::string& error) {
  // The loops over themes rely on this check. A count of 3 with three buttons but only two locks
  // fails the load, and the message gives all three sizes. Lists longer than the count pass, and
  // their extra slots are not looked at.
  if (CurrentThemeCount < 0 || CurrentThemeCount > static_cast<int>(ThemeSelect.size()) ||
      CurrentThemeCount > static_cast<int>(Lock.size()) ||
      CurrentThemeCount > static_cast<int>(InfinityButton.size())) {
    error = "CurrentThemeCount: " + std::to_string(CurrentThemeCount) + " themes, but ThemeSelect holds " +
            std::to_string(ThemeSelect.size()) + ", Lock " + std::to_string(Lock.size()) + " and InfinityButton " +
            std::to_string(InfinityButton.size()) + "; give each theme a button, a lock mark and an entry";
    return false;
  }
  // Reached only when the count fits all three lists, so each index is in range.
  for (int i = 0; i < CurrentThemeCount; ++i)
    if (!ThemeSelect[i] || !Lock[i] || !InfinityButton[i]) {
      error = "theme " + std::to_string(i) + ": ThemeSelect, Lock and InfinityButton must each name an object";
      return false;
    }
  return true;
}

void MainLobby2::Describe(TypeBuilder<MainLobby2>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  // Other components, such as the back key's handler, reach the lobby through
  // Single<MainLobby2>().
  t.Single();
  t.Provides<LobbyLink>().Needs<AdvertLink>().Needs<GamesServiceLink>().Needs<GamesBoardsLink>();
  // The registered name is separate from the member's: openMissionListGUI_, isMissionListPopUp_
  // and isPopUp_ appear under other spellings. Renaming a member therefore leaves the registered
  // name as it is, while changing a string here changes the name itself.
  t.Field("OpenEvent", &MainLobby2::OpenEvent)
      .Field("RateGUI", &MainLobby2::RateGUI)
      .Field("GoldBoxEventGUI", &MainLobby2::GoldBoxEventGUI)
      .Field("MissionListGUI", &MainLobby2::MissionListGUI)
      .Field("SettingGUI", &MainLobby2::SettingGUI)
      .Field("Hero", &MainLobby2::Hero)
      .Field("InfinityButton", &MainLobby2::InfinityButton)
      .Field("LoadingGUI", &MainLobby2::LoadingGUI)
      .Field("ThemeSelect", &MainLobby2::ThemeSelect)
      .Field("Lock", &MainLobby2::Lock)
      .Field("GradeNameText", &MainLobby2::GradeNameText)
      .Field("MNCountText", &MainLobby2::MNCountText)
      .Field("MenuRow", &MainLobby2::MenuRow)
      .Field("MenuCovers", &MainLobby2::MenuCovers)
      .Field("CurrentThemeCount", &MainLobby2::CurrentThemeCount)
      .Field("DestroyObjects", &MainLobby2::DestroyObjects)
      .Field("CurrentThemeNo", &MainLobby2::CurrentThemeNo)
      .Field("OpenMissionListGUI", &MainLobby2::openMissionListGUI_)
      .Field("IsMissionListPopUp", &MainLobby2::isMissionListPopUp_)
      .Field("IsPopUp", &MainLobby2::isPopUp_)
      .Field("IsBonusTime", &MainLobby2::IsBonusTime)
      .Field("_openEvent", &MainLobby2::_openEvent)
      .Field("_firstPlay", &MainLobby2::_firstPlay);
  t.Op("ThemeSelecting", &MainLobby2::ThemeSelecting)
      .Op("OpenStage", &MainLobby2::OpenStage)
      .Op("GotoTheme", &MainLobby2::GotoTheme)
      .Op("GotoInfiniy", &MainLobby2::GotoInfiniy)
      .Op("GotoBoss", &MainLobby2::GotoBoss)
      .Op("GotoTutorial", &MainLobby2::GotoTutorial)
      .Op("ThemeCheck", &MainLobby2::ThemeCheck)
      .Op("OffBlackHoleEffect", &MainLobby2::OffBlackHoleEffect)
      .Op("MNCountTexting", &MainLobby2::MNCountTexting)
      .Op("OpenSettingGUI", &MainLobby2::OpenSettingGUI)
      .Op("CloseSettingGUI", &MainLobby2::CloseSettingGUI)
      .Op("OpenEventClose", &MainLobby2::OpenEventClose)
      .Op("Rate", &MainLobby2::Rate)
      .Op("OpenRanking", &MainLobby2::OpenRanking)
      .Op("OpenAchievement", &MainLobby2::OpenAchievement)
      .Op("DetroyObject", &MainLobby2::DetroyObject)
      .Op("ThemeOpenCheck", &MainLobby2::ThemeOpenCheck);
}

VZ_REGISTER(MainLobby2)

}  // namespace vz
