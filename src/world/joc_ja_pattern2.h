#pragma once
// One area map: six folding-screen panels carrying five enemies, its pattern
// animator, its look (panel art, tint, stairs), the golden-ninja event, and
// the two reactions to a slash: the enemies' death after a successful one
// and their look-around after a failed one.
//
// Whether the enemies are lined up is never computed here: the pattern
// animations are authored so that, at chosen moments, the five enemies stand
// across the hero's slash-check line (content/world/LAYOUT.md).
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"

namespace vz {

class Animator;
class SpriteRenderer;
class MapController;

class JocJaPattern2 : public Component {
  VZ_COMPONENT(JocJaPattern2)
 public:
  static constexpr int kPanels = 6;
  static constexpr int kEnemies = 5;
  // Rest pose, in the map's and the panels' local units.
  static constexpr float kHeroRestY = 0.44f;
  static constexpr float kMountRestY = -0.42f;
  static constexpr float kStairRestY = -0.82f;

  Animator* JocjaPattrenAni = nullptr;
  std::vector<GameObject*> Map = std::vector<GameObject*>(kPanels);
  std::vector<SpriteRenderer*> MapSprite;
  GameObject* HeroObject = nullptr;
  std::vector<GameObject*> Frame;
  std::vector<GameObject*> Enemy;
  std::vector<GameObject*> EnemyPos;
  std::vector<GameObject*> Stair;
  std::vector<SpriteRef> StairSprite;
  int AreaNo = 0;
  bool _gamestart = false;
  int _goldNo = 0;
  int _goldNo2 = 0;

  // The animator trigger of pattern `no`: "Pattern_" and the number.
  static std::string PatternTrigger(int no);
  // The pattern controller's state holding the super slash's pose: the rest
  // pose with the five enemies lined up level with the hero. The slash counts
  // five whatever the pose; this is what the player sees it cut (the rest pose
  // leaves them 0.81 below the line). tools/anim/patterns.py writes it and
  // the pattern check holds it to the layout.
  static constexpr const char* kSuperVarkoState = "SuperVarko";

  void MapPatternChoose2(int _patternNo, float _speed);
  void AnimationStart(int _patternNo, float _speed);
  void FrameOff();
  void FrameOn();
  void MapPosDefault();
  void MapDefault();
  // Puts the map in the super slash's pose at once (kSuperVarkoState).
  void SuperVarkoPose();
  void MapChange();
  void MapColorChange(int _no);
  void GoldNinjaOn(int _no);
  void MorunDieCheck(int _no);
  // The pattern, stopped where a slash found it, against its nearest
  // lined-up window (the timeline's LineUp cues, each at a window's start
  // and carrying its length): -1 before one, 1 after one, 0 inside one or
  // with none within kTellTime of clip time.
  int SlashTiming() const;
  struct Window {
    float start, length;
  };
  // The same from a clip time, the windows and the clip's length (looping).
  static int TimingAgainst(float t, const std::vector<Window>& windows, float length);
  static constexpr float kTellTime = 0.6f;
  void FailCheck();

  Seq StartDelay();
  Seq MorunDieDelay(int style);
  Seq FailDelay();

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<JocJaPattern2>& t);

 private:
  MapController* controller() const;
  void SetGolden(int enemy, bool golden);
  template <class F>
  void EachEnemy(F f);

  bool sawStop_ = false;   // the screens were stopped for a check last frame
  bool checked_ = false;   // a check began over this map and is not yet judged
};

}  // namespace vz
