/*
 * Draws a finished picture to the renderer with an old-television look, using blended texture
 * copies and overlays computed on the CPU. SourceFor hands out a smaller target, the caller draws
 * the scene into it, and Process then stretches it over the screen and lays scanlines, grain, band
 * and vignette on top. EnsureOverlays bakes settings into the overlay textures and remakes one
 * only when a value it was baked from changes. Textures belong to the renderer that SourceFor
 * recorded, and Process does not check for a change, so SourceFor has to run first with the same
 * renderer.
 */
#include "platform/sdl/crt_effect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vz {

namespace {

constexpr int kVignetteW = 160, kVignetteH = 90;
constexpr int kNoiseSize = 256;
constexpr int kNoiseScale = 2;  // screen pixels per grain texel
constexpr int kBandRows = 64;
constexpr float kPi = 3.14159265358979f;

// Clamping comes first, so a setting outside 0..1 saturates instead of wrapping; 0.32 gives 81.6,
// which rounds to 82.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A small, fixed generator: the grain must be the same on every run so that
// screenshots are repeatable.
std::uint32_t Hash(std::uint32_t x) {
  // Each step can be undone on 32 bits (xor-shifts and odd multipliers), so different inputs never
  // collide. Zero maps to zero.
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// `argb` must hold w * h values in tightly packed rows, as the pitch is w * 4. A null result is
// caught by the final test in EnsureOverlays.
SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const std::vector<std::uint32_t>& argb, SDL_BlendMode blend,
                         SDL_ScaleMode scale) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
  SDL_SetTextureBlendMode(t, blend);
  SDL_SetTextureScaleMode(t, scale);
  return t;
}

std::uint32_t Argb(Uint8 a, Uint8 r, Uint8 g, Uint8 b) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// Takes the pointer by reference and nulls it, so Release can run twice and a null member means
// "make it again".
void Destroy(SDL_Texture*& t) {
  if (t) SDL_DestroyTexture(t);
  t = nullptr;
}

}  // namespace

CrtSettings CrtPresetSettings(CrtPreset preset) {
  // Starts from the defaults in CrtSettings, so Classic is those defaults unchanged, and Soft
  // keeps the default band height of 0.18. No preset changes `resolution`.
  CrtSettings s;
  switch (preset) {
    case CrtPreset::Soft:
      s.scanlines = 0.18f;
      s.channelOffset = 1.0f;
      s.vignette = 0.35f;
      s.noise = 0.03f;
      s.band = 0.03f;
      s.bandPeriod = 8.0f;
      break;
    case CrtPreset::Classic:
      break;
    case CrtPreset::Worn:
      s.scanlines = 0.45f;
      s.channelOffset = 3.5f;
      s.vignette = 0.7f;
      s.noise = 0.14f;
      s.band = 0.12f;
      s.bandHeight = 0.25f;
      s.bandPeriod = 4.0f;
      break;
  }
  return s;
}

bool ParseCrtPreset(std::string_view name, CrtPreset& out) {
  // The match is exact and case-sensitive; `out` keeps its old value when no name fits.
  for (CrtPreset p : {CrtPreset::Soft, CrtPreset::Classic, CrtPreset::Worn}) {
    if (name == CrtPresetName(p)) {
      out = p;
      return true;
    }
  }
  return false;
}

const char* CrtPresetName(CrtPreset preset) {
  switch (preset) {
    case CrtPreset::Soft: return "soft";
    case CrtPreset::Classic: return "classic";
    case CrtPreset::Worn: return "worn";
  }
  return "classic";
}

CrtEffect::~CrtEffect() { Release(); }

void CrtEffect::Release() {
  Destroy(source_);
  Destroy(scan_);
  Destroy(vignette_);
  Destroy(noise_);
  Destroy(band_);
  sourceW_ = sourceH_ = scanH_ = scanPeriod_ = 0;
  // No strength in 0..1 equals -1, so the next comparison always sees a change.
  scanStrength_ = vignetteStrength_ = noiseStrength_ = -1;
  renderer_ = nullptr;
}

void CrtEffect::SourceSize(const CrtSettings& s, int screenW, int screenH, int& w, int& h) {
  w = std::max(1, static_cast<int>(std::floor(static_cast<double>(screenW) * s.resolution)));
  h = std::max(1, static_cast<int>(std::floor(static_cast<double>(screenH) * s.resolution)));
}

