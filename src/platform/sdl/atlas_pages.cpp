#include "platform/sdl/atlas_pages.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif
#include <new>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <limits>

#include "platform/log.h"
#include "platform/sdl/png_rows.h"

namespace vz {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
Piece NewPiece(std::size_t bytes) {
  void* p = ::mmap(nullptr, std::max<std::size_t>(bytes, 1), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? Piece{} : Piece(static_cast<std::uint8_t*>(p), PieceFree{std::max<std::size_t>(bytes, 1)});
}
void PieceFree::operator()(std::uint8_t* p) const { ::munmap(p, bytes); }
#else
Piece NewPiece(std::size_t bytes) { return Piece(new (std::nothrow) std::uint8_t[bytes], PieceFree{bytes}); }
void PieceFree::operator()(std::uint8_t* p) const { delete[] p; }
#endif

namespace {
std::atomic<bool> cutSparse{true};
}  // namespace

void CutSparsePages(bool on) { cutSparse.store(on); }

AtlasPages::~AtlasPages() { Release(); }

void AtlasPages::Release() {
  for (auto& p : pages_) {
    if (p->worker.Joinable()) p->worker.Join();
    if (p->surface) SDL_FreeSurface(p->surface);
    if (p->texture) SDL_DestroyTexture(p->texture);
    DropLoose(*p);
  }
  pages_.clear();
  index_ = AtlasIndex{};
  failure_.clear();
  complete_ = false;
  pixelsLetGo_ = false;
  drawnEarly_.clear();
}

int AtlasPages::Decoders() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 2, 2, 16);
}

bool AtlasPages::Start(const std::string& dir, std::string& error) {
  Release();
  const std::filesystem::path base(dir);
  if (!LoadAtlasIndex((base / "atlas.json").string(), index_, error)) return false;
  // The PNG decoder's one-time set-up is not safe to race; do it here.
  IMG_Init(IMG_INIT_PNG);
  for (const AtlasPageInfo& info : index_.pages) {
    auto page = std::make_unique<Page>();
    page->file = (base / info.file).string();
    page->w = info.w;
    page->h = info.h;
    pages_.push_back(std::move(page));
  }
  for (const auto& [name, rect] : index_.sprites) pages_[static_cast<size_t>(rect.page)]->parts.push_back(&rect);
  for (auto& page : pages_) {
    Page& p = *page;
    for (const AtlasRect* r : p.parts) {
      const SDL_Rect a = CutArea(p, *r);
      p.cutBytes += static_cast<std::size_t>(a.w) * a.h * 4;
    }
    // Nine tenths: less saved than that is not worth the draws that no
    // longer share one texture.
    p.cut = cutSparse.load() && !p.parts.empty() && p.cutBytes * 10 <= static_cast<std::size_t>(p.w) * p.h * 4 * 9;
    if (!p.cut) p.parts.clear();
  }
  complete_ = true;  // nothing is used yet
  return true;
}

void AtlasPages::Load(Page& p) {
  p.used = true;
  p.deferred = false;
  if (!p.complete && !p.failed && !p.worker.Joinable() && !HasPixels(p)) StartDecode(p);
}

void AtlasPages::Unload(Page& p) {
  p.used = false;
  p.deferred = false;
  if (p.worker.Joinable()) p.worker.Join();
  if (p.surface) SDL_FreeSurface(p.surface);
  p.surface = nullptr;
  if (p.texture) SDL_DestroyTexture(p.texture);
  p.texture = nullptr;
  DropLoose(p);
  p.pieces.clear();
  p.cutDecoded = false;
  p.joined = false;
  p.decoded.store(false, std::memory_order_relaxed);
  p.rowsUploaded = 0;
  p.complete = false;
}

