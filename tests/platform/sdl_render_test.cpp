// What the SDL backend draws, checked pixel by pixel on its off-screen
// software target: sprites where the camera puts them, in their tint and
// alpha, turned and mirrored the right way; a Korean label that is really
// that text at that size; a bar filled to its value; the screen effect; the
// capture operations; and the headless screenshot of the game itself.
#include "platform/sdl/sdl_backend.h"

#include "app/content_glyphs.h"
#include "platform/sdl/atlas_pages.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/scene_draw.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "../kit/scratch_dir.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"

namespace vz {
namespace {

constexpr int kW = 960, kH = 540;
// The camera's orthographic size is 2.16, so 540 lines show 4.32 units.
constexpr float kPpu = kH / (2 * 2.16f);

Vec2 ToScreen(Vec2 world) { return {kW / 2.0f + world.x * kPpu, kH / 2.0f - world.y * kPpu}; }

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(const Picture& p, Vec2 at) {
  const std::uint8_t* px = p.At(static_cast<int>(at.x), static_cast<int>(at.y));
  return {px[0], px[1], px[2]};
}

::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "), want (" << want.r
                                       << "," << want.g << "," << want.b << ")";
}

int Luma(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

class SdlRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SdlOptions o;
    o.offscreen = true;
    o.offscreenW = kW;
    o.offscreenH = kH;
    std::string error;
    Engine probe;  // the backend does not keep it
    backend_ = CreateSdlBackend(o, probe, error).release();
    error_ = error;
  }
  static void TearDownTestSuite() {
    delete backend_;
    backend_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(backend_, nullptr) << error_;
    // The sprites' sizes come from the game's own art (another test may
    // have left the catalog scanned from a folder of its own).
    UseContent(VZ_CONTENT_DIR);
    sdl_ = static_cast<SdlBackend*>(backend_);
    engine_.backend = backend_;
  }
  void TearDown() override { engine_.backend = nullptr; }

  // Loads a scene with a camera ("Cam") and whatever `more` adds.
  void Load(Color background, const std::function<void(Scene&)>& more) {
    std::string error;
    ASSERT_TRUE(engine_.LoadSceneWith(
        "t",
        [&](Scene& s, std::string&) {
          auto* cam = s.CreateObject("Cam")->AddComponent<Camera>();
          cam->Background = background;
          more(s);
          return true;
        },
        &error))
        << error;
  }
  static SpriteRenderer* AddSprite(Scene& s, const char* sprite, Vec2 at, float scale) {
    GameObject* o = s.CreateObject(sprite);
    o->localPosition = {at.x, at.y, 0};
    o->localScale = {scale, scale, 1};
    auto* r = o->AddComponent<SpriteRenderer>();
    r->Sprite.name = sprite;
    return r;
  }
  Picture Frame() {
    engine_.Step(1.0 / 30);
    Picture p;
    std::string error;
    EXPECT_TRUE(ReadPixels(sdl_->renderer(), p, error)) << error;
    return p;
  }

  static Backend* backend_;
  static std::string error_;
  SdlBackend* sdl_ = nullptr;
  Engine engine_;
};
Backend* SdlRender::backend_ = nullptr;
std::string SdlRender::error_;

TEST_F(SdlRender, SceneDrawsEachElementWhereItBelongs) {
  const char* kKorean = "현재 패턴 번호";
  Load({0, 0, 0, 1}, [&](Scene& s) {
    AddSprite(s, "test/red_square", {-2, 0}, 4);
    AddSprite(s, "test/white_square", {2, 0}, 4)->Color = {0.2f, 0.4f, 1, 1};
    AddSprite(s, "test/white_square", {0, -1}, 4)->Color = {1, 1, 1, 0.5f};
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* lo = s.CreateObject("Label", canvas);
    lo->localPosition = {0, 300, 0};
    auto* label = lo->AddComponent<Label>();
    label->Text = kKorean;
    label->FontSize = 60;
    label->Size = {900, 100};
    GameObject* bo = s.CreateObject("Bar", canvas);
    bo->localPosition = {0, -300, 0};
    auto* bar = bo->AddComponent<Bar>();
    bar->Size = {800, 60};
    bar->Value = 0.25f;
    bar->FillColor = {0, 1, 0, 1};
    bar->BackColor = {1, 1, 1, 0.25f};
  });
  const Picture first = Frame();
  ASSERT_EQ(first.w, kW);

  // Sprites: 16 px drawings at 4x are 64 reference pixels, 32 here.
  EXPECT_TRUE(Near(PixelAt(first, ToScreen({-2, 0})), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(first, ToScreen({-2, 0}) + Vec2{20, 0}), {0, 0, 0})) << "the red square is 32 px wide";
  EXPECT_TRUE(Near(PixelAt(first, ToScreen({2, 0})), {51, 102, 255})) << "tint";
  EXPECT_TRUE(Near(PixelAt(first, ToScreen({0, -1})), {128, 128, 128})) << "half alpha over black";

  // The bar: canvas x -400..400 at y -300 is screen x 280..680 at y 420.
  EXPECT_TRUE(Near(PixelAt(first, {290, 420}), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(first, {376, 420}), {0, 255, 0})) << "filled to a quarter";
  EXPECT_TRUE(Near(PixelAt(first, {384, 420}), {64, 64, 64})) << "the back shows past the fill";
  EXPECT_TRUE(Near(PixelAt(first, {678, 420}), {64, 64, 64}));
  EXPECT_TRUE(Near(PixelAt(first, {684, 420}), {0, 0, 0}));

  // The label: the same text rasterized directly at the size it appears
  // (60 reference px = 30 px here) lights the same number of pixels over
  // the same width, centred on the label's place (480, 120).
  std::string error;
  TTF_Font* font = sdl_->fonts().AtSize(30, error);
  ASSERT_NE(font, nullptr) << error;
  SDL_Surface* direct = TTF_RenderUTF8_Blended(font, kKorean, SDL_Color{255, 255, 255, 255});
  ASSERT_NE(direct, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(direct, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(direct);
  int wantLit = 0, wantMinX = rgba->w, wantMaxX = -1;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] > 128) {
        ++wantLit;
        wantMinX = std::min(wantMinX, x);
        wantMaxX = std::max(wantMaxX, x);
      }
  SDL_FreeSurface(rgba);
  int lit = 0, minX = kW, maxX = -1, litOutside = 0;
  for (int y = 60; y < 180; ++y)
    for (int x = 0; x < kW; ++x) {
      if (Luma(PixelAt(first, {static_cast<float>(x), static_cast<float>(y)})) <= 128) continue;
      if (y >= 100 && y < 140) {
        ++lit;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      } else {
        ++litOutside;
      }
    }
  ASSERT_GT(wantLit, 100);
  EXPECT_NEAR(lit, wantLit, wantLit / 10);
  EXPECT_NEAR(maxX - minX, wantMaxX - wantMinX, 2);
  EXPECT_NEAR((minX + maxX) / 2.0, kW / 2.0, 3);
  EXPECT_EQ(litOutside, 0) << "the text stays on its line";

  // Nothing moves: the next frame is the same picture.
  const Picture second = Frame();
  EXPECT_EQ(first.rgba, second.rgba);
}

