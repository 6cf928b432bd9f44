// What a slash looks and sounds like, in the shipped play scene on a
// virtual clock: the swipe's own frame carries the cut, the flash and the
// shake, the wait before the judgement moves, everything it moved is put
// back, a miss is stamped and its unreached enemies marked, the judgement
// banner grows with the streak, and the first tutorial box keeps its OK
// until its last line is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "profile/varko_data_check.h"
#include "shipped_play_scene.h"
#include "stage/gm2.h"
#include "stage/hero2.h"
#include "stage/miss_stamp.h"
#include "stage/morun_gui.h"
#include "stage/slash_impact.h"
#include "world/enemy2.h"
#include "world/joc_ja_pattern2.h"
#include "world/map_controller.h"

namespace vz {
namespace {

constexpr double kFrame = 1.0 / 30;

struct Stage {
  ShippedPlayScene play;
  Engine& engine;
  GM2* gm = nullptr;
  Hero2* hero = nullptr;

  explicit Stage(int stageNo, int reduceFlash = 0) : play(stageNo), engine(play.engine) {
    play.store.SetInt("ReduceFlash", reduceFlash);
  }
  bool Load() {
    if (!play.Load()) return false;
    gm = engine.scene()->Single<GM2>();
    hero = engine.scene()->Single<Hero2>();
    return gm && hero;
  }
  void Frame() {
    engine.input.BeginFrame();
    engine.Step(kFrame);
  }
  void For(double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) Frame();
  }
  bool UntilPlay() {
    for (int i = 0; i < 30 * 20 && !gm->Available; ++i) Frame();
    return gm->Available;
  }
  // Press, move, release: the swipe is taken on the release's frame.
  void Swipe() {
    engine.input.BeginFrame();
    engine.input.Press({500, 540});
    engine.Step(kFrame);
    engine.input.BeginFrame();
    engine.input.Move({800, 545});
    engine.Step(kFrame);
    engine.input.BeginFrame();
    engine.input.Release({1100, 550});
    engine.Step(kFrame);
  }
  Camera* camera() { return MainCamera(*engine.scene()); }
  GameObject* Find(const std::string& path) { return engine.scene()->Find(path); }
  std::vector<Enemy2*> AreaEnemies() {
    std::vector<Enemy2*> out;
    GameObject* mc = engine.scene()->Find("MapController");
    auto* maps = mc ? mc->GetComponent<MapController>() : nullptr;
    JocJaPattern2* map = maps ? maps->Map(hero->AreaNo) : nullptr;
    if (!map) return out;
    for (auto* e : map->Enemy)
      if (auto* c = e ? e->GetComponent<Enemy2>() : nullptr) out.push_back(c);
    return out;
  }
};

TEST(SlashFeel, TheSwipesOwnFrameCutsFlashesAndShakesAndPutsTheCameraBack) {
  for (int reduce : {0, 1}) {
    SCOPED_TRACE(reduce ? "ReduceFlash 1" : "ReduceFlash 0");
    Stage s(5, reduce);
    ASSERT_TRUE(s.Load());
    ASSERT_TRUE(s.UntilPlay());
    Camera* cam = s.camera();
    ASSERT_NE(cam, nullptr);
    const Vec3 rest = cam->gameObject->localPosition;
    const float size = cam->OrthographicSize;
    GameObject* cut = s.Find("DragEffect");
    GameObject* flash = s.Find("Canvas/SlashFlash");
    ASSERT_TRUE(cut && flash);
    auto* impact = cut->GetComponent<SlashImpact>();
    ASSERT_NE(impact, nullptr);

    s.Swipe();
    ASSERT_FALSE(s.gm->Available) << "the swipe was not taken";
    EXPECT_TRUE(cut->activeSelf());
    EXPECT_EQ(flash->activeSelf(), reduce == 0) << "the flash, on the swipe's frame";
    EXPECT_EQ(s.hero->HeroSprite->GetComponent<Animator>()->CurrentState(), "Draw");
    // The cut lies on the check's line.
    const Vec3 line = s.hero->MorunCheck->WorldPosition();
    EXPECT_NEAR(cut->WorldPosition().x, line.x, 1e-4);
    EXPECT_NEAR(cut->WorldPosition().y, line.y, 1e-4);
    // The shake moves the camera at once, by no more than its amplitude.
    const Vec3 now = cam->gameObject->localPosition;
    const float moved = std::hypot(now.x - rest.x, now.y - rest.y);
    const float pixel = 2 * size / 1080;
    const float amp = reduce ? impact->GentleShakePixels : impact->ShakePixels;
    EXPECT_GT(moved, 0.3f * amp * pixel);
    EXPECT_LE(moved, 1.2f * amp * pixel + 1e-5f);

    s.Frame();
    EXPECT_EQ(flash->activeSelf(), reduce == 0) << "two frames of flash";
    s.Frame();
    EXPECT_FALSE(flash->activeSelf()) << "no third frame of flash";
    s.For(0.15);
    EXPECT_LT(cam->OrthographicSize, size) << "the camera closes in while the check waits";

    s.For(0.6);
    EXPECT_FALSE(cut->activeSelf());
    EXPECT_EQ(cam->OrthographicSize, size);
    EXPECT_EQ(cam->gameObject->localPosition.y, rest.y);
  }
}

TEST(SlashFeel, AFlinchPutsEveryPoseAndColourBack) {
  Stage s(5);
  ASSERT_TRUE(s.Load());
  s.For(1.0);
  std::vector<Enemy2*> enemies = s.AreaEnemies();
  ASSERT_EQ(enemies.size(), 5u);
  Enemy2* e = enemies[2];
  struct Was {
    GameObject* o;
    Vec3 pos;
  };
  std::vector<Was> groups;
  for (auto* g : e->gameObject->children()) groups.push_back({g, g->localPosition});
  std::vector<std::pair<SpriteRenderer*, Color>> colours;
  std::vector<GameObject*> stack{e->gameObject};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (auto* r = o->GetComponent<SpriteRenderer>()) colours.emplace_back(r, r->Color);
    for (auto* c : o->children()) stack.push_back(c);
  }
  const Vec3 body = e->gameObject->localPosition;
  e->Flinch();
  s.Frame();
  bool tinted = false;
  for (auto& [r, c] : colours) tinted = tinted || !(r->Color == c);
  EXPECT_TRUE(tinted) << "the flinch shows";
  EXPECT_EQ(e->gameObject->localPosition, body) << "the enemy's collider never moves";
  s.For(Enemy2::kFlinchTime + 0.1);
  // The stage has not opened: nothing else animates these poses' places.
  for (auto& w : groups) EXPECT_EQ(w.o->localPosition, w.pos) << w.o->Path();
  for (auto& [r, c] : colours) EXPECT_EQ(r->Color, c) << r->gameObject->Path();
}

