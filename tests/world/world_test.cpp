// The stage world on the shipped area maps: the fixture scene places the
// AreaMap template five times with its controller and a bare hero whose
// check line stands where content/world/LAYOUT.md puts it. The stage flow
// (GM2) is present only as the holder of the shared flags; its own opening
// is stopped so that each test drives the maps itself.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"
#include "../kit/world.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/scene_loader.h"
#include "profile/design_tables.h"
#include "profile/mission_data_check.h"
#include "profile/varko_data_check.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "world/enemy2.h"
#include "world/enemy_ani_control.h"
#include "world/enemy_sprite_change.h"
#include "world/joc_ja_pattern2.h"
#include "world/map_controller.h"

namespace vz {
namespace {

// Steps a real engine over a built scene in fixed frames and checks what comes out: sprites,
// positions, animator states, counters and flags. The stage tests build a World, usually let it
// run 0.4 s to settle, then set fields of the hero or GM2 by hand and call the map controller or
// one map directly. Where a component answers such a field in a later frame, the test steps the
// engine before it checks. Draws are made repeatable by reseeding the engine's generator. The
// refusal tests load a small JSON scene into a bare Engine instead, because there a failed build
// is the expected result.
constexpr double kFrame = 0.01;

// A mission whose target of 99 stays far above the handful of kills a test makes. Its pattern
// lists hold only numbers 0 to 3; the choice tests put in their own numbers to tell the two lists
// apart.
MissionRow Row(int id = 5) {
  MissionRow r;
  r.id = id;
  r.MissionType = "Kill";
  r.MissionValue = 99;
  r.RoundTime = 500;
  r.Star1 = 40;
  r.Star2 = 26;
  r.Star3 = 15;
  r.speed_min = 1.0f;
  r.speed_max = 1.2f;
  r.i0 = 1, r.i1 = 2, r.i2 = 3;
  r.d0 = 0, r.d1 = 1, r.d2 = 2, r.d3 = 3, r.d4 = 0, r.d5 = 1, r.d6 = 2, r.d7 = 3, r.d8 = 0, r.d9 = 1;
  return r;
}

// Other suites point the content root elsewhere or register made-up
// assets; these tests need the shipped templates, clips and art.
void UseShippedContent() {
  // The first call loads the content even when the root already matches, since made-up assets may
  // be registered under it. Later calls reload only when another suite has moved the root.
  static bool done = false;
  if (done && ContentRoot() == VZ_CONTENT_DIR) return;
  UseContent(VZ_CONTENT_DIR);
  done = true;
}

// A loaded stage with direct pointers to the components the tests drive. The pointers belong to
// the scene and stay valid only as long as this object's engine keeps it. The mission table lives
// here, so a test can edit its row after loading and the next choice sees the new numbers.
struct World : test::World {
  MissionTable missions;
  GM2* gm = nullptr;
  Hero2* hero = nullptr;
  VarkoDataCheck* profile = nullptr;
  MapController* maps = nullptr;

  // The row id counts through the themes in blocks of 21 while the stored stage number restarts in
  // each: id 26 in theme 1 is stored as stage 5. Both preferences are written before the scene
  // loads, so components find them from their first moment.
  explicit World(const MissionRow& row = Row(), int theme = 0) : test::World(test::Content::AsIs) {
    UseShippedContent();
    store.SetInt("CurrentThemeNo", theme);
    store.SetInt("StageNo", row.id - 21 * theme);
    missions.rows.push_back(row);
    std::string error;
    // The flow and mission objects are added inside the loader because the fixture scene holds
    // only the maps, their controller and the hero. Content errors are joined into one text so
    // that a failed build shows every message.
    const bool built = engine.LoadSceneWith(
        "WorldFixture",
        [](Scene& s, std::string& err) {
          std::vector<ContentError> errors;
          if (!BuildSceneFromFile(s, "WorldFixture", errors)) {
            for (auto& e : errors) err += e.Format() + "\n";
            return false;
          }
          s.CreateObject("GM")->AddComponent<GM2>();
          s.CreateObject("Missions")->AddComponent<MissionDataCheck>();
          return true;
        },
        &error);
    EXPECT_TRUE(built) << error;
    Scene& s = *engine.scene();
    gm = s.Single<GM2>();
    // Stopped before the first frame is stepped, so the opening has no chance to move the maps or
    // set flags under a test.
    gm->StopAllSequences();
    hero = s.Single<Hero2>();
    profile = s.Single<VarkoDataCheck>();
    maps = s.Single<MapController>();
    s.Single<MissionDataCheck>()->MissionData = &missions;
  }

