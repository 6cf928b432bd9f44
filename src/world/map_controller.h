#pragma once
// The row of five area maps the hero works through: lays them out, moves
// the map three areas behind the hero two areas ahead of him, anchors the
// hero on the map of his area, and picks each area's pattern and speed
// from the stage's mission row. Also holds the panel artwork and tints the
// maps draw their looks from.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/seq.h"
#include "links/stage_links.h"

namespace vz {

class JocJaPattern2;
struct MissionRow;

class MapController : public Component, public AreaMaps {
  VZ_COMPONENT(MapController)
 public:
  // Maps stand this far apart along x, the first one at kFirstX.
  static constexpr float kMapSpacing = 6.6f;
  static constexpr float kFirstX = -3.06f;
  static constexpr int kMapCount = 5;

  std::vector<GameObject*> JocjaMap;  // 5
  std::vector<int> Listi = std::vector<int>(3);
  std::vector<int> Listd = std::vector<int>(10);
  GameObject* HeroObject = nullptr;
  std::vector<GameObject*> HeroJocjaPos;  // 5
  std::vector<SpriteRef> MapSprite0, MapSprite1, MapSprite2, MapSprite3, MapSprite4, MapSprite5;
  std::vector<Color> MapColor;
  int _patternNo = 0;
  int _prePatternNo = 0;
  float _xPos = kFirstX;
  int _currentMapNo = 0;
  int _heroPosNo = 0;
  float _mapSpeed = 0;

  void FrameOn() override;
  void FrameOff() override;
  void MapPostion(int _value) override;
  void ReflashMap(int _no);
  void AniStart(int _no) override;
  void AniDefaut(int _no) override;
  void MapChoose(int _no) override;
  void MapSpeedCheck();
  void PatternChoose(int _no);
  void MapPosDefault() override;
  void MapDefault(int _no) override;
  void SuperVarkoPose(int _no) override;
  void HeroPosSelect() override;
  void MapColorChange();
  void PatternData();

  // Panel artwork list k (0..5), for the maps' new looks.
  const std::vector<SpriteRef>& MapSpriteList(int k) const;
  // The area map component of map `no` mod 5, or nullptr.
  JocJaPattern2* Map(int no) const;
  int SlashTiming(int areaNo) const override;
  std::vector<std::array<Vec2, 4>> EnemyQuads(int areaNo) const override;

  void OnStart() override;
  bool OnLoaded(std::string& error) override;

  static void Describe(TypeBuilder<MapController>& t);

 private:
  Seq StartDelay();
  HeroLink& hero() const;
  int heroArea() const;
  const MissionRow* missionRow();
  // A draw from `list` that differs from the last pattern where the list
  // allows it.
  int DrawPattern(const std::vector<int>& list, int count);
  bool reportedRow_ = false;
  bool reportedPool_ = false;
};

}  // namespace vz
