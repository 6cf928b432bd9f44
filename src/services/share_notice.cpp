#include "services/share_notice.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vz {

VZ_REGISTER(ShareNotice)

void ShareNotice::Describe(TypeBuilder<ShareNotice>& t) {
  t.Single();
  t.Field("Seconds", &ShareNotice::Seconds).Above(0)
      .Field("Message", &ShareNotice::Message).Required()
      .Field("SavedText", &ShareNotice::SavedText)
      .Field("FailedText", &ShareNotice::FailedText);
}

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
