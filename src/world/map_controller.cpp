/*
 * Keeps a row of five area maps in step with the hero by moving the one left behind to the front,
 * and chooses the pattern and speed each plays. Areas count upward while maps are reused, so an
 * area number is wrapped to a map index on the way in. Pattern pools and speed come from the
 * mission row of the current stage; the choice is stored here and then handed to the map. Artwork
 * and tints live here and are read by the maps when they redress themselves.
 */
#include "world/map_controller.h"

#include <algorithm>

#include "links/stage_links.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "profile/design_tables.h"
#include "profile/mission_data_check.h"
#include "profile/varko_data_check.h"
#include "world/enemy2.h"
#include "world/joc_ja_pattern2.h"

namespace vz {

namespace {

// The second step handles negatives, since % keeps the sign in C++: -1 gives -1, then 4. Area 7
// gives 2.
int Wrap5(int no) { return ((no % MapController::kMapCount) + MapController::kMapCount) % MapController::kMapCount; }

}  // namespace

void MapController::Describe(TypeBuilder<MapController>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  // Maps find this controller with Single<MapController>(), so there is to be one per scene.
  t.Single();
  t.Provides<AreaMaps>().Needs<HeroLink>().Needs<StageFlowLink>();
  t.Field("JocjaMap", &MapController::JocjaMap).Length(kMapCount).Required().Carries<JocJaPattern2>()
      .Field("Listi", &MapController::Listi)
      .Field("Listd", &MapController::Listd)
      .Field("HeroObject", &MapController::HeroObject).Required()
      .Field("HeroJocjaPos", &MapController::HeroJocjaPos).Length(kMapCount).Required()
      .Field("MapSprite0", &MapController::MapSprite0)
      .Field("MapSprite1", &MapController::MapSprite1)
      .Field("MapSprite2", &MapController::MapSprite2)
      .Field("MapSprite3", &MapController::MapSprite3)
      .Field("MapSprite4", &MapController::MapSprite4)
      .Field("MapSprite5", &MapController::MapSprite5)
      .Field("MapColor", &MapController::MapColor).Required()
      .Field("_patternNo", &MapController::_patternNo)
      .Field("_prePatternNo", &MapController::_prePatternNo)
      .Field("_xPos", &MapController::_xPos)
      .Field("_currentMapNo", &MapController::_currentMapNo)
      .Field("_heroPosNo", &MapController::_heroPosNo)
      .Field("_mapSpeed", &MapController::_mapSpeed);
  t.Op("FrameOn", &MapController::FrameOn)
      .Op("FrameOff", &MapController::FrameOff)
      .Op("MapPostion", &MapController::MapPostion)
      .Op("ReflashMap", &MapController::ReflashMap)
      .Op("AniStart", &MapController::AniStart)
      .Op("AniDefaut", &MapController::AniDefaut)
      .Op("MapChoose", &MapController::MapChoose)
      .Op("MapSpeedCheck", &MapController::MapSpeedCheck)
      .Op("PatternChoose", &MapController::PatternChoose)
      .Op("MapPosDefault", &MapController::MapPosDefault)
      .Op("MapDefault", &MapController::MapDefault)
      .Op("SuperVarkoPose", &MapController::SuperVarkoPose)
      .Op("HeroPosSelect", &MapController::HeroPosSelect)
      .Op("MapColorChange", &MapController::MapColorChange)
      .Op("PatternData", &MapController::PatternData);
}

bool MapController::OnLoaded(std::string& error) {
  for (int k = 0; k < 6; ++k) {
    const auto& list = MapSpriteList(k);
    const std::string name = "MapSprite" + std::to_string(k);
    if (list.empty()) {
      error = name + ": at least one artwork set is needed";
      return false;
    }
    // A map draws one index from MapSprite0's size and uses it in all six lists; unequal lengths
    // would leave panels from different sets side by side.
    if (list.size() != MapSprite0.size()) {
      error = name + ": holds " + std::to_string(list.size()) + " sprites but MapSprite0 holds " +
              std::to_string(MapSprite0.size()) + "; entry j of the six lists together is artwork set j";
      return false;
    }
  }
  return true;
}

const std::vector<SpriteRef>& MapController::MapSpriteList(int k) const {
  switch (k) {
    // Numbers other than 0 to 4 fall to the last list, so k is expected to be 0 to 5.
    case 0: return MapSprite0;
    case 1: return MapSprite1;
    case 2: return MapSprite2;
    case 3: return MapSprite3;
    case 4: return MapSprite4;
    default: return MapSprite5;
  }
}

JocJaPattern2* MapController::Map(int no) const {
  // Accepts an area number as well as a map index, because both wrap to the same slot. Callers
  // must handle null for an empty slot or an object without the component.
  const int i = Wrap5(no);
  if (static_cast<size_t>(i) >= JocjaMap.size() || !JocjaMap[i]) return nullptr;
  return JocjaMap[i]->GetComponent<JocJaPattern2>();
}

HeroLink& MapController::hero() const { return Link<HeroLink>(scene()); }

int MapController::heroArea() const {
  return hero().CurrentArea();
}

void MapController::OnStart() {
  _xPos = kFirstX;
  StartSequence(StartDelay());
}

Seq MapController::StartDelay() {
  // The row is laid out first, so the maps have their area numbers before the hero is placed on
  // one. The pattern pools are loaded last; MapChoose draws from them.
  co_await Wait(0.25);
  MapPostion(0);
  HeroPosSelect();
  MapColorChange();
  PatternData();
}

// ------------------------------------------------------------ the row

void MapController::FrameOn() {
  for (int i = 0; i < kMapCount; ++i)
    if (auto* m = Map(i)) m->FrameOn();
}

void MapController::FrameOff() {
  for (int i = 0; i < kMapCount; ++i)
    if (auto* m = Map(i)) m->FrameOff();
}

void MapController::MapPostion(int _value) {
  // Zero lays out the whole row from the start: map i shows area i, one spacing further along than
  // the map before it.
  if (_value == 0) {
    for (int i = 0; i < kMapCount && i < static_cast<int>(JocjaMap.size()); ++i) {
      _xPos = static_cast<float>(i) * kMapSpacing + kFirstX;
      GameObject* m = JocjaMap[i];
      if (!m) continue;
      m->localPosition = {_xPos, 0, 0};
      if (auto* p = m->GetComponent<JocJaPattern2>()) p->AreaNo = i;
      m->SetActive(true);
    }
    return;
  }
  if (_value < 3) return;  // the five maps already show areas 0 to 4
  // With the hero in area 3, map 0, which showed area 0, is moved to area 5's place: (3 + 2)
  // spacings from the start, and Wrap5(3 + 2) = 0. That keeps two areas ready ahead of him.
  const int area = heroArea();
  _currentMapNo = Wrap5(area);
  _xPos = static_cast<float>(area + 2) * kMapSpacing + kFirstX;
  // The map that showed area - 3 is the one after the next two.
  ReflashMap(Wrap5(_currentMapNo + 2));
}

void MapController::ReflashMap(int _no) {
  const int i = Wrap5(_no);
  if (static_cast<size_t>(i) >= JocjaMap.size() || !JocjaMap[i]) return;
  // Uses _xPos as MapPostion left it, so a call from elsewhere puts the map at the last computed
  // place. The area number is taken afresh from the hero's.
  JocjaMap[i]->localPosition = {_xPos, 0, 0};
  if (auto* m = JocjaMap[i]->GetComponent<JocJaPattern2>()) {
    m->AreaNo = heroArea() + 2;
    // The reused map gets new art and its rest pose, so nothing of the area it showed before
    // carries over.
    m->MapChange();
    m->MapDefault();
  }
}

void MapController::HeroPosSelect() {
  _heroPosNo = Wrap5(heroArea());
  if (!HeroObject || static_cast<size_t>(_heroPosNo) >= HeroJocjaPos.size() || !HeroJocjaPos[_heroPosNo]) return;
  // The hero's object is hung under the map's own anchor, then set to that anchor's origin, so he
  // moves along with the map.
  HeroObject->SetParent(HeroJocjaPos[_heroPosNo], false);
  HeroObject->localPosition = {0, 0, 0};
}

// ------------------------------------------------------------ animation

void MapController::AniStart(int _no) {
  // Starts the pattern already chosen; MapChoose or PatternChoose has to have run for _patternNo
  // to be current.
  if (auto* m = Map(_no)) m->AnimationStart(_patternNo, _mapSpeed);
}

// The hard reset of one map: positions, animator and running reactions. MapDefault below only asks
// the animator to go to rest.
void MapController::AniDefaut(int _no) {
  auto* m = Map(_no);
  if (!m) return;
  m->MapDefault();
  if (m->JocjaPattrenAni) m->JocjaPattrenAni->enabled = true;
  // Hiding and showing the map returns its animators to their entry states
  // and ends any reaction still running on it.
  m->gameObject->SetActive(false);
  m->gameObject->SetActive(true);
}

// Resets positions on every map through the map's own MapDefault; the animators are neither
// triggered nor enabled.
void MapController::MapPosDefault() {
  for (int i = 0; i < kMapCount; ++i)
    if (auto* m = Map(i)) m->MapDefault();
}

void MapController::MapDefault(int _no) {
  auto* m = Map(_no);
  if (!m || !m->JocjaPattrenAni) return;
  m->JocjaPattrenAni->enabled = true;
  // The trigger is only taken when the animator next runs, which is why it is enabled first.
  m->JocjaPattrenAni->SetTrigger("Default");
}

int MapController::SlashTiming(int areaNo) const {
  const auto* m = Map(areaNo);
  return m ? m->SlashTiming() : 0;
}

// Collects the corners of what is drawn for the enemies of one area. Each enemy's object tree is
// walked with a stack: an inactive object cuts off everything beneath it, while a disabled
// renderer only leaves out its own quad.
std::vector<std::array<Vec2, 4>> MapController::EnemyQuads(int areaNo) const {
  std::vector<std::array<Vec2, 4>> out;
  const auto* m = Map(areaNo);
  if (!m) return out;
  std::array<Vec2, 4> q;
  std::vector<const GameObject*> stack;
  for (const GameObject* e : m->Enemy) {
    if (!e || !e->activeInHierarchy()) continue;
    // A missed enemy's cross shows a frame after the judgement: where it
    // will show counts as drawn.
    const auto* enemy = e->GetComponent<Enemy2>();
    // The mark's quad is taken here whether or not it is active, and the walk below skips it so it
    // is not counted twice.
    const GameObject* mark = enemy ? enemy->MissMark : nullptr;
    if (const auto* r = mark ? mark->GetComponent<SpriteRenderer>() : nullptr; r && r->WorldQuad(q)) out.push_back(q);
    stack.push_back(e);
    while (!stack.empty()) {
      const GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeSelf() || o == mark) continue;
      if (const auto* r = o->GetComponent<SpriteRenderer>(); r && r->enabled && r->WorldQuad(q)) out.push_back(q);
      for (const GameObject* c : o->children()) stack.push_back(c);
    }
  }
  return out;
}

