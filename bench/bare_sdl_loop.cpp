// The yardstick for the SDL backend: a bare SDL2 program that draws the same
// play-like load as the game's BenchLoad scene (examples/bench_load.h) from the
// same atlas pages with the same font, at the same 30 fps cap, with nothing
// of the engine in between: no scene, no components, no sorting.
//
//   bare_sdl_loop [--seconds S] [--windowed WxH] [--art DIR] [--replay LIST]
//
// With --replay it draws, instead, the frames of a draw list that the game
// wrote while playing a scene (platform/sdl/draw_list.h), one a frame from
// the first and round again: the same sprites from the same pages, the same
// labels, with nothing in between but the parsing done before the loop.
//
// Prints "first frame drawn X s after the process started" on stderr.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "examples/bench_load.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font.h"

namespace {

double SinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat;
  std::getline(in, stat);
  // The second field is the program name in parentheses, which may itself hold spaces or brackets,
  // so counting starts after the last ')' and its space, at field 3.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string f;
  // Discards fields 3 to 21, leaving field 22, the start time, as the next to read.
  for (int i = 3; i < 22; ++i) fields >> f;
  unsigned long long ticks = 0;
  fields >> ticks;
  timespec boot{};
  // The boot clock goes on counting while the machine is suspended, as the start time does; a
  // monotonic clock would not match it.
  clock_gettime(CLOCK_BOOTTIME, &boot);
  return boot.tv_sec + boot.tv_nsec * 1e-9 - static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
}