TEST(SlashFeel, AMissIsStampedAndTheEnemiesItMissedAreMarked) {
  Stage s(5);
  ASSERT_TRUE(s.Load());
  ASSERT_TRUE(s.UntilPlay());
  // At once, long before any line-up.
  s.Swipe();
  ASSERT_FALSE(s.gm->Available);
  s.For(0.55);
  GameObject* stamp = s.Find("Canvas/MissGUI");
  ASSERT_NE(stamp, nullptr);
  EXPECT_TRUE(stamp->activeSelf()) << "MISS shows at the judgement";
  int marked = 0, missed = 0;
  for (Enemy2* e : s.AreaEnemies()) {
    if (e->TouchedByCheck()) continue;
    ++missed;
    if (e->MissMark && e->MissMark->activeSelf()) ++marked;
  }
  EXPECT_GT(missed, 0);
  EXPECT_EQ(marked, missed) << "every enemy the check did not reach is marked";
  s.For(1.5);
  EXPECT_FALSE(stamp->activeSelf()) << "the stamp goes by itself";
}

TEST(SlashFeel, TheMissStampTakesTheFirstPlaceClearOfTheEnemiesElseTheLeastCovering) {
  const CanvasRect top{-100, 200, 100, 300}, bottom{-100, -300, 100, -200};
  struct Case {
    std::vector<CanvasRect> obstacles;
    int pick;
  } cases[] = {
      {{}, 0},
      {{{-50, 250, 50, 400}}, 1},                      // over the first place only
      {{{-50, 250, 50, 400}, {-50, -400, 50, -150}}, 0},  // over both, the first's overlap the smaller
      {{{-100, 150, 100, 400}, {90, -210, 200, -100}}, 1},  // over both, the second's the smaller
      {{{100, 200, 300, 300}, {-100, 300, 100, 500}}, 0},   // edge to edge is clear
      {{{-500, -500, 500, 500}}, 0},                   // over both alike: the first
  };
  for (const Case& c : cases)
    EXPECT_EQ(MissStamp::ClearestPlace({top, bottom}, c.obstacles), c.pick) << c.obstacles.size() << " obstacles";
  EXPECT_EQ(MissStamp::ClearestPlace({}, {top}), -1);
}