void AtlasPages::Use(const std::vector<std::string>& sprites, const std::vector<std::string>* soon) {
  const auto pagesOf = [&](const std::vector<std::string>& names) {
    std::vector<char> pages(pages_.size(), 0);
    for (const std::string& name : names)
      if (auto it = index_.sprites.find(name); it != index_.sprites.end()) pages[static_cast<size_t>(it->second.page)] = 1;
    return pages;
  };
  const std::vector<char> want = pagesOf(sprites);
  const std::vector<char> now = soon ? pagesOf(*soon) : want;
  // Let go first, so that the pages of a scene and of the next are not
  // all held at once.
  for (size_t i = 0; i < pages_.size(); ++i)
    if (!want[i] && pages_[i]->used) Unload(*pages_[i]);
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& p = *pages_[i];
    if (want[i] && now[i]) {
      Load(p);
    } else if (want[i] && !p.used) {
      p.used = true;
      p.deferred = true;
    }
  }
  complete_ = std::all_of(pages_.begin(), pages_.end(), [](const auto& p) { return Settled(*p); });
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  // What the scene costs in art, for --verbose.
  std::string loaded, waiting;
  double mib = 0;
  for (size_t i = 0; i < pages_.size(); ++i) {
    const Page& p = *pages_[i];
    if (!p.used) continue;
    const std::string name = " " + std::to_string(i) + (index_.pages[i].group.empty() ? "" : ":" + index_.pages[i].group);
    (p.deferred ? waiting : loaded) += name;
    if (!p.deferred) mib += static_cast<double>(p.cut ? p.cutBytes : static_cast<std::size_t>(p.w) * p.h * 4) / (1 << 20);
  }
  char line[64];
  std::snprintf(line, sizeof line, "art: pages loaded (%.1f MiB):", mib);
  LogDebug(line + (loaded.empty() ? std::string(" none") : loaded) + "; waiting to be shown:" +
           (waiting.empty() ? std::string(" none") : waiting));
}

void AtlasPages::Prepare(const std::vector<std::string>& sprites) {
  for (const std::string& name : sprites) {
    auto it = index_.sprites.find(name);
    if (it == index_.sprites.end()) continue;
    Page& p = *pages_[static_cast<size_t>(it->second.page)];
    if (!p.used || !p.deferred) continue;
    LogDebug("art: page " + p.file + " loads ahead, for \"" + it->first + "\"");
    Load(p);
    complete_ = false;
  }
}

std::vector<int> AtlasPages::LoadedPages() const {
  std::vector<int> loaded;
  for (size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i]->used && !pages_[i]->deferred) loaded.push_back(static_cast<int>(i));
  return loaded;
}

void AtlasPages::StartDecode(Page& page) {
  Page* p = &page;
  p->decoded.store(false, std::memory_order_relaxed);
  p->joined = false;
  p->error.clear();
  p->worker.Start(p->file, [this, p] {
    // A few pages at a time: more would only take the processor from the
    // window's and renderer's start and from the scene's load.
    decoders_.acquire();
    if (p->cut) {
      DecodeParts(*p);
      decoders_.release();
      p->decoded.store(true, std::memory_order_release);
      return;
    }
    // The size the file claims is checked before anything is decoded: a
    // header that says 60000 x 60000 would have the decoder ask for 14 GB.
    SDL_Surface* s = nullptr;
    int fileW = 0, fileH = 0;
    if (std::string why; !PngHeaderSize(p->file, &fileW, &fileH, &why)) {
      p->error = p->file + ": cannot load atlas page (" + why + ")";
    } else if (fileW != p->w || fileH != p->h) {
      p->error = p->file + ": page is " + std::to_string(fileW) + "x" + std::to_string(fileH) +
                 " but atlas.json says " + std::to_string(p->w) + "x" + std::to_string(p->h);
    } else {
      s = IMG_Load(p->file.c_str());
      if (!s) p->error = p->file + ": cannot load atlas page (" + IMG_GetError() + ")";
    }
    if (!s) {
    } else if (s->w != p->w || s->h != p->h) {
      p->error = p->file + ": page is " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                 " but atlas.json says " + std::to_string(p->w) + "x" + std::to_string(p->h);
      SDL_FreeSurface(s);
      s = nullptr;
    } else if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(s);
      s = c;
      if (!s) p->error = p->file + ": cannot convert atlas page (" + SDL_GetError() + ")";
    }
    decoders_.release();
    p->surface = s;
    p->decoded.store(true, std::memory_order_release);
  });
}

SDL_Rect AtlasPages::CutArea(const Page& p, const AtlasRect& r) {
  const int x0 = std::max(0, r.x + r.cx - kBorder), y0 = std::max(0, r.y + r.cy - kBorder);
  const int x1 = std::min(p.w, r.x + r.cx + r.cw + kBorder), y1 = std::min(p.h, r.y + r.cy + r.ch + kBorder);
  const SDL_Rect box{x0, y0, x1 - x0, y1 - y0};
  // Only where that saves a quarter of the sprite or more: otherwise its
  // texture holds its whole rectangle, as its page would (a panel is then
  // scaled ahead from it as from a page).
  const SDL_Rect whole = WholeArea(p, r);
  return static_cast<long>(box.w) * box.h * 4 <= static_cast<long>(whole.w) * whole.h * 3 ? box : whole;
}

