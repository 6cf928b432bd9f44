#pragma once
// The art atlas as the backend draws from it. Only the pages of the sprites
// the scene can show are loaded (Use(); platform/scene_sprites.h); the
// others stay on disk. Decoding a 4096-pixel PNG page takes over a tenth of
// a second, so every page the first frame can draw from is decoded on a
// worker thread of its own from the moment it is known (before the window
// exists).
// A page only the scene's hidden objects show (the super slash's effects,
// a pop-up's pictures) is not loaded with the scene: it waits until one of
// its sprites is first asked for. Past the first frame that frame draws
// without the sprite and the page decodes on a worker, to be drawn from as
// soon as it is decoded (a page decodes in some tens of milliseconds), so
// that a page nobody shows costs nothing and a page shown late never stalls
// a frame.
// Until a page is a texture, a sprite of it that is asked for (waiting for
// the page's decode if need be) gets a small texture of its own, so the
// first frame costs the pixels it shows: making a whole page's texture
// takes a software GL driver some 25 ms, uploading it another 10. Between
// frames Pump() makes decoded pages textures, a band of rows at a time;
// once a page is whole, its pixels and its sprites' own textures are freed.
//
// The first frame needs every page decoded at once. Holding all of them
// while the page textures are made would double the art's memory, so the
// window backend lets their pixels go after that frame (LetPixelsGo) and
// Pump() decodes them again one page at a time.
//
// A sparse page (its sprites' visible boxes cover at most nine tenths of
// it: a ninja's frames, the super slash's effects) never becomes one
// texture: each sprite gets a texture of its own box alone, for good. Such a
// page is decoded a few rows at a time straight into its sprites' boxes, so
// its whole pixels are never held, and each box's pixels go as soon as its
// texture is made: loading it costs hardly more than its textures do.
//
// Worker threads touch nothing but their own page's file and pixels.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <semaphore>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/sdl/atlas.h"
#include "platform/sdl/page_job.h"

namespace vz {

// The width and height a PNG file's header claims, read without decoding
// it; false with `error` set for a file that is not a PNG.
bool PngHeaderSize(const std::string& file, int* w, int* h, std::string* error);


// A cut page's part's pixels. On a desktop they are mapped straight from the
// system, so that they go back to it the moment they are freed: the heap
// would keep them until trimmed, and hold a page's worth at once.
struct PieceFree {
  std::size_t bytes = 0;
  void operator()(std::uint8_t* p) const;
};
using Piece = std::unique_ptr<std::uint8_t[], PieceFree>;
// nullptr when there is no memory for it.
Piece NewPiece(std::size_t bytes);

// Whether atlases started from now on keep their sparse pages as their
// sprites' own textures (on unless told; a comparison against whole pages
// turns it off).
void CutSparsePages(bool on);

struct PageSprite {
  SDL_Texture* texture = nullptr;  // nullptr: unknown sprite, or its page failed to load
  SDL_Rect rect{};                 // where the sprite is on its page
  float invW = 0, invH = 0;        // 1 / page size, for texture coordinates
  bool opaque = false;             // every pixel fully opaque
  SDL_Rect content{};              // the part that can show, within the sprite (rect's origin)
};

class AtlasPages {
 public:
  AtlasPages() = default;
  ~AtlasPages();
  AtlasPages(const AtlasPages&) = delete;
  AtlasPages& operator=(const AtlasPages&) = delete;

  // Reads dir/atlas.json; decodes nothing until Use().
  bool Start(const std::string& dir, std::string& error);
  // The pages of `sprites` (names unknown to the atlas are skipped) are the
  // ones in use; every other page is let go. Of those, the pages of `soon`
  // (the sprites of the objects shown now; nullptr: all of `sprites`) start
  // decoding if they are not loaded already, and the others wait until a
  // sprite of theirs is asked for. A sprite asked for whose page was not
  // among `sprites` still comes: its page is loaded then, at the cost of a
  // wait.
  void Use(const std::vector<std::string>& sprites, const std::vector<std::string>* soon = nullptr);
  // The pages of `sprites` that wait to be shown start loading now (Pump()
  // makes them textures), as if one of their sprites had been asked for.
  void Prepare(const std::vector<std::string>& sprites);
  // The pages in use that are loaded or loading (not waiting to be asked
  // for), in page order.
  std::vector<int> LoadedPages() const;
  // The renderer the textures are made for; set once, before drawing.
  void Attach(SDL_Renderer* renderer) { renderer_ = renderer; }

  // Uploads up to `budgetBytes` of decoded pages without waiting for a
  // decode; true when every page is complete (or failed).
  bool Pump(std::size_t budgetBytes);
  // Every page is a texture (or failed), as the last Pump() found.
  bool complete() const { return complete_; }
  // A page the scene shows from its start has not arrived yet (a browser
  // page fetches them as they are asked for).
  bool Waiting() const;
  // Makes own textures for the other frames of the animations drawn so far,
  // then frees the decoded pixels of pages not yet begun as textures; their
  // sprites' own textures stay. Pump() decodes those pages again, one at
  // a time (and a sprite of one that has no texture yet waits for it).
  void LetPixelsGo();
  // Waits for and uploads every page. False with `error` naming the first
  // page that failed.
  bool Finish(std::string& error);

