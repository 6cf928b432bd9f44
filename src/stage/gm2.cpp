/*
 * Runs a stage as a chain of timed sequences: opening, play, slash judgement, area change and end.
 * Plain methods set flags and start the sequences, which show and hide scene objects between
 * waits. Control passes back and forth with Hero2: Slash starts the hero's check, a full hit
 * starts SlashDelay, and the hero's arrival leads to NextAreaDelay, which opens input again.
 * GameOver sets over_, and the sequences that could put the stage back into play test it after
 * their waits, so a wait added there needs the same test after it.
 */
#include "stage/gm2.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/trace.h"
#include "profile/mission_data_check.h"
#include "profile/varko_data_check.h"
#include "stage/drag_moving.h"
#include "stage/hero2.h"
#include "stage/limitime.h"
#include "links/service_links.h"
#include "links/stage_links.h"
#include "platform/object_ops.h"
#include "stage/miss_stamp.h"
#include "stage/tap_to_slash.h"
#include "profile/save_keys.h"

namespace vz {

namespace {
// An index below 0 or past the end gives nullptr instead of an out-of-range read: index 3 of a
// three-entry list is nullptr.
GameObject* At(const std::vector<GameObject*>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : nullptr;
}
void SetText(Label* l, std::string text) {
  if (l) l->Text = std::move(text);
}
}  // namespace

// ---------------------------------------------------------------- helpers

Hero2* GM2::hero() const { return scene().Single<Hero2>(); }
// Looked up on each call instead of being kept; the callers in this file test the result for null.
VarkoDataCheck* GM2::profile() const { return scene().Single<VarkoDataCheck>(); }
Limitime* GM2::clock() const { return TimeBar ? TimeBar->GetComponent<Limitime>() : nullptr; }
int GM2::totalStageNo() const {
  auto* p = profile();
  return p ? p->TotalStageNo : 0;
}
// The hero's table comes first and the profile's row is used only in a scene without a Hero2. A
// null from the hero's table is returned as it is, so callers must expect null even with both
// present.
const NinjaRow* GM2::ninja() const {
  auto* p = profile();
  if (!p) return nullptr;
  if (auto* h = hero()) return h->GetData(p->HeroNo);
  return p->NinjaRowOf(p->HeroNo);
}

// Changes only whether the button can be pressed. Whether it is on screen is decided separately,
// by Show on NinjaVrkoButtonGUI.
void GM2::SetSuperButtonInteractable(bool on) {
  if (!NinjaVrkoButtonGUI) return;
  if (auto* b = NinjaVrkoButtonGUI->GetComponentInChildren<Button>()) b->Interactable = on;
}

void GM2::ResetSwipe() {
  if (auto* d = gameObject->GetComponent<DragMoving>()) d->Initialization();
}

void GM2::HideFeverMarks() {
  for (auto* m : FeverMark) Show(m, false);
}

// -------------------------------------------------------------- callbacks

void GM2::OnCreate() {
  engine().SetTargetFrameRate(30);
  engine().SetResolution(1920, 1080, true);
}

void GM2::OnStart() {
  Trace("stage-start", std::to_string(totalStageNo()));
  // Holds until GameStartDelay has taken GameStartGUI down again.
  NoPopUP = true;
  StartSequence(GameStartDelay());
}

void GM2::OnUpdate() {
  // The advert's outcome clears Adviewed from outside, so it is polled here. The flag is dropped
  // before the pop-up is asked for, so one return gives one pop-up, and none if the stage has
  // ended by then.
  if (exitOnReturn_ && !Adviewed) {
    exitOnReturn_ = false;
    if (IsGameStart) {
      if (auto* p = profile()) p->TimePause = true;
      Link<ExitPopUpLink>(scene()).ExitPopUp();
    }
  }
  // Slash stops this count. A missed slash restarts it at once in Hero2::PerfectCheck, a full hit
  // only at the end of NextAreaDelay.
  if (IsPlayTime)
    if (auto* p = profile()) p->GoldAdsBoxTime += engine().time.deltaTime;
  if (_isloaded) SetText(CurrentStatusText, "현재 패턴 번호: " + std::to_string(PatternNo));
}

void GM2::OnAppPause(bool paused) {
  // Back from the advert after the app went away meanwhile: the advert's
  // outcome arrives in a later frame (Adviewed is cleared by its reward or
  // its refusal), and then the exit pop-up shows, as a phone's does when the
  // game comes back from a full-screen activity.
  if (!paused && Adviewed && engine().backFromAway()) exitOnReturn_ = true;
  // In running play, leaving the app asks for the exit pop-up right away. While Adviewed is set
  // this is left to exitOnReturn_ above.
  if (!paused || !IsGameStart || Adviewed) return;
  Link<ExitPopUpLink>(scene()).ExitPopUp();
}

// -------------------------------------------------------------- opening

Seq GM2::GameStartDelay() {
  // The waits of the opening add up to 4.8 seconds (0.2 + 0.1 + 2.5 + 2) before either the
  // tutorial box shows or TutorialCloseDelay starts.
  Show(GameStartGUI, true);
  co_await Wait(0.2);

  auto* p = profile();
  if (p) p->SceneNo = 2;
  const MissionRow* row = p ? p->MissionRowOf(p->TotalStageNo) : nullptr;
  if (!row) LogError("no mission row for stage " + std::to_string(totalStageNo()));
  const bool muhanMusic = row && row->MissionType == "Muhan";
  // Clip 1 needs a list of two and clip 0 a list of one. With a single clip, a "Muhan" stage keeps
  // whatever clip the source already has.
  if (InGameBGM && InGameBGMClip.size() > (muhanMusic ? 1u : 0u)) InGameBGM->Clip = InGameBGMClip[muhanMusic ? 1 : 0];
  _isloaded = true;
  SetText(RoundText, "ROUND " + std::to_string(p ? p->CurrentGameRoundNo : 1));
  co_await Wait(0.1);

  // This asks the flag set through MarkMuhan, not the MissionType read above, so the flag has to
  // be set by the end of the two waits before it.
  if (IsMuhan) {
    Show(RoundTime, false);
    WriteKey(engine().prefs, keys::_firstPlay, 0);
  }
  Show(TimeBar, true);
  co_await Wait(2.5);

  Show(GameStartGUI, false);
  NoPopUP = false;
  Show(MissionInfoGUI, true);
  co_await Wait(2);

  // Stage 1 halts here with box 0 on screen until TutorialClose starts the rest. Other stages
  // never show that box: they drop all the boxes and go straight on.
  if (totalStageNo() == 1) {
    Show(MissionInfoGUI, false);
    Show(At(TutorialBox, 0), true);
  } else {
    for (auto* box : TutorialBox)
      if (box && !box->destroyed()) scene().Destroy(box);
    StartSequence(TutorialCloseDelay());
  }
  FeverCountCheck();
}

void GM2::TutorialClose() { StartSequence(TutorialCloseDelay()); }

Seq GM2::TutorialCloseDelay() {
  if (totalStageNo() == 1) Show(At(TutorialBox, 0), false);
  Show(MissionInfoGUI, false);
  co_await Wait(0.2);

  Show(NextAreaGUI, true);
  co_await Wait(0.5);

  Show(NextAreaGUI, false);
  co_await Wait(0.5);

  const int area = hero() ? hero()->AreaNo : 0;
  AreaMaps& maps = Link<AreaMaps>(scene());
  maps.MapChoose(area);
  maps.AniStart(area);
  if (InGameBGM) InGameBGM->Play();
  // The round can end during the waits above; the buttons and play flags must then stay off.
  if (over_) co_return;
  Show(BottomButtons, true);
  IsPlayTime = true;
  IsGameStart = true;
  Show(Finger, TapToSlash::ShownAtStart(totalStageNo(), IsMuhan));
  if (over_) co_return;
  // Input opens last, when the maps have been started and the play flags are set, so a swipe
  // cannot reach a half-opened stage.
  Available = true;
  DragCancel = false;
  Trace("play", "running");
}

// ----------------------------------------------------------------- slash

void GM2::Slash() {
  Available = false;
  Show(BottomButtons, false);
  // The super-slash button is not among the bottom buttons: a press during
  // this slash would judge the area twice and start a second area change.
  // The area's opening makes it pressable again if the fever still holds.
  SetSuperButtonInteractable(false);
  Link<AreaMaps>(scene()).FrameOff();
  IsPlayTime = false;
  engine().time.timeScale = 1;
  // Hero2::MorunTouch counts enemies only while this is set, so it must hold before the check
  // object appears, 0.2 seconds into MorunCheckDelay.
  IsMapStop = true;
  // The check runs as the hero's own sequence. Its result comes back through SlashJudged and, for
  // a full hit, SlashDelay.
  if (auto* h = hero()) h->StartSequence(h->MorunCheckDelay());
  NoPopUP = true;
}

void GM2::SuperVarko() {
  // Only from running play: never over a slash check, an area change or
  // the end of the stage.
  if (IsMapStop || over_) {
    LogDebug("GM2.SuperVarko ignored: the screens are stopped");
    return;
  }
  Available = false;
  IsPlayTime = false;
  engine().time.timeScale = 1;
  IsMapStop = true;
  auto* h = hero();
  // Makes MorunCheckDelay skip the touch count and judge a full hit. It has to be set before
  // SuperVarkoDelay starts that check half a second later.
  if (h) h->IsVorazAvivo = true;
  Show(BottomButtons, false);
  Show(NinjaVrkoButtonGUI, false);
  Show(Fade, true);
  const int area = h ? h->AreaNo : 0;
  AreaMaps& maps = Link<AreaMaps>(scene());
  // Maps and hero are placed for the current area first; FrameOff follows once the super slash's
  // pose has been set.
  maps.MapPosDefault();
  maps.HeroPosSelect();
  maps.MapDefault(area);
  maps.SuperVarkoPose(area);
  maps.FrameOff();
  StartSequence(SuperVarkoDelay());
}

Seq GM2::SuperVarkoDelay() {
  co_await Wait(0.5);
  if (auto* h = hero()) h->StartSequence(h->MorunCheckDelay());
}

void GM2::TrueVarko() { StartSequence(SlashDelay()); }

Seq GM2::SlashDelay() {
  // Hero2::PerfectCheck starts this after a full hit. JudgeNo is read 1.6 seconds in (0.1 + 1.5),
  // which must stay ahead of Hero2::AreaClear, since that resets it: AreaClear comes after 2.7
  // seconds of waits from the hero's arrival (0.2 + 0.9 + 1 + 0.6).
  Show(MorunGUI, true);
  co_await Wait(0.1);

  engine().time.timeScale = 1;
  if (auto* p = profile()) SetText(MorunComboText, std::to_string(p->CurrentMorunCombo));
  co_await Wait(1.5);

  if (auto* h = hero()) {
    const NinjaRow* n = ninja();
    const float heal = n ? n->heal : 0.0f;
    // With a heal of 1.5 a super slash adds 4.0 and a perfect one 1.5. Without a ninja row heal
    // counts as 0, so the super slash still adds 2.5.
    if (h->JudgeNo == kJudgeSuperVarko)
      TimeAdd(heal + 2.5f);
    else if (h->JudgeNo == kJudgeVarko)
      TimeAdd(heal);
  }
  co_await Wait(3);
  co_await NextFrame();
}

// Goes back to play in the same area: no mission check and no new pattern, only the flags and
// buttons after a second.
void GM2::FailVarko() { StartSequence(FailVarkoDelay()); }

Seq GM2::FailVarkoDelay() {
  Show(ContinueGUI, false);
  IsMapStop = false;
  co_await Wait(1);
  if (over_) co_return;
  IsMapStop = false;
  IsPlayTime = true;
  Available = true;
  Show(BottomButtons, true);
}

void GM2::SlashJudged(bool good) {
  if (!good) {
    Show(Finger, true);
    if (MissGUI) {
      const AreaMaps& maps = Link<AreaMaps>(scene());
      // PerfectCheck calls this before the hero moves on, so AreaNo is still the area that was
      // slashed.
      const int area = hero() ? hero()->AreaNo : 0;
      Show(MissGUI, true);
      if (auto* stamp = MissGUI->GetComponent<MissStamp>())
        stamp->StampClearOf(maps.SlashTiming(area), maps.EnemyQuads(area));
      else
        LogError("GM2: MissGUI carries no MissStamp");
    }
    return;
  }
  // A TapToSlash under Finger takes the prompt away itself; Finger as a whole is hidden only when
  // it has none.
  if (auto* t = Finger ? Finger->GetComponentInChildren<TapToSlash>() : nullptr)
    t->Off();
  else
    Show(Finger, false);
}

// Also takes time away: Hero2 passes -100 when the hero meets a "Dead" object.
void GM2::TimeAdd(float value) {
  if (auto* c = clock())
    c->TimeBonus(value);
  else
    LogError("GM2: TimeBar carries no Limitime");
}

// CautionGUI is not hidden here. Hero2::AttackDelay, which calls this, hides it after 0.2 seconds.
void GM2::Damage() {
  Show(CautionGUI, true);
  if (auto* c = clock()) c->AttackDamage();
}

// ------------------------------------------------------------ area change

void GM2::AllEnemyDie(int no) { StartSequence(AllEnemyDieDelay(no)); }

Seq GM2::AllEnemyDieDelay(int) {
  // A one-time signal: it stays set until TakeMorunDie reads and clears it.
  IsMorunDie = true;
  // Slow motion, a fifth of normal speed, covers the first wait only.
  engine().time.timeScale = 0.2f;
  co_await Wait(0.2);
  engine().time.timeScale = 1;
  co_await Wait(0.9);
  Show(MorunGUI, false);
  StartSequence(NextAreaDelay());
}

void GM2::NextArea() { StartSequence(NextAreaDelay()); }

Seq GM2::NextAreaDelay() {
  // The maps are asked for again after every wait: nothing may be kept
  // across one.
  auto maps = [this]() -> AreaMaps& { return Link<AreaMaps>(scene()); };
  auto area = [this] { return hero() ? hero()->AreaNo : 0; };
  // A stage ends once: an area change under way when GameOver runs (the
  // round timer running out meanwhile) stops at its next step.
  if (over_) co_return;
  maps().MapPostion(area());
  SetSuperButtonInteractable(false);
  // The check may set IsCleared through MarkCleared. The flag is tested further down, after the
  // wait and the fever part.
  if (auto* m = scene().Single<MissionDataCheck>())
    m->MissionClearCheck();
  else if (scene().FirstTime("GM2: no MissionDataCheck"))
    LogError("GM2: no MissionDataCheck in scene \"" + scene().name() + "\"; the mission is never checked");
  co_await Wait(1);
  if (over_) co_return;

  engine().time.timeScale = 1;
  // While the super slash is ready, Hero2::PerfectCheck neither raises nor clears FeverCount. It
  // therefore stays at 3, and each area change until it is reset repeats the banner and shows the
  // button again.
  if (hero() && hero()->FeverCount == 3) {
    IsFeverOn = true;
    // Started beside this sequence rather than awaited, so the three seconds of the tutorial box
    // do not hold up the area change.
    if (totalStageNo() == 1) StartSequence(TutorialDelay(3));
    // FeverMove flies only inside this 0.6 second window, since IsFeverOn is set nowhere else.
    co_await Wait(0.6);
    IsFeverOn = false;
    if (over_) co_return;
    Show(BottomButtons, true);
    Show(NinjaVrkoButtonGUI, true);
    FeverMarkCheck(0);
  }

  // A met mission ends the stage here, before the maps move on. The end code decides which closing
  // sequence ChooseEnd starts.
  if (IsCleared) {
    GameOver(IsMuhan ? kEndMuhanOver : kEndMissionClear);
    co_return;
  }
  IsCameraMove = true;
  maps().FrameOn();
  IsMapStop = false;
  co_await Wait(0.6);
  if (over_) co_return;

  // Hero2::AreaAdd has already raised AreaNo when it or its caller starts this sequence. With
  // AreaNo now 3, the index passed here is 2, the area just left.
  maps().AniDefaut(area() - 1);
  maps().HeroPosSelect();
  // Must stay below the fever test above: after a super slash this sets FeverCount to 0, and it
  // resets JudgeNo as well.
  if (auto* h = hero()) h->AreaClear();
  Show(BottomButtons, true);
  co_await Wait(0.1);
  if (over_) co_return;

  maps().MapChoose(area());
  co_await Wait(0.2);
  if (over_) co_return;

  if (auto* p = profile()) SetText(RoundText, "ROUND " + std::to_string(p->CurrentGameRoundNo));
  Show(NextAreaGUI, true);
  co_await Wait(0.4);
  Show(NextAreaGUI, false);
  if (over_) co_return;

  maps().AniStart(area());
  co_await Wait(0.1);
  if (over_) co_return;

  if (hero() && hero()->_IsSuperVarkoOn) SetSuperButtonInteractable(true);
  // The swipe is set up afresh before Available lets the next one in.
  ResetSwipe();
  Available = true;
  DragCancel = false;
  IsPlayTime = true;
  NoPopUP = false;
  // Lifts the pause that Hero2::ContinueSelectDelay sets when the hero falls, so the time runs
  // again after a continue.
  if (auto* p = profile()) p->TimePause = false;
  FeverCountCheck();
}

// ------------------------------------------------------------------ fever

void GM2::FeverCountCheck() {
  auto* h = hero();
  const NinjaRow* n = ninja();
  if (!h || !n) return;
  // The ninja's bonus is a head start: perfectBonus 2 sets the count to 2 and shows marks 0 and 1,
  // so one more perfect slash fills the fever. Only a count of 0 is filled, so calling this at
  // each area change leaves a running count alone.
  if (h->FeverCount == 0 && n->perfectBonus != 0) {
    h->FeverCount = n->perfectBonus;
    for (int i = 0; i < h->FeverCount; ++i) Show(At(FeverMark, i), true);
  }
}

// 0 hides the marks at once. 1 to 3 show FeverEvent for a second and then mark value - 1, so 3
// lights FeverMark[2]. Other values do nothing.
void GM2::FeverMarkCheck(int value) {
  if (value == 0)
    HideFeverMarks();
  else if (value >= 1 && value <= 3)
    StartSequence(FeverMarkCheckDelay(value));
}

Seq GM2::FeverMarkCheckDelay(int value) {
  Show(FeverEvent, true);
  co_await Wait(1);
  Show(FeverEvent, false);
  Show(At(FeverMark, value - 1), true);
}

// ------------------------------------------------------------- prompts

void GM2::Tutorial(int no) { StartSequence(TutorialDelay(no)); }

Seq GM2::TutorialDelay(int no) {
  // Box 0 belongs to the opening. Hero2 asks for 1 at the first enemy hit and 2 at the first
  // perfect slash of stage 1; NextAreaDelay asks for 3 when the fever fills.
  Show(At(TutorialBox, no), true);
  co_await Wait(2);
  Show(At(TutorialBox, no), false);
  co_await Wait(1);
}

// ------------------------------------------------------------ continue

void GM2::ContinuAds() {
  Show(ContinueGUI, false);
  // Set before the advert is asked for. If its outcome arrived inside that call, setting the flag
  // afterwards would leave it standing with nothing left to clear it.
  Adviewed = true;
  Link<AdvertLink>(scene()).ShowRewardedAd(0);
  if (auto* p = profile()) p->ADSViewCounting();
}

void GM2::MnCounting() {
  Link<CoinCounterLink>(scene()).MnCounting();
}

// ------------------------------------------------------------------ end

void GM2::GameOver(int value) {
  // A stage ends once. The first end closes input and stops the play clock
  // (GoldAdsBoxTime); a later one (an area change that found the mission
  // met after the round timer ran out) is dropped.
  if (over_) {
    LogDebug("GM2.GameOver(" + std::to_string(value) + ") dropped: the stage already ended with " +
             std::to_string(EndNo));
    return;
  }
  // Set before the calls below, so whatever they trigger already finds the stage ended and a
  // second GameOver is dropped.
  over_ = true;
  Available = false;
  IsPlayTime = false;
  // Past the guard, so a stage is counted as played once however many ends arrive.
  if (auto* p = profile()) p->TotalPlayCounting();
  IsGameStart = false;
  IsMapStop = true;
  // Only stored here; ChooseEnd reads it half a second later to pick the closing sequence.
  EndNo = value;
  HideFeverMarks();
  if (InGameBGM) InGameBGM->Stop();
  Show(ContinueGUI, false);
  Show(TimeBar, false);
  Trace("stage-end", std::to_string(value));
  StartSequence(GameoverChooseDelay());
}

Seq GM2::GameoverChooseDelay() {
  co_await Wait(0.5);
  ChooseEnd();
}

void GM2::ChooseEnd() {
  if (auto* p = profile()) LogDebug("광고타이미이" + std::to_string(p->GoldAdsBoxTime));
  switch (EndNo) {
    case kEndMuhanOver: StartSequence(MuhanClearDelay()); break;
    case kEndMissionClear: StartSequence(MissionClearDelay()); break;
    case kEndGameOver: StartSequence(GameoverDelay()); break;
    // An unknown code leaves the stage ended with no end screen.
    default: break;
  }
}

Seq GM2::MuhanClearDelay() {
  co_await Wait(0.5);
  Show(ResultGUI, true);
  Trace("end-screen", "ResultGUI");
  co_await Wait(1);
}

Seq GM2::MissionClearDelay() {
  // Unlike the other two ends, this one shows GameSet for two seconds before its screen.
  Show(GameSet, true);
  co_await Wait(2);
  Show(GameSet, false);
  Show(MissionClearGUI, true);
  Trace("end-screen", "MissionClearGUI");
  co_await Wait(1);
}

Seq GM2::GameoverDelay() {
  Show(GameOverGUI, true);
  Trace("end-screen", "GameOverGUI");
  co_await Wait(1);
}

// ------------------------------------------------------------ reflection

bool GM2::TakeMorunDie() {
  // Reads and clears in one call: a second call before the next AllEnemyDieDelay returns false, so
  // a single caller acts on each signal.
  const bool was = IsMorunDie;
  IsMorunDie = false;
  return was;
}

void GM2::Describe(TypeBuilder<GM2>& t) {
  // The singles and links this class fetches from the scene are declared here. A new Link<> or
  // Single<> call above needs its entry as well.
  t.NeedsSingle<VarkoDataCheck>();
  t.NeedsSingle<Hero2>().NeedsSingle<MissionDataCheck>();
  t.Single();
  t.Provides<StageFlowLink>()
      .Needs<AreaMaps>()
      .Needs<CoinCounterLink>()
      .Needs<ExitPopUpLink>()
      .Needs<AdvertLink>();
  // over_ and exitOnReturn_ are left out of the fields: they are private state of one run of the
  // stage.
  t.Field("EndNo", &GM2::EndNo)
      .Field("IsGameStart", &GM2::IsGameStart)
      .Field("IsPlayTime", &GM2::IsPlayTime)
      .Field("Available", &GM2::Available)
      .Field("DragCancel", &GM2::DragCancel)
      .Field("IsMapStop", &GM2::IsMapStop)
      .Field("NoPopUP", &GM2::NoPopUP)
      .Field("IsCameraMove", &GM2::IsCameraMove)
      .Field("IsFeverOn", &GM2::IsFeverOn)
      .Field("IsMorunDie", &GM2::IsMorunDie)
      .Field("IsSlow", &GM2::IsSlow)
      .Field("ContinueYes", &GM2::ContinueYes)
      .Field("Adviewed", &GM2::Adviewed)
      .Field("IsCleared", &GM2::IsCleared)
      .Field("IsMuhan", &GM2::IsMuhan)
      .Field("PatternNo", &GM2::PatternNo)
      .Field("_isloaded", &GM2::_isloaded)
      .Field("GameStartGUI", &GM2::GameStartGUI)
      .Field("MissionInfoGUI", &GM2::MissionInfoGUI)
      .Field("TutorialBox", &GM2::TutorialBox).Length(4)
      .Field("NextAreaGUI", &GM2::NextAreaGUI)
      .Field("RoundTime", &GM2::RoundTime)
      .Field("RoundText", &GM2::RoundText)
      .Field("TimeBar", &GM2::TimeBar)
      .Field("BottomButtons", &GM2::BottomButtons)
      .Field("NinjaVrkoButtonGUI", &GM2::NinjaVrkoButtonGUI)
      .Field("Finger", &GM2::Finger)
      .Field("FeverEvent", &GM2::FeverEvent)
      .Field("FeverMark", &GM2::FeverMark).Length(3)
      .Field("Fade", &GM2::Fade)
      .Field("MorunGUI", &GM2::MorunGUI)
      .Field("MorunComboText", &GM2::MorunComboText)
      .Field("CautionGUI", &GM2::CautionGUI)
      .Field("ContinueGUI", &GM2::ContinueGUI)
      .Field("GameSet", &GM2::GameSet)
      .Field("MissionClearGUI", &GM2::MissionClearGUI)
      .Field("GameOverGUI", &GM2::GameOverGUI)
      .Field("ResultGUI", &GM2::ResultGUI)
      .Field("InGameBGM", &GM2::InGameBGM)
      .Field("InGameBGMClip", &GM2::InGameBGMClip).Length(2)
      .Field("CurrentStatusText", &GM2::CurrentStatusText)
      .Field("MissGUI", &GM2::MissGUI);
  t.Op("Slash", &GM2::Slash)
      .Op("SuperVarko", &GM2::SuperVarko)
      .Op("TrueVarko", &GM2::TrueVarko)
      .Op("FailVarko", &GM2::FailVarko)
      .Op("TimeAdd", &GM2::TimeAdd)
      .Op("Damage", &GM2::Damage)
      .Op("AllEnemyDie", &GM2::AllEnemyDie)
      .Op("NextArea", &GM2::NextArea)
      .Op("ContinuAds", &GM2::ContinuAds)
      .Op("GameOver", &GM2::GameOver)
      .Op("ChooseEnd", &GM2::ChooseEnd)
      .Op("FeverCountCheck", &GM2::FeverCountCheck)
      .Op("FeverMarkCheck", &GM2::FeverMarkCheck)
      .Op("Tutorial", &GM2::Tutorial)
      .Op("TutorialClose", &GM2::TutorialClose)
      .Op("MnCounting", &GM2::MnCounting);
}

VZ_REGISTER(GM2)

}  // namespace vz
