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

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

class DrawListWriter {
 public:
  // Opens `spec` ("FILE" or "FILE:FRAMES"); false with `error` when the
  // file cannot be written.
  bool Open(const std::string& spec, std::string& error);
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

}  // namespace vz
