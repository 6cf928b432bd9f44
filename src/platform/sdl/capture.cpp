/*
 * Reads back what an SDL renderer drew, scales pictures on that renderer and encodes them as PNG.
 * Scaling uploads the picture as a texture, draws it through one or more off-screen targets and
 * ends in the same read-back that screen captures use. Both PNG paths share one writer, which
 * leaves the stream open for its caller to close: one hands it a file, the other a stream that
 * grows a byte vector. Failures come back as false or a null texture, with the reason in `error`.
 */
#include "platform/sdl/capture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace vz {

namespace {

// The size of whatever the renderer draws into now.
bool TargetSize(SDL_Renderer* renderer, int& w, int& h, std::string& error) {
  if (SDL_Texture* t = SDL_GetRenderTarget(renderer)) {
    if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) {
      error = std::string("capture: cannot query the render target (") + SDL_GetError() + ")";
      return false;
    }
    return true;
  }
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
    error = std::string("capture: cannot query the screen size (") + SDL_GetError() + ")";
    return false;
  }
  return true;
}

// Growable memory for IMG_SavePNG_RW.
struct MemorySink {
  // Borrowed from the caller of EncodePng, so closing the stream leaves the bytes alone.
  std::vector<std::uint8_t>* bytes;
  Sint64 pos;
};

MemorySink& SinkOf(SDL_RWops* rw) { return *static_cast<MemorySink*>(rw->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).bytes->size()); }

// Only a position before the start is refused. One past the end is kept as it is, and the next
// write fills the gap with zeros when it grows the vector.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemorySink& s = SinkOf(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.pos : static_cast<Sint64>(s.bytes->size());
  if (base + offset < 0) return SDL_SetError("seek before the start of a PNG being written");
  s.pos = base + offset;
  return s.pos;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
  SDL_SetError("a PNG being written cannot be read");
  return 0;
}

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  MemorySink& s = SinkOf(rw);
  const size_t n = size * count;
  // A write can overlap old bytes and extend them: with 10 bytes and pos 6, writing 8 gives end 14
  // and grows the vector, while writing 2 gives end 8 and keeps all 10.
  const size_t end = static_cast<size_t>(s.pos) + n;
  if (s.bytes->size() < end) s.bytes->resize(end);
  std::memcpy(s.bytes->data() + s.pos, data, n);
  s.pos = static_cast<Sint64>(end);
  return count;
}

int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool AllOpaque(const Picture& p) {
  for (size_t i = 3; i < p.rgba.size(); i += 4)
    if (p.rgba[i] != 255) return false;
  return true;
}

// Writes `picture` as PNG into `rw` (not closed).
bool WritePng(const Picture& picture, SDL_RWops* rw, std::string& error) {
  // The surface below points straight into these pixels, so a wrong byte count would let the
  // encoder read past them. The cast comes first so that the product is not computed in int.
  if (picture.empty() || picture.rgba.size() != static_cast<size_t>(picture.w) * picture.h * 4) {
    error = "capture: the picture is empty or its size does not match its pixels";
    return false;
  }
  // An opaque picture is written without alpha: a third smaller, and what
  // viewers expect of a screenshot.
  std::vector<std::uint8_t> rgb;
  SDL_Surface* surface = nullptr;
  if (AllOpaque(picture)) {
    rgb.resize(static_cast<size_t>(picture.w) * picture.h * 3);
    for (size_t i = 0, j = 0; i < picture.rgba.size(); i += 4, j += 3) std::memcpy(&rgb[j], &picture.rgba[i], 3);
    // The surface does not copy the pixels, which is why `rgb` is declared outside this block: it
    // has to outlive the surface.
    surface = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), picture.w, picture.h, 24, picture.w * 3,
                                                 SDL_PIXELFORMAT_RGB24);
  } else {
    surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()), picture.w,
                                                 picture.h, 32, picture.w * 4, SDL_PIXELFORMAT_RGBA32);
  }
  if (!surface) {
    error = std::string("capture: cannot wrap the picture (") + SDL_GetError() + ")";
    return false;
  }
  // The 0 tells SDL_image not to close `rw`; both callers close it themselves.
  const int rc = IMG_SavePNG_RW(surface, rw, 0);
  SDL_FreeSurface(surface);
  if (rc != 0) {
    error = std::string("capture: PNG encoding failed (") + IMG_GetError() + ")";
    return false;
  }
  return true;
}

}  // namespace