  void Frame() { engine.Step(kFrame); }
  // The small margin absorbs rounding: ten additions of 0.01 can end just below 0.1, and without
  // it Run(0.1) would then step an eleventh frame.
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  // The index is the map's fixed slot in the row, not its area. After recycling, slot 0 may show
  // area 5, so compare AreaNo when the area matters.
  JocJaPattern2* map(int i) const { return maps->JocjaMap[i]->GetComponent<JocJaPattern2>(); }
  GameObject* enemy(int m, int k) const { return map(m)->Enemy[k]; }
  Animator* enemyAnim(int m, int k) const { return enemy(m, k)->GetComponent<Animator>(); }
  EnemySpriteChange* look(int m, int k) const { return enemy(m, k)->GetComponent<EnemySpriteChange>(); }
  // A set drops duplicates, so two maps showing the same area leave fewer than five entries and
  // fail a comparison with five distinct areas.
  std::set<int> areasShown() const {
    std::set<int> out;
    for (int i = 0; i < 5; ++i) out.insert(map(i)->AreaNo);
    return out;
  }
};

// ------------------------------------------------------------------ the row

TEST(MapRow, StartLaysOutFiveMapsGivesEachOneArtworkSetAndAnchorsTheHero) {
  World w;
  w.Run(0.4);
  for (int i = 0; i < 5; ++i) {
    GameObject* m = w.maps->JocjaMap[i];
    // Maps stand 6.6 apart from a start of -3.06, so map 1 is at 3.54 and map 4 at 23.34.
    EXPECT_NEAR(m->localPosition.x, i * 6.6f - 3.06f, 1e-4) << "map " << i;
    EXPECT_EQ(m->localPosition.y, 0);
    EXPECT_EQ(w.map(i)->AreaNo, i);
    EXPECT_TRUE(m->activeSelf());
    // One artwork set across the six leaves, one stair artwork for them all.
    const std::string first = w.map(i)->MapSprite[0]->Sprite.name;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. It is an ASSERT because the lines below cut the set name out of this string.
    ASSERT_EQ(first.rfind("stage/panel_", 0), 0u) << first;
    // Dropping the last character turns the name of leaf 0 into the stem shared by its set. This
    // relies on leaf numbers of one digit, which holds for the six leaves 0 to 5.
    const std::string set = first.substr(0, first.size() - 1);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(w.map(i)->MapSprite[k]->Sprite.name, set + std::to_string(k));
    const std::string stair = w.map(i)->Stair[0]->GetComponent<SpriteRenderer>()->Sprite.name;
    for (auto* s : w.map(i)->Stair) EXPECT_EQ(s->GetComponent<SpriteRenderer>()->Sprite.name, stair);
  }
  EXPECT_EQ(w.hero->gameObject->parent(), w.maps->HeroJocjaPos[0]);
  EXPECT_EQ(w.hero->gameObject->localPosition, (Vec3{0, 0, 0}));
  // His feet stand on the ledge's top.
  std::array<Vec2, 4> ledge;
  // The last stair entry serves as the ledge, and corner 2 of its quad gives the height of its top
  // edge.
  ASSERT_TRUE(w.map(0)->Stair.back()->GetComponent<SpriteRenderer>()->WorldQuad(ledge));
  EXPECT_NEAR(ledge[2].y, w.hero->gameObject->WorldPosition().y, 1e-4);
}

TEST(MapRow, FromAreaThreeEachAreaMovesTheMapThreeBehindToTwoAhead) {
  World w;
  w.Run(0.4);
  std::vector<Vec3> before;
  // In areas 1 and 2 the row 0 to 4 already reaches two areas ahead, so nothing may move. The
  // saved positions are cleared after each area to keep before[i] lined up with map i.
  for (int area : {1, 2}) {
    for (int i = 0; i < 5; ++i) before.push_back(w.maps->JocjaMap[i]->localPosition);
    w.hero->AreaNo = area;
    w.maps->MapPostion(area);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.maps->JocjaMap[i]->localPosition, before[i]) << "area " << area;
    EXPECT_EQ(w.areasShown(), (std::set<int>{0, 1, 2, 3, 4}));
    before.clear();
  }
  struct Case {
    int area, recycled, shows;
    float x;
  };
  // The map to move is (area + 2) % 5, it then shows area + 2, and its x is that area times 6.6
  // less 3.06. For area 4 this gives map 1, area 6 and 39.6 - 3.06 = 36.54. The cases must run in
  // order, since each one starts from the row the last one left; area 8 comes round to map 0 a
  // second time.
  const Case cases[] = {{3, 0, 5, 29.94f}, {4, 1, 6, 36.54f}, {5, 2, 7, 43.14f}, {6, 3, 8, 49.74f}, {7, 4, 9, 56.34f},
                        {8, 0, 10, 62.94f}};
  for (const Case& c : cases) {
    w.hero->AreaNo = c.area;
    // The map about to be recycled has just been played: leave it mid-pattern.
    w.map(c.recycled)->EnemyPos[2]->localPosition.y = 0.3f;
    w.map(c.recycled)->Map[4]->localRotation = 12;
    w.maps->MapPostion(c.area);
    EXPECT_EQ(w.maps->_currentMapNo, c.area % 5);
    EXPECT_NEAR(w.maps->JocjaMap[c.recycled]->localPosition.x, c.x, 1e-3) << "area " << c.area;
    EXPECT_EQ(w.map(c.recycled)->AreaNo, c.shows) << "area " << c.area;
    // Both disturbed values must be back at rest, otherwise the recycled map would enter the next
    // area with a raised mount or a tilted leaf.
    EXPECT_EQ(w.map(c.recycled)->EnemyPos[2]->localPosition.y, JocJaPattern2::kMountRestY);
    EXPECT_EQ(w.map(c.recycled)->Map[4]->localRotation, 0);
    // The window is two areas either side of the hero. In area 3 that is 1 to 5, so area 0 has
    // gone and area 5 has come in.
    std::set<int> want;
    for (int a = c.area - 2; a <= c.area + 2; ++a) want.insert(a);
    EXPECT_EQ(w.areasShown(), want) << "area " << c.area;
    w.maps->HeroPosSelect();
    EXPECT_EQ(w.hero->gameObject->parent(), w.maps->HeroJocjaPos[c.area % 5]);
    EXPECT_EQ(w.map(c.area % 5)->AreaNo, c.area) << "the hero's map shows his area";
  }
}

TEST(MapRow, HeroIsAnchoredOnTheMapOfHisAreaAtItsOrigin) {
  World w;
  w.Run(0.4);
  // No map is recycled here, so the anchor is shown to follow from the area number alone: area 7
  // gives slot 2 whatever that map displays.
  for (int area = 0; area < 11; ++area) {
    w.hero->AreaNo = area;
    // Starts him off the origin, so that a change of parent which kept his old offset would be
    // caught.
    w.hero->gameObject->localPosition = {2.5f, 0.3f, 0};
    w.maps->HeroPosSelect();
    EXPECT_EQ(w.maps->_heroPosNo, area % 5);
    EXPECT_EQ(w.hero->gameObject->parent(), w.maps->HeroJocjaPos[area % 5]) << "area " << area;
    EXPECT_EQ(w.hero->gameObject->localPosition, (Vec3{0, 0, 0}));
  }
}

// ------------------------------------------------------------------ choice

TEST(PatternChoice, RoundsOneToThreeDrawTheOpeningListThenTheMainListNeverTwiceInARow) {
  MissionRow row = Row();
  // The two lists share no number, 0 to 2 against 10 to 19, so each drawn pattern reveals the list
  // it came from.
  row.i0 = 0, row.i1 = 1, row.i2 = 2;
  row.d0 = 10, row.d1 = 11, row.d2 = 12, row.d3 = 13, row.d4 = 14;
  row.d5 = 15, row.d6 = 16, row.d7 = 17, row.d8 = 18, row.d9 = 19;
  World w(row);
  w.maps->PatternData();
  EXPECT_EQ(w.maps->Listi, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(w.maps->Listd, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  bool zeroLater = false;
  std::set<int> mainSeen;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    w.engine.random.Seed(seed);
    // The remembered pattern starts at 0, so the rule against repeats also bars pattern 0 from
    // round 1. Setting prev to 0 as well lets the same check cover that first draw.
    w.maps->_prePatternNo = 0;  // as the scene loads
    int prev = 0;
    for (int round = 1; round <= 10; ++round) {
      w.maps->PatternChoose(round);
      const int p = w.maps->_patternNo;
      EXPECT_NE(p, prev) << "seed " << seed << " round " << round;
      if (round <= 3) {
        EXPECT_TRUE(p >= 0 && p <= 2) << "round " << round << " drew " << p;
        // Round 1 cannot reach this, as 0 would equal prev there; a hit means round 2 or 3 drew
        // it.
        if (p == 0) zeroLater = true;
      } else {
        EXPECT_TRUE(p >= 10 && p <= 19) << "round " << round << " drew " << p;
        mainSeen.insert(p);
      }
      // The choice is stored twice, as the number the next round must avoid and as the copy GM2
      // holds. Both have to agree with the pattern about to be played.
      EXPECT_EQ(w.maps->_prePatternNo, p);
      EXPECT_EQ(w.gm->PatternNo, p);
      prev = p;
    }
  }
  EXPECT_TRUE(zeroLater) << "pattern 0 of the opening list is drawn from the second area on";
  EXPECT_EQ(mainSeen.size(), 10u) << "every entry of the main list comes up";
}

// With the remembered pattern at 0, both zeros of the opening list are barred and 4 is the only
// number left, so every one of the 100 seeds must give the same result.
TEST(PatternChoice, PatternZeroIsNeverTheFirstOfAStage) {
  MissionRow row = Row();
  row.i0 = 0, row.i1 = 0, row.i2 = 4;  // two chances in three, were it allowed
  World w(row);
  w.maps->PatternData();
  for (uint64_t seed = 1; seed <= 100; ++seed) {
    w.engine.random.Seed(seed);
    w.maps->_prePatternNo = 0;
    w.maps->PatternChoose(1);
    EXPECT_EQ(w.maps->_patternNo, 4) << "seed " << seed;
  }
}

TEST(PatternChoice, APoolOfOneRepeatedNumberRepeatsInsteadOfDrawingForEver) {
  MissionRow row = Row();
  row.i0 = row.i1 = row.i2 = 2;
  World w(row);
  w.maps->PatternData();
  // Every entry equals the previous pattern, so redrawing until the number changes would loop
  // without end. The chooser has to accept the repeat and return.
  w.maps->_prePatternNo = 2;
  w.maps->PatternChoose(1);
  EXPECT_EQ(w.maps->_patternNo, 2);
}

// The formula has its own table (StageSpeed); here the map must play
// whatever it gives for the stage's row, stepped or capped.
TEST(PatternSpeed, TheMapPlaysAtTheStageSpeedOfItsRow) {
  struct Case {
    float min, max;
  };
  const Case cases[] = {{1.0f, 1.2f}, {1.2f, 1.2f}, {0.6f, 0.7f}, {1.18f, 1.2f}};
  World w;
  w.Run(0.4);
  int area = 0;
  for (const Case& c : cases) {
    // The scene reads the mission through a pointer to this table, so the edit takes effect at the
    // next MapChoose without a reload.
    w.missions.rows[0].speed_min = c.min;
    w.missions.rows[0].speed_max = c.max;
    const float want = StageSpeed(w.missions.rows[0]);
    w.hero->AreaNo = area;
    // MapChoose settles the speed and the pattern, and AniStart then plays that choice, so the
    // order matters. Areas 0 to 3 are still on the maps with the same numbers, which is why area
    // can index the map below.
    w.maps->MapChoose(area);
    EXPECT_NEAR(w.maps->_mapSpeed, want, 1e-5) << c.min << ".." << c.max;
    w.maps->AniStart(area);
    w.Frame();
    Animator* a = w.map(area)->JocjaPattrenAni;
    EXPECT_NEAR(a->speed(), want, 1e-5);
    EXPECT_EQ(a->CurrentState(), JocJaPattern2::PatternTrigger(w.maps->_patternNo));
    // StateTime advances in clip time, so 0.1 s of engine time at speed 1.2 moves it by 0.12.
    // Taking the difference leaves out the frame already played.
    const float t0 = a->StateTime();
    w.Run(0.1);
    EXPECT_NEAR(a->StateTime() - t0, 0.1f * want, 1e-3) << "the pattern plays at the stage's speed";
    ++area;
  }
  // A start without a choice keeps the speed of the last one.
  JocJaPattern2* m = w.map(4);
  // The choice sets 1.4, and the 0.5 handed to AnimationStart must not replace it, even though the
  // start names a different pattern. Map 4 is used because the loop above did not touch it.
  m->MapPatternChoose2(1, 1.4f);
  m->AnimationStart(2, 0.5f);
  w.Frame();
  EXPECT_EQ(m->JocjaPattrenAni->speed(), 1.4f);
}

// ------------------------------------------------------------------ lined up

// The geometry contract: in a pattern's window the five enemy triggers all
// meet the hero's check line; at rest, and in a pattern's fake, they do not.
TEST(LinedUp, ThePatternsLineTheFiveEnemiesUpUnderTheCheckLineOnlyInTheirWindows) {
  struct Case {
    int pattern;
    float clipTime;
    int touched;
  };
  // The first row holds times inside each pattern's window. The second holds poses outside it: a
  // time with nobody in line, and fakes of patterns 2 and 3 that bring only three of the five onto
  // the line.
  const Case cases[] = {{0, 2.6f, 5}, {1, 2.6f, 5}, {2, 3.2f, 5}, {3, 2.34f, 5},
                        {0, 0.5f, 0}, {2, 1.6f, 3}, {3, 1.0f, 3}, {1, 4.9f, 0}};
  for (const Case& c : cases) {
    World w;
    w.Run(0.4);
    JocJaPattern2* m = w.map(0);
    m->MapPatternChoose2(c.pattern, 1.0f);
    m->AnimationStart(c.pattern, 1.0f);
    while (m->JocjaPattrenAni->StateTime() < c.clipTime - 0.005f) w.Frame();
    // The pattern has to be held still first, or it would move on during the 0.1 s in which the
    // check line gathers its touches.
    w.maps->FrameOff();
    // Touches count only while the screens are stopped. The flag is set by hand because no stage
    // flow is running to set it.
    w.gm->IsMapStop = true;
    w.hero->MorunCount = 0;
    // Switching the check line on begins the count, so the counter is cleared just before it. The
    // frames after it give the triggers time to report.
    w.hero->MorunCheck->SetActive(true);
    w.Run(0.1);
    EXPECT_EQ(w.hero->MorunCount, c.touched) << "pattern " << c.pattern << " at " << c.clipTime;
    EXPECT_EQ(w.hero->PerfectCount, c.touched);
  }
}

// The super slash counts five whatever the pose; what it shows is the pose
// the stage flow puts the map in, from wherever a pattern froze: the five
// on the hero's check line, level with him, every leaf unfolded.
TEST(LinedUp, TheSuperSlashPoseLinesTheFiveUpFromWhereverAPatternFroze) {
  struct Case {
    int pattern;
    float clipTime;
  };
  const Case cases[] = {{0, 0.5f}, {1, 2.6f}, {2, 1.6f}, {3, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pattern " + std::to_string(c.pattern) + " at " + std::to_string(c.clipTime));
    World w;
    w.Run(0.4);
    JocJaPattern2* m = w.map(0);
    m->MapPatternChoose2(c.pattern, 1.0f);
    m->AnimationStart(c.pattern, 1.0f);
    while (m->JocjaPattrenAni->StateTime() < c.clipTime - 0.005f) w.Frame();
    // The measurements below are taken on map 0, so the hero has to be in area 0 for them to
    // concern his map.
    ASSERT_EQ(w.hero->AreaNo, 0);
    w.gm->SuperVarko();
    ASSERT_TRUE(w.gm->IsMapStop) << "the super slash stops the screens";
    // The check line itself, before the super slash's own count half a
    // second later: it touches the five where the pose put them.
    w.hero->MorunCount = 0;
    w.hero->MorunCheck->SetActive(true);
    w.Run(0.1);
    EXPECT_EQ(w.hero->MorunCount, 5);
    for (int k = 0; k < 5; ++k) {
      // Undoing the map's world matrix gives positions in the map's own units, independent of
      // where it stands in the row. The enemies are then one unit apart, at x = 1 to 5.
      const Vec2 feet = m->gameObject->WorldMatrix().Inverse().Apply(w.enemy(0, k)->WorldPosition().xy());
      EXPECT_NEAR(feet.x, k + 1, 1e-4) << "enemy " << k;
      EXPECT_NEAR(feet.y, 0.39f, 1e-4) << "enemy " << k;
    }
    for (auto* art : m->MapSprite) EXPECT_FLOAT_EQ(art->gameObject->localScale.x, 1) << art->gameObject->Path();
  }
}

TEST(LinedUp, ACheckWhileTheScreensRunCountsNothing) {
  World w;
  w.Run(0.4);
  JocJaPattern2* m = w.map(0);
  m->MapPatternChoose2(0, 1.0f);
  m->AnimationStart(0, 1.0f);
  while (m->JocjaPattrenAni->StateTime() < 2.5f) w.Frame();
  w.maps->FrameOff();
  // The one condition that differs from a counted check: the pose is held and the line is on, but
  // the screens are not marked as stopped.
  w.gm->IsMapStop = false;
  w.hero->MorunCheck->SetActive(true);
  w.Run(0.1);
  EXPECT_EQ(w.hero->MorunCount, 0);
}

TEST(LinedUp, TheHeroRunningThroughAfterAMissCutsDownWhomHeMeetsAndOnlyThen) {
  for (bool attacking : {false, true}) {
    World w;
    w.Run(0.4);
    JocJaPattern2* m = w.map(0);
    m->MapPatternChoose2(0, 1.0f);
    m->AnimationStart(0, 1.0f);
    while (m->JocjaPattrenAni->StateTime() < 2.5f) w.Frame();
    w.maps->FrameOff();
    // Kills are compared as differences, so whatever the profile already held does not matter.
    const int kills = w.profile->CurrentKill, total = w.profile->TotalKill;
    w.hero->IsAttack = attacking;
    // Walk him through by hand so that both cases cover the same ground.
    for (int i = 0; i < 60; ++i) {
      // Moves him 0.1 a frame from 0 to 5.9 in his anchor's units. Steps this short keep him from
      // jumping past an enemy between two frames.
      w.hero->gameObject->localPosition.x = 0.1f * static_cast<float>(i);
      w.Frame();
    }
    const int want = attacking ? 5 : 0;
    EXPECT_EQ(w.profile->CurrentKill - kills, want);
    EXPECT_EQ(w.profile->TotalKill - total, want);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(w.enemyAnim(0, k)->CurrentState() == "Attack", attacking) << "enemy " << k;
  }
}

// ------------------------------------------------------------------ death

TEST(DeathSequence, FiveKillsFiftyMillisecondsApartAllInOneStyle) {
  struct Case {
    bool super;
    int effect;
  };
  // One ordinary slash and two super ones. The effect number picks the death style only in the
  // super cases, and two different numbers show that it is really read.
  for (const Case c : {Case{false, 0}, Case{true, 2}, Case{true, 5}}) {
    World w;
    w.Run(0.4);
    // The deaths must fall on map 0, where he was, and not on map 1, where he now is. The last
    // loop of this test checks that the other four maps stay idle.
    w.hero->AreaNo = 1;  // the hero has just passed into the next area
    w.hero->IsVorazAvivo = c.super;
    w.hero->VarkoEffectNo = c.effect;
    // Raising this flag is the whole request: the sequence starts in a later frame and must have
    // lowered it again by the end.
    w.gm->IsMorunDie = true;
    const int total = w.profile->TotalKill;
    std::vector<double> killAt;
    double end = -1;
    // Taken before the request has been seen, so it is the level the count must return to once the
    // death and its sounds are over.
    const size_t idle = w.engine.scene()->RunningSequences();
    // The 80 frames make 0.8 s. The fifth kill comes 0.2 s after the first and its sound lasts
    // 0.55 s, so everything ends by about 0.75 s.
    for (int f = 0; f < 80; ++f) {
      const int before = w.profile->CurrentKill;
      const size_t running = w.engine.scene()->RunningSequences();
      w.Frame();
      // Adds one time stamp per kill, so two kills in the same frame would show up as two equal
      // times and fail the spacing check.
      for (int k = before; k < w.profile->CurrentKill; ++k) killAt.push_back(w.engine.time.time);
      // Each kill starts a 0.55 s sound sequence; the death sequence is the
      // one that ends first.
      if (end < 0 && !killAt.empty() && w.engine.scene()->RunningSequences() < running) end = w.engine.time.time;
    }
    ASSERT_EQ(killAt.size(), 5u);
    EXPECT_EQ(w.profile->TotalKill - total, 5);
    // The tolerance is one frame of 0.01 plus a little rounding, since a kill can only be noticed
    // at a frame's end.
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(killAt[k] - killAt[0], 0.05 * k, 0.011) << "kill " << k;
    EXPECT_NEAR(end - killAt[0], 0.25, 0.011);
    EXPECT_EQ(w.engine.scene()->RunningSequences(), idle);
    EXPECT_FALSE(w.gm->IsMorunDie);
    EXPECT_FALSE(w.hero->IsVorazAvivo);
    const std::string style = w.enemyAnim(0, 0)->CurrentState();
    ASSERT_EQ(style.rfind("Death", 0), 0u) << style;
    if (c.super) {
      EXPECT_EQ(style, "Death" + std::to_string(c.effect));
    } else {
      // Text comparison orders these names correctly because they differ only in one final digit.
      EXPECT_TRUE(style >= "Death0" && style <= "Death3") << style;
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(0, k)->CurrentState(), style);
    for (int m = 1; m < 5; ++m)
      for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(m, k)->CurrentState(), "Idle") << "map " << m;
  }
}

TEST(DeathSequence, AGoldenEnemyLosesTheFlagAfterItsDeathButKeepsItsLook) {
  World w;
  w.Run(0.4);
  EnemySpriteChange* s = w.look(0, 0);
  s->EnemySpriteChanging(1);
  w.enemy(0, 0)->GetComponent<Enemy2>()->MorunDie(2);
  // The two runs bracket the moment the flag falls, between 0.50 and 0.57 s after the death. Its
  // look must outlast the flag, so clearing it may not go through the switch back to normal
  // sprites.
  w.Run(0.5);
  EXPECT_TRUE(s->IsGolding);
  w.Run(0.07);
  EXPECT_FALSE(s->IsGolding);
  EXPECT_EQ(s->Idle[0]->Sprite.name, "enemy/oni_0/gold/idle_0");
  EXPECT_EQ(w.enemyAnim(0, 0)->CurrentState(), "Death2");
}

// ------------------------------------------------------------------ failure

TEST(FailureSequence, EnemiesLookAroundAndTurnBackFiveSecondsLater) {
  World w;
  w.Run(0.4);
  // The miss is taken up only in a running stage, so the start flag has to be set along with it.
  w.gm->IsGameStart = true;
  w.hero->IsVarkoFail = true;
  w.Run(0.6);
  EXPECT_FALSE(w.hero->IsVarkoFail);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(0, k)->CurrentState(), "Look") << "enemy " << k;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(1, k)->CurrentState(), "Idle") << "only the hero's map";
  // Together with the first 0.6 s this makes 5.8 s, enough for the start of the look-around and
  // its five seconds.
  w.Run(5.2);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(0, k)->CurrentState(), "Idle") << "enemy " << k;
}

