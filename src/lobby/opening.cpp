/*
 * Plays the opening story on the object's Animator, then leaves for the play scene. OnLoaded turns
 * down a scene without an Animator or with picture times out of order. OnStart reads _skipNo from
 * the save, and that value decides both whether the buttons show and whether NextPicture responds.
 * GotoLobby writes the stage to play before it starts the wait and the load.
 */
#include "lobby/opening.h"

#include "lobby/crt_effect.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"
#include "profile/save_keys.h"

namespace vz {

VZ_REGISTER(Opening)

bool Opening::OnLoaded(std::string& error) {
  // Equal times fail too; an empty list or a single entry passes.
  for (size_t i = 1; i < PictureStarts.size(); ++i)
    if (!(PictureStarts[i] > PictureStarts[i - 1])) {
      error = "PictureStarts: the times must increase (entry " + std::to_string(i) + ")";
      return false;
    }
  if (!gameObject->GetComponent<Animator>()) {
    error = "object \"" + gameObject->Path() + "\" has no Animator (the story, trigger \"Opening\")";
    return false;
  }
  return true;
}

void Opening::OnStart() {
  PrefsStore* store = engine().prefs;
  if (ReadKey(store, keys::CrtOnCheckOn) == 1) SetScreenEffect(MainCamera, true);
  _skipNo = ReadKey(store, keys::ThemeStageClear(0, 2));
  engine().SetResolution(1920, 1080, true);
  if (_skipNo == 1) Show(SkipButton, true);
  if (_skipNo == 1) Show(NextPictureButton, true);
  FireTrigger(gameObject, "Opening");
}

float Opening::NextStart(const std::vector<float>& starts, float t) {
  constexpr float kSlack = 0.05f;
  // The first hit is the nearest start only because OnLoaded has checked the order. With starts 0,
  // 4 and 9, a tap at 3.97 skips 4, which is not above 4.02, and returns 9.
  for (float s : starts)
    if (s > t + kSlack) return s;
  return -1;
}

void Opening::NextPicture() {
  auto* story = gameObject->GetComponent<Animator>();
  // PictureStarts are times within the state "Story", so the state time of any other state could
  // not be compared with them.
  if (_skipNo != 1 || !story || story->CurrentState() != "Story") return;
  const float t = story->StateTime();
  // In the last picture this is -1, and the test below then leaves the story alone. The step is
  // divided by the speed: 3 s of story at speed 2 is an advance of 1.5 s.
  const float next = NextStart(PictureStarts, t);
  // Played through, not jumped to: the story's own events on the way
  // (the skip button's) still happen.
  if (next > t) story->Advance((next - t) / (story->Speed > 0 ? story->Speed : 1.0f));
}

void Opening::SkipButtonOff() { Show(SkipButton, false); }

void Opening::SkipButtonOn() {
  if (_skipNo == 1) Show(SkipButton, true);
}

void Opening::GotoLobby() {
  if (PrefsStore* store = engine().prefs) {
    // Both keys are written as one change, which ends with this block, before the leaving sequence
    // starts.
    PrefsStore::Batch change(store);
    WriteKey(store, keys::StageNo, 1);
    WriteKey(store, keys::CurrentThemeNo, 0);
  }
  StartSequence(Leave());
}

Seq Opening::Leave() {
  co_await Wait(kLeaveWait);
  engine().LoadScene("Play2");
}

void Opening::Describe(TypeBuilder<Opening>& t) {
  t.Field("MainCamera", &Opening::MainCamera).Required()
      .Field("SkipButton", &Opening::SkipButton).Required()
      .Field("NextPictureButton", &Opening::NextPictureButton)
      .Field("PictureStarts", &Opening::PictureStarts)
      .Field("_skipNo", &Opening::_skipNo);
  t.Op("NextPicture", &Opening::NextPicture)
      .Op("GotoLobby", &Opening::GotoLobby).Op("SkipButtonOff", &Opening::SkipButtonOff).Op("SkipButtonOn", &Opening::SkipButtonOn);
}

}  // namespace vz