// What an opaque sprite drawn later hides of a large picture is left out,
// and the picture's solid bottom rows are copied without blending; the
// frame looks as it would with the whole picture blended. Texel for pixel
// on whole pixels, where even the software renderer places each part
// exactly as it lies in the whole.
TEST_F(SdlRender, WhatAnOpaqueSpriteHidesIsLeftOutAndTheFrameLooksTheSame) {
  SpriteRenderer* panel = nullptr;
  // The strip's top-left corner at (-600, 100), the panel's at (300, 60).
  Load({0.2f, 0.3f, 0.4f, 1}, [&](Scene& s) {
    AddSprite(s, "stage/bg_far_0", {0.96f, -0.52f}, 1)->PixelsPerUnit = kPpu;
    panel = AddSprite(s, "stage/panel_0_0", {-0.48f, -0.08f}, 1);
    panel->PixelsPerUnit = kPpu;
    panel->SortingOrder = 1;
  });
  ASSERT_NE(panel, nullptr);
  const AtlasRect* strip = sdl_->atlas().Rect("stage/bg_far_0");
  ASSERT_TRUE(strip && !strip->opaque && strip->solidFrom < strip->h) << "a strip with a solid bottom";
  SceneDrawer& drawer = sdl_->drawer();
  drawer.SetExactRenderer(true);
  // A sprite hides nothing in a frame that has to load its page: the
  // panel does from the next frame on.
  Frame();
  const Picture cut = Frame();
  const double cutBlended = drawer.blendedPixels(), cutAll = cutBlended + drawer.opaquePixels();
  panel->Color.a = 254.0f / 255.0f;  // see-through now: it hides nothing
  const Picture whole = Frame();
  const double wholeAll = drawer.blendedPixels() + drawer.opaquePixels();
  drawer.SetExactRenderer(false);

  ASSERT_EQ(cut.w, whole.w);
  int differ = 0, outside = 0;
  for (int y = 0; y < cut.h; ++y)
    for (int x = 0; x < cut.w; ++x) {
      const std::uint8_t *a = cut.At(x, y), *b = whole.At(x, y);
      const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      const bool inPanel = x >= 300 && x < 540 && y >= 60 && y < 500;
      if (d > 2) ++differ;
      if (d > 0 && !inPanel) ++outside;
    }
  EXPECT_EQ(differ, 0) << "pixels that differ by more than the panel's 1/255 of see-through";
  EXPECT_EQ(outside, 0) << "pixels beside the panel that differ at all";
  // Under the panel the strip's 240 x 400 visible rows are not drawn, less
  // a border of texels.
  EXPECT_LT(cutAll, wholeAll - 0.8 * 240 * 400) << cutAll << " vs " << wholeAll;
  // Of the strip (960 x 440 on screen) the rows above its solid bottom
  // blend, all of them beside the panel, and no more; the panel is copied.
  EXPECT_LT(cutBlended, 960.0 * (strip->solidFrom + 2 - strip->cy)) << cutBlended;
  EXPECT_GT(cutBlended, (960.0 - 240) * (strip->solidFrom - strip->cy)) << cutBlended;
}