TEST(FailureSequence, AResetOfTheMapEndsTheLookAround) {
  World w;
  w.Run(0.4);
  w.gm->IsGameStart = true;
  w.hero->IsVarkoFail = true;
  w.Run(1.0);
  // Resets about one second in, when the look-around still has some four seconds left to run.
  w.maps->AniDefaut(0);
  w.Run(0.1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(0, k)->CurrentState(), "Idle");
  // Were the sequence still running, its last step would turn this one back.
  w.enemy(0, 3)->GetComponent<Enemy2>()->LookAni();
  // Longer than what remained of the old sequence, so a leftover turn back would have happened by
  // now.
  w.Run(6.0);
  EXPECT_EQ(w.enemyAnim(0, 3)->CurrentState(), "Look");
}

TEST(FailureSequence, AMissBeforeTheStageStartsWaitsForTheStart) {
  World w;
  w.Run(0.4);
  w.hero->IsVarkoFail = true;
  w.Run(0.5);
  // The miss stays pending instead of being dropped, and is answered as soon as the start flag
  // goes up.
  EXPECT_TRUE(w.hero->IsVarkoFail);
  EXPECT_EQ(w.enemyAnim(0, 0)->CurrentState(), "Idle");
  w.gm->IsGameStart = true;
  w.Run(0.1);
  EXPECT_FALSE(w.hero->IsVarkoFail);
  EXPECT_EQ(w.enemyAnim(0, 0)->CurrentState(), "Look");
}