// A label's rendered text, kept between frames with the text and pixel size it was made for. It
// owns its texture, which is destroyed when replaced or at exit.
struct Label {
  std::string text;
  int size = 0;
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  int winW = 1920, winH = 1080;
  std::string art = vz::DefaultArtDir();
  std::string replay;
  // Options come in pairs; a last option without its value is ignored, as are unknown names.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seconds") seconds = std::atof(argv[i + 1]);
    else if (a == "--windowed") std::sscanf(argv[i + 1], "%dx%d", &winW, &winH);
    else if (a == "--art") art = argv[i + 1];
    else if (a == "--replay") replay = argv[i + 1];
  }
  // Also the mode switch: while this is empty the play-like load is drawn, otherwise the replay.
  std::vector<vz::DrawFrame> frames;
  if (!replay.empty()) {
    std::string error;
    if (!vz::ReadDrawList(replay, frames, error)) {
      std::fprintf(stderr, "bare_sdl_loop: %s\n", error.c_str());
      return 1;
    }
  }

  // Linear filtering. SDL applies this hint when a texture is created, so it must be set before
  // the pages load.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH, 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // Falls back to software rendering where no accelerated renderer can be made.
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);

  vz::AtlasIndex index;
  std::string error;
  if (!vz::LoadAtlasIndex(art + "/atlas.json", index, error)) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", error.c_str());
    return 1;
  }
  // A replay loads the pages its frames draw from, as the game loads the
  // pages its scene can show; the play-like load, the pages of the sprites
  // it can show (every frame of their animations), as the game's scene
  // of that load does.
  std::vector<char> needed(index.pages.size(), 0);
  // Marks the page that holds a sprite. An unknown name marks nothing, and the sprite lambda skips
  // such names too.
  const auto need = [&](const std::string& name) {
    if (auto it = index.sprites.find(name); it != index.sprites.end())
      needed[static_cast<std::size_t>(it->second.page)] = 1;
  };
  if (frames.empty()) {
    need(vz::bench::kBackground);
    // Samples each sprite at 30 steps, from 0 to 29/30 s, the frames of one second at the capped
    // rate.
    for (int i = 0; i < vz::bench::kSprites; ++i)
      for (int step = 0; step < 30; ++step) need(vz::bench::SpriteAt(i, step / 30.0));
  }
  // Does nothing without a replay. The kind is checked because only sprite and mesh commands draw
  // from a page by name.
  for (const vz::DrawFrame& f : frames)
    for (const vz::DrawCommand& c : f)
      if (auto it = index.sprites.find(c.name); it != index.sprites.end() &&
          (c.kind == vz::DrawCommand::Sprite || c.kind == vz::DrawCommand::Mesh))
        needed[static_cast<std::size_t>(it->second.page)] = 1;
  // Runs parallel to index.pages, with null for a page not needed, so a sprite's page number
  // indexes it directly.
  std::vector<SDL_Texture*> pages;
  std::string loaded;
  double mib = 0;
  for (std::size_t i = 0; i < index.pages.size(); ++i) {
    pages.push_back(needed[i] ? IMG_LoadTexture(r, (art + "/" + index.pages[i].file).c_str()) : nullptr);
    if (!needed[i]) continue;
    loaded += " " + std::to_string(i);
    // Four bytes a pixel: a 2048x2048 page counts as 16 MiB.
    mib += static_cast<double>(index.pages[i].w) * index.pages[i].h * 4 / (1 << 20);
  }
  std::fprintf(stderr, "bare_sdl_loop: pages loaded (%.1f MiB):%s\n", mib, loaded.c_str());

  vz::FontFace face;
  if (!vz::FindGameFont(face, error)) {
    std::fprintf(stderr, "bare_sdl_loop: %s\n", error.c_str());
    return 1;
  }
  TTF_Init();
  // One open font per pixel size, shared by the labels of that size.
  std::map<int, TTF_Font*> fonts;
  std::vector<Label> labels(vz::bench::kLabels);

  // The smaller ratio keeps the whole 1920x1080 layout inside the window: 960x1080 gives min(0.5,
  // 1) = 0.5.
  const float s = std::min(winW / 1920.0f, winH / 1080.0f);
  const float cx = winW * 0.5f, cy = winH * 0.5f;
  const float ppu = vz::bench::kPixelsPerUnit * s;
  struct TrailPoint {
    float x, y;
    double born;
  };
  std::deque<TrailPoint> trail;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;

  // Draws a sprite centred on x, y in world units. World y points up and SDL's down, so y is
  // subtracted and the angle negated. The size comes from the atlas pixels times s, not from ppu.
  auto sprite = [&](const std::string& name, float x, float y, float rot, float sx, float sy) {
    auto it = index.sprites.find(name);
    if (it == index.sprites.end()) return;
    const vz::AtlasRect& a = it->second;
    const SDL_Rect src{a.x, a.y, a.w, a.h};
    const float w = a.w * s * sx, h = a.h * s * sy;
    const SDL_FRect dst{cx + x * ppu - w / 2, cy - y * ppu - h / 2, w, h};
    SDL_RenderCopyExF(r, pages[static_cast<size_t>(a.page)], &src, &dst, -rot, nullptr, SDL_FLIP_NONE);
  };

  vz::DrawListPlayer player(r, index, pages, face);
  std::size_t frameNo = 0;

  const double frame = 1.0 / 30;
  const auto start = std::chrono::steady_clock::now();
  double next = 0, t = 0;
  bool first = true;
  bool running = true;
  while (running && t < seconds) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;

    if (!frames.empty()) {
      // Wraps round at the end of the list: three frames play as 0, 1, 2, 0.
      player.Draw(frames[frameNo++ % frames.size()]);
    } else {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    sprite(vz::bench::kBackground, 0, 0, 0, 1, 1);
    // Drawn in sorting order, as the scene sorts them.
    for (int order = 0; order <= 4; ++order)
      for (int i = 0; i < vz::bench::kSprites; ++i) {
        // Each of the five passes draws only its own order, so a sprite with an order outside 0 to
        // 4 would not appear.
        const vz::bench::Pose p = vz::bench::SpritePoseAt(i, t);
        if (p.order == order) sprite(vz::bench::SpriteAt(i, t), p.x, p.y, p.rotation, p.sx, p.sy);
      }

    float hx, hy;
    vz::bench::TrailHeadAt(t, hx, hy);
    while (!trail.empty() && t - trail.front().born > vz::bench::kTrailTime) trail.pop_front();
    // Points run from oldest to newest. Adding the head after the expiry above means there is at
    // least one.
    trail.push_back({hx, hy, t});
    verts.clear();
    indices.clear();
    const int n = static_cast<int>(trail.size());
    // Kept from the previous point when two neighbours coincide, which avoids dividing by a zero
    // length.
    float nx = 0, ny = 1;
    for (int i = 0; i < n; ++i) {
      // The direction at a point runs from its previous to its next neighbour; the ends use
      // themselves. With 5 points, point 0 takes 0 and 1, and point 4 takes 3 and 4.
      const TrailPoint& a = trail[static_cast<size_t>(std::max(0, i - 1))];
      const TrailPoint& b = trail[static_cast<size_t>(std::min(n - 1, i + 1))];
      const float dx = (b.x - a.x) * ppu, dy = -(b.y - a.y) * ppu, len = std::sqrt(dx * dx + dy * dy);
      if (len > 1e-4f) {
        nx = -dy / len;
        ny = dx / len;
      }
      // Age as a fraction: 0 at the new head, 1 at kTrailTime, where width and alpha reach 0.
      const float f = std::clamp(static_cast<float>((t - trail[static_cast<size_t>(i)].born) / vz::bench::kTrailTime), 0.0f, 1.0f);
      const float half = vz::bench::kTrailWidth * (1 - f) * ppu * 0.5f;
      const float px = cx + trail[static_cast<size_t>(i)].x * ppu, py = cy - trail[static_cast<size_t>(i)].y * ppu;
      // Fades from white to a clear light blue: at f = 0.5 it is red 204, green 229, blue 255,
      // alpha 115.
      const SDL_Color c{static_cast<Uint8>(255 - 102 * f), static_cast<Uint8>(255 - 51 * f), 255,
                        static_cast<Uint8>(230 * (1 - f))};
      // Point i owns vertices 2i and 2i + 1, one on each side of the line; the indices below rely
      // on this.
      verts.push_back({{px + nx * half, py + ny * half}, c, {0, 0}});
      verts.push_back({{px - nx * half, py - ny * half}, c, {0, 0}});
    }
    // Two triangles join each point to the next: for i = 1 they are 2, 3, 4 and 3, 5, 4.
    for (int i = 0; i + 1 < n; ++i)
      for (int k : {0, 1, 2, 1, 3, 2}) indices.push_back(2 * i + k);
    if (n >= 2) SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                                   static_cast<int>(indices.size()));

    // Fills ignore alpha by default; without this the panels would be solid black and the bar's
    // back solid white.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 89);
    for (const auto& p : vz::bench::kPanels) {
      // Panels are placed by their centre in layout pixels with y up, so the top edge is p.y + p.h
      // / 2.
      const SDL_FRect rc{cx + (p.x - p.w / 2) * s, cy - (p.y + p.h / 2) * s, p.w * s, p.h * s};
      SDL_RenderFillRectF(r, &rc);
    }
    for (int i = 0; i < vz::bench::kLabels; ++i) {
      Label& l = labels[static_cast<size_t>(i)];
      const std::string text = vz::bench::LabelTextAt(i, t);
      const int px = static_cast<int>(std::lround(vz::bench::LabelSizeOf(i) * s));
      // Renders text only when it or its size changes. The size starts at 0, so the first frame
      // renders the labels.
      if (text != l.text || px != l.size) {
        if (l.texture) SDL_DestroyTexture(l.texture);
        // A reference into the map: a new size starts as null, and the font opened below is stored
        // in place.
        TTF_Font*& font = fonts[px];
        if (!font) font = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        l.texture = SDL_CreateTextureFromSurface(r, surf);
        l.w = surf->w;
        l.h = surf->h;
        SDL_FreeSurface(surf);
        l.text = text;
        l.size = px;
      }
      float lx, ly;
      vz::bench::LabelCentre(i, lx, ly);
      // Whole-pixel positions keep the linear filter from blurring the text.
      const SDL_FRect dst{std::round(cx + lx * s - l.w / 2.0f), std::round(cy - ly * s - l.h / 2.0f),
                          static_cast<float>(l.w), static_cast<float>(l.h)};
      // The text is rendered white, so this multiplier gives its final colour without a new
      // texture.
      SDL_SetTextureColorMod(l.texture, 255, 242, 204);
      SDL_RenderCopyF(r, l.texture, nullptr, &dst);
    }
    const float bx = cx + (vz::bench::kBarX - vz::bench::kBarW / 2) * s, by = cy - (vz::bench::kBarY + vz::bench::kBarH / 2) * s;
    const SDL_FRect back{bx, by, vz::bench::kBarW * s, vz::bench::kBarH * s};
    SDL_SetRenderDrawColor(r, 255, 255, 255, 64);
    SDL_RenderFillRectF(r, &back);
    // Shares the back's left edge, so the bar grows to the right as the fraction rises.
    SDL_FRect fill = back;
    fill.w *= vz::bench::BarFractionAt(t);
    SDL_SetRenderDrawColor(r, 255, 204, 51, 255);
    SDL_RenderFillRectF(r, &fill);
    }

    SDL_RenderPresent(r);
    if (first) {
      // Measured after the first present, so it includes loading the pages and the font.
      std::fprintf(stderr, "first frame drawn %.3f s after the process started\n", SinceProcessStart());
      first = false;
    }

    // Deadlines add up from the last one, so small sleep errors do not accumulate. A late frame
    // resets the deadline instead of rushing to catch up: due at 0.1 s but done at 0.25 s, the
    // next is due at about 0.283 s.
    next += frame;
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    else next = now;
    // Read after the sleep, so the animation follows real time even when frames are late.
    t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Textures go before the renderer, since destroying a renderer frees its textures and would
  // leave these pointers dangling.
  for (auto& l : labels)
    if (l.texture) SDL_DestroyTexture(l.texture);
  for (auto& [px, f] : fonts) TTF_CloseFont(f);
  for (SDL_Texture* p : pages)
    if (p) SDL_DestroyTexture(p);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
