/*
 * Runs the sharing panel as one sequence started on each show: fill the labels, wait, play the
 * shutter sound, capture the screen, pass the picture on, then cover and close. A failed capture
 * goes to the share notice instead of the share sheet, and both ways end in CloseGUI.
 */
#include "services/screen_share.h"

#include <memory>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/trace.h"
#include "profile/varko_data_check.h"
#include "services/share_notice.h"

namespace vz {

VZ_REGISTER(ScreenShare)

std::string ClassTitle(int theme) {
  switch (theme) {
    case 0: return "BEGINNER CLASS";
    case 1: return "WARRIOR CLASS";
    case 2: return "ASSASSIN CLASS";
    default: return "";
  }
}

void ScreenShare::OnShow() { StartSequence(ShareDelay()); }

Seq ScreenShare::ShareDelay() {
  if (auto* p = scene().Single<VarkoDataCheck>()) {
    const int t = p->CurrentThemeNo;
    // The empty title also guards the index: BestStageClear is read only for themes 0 to 2.
    if (const std::string title = ClassTitle(t); !title.empty()) {
      if (ClassNameText) ClassNameText->Text = title;
      if (BestScoreText) BestScoreText->Text = std::to_string(p->BestStageClear[t]);
    }
  }
  co_await Wait(0.5);

  if (auto* shutter = gameObject->GetComponent<AudioSource>()) shutter->Play();
  co_await EndOfFrame();

  // The next frame drawn, with the panel on it, stretched to 800 x 480.
  auto picture = std::make_shared<Picture>();
  // A flag apart from the picture, because an empty picture is also an answer and means the
  // capture failed. Both are shared with the callback, so they last as long as either side needs
  // them.
  auto arrived = std::make_shared<bool>(false);
  engine().services.capture->CaptureScreen(kWidth, kHeight, [picture, arrived](const Picture& p) {
    *picture = p;
    *arrived = true;
  });
  while (!*arrived) co_await NextFrame();
  if (!picture->empty()) {
    engine().services.share->Share(*picture, kCaption, kMessage);
  } else {
    // Nothing to hand over: say so, to the log and to the player, rather
    // than close as if it had been shared.
    const std::string why = engine().services.capture->Failure();
    Trace("share", "failed: " + why);
    ShowShareNotice(engine(), LocalShareSheet::Outcome{false, "", "no picture of the screen: " + why});
  }
  picture.reset();  // the picture goes at once

  Show(ShareLoadingGUI, true);
  // The cover stays for 1.5 seconds and the panel for another 0.5 before it closes.
  co_await Wait(1.5);
  Show(ShareLoadingGUI, false);
  co_await Wait(0.5);
  CloseGUI();
}

void ScreenShare::CloseGUI() {
  engine().CollectGarbage();
  gameObject->SetActive(false);
}

void ScreenShare::Describe(TypeBuilder<ScreenShare>& t) {
  t.NeedsSingle<VarkoDataCheck>();
  t.Field("ShareLoadingGUI", &ScreenShare::ShareLoadingGUI)
      .Field("ClassNameText", &ScreenShare::ClassNameText)
      .Field("BestScoreText", &ScreenShare::BestScoreText);
  t.Op("CloseGUI", &ScreenShare::CloseGUI);
}

}  // namespace vz
