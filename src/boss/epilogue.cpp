/*
 * Leads from a won boss fight to the result screen. Showing the object fires an animator trigger,
 * and the animation then drives the code through the ops registered in Describe. The last op
 * starts the timed hand-over.
 */
#include "boss/epilogue.h"

#include "boss/boss_battle.h"
#include "boss/boss_gui.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace vz {

VZ_REGISTER(Epilogue)

bool Epilogue::OnLoaded(std::string& error) {
  // OnShow uses the Animator without a null test, so a missing one is refused here.
  if (!gameObject->GetComponent<Animator>()) {
    error = "object \"" + gameObject->Path() + "\" has no Animator (the endings)";
    return false;
  }
  return true;
}

void Epilogue::OnShow() {
  scene().Single<BossGUI>()->TopGUI->SetActive(false);
  const int theme = BossTheme(engine());
  if (theme >= 0 && theme < kEndings) gameObject->GetComponent<Animator>()->SetTrigger("Epilogue" + std::to_string(theme));
}

// The scale is engine-wide and outlasts this call until something sets it again.
void Epilogue::SlowPlay() { engine().time.timeScale = 0.1f; }
void Epilogue::NormalPlay() { engine().time.timeScale = 1; }

void Epilogue::ToResult() {
  if (auto* music = gameObject->GetComponent<AudioSource>()) music->Stop();
  StartSequence(Result());
}

Seq Epilogue::Result() {
  co_await Wait(0.5);
  scene().Single<BossGUI>()->BossResultGUI->SetActive(true);
  co_await Wait(0.2);
  // Hidden last, so the ending still covers the 0.2 wait after the result screen opens.
  gameObject->SetActive(false);
}

void Epilogue::Describe(TypeBuilder<Epilogue>& t) {
  t.NeedsSingle<BossGUI>();
  t.Op("SlowPlay", &Epilogue::SlowPlay).Op("NormalPlay", &Epilogue::NormalPlay).Op("ToResult", &Epilogue::ToResult);
}

}  // namespace vz