SDL_Texture* CrtEffect::SourceFor(SDL_Renderer* renderer, int screenW, int screenH, std::string& error) {
  if (renderer != renderer_) {
    // Textures cannot be used with another renderer, so the overlays go too, not only the target.
    Release();
    renderer_ = renderer;
  }
  int w, h;
  SourceSize(settings_, screenW, screenH, w, h);
  if (source_ && w == sourceW_ && h == sourceH_) return source_;
  // Destroy leaves source_ null, so if the creation below fails, the next call tries again instead
  // of returning a stale target.
  Destroy(source_);
  source_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!source_) {
    error = std::string("screen effect: cannot make a ") + std::to_string(w) + "x" + std::to_string(h) +
            " target (" + SDL_GetError() + ")";
    return nullptr;
  }
  // Linear filtering is what softens the picture when Process stretches it back to full size.
  SDL_SetTextureScaleMode(source_, SDL_ScaleModeLinear);
  sourceW_ = w;
  sourceH_ = h;
  return source_;
}

bool CrtEffect::EnsureOverlays(SDL_Renderer* r, int screenH) {
  // Screen rows per source row: resolution 0.5 gives 2, 0.25 gives 4. The minimum of 2 leaves at
  // least one clear row between dark ones.
  const int period = std::max(2, static_cast<int>(std::lround(1.0f / settings_.resolution)));
  // A texture taller than needed is kept, because Process copies only its top rows.
  if (!scan_ || scanH_ < screenH || scanPeriod_ != period || scanStrength_ != settings_.scanlines) {
    Destroy(scan_);
    std::vector<std::uint32_t> px(static_cast<size_t>(2) * screenH);
    const Uint8 a = ToByte(settings_.scanlines);
    // Only the last row of each period is dark: rows 1, 3, 5 and so on for a period of 2. Every
    // row is uniform, so two columns are enough to stretch across the view.
    for (int y = 0; y < screenH; ++y) px[2 * y] = px[2 * y + 1] = Argb(y % period == period - 1 ? a : 0, 0, 0, 0);
    scan_ = MakeTexture(r, 2, screenH, px, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
    scanH_ = screenH;
    scanPeriod_ = period;
    scanStrength_ = settings_.scanlines;
  }
  if (!vignette_ || vignetteStrength_ != settings_.vignette) {
    Destroy(vignette_);
    std::vector<std::uint32_t> px(static_cast<size_t>(kVignetteW) * kVignetteH);
    for (int y = 0; y < kVignetteH; ++y) {
      for (int x = 0; x < kVignetteW; ++x) {
        const float dx = (x + 0.5f) / kVignetteW * 2 - 1, dy = (y + 0.5f) / kVignetteH * 2 - 1;
        const float d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0f);  // 1 in the corners
        // Nothing darkens within 0.45 of the way to a corner; beyond that a smoothstep curve rises
        // to full strength. At d = 0.725, t is 0.5 and the curve gives 0.5, so a vignette of 0.55
        // yields alpha 70.
        const float t = std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f);
        px[static_cast<size_t>(y) * kVignetteW + x] = Argb(ToByte(settings_.vignette * t * t * (3 - 2 * t)), 0, 0, 0);
      }
    }
    vignette_ = MakeTexture(r, kVignetteW, kVignetteH, px, SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear);
    vignetteStrength_ = settings_.vignette;
  }
  if (!noise_ || noiseStrength_ != settings_.noise) {
    Destroy(noise_);
    std::vector<std::uint32_t> px(static_cast<size_t>(kNoiseSize) * kNoiseSize);
    const Uint8 a = ToByte(settings_.noise);
    for (size_t i = 0; i < px.size(); ++i) {
      // The added constant keeps texel 0 from hashing to plain zero. The top byte becomes a grey
      // level, while the opacity is the same for the whole texture.
      const Uint8 v = static_cast<Uint8>(Hash(static_cast<std::uint32_t>(i) + 0x9e3779b9U) >> 24);
      px[i] = Argb(a, v, v, v);
    }
    noise_ = MakeTexture(r, kNoiseSize, kNoiseSize, px, SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
    noiseStrength_ = settings_.noise;
  }
  // No setting is baked in here: Process applies strength by alpha and height by stretching, so
  // the band is made once per renderer.
  if (!band_) {
    std::vector<std::uint32_t> px(kBandRows);
    for (int y = 0; y < kBandRows; ++y) {
      // Squared sine fades smoothly from 0 at both edges to full in the middle, so the band has no
      // visible border.
      const float s = std::sin(kPi * (y + 0.5f) / kBandRows);
      px[y] = Argb(ToByte(s * s), 255, 255, 255);
    }
    band_ = MakeTexture(r, 1, kBandRows, px, SDL_BLENDMODE_ADD, SDL_ScaleModeLinear);
  }
  return scan_ && vignette_ && noise_ && band_;
}