void MapController::SuperVarkoPose(int _no) {
  if (auto* m = Map(_no)) m->SuperVarkoPose();
}

void MapController::MapColorChange() {
  if (MapColor.empty()) return;
  // One draw for the whole row, so the maps share a tint, unlike MapChange, where a map draws its
  // own.
  const int c = engine().random.Range(0, static_cast<int>(MapColor.size()));
  for (int i = 0; i < kMapCount; ++i)
    if (auto* m = Map(i)) m->MapColorChange(c);
}

// ------------------------------------------------------------ choice

const MissionRow* MapController::missionRow() {
  const auto* p = scene().Single<VarkoDataCheck>();
  const int stage = p ? p->TotalStageNo : 0;
  const MissionRow* row = nullptr;
  // The mission component is preferred; the profile is asked only when that component is absent,
  // not when it has no row. With neither, the row is null.
  if (const auto* m = scene().Single<MissionDataCheck>())
    row = m->GetData(stage);
  else if (p)
    row = p->MissionRowOf(stage);
  // Logged once per controller, because callers ask again with every choice of pattern.
  if (!row && !reportedRow_) {
    reportedRow_ = true;
    LogError("MapController: no mission row for stage " + std::to_string(stage) +
             "; the screens keep their last pattern lists and speed");
  }
  return row;
}