// Two frames, each pixel's largest difference of a colour channel.
int LargestDifference(const Picture& a, const Picture& b) {
  int largest = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      const std::uint8_t *p = a.At(x, y), *q = b.At(x, y);
      largest = std::max({largest, std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
    }
  return largest;
}

// A pop-up's wash over the whole screen, plain black at partial alpha, is
// not blended: what lies under it is drawn darker instead. The frame looks
// the same as with the wash blended over it, for a screen less of blending.
TEST_F(SdlRender, AFullScreenBlackWashDimsWhatLiesUnderItInsteadOfBlending) {
  Image* wash = nullptr;
  Label* above = nullptr;
  Load({0.2f, 0.3f, 0.4f, 1}, [&](Scene& s) {
    AddSprite(s, "test/red_square", {-2, 0}, 4);
    AddSprite(s, "test/white_square", {2, 0}, 4)->Color = {1, 1, 1, 0.5f};
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* under = s.CreateObject("Under", canvas);
    under->localPosition = {0, -300, 0};
    auto* bar = under->AddComponent<Image>();
    bar->Size = {800, 60};
    bar->Color = {0, 1, 0, 1};
    GameObject* shield = s.CreateObject("Shield", canvas);
    wash = shield->AddComponent<Image>();
    wash->Sprite.name = "title/fade";
    wash->Size = {4200, 3200};
    wash->Color = {0, 0, 0, 176.0f / 255.0f};
    GameObject* title = s.CreateObject("Title", canvas);
    title->localPosition = {0, 300, 0};
    above = title->AddComponent<Label>();
    above->Text = "WELCOME!";
    above->FontSize = 80;
    above->Size = {900, 120};
  });
  ASSERT_NE(wash, nullptr);
  SceneDrawer& drawer = sdl_->drawer();
  drawer.SetExactRenderer(true);
  Frame();  // the wash's page loads
  const Picture folded = Frame();
  const double foldedBlended = drawer.blendedPixels();
  EXPECT_EQ(drawer.wash(), wash);
  // Not quite black (1/255 of red): blended as ever.
  wash->Color.r = 1.0f / 255.0f;
  const Picture blended = Frame();
  const double blendedBlended = drawer.blendedPixels();
  EXPECT_EQ(drawer.wash(), nullptr);
  drawer.SetExactRenderer(false);

  EXPECT_LE(LargestDifference(folded, blended), 2);
  EXPECT_LT(foldedBlended, blendedBlended - 0.95 * kW * kH) << foldedBlended << " vs " << blendedBlended;
  // Under the wash: red times (1 - 176/255); the background too; the
  // label over it is drawn as it is.
  EXPECT_TRUE(Near(PixelAt(folded, ToScreen({-2, 0})), {79, 0, 0}));
  EXPECT_TRUE(Near(PixelAt(folded, {20, 20}), {16, 24, 32}));
  int white = 0;
  for (int y = 110; y < 130; ++y)
    for (int x = 300; x < 660; ++x) white += Luma(PixelAt(folded, {static_cast<float>(x), static_cast<float>(y)})) > 240;
  EXPECT_GT(white, 100) << "the label over the wash is not dimmed";
}

// A panel that is opaque but for its edges is copied inside them; only the
// edges blend. The frame looks the same as with the whole panel blended.
TEST_F(SdlRender, AnOpaquePanelIsCopiedInsideItsEdges) {
  Image* panel = nullptr;
  Load({0.2f, 0.3f, 0.4f, 1}, [&](Scene& s) {
    AddSprite(s, "test/red_square", {-2, 0}, 4);
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // 900 x 600 texels on 900 x 600 pixels (reference pixels are half a
    // pixel here), its corner on a whole pixel.
    GameObject* o = s.CreateObject("Panel", canvas);
    panel = o->AddComponent<Image>();
    panel->Sprite.name = "ui/panel";
    panel->Size = {1800, 1200};
  });
  ASSERT_NE(panel, nullptr);
  const AtlasRect* r = sdl_->atlas().Rect("ui/panel");
  ASSERT_TRUE(r && !r->opaque && r->sw > 0) << "the panel has an opaque box";
  SceneDrawer& drawer = sdl_->drawer();
  drawer.SetExactRenderer(true);
  Frame();
  const Picture copied = Frame();
  const double copiedPixels = drawer.opaquePixels();
  panel->Color.a = 254.0f / 255.0f;  // see-through: blended whole
  const Picture whole = Frame();
  const double wholePixels = drawer.opaquePixels();
  drawer.SetExactRenderer(false);

  EXPECT_LE(LargestDifference(copied, whole), 2);
  // The box's rows on screen: 600 rows from y = -30, the box from row sy.
  const double rows = std::min(kH, r->sy + r->sh - 30) - std::max(0, r->sy - 30);
  EXPECT_NEAR(copiedPixels - wholePixels, r->sw * rows, r->sw * 2.0);
}

// What a canvas's opaque panel hides of the canvas drawn before it is not
// drawn: a picture wholly under its opaque box is left out, a large one
// partly under it is drawn around the box. The frame looks the same.
TEST_F(SdlRender, WhatAnOpaquePanelHidesOfTheCanvasIsLeftOut) {
  Image* panel = nullptr;
  Load({0.2f, 0.3f, 0.4f, 1}, [&](Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // The map, texel for pixel (2400 x 1536 reference pixels are 1200 x 768
    // here, its own size being 2400 x 1536 texels: half a texel a pixel).
    GameObject* m = s.CreateObject("Map", canvas);
    auto* map = m->AddComponent<Image>();
    map->Sprite.name = "lobby/map_bg";
    map->Size = {2400, 1536};
    GameObject* t = s.CreateObject("Tile", canvas);
    auto* tile = t->AddComponent<Image>();
    tile->Sprite.name = "lobby/theme_1";
    tile->Size = {340, 340};
    GameObject* p = s.CreateObject("Panel", canvas);
    panel = p->AddComponent<Image>();
    panel->Sprite.name = "ui/panel";
    panel->Size = {1800, 1200};
  });
  ASSERT_NE(panel, nullptr);
  SceneDrawer& drawer = sdl_->drawer();
  drawer.SetExactRenderer(true);
  Frame();
  const Picture cut = Frame();
  const double cutAll = drawer.blendedPixels() + drawer.opaquePixels();
  const int cutCovered = drawer.covered();
  panel->Color.a = 254.0f / 255.0f;  // see-through: it hides nothing
  const Picture whole = Frame();
  const double wholeAll = drawer.blendedPixels() + drawer.opaquePixels();
  drawer.SetExactRenderer(false);

  EXPECT_LE(LargestDifference(cut, whole), 2);
  EXPECT_GE(cutCovered, 1) << "the tile under the panel is left out";
  const AtlasRect* r = sdl_->atlas().Rect("ui/panel");
  ASSERT_NE(r, nullptr);
  // Under the panel's box (its 540 rows on screen) neither the map nor
  // the tile is drawn, less a border of pixels.
  EXPECT_LT(cutAll, wholeAll - 0.9 * r->sw * kH) << cutAll << " vs " << wholeAll;
}

// A large canvas picture drawn at a steady size other than its own is
// scaled once into a texture of that size and copied from then on: the
// frame looks the same; one that changes size every frame is drawn as ever.
TEST_F(SdlRender, ASteadyScaledPictureIsScaledOnceAndLooksTheSame) {
  Image* panel = nullptr;
  Image* rays = nullptr;
  Load({0.2f, 0.3f, 0.4f, 1}, [&](Scene& s) {
    AddSprite(s, "test/red_square", {-2, 0}, 4);
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* p = s.CreateObject("Panel", canvas);
    panel = p->AddComponent<Image>();
    panel->Sprite.name = "ui/panel";
    panel->Size = {1000, 720};  // 500 x 360 pixels of its 900 x 600 texels
    GameObject* r = s.CreateObject("Rays", p);
    r->localPosition = {0, 40, 0};
    rays = r->AddComponent<Image>();
    rays->Sprite.name = "lobby/gift_rays";
    rays->Size = {560, 560};
  });
  ASSERT_NE(rays, nullptr);
  SceneDrawer& drawer = sdl_->drawer();
  // Each picture whole, as the software renderer draws them (its rounding
  // to whole pixels would seam the parts of a picture scaled on the fly).
  // Off screen every page is whole from the first frame.
  const Picture direct = Frame();
  drawer.SetExactRenderer(true);
  Frame();
  EXPECT_EQ(drawer.prescaled(), 0u) << "first seen at this size";
  const Picture scaled = Frame();
  EXPECT_EQ(drawer.prescaled(), 2u);
  EXPECT_LE(LargestDifference(direct, scaled), 2);
  // Growing, as a pop-up does as it opens: a new size each frame.
  for (int i = 1; i <= 4; ++i) {
    rays->Size = {560.0f + 20 * i, 560.0f + 20 * i};
    Frame();
  }
  EXPECT_EQ(drawer.prescaled(), 1u) << "the rays' old size is let go, and no new one made";
  drawer.SetExactRenderer(false);
}

TEST_F(SdlRender, SpritesTurnAndMirrorAsTheirTransformSays) {
  // test/quadrants: 12 x 8, red top-left, green top-right, blue bottom-left,
  // nothing bottom-right. Looked up in the drawing's own (unflipped) axes.
  auto expected = [](float lx, float ly) -> Rgb {
    if (lx < 0) return ly > 0 ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
    return ly > 0 ? Rgb{0, 255, 0} : Rgb{0, 0, 0};
  };
  struct Case {
    const char* name;
    bool flipX, flipY;
    float rotation;
    float scaleX;
  };
  const Case cases[] = {
      {"plain", false, false, 0, 1},       {"FlipX", true, false, 0, 1},   {"FlipY", false, true, 0, 1},
      {"both flips", true, true, 0, 1},    {"turned 90", false, false, 90, 1}, {"turned 30", false, false, 30, 1},
      {"negative scale", false, false, 0, -1}, {"FlipX turned 90", true, false, 90, 1},
      {"negative scale turned 45", false, false, 45, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float scale = 20;
    Load({0, 0, 0, 1}, [&](Scene& s) {
      SpriteRenderer* r = AddSprite(s, "test/quadrants", {0.5f, 0.3f}, scale);
      r->FlipX = c.flipX;
      r->FlipY = c.flipY;
      r->gameObject->localRotation = c.rotation;
      r->gameObject->localScale.x = scale * c.scaleX;
    });
    const Picture p = Frame();
    const float rad = c.rotation * kDegToRad;
    for (float lx : {-3.0f, 3.0f})
      for (float ly : {-2.0f, 2.0f}) {
        // Drawing pixels -> object units -> world.
        const float ox = lx / 250 * scale * c.scaleX, oy = ly / 250 * scale;
        const Vec2 world{0.5f + ox * std::cos(rad) - oy * std::sin(rad), 0.3f + ox * std::sin(rad) + oy * std::cos(rad)};
        const float ux = c.flipX ? -lx : lx, uy = c.flipY ? -ly : ly;
        EXPECT_TRUE(Near(PixelAt(p, ToScreen(world)), expected(ux, uy), 6)) << "drawing point " << lx << "," << ly;
      }
  }
}

TEST_F(SdlRender, ScreenEffectChangesTheFrameAndKeepsThePicture) {
  Camera* cam = nullptr;
  Load({1, 1, 1, 1}, [&](Scene& s) {
    cam = s.Find("Cam")->GetComponent<Camera>();
    AddSprite(s, "test/red_square", {0, 0}, 12);
  });
  const Picture off = Frame();
  cam->ScreenEffect = true;
  const Picture on = Frame();
  ASSERT_EQ(off.rgba.size(), on.rgba.size());

  size_t differ = 0;
  for (size_t i = 0; i < off.rgba.size(); i += 4)
    if (std::abs(off.rgba[i] - on.rgba[i]) + std::abs(off.rgba[i + 1] - on.rgba[i + 1]) +
            std::abs(off.rgba[i + 2] - on.rgba[i + 2]) > 6)
      ++differ;
  EXPECT_GT(differ, off.rgba.size() / 4 / 2) << "most of the frame changes";

  // Without the effect the white background is even; with it the corners
  // darken, scanlines alternate, and the red square is still red.
  // (Averaged over blocks of whole scanline pairs.)
  auto block = [](const Picture& p, int x0, int y0) {
    int sum = 0;
    for (int y = y0; y < y0 + 4; ++y)
      for (int x = x0; x < x0 + 4; ++x) sum += Luma(PixelAt(p, {static_cast<float>(x), static_cast<float>(y)}));
    return sum / 16;
  };
  EXPECT_EQ(block(off, 4, 4), block(off, kW / 2 + 100, kH / 2));
  EXPECT_LT(block(on, 4, 4) + 60, block(on, kW / 2 + 100, kH / 2)) << "vignette";
  long even = 0, odd = 0;
  for (int y = 200; y < 340; ++y)
    for (int x = 560; x < 660; ++x) (y % 2 ? odd : even) += Luma(PixelAt(on, {static_cast<float>(x), static_cast<float>(y)}));
  EXPECT_GT(std::labs(even - odd) / (70 * 100), 10) << "scanlines";
  const Rgb centre = PixelAt(on, ToScreen({0, 0}));
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.g, 90);

  // The camera draws into a target of half the screen in each direction.
  int w, h;
  CrtEffect::SourceSize(CrtSettings{}, 1920, 1080, w, h);
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 540);
  CrtEffect::SourceSize(CrtSettings{}, 1281, 721, w, h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 360);
}

