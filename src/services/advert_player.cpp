/*
 * Picks one advert from the player's save, fills its scene, runs a countdown and hands one outcome
 * back to whoever asked. PlayAdvert opens the overlay and hooks onEnd; OnStart then makes the
 * pick, and OnUpdate adds up the frame time until End is reached by the clock or by Skip. End
 * reports first and closes second, because the overlay's close callback reads the result that
 * onEnd has stored.
 */
#include "services/advert_player.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "profile/design_tables.h"
#include "profile/ninja_data_check.h"
#include "profile/save_keys.h"

namespace vz {

AdvertPick PickAdvert(const AdvertSave& save) {
  std::vector<AdvertPick> offers;
  // Only the lowest missing number is offered, so each kind adds at most one entry and the list
  // holds one to three.
  for (size_t n = 0; n < save.ninjaOwned.size(); ++n)
    if (!save.ninjaOwned[n]) {
      offers.push_back({AdvertKind::Ninja, static_cast<int>(n)});
      break;
    }
  // Starts at 1 because theme 0 is never something to unlock.
  for (size_t t = 1; t < save.themeOpen.size(); ++t)
    if (!save.themeOpen[t]) {
      offers.push_back({AdvertKind::Theme, static_cast<int>(t)});
      break;
    }
  // Added unconditionally, so the list is never empty and the remainder below never divides by
  // zero.
  offers.push_back({AdvertKind::Versus, -1});
  // A damaged save may hold a negative count; it still picks an offer.
  const long long watched = save.advertsWatched < 0 ? -static_cast<long long>(save.advertsWatched) : save.advertsWatched;
  // With ninja 1, theme 1 and versus on offer, a count of 4 gives 4 % 3 = 1, the theme. With
  // everything owned only versus is left and any count gives 0.
  return offers[static_cast<size_t>(watched % static_cast<long long>(offers.size()))];
}

AdvertSave ReadAdvertSave(const PrefsStore* store, int ninjas, int themes) {
  AdvertSave s;
  // A negative count is taken as zero: the list stays empty and the loops below do not run.
  s.ninjaOwned.assign(static_cast<size_t>(std::max(ninjas, 0)), false);
  s.themeOpen.assign(static_cast<size_t>(std::max(themes, 0)), false);
  for (int n = 0; n < ninjas; ++n) s.ninjaOwned[n] = store && ReadKey(store, keys::HasNinjaNo(n)) != 0;
  // Runs after the store has been read, so these ninjas count as owned even when their keys say
  // otherwise.
  for (int n : kStartingNinjas)
    if (n < ninjas) s.ninjaOwned[n] = true;
  for (int t = 0; t < themes; ++t) s.themeOpen[t] = t == 0 || (store && ReadKey(store, keys::OpenTheme(t)) != 0);
  s.advertsWatched = ReadKey(store, keys::AdsViewCount);
  return s;
}

VZ_REGISTER(AdvertPlayer)

void AdvertPlayer::Describe(TypeBuilder<AdvertPlayer>& t) {
  t.Single();
  // The three Length(kThemeCount) rules let OnStart index the theme lists by the picked number
  // without a check of its own.
  t.Field("Seconds", &AdvertPlayer::Seconds).Above(0)
      .Field("SkipAfter", &AdvertPlayer::SkipAfter).Range(0, kMaxContentFloat)
      .Field("Countdown", &AdvertPlayer::Countdown).Required()
      .Field("SkipButton", &AdvertPlayer::SkipButton).Required()
      .Field("NinjaAdvert", &AdvertPlayer::NinjaAdvert).Required()
      .Field("ThemeAdvert", &AdvertPlayer::ThemeAdvert).Required()
      .Field("VersusAdvert", &AdvertPlayer::VersusAdvert).Required()
      .Field("FigureParts", &AdvertPlayer::FigureParts).Required()
      .Field("Figures", &AdvertPlayer::Figures)
      .Field("NinjaName", &AdvertPlayer::NinjaName).Required()
      .Field("NinjaUnlock", &AdvertPlayer::NinjaUnlock).Required()
      .Field("ThemeBackdrop", &AdvertPlayer::ThemeBackdrop).Required()
      .Field("ThemeTitle", &AdvertPlayer::ThemeTitle).Required()
      .Field("ThemeUnlock", &AdvertPlayer::ThemeUnlock).Required()
      .Field("ThemeBackdrops", &AdvertPlayer::ThemeBackdrops).Length(kThemeCount)
      .Field("ThemeTitles", &AdvertPlayer::ThemeTitles).Length(kThemeCount)
      .Field("ThemeUnlocks", &AdvertPlayer::ThemeUnlocks).Length(kThemeCount);
  t.Op("Skip", &AdvertPlayer::Skip);
}

bool AdvertPlayer::OnLoaded(std::string& error) {
  // With a later SkipAfter the advert would finish before its skip button ever appeared.
  if (SkipAfter > Seconds) {
    error = "SkipAfter must be at most Seconds";
    return false;
  }
  // OnStart finds a ninja's sprites by multiplication, so one missing entry would shift the
  // figures of every ninja after it.
  if (Figures.size() != FigureParts.size() * kNinjaCount) {
    error = "Figures must list " + std::to_string(FigureParts.size()) + " sprites (one per entry of FigureParts) for each of the " +
            std::to_string(kNinjaCount) + " ninjas: " + std::to_string(FigureParts.size() * kNinjaCount) + ", not " +
            std::to_string(Figures.size());
    return false;
  }
  return true;
}

void AdvertPlayer::OnCreate() {
  // OnUpdate only ever switches the button on, so it has to start hidden.
  SkipButton->SetActive(false);
}

static std::string Upper(std::string s) {
  // The cast to unsigned char matters: std::toupper is undefined for negative values, which a
  // plain char may hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void AdvertPlayer::OnStart() {
  pick_ = PickAdvert(ReadAdvertSave(engine().prefs, kNinjaCount, kThemeCount));
  for (GameObject* o : NinjaAdvert) o->SetActive(pick_.kind == AdvertKind::Ninja);
  for (GameObject* o : ThemeAdvert) o->SetActive(pick_.kind == AdvertKind::Theme);
  for (GameObject* o : VersusAdvert) o->SetActive(pick_.kind == AdvertKind::Versus);
  if (pick_.kind == AdvertKind::Ninja) {
    // With 3 parts, ninja 2 takes entries 6, 7 and 8.
    for (size_t k = 0; k < FigureParts.size(); ++k) FigureParts[k]->Sprite = Figures[pick_.no * FigureParts.size() + k];
    std::vector<TableError> errors;
    const NinjaTable* table = LoadNinjaTable(errors);
    const NinjaRow* row = table ? table->GetData(pick_.no) : nullptr;
    if (row) {
      NinjaName->Text = Upper(row->ninjaName);
      NinjaUnlock->Text = Upper(row->UnlockText);
    } else {
      // The portrait alone still makes the advert; the table's fault is
      // the content check's to report.
      LogWarn("advert: no row for ninja " + std::to_string(pick_.no) + " in the ninja table");
    }
  } else if (pick_.kind == AdvertKind::Theme) {
    ThemeBackdrop->Sprite = ThemeBackdrops[pick_.no];
    ThemeTitle->Text = ThemeTitles[pick_.no];
    ThemeUnlock->Text = ThemeUnlocks[pick_.no];
  }
  ShowCountdown();
}

void AdvertPlayer::ShowCountdown() {
  // Rounds up, so 5 shows during the first second and 0 only at the end. The small tolerance
  // absorbs float error: 3.00005 seconds left reads 3, not 4.
  const int left = static_cast<int>(std::ceil(std::max(0.0f, Seconds - elapsed_) - 1e-4f));
  const std::string text = std::to_string(left);
  if (Countdown->Text != text) Countdown->Text = text;
}

void AdvertPlayer::OnUpdate() {
  if (ended_) return;
  // The overlay's frame time is the real one, whatever the game's scale.
  elapsed_ += engine().time.deltaTime;
  if (elapsed_ >= SkipAfter - 1e-4f && !SkipButton->activeSelf()) SkipButton->SetActive(true);
  ShowCountdown();
  // Comes last, so the label already reads 0 when the advert ends. It uses the same tolerance as
  // the label.
  if (elapsed_ >= Seconds - 1e-4f) End(AdResult::Finished);
}

void AdvertPlayer::Skip() {
  if (!SkipButton->activeInHierarchy()) return;  // not offered yet
  End(AdResult::Skipped);
}

void AdvertPlayer::End(AdResult r) {
  if (ended_) return;
  // Set before onEnd runs, so a callback that leads back here cannot report a second outcome.
  ended_ = true;
  if (onEnd) onEnd(r);
  // Closes only its own overlay; a scene running on its own, or another overlay, is left alone.
  if (engine().overlay() == &scene()) engine().CloseOverlay();
}

void PlayAdvert(Engine& engine, std::function<void(AdResult)> closed) {
  // Shared by both callbacks, so it outlives the player. It stays Failed unless the advert reports
  // an end of its own.
  auto outcome = std::make_shared<AdResult>(AdResult::Failed);
  const bool opened = engine.OpenOverlay("AdvertPlayer", true, [outcome, closed] {
    if (closed) closed(*outcome);
  });
  if (!opened) {
    if (closed) closed(AdResult::Failed);
    return;
  }
  AdvertPlayer* player = engine.overlay()->Single<AdvertPlayer>();
  if (!player) {
    LogError("scene \"AdvertPlayer\" has no AdvertPlayer component: the advert fails");
    // The close callback delivers the Failed still held in outcome; calling closed here as well
    // would report twice.
    engine.CloseOverlay();
    return;
  }
  // Only stores the result; the caller hears it from the close callback.
  player->onEnd = [outcome](AdResult r) { *outcome = r; };
}

}  // namespace vz
