/*
 * Runs the boss duel as a loop between an animation's timeline and the battle's rules. OnCreate
 * dresses the scene, Opening zooms the camera in, and PatternChoice fires the first pattern's
 * trigger; timeline events then show the slash button, may start the boss's strike, and call
 * Judge. Judge reads what BossAttackCheck left behind, the _isBossAttacked flag and the life count
 * in BossGUI, and starts a defeat, a victory or the next exchange, which comes back to
 * PatternChoice. Sequence waits run in game time, so the time scales set here stretch them.
 */
#include "boss/boss_battle.h"

#include "boss/boss_battle_ani_control.h"
#include "boss/boss_gui.h"
#include "boss/boss_result_gui.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_sprites.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "profile/save_keys.h"

namespace vz {

VZ_REGISTER(BossBattle)

namespace {
// Number of ground tiles, and of tile pictures per theme.
constexpr size_t kTiles = 6;
// The profile's scene number of the boss scene.
constexpr int kBossSceneNo = 3;
// Game time scales of the judgement's three outcomes and of TimeSlow.
constexpr float kDefeatScale = 0.2f;
constexpr float kVictoryScale = 0.2f;
constexpr float kHitScale = 0.7f;
constexpr float kSlowScale = 0.1f;
}  // namespace

float OpeningZoomSize(int step) { return kBattleZooms.OpeningSize(step); }

int BossTheme(const Engine& engine) { return ReadKey(engine.prefs, keys::CurrentThemeNo); }

// Counts 1, 3 and 5 are left, 2 and 4 right; the first test also makes zero and negative counts
// left.
bool IsLeftExchange(int battleCount) { return battleCount < 2 || battleCount % 2 == 1; }

// Redraws until the number differs from `previous`: with count 3 and previous 1 the result is 0 or
// 2. A count of 1 must return before the loop, which could never leave a repeated 0.
int DrawOtherPattern(Random& random, int count, int previous) {
  if (count <= 1) return 0;
  int no = random.Range(0, count);
  while (no == previous) no = random.Range(0, count);
  return no;
}

std::string PatternTrigger(bool left, int no) { return (left ? "BossBattle_" : "Right_") + std::to_string(no); }

Animator* BossBattle::BattleAnimator() const { return BossArea->GetComponent<Animator>(); }

void BossBattle::OnCreate() {
  // Creation follows the tree: a BossGUI placed below this object is not
  // created yet (the scene's first start finds it either way).
  if (BossGUI* gui = scene().Single<BossGUI>()) gui->BlackGUI->SetActive(true);
  // The camera zooms step once a frame, so this rate sets their length: the opening's 33 moving
  // steps take about 1.1 s at 30 frames a second.
  engine().SetTargetFrameRate(30);
  engine().SetResolution(1920, 1080, true);
  // The scale belongs to the engine, not to this scene; a slow value left from before would
  // stretch Opening's waits.
  engine().time.timeScale = 1;
  _openCameraSize = kBattleZooms.openFrom;
  BattleCount = 1;
  // Nothing has played yet. Random previous numbers leave every pattern possible in each side's
  // first exchange, where a fixed 0 would rule out pattern 0.
  _preRightNo = engine().random.Range(0, kRightPatterns);
  _preLeftNo = engine().random.Range(0, kLeftPatterns);

  theme_ = BossTheme(engine());
  // Another theme keeps the tiles and the moon as the scene has them.
  if (const std::vector<SpriteRef>* tiles = TilesOf(theme_))
    for (size_t i = 0; i < MapTileSprite.size() && i < tiles->size(); ++i) MapTileSprite[i]->Sprite = (*tiles)[i];
  if ((theme_ == 1 || theme_ == 2) && Moon) Moon->SetActive(false);
}

const std::vector<SpriteRef>* BossBattle::TilesOf(int theme) const {
  if (theme == 0) return &Map0Sprite;
  if (theme == 1) return &Map1Sprite;
  if (theme == 2) return &Map2Sprite;
  return nullptr;
}

// Reads the saved theme itself, as theme_ holds 0 until OnCreate has run. The pairing of tiles and
// sprites has to match OnCreate's.
void BossBattle::ShownSprites(SpriteReach& reach) const {
  // As OnCreate dresses them; a tile left undressed shows its own sprite.
  if (const std::vector<SpriteRef>* tiles = TilesOf(BossTheme(engine())))
    for (size_t i = 0; i < MapTileSprite.size() && i < tiles->size(); ++i) reach.Dress(MapTileSprite[i], (*tiles)[i]);
}

void BossBattle::OnStart() { StartSequence(Opening()); }

Seq BossBattle::Opening() {
  Trace("boss-start", std::to_string(theme_));
  co_await Wait(0.1);
  BossGUI* gui = scene().Single<BossGUI>();
  gui->BlackGUI->SetActive(false);
  // The size reaches 1.9 at step 33, and the remaining 27 steps hold it there before the banner
  // shows.
  for (int step = 1; step <= kOpenZoomSteps; ++step) {
    kBattleZooms.OpeningFrame(*MainCamera, _openCameraSize);
    co_await Wait(0.0001);
  }
  if (auto* profile = scene().Single<VarkoDataCheck>()) profile->SceneNo = kBossSceneNo;
  _openCameraSize = kBattleZooms.viewSize;
  gui->BattleStartGUI->SetActive(true);
  co_await Wait(0.5);
  gui->BattleStartGUI->SetActive(false);
  gui->GUION();
  PatternChoice();
}

// Each side remembers its own last number, so the exchange in between does not clear it. With
// BattleCount 2 and _preRightNo 1 the draw gives 0 or 2, and the trigger is "Right_0" or
// "Right_2".
void BossBattle::PatternChoice() {
  Animator* anim = BattleAnimator();
  const bool left = IsLeftExchange(BattleCount);
  int no = 0;
  if (left) {
    LeftNo = DrawOtherPattern(engine().random, kLeftPatterns, _preLeftNo);
    _preLeftNo = no = LeftNo;
  } else {
    RightNo = DrawOtherPattern(engine().random, kRightPatterns, _preRightNo);
    _preRightNo = no = RightNo;
  }
  anim->SetTrigger(PatternTrigger(left, no));
}

// SlowFrame gets no elapsed time, so the close-in goes by frames, whatever the time scale.
// CameraZoom only raises the flag; the movement happens here.
void BossBattle::OnUpdate() { kBattleZooms.SlowFrame(*MainCamera, _isZoom, _cameraZoom); }

void BossBattle::SlashButtonOn() {
  GameObject* button = scene().Single<BossGUI>()->SlashButton;
  const int i = engine().random.Range(0, kSlashPlaces);
  // Placed before it is activated, so it does not appear at the last exchange's place first.
  button->localPosition = SlashBtnPos[static_cast<size_t>(i)];
  button->SetActive(true);
  BattleAnimator()->SetSpeed(1);
}

void BossBattle::SlashButtonOff() {
  scene().Single<BossGUI>()->SlashButton->SetActive(false);
  BattleAnimator()->SetSpeed(1);
}

void BossBattle::BossSlashCheck() {
  if (_isBossAttacked) return;
  BossArea->GetComponent<BossBattleAniControl>()->BossAttack();
}

// Takes the life at the moment of the tap and ends any slow motion; Judge later reads the flag and
// the count. Each call costs a life, and the button is hidden within the same call.
void BossBattle::BossAttackCheck() {
  engine().time.timeScale = 1;
  _isBossAttacked = true;
  scene().Single<BossGUI>()->BossLifeCount -= 1;
  MorunCount += 1;
  if (SoundEffect) SoundEffect->Play();
  BossArea->GetComponent<BossBattleAniControl>()->HeroMorun();
  SlashButtonOff();
}

// The flag is tested first, so an exchange without a tap is lost whatever lives remain. After a
// first hit the count is 4 and the battle goes on; after the fifth it is 0 and the boss dies.
void BossBattle::Judge() {
  BossGUI* gui = scene().Single<BossGUI>();
  auto* fighters = BossArea->GetComponent<BossBattleAniControl>();
  if (!_isBossAttacked) {
    engine().time.timeScale = kDefeatScale;
    fighters->HeroDie();
    Trace("boss-end", "defeat");
    StartSequence(Defeat());
  } else if (gui->BossLifeCount < 1) {
    engine().time.timeScale = kVictoryScale;
    fighters->BossDie();
    Trace("boss-end", "victory");
    gui->BossResultGUI->GetComponent<vz::BossResultGUI>()->SettleVictory();
    StartSequence(Victory());
  } else {
    engine().time.timeScale = kHitScale;
    fighters->BossHit();
    BattleCount += 1;
    // Left set, the flag would make the next exchange count as a hit without a tap, and
    // BossSlashCheck would hold back the boss's strike.
    _isBossAttacked = false;
    StartSequence(NextExchange());
  }
}

// The wait lasts about 0.7 s of real time at the hit's scale of 0.7. Judge has already raised
// BattleCount, so the idle trigger and the new pattern are for the same side.
Seq BossBattle::NextExchange() {
  co_await Wait(0.5);
  scene().Single<BossGUI>()->BosslifeDown();
  engine().time.timeScale = 1;
  BattleAnimator()->SetTrigger(IsLeftExchange(BattleCount) ? "LeftIdle" : "RightIdle");
  PatternChoice();
}

Seq BossBattle::Defeat() {
  co_await Wait(0.5);  // 2.5 s of real time at the defeat's slow motion
  engine().time.timeScale = 1;
  // Counted at normal speed again, so the defeat screen shows about 3 s of real time after the
  // judgement.
  co_await Wait(0.5);
  BossGUI* gui = scene().Single<BossGUI>();
  gui->BGMOff();
  gui->BossLifes->SetActive(false);
  gui->GameOverGUI->SetActive(true);
}

Seq BossBattle::Victory() {
  BossGUI* gui = scene().Single<BossGUI>();
  gui->BGMOff();
  // The count is 0 by now, so this hides the last icon, at index 0.
  gui->BosslifeDown();
  co_await Wait(0.5);
  engine().time.timeScale = 1;
  Epilogue->SetActive(true);
}

void BossBattle::TimeSlow() { engine().time.timeScale = kSlowScale; }
void BossBattle::TimeReset() { engine().time.timeScale = 1; }
void BossBattle::CameraZoom() { _isZoom = true; }
void BossBattle::CameraReset() { kBattleZooms.Reset(*MainCamera, _isZoom, _cameraZoom); }
void BossBattle::BloodLineOn() {
  // BloodLineEvent is not a required field of BossGUI, so a scene may leave it out.
  if (BossGUI* gui = scene().Single<BossGUI>(); gui && gui->BloodLineEvent) gui->BloodLineEvent->SetActive(true);
}
void BossBattle::BloodLineOff() {
  if (BossGUI* gui = scene().Single<BossGUI>(); gui && gui->BloodLineEvent) gui->BloodLineEvent->SetActive(false);
}

void BossBattle::Describe(TypeBuilder<BossBattle>& t) {
  using B = BossBattle;
  // The profile is optional, which is why Opening checks for it before writing SceneNo; BossGUI is
  // required and mostly used unchecked.
  t.NeedsSingle<BossGUI>().NeedsSingle<VarkoDataCheck>(TypeBuilder<B>::Need::Optional);
  t.Field("Epilogue", &B::Epilogue)
      .Required()
      .Field("BossArea", &B::BossArea)
      .Required()
      .Carries<Animator>()
      .Carries<BossBattleAniControl>()
      .Field("Moon", &B::Moon)
      .Field("MainCamera", &B::MainCamera)
      .Required()
      .Field("MapTileSprite", &B::MapTileSprite)
      .Length(kTiles)
      .Required()
      .Field("Map0Sprite", &B::Map0Sprite)
      .Length(kTiles)
      .Field("Map1Sprite", &B::Map1Sprite)
      .Length(kTiles)
      .Field("Map2Sprite", &B::Map2Sprite)
      .Length(kTiles)
      .Field("SoundEffect", &B::SoundEffect)
      .Field("SlashBtnPos", &B::SlashBtnPos)
      .Length(kSlashPlaces)
      .Field("_openCameraSize", &B::_openCameraSize)
      .Field("_isZoom", &B::_isZoom)
      .Field("_isBossAttacked", &B::_isBossAttacked)
      .Field("_cameraZoom", &B::_cameraZoom)
      .Field("BattleCount", &B::BattleCount)
      .Field("MorunCount", &B::MorunCount)
      .Field("RightNo", &B::RightNo)
      .Field("LeftNo", &B::LeftNo)
      .Field("_preRightNo", &B::_preRightNo)
      .Field("_preLeftNo", &B::_preLeftNo);
  // Timeline events and buttons reach these methods by the names given here, so renaming one means
  // changing the scene or animation that calls it.
  t.Op("SlashButtonOn", &B::SlashButtonOn)
      .Op("SlashButtonOff", &B::SlashButtonOff)
      .Op("BossSlashCheck", &B::BossSlashCheck)
      .Op("Judge", &B::Judge)
      .Op("TimeSlow", &B::TimeSlow)
      .Op("TimeReset", &B::TimeReset)
      .Op("CameraZoom", &B::CameraZoom)
      .Op("CameraReset", &B::CameraReset)
      .Op("BloodLineOn", &B::BloodLineOn)
      .Op("BloodLineOff", &B::BloodLineOff)
      .Op("BossAttackCheck", &B::BossAttackCheck);
}

}  // namespace vz