TEST_F(SdlRender, CapturedFrameScalesAndEncodes) {
  Load({0, 0, 0, 1}, [&](Scene& s) { AddSprite(s, "test/red_square", {-1.5f, 0}, 40); });
  // A capture request sees the frame just drawn, before it is shown.
  Picture requested;
  sdl_->RequestFrameCapture([&](const Picture& p) { requested = p; });
  engine_.Step(1.0 / 30);
  Picture now;
  std::string error;
  ASSERT_TRUE(ReadPixels(sdl_->renderer(), now, error)) << error;
  EXPECT_EQ(requested.rgba, now.rgba);

  // Stretched to 800 x 480 as the sharing screen does: the square keeps its
  // place, in proportion.
  Picture small;
  ASSERT_TRUE(ScalePicture(sdl_->renderer(), now, 800, 480, small, error)) << error;
  ASSERT_EQ(small.w, 800);
  ASSERT_EQ(small.h, 480);
  const Vec2 at = ToScreen({-1.5f, 0});
  const std::uint8_t* c = small.At(static_cast<int>(at.x * 800 / kW), static_cast<int>(at.y * 480 / kH));
  EXPECT_TRUE(Near({c[0], c[1], c[2]}, {255, 0, 0}));
  EXPECT_EQ(c[3], 255);
  c = small.At(700, 240);
  EXPECT_TRUE(Near({c[0], c[1], c[2]}, {0, 0, 0}));

  std::vector<std::uint8_t> png;
  ASSERT_TRUE(EncodePng(small, png, error)) << error;
  SDL_Surface* back = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  ASSERT_NE(back, nullptr) << IMG_GetError();
  SDL_Surface* backRgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(back);
  ASSERT_EQ(backRgba->w, 800);
  ASSERT_EQ(backRgba->h, 480);
  bool same = true;
  for (int y = 0; y < 480 && same; ++y)
    same = std::memcmp(static_cast<const std::uint8_t*>(backRgba->pixels) + y * backRgba->pitch, small.At(0, y), 800 * 4) == 0;
  SDL_FreeSurface(backRgba);
  EXPECT_TRUE(same) << "PNG round trip";

  EXPECT_FALSE(SavePng(small, "/nonexistent-folder/x.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

// On a 20:9 screen with a corner kept clear, an anchored button is drawn at
// the safe corner, and it takes a press exactly where it is drawn. The
// camera's background fills the whole screen: no bars.
TEST(SdlScreenShape, AnAnchoredButtonIsDrawnWhereItIsPressed) {
  SdlOptions o;
  o.offscreen = true;
  o.offscreenW = 1200;  // half of 2400 x 1080: half a canvas unit a pixel
  o.offscreenH = 540;
  o.safeArea = {0, 0, 30, 30};
  UseContent(VZ_CONTENT_DIR);
  std::string error;
  Engine e;
  auto backend = CreateSdlBackend(o, e, error);
  ASSERT_NE(backend, nullptr) << error;
  e.backend = backend.get();
  Button* button = nullptr;
  ASSERT_TRUE(e.LoadSceneWith(
      "t",
      [&](Scene& s, std::string&) {
        s.CreateObject("Cam")->AddComponent<Camera>()->Background = {0, 0, 1, 1};
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* b = s.CreateObject("Pause", canvas);
        b->localPosition = {860, -470, 0};
        b->AddComponent<Anchor>()->Edge = "bottom-right";
        auto* img = b->AddComponent<Image>();
        img->Sprite.name = "test/white_square";
        img->Size = {100, 100};
        button = b->AddComponent<Button>();
        std::string err;
        return b->GetComponent<Anchor>()->OnLoaded(err);
      },
      &error))
      << error;
  e.Step(1.0 / 30);
  Picture p;
  ASSERT_TRUE(ReadPixels(static_cast<SdlBackend*>(backend.get())->renderer(), p, error)) << error;
  ASSERT_EQ(p.w, 1200);
  int minX = p.w, maxX = -1, minY = p.h, maxY = -1;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (Luma(PixelAt(p, {static_cast<float>(x), static_cast<float>(y)})) > 200) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  // 30 px in from the right and the bottom: the box spans 1095..1145 and 450..500.
  EXPECT_NEAR(minX, 1095, 1);
  EXPECT_NEAR(maxX, 1144, 1);
  EXPECT_NEAR(minY, 450, 1);
  EXPECT_NEAR(maxY, 499, 1);
  const ScreenShape screen = ScreenShapeOf(e);
  const float cx = (minX + maxX + 1) / 2.0f, cy = (minY + maxY + 1) / 2.0f;
  EXPECT_TRUE(button->Contains({cx, cy}, screen));
  EXPECT_TRUE(button->Contains({minX + 1.0f, maxY - 1.0f}, screen));
  EXPECT_FALSE(button->Contains({maxX + 3.0f, cy}, screen));
  EXPECT_FALSE(button->Contains({cx, minY - 3.0f}, screen));
  EXPECT_TRUE(Near(PixelAt(p, {5, 5}), {0, 0, 255})) << "a corner beyond the reference view shows the camera";
  EXPECT_TRUE(Near(PixelAt(p, {1195, 535}), {0, 0, 255})) << "the safe area's margin shows the world too";
  e.backend = nullptr;
}

std::string Slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifdef VZ_EXAMPLES_EXE
TEST(SdlHeadless, ScreenshotIsTheSameFullHdPictureOnEveryRun) {
  const test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  std::string shots[2];
  for (int run = 0; run < 2; ++run) {
    const std::string file = (dir / ("shot" + std::to_string(run) + ".png")).string();
    std::filesystem::remove(file);
    const std::string cmd = std::string(VZ_EXAMPLES_EXE) + " --headless --scene SdlDemo --data-dir " + dir.string() +
                            " --screenshot " + file + " --at 1.5 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    shots[run] = Slurp(file);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << file;
    EXPECT_EQ(s->w, 1920);
    EXPECT_EQ(s->h, 1080);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(shots[0].empty());
  EXPECT_EQ(shots[0], shots[1]);

  // A run that ends before the screenshot's time says so and fails.
  const std::string late = (dir / "late.png").string();
  const std::string cmd = std::string(VZ_EXAMPLES_EXE) + " --headless --scene SdlDemo --data-dir " + dir.string() +
                          " --seconds 0.5 --screenshot " + late + " --at 2 2>" + (dir / "late.log").string();
  EXPECT_NE(std::system(cmd.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(late));
  EXPECT_NE(Slurp((dir / "late.log").string()).find("not written"), std::string::npos);
}
// --windowed sets the size of a headless run's frame and of its screenshot.
TEST(SdlHeadless, WindowedSizeIsTheFrameAndTheScreenshotSize) {
  const test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  for (const auto& [size, w, h] : {std::tuple{"2400x1080", 2400, 1080}, std::tuple{"2048x1536", 2048, 1536}}) {
    const std::string file = (dir / (std::string(size) + ".png")).string();
    const std::string cmd = std::string(VZ_EXAMPLES_EXE) + " --headless --windowed " + size + " --scene SdlDemo --data-dir " +
                            dir.string() + " --screenshot " + file + " --at 0.1 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << file;
    EXPECT_EQ(s->w, w) << size;
    EXPECT_EQ(s->h, h) << size;
    SDL_FreeSurface(s);
  }
}
#endif

// The play benchmark's yardstick replays the list of what the game drew; the
// replay, made with nothing but SDL calls on whole atlas pages, must be the
// game's own frame: sprites tinted, turned, mirrored and skewed, a label, a
// bar and a translucent panel.
TEST(SdlDrawList, TheReplayOfTheListIsTheGamesFrame) {
  UseContent(VZ_CONTENT_DIR);
  const test::ScratchDir scratch;
  const std::string list = (scratch / "draw_list.txt").string();
  setenv("VZ_DRAW_LIST", (list + ":2").c_str(), 1);
  SdlOptions o;
  o.offscreen = true;
  o.offscreenW = kW;
  o.offscreenH = kH;
  std::string error;
  Engine engine;
  std::unique_ptr<Backend> backend = CreateSdlBackend(o, engine, error);
  unsetenv("VZ_DRAW_LIST");
  ASSERT_NE(backend, nullptr) << error;
  engine.backend = backend.get();
  ASSERT_TRUE(engine.LoadSceneWith(
      "t",
      [&](Scene& s, std::string&) {
        s.CreateObject("Cam")->AddComponent<Camera>()->Background = {0.1f, 0.2f, 0.3f, 1};
        auto sprite = [&](const char* name, Vec3 at, float turn, Vec3 scale, Color c, GameObject* parent = nullptr) {
          GameObject* g = s.CreateObject(name, parent);
          g->localPosition = at;
          g->localRotation = turn;
          g->localScale = scale;
          auto* r = g->AddComponent<SpriteRenderer>();
          r->Sprite.name = name;
          r->Color = c;
          return g;
        };
        sprite("stage/bg_1", {0, 0, 0}, 0, {0.5f, 0.5f, 1}, {1, 1, 1, 1});
        sprite("hero/ninja_0/idle_0", {-1.5f, -0.5f, 0}, 20, {0.8f, 0.8f, 1}, {1, 0.6f, 0.6f, 1});
        sprite("stage/panel_1_2", {0.5f, 0, 0}, 0, {-0.6f, 1, 1}, {0.5f, 0.8f, 1, 0.7f});
        // A turned child of an unevenly scaled parent is skewed: the mesh path.
        GameObject* squash = s.CreateObject("Squash");
        squash->localPosition = {1.8f, 0.5f, 0};
        squash->localScale = {1, 0.4f, 1};
        sprite("stage/frame_1", {0, 0, 0}, 30, {1, 1, 1}, {1, 1, 1, 1}, squash);
        GameObject* canvas = s.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* panel = s.CreateObject("Panel", canvas);
        panel->localPosition = {0, 380, 0};
        auto* img = panel->AddComponent<Image>();
        img->Size = {1800, 200};
        img->Color = {0, 0, 0, 0.4f};
        GameObject* lo = s.CreateObject("Label", canvas);
        lo->localPosition = {0, 400, 0};
        auto* label = lo->AddComponent<Label>();
        label->Text = "현재 패턴 번호 忍者 Round 3";
        label->FontSize = 56;
        label->Color = {1, 0.9f, 0.6f, 1};
        label->Size = {1600, 80};
        GameObject* bo = s.CreateObject("Bar", canvas);
        bo->localPosition = {0, -400, 0};
        auto* bar = bo->AddComponent<Bar>();
        bar->Size = {800, 60};
        bar->Value = 0.4f;
        bar->Back.name = "ui/bar_frame";
        bar->Fill.name = "ui/bar_fill";
        return true;
      },
      &error))
      << error;
  engine.Step(1.0 / 30);
  engine.Step(1.0 / 30);
  Picture game;
  ASSERT_TRUE(ReadPixels(static_cast<SdlBackend*>(backend.get())->renderer(), game, error)) << error;
  engine.backend = nullptr;
  backend.reset();  // closes the list

  std::vector<DrawFrame> frames;
  const bool read = ReadDrawList(list, frames, error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(frames.size(), 2u);
  size_t sprites = 0, labels = 0, meshes = 0;
  for (const DrawCommand& c : frames[1]) {
    sprites += c.kind == DrawCommand::Sprite;
    labels += c.kind == DrawCommand::Label;
    meshes += c.kind == DrawCommand::Mesh;
  }
  EXPECT_EQ(sprites, 5u) << "three sprites and the bar's two pictures";
  EXPECT_EQ(labels, 1u);
  EXPECT_EQ(meshes, 1u) << "the skewed sprite";

  // Linear filtering, as the game and the bare loop ask for.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  AtlasIndex index;
  ASSERT_TRUE(LoadAtlasIndex(DefaultArtDir() + "/atlas.json", index, error)) << error;
  std::vector<SDL_Texture*> pages;
  for (const AtlasPageInfo& p : index.pages) pages.push_back(IMG_LoadTexture(r, (DefaultArtDir() + "/" + p.file).c_str()));
  FontFace face;
  ASSERT_TRUE(FindGameFont(face, error)) << error;
  Picture replay;
  {
    DrawListPlayer player(r, index, pages, face);
    player.Draw(frames[1]);
    ASSERT_TRUE(ReadPixels(r, replay, error)) << error;
  }
  for (SDL_Texture* t : pages) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);

  ASSERT_EQ(replay.w, game.w);
  ASSERT_EQ(replay.h, game.h);
  size_t differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const std::uint8_t* a = game.At(x, y);
      const std::uint8_t* b = replay.At(x, y);
      for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - b[k]) > 2) {
          ++differ;
          break;
        }
    }
  EXPECT_EQ(differ, 0u) << differ << " pixels differ";
}

// A sprite of a sparse page is drawn from a texture of its visible box
// alone: in every way the game draws one (turned, flipped, mirrored, skewed,
// a canvas picture scaled ahead, a bar's part) it looks as it does from its
// whole page.
TEST(SdlAtlasPages, ASparsePagesSpritesLookAsTheyDoFromTheWholePage) {
  UseContent(VZ_CONTENT_DIR);
  const auto frame = [](bool cut, bool exact, Picture& out) {
    CutSparsePages(cut);
    SdlOptions o;
    o.offscreen = true;
    o.offscreenW = kW;
    o.offscreenH = kH;
    std::string error;
    Engine engine;
    std::unique_ptr<Backend> backend = CreateSdlBackend(o, engine, error);
    CutSparsePages(true);
    ASSERT_NE(backend, nullptr) << error;
    auto* sdl = static_cast<SdlBackend*>(backend.get());
    EXPECT_EQ(sdl->atlas().CutPage(sdl->atlas().Rect("hero/ninja_0/idle_0")->page), cut);
    engine.backend = backend.get();
    ASSERT_TRUE(engine.LoadSceneWith(
        "t",
        [&](Scene& s, std::string&) {
          s.CreateObject("Cam")->AddComponent<Camera>()->Background = {0.1f, 0.2f, 0.3f, 1};
          auto sprite = [&](const char* name, Vec3 at, float turn, Vec3 scale, bool flipX, bool flipY,
                            GameObject* parent = nullptr) {
            GameObject* g = s.CreateObject(name, parent);
            g->localPosition = at;
            g->localRotation = turn;
            g->localScale = scale;
            auto* r = g->AddComponent<SpriteRenderer>();
            r->Sprite.name = name;
            r->FlipX = flipX;
            r->FlipY = flipY;
          };
          sprite("hero/ninja_0/idle_0", {-1.6f, -0.4f, 0}, 0, {0.7f, 0.7f, 1}, false, false);
          sprite("hero/ninja_0/idle_1", {-0.6f, -0.4f, 0}, 25, {0.9f, 0.6f, 1}, true, false);
          sprite("hero/ninja_0/idle_2", {0.4f, -0.4f, 0}, -40, {-0.7f, 0.7f, 1}, false, true);
          GameObject* squash = s.CreateObject("Squash");
          squash->localPosition = {1.5f, 0.6f, 0};
          squash->localScale = {1, 0.4f, 1};
          sprite("fx/varko_arc_2", {0, 0, 0}, 30, {0.5f, 0.5f, 1}, true, false, squash);
          GameObject* canvas = s.CreateObject("Canvas");
          canvas->AddComponent<Canvas>();
          GameObject* flash = s.CreateObject("Flash", canvas);
          flash->localPosition = {500, 150, 0};
          auto* img = flash->AddComponent<Image>();
          img->Sprite.name = "fx/moon_flash";
          img->Size = {700, 700};  // a steady size other than its own: scaled ahead
          GameObject* bo = s.CreateObject("Bar", canvas);
          bo->localPosition = {0, -420, 0};
          auto* bar = bo->AddComponent<Bar>();
          bar->Size = {800, 60};
          bar->Value = 0.37f;
          bar->Back.name = "ui/bar_frame";
          bar->Fill.name = "ui/bar_fill";
          return true;
        },
        &error))
        << error;
    sdl->drawer().SetExactRenderer(exact);
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 30);
    if (exact) {
      EXPECT_GT(sdl->drawer().prescaled(), 0u) << "the flash is scaled ahead";
    }
    ASSERT_TRUE(ReadPixels(sdl->renderer(), out, error)) << error;
    engine.backend = nullptr;
  };
  // As a window draws: the same pixels.
  Picture whole, cut;
  frame(false, true, whole);
  frame(true, true, cut);
  ASSERT_FALSE(whole.empty());
  EXPECT_LE(LargestDifference(whole, cut), 2);
  // As the software renderer draws, whole rectangles: the part outside the
  // texture is left out rather than stretched. Its rounding to whole
  // pixels moves edges by a pixel at most: the pictures differ on their
  // outlines only.
  frame(false, false, whole);
  frame(true, false, cut);
  long far = 0, drawn = 0;
  for (int y = 0; y < whole.h; ++y)
    for (int x = 0; x < whole.w; ++x) {
      const std::uint8_t *p = whole.At(x, y), *q = cut.At(x, y);
      far += std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])}) > 48;
      drawn += !std::equal(p, p + 3, whole.At(0, 0));  // not the background
    }
  EXPECT_LT(far * 150, drawn) << far << " of " << drawn << " pixels drawn differ much";
}

