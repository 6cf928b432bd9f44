#pragma once
// The play scene's backdrop: the theme's painted sky, which stays with the
// camera as it moves from area to area and grows to fill a screen that
// shows more than the reference view, and a strip of far scenery tiled
// along x that slides by more slowly than the areas, for depth. The theme
// comes from the saved "CurrentThemeNo", as the lobby leaves it.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"

namespace vz {

class SpriteRenderer;

class ThemeBackdrop : public Component {
  VZ_COMPONENT(ThemeBackdrop)
 public:
  GameObject* View = nullptr;                 // the camera it stays with
  SpriteRenderer* Sky = nullptr;              // drawn centred on the view, covering it
  std::vector<SpriteRenderer*> Strip;         // two or more tiles of the far strip
  std::vector<SpriteRef> SkySprites;          // one per theme
  std::vector<SpriteRef> StripSprites;        // one per theme
  float StripY = -1.2f;                       // the strip's centre below the view's
  float Parallax = 0.45f;                     // how much slower than the camera the strip moves (0..1)
  int _themeNo = 0;

  void OnCreate() override;
  void OnLateUpdate() override;
  bool OnLoaded(std::string& error) override;
  // The saved theme's sky and strip only; the renderers' own sprites never
  // show.
  void ShownSprites(SpriteReach& reach) const override;
  // The saved theme ("CurrentThemeNo"; 0 without a save).
  int SavedTheme() const;

  // Where strip tile i (0, 1, ...) is centred for a view centred at x, for
  // a strip `width` units wide: n tiles always cover a view narrower than
  // n - 1 tiles.
  static float StripTileX(float viewX, float parallax, float width, int i);
  // How much the sky, `sky` units large at its authored scale, grows to
  // cover a view of `view` units: never below 1, so the reference view
  // keeps the sky as painted.
  static float SkyCoverScale(Vec2 sky, Vec2 view);

  static void Describe(TypeBuilder<ThemeBackdrop>& t);

 private:
  Vec3 skyScale_{1, 1, 1};  // as authored
};

}  // namespace vz
