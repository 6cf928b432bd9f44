#include "platform/sdl/atlas_pages.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/log.h"

namespace vz {

AtlasPages::~AtlasPages() { Release(); }

void AtlasPages::Release() {
  for (auto& p : pages_) {
    if (p->worker.joinable()) p->worker.join();
    if (p->surface) SDL_FreeSurface(p->surface);
    if (p->texture) SDL_DestroyTexture(p->texture);
  }
  pages_.clear();
  index_ = AtlasIndex{};
  failure_.clear();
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
  for (auto& up : pages_) {
    Page* p = up.get();
    p->worker = std::thread([p] {
      SDL_Surface* s = IMG_Load(p->file.c_str());
      if (!s) {
        p->error = p->file + ": cannot load atlas page (" + IMG_GetError() + ")";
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
      p->surface = s;
      p->decoded.store(true, std::memory_order_release);
    });
  }
  return true;
}

void AtlasPages::Fail(Page& p, const std::string& message) {
  p.failed = true;
  if (failure_.empty()) failure_ = message;
  LogError(message);
}

bool AtlasPages::Decoded(Page& p) {
  if (!p.joined) {
    if (p.worker.joinable()) p.worker.join();
    p.joined = true;
    if (!p.surface) Fail(p, p.error);
  }
  return !p.failed;
}

bool AtlasPages::UploadRows(int pageIndex, std::size_t& budget) {
  Page& p = *pages_[static_cast<size_t>(pageIndex)];
  if (p.complete || p.failed) return true;
  if (!Decoded(p) || !renderer_) return p.failed;
  if (!p.texture && budget == std::numeric_limits<std::size_t>::max()) {
    p.texture = SDL_CreateTextureFromSurface(renderer_, p.surface);
    if (!p.texture) {
      Fail(p, p.file + ": cannot make a texture of the atlas page (" + SDL_GetError() + ")");
      return true;
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.rowsUploaded = p.h;
  }
  if (!p.texture) {
    p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
    if (!p.texture) {
      Fail(p, p.file + ": cannot make a texture of the atlas page (" + SDL_GetError() + ")");
      return true;
    }
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  }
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
  return true;
}

bool AtlasPages::Pump(std::size_t budgetBytes) {
  bool all = true;
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    Page& p = *pages_[static_cast<size_t>(i)];
    if (p.complete || p.failed) continue;
    // Pages still decoding are left for a later frame; one page is
    // finished before the next is begun.
    if (!p.joined && !p.decoded.load(std::memory_order_acquire)) {
      all = false;
      continue;
    }
    if (budgetBytes == 0 || !UploadRows(i, budgetBytes)) all = false;
  }
  return all;
}

bool AtlasPages::Finish(std::string& error) {
  std::size_t unlimited = std::numeric_limits<std::size_t>::max();
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) UploadRows(i, unlimited);
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  return true;
}

PageSprite AtlasPages::Find(std::string_view name) {
  auto it = index_.sprites.find(name);
  if (it == index_.sprites.end()) return {};
  const AtlasRect& r = it->second;
  Page& p = *pages_[static_cast<size_t>(r.page)];
  if (!p.complete && !p.failed) {
    std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    // While this page still decodes, the wait goes to uploading pages that
    // are ready (they will be needed as well).
    while (!p.decoded.load(std::memory_order_acquire)) {
      int ready = -1;
      for (int i = 0; i < static_cast<int>(pages_.size()) && ready < 0; ++i) {
        const Page& q = *pages_[static_cast<size_t>(i)];
        if (!q.complete && !q.failed && q.decoded.load(std::memory_order_acquire)) ready = i;
      }
      if (ready < 0) break;  // nothing else to do: wait for the decode
      UploadRows(ready, unlimited);
    }
    UploadRows(r.page, unlimited);
  }
  if (!p.complete) return {};
  return {p.texture, SDL_Rect{r.x, r.y, r.w, r.h}, 1.0f / static_cast<float>(p.w), 1.0f / static_cast<float>(p.h)};
}

}  // namespace vz
