#include "stage/slow.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "stage/gm2.h"
#include "platform/object_ops.h"
#include "profile/save_keys.h"

namespace vz {

void Slow::ShowCount() {
  if (SlowItemCountText) SlowItemCountText->Text = "X" + std::to_string(SlowCount);
}

void Slow::OnStart() {
  const int saved = ReadKey(engine().prefs, keys::SlowCount);
  LogDebug("Slow: saved uses " + std::to_string(saved) + ", every stage starts with " + std::to_string(kUsesPerStage));
  SlowCount = kUsesPerStage;
  ShowCount();
  Reset();
}

void Slow::Reset() {
  scene().Single<GM2>()->IsSlow = false;
  Show(SlowGUI, false);
  // The reset runs every frame while the screens are stopped and so holds
  // the time scale at 1 through a slash check and an area change. A game
  // frozen by a pop-up (scale 0) is left frozen.
  if (engine().time.timeScale != 0) engine().time.timeScale = 1;
  MaxSlowPoint = 1;
  SlowPoint = 1;
  if (SlowSlider) {
    SlowSlider->MaxValue = 1;
    SlowSlider->Value = 1;
  }
  if (SlowButton) SlowButton->Interactable = true;
}

void Slow::SlowStart() {
  if (SlowCount <= 0) return;
  --SlowCount;
  ShowCount();
  WriteKey(engine().prefs, keys::SlowCount, SlowCount);
  Show(SlowGUI, true);
  scene().Single<GM2>()->IsSlow = true;
  isSlowstart = true;
}

void Slow::OnUpdate() {
  GM2* gm = scene().Single<GM2>();
  if (isSlowstart) {
    SlowPoint -= engine().time.deltaTime;
    // Slow motion resumes after the exit pop-up, but never thaws it.
    if (engine().time.timeScale != 0) engine().time.timeScale = kSlowScale;
    if (SlowSlider) SlowSlider->Value = SlowPoint;
    if (SlowButton) SlowButton->Interactable = false;
  }
  if (SlowPoint <= 0 || gm->IsMapStop) {
    SlowPoint = 0;
    if (SlowSlider) SlowSlider->Value = 0;
    isSlowstart = false;
    Reset();
  }
}

void Slow::Describe(TypeBuilder<Slow>& t) {
  t.NeedsSingle<GM2>();
  t.Field("SlowGUI", &Slow::SlowGUI)
      .Field("SlowSlider", &Slow::SlowSlider)
      .Field("SlowButton", &Slow::SlowButton)
      .Field("SlowItemCountText", &Slow::SlowItemCountText)
      .Field("SlowCount", &Slow::SlowCount)
      .Field("MaxSlowPoint", &Slow::MaxSlowPoint)
      .Field("SlowPoint", &Slow::SlowPoint)
      .Field("isSlowstart", &Slow::isSlowstart);
  t.Op("SlowStart", &Slow::SlowStart);
}

VZ_REGISTER(Slow)

}  // namespace vz