  // The sprite, waiting for its page's decode if need be until the first
  // frame is drawn (LetPixelsGo()); after that, a sprite whose page is not
  // decoded yet comes without a texture (its page decodes meanwhile). The
  // texture stays valid until the next Pump() or Finish().
  PageSprite Find(std::string_view name);
  bool Has(std::string_view name) const { return index_.sprites.find(name) != index_.sprites.end(); }
  // The sprite's place in the atlas; nullptr when unknown.
  const AtlasRect* Rect(std::string_view name) const {
    auto it = index_.sprites.find(name);
    return it == index_.sprites.end() ? nullptr : &it->second;
  }
  // Every pixel of the sprite is fully opaque (false when unknown).
  bool Opaque(std::string_view name) const {
    auto it = index_.sprites.find(name);
    return it != index_.sprites.end() && it->second.opaque;
  }
  const AtlasIndex& index() const { return index_; }
  // A Find() of the sprite would give a texture at once: its page is whole,
  // or it has a texture of its own.
  bool Drawable(std::string_view name) const;
  // The page is sparse: its sprites keep textures of their own for good.
  bool CutPage(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) && pages_[static_cast<size_t>(page)]->cut;
  }
  // The first page failure, if any ("" when none).
  const std::string& failure() const { return failure_; }

  void Release();

 private:
  struct Page {
    std::string file;
    int w = 0, h = 0;
    PageJob worker;
    std::atomic<bool> decoded{false};
    SDL_Surface* surface = nullptr;  // written by the worker; freed once uploaded
    std::string error;               // written by the worker
    bool joined = false;
    SDL_Texture* texture = nullptr;
    int rowsUploaded = 0;
    bool complete = false;  // the texture holds the whole page
    bool failed = false;
    bool used = false;      // the scene can show a sprite of it
    bool deferred = false;  // used, but loaded only once a sprite of it is asked for
    Uint64 askedAt = 0;     // SDL ticks when a deferred page was first asked for, until it is drawn from
    bool missedLogged = false;  // a frame went without a sprite of it (for --verbose, once)
    // Textures of single sprites, drawn from until the page is whole (for
    // good on a cut page).
    std::unordered_map<const AtlasRect*, SDL_Texture*> loose;
    bool cut = false;                      // sparse: its sprites have textures of their own
    std::size_t cutBytes = 0;              // what those textures hold
    std::vector<const AtlasRect*> parts;   // a cut page's sprites
    // Written by the worker: each part's pixels (its box), freed once its
    // texture is made; cutDecoded once all are there.
    std::vector<Piece> pieces;
    bool cutDecoded = false;
  };
  // Pixels around a sprite that go with it: the packer's extruded edge and
  // padding, which linear filtering reads.
  static constexpr int kBorder = 2;
  // Pages decoded at the same time: all but two of the processors (the
  // window's start and the first scene's build have those), at least two.
  static int Decoders();
  bool MakeTexture(Page& p);
  // The sprite from a texture of its own, made from the decoded page.
  PageSprite Loose(Page& p, const AtlasRect& r);
  static SDL_Rect LooseArea(const Page& p, const AtlasRect& r);
  static SDL_Rect WholeArea(const Page& p, const AtlasRect& r);
  // A cut page's part of `r`: the box that can show and the border that
  // filtering reads.
  static SDL_Rect CutArea(const Page& p, const AtlasRect& r);
  // The worker's decode of a cut page into its parts' pieces.
  static void DecodeParts(Page& p);
  // Its pixels are decoded and held (whole, or in a cut page's pieces).
  static bool HasPixels(const Page& p) { return p.surface != nullptr || p.cutDecoded; }
  // Its texture, or a cut page's first, has been made.
  static bool Begun(const Page& p) { return p.texture != nullptr || (p.cut && !p.loose.empty()); }
  static PageSprite LooseSprite(const Page& p, const AtlasRect& r, SDL_Texture* t);
  // `s`, noting (for --verbose) how long a page loaded on demand kept its
  // sprites waiting.
  static PageSprite Served(Page& p, PageSprite s);
  // Own textures for the other frames of the sprite's animation.
  void LooseSiblings(std::string_view name);
  void DropLoose(Page& p);
  // Until page `pageIndex` is decoded, uploads bands of other decoded pages.
  void AwaitDecode(int pageIndex);
  void StartDecode(Page& p);
  // Joins the page's worker (starting one if its pixels were let go);
  // false when the page failed.
  bool Decoded(Page& p);
  // A decode of the page is running.
  bool Decoding(const Page& p) const;
  // Its pixels are decoded and not yet all uploaded.
  bool Ready(const Page& p) const;
  void Fail(Page& p, const std::string& message);
  // Frees everything the page holds; it is no longer used.
  void Unload(Page& p);
  // Marks the page used and starts its decode.
  void Load(Page& p);
  // Done, as far as Pump() and complete() go: a whole texture, failed, or
  // not used.
  static bool Settled(const Page& p) { return p.complete || p.failed || !p.used || p.deferred; }
  // Uploads rows of `p` up to `budget` bytes; true when it is complete.
  bool UploadRows(int pageIndex, std::size_t& budget);

  AtlasIndex index_;
  std::vector<std::unique_ptr<Page>> pages_;
  SDL_Renderer* renderer_ = nullptr;
  std::string failure_;
  bool complete_ = false;
  bool pixelsLetGo_ = false;
  std::vector<std::string> drawnEarly_;  // sprites drawn before LetPixelsGo()
  std::counting_semaphore<64> decoders_{Decoders()};
};

}  // namespace vz
