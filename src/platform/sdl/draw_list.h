#pragma once
// What the window backend sends to SDL, frame by frame, as text: which
// sprite (by its atlas name) or label goes where, turned, mirrored and
// tinted how, plus clears, filled rectangles and trail ribbons. The game
// writes it when VZ_DRAW_LIST=FILE[:FRAMES] is set (the first FRAMES
// frames, 300 by default); bench/bare_sdl_loop replays it with bare SDL
// calls, so the game and the yardstick draw exactly the same frames.
//
// One command a line, numbers in screen pixels:
//   frame
//   clear R G B
//   clip X Y W H | clip none
//   fill X Y W H R G B A                       (blended)
//   sprite NAME SX SY SW SH X Y W H ANGLE FLIP R G B A
//       (SX SY: the source's offset inside the sprite, SW SH its size)
//   label PX R G B A X Y W H ANGLE FLIP TEXT   (TEXT to the end of line)
//   mesh NAME|- N  X Y R G B A U V (N times)  M  I (M times)
//       (U V of a sprite: 0..1 across the sprite's own rectangle)
#include <SDL.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/atlas.h"
#include "platform/sdl/font.h"

namespace vz {

class DrawListWriter {
 public:
  // Opens `where` ("FILE" or "FILE:FRAMES"); false with `error` when the
  // file cannot be written.
  bool Open(const std::string& where, std::string& error);
  ~DrawListWriter();
  // Still writing: the frame count is not reached.
  bool active() const { return file_ && framesLeft_ > 0; }

  void Frame();
  void Clear(SDL_Color c);
  void Clip(const SDL_Rect* r);
  void Fill(const SDL_FRect& r, SDL_Color c);
  void Sprite(std::string_view name, const SDL_FRect& src, const SDL_FRect& dst, double angle, int flip, SDL_Color c);
  void Label(std::string_view text, int px, const SDL_FRect& dst, double angle, int flip, SDL_Color c);
  // `name` empty for an untextured mesh; u, v as above.
  void Mesh(std::string_view name, const SDL_Vertex* v, int n, const int* idx, int m);

 private:
  std::FILE* file_ = nullptr;
  int framesLeft_ = 0;
};

struct DrawCommand {
  enum Kind { Clear, ClipNone, Clip, Fill, Sprite, Label, Mesh } kind = Clear;
  std::string name;  // sprite name or label text ("" for an untextured mesh)
  int px = 0;
  SDL_FRect src{}, dst{};
  double angle = 0;
  int flip = 0;
  SDL_Color color{};
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};
using DrawFrame = std::vector<DrawCommand>;

// Reads a whole list; false with `error` naming the file and line.
bool ReadDrawList(const std::string& file, std::vector<DrawFrame>& frames, std::string& error);

// Draws listed frames with plain SDL calls: sprites from whole atlas page
// textures (`pages`, one per page of `index`), labels rasterized white once
// per (text, size) and tinted when drawn, as the game's label cache does.
class DrawListPlayer {
 public:
  DrawListPlayer(SDL_Renderer* renderer, const AtlasIndex& index, const std::vector<SDL_Texture*>& pages,
                 FontFace face)
      : r_(renderer), index_(index), pages_(pages), face_(std::move(face)) {}
  ~DrawListPlayer();
  DrawListPlayer(const DrawListPlayer&) = delete;
  DrawListPlayer& operator=(const DrawListPlayer&) = delete;

  void Draw(const DrawFrame& frame);

 private:
  SDL_Renderer* r_;
  const AtlasIndex& index_;
  const std::vector<SDL_Texture*>& pages_;
  FontFace face_;
  bool ttf_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<std::pair<std::string, int>, SDL_Texture*> labels_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace vz