void AtlasPages::DecodeParts(Page& p) {
  // The size the file claims is checked before anything is held for it.
  int fileW = 0, fileH = 0;
  std::string why;
  if (!PngHeaderSize(p.file, &fileW, &fileH, &why)) {
    p.error = p.file + ": cannot load atlas page (" + why + ")";
    return;
  }
  if (fileW != p.w || fileH != p.h) {
    p.error = p.file + ": page is " + std::to_string(fileW) + "x" + std::to_string(fileH) + " but atlas.json says " +
              std::to_string(p.w) + "x" + std::to_string(p.h);
    return;
  }
  PngRows png;
  if (!png.Open(p.file, why)) {
    p.error = p.file + ": cannot load atlas page (" + why + ")";
    return;
  }
  std::vector<SDL_Rect> areas;
  std::vector<Piece> pieces;
  for (const AtlasRect* r : p.parts) {
    areas.push_back(CutArea(p, *r));
    pieces.push_back(NewPiece(static_cast<std::size_t>(areas.back().w) * areas.back().h * 4));
    if (!pieces.back()) {
      p.error = p.file + ": cannot load atlas page (no memory for its sprites' pixels)";
      return;
    }
  }
  // Row by row, each row's stretches copied into the boxes that cross it.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(p.w) * 4);
  for (int y = 0; y < p.h; ++y) {
    if (!png.Read(row.data(), 0, 1, why)) {
      p.error = p.file + ": cannot load atlas page (" + why + ")";
      return;
    }
    for (size_t i = 0; i < areas.size(); ++i) {
      const SDL_Rect& a = areas[i];
      if (y < a.y || y >= a.y + a.h) continue;
      std::memcpy(pieces[i].get() + static_cast<std::size_t>(y - a.y) * a.w * 4, row.data() + static_cast<std::size_t>(a.x) * 4,
                  static_cast<std::size_t>(a.w) * 4);
    }
  }
  p.pieces = std::move(pieces);
  p.cutDecoded = true;
}

bool AtlasPages::Waiting() const {
  return std::any_of(pages_.begin(), pages_.end(), [](const auto& p) {
    return p->used && !p->deferred && !p->complete && !p->failed && p->worker.Joinable() && !p->worker.Finished();
  });
}

bool PngHeaderSize(const std::string& file, int* w, int* h, std::string* error) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char head[24];
  std::FILE* f = std::fopen(file.c_str(), "rb");
  const bool read = f && std::fread(head, 1, sizeof head, f) == sizeof head;
  if (f) std::fclose(f);
  if (!read) {
    *error = f ? "too short for a PNG file" : "cannot be opened";
    return false;
  }
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    *error = "not a PNG file";
    return false;
  }
  auto big = [&](int at) {
    return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
  };
  const uint32_t width = big(16), height = big(20);
  if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) {
    *error = "its header gives no size";
    return false;
  }
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return true;
}

void AtlasPages::Fail(Page& p, const std::string& message) {
  p.failed = true;
  if (failure_.empty()) failure_ = message;
  LogError(message);
}

bool AtlasPages::Decoded(Page& p) {
  if (!p.joined) {
    if (!p.worker.Joinable()) StartDecode(p);  // its pixels were let go; needed again now
    if (!p.worker.Finished()) return false;    // a page's file still on its way to a browser
    p.worker.Join();
    p.joined = true;
    if (!HasPixels(p)) Fail(p, p.error);
  }
  return !p.failed;
}

bool AtlasPages::Decoding(const Page& p) const {
  return !p.joined && p.worker.Joinable() && !p.decoded.load(std::memory_order_acquire);
}

bool AtlasPages::Ready(const Page& p) const {
  return !p.complete && !p.failed && (p.joined ? HasPixels(p) : p.worker.Joinable() && p.decoded.load(std::memory_order_acquire));
}

bool AtlasPages::MakeTexture(Page& p) {
  if (p.texture) return true;
  p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
  if (!p.texture) {
    Fail(p, p.file + ": cannot make a texture of the atlas page (" + SDL_GetError() + ")");
    return false;
  }
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  return true;
}

