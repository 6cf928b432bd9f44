#include "lobby/scene_move.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/process_caches.h"
#include "platform/scene.h"

namespace vz {
namespace {

struct Errors {
  std::vector<std::string> lines;
  Errors() {
    SetLogSink([](LogLevel l, std::string_view m, void* self) {
      if (l == LogLevel::Error) static_cast<Errors*>(self)->lines.emplace_back(m);
    }, this);
  }
  ~Errors() { SetLogSink(nullptr, nullptr); }
};

// A scene changes 0.5 s (Goto) or 0.6 s (Restart) of game time after the
// press, with the time scale set back to 1 first, so a paused scene (the
// exit pop-up sets it to 0) still leaves.
TEST(SceneMove, ChangesTheSceneAtScaleOneEvenFromAPausedOne) {
  UseContent(VZ_CONTENT_DIR);
  const struct { bool restart; double before, after; } cases[] = {{false, 0.45, 0.55}, {true, 0.55, 0.65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.restart ? "Restart" : "Goto");
    Engine engine;
    std::vector<std::string> built;
    engine.SetSceneBuilder([&](Scene& s, const std::string& name, std::string&) {
      built.push_back(name);
      if (built.size() == 1) s.CreateObject("SceneMove")->AddComponent<SceneMove>();
      return true;
    });
    ASSERT_TRUE(engine.LoadSceneNow("Play2"));
    engine.Step(1.0 / 30);
    engine.time.timeScale = 0;
    auto* move = engine.scene()->Find("SceneMove")->GetComponent<SceneMove>();
    if (c.restart) move->Restart();
    else move->Goto("Play2");
    EXPECT_EQ(engine.time.timeScale, 1.0f);
    double t = 0;
    for (; t < c.before; t += 1.0 / 30) engine.Step(1.0 / 30);
    EXPECT_EQ(built.size(), 1u) << "too early";
    for (; t < c.after; t += 1.0 / 30) engine.Step(1.0 / 30);
    EXPECT_EQ(built, (std::vector<std::string>{"Play2", "Play2"}));
  }
}

// No lobby scene yet: the change is not faked; the log names the scene and
// the run stops.
TEST(SceneMove, ASceneTheBuildLacksStopsTheRunWithAMessage) {
  Errors errors;
  Engine engine;
  engine.SetSceneBuilder([](Scene& s, const std::string&, std::string&) {
    s.CreateObject("SceneMove")->AddComponent<SceneMove>();
    return true;
  });
  ASSERT_TRUE(engine.LoadSceneNow("Play2"));
  engine.scene()->Find("SceneMove")->GetComponent<SceneMove>()->Goto("NoSuchScene");
  for (int f = 0; f < 30 && !engine.quitRequested(); ++f) engine.Step(1.0 / 30);
  EXPECT_TRUE(engine.quitRequested());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("\"NoSuchScene\""), std::string::npos) << errors.lines[0];
  EXPECT_EQ(engine.scene()->name(), "Play2") << "nothing else was loaded";
}

}  // namespace
}  // namespace vz