// Before its page is a texture a sprite is drawn from a texture of its own;
// scaled, turned and mirrored it must look exactly as it does from the page.
// A sprite of a sparse page (a ninja's frames) keeps its own texture, cut to
// the box that can show.
TEST(SdlAtlasPages, ASpriteLooksTheSameFromItsOwnTextureAndFromItsPage) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 320, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  AtlasPages atlas;
  std::string error;
  ASSERT_TRUE(atlas.Start(DefaultArtDir(), error)) << error;
  atlas.Attach(r);
  const char* sprites[] = {"coin/coin_0", "hero/ninja_0/idle_0", "stage/frame_1", "lobby/btn_shop"};
  const auto cut = [&](const char* name) { return atlas.CutPage(atlas.Rect(name)->page); };
  ASSERT_TRUE(cut("hero/ninja_0/idle_0")) << "a ninja's page is sparse";
  ASSERT_FALSE(cut("lobby/btn_shop")) << "the lobby's page is not";
  // The width of the texture each sprite was drawn from: a sprite's own
  // texture is about its size, a page is thousands of pixels wide. (Texture
  // addresses would not tell: a freed texture's address is soon reused.)
  auto draw = [&](std::vector<std::uint8_t>& pixels, std::vector<int>& used) {
    SDL_SetRenderDrawColor(r, 10, 20, 30, 255);
    SDL_RenderClear(r);
    float x = 10;
    for (const char* name : sprites) {
      const PageSprite ps = atlas.Find(name);
      ASSERT_NE(ps.texture, nullptr) << name;
      int w = 0, h = 0;
      SDL_QueryTexture(ps.texture, nullptr, nullptr, &w, &h);
      used.push_back(w);
      const SDL_FRect dst{x, 40, ps.rect.w * 0.37f + 3, ps.rect.h * 0.41f + 2};
      SDL_RenderCopyExF(r, ps.texture, &ps.rect, &dst, 17.5, nullptr, SDL_FLIP_HORIZONTAL);
      x += 100;
    }
    pixels.assign(static_cast<const std::uint8_t*>(target->pixels),
                  static_cast<const std::uint8_t*>(target->pixels) + target->pitch * target->h);
  };
  std::vector<std::uint8_t> loose, paged;
  std::vector<int> looseTextures, pageTextures;
  draw(loose, looseTextures);
  // A sprite holding over a quarter of its page (the sky, the little test
  // page's square) comes from its whole page at once: a texture of its own
  // would cost nearly as much.
  for (const char* big : {"stage/bg_0", "test/red_square"}) {
    const PageSprite ps = atlas.Find(big);
    ASSERT_NE(ps.texture, nullptr) << big;
    int w = 0, h = 0;
    SDL_QueryTexture(ps.texture, nullptr, nullptr, &w, &h);
    const int pageW = atlas.index().pages[static_cast<size_t>(atlas.Rect(big)->page)].w;
    if (cut(big)) EXPECT_LT(w, pageW) << big;
    else EXPECT_EQ(w, pageW) << big;
  }
  ASSERT_TRUE(atlas.Finish(error)) << error;
  draw(paged, pageTextures);
  for (size_t i = 0; i < looseTextures.size(); ++i) {
    if (cut(sprites[i])) {
      // Its box and the border that filtering reads, no more.
      const AtlasRect& r = *atlas.Rect(sprites[i]);
      EXPECT_EQ(pageTextures[i], looseTextures[i]) << sprites[i] << ": its own texture for good";
      EXPECT_LE(pageTextures[i], r.w + 4) << sprites[i];
      if (std::string_view(sprites[i]) == "hero/ninja_0/idle_0") {
        EXPECT_LE(pageTextures[i], r.cw + 4) << "a frame's clear margins are left out";
      }
    } else {
      EXPECT_LT(looseTextures[i], pageTextures[i]) << sprites[i] << ": the first draw was not from its own texture";
    }
  }
  EXPECT_TRUE(loose == paged) << "the sprites differ between their own textures and their pages";
  atlas.Release();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// A page's PNG header is read before the page is decoded: one that claims