bool AtlasPages::UploadRows(int pageIndex, std::size_t& budget) {
  Page& p = *pages_[static_cast<size_t>(pageIndex)];
  if (p.complete || p.failed) return true;
  if (!Decoded(p) || !renderer_) return p.failed;
  if (p.cut) {
    for (size_t i = 0; i < p.parts.size(); ++i) {
      if (!p.pieces[i]) continue;
      if (budget == 0) return false;
      const SDL_Rect a = CutArea(p, *p.parts[i]);
      Loose(p, *p.parts[i]);
      if (p.failed) return true;
      const std::size_t spent = static_cast<std::size_t>(a.w) * a.h * 4;
      budget = spent >= budget ? 0 : budget - spent;
    }
    p.complete = true;
    p.pieces.clear();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    return true;
  }
  if (!p.texture && budget == std::numeric_limits<std::size_t>::max()) {
    p.texture = SDL_CreateTextureFromSurface(renderer_, p.surface);
    if (!p.texture) {
      Fail(p, p.file + ": cannot make a texture of the atlas page (" + SDL_GetError() + ")");
      return true;
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.rowsUploaded = p.h;
  }
  if (!MakeTexture(p)) return true;
  const int pitch = p.surface->pitch;
  while (p.rowsUploaded < p.h && budget > 0) {
    const std::size_t want = std::max<std::size_t>(16, budget / static_cast<std::size_t>(pitch));
    const int rows = static_cast<int>(std::min<std::size_t>(want, static_cast<std::size_t>(p.h - p.rowsUploaded)));
    const SDL_Rect band{0, p.rowsUploaded, p.w, rows};
    const auto* pixels = static_cast<const std::uint8_t*>(p.surface->pixels) + static_cast<std::size_t>(p.rowsUploaded) * pitch;
    if (SDL_UpdateTexture(p.texture, &band, pixels, pitch) != 0) {
      Fail(p, p.file + ": cannot upload the atlas page (" + SDL_GetError() + ")");
      return true;
    }
    p.rowsUploaded += rows;
    const std::size_t spent = static_cast<std::size_t>(rows) * static_cast<std::size_t>(pitch);
    budget = spent >= budget ? 0 : budget - spent;
  }
  if (p.rowsUploaded < p.h) return false;
  p.complete = true;
  SDL_FreeSurface(p.surface);
  p.surface = nullptr;
  DropLoose(p);
#ifdef __GLIBC__
  // The sprites' own textures lay in the heap; hand their memory back
  // rather than keep it for good.
  malloc_trim(0);
#endif
  return true;
}

bool AtlasPages::Pump(std::size_t budgetBytes) {
  bool all = true, busy = false;
  // Making a page's texture costs a software GL driver some 25 ms: one a
  // frame, so that a scene's pages spread over its first frames.
  bool made = false;
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    Page& p = *pages_[static_cast<size_t>(i)];
    if (Settled(p)) continue;
    all = false;
    if (Decoding(p)) {
      busy = true;
      continue;  // left for a later frame
    }
    if (Ready(p) && budgetBytes > 0 && !(made && !Begun(p))) {
      const bool had = Begun(p);
      UploadRows(i, budgetBytes);
      made = made || (!had && Begun(p));
    }
    busy = busy || Ready(p);
  }
  // Pages whose pixels were let go are decoded again one at a time, the
  // next once the last is a texture, so that no more than one of them is
  // held beside the textures.
  // While one is decoded and made a texture, its pixels and the own
  // textures of the sprites of the pages still waiting are held beside the
  // textures made so far. The page first whose texture adds the least to
  // what its sprites' own textures hold (the sky's page, nearly all drawn
  // in the first frame), and of the rest the largest, so that the last
  // pixels held are a small page's.
  if (!all && !busy && pixelsLetGo_) {
    const auto adds = [](const Page& p) {
      long bytes = static_cast<long>(p.w) * p.h * 4;
      for (const auto& [rect, texture] : p.loose) bytes -= static_cast<long>(rect->w + 2 * kBorder) * (rect->h + 2 * kBorder) * 4;
      return bytes;
    };
    const auto size = [](const Page& p) { return static_cast<long>(p.w) * p.h * 4; };
    Page* next = nullptr;
    for (auto& p : pages_) {
      if (Settled(*p) || Ready(*p) || p->worker.Joinable()) continue;
      const bool mostlyLoose = adds(*p) < size(*p) / 4;
      const bool nextMostlyLoose = next && adds(*next) < size(*next) / 4;
      if (!next || (mostlyLoose && !nextMostlyLoose) ||
          (mostlyLoose == nextMostlyLoose && (mostlyLoose ? adds(*p) < adds(*next) : size(*p) > size(*next))))
        next = p.get();
    }
    if (next) StartDecode(*next);
  }
  complete_ = std::all_of(pages_.begin(), pages_.end(), [](const auto& p) { return Settled(*p); });
  return complete_;
}

