#pragma once
// Our own rewarded advert: a full-screen advert for the game itself, shown
// as a modal overlay (content/scenes/AdvertPlayer.scene.json) while the
// game's scene stands still. It plays for `Seconds` with a countdown, and
// its skip button appears after `SkipAfter`. It ends Finished when the
// countdown runs out and Skipped when the skip button is pressed; whoever
// asked hears the outcome once, after the overlay has closed.
//
// What it advertises is chosen from the save (PickAdvert): the next ninja
// the player does not own yet, a theme not yet open, or the versus mode.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"
#include "platform/services.h"

namespace vz {

class Engine;
class Label;
class Image;
class PrefsStore;

enum class AdvertKind { Ninja, Theme, Versus };

// What the save says that the advert can offer.
struct AdvertSave {
  std::vector<bool> ninjaOwned;  // by ninja number
  std::vector<bool> themeOpen;   // by theme number; theme 0 always counts as open
  int advertsWatched = 0;        // "AdsViewCount"
};
struct AdvertPick {
  AdvertKind kind = AdvertKind::Versus;
  int no = -1;  // the ninja or the theme advertised; -1 for the versus mode
};
// The lowest ninja not owned and the lowest theme not open are the
// candidates, with the versus mode, which is always there; the player sees
// them in turn, one more with every advert watched to the end.
AdvertPick PickAdvert(const AdvertSave& save);
// The save as PickAdvert reads it: "HasNinjaNo"+n (ninjas 0, 4 and 8 are
// the player's from the start), "OpenTheme_"+t, "AdsViewCount". No store
// reads as a fresh save.
AdvertSave ReadAdvertSave(const PrefsStore* store, int ninjas, int themes);

class AdvertPlayer : public Component {
  VZ_COMPONENT(AdvertPlayer)
 public:
  // How long the advert plays and when it may be skipped (real seconds: the
  // overlay runs on unscaled time). About five seconds is what a player
  // accepts for a continue; two before the skip button keeps it an advert.
  float Seconds = 5;
  float SkipAfter = 2;

  Label* Countdown = nullptr;    // whole seconds left
  GameObject* SkipButton = nullptr;
  // The objects of each advert (its backdrop, stretched over any screen
  // shape, and what stands on it); those of the one picked are shown.
  std::vector<GameObject*> NinjaAdvert;
  std::vector<GameObject*> ThemeAdvert;
  std::vector<GameObject*> VersusAdvert;
  // The ninja advert: the ninja's figure, stacked from the parts of one
  // pose (Figures holds every ninja's parts, ninja by ninja, in the order
  // of FigureParts), his name and how to get him (from the ninja table).
  std::vector<Image*> FigureParts;
  std::vector<SpriteRef> Figures;
  Label* NinjaName = nullptr;
  Label* NinjaUnlock = nullptr;
  // The theme advert: backdrop, title and how to open it, by theme number.
  Image* ThemeBackdrop = nullptr;
  Label* ThemeTitle = nullptr;
  Label* ThemeUnlock = nullptr;
  std::vector<SpriteRef> ThemeBackdrops;
  std::vector<std::string> ThemeTitles;
  std::vector<std::string> ThemeUnlocks;

  static void Describe(TypeBuilder<AdvertPlayer>& t);
  bool OnLoaded(std::string& error) override;
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Bound to the skip button.
  void Skip();

  // The advert shown (after the start).
  AdvertPick pick() const { return pick_; }
  // Told once, when the advert ends (the overlay closes at the end of that
  // frame).
  std::function<void(AdResult)> onEnd;

 private:
  void End(AdResult r);
  void ShowCountdown();
  AdvertPick pick_;
  float elapsed_ = 0;
  bool ended_ = false;
};

// Opens the advert as a modal overlay; `closed` is called once, after it
// has closed, with Finished or Skipped (Failed when the advert could not be
// opened, or another overlay took its place).
void PlayAdvert(Engine& engine, std::function<void(AdResult)> closed);

}  // namespace vz
