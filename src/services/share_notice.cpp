/*
 * Shows the outcome of a share in an overlay and closes it after a set time. ShowShareNotice opens
 * the overlay, finds its ShareNotice and gives it the outcome; OnUpdate then adds up frame time
 * until the notice closes itself.
 */
#include "services/share_notice.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vz {

VZ_REGISTER(ShareNotice)

void ShareNotice::Describe(TypeBuilder<ShareNotice>& t) {
  t.Field("Seconds", &ShareNotice::Seconds)
      .Field("Message", &ShareNotice::Message)
      .Field("SavedText", &ShareNotice::SavedText)
      .Field("FailedText", &ShareNotice::FailedText);
}

bool ShareNotice::OnLoaded(std::string& error) {
  // Written this way round, the test also rejects NaN, with which the notice would never expire.
  if (!(Seconds > 0)) {
    error = "Seconds must be above 0";
    return false;
  }
  if (!Message) {
    error = "Message must name a label of the notice";
    return false;
  }
  return true;
}

void ShareNotice::OnCreate() { scene().RegisterSingle(this); }

// Uses Message unchecked, relying on OnLoaded to have refused a null one.
void ShareNotice::Show(const LocalShareSheet::Outcome& outcome) {
  Message->Text = outcome.ok ? SavedText + " " + outcome.path : FailedText + " " + outcome.error;
}

void ShareNotice::OnUpdate() {
  // The overlay's frame time is real time, so the notice goes on schedule
  // under a pause pop-up too.
  elapsed_ += engine().time.deltaTime;
  // The small margin absorbs rounding in the summed frame times: with 3 seconds the limit is about
  // 2.9999. The overlay test keeps the notice from closing another overlay that has taken its
  // place.
  if (elapsed_ >= Seconds - 1e-4f && engine().overlay() == &scene()) engine().CloseOverlay();
}

void ShowShareNotice(Engine& engine, const LocalShareSheet::Outcome& outcome) {
  if (!engine.OpenOverlay("ShareNotice", false)) return;  // the builder has said why
  ShareNotice* notice = engine.overlay()->Single<ShareNotice>();
  if (!notice) {
    LogError("scene \"ShareNotice\" has no ShareNotice component: closed at once");
    engine.CloseOverlay();
    return;
  }
  notice->Show(outcome);
}

}  // namespace vz