// Wherever the screens hold their enemies when a slash misses, in every
// theme, the stamp and its hint keep clear of them and of their crosses;
// its hint's panel shows only with a hint, and the swipe prompt gives way
// to it below the screens.
TEST(SlashFeel, TheMissStampKeepsClearOfTheEnemiesInEveryTheme) {
  int lower = 0, hinted = 0, plain = 0;
  for (int theme = 0; theme < 3; ++theme) {
    for (double late : {0.0, 0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1}) {
      SCOPED_TRACE("theme " + std::to_string(theme) + ", swipe " + std::to_string(late) + " s into play");
      Stage s(5);
      s.play.store.SetInt("CurrentThemeNo", theme);
      ASSERT_TRUE(s.Load());
      ASSERT_TRUE(s.UntilPlay());
      s.For(late);
      s.Swipe();
      ASSERT_FALSE(s.gm->Available);
      for (int i = 0; i < 40 && s.gm->IsMapStop && s.hero->JudgeNo == 0 && !s.hero->IsAttack; ++i) s.Frame();
      s.Frame();
      if (!s.hero->IsAttack) continue;  // the slash was good
      GameObject* stamp = s.Find("Canvas/MissGUI");
      ASSERT_TRUE(stamp && stamp->activeSelf());
      auto* canvas = s.Find("Canvas")->GetComponent<Canvas>();
      Camera* cam = s.camera();
      ASSERT_TRUE(canvas && cam);
      const Vec2 screen = ScreenShapeOf(s.engine).size;
      // The stamp's pictures as shown.
      std::vector<CanvasRect> pictures;
      std::vector<std::pair<GameObject*, Vec2>> stack{{stamp, {stamp->localPosition.x, stamp->localPosition.y}}};
      while (!stack.empty()) {
        auto [o, at] = stack.back();
        stack.pop_back();
        if (!o->activeSelf()) continue;
        if (auto* img = o->GetComponent<Image>()) {
          const Vec2 h{img->DrawSize().x / 2, img->DrawSize().y / 2};
          pictures.push_back({at.x - h.x, at.y - h.y, at.x + h.x, at.y + h.y});
        }
        for (auto* c : o->children()) stack.push_back({c, {at.x + c->localPosition.x, at.y + c->localPosition.y}});
      }
      GameObject* panel = s.Find("Canvas/MissGUI/Hint");
      const std::string hint = s.Find("Canvas/MissGUI/Hint/Text")->GetComponent<Label>()->Text;
      EXPECT_EQ(panel->activeSelf(), !hint.empty()) << "the hint's panel, for \"" << hint << "\"";
      (hint.empty() ? plain : hinted)++;
      if (stamp->localPosition.y < 0) ++lower;
      // Every picture the area's enemies draw, their crosses included.
      int drawn = 0;
      for (Enemy2* e : s.AreaEnemies()) {
        std::vector<GameObject*> parts{e->gameObject};
        while (!parts.empty()) {
          GameObject* o = parts.back();
          parts.pop_back();
          if (!o->activeSelf()) continue;
          for (auto* c : o->children()) parts.push_back(c);
          auto* r = o->GetComponent<SpriteRenderer>();
          std::array<Vec2, 4> q;
          if (!r || !r->WorldQuad(q)) continue;
          ++drawn;
          CanvasRect b{1e9f, 1e9f, -1e9f, -1e9f};
          for (Vec2 p : q) {
            const Vec2 c = canvas->ScreenToCanvas(cam->WorldToScreen(p, screen), screen);
            b = {std::min(b.left, c.x), std::min(b.bottom, c.y), std::max(b.right, c.x), std::max(b.top, c.y)};
          }
          for (const CanvasRect& p : pictures)
            EXPECT_FALSE(p.left < b.right && b.left < p.right && p.bottom < b.top && b.bottom < p.top)
                << o->Path() << " lies under the stamp at y " << stamp->localPosition.y;
        }
      }
      EXPECT_GT(drawn, 10);
      // Below the screens the stamp stands where the swipe prompt shows: the
      // prompt gives way while it shows, and comes back when it goes.
      GameObject* finger = s.Find("Canvas/Finger");
      EXPECT_EQ(finger->activeSelf(), stamp->localPosition.y > 0) << "the prompt, with the stamp at y " << stamp->localPosition.y;
      if (stamp->localPosition.y < 0) {
        s.For(1.1);
        EXPECT_FALSE(stamp->activeSelf());
        EXPECT_TRUE(finger->activeSelf()) << "the prompt is back once the stamp is gone";
      }
    }
  }
  EXPECT_GT(lower, 0) << "no miss needed the lower place";
  EXPECT_GT(plain + hinted, 12);
}