// another size than atlas.json (60000 x 60000 would have the decoder ask for
// 14 GB) is refused with both sizes, and nothing is decoded.
TEST(SdlAtlasPages, APageWhosePngHeaderDisagreesWithTheIndexIsRefusedBeforeDecoding) {
  const test::ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  auto png = [](uint32_t w, uint32_t h) {
    std::string b = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    return b + std::string(64, '\0');  // no pixels: a decoder would fail (or allocate) past here
  };
  struct Case { const char* name; std::string bytes; bool ok; int w, h; };
  const Case cases[] = {{"huge", png(60000, 60000), true, 60000, 60000},
                        {"not a png", std::string(40, 'x'), false, 0, 0},
                        {"short", png(10, 10).substr(0, 20), false, 0, 0},
                        {"zero", png(0, 10), false, 0, 0}};
  for (const Case& c : cases) {
    const std::string file = (dir / (std::string(c.name) + ".png")).string();
    std::ofstream(file, std::ios::binary) << c.bytes;
    int w = 0, h = 0;
    std::string why;
    EXPECT_EQ(PngHeaderSize(file, &w, &h, &why), c.ok) << c.name << ": " << why;
    if (c.ok) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.name;
    }
  }
  std::ofstream(dir / "atlas.json") << R"({"pages": [{"file": "huge.png", "group": "g", "w": 64, "h": 64}],
                                           "sprites": {"g/a": {"page": 0, "x": 0, "y": 0, "w": 8, "h": 8,
                                                               "content": [0, 0, 8, 8], "opaque": false}}})";
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  std::string error;
  {
    AtlasPages pages;
    ASSERT_TRUE(pages.Start(dir.string(), error)) << error;
    pages.Attach(r);
    pages.Find("g/a");
    pages.Finish(error);
    EXPECT_NE(pages.failure().find("page is 60000x60000 but atlas.json says 64x64"), std::string::npos)
        << pages.failure() << " / " << error;
    pages.Release();
  }
  Atlas whole;
  EXPECT_FALSE(whole.Load(r, dir.string(), error));
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  EXPECT_NE(error.find("page is 60000x60000 but atlas.json says 64x64"), std::string::npos) << error;
}