// ------------------------------------------------------------------ golden ninjas

TEST(GoldenNinja, TheEventMakesExactlyThatManyGolden) {
  World w;
  w.Run(0.4);
  for (int n = 0; n <= 5; ++n) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      // Everyone is turned back to normal first, or golden enemies left from the previous draw
      // would be counted again.
      for (int k = 0; k < 5; ++k) w.look(0, k)->EnemySpriteChanging(0);
      // Gives each pair its own seed: n stays below 7, so seed * 7 + n does not repeat between
      // counts.
      w.engine.random.Seed(seed * 7 + n);
      w.map(0)->GoldNinjaOn(n);
      int golden = 0;
      for (int k = 0; k < 5; ++k) {
        EnemySpriteChange* s = w.look(0, k);
        golden += s->IsGolding;
        const char* set = s->IsGolding ? "gold" : "normal";
        EXPECT_EQ(s->Idle[2]->Sprite.name, std::string("enemy/oni_0/") + set + "/idle_2");
        EXPECT_EQ(s->Throw[4]->Sprite.name, std::string("enemy/oni_0/") + set + "/throw_4");
      }
      EXPECT_EQ(golden, n) << "seed " << seed;
    }
  }
  // Two golden enemies are set up so that a refused count can be told from a reset: the counts -1,
  // 6 and 9 must leave exactly these two as they were.
  for (int k = 0; k < 5; ++k) w.look(0, k)->EnemySpriteChanging(k < 2 ? 1 : 0);
  for (int bad : {-1, 6, 9}) {
    w.map(0)->GoldNinjaOn(bad);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(w.look(0, k)->IsGolding, k < 2) << "count " << bad;
  }
}