bool ReadPixels(SDL_Renderer* renderer, Picture& out, std::string& error, const SDL_Rect* area, bool opaque) {
  int w = 0, h = 0;
  if (!TargetSize(renderer, w, h, error)) return false;
  SDL_Rect full{0, 0, w, h};
  SDL_Rect rect = full;
  // An area partly outside is cut down, so `out` can be smaller than asked: {-10, 0, 50, 50} reads
  // {0, 0, 40, 50}.
  if (area && !SDL_IntersectRect(area, &full, &rect)) {
    error = "capture: the area to read lies outside the target";
    return false;
  }
  // Reading is relative to the viewport; read from the whole target.
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderSetViewport(renderer, nullptr);
  // Filled locally and moved out at the end, so a failed read leaves `out` untouched.
  Picture p;
  p.w = rect.w;
  p.h = rect.h;
  p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
  const int rc = SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, p.rgba.data(), p.w * 4);
  // Put back before the result is checked, so that a failed read restores the viewport too.
  SDL_RenderSetViewport(renderer, &viewport);
  if (rc != 0) {
    error = std::string("capture: cannot read the pixels back (") + SDL_GetError() + ")";
    return false;
  }
  if (opaque)
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  out = std::move(p);
  return true;
}

// The caller owns the returned texture and must destroy it. Rows are taken as tightly packed, w *
// 4 bytes each.
SDL_Texture* TextureFromPicture(SDL_Renderer* renderer, const Picture& picture, std::string& error) {
  if (picture.empty()) {
    error = "capture: the picture is empty";
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.w, picture.h);
  if (!t || SDL_UpdateTexture(t, nullptr, picture.rgba.data(), picture.w * 4) != 0) {
    error = std::string("capture: cannot make a texture of the picture (") + SDL_GetError() + ")";
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  return t;
}

bool ScalePicture(SDL_Renderer* renderer, const Picture& src, int w, int h, Picture& out, std::string& error) {
  if (w <= 0 || h <= 0) {
    error = "capture: cannot scale into a target of " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  SDL_Texture* current = TextureFromPicture(renderer, src, error);
  if (!current) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  int cw = src.w, ch = src.h;
  bool ok = true;
  // Halve while the picture is more than twice the target: a linear sample
  // halfway between four pixels is their average.
  while (ok) {
    // Each axis halves until it reaches its own target size, then waits for the other. From
    // 1920x1080 to 400x225 the passes are 960x540, 480x270 and, as 480 <= 800 and 270 <= 450, a
    // last one at 400x225.
    const bool last = cw <= 2 * w && ch <= 2 * h;
    const int nw = last ? w : std::max(w, cw / 2);
    const int nh = last ? h : std::max(h, ch / 2);
    SDL_Texture* next = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, nw, nh);
    if (!next) {
      error = std::string("capture: cannot make an off-screen target (") + SDL_GetError() + ")";
      ok = false;
      break;
    }
    SDL_SetTextureScaleMode(current, SDL_ScaleModeLinear);
    // Without blending the copy carries alpha over unchanged; blending would weigh the colors by
    // it against the transparent black.
    SDL_SetTextureBlendMode(current, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, next);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, current, nullptr, nullptr);
    SDL_DestroyTexture(current);
    // `current` is the one texture owned between passes, so a failure to make `next` leaves just
    // this one to free below.
    current = next;
    cw = nw;
    ch = nh;
    if (last) {
      ok = ReadPixels(renderer, out, error, nullptr, false);
      break;
    }
  }
  // The old target goes back first, because `current` may still be the bound target when it is
  // destroyed.
  SDL_SetRenderTarget(renderer, previous);
  if (current) SDL_DestroyTexture(current);
  return ok;
}

bool EncodePng(const Picture& picture, std::vector<std::uint8_t>& png, std::string& error) {
  png.clear();
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    error = std::string("capture: out of memory (") + SDL_GetError() + ")";
    return false;
  }
  // Lives on this stack frame, and the stream keeps a pointer to it, so the stream must be closed
  // before returning.
  MemorySink sink{&png, 0};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->hidden.unknown.data1 = &sink;
  const bool ok = WritePng(picture, rw, error);
  SDL_RWclose(rw);
  if (!ok) png.clear();
  return ok;
}

bool SavePng(const Picture& picture, const std::string& file, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "wb");
  if (!rw) {
    error = file + ": cannot be written (" + SDL_GetError() + ")";
    return false;
  }
  std::string why;
  const bool ok = WritePng(picture, rw, why);
  // Closed whether or not encoding worked. The result counts because buffered bytes may reach the
  // disk only now, and a full disk would show up here.
  const bool closed = SDL_RWclose(rw) == 0;
  if (!ok || !closed) {
    error = file + ": " + (ok ? std::string("cannot be written completely (") + SDL_GetError() + ")" : why);
    return false;
  }
  return true;
}

}  // namespace vz