TEST(SlashFeel, TheTimingOfAMissComesFromTheNearestWindow) {
  // Windows 1.0..1.5 and 3.0..3.2 of a 5 s loop.
  const std::vector<JocJaPattern2::Window> windows{{1.0f, 0.5f}, {3.0f, 0.2f}};
  struct Case {
    float t;
    int timing;
  } cases[] = {
      {0.7f, -1}, {0.99f, -1}, {1.2f, 0}, {1.6f, 1}, {2.0f, 1}, {2.5f, -1}, {3.1f, 0}, {3.3f, 1},
      {4.5f, 0}, {0.3f, 0},  // more than kTellTime from either window
  };
  for (const Case& c : cases) EXPECT_EQ(JocJaPattern2::TimingAgainst(c.t, windows, 5.0f), c.timing) << "at " << c.t;
  // Round the loop's end: 3.9 is 0.3 before the window at 0.2 of the next
  // pass, and 0.1 is 0.3 after the one that closed at 3.8.
  EXPECT_EQ(JocJaPattern2::TimingAgainst(3.9f, {{0.2f, 0.3f}, {2.0f, 0.3f}}, 4.0f), -1);
  EXPECT_EQ(JocJaPattern2::TimingAgainst(0.1f, {{2.0f, 0.3f}, {3.5f, 0.3f}}, 4.0f), 1);
  EXPECT_EQ(JocJaPattern2::TimingAgainst(1.0f, {}, 4.0f), 0) << "no cue, no telling";
  EXPECT_EQ(MissStamp::HintFor(-1), "TOO EARLY");
  EXPECT_EQ(MissStamp::HintFor(1), "TOO LATE");
  EXPECT_EQ(MissStamp::HintFor(0), "");
}

TEST(SlashFeel, TheStreakRaisesTheChimeAndTheBadge) {
  struct Case {
    int combo;
    bool super;
    int step;
  } cases[] = {{1, false, 0}, {2, false, 1}, {6, false, 5}, {9, false, 5}, {1, true, 5}, {0, false, 0}};
  for (const Case& c : cases) EXPECT_EQ(MorunGUI::StreakStep(c.combo, 6, c.super), c.step) << c.combo;
  EXPECT_EQ(MorunGUI::StreakStep(3, 0, false), -1);
  EXPECT_FLOAT_EQ(MorunGUI::BadgeScale(1), 1.0f);
  EXPECT_GT(MorunGUI::BadgeScale(4), MorunGUI::BadgeScale(3));
  EXPECT_FLOAT_EQ(MorunGUI::BadgeScale(50), MorunGUI::BadgeScale(7)) << "it stops growing";
}

TEST(SlashFeel, TheShakeDiesOutAndThePushComesBack) {
  for (float t : {-0.01f, 0.15f, 0.2f, 1.0f}) {
    const Vec2 v = SlashImpact::ShakeAt(t, 0.15f, 7);
    EXPECT_EQ(v.x, 0) << t;
    EXPECT_EQ(v.y, 0) << t;
  }
  for (int k = 0; k < 15; ++k) EXPECT_LE(SlashImpact::ShakeAt(k * 0.01f, 0.15f, 7).Length(), 7 * 1.3f);
  SlashImpact impact;
  for (float depth : {impact.PushIn, impact.GentlePushIn}) {
    EXPECT_FLOAT_EQ(impact.PushAt(0, depth), 1);
    EXPECT_FLOAT_EQ(impact.PushAt(impact.PushTime, depth), 1 - depth);
    EXPECT_FLOAT_EQ(impact.PushAt(impact.PushTime + impact.BackTime, depth), 1);
    EXPECT_FLOAT_EQ(impact.PushAt(5, depth), 1);
  }
  EXPECT_LT(impact.GentlePushIn, impact.PushIn);
}

// The first box's OK waits for its fourth line, so nobody closes it before
// reading "JUST SWIPE!".
TEST(SlashFeel, TheFirstTutorialBoxKeepsItsOkUntilTheLastLineShows) {
  Stage s(1);
  ASSERT_TRUE(s.Load());
  GameObject* box = s.Find("Canvas/TutorialBox0");
  ASSERT_NE(box, nullptr);
  for (int i = 0; i < 30 * 10 && !box->activeSelf(); ++i) s.Frame();
  ASSERT_TRUE(box->activeSelf());
  Button* ok = s.Find("Canvas/TutorialBox0/Close")->GetComponent<Button>();
  Label* last = s.Find("Canvas/TutorialBox0/Line3")->GetComponent<Label>();
  ASSERT_TRUE(ok && last);
  s.Frame();
  EXPECT_FALSE(ok->Interactable);
  EXPECT_TRUE(last->Text.empty());
  s.For(1.5);
  EXPECT_FALSE(ok->Interactable) << "still three lines";
  s.For(1.0);
  EXPECT_FALSE(last->Text.empty());
  EXPECT_TRUE(ok->Interactable);
  for (int k = 0; k < 4; ++k)
    EXPECT_FALSE(s.Find("Canvas/TutorialBox0/Line" + std::to_string(k))->GetComponent<Label>()->Text.empty())
        << "line " << k << " stays up";
}

}  // namespace
}  // namespace vz