TEST(GoldenNinja, TheTimerStandsWhileTheScreensAreStoppedAndSlowsInSlowMotion) {
  World w;
  w.Run(0.4);
  EnemySpriteChange* s = w.look(0, 0);
  s->GoldTimeReset();
  s->EnemySpriteChanging(1);
  w.gm->IsMapStop = true;
  for (int f = 0; f < 30; ++f) w.Frame();
  // Exact equality is meant here: a stopped timer has nothing subtracted from it, so there is no
  // rounding to allow for.
  EXPECT_EQ(s->_goldTime, 4.0f);
  w.gm->IsMapStop = false;
  for (int f = 0; f < 10; ++f) w.Frame();
  EXPECT_NEAR(s->_goldTime, 4.0f - 0.33f, 1e-4);
  w.gm->IsSlow = true;
  for (int f = 0; f < 10; ++f) w.Frame();
  // Slow motion takes 0.01 a frame instead of 0.033, so ten frames cost 0.1 and leave 3.57.
  EXPECT_NEAR(s->_goldTime, 3.67f - 0.1f, 1e-4);
  w.gm->IsSlow = false;
  int frames = 0;
  // The limit of 500 only keeps a timer that fails to run down from hanging the test. Dividing
  // 3.57 by 0.033 gives 108.2, so frame 109 is the one that passes zero.
  while (s->IsGolding && frames < 500) {
    w.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 109);  // 3.57 at 0.033 a frame
  EXPECT_EQ(s->Idle[0]->Sprite.name, "enemy/oni_0/normal/idle_0");
  // Run out, a golden switch is undone on the next frame.
  s->EnemySpriteChanging(1);
  w.Frame();
  EXPECT_FALSE(s->IsGolding);
}