void AtlasPages::LetPixelsGo() {
  // The first frame did not wait for these.
  for (const std::string& name : drawnEarly_) LooseSiblings(name);
  drawnEarly_.clear();
  pixelsLetGo_ = true;
  for (auto& p : pages_) {
    // A cut page's pieces are what its textures will hold: kept.
    if (p->complete || p->failed || p->texture || p->cut) continue;
    if (p->worker.Joinable()) p->worker.Join();
    if (p->surface) SDL_FreeSurface(p->surface);
    p->surface = nullptr;
    p->joined = false;
    p->decoded.store(false, std::memory_order_relaxed);
  }
}

bool AtlasPages::Finish(std::string& error) {
  std::size_t unlimited = std::numeric_limits<std::size_t>::max();
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
    if (pages_[static_cast<size_t>(i)]->used) UploadRows(i, unlimited);
  complete_ = true;
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  return true;
}

void AtlasPages::DropLoose(Page& p) {
  for (auto& [rect, texture] : p.loose) SDL_DestroyTexture(texture);
  p.loose.clear();
}

void AtlasPages::AwaitDecode(int pageIndex) {
  Page& p = *pages_[static_cast<size_t>(pageIndex)];
  // The wait goes to uploading other decoded pages, a band at a time so
  // that the page waited for is taken up as soon as it is ready.
  constexpr std::size_t kBand = 2u << 20;
  while (Decoding(p)) {
    int ready = -1;
    for (int i = 0; i < static_cast<int>(pages_.size()) && ready < 0; ++i)
      if (i != pageIndex && Ready(*pages_[static_cast<size_t>(i)])) ready = i;
    if (ready < 0) break;  // nothing else to do: wait for the decode
    std::size_t band = kBand;
    UploadRows(ready, band);
  }
}

PageSprite AtlasPages::Find(std::string_view name) {
  auto it = index_.sprites.find(name);
  if (it == index_.sprites.end()) return {};
  const AtlasRect& r = it->second;
  Page& p = *pages_[static_cast<size_t>(r.page)];
  if (!p.used) {
    LogDebug("art: sprite \"" + it->first + "\" was not among the scene's; its page " + p.file + " loads now");
    Load(p);
    complete_ = false;
  } else if (p.deferred) {
    LogDebug("art: page " + p.file + " loads now, first shown by \"" + it->first + "\"");
    Load(p);
    complete_ = false;
    p.askedAt = std::max<Uint64>(1, SDL_GetTicks64());
  }
  if (!p.complete && !p.failed && renderer_) {
    if (auto l = p.loose.find(&r); l != p.loose.end()) return Served(p, LooseSprite(p, r, l->second));
    if (pixelsLetGo_ && !Ready(p)) {
      // Past the first frame nothing waits for a decode: this frame goes
      // without the sprite.
      if (!p.missedLogged) {
        p.missedLogged = true;
        LogDebug("art: page " + p.file + " is not decoded yet; a frame goes without \"" + it->first + "\"");
      }
      if (!Decoding(p) && !p.joined) {
        if (p.worker.Joinable()) p.worker.Join();
        StartDecode(p);
      }
      return {};
    }
    AwaitDecode(r.page);
    if (!Decoded(p)) return {};
    if (p.cut) {
      const PageSprite s = Loose(p, r);
      if (std::none_of(p.pieces.begin(), p.pieces.end(), [](const auto& piece) { return piece != nullptr; })) {
        std::size_t none = 0;
        UploadRows(r.page, none);  // every part has its texture: the page is complete
      }
      return Served(p, s);
    }
    if (static_cast<long>(r.w) * r.h * 4 > static_cast<long>(p.w) * p.h) {
      // A texture of its own would hold as much as the page's (the sky
      // fills half its page): the page is made whole now, and its pixels
      // go at once rather than after the first frame.
      std::size_t unlimited = std::numeric_limits<std::size_t>::max();
      UploadRows(r.page, unlimited);
      if (p.failed) return {};
      if (p.askedAt) Served(p, {});
      return {p.texture, SDL_Rect{r.x, r.y, r.w, r.h}, 1.0f / static_cast<float>(p.w), 1.0f / static_cast<float>(p.h),
              r.opaque, SDL_Rect{r.cx, r.cy, r.cw, r.ch}};
    }
    if (!pixelsLetGo_) drawnEarly_.push_back(it->first);
    return Served(p, Loose(p, r));
  }
  if (p.failed || !p.complete) return {};
  if (p.cut) {
    auto l = p.loose.find(&r);
    return l == p.loose.end() ? PageSprite{} : Served(p, LooseSprite(p, r, l->second));
  }
  if (p.askedAt) Served(p, {});
  return {p.texture, SDL_Rect{r.x, r.y, r.w, r.h}, 1.0f / static_cast<float>(p.w), 1.0f / static_cast<float>(p.h),
          r.opaque, SDL_Rect{r.cx, r.cy, r.cw, r.ch}};
}

