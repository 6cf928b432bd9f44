#pragma once
// The art atlas as the backend draws from it. Decoding a 4096-pixel PNG page
// takes a quarter of a second, so every page is decoded on a worker thread of
// its own from the moment the backend starts (before the window exists).
// A page becomes a texture when a sprite of it is first asked for (waiting
// for its decode if need be), or between frames, a band of rows at a time,
// when Pump() finds it decoded and not yet needed. Its pixels are freed as
// soon as it is a texture.
//
// Worker threads touch nothing but their own page's file and pixels.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sdl/atlas.h"

namespace vz {

struct PageSprite {
  SDL_Texture* texture = nullptr;  // nullptr: unknown sprite, or its page failed to load
  SDL_Rect rect{};                 // where the sprite is on its page
  float invW = 0, invH = 0;        // 1 / page size, for texture coordinates
};

class AtlasPages {
 public:
  AtlasPages() = default;
  ~AtlasPages();
  AtlasPages(const AtlasPages&) = delete;
  AtlasPages& operator=(const AtlasPages&) = delete;

  // Reads dir/atlas.json and starts decoding every page.
  bool Start(const std::string& dir, std::string& error);
  // The renderer the textures are made for; set once, before drawing.
  void Attach(SDL_Renderer* renderer) { renderer_ = renderer; }

  // Uploads up to `budgetBytes` of decoded pages without waiting for a
  // decode; true when every page is complete (or failed).
  bool Pump(std::size_t budgetBytes);
  // Waits for and uploads every page. False with `error` naming the first
  // page that failed.
  bool Finish(std::string& error);

  // The sprite, making its page a texture (and waiting for its decode)
  // if need be.
  PageSprite Find(std::string_view name);
  bool Has(std::string_view name) const { return index_.sprites.find(name) != index_.sprites.end(); }
  const AtlasIndex& index() const { return index_; }
  // The first page failure, if any ("" when none).
  const std::string& failure() const { return failure_; }

  void Release();

 private:
  struct Page {
    std::string file;
    int w = 0, h = 0;
    std::thread worker;
    std::atomic<bool> decoded{false};
    SDL_Surface* surface = nullptr;  // written by the worker; freed once uploaded
    std::string error;               // written by the worker
    bool joined = false;
    SDL_Texture* texture = nullptr;
    int rowsUploaded = 0;
    bool complete = false;  // the texture holds the whole page
    bool failed = false;
  };
  // Joins the page's worker; false when the page failed.
  bool Decoded(Page& p);
  void Fail(Page& p, const std::string& message);
  // Uploads rows of `p` up to `budget` bytes; true when it is complete.
  bool UploadRows(int pageIndex, std::size_t& budget);

  AtlasIndex index_;
  std::vector<std::unique_ptr<Page>> pages_;
  SDL_Renderer* renderer_ = nullptr;
  std::string failure_;
};

}  // namespace vz