// Each theme's enemies wear that theme's oni, normal and golden, on every
// part of every pose; a save past the last look wears the last one.
TEST(GoldenNinja, EachThemesEnemiesWearTheirOwnLookNormalAndGolden) {
  for (int theme = 0; theme < 3; ++theme) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    // The ids come out as 5, 26 and 47, each of which World stores as stage 5, so only the theme
    // changes between the rounds.
    World w(Row(5 + 21 * theme), theme);
    w.Run(0.4);
    const std::string look = "enemy/oni_" + std::to_string(theme) + "/";
    for (int m : {0, 4}) {
      for (int k = 0; k < 5; ++k) {
        EnemySpriteChange* s = w.look(m, k);
        EXPECT_EQ(s->Idle[0]->Sprite.name, look + "normal/idle_0");
        EXPECT_EQ(s->Die[3]->Sprite.name, look + "normal/die_3");
        EXPECT_EQ(s->Jump[2]->Sprite.name, look + "normal/jump_2");
        EXPECT_EQ(s->Throw[4]->Sprite.name, look + "normal/throw_4");
      }
    }
    EnemySpriteChange* s = w.look(1, 2);
    s->GoldTimeReset();
    s->EnemySpriteChanging(1);
    EXPECT_EQ(s->Idle[2]->Sprite.name, look + "gold/idle_2");
    EXPECT_EQ(s->Throw[1]->Sprite.name, look + "gold/throw_1");
    s->EnemySpriteChanging(0);
    EXPECT_EQ(s->Throw[1]->Sprite.name, look + "normal/throw_1");
  }
  struct Case {
    int theme, pairs, look;
  } cases[] = {{0, 3, 0}, {2, 3, 2}, {4, 3, 2}, {-1, 3, 0}, {2, 1, 0}, {1, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(EnemySpriteChange::LookFor(c.theme, c.pairs), c.look) << c.theme << " of " << c.pairs;
}

// A sprite list short of a theme's pair, or holding other themes than the
// rest, stops the scene naming the template's file, the enemy and the list.
TEST(GoldenNinja, AnEnemyWhoseListsDisagreeOnTheThemesIsRefused) {
  // The first list has a normal look for the second theme but no golden partner. The second is a
  // whole pair, but covers fewer themes than the enemy's other lists.
  const char* lists[] = {
      R"(["enemy/oni_0/normal/idle_2", "enemy/oni_0/gold/idle_2", "enemy/oni_1/normal/idle_2"])",
      R"(["enemy/oni_0/normal/idle_2", "enemy/oni_0/gold/idle_2"])",
  };
  for (const char* list : lists) {
    json doc = json::parse(std::string(R"({"objects": [{"name": "Oni7", "template": "Enemy", "overrides": {"": {"components":
        {"EnemySpriteChange": {"Idle2": )") + list + "}}}}}]}");
    UseShippedContent();
    Engine engine;
    Scene scene(engine, "t");
    std::vector<ContentError> errors;
    EXPECT_FALSE(BuildSceneFromJson(scene, doc, "oni.scene.json", errors)) << list;
    bool named = false;
    for (auto& e : errors) {
      const std::string text = e.Format();
      // The enemy and the list must stand in the same message; two errors naming one each would
      // not tell an editor where to look.
      if (text.find("\"Oni7\"") != std::string::npos && text.find("Idle2") != std::string::npos) named = true;
    }
    EXPECT_TRUE(named) << (errors.empty() ? std::string("no error") : errors[0].Format());
  }
}