// The content check's glyph part on the shipped content: it finds the texts
// (labels, texts handed to labels, the design tables') and the font has
// every glyph of them.
// A page only hidden objects show waits until a sprite of it is asked
// for; past the first frame that frame goes without the sprite. Asked to
// load ahead, the page is there when its first sprite is.
TEST(SdlAtlasPages, APagePreparedAheadIsThereForItsFirstSprite) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "prepared ahead" : "on demand");
    AtlasPages atlas;
    std::string error;
    ASSERT_TRUE(atlas.Start(DefaultArtDir(), error)) << error;
    atlas.Attach(r);
    const std::vector<std::string> shown = {"coin/coin_0"}, all = {"coin/coin_0", "fx/moon_flash"};
    atlas.Use(all, &shown);
    const int page = atlas.Rect("fx/moon_flash")->page;
    const auto loaded = [&] {
      const std::vector<int> l = atlas.LoadedPages();
      return std::find(l.begin(), l.end(), page) != l.end();
    };
    EXPECT_FALSE(loaded()) << "waits to be shown";
    ASSERT_NE(atlas.Find("coin/coin_0").texture, nullptr);  // the first frame
    atlas.LetPixelsGo();
    if (ahead) {
      atlas.Prepare({"hero/no_such_sprite", "fx/moon_flash"});
      EXPECT_TRUE(loaded());
      // Some frames pass: the decode ends and the page becomes a texture.
      for (int frame = 0; frame < 2000 && !atlas.Pump(12u << 20); ++frame) SDL_Delay(1);
      EXPECT_TRUE(atlas.complete());
    }
    EXPECT_EQ(atlas.Find("fx/moon_flash").texture != nullptr, ahead);
    atlas.Release();
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