bool AtlasPages::Drawable(std::string_view name) const {
  auto it = index_.sprites.find(name);
  if (it == index_.sprites.end()) return false;
  const Page& p = *pages_[static_cast<size_t>(it->second.page)];
  return !p.failed && (p.complete || p.loose.count(&it->second));
}

void AtlasPages::LooseSiblings(std::string_view name) {
  // The other frames of the sprite's animation ("hero/ninja_0/idle_" and a
  // number) follow it on screen within moments; they are made while every
  // page is still decoded, so they need no decode of their own later.
  std::string_view stem = name;
  while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.remove_suffix(1);
  if (stem.size() == name.size()) return;
  for (auto it = index_.sprites.lower_bound(stem); it != index_.sprites.end(); ++it) {
    const std::string_view other = it->first;
    if (other.substr(0, stem.size()) != stem) break;
    if (other.find_first_not_of("0123456789", stem.size()) != std::string_view::npos) continue;
    Page& q = *pages_[static_cast<size_t>(it->second.page)];
    if (Settled(q) || q.loose.count(&it->second) || !Decoded(q)) continue;
    Loose(q, it->second);
  }
}

SDL_Rect AtlasPages::LooseArea(const Page& p, const AtlasRect& r) { return p.cut ? CutArea(p, r) : WholeArea(p, r); }

SDL_Rect AtlasPages::WholeArea(const Page& p, const AtlasRect& r) {
  // The sprite with the border that linear filtering reads (the packer's
  // extruded edge).
  const int x0 = std::max(0, r.x - kBorder), y0 = std::max(0, r.y - kBorder);
  const int x1 = std::min(p.w, r.x + r.w + kBorder), y1 = std::min(p.h, r.y + r.h + kBorder);
  return {x0, y0, x1 - x0, y1 - y0};
}

PageSprite AtlasPages::Served(Page& p, PageSprite s) {
  if (p.askedAt) {
    LogDebug("art: page " + p.file + " drawn from " + std::to_string(SDL_GetTicks64() - p.askedAt) +
             " ms after it was first asked for");
    p.askedAt = 0;
  }
  return s;
}

PageSprite AtlasPages::LooseSprite(const Page& p, const AtlasRect& r, SDL_Texture* t) {
  const SDL_Rect a = LooseArea(p, r);
  return {t, SDL_Rect{r.x - a.x, r.y - a.y, r.w, r.h}, 1.0f / static_cast<float>(a.w), 1.0f / static_cast<float>(a.h),
          r.opaque, SDL_Rect{r.cx, r.cy, r.cw, r.ch}};
}

PageSprite AtlasPages::Loose(Page& p, const AtlasRect& r) {
  const SDL_Rect a = LooseArea(p, r);
  Piece piece;
  int pitch = 0;
  const std::uint8_t* pixels = nullptr;
  if (p.cut) {
    if (auto l = p.loose.find(&r); l != p.loose.end()) return LooseSprite(p, r, l->second);
    const auto at = std::find(p.parts.begin(), p.parts.end(), &r);
    if (at == p.parts.end() || !p.pieces[static_cast<size_t>(at - p.parts.begin())]) return {};
    piece = std::move(p.pieces[static_cast<size_t>(at - p.parts.begin())]);  // freed once its texture holds it
    pitch = a.w * 4;
    pixels = piece.get();
  } else {
    pitch = p.surface->pitch;
    pixels = static_cast<const std::uint8_t*>(p.surface->pixels) + static_cast<std::size_t>(a.y) * pitch +
             static_cast<std::size_t>(a.x) * 4;
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, a.w, a.h);
  if (!t || SDL_UpdateTexture(t, nullptr, pixels, pitch) != 0) {
    Fail(p, p.file + ": cannot make a texture of a sprite of the atlas page (" + SDL_GetError() + ")");
    if (t) SDL_DestroyTexture(t);
    return {};
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  p.loose.emplace(&r, t);
  return LooseSprite(p, r, t);
}

}  // namespace vz
