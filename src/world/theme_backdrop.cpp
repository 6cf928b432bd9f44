/*
 * Picks the sky and strip pictures for the saved theme once, in OnCreate, and then lays both out
 * around the camera in OnLateUpdate. Placement is worked out afresh from the camera's position and
 * the authored sky scale, so no error builds up from frame to frame. OnCreate has to record that
 * scale before the first layout overwrites it. The two static functions hold the arithmetic and
 * touch no scene state.
 */
#include "world/theme_backdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs_store.h"
#include "platform/render.h"
#include "platform/scene_sprites.h"
#include "profile/saved_stage.h"
#include "profile/save_keys.h"

namespace vz {

namespace {

// Clamps the theme into the list, so with three sprites theme 5 gives the last and -1 the first.
// An empty list gives nullptr, which callers must test. The pointer leads into the list itself.
template <class T>
const T* ForTheme(const std::vector<T>& list, int theme) {
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(std::clamp(theme, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

float ThemeBackdrop::StripTileX(float viewX, float parallax, float width, int i) {
  if (!(width > 0)) return viewX;
  // The strip as a whole sits at viewX x (1 - parallax); of its endless row
  // of tiles, draw the one at or left of the view's centre and the next.
  float shift = std::fmod(-viewX * parallax, width);  // (-width, width)
  // fmod keeps the sign of its first argument, so a view left of zero gives a positive shift. With
  // width 10 and parallax 0.45, a view at 6.6 puts tile 0 at 3.63; a view at -6.6 turns 2.97 into
  // -7.03 and puts tile 0 at -13.63 and tile 1 at -3.63.
  if (shift > 0) shift -= width;                        // (-width, 0]
  return viewX + shift + static_cast<float>(i) * width;
}

int ThemeBackdrop::SavedTheme() const {
  // As OnCreate reads it, without its warning a second time.
  const PrefsStore* p = engine().prefs;
  return CheckSavedStage(ReadKey(p, keys::CurrentThemeNo), ReadKey(p, keys::StageNo)).theme;
}

void ThemeBackdrop::ShownSprites(SpriteReach& reach) const {
  // Reads the save instead of _themeNo, so the answer does not depend on OnCreate having run.
  const int theme = SavedTheme();
  if (const SpriteRef* s = ForTheme(SkySprites, theme); s && Sky) reach.Dress(Sky, *s);
  if (const SpriteRef* s = ForTheme(StripSprites, theme))
    for (const SpriteRenderer* r : Strip)
      if (r) reach.Dress(r, *s);
}

float ThemeBackdrop::SkyCoverScale(Vec2 sky, Vec2 view) {
  if (!(sky.x > 0 && sky.y > 0)) return 1;
  // The larger ratio covers both sides: a 12 x 8 sky in a 16 x 8 view grows by 16 / 12, about
  // 1.33.
  const float s = std::max(view.x / sky.x, view.y / sky.y);
  return std::isfinite(s) ? std::max(1.0f, s) : 1.0f;
}

void ThemeBackdrop::OnCreate() {
  if (Sky) skyScale_ = Sky->gameObject->localScale;
  _themeNo = ReadSavedStage(engine().prefs, "ThemeBackdrop").theme;
  if (Sky)
    if (const SpriteRef* s = ForTheme(SkySprites, _themeNo)) Sky->Sprite = *s;
  if (const SpriteRef* s = ForTheme(StripSprites, _themeNo))
    for (SpriteRenderer* r : Strip)
      if (r) r->Sprite = *s;
  // Lays everything out at once, so the backdrop does not wait for the first late update to be in
  // place.
  OnLateUpdate();
}

void ThemeBackdrop::OnLateUpdate() {
  if (!View) return;
  const Vec3 view = View->WorldPosition();
  // What the screen shows beyond the reference view.
  Vec2 shown{}, reference{};
  if (const Camera* cam = View->GetComponent<Camera>()) {
    shown = cam->ViewSize(ScreenSize(engine()));
    reference = cam->ViewSize();
  }
  if (Sky) {
    GameObject& sky = *Sky->gameObject;
    const Vec3 p = sky.WorldPosition();
    sky.SetWorldPosition({view.x, view.y, p.z});
    const Vec2 painted = Sky->LocalSize();
    // Measured from the authored scale, not the current one, or the growth would multiply itself
    // every frame.
    const float grow = SkyCoverScale({painted.x * skyScale_.x, painted.y * skyScale_.y}, shown);
    sky.localScale = {skyScale_.x * grow, skyScale_.y * grow, skyScale_.z};
  }
  // The strip's foot is solid ground: on a taller screen it keeps to the
  // bottom edge rather than leave the sky's lower part showing beneath it.
  const float drop = std::max(0.0f, (shown.y - reference.y) * 0.5f);
  for (size_t i = 0; i < Strip.size(); ++i) {
    SpriteRenderer* r = Strip[i];
    if (!r) continue;
    const float width = r->LocalSize().x * r->gameObject->localScale.x;
    const Vec3 p = r->gameObject->WorldPosition();
    r->gameObject->SetWorldPosition(
        {StripTileX(view.x, Parallax, width, static_cast<int>(i)), view.y + StripY - drop, p.z});
  }
}

bool ThemeBackdrop::OnLoaded(std::string& error) {
  if (!View) {
    error = "View: no camera to stay with";
    return false;
  }
  if (SkySprites.empty() || StripSprites.empty()) {
    error = std::string(SkySprites.empty() ? "SkySprites" : "StripSprites") + ": needs a sprite for each theme";
    return false;
  }
  // Tile 0 can lie almost a whole width left of the view's centre, so a single tile would leave
  // the right side bare.
  if (Strip.size() < 2) {
    error = "Strip: needs at least two tiles of the far strip (" + std::to_string(Strip.size()) + " given)";
    return false;
  }
  if (Parallax < 0 || Parallax > 1) {
    error = "Parallax: must lie between 0 and 1";
    return false;
  }
  return true;
}

void ThemeBackdrop::Describe(TypeBuilder<ThemeBackdrop>& t) {
  t.Field("View", &ThemeBackdrop::View)
      .Field("Sky", &ThemeBackdrop::Sky)
      .Field("Strip", &ThemeBackdrop::Strip)
      .Field("SkySprites", &ThemeBackdrop::SkySprites)
      .Field("StripSprites", &ThemeBackdrop::StripSprites)
      .Field("StripY", &ThemeBackdrop::StripY)
      .Field("Parallax", &ThemeBackdrop::Parallax)
      .Field("_themeNo", &ThemeBackdrop::_themeNo);
}

VZ_REGISTER(ThemeBackdrop)

}  // namespace vz