// Between frames the pages become textures one at a time: making a page's
// texture is the dear part, so a scene's pages spread over its first
// frames rather than all stalling one.
TEST(SdlAtlasPages, ABetweenFramesPumpMakesOnePageATextureAtMost) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  AtlasPages atlas;
  std::string error;
  ASSERT_TRUE(atlas.Start(DefaultArtDir(), error)) << error;
  atlas.Attach(r);
  const std::vector<std::string> sprites = {"coin/coin_0", "fx/moon_flash", "lobby/gift", "ui/panel"};
  std::vector<int> pages;
  for (const std::string& s : sprites) pages.push_back(atlas.Rect(s)->page);
  std::sort(pages.begin(), pages.end());
  ASSERT_EQ(std::unique(pages.begin(), pages.end()), pages.end()) << "four sprites of four pages";
  atlas.Use(sprites);
  const auto whole = [&] {
    int n = 0;
    for (const std::string& s : sprites) n += atlas.Drawable(s);
    return n;
  };
  // Time for the four decodes to end, so that the first pump finds them
  // all ready (pages decode in some tens of milliseconds).
  SDL_Delay(1000);
  int before = 0, pumps = 0;
  while (!atlas.complete() && pumps < 20000) {
    atlas.Pump(std::size_t{1} << 30);  // no byte budget to speak of
    ++pumps;
    const int now = whole();
    ASSERT_LE(now - before, 1) << "pages made whole by one pump";
    before = now;
    SDL_Delay(1);
  }
  EXPECT_EQ(whole(), 4);
  atlas.Release();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

TEST(SdlContentText, TheFontHasEveryGlyphOfEveryShownText) {
  UseContent(VZ_CONTENT_DIR);
  const std::vector<ShownText> texts = ContentTexts();
  auto found = [&](std::string_view where, std::string_view text) {
    for (const ShownText& t : texts)
      if (t.where.find(where) != std::string::npos && t.text == text) return true;
    return false;
  };
  EXPECT_TRUE(found("SdlDemo.scene.json: object \"Canvas/Korean\", field Label.Text", "현재 패턴 번호"));
  EXPECT_TRUE(found("SdlDemo.scene.json: object \"Canvas/Japanese\", field Label.Text", "忍者の道"));
  size_t ninjaNames = 0, rankTitles = 0;
  for (const ShownText& t : texts) {
    ninjaNames += t.where.find("column ninjaName") != std::string::npos;
    rankTitles += t.where.find("column gradeName") != std::string::npos;
  }
  EXPECT_GE(ninjaNames, 11u);
  EXPECT_GE(rankTitles, 100u);

  FontSet fonts;
  std::string error;
  ASSERT_TRUE(fonts.Open(error)) << error;
  for (const std::string& fault : MissingGlyphFaults(fonts, texts)) ADD_FAILURE() << fault;
}

// A text the font cannot draw, in a scene's label, a template's label and a
// list of texts, is reported with its file, object, field and code points.
TEST(SdlContentText, AMissingGlyphIsNamedWithItsFileObjectAndField) {
  const test::ScratchDir scratch;
  const std::filesystem::path& root = scratch.path();
  std::filesystem::create_directories(root / "scenes");
  std::filesystem::create_directories(root / "templates");
  std::ofstream(root / "scenes" / "Shop.scene.json") << R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Price", "components": [ { "type": "Label", "fields": { "Text": "금 \ue000 100" } } ] },
      { "name": "Fine", "components": [ { "type": "Label", "fields": { "Text": "忍者 OK" } } ] },
      { "template": "Badge", "name": "Badge" } ] } ] })";
  std::ofstream(root / "templates" / "Badge.json") << R"({ "name": "Badge",
    "components": [ { "type": "Label", "fields": { "Text": "\ud83d\ude00 best" } } ] })";
  UseContent(root.string());
  const std::vector<ShownText> texts = ContentTexts();
  UseContent(VZ_CONTENT_DIR);

  FontSet fonts;
  std::string error;
  ASSERT_TRUE(fonts.Open(error)) << error;
  const std::vector<std::string> faults = MissingGlyphFaults(fonts, texts);
  auto has = [&](const std::string& a, const std::string& b) {
    for (const std::string& f : faults)
      if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
    return false;
  };
  const std::string scene = (root / "scenes" / "Shop.scene.json").string();
  EXPECT_TRUE(has(scene + ": object \"Canvas/Price\", field Label.Text", "U+E000")) << testing::PrintToString(faults);
  EXPECT_TRUE(has(scene + ": object \"Canvas/Badge\", field Label.Text", "U+1F600")) << testing::PrintToString(faults);
  EXPECT_TRUE(has((root / "templates" / "Badge.json").string() + ": object \"Badge\"", "U+1F600"))
      << testing::PrintToString(faults);
  EXPECT_FALSE(has("Canvas/Fine", "")) << testing::PrintToString(faults);
  EXPECT_EQ(faults.size(), 3u) << testing::PrintToString(faults);
}

}  // namespace
}  // namespace vz