void CrtEffect::Process(SDL_Renderer* r, SDL_Texture* source, const SDL_Rect& dst, const SDL_Rect& view, double time,
                        std::uint64_t frame) {
  if (!source) return;
  int screenW = 0, screenH = 0;
  SDL_GetRendererOutputSize(r, &screenW, &screenH);
  if (SDL_Texture* t = SDL_GetRenderTarget(r)) SDL_QueryTexture(t, nullptr, nullptr, &screenW, &screenH);
  // Scanlines are drawn one texture row per screen row, so the texture needs at least view.h rows.
  // A failure here still lets the bare picture be drawn.
  const bool overlays = EnsureOverlays(r, std::max(screenH, view.h));
  // The shifted channels and the grain tiles reach past the view's edges; the clip cuts them off.
  SDL_RenderSetClipRect(r, &view);

  // The picture, one channel at a time: green in place, red and blue added
  // a little to either side.
  const float offset = settings_.channelOffset * static_cast<float>(view.h) / 1080.0f;
  const SDL_FRect whole{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                        static_cast<float>(dst.h)};
  SDL_SetTextureAlphaMod(source, 255);
  // The offset scales with the view: 2.0 is one pixel at 540 lines. Under a quarter pixel (below
  // 135 lines for 2.0) a single copy replaces the three passes.
  if (offset < 0.25f) {
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_RenderCopyF(r, source, nullptr, &whole);
  } else {
    // The green pass overwrites what was there; red and blue are then added, so the three sum to
    // the original colours wherever they agree.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 0, 255, 0);
    SDL_RenderCopyF(r, source, nullptr, &whole);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_ADD);
    SDL_FRect shifted = whole;
    shifted.x = whole.x - offset;
    SDL_SetTextureColorMod(source, 255, 0, 0);
    SDL_RenderCopyF(r, source, nullptr, &shifted);
    shifted.x = whole.x + offset;
    SDL_SetTextureColorMod(source, 0, 0, 255);
    SDL_RenderCopyF(r, source, nullptr, &shifted);
    SDL_SetTextureColorMod(source, 255, 255, 255);
  }
  if (!overlays) {
    SDL_RenderSetClipRect(r, nullptr);
    return;
  }

  // Scanlines at the source's own line pitch.
  if (settings_.scanlines > 0) {
    SDL_Rect src{0, 0, 2, std::min(view.h, scanH_)};
    SDL_RenderCopy(r, scan_, &src, &view);
  }

  // Grain, shifted by a different amount every frame.
  if (settings_.noise > 0) {
    const int tile = kNoiseSize * kNoiseScale;
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(frame) * 2654435761U + 17);
    // Both offsets lie in 0..511 and come from separate bits of the hash. Since they depend on
    // `frame` alone, the same frame number always gets the same grain.
    const int ox = static_cast<int>(h % tile), oy = static_cast<int>((h >> 16) % tile);
    // Starting at or before the view's corner leaves no gap: with view.x 0, ox 100 and a width of
    // 1280, tiles start at -100, 412 and 924.
    for (int y = view.y - oy; y < view.y + view.h; y += tile)
      for (int x = view.x - ox; x < view.x + view.w; x += tile) {
        SDL_Rect d{x, y, tile, tile};
        SDL_RenderCopy(r, noise_, nullptr, &d);
      }
  }

  // The band rolls from just above the view to just below it.
  if (settings_.band > 0 && settings_.bandHeight > 0) {
    const float bh = settings_.bandHeight * view.h;
    // Position depends on time alone. At 15 s with a 6 s period the phase is 0.5, which centres
    // the band in the view.
    const double phase = std::fmod(time / settings_.bandPeriod, 1.0);
    const SDL_FRect d{static_cast<float>(view.x),
                      static_cast<float>(view.y + phase * (view.h + bh) - bh), static_cast<float>(view.w), bh};
    SDL_SetTextureAlphaMod(band_, ToByte(settings_.band));
    SDL_RenderCopyF(r, band_, nullptr, &d);
  }

  // Drawn last, so the corners darken the grain and the band as well.
  if (settings_.vignette > 0) SDL_RenderCopy(r, vignette_, nullptr, &view);
  SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace vz
