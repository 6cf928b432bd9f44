// The share notice over a scene: it says where the picture went, or why it
// could not be written, goes after its seconds on real time (a pause pop-up
// does not hold it), and the scene goes on under it and keeps the pointer.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui.h"
#include "services/share_notice.h"
#include "../support/shipped_overlays.h"

namespace vz {
namespace {

class Ticker : public Component {
  VZ_COMPONENT(Ticker)
 public:
  int updates = 0;
  static void Describe(TypeBuilder<Ticker>&) {}
  void OnUpdate() override { ++updates; }
};
VZ_REGISTER(Ticker)

TEST(ShareNotice, TellsThePathOrTheFaultForItsSecondsBesideTheScene) {
  struct Case {
    LocalShareSheet::Outcome outcome;
    float timeScale;
    std::string text;
  };
  const Case cases[] = {
      {{true, "/home/p/Pictures/vorazavivo-20261224-170102.png", ""}, 1, "SAVED TO /home/p/Pictures/vorazavivo-20261224-170102.png"},
      {{false, "", "/no/such: permission denied"}, 0, "THE PICTURE COULD NOT BE SAVED: /no/such: permission denied"},
  };
  for (const Case& c : cases) {
    ShippedOverlays run([](Scene& s, std::string&) {
      s.CreateObject("Ticker")->AddComponent<Ticker>();
      return true;
    });
    run.e.time.timeScale = c.timeScale;
    ShowShareNotice(run.e, c.outcome);
    ASSERT_NE(run.e.overlay(), nullptr);
    EXPECT_FALSE(run.e.overlayModal());
    EXPECT_EQ(run.e.inputScene(), run.e.scene());
    EXPECT_EQ(run.e.overlay()->Find("Canvas/Strip/Message")->GetComponent<Label>()->Text, c.text);
    Ticker& game = *run.e.scene()->Find("Ticker")->GetComponent<Ticker>();
    const int before = game.updates;
    int frames = 0;
    while (run.e.overlay() && frames < 200) {
      run.Frame();
      ++frames;
    }
    EXPECT_EQ(frames, 90) << c.text;  // 3 s at 30 frames a second
    EXPECT_EQ(game.updates, before + frames) << "the scene stood still under a notice";
  }
}

}  // namespace
}  // namespace vz
