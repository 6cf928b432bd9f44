#pragma once
// The old-television look, drawn with the plain SDL renderer (no shaders, so
// it runs the same on the software renderer): the camera is drawn into a
// smaller target, which softens it when it is stretched back over the
// screen; the three colour channels are laid down slightly apart; then
// scanlines, a vignette, grain and a slow bright band rolling down are
// blended on top.
//
// Everything the look depends on is in CrtSettings; the presets are just
// named values of it.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vz {

struct CrtSettings {
  // The camera's target as a fraction of the screen (0.5: half width, half
  // height, rounded down).
  float resolution = 0.5f;
  // How much the dark line of each scanline pair darkens (0..1).
  float scanlines = 0.32f;
  // Red is shifted left and blue right by this many pixels of a 1080-line
  // screen.
  float channelOffset = 2.0f;
  // Darkening in the corners (0..1).
  float vignette = 0.55f;
  // Opacity of the grain (0..1).
  float noise = 0.07f;
  // Brightness added by the rolling band (0..1), its height as a fraction
  // of the view, and the seconds it takes to roll down once.
  float band = 0.06f;
  float bandHeight = 0.18f;
  float bandPeriod = 6.0f;
};

enum class CrtPreset { Soft, Classic, Worn };

CrtSettings CrtPresetSettings(CrtPreset preset);
// "soft", "classic", "worn".
bool ParseCrtPreset(std::string_view name, CrtPreset& out);
const char* CrtPresetName(CrtPreset preset);

class CrtEffect {
 public:
  CrtEffect() = default;
  ~CrtEffect();
  CrtEffect(const CrtEffect&) = delete;
  CrtEffect& operator=(const CrtEffect&) = delete;

  const CrtSettings& settings() const { return settings_; }

  // The pre-render step: the target a camera is drawn into for a screen of
  // this size, made (or remade) as needed. nullptr with `error` set when the
  // renderer cannot make one.
  SDL_Texture* SourceFor(SDL_Renderer* renderer, int screenW, int screenH, std::string& error);
  // Target size for a screen size, per `resolution`.
  static void SourceSize(const CrtSettings& s, int screenW, int screenH, int& w, int& h);

  // Processes `source` onto the renderer's current target, filling `dst`
  // (the whole screen) with the picture; the overlays cover `view` (the
  // game's area). `time` drives the band, `frame` the grain.
  void Process(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& dst, const SDL_Rect& view, double time,
               std::uint64_t frame);

  void Release();

 private:
  bool EnsureOverlays(SDL_Renderer* renderer, int screenH);

  CrtSettings settings_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* source_ = nullptr;
  int sourceW_ = 0, sourceH_ = 0;
  SDL_Texture* scan_ = nullptr;
  int scanH_ = 0, scanPeriod_ = 0;
  float scanStrength_ = -1;
  SDL_Texture* vignette_ = nullptr;
  float vignetteStrength_ = -1;
  SDL_Texture* noise_ = nullptr;
  float noiseStrength_ = -1;
  SDL_Texture* band_ = nullptr;
};

}  // namespace vz