// ------------------------------------------------------------------ cues

TEST(EnemyCues, OneEnemysCueDrivesOnlyItsAnimator) {
  World w;
  w.Run(0.4);
  EnemyAniControl* cues = w.maps->JocjaMap[0]->GetComponent<EnemyAniControl>();
  // This number counts from 1, so 3 moves the enemy at index 2. The enemy in a text argument
  // counts from 0.
  cues->EnemyNRun<3>();
  w.Frame();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(0, k)->CurrentState(), k == 2 ? "Run" : "Idle") << k;
  // A first argument of 1 addresses all five, whatever the second says, including the one already
  // running.
  EXPECT_TRUE(CallOp(*w.maps->JocjaMap[0], "EnemyJump", std::string("1 0")));
  w.Frame();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(w.enemyAnim(0, k)->CurrentState(), "Jump") << k;
  int all = 0, man = 0;
  // The enemy must be 0 to 4 and both numbers must be present; a comma separates them as well as a
  // space.
  EXPECT_FALSE(EnemyAniControl::ParseCueArgs("0 5", all, man));
  EXPECT_FALSE(EnemyAniControl::ParseCueArgs("1", all, man));
  EXPECT_TRUE(EnemyAniControl::ParseCueArgs("0,4", all, man));
  EXPECT_EQ(man, 4);
}

TEST(EnemyCues, TheTutorialScrollLightsInTheFirstTwoStagesOnly) {
  struct Case {
    int theme, stage;
    const char* type;
    bool lit;
  };
  // Stage 2 appears with two mission types and lights for only one of them, so the stage number
  // alone does not decide. Stage 1 of theme 1 shows that the theme counts too.
  const Case cases[] = {{0, 1, "Varko", true}, {0, 2, "Round", true}, {0, 3, "Kill", false},
                        {1, 1, "Varko", false}, {0, 2, "Muhan", false}, {0, 21, "Muhan", false}};
  for (const Case& c : cases) {
    MissionRow row = Row(c.stage + 21 * c.theme);
    row.MissionType = c.type;
    World w(row, c.theme);
    w.Run(0.4);
    EnemyAniControl* cues = w.maps->JocjaMap[0]->GetComponent<EnemyAniControl>();
    cues->ScrollChangeOn();
    EXPECT_EQ(cues->Scroll[0]->Sprite.name, c.lit ? "stage/scroll_lit_0" : "stage/scroll_0")
        << "theme " << c.theme << " stage " << c.stage << " " << c.type;
    // Switching off must give the plain scroll in every case, including those where it was not
    // lit.
    cues->ScrollChangeOff();
    EXPECT_EQ(cues->Scroll[0]->Sprite.name, "stage/scroll_0");
  }
}

// The window flash lights each stair in its own look and puts it back to
// that look: a map drawing red or stone stairs never turns to wood mid-area.
TEST(EnemyCues, TheStairFlashKeepsEveryStairsOwnLook) {
  World w;
  w.Run(0.4);
  JocJaPattern2* m = w.map(0);
  EnemyAniControl* cues = w.maps->JocjaMap[0]->GetComponent<EnemyAniControl>();
  ASSERT_EQ(m->StairSprite.size(), 3u);
  // The cues keep their own list of stair renderers. It has to match the map's in length, or some
  // stairs would be left out of the flash.
  ASSERT_EQ(cues->Stairs.size(), m->Stair.size());
  for (int look = 0; look < 3; ++look) {
    const std::string k = std::to_string(look);
    for (auto* r : cues->Stairs) r->Sprite = m->StairSprite[look];
    cues->StairLight();
    for (auto* r : cues->Stairs) EXPECT_EQ(r->Sprite.name, "stage/stair_lit_" + k) << r->gameObject->Path();
    // The pair is found from the sprite now shown, so a lit stair has to lead to its own pair as
    // well as a plain one does.
    cues->StairLight();  // a second light stays lit in the same look
    for (auto* r : cues->Stairs) EXPECT_EQ(r->Sprite.name, "stage/stair_lit_" + k);
    cues->StairNormal();
    for (auto* r : cues->Stairs) EXPECT_EQ(r->Sprite.name, "stage/stair_" + k) << r->gameObject->Path();
    // The whole double flash of a window, played out.
    cues->Correct();
    // The samples fall at 0.1 s, while a flash is lit, and at 0.3 s, when both flashes are over
    // and the plain look must be back.
    w.Run(0.1);
    for (auto* r : cues->Stairs) EXPECT_EQ(r->Sprite.name, "stage/stair_lit_" + k);
    w.Run(0.2);
    for (auto* r : cues->Stairs) EXPECT_EQ(r->Sprite.name, "stage/stair_" + k) << r->gameObject->Path();
  }
}

