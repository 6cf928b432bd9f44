#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/services.h"

namespace vz {
namespace {

// Results handed back by the services run on the main thread, in the
// order they were posted, at the start of the next frame, before the scene.
class FrameMark : public Component {
  VZ_COMPONENT(FrameMark)
 public:
  std::vector<std::string>* log = nullptr;
  static void Describe(TypeBuilder<FrameMark>&) {}
  void OnUpdate() override { log->push_back("update"); }
};
VZ_REGISTER(FrameMark)

TEST(Services, PostedResultsRunAtTheStartOfTheNextFrame) {
  Engine engine;
  std::vector<std::string> log;
  ASSERT_TRUE(engine.LoadSceneWith("S", [&](Scene& s, std::string&) {
    s.CreateObject("M")->AddComponent<FrameMark>()->log = &log;
    return true;
  }));
  const auto main = std::this_thread::get_id();
  std::thread worker([&] {
    engine.services.Post([&] {
      EXPECT_EQ(std::this_thread::get_id(), main);
      log.push_back("first");
      // Posted while results run: waits for the frame after.
      engine.services.Post([&] { log.push_back("later"); });
    });
    engine.services.Post([&] { log.push_back("second"); });
  });
  worker.join();
  EXPECT_TRUE(log.empty());
  engine.Step(1.0 / 30);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "update"}));
  engine.Step(1.0 / 30);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "update", "later", "update"}));
}

TEST(Services, TheStandInsAnswerNothingButACaptureStillArrives) {
  Engine engine;
  EXPECT_FALSE(engine.services.adverts->Supported());
  EXPECT_FALSE(engine.services.adverts->IsReady("rewardedVideo"));
  EXPECT_FALSE(engine.services.games->IsConnected());
  int captures = 0;
  engine.services.capture->CaptureScreen(800, 480, [&](const Picture& p) {
    EXPECT_TRUE(p.empty());
    ++captures;
  });
  EXPECT_EQ(captures, 0);
  engine.Step(1.0 / 30);
  EXPECT_EQ(captures, 1);
}

}  // namespace
}  // namespace vz