void MapController::PatternData() {
  const MissionRow* r = missionRow();
  // A missing row leaves the old pools and speed standing, so play goes on with the last good
  // values.
  if (!r) return;
  Listi = {r->i0, r->i1, r->i2};
  Listd = {r->d0, r->d1, r->d2, r->d3, r->d4, r->d5, r->d6, r->d7, r->d8, r->d9};
}

void MapController::MapSpeedCheck() {
  const MissionRow* r = missionRow();
  if (!r) return;
  _mapSpeed = StageSpeed(*r);
}

int MapController::DrawPattern(const std::vector<int>& list, int count) {
  // The count is cut to the list's size, so a short or still empty list is never read past its
  // end; with nothing to draw from, the previous pattern is returned.
  count = std::min<int>(count, static_cast<int>(list.size()));
  if (count <= 0) return _prePatternNo;
  // The table check refuses a pool without two different numbers; should
  // one get here anyway, repeating it beats drawing for ever.
  const bool canDiffer =
      std::any_of(list.begin(), list.begin() + count, [&](int n) { return n != _prePatternNo; });
  if (!canDiffer && !reportedPool_) {
    reportedPool_ = true;
    LogError("MapController: a pattern pool holds only pattern " + std::to_string(_prePatternNo) +
             "; it plays twice in a row");
  }
  // Draws again until the number differs from the last one. From 4, 7, 7 after a 7 it repeats
  // until it gets 4; canDiffer guarantees the loop can end.
  int n = list[engine().random.Range(0, count)];
  while (canDiffer && n == _prePatternNo) n = list[engine().random.Range(0, count)];
  return n;
}

void MapController::PatternChoose(int _no) {
  // Rounds up to 3 draw from the three numbers of Listi, later rounds from the ten of Listd.
  const int n = _no <= 3 ? DrawPattern(Listi, 3) : DrawPattern(Listd, static_cast<int>(Listd.size()));
  _patternNo = n;
  // Remembered for the next draw, across both pools, so changing pool does not repeat a pattern
  // when another is available.
  _prePatternNo = n;
  Link<StageFlowLink>(scene()).ShowPatternNo(n);
}

void MapController::MapChoose(int _no) {
  // Speed and pattern are settled first, because the last line hands both to the map. Without a
  // profile the round counts as 1, which draws from Listi.
  MapSpeedCheck();
  const auto* p = scene().Single<VarkoDataCheck>();
  PatternChoose(p ? p->CurrentGameRoundNo : 1);
  if (auto* m = Map(_no)) m->MapPatternChoose2(_patternNo, _mapSpeed);
}

VZ_REGISTER(MapController)

}  // namespace vz