TEST(EnemyCues, StairLooksAndFlashPairsMustAgree) {
  auto S = [](const char* n) { return SpriteRef{n}; };
  const std::vector<SpriteRef> looks = {S("a"), S("b")};
  struct Case {
    std::vector<SpriteRef> pairs;
    const char* fault;  // a piece of the message, "" for none
  };
  // Pairs are a flat list of plain look, then lit look. Pairs count from 0 in the messages, so the
  // surplus "c" in third place is pair 2. A reversed pair is reported as a missing one, because
  // only the first half is matched against the looks.
  const Case cases[] = {
      {{S("a"), S("a_lit"), S("b"), S("b_lit")}, ""},
      {{S("b"), S("b_lit"), S("a"), S("a_lit")}, ""},  // order is free
      {{S("a"), S("a_lit")}, "\"b\" (JocJaPattern2.StairSprite) has no flash pair"},
      {{S("a"), S("a_lit"), S("b"), S("b_lit"), S("c"), S("c_lit")}, "pair 2 starts with \"c\""},
      {{S("a"), S("a_lit"), S("b"), S("b_lit"), S("a"), S("x")}, "\"a\" has 2 flash pairs"},
      {{S("a_lit"), S("a"), S("b"), S("b_lit")}, "\"a\" (JocJaPattern2.StairSprite) has no flash pair"},
  };
  for (const Case& c : cases) {
    const std::string fault = EnemyAniControl::StairPairFault(looks, c.pairs);
    if (!*c.fault)
      EXPECT_EQ(fault, "");
    else
      EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  const std::vector<SpriteRef> pairs = {S("a"), S("a_lit"), S("b"), S("b_lit")};
  // Either half finds the pair: "b_lit" at index 3 belongs to pair 1. A sprite that is in no pair,
  // or no sprite, gives -1.
  EXPECT_EQ(EnemyAniControl::StairPairOf(pairs, S("b_lit")), 1);
  EXPECT_EQ(EnemyAniControl::StairPairOf(pairs, S("a")), 0);
  EXPECT_EQ(EnemyAniControl::StairPairOf(pairs, S("z")), -1);
  EXPECT_EQ(EnemyAniControl::StairPairOf(pairs, SpriteRef{}), -1);
}

// A map whose stair looks have no flash of their own stops the scene,
// naming the map's file, the map object and the field.
TEST(EnemyCues, AMapWhoseStairLooksLackAFlashIsRefused) {
  // The other two looks' flashes forgotten.
  json doc = json::parse(R"({"objects": [{"name": "Map3", "template": "AreaMap", "overrides": {"": {"components":
      {"EnemyAniControl": {"StairSprite": ["stage/stair_0", "stage/stair_lit_0"]}}}}}]})");
  UseShippedContent();
  Engine engine;
  Scene scene(engine, "t");
  std::vector<ContentError> errors;
  EXPECT_FALSE(BuildSceneFromJson(scene, doc, "maps.scene.json", errors));
  bool named = false;
  for (auto& e : errors) {
    // One single message has to carry the file, the object, the field and the first look left
    // without a flash.
    const std::string text = e.Format();
    if (text.find("AreaMap.json") != std::string::npos && text.find("\"Map3\"") != std::string::npos &&
        text.find("StairSprite") != std::string::npos && text.find("stage/stair_1") != std::string::npos)
      named = true;
  }
  EXPECT_TRUE(named) << (errors.empty() ? std::string("no error") : errors[0].Format());
}

// A cue whose two arguments are not "<all> <enemy>" is a fault of the clip
// that holds it, reported when the scene loads rather than in the middle of
// a stage.
TEST(EnemyCues, ABadCueArgumentStopsTheSceneNamingTheClipAndEvent) {
  namespace fs = std::filesystem;
  const test::ScratchDir scratch;
  const auto& dir = scratch.path();
  fs::create_directories(dir / "anim");
  // Remembered before the root is moved to the scratch folder, so that the last line can put it
  // back.
  const std::string old = ContentRoot();
  UseContent(dir.string());
  // The unnamed stream closes at the end of the statement, so the clip is fully written before a
  // scene reads it.
  std::ofstream(dir / "anim" / "Plain.anim.json") << R"({"states": [{"name": "Stand"}]})";
  // The first argument is valid and proves that the rest of the scene loads. The others fail for
  // an enemy beyond 4 and for text that is not two numbers.
  for (const char* arg : {"0 3", "0 7", "all"}) {
    std::ofstream(dir / "anim" / "Map.anim.json")
        << R"({"states": [{"name": "Pattern_9", "clip": {"length": 1, "events": [{"time": 0.5, "op": "EnemyJump", "arg": ")"
        << arg << R"("}]}}]})";
    UseContent(dir.string());  // forget the last argument's clip
    // Holds just what the cue needs: a controller with the clip under test, and five enemies with
    // a plain animator each.
    json doc = json::parse(R"({"objects": [{"name": "Map",
      "components": [{"type": "Animator", "fields": {"Controller": "anim/Map"}},
                     {"type": "EnemyAniControl", "fields": {"EnemyAnimator": ["Map/E0", "Map/E1", "Map/E2", "Map/E3", "Map/E4"],
                                                            "ScrollSprite": [null, null], "StairSprite": [null, null]}}],
      "children": [{"name": "E0", "components": [{"type": "Animator", "fields": {"Controller": "anim/Plain"}}]},
                   {"name": "E1", "components": [{"type": "Animator", "fields": {"Controller": "anim/Plain"}}]},
                   {"name": "E2", "components": [{"type": "Animator", "fields": {"Controller": "anim/Plain"}}]},
                   {"name": "E3", "components": [{"type": "Animator", "fields": {"Controller": "anim/Plain"}}]},
                   {"name": "E4", "components": [{"type": "Animator", "fields": {"Controller": "anim/Plain"}}]}]}]})");
    Engine engine;
    Scene scene(engine, "t");
    std::vector<ContentError> errors;
    const bool ok = BuildSceneFromJson(scene, doc, "cues.scene.json", errors);
    if (std::string(arg) == "0 3") {
      EXPECT_TRUE(ok);
      continue;
    }
    ASSERT_FALSE(ok) << arg;
    // Exactly one error is expected, so the message read below is the one about the cue and not a
    // follow-up of some other fault.
    ASSERT_EQ(errors.size(), 1u);
    const std::string text = errors[0].Format();
    EXPECT_NE(text.find("Map.anim.json"), std::string::npos) << text;
    EXPECT_NE(text.find("Pattern_9"), std::string::npos) << text;
    EXPECT_NE(text.find("EnemyJump"), std::string::npos) << text;
    EXPECT_NE(text.find("object \"Map\""), std::string::npos) << text;
  }
  UseContent(old);
}

}  // namespace
}  // namespace vz
