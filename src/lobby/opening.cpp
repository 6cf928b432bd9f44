#include "lobby/opening.h"

#include "lobby/crt_effect.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/prefs_store.h"

namespace vz {

VZ_REGISTER(Opening)

bool Opening::OnLoaded(std::string& error) {
  if (!MainCamera) {
    error = "MainCamera: must name an object of the scene";
    return false;
  }
  if (!SkipButton) {
    error = "SkipButton: must name an object of the scene";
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
  if (store && store->GetInt("CrtOnCheckOn") == 1) SetScreenEffect(MainCamera, true);
  _skipNo = store ? store->GetInt("Theme0StageClear_2") : 0;
  engine().SetResolution(1920, 1080, true);
  if (_skipNo == 1) Show(SkipButton, true);
  FireTrigger(gameObject, "Opening");
}

void Opening::SkipButtonOff() { Show(SkipButton, false); }

void Opening::SkipButtonOn() {
  if (_skipNo == 1) Show(SkipButton, true);
}

void Opening::GotoLobby() {
  if (PrefsStore* store = engine().prefs) {
    PrefsStore::Batch change(store);
    store->SetInt("StageNo", 1);
    store->SetInt("CurrentThemeNo", 0);
  }
  StartSequence(Leave());
}

Seq Opening::Leave() {
  co_await Wait(kLeaveWait);
  engine().LoadScene("Play2");
}

void Opening::Describe(TypeBuilder<Opening>& t) {
  t.Field("MainCamera", &Opening::MainCamera).Field("SkipButton", &Opening::SkipButton).Field("_skipNo", &Opening::_skipNo);
  t.Op("GotoLobby", &Opening::GotoLobby).Op("SkipButtonOff", &Opening::SkipButtonOff).Op("SkipButtonOn", &Opening::SkipButtonOn);
}

}  // namespace vz
