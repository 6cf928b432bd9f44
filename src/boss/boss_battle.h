#pragma once
// The boss duel: a series of exchanges played by one authored battle
// animation on the `BossArea` object. Each exchange plays a pattern; at a
// moment the animation chooses the slash button shows at one of five places
// for a short window. A tap in time cuts the boss (one of its five lives);
// a window let pass makes the boss strike and the hero die, which ends the
// battle at once. The fifth hit kills the boss and the ending follows.
//
// The battle animation calls the timeline events below (SlashButtonOn, Off,
// BossSlashCheck, Judge, the camera, time and blood-line events), so this
// component sits on the animated object itself, beside the animator and the
// fighters' `BossBattleAniControl`.
//
// Exchanges alternate: odd ones (and the first) play a left-hand pattern
// "BossBattle_0".."3", even ones a right-hand pattern "Right_0".."2", and a
// side never plays its previous pattern twice in a row.
#include <string>
#include <vector>

#include "platform/camera_zooms.h"
#include "platform/object.h"

namespace vz {

class Animator;
class Engine;
class AudioSource;
class Camera;
class Random;
class SpriteRenderer;

// The duel's camera: the opening falls from 100 by 3 a frame to the
// battle's size 1.9, reached at step 33 of kOpenZoomSteps and held; while a
// strike builds up it closes in a hundredth a frame, down to 1.
inline constexpr CameraZooms kBattleZooms{};
inline constexpr int kOpenZoomSteps = 60;
inline constexpr int kLeftPatterns = 4;   // "BossBattle_0".."3"
inline constexpr int kRightPatterns = 3;  // "Right_0".."2"
inline constexpr int kSlashPlaces = 5;

// The camera size after `step` steps of the opening zoom (0: the start).
float OpeningZoomSize(int step);
// Whether exchange `battleCount` plays a left-hand pattern.
bool IsLeftExchange(int battleCount);
// The theme whose boss the scene fights: the saved "CurrentThemeNo" as the
// lobby leaves it. The profile checks its theme together with the saved
// stage and falls back to theme 0 when the stage is not playable; the boss
// scene is entered with only the theme saved, so the battle, the boss's
// look, the ending and the rewards all read the key itself. A theme
// without a boss (outside 0..2) keeps the scene's defaults and no ending.
int BossTheme(const Engine& engine);
// A pattern number in 0..count-1 other than `previous` (any when count is 1).
int DrawOtherPattern(Random& random, int count, int previous);
// The battle animator's trigger of a pattern.
std::string PatternTrigger(bool left, int no);

class BossBattle : public Component {
  VZ_COMPONENT(BossBattle)
 public:
  GameObject* Epilogue = nullptr;
  GameObject* BossArea = nullptr;
  GameObject* Moon = nullptr;
  Camera* MainCamera = nullptr;
  std::vector<SpriteRenderer*> MapTileSprite;  // 6
  std::vector<SpriteRef> Map0Sprite, Map1Sprite, Map2Sprite;
  AudioSource* SoundEffect = nullptr;
  std::vector<Vec3> SlashBtnPos;  // 5
  float _openCameraSize = kBattleZooms.openFrom;
  bool _isZoom = false;
  bool _isBossAttacked = false;
  float _cameraZoom = kBattleZooms.viewSize;
  int BattleCount = 1;
  int MorunCount = 0;
  int RightNo = 0, LeftNo = 0;
  int _preRightNo = 0, _preLeftNo = 0;

  // Timeline events.
  void SlashButtonOn();
  void SlashButtonOff();
  void BossSlashCheck();
  void Judge();
  void TimeSlow();
  void TimeReset();
  void CameraZoom();
  void CameraReset();
  void BloodLineOn();
  void BloodLineOff();
  // The slash button.
  void BossAttackCheck();

  // Starts the pattern of exchange BattleCount.
  void PatternChoice();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  // The ground tiles of the fought theme only: the tiles are dressed with
  // them before the first frame.
  void ShownSprites(SpriteReach& reach) const override;
  static void Describe(TypeBuilder<BossBattle>& t);

 private:
  // The tiles of `theme`; none for a theme without a boss.
  const std::vector<SpriteRef>* TilesOf(int theme) const;
  Seq Opening();
  Seq NextExchange();
  Seq Defeat();
  Seq Victory();
  Animator* BattleAnimator() const;
  int theme_ = 0;
};

}  // namespace vz
