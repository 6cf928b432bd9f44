/*
 * Writes, reads and replays a text record of drawing calls. The writer appends a line for each
 * call until its frame quota is used up, ReadDrawList parses such lines back into frames of
 * commands, and the player turns the commands into SDL calls. Fields have no labels and are
 * recognized by position alone, so a change to a printed line needs the same change in the reader.
 * The player creates fonts and label textures when a label first needs them and keeps them until
 * it is destroyed.
 */
#include "platform/sdl/draw_list.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vz {

// The suffix counts as a frame quota only if everything after the last colon is a positive number.
// "out.txt:50" gives the file out.txt and 50 frames, while "out.txt:5x" and "out.txt:0" are taken
// whole as file names with the default of 300.
bool DrawListWriter::Open(const std::string& where, std::string& error) {
  std::string file = where;
  framesLeft_ = 300;
  if (const size_t colon = where.rfind(':'); colon != std::string::npos && colon + 1 < where.size()) {
    char* end = nullptr;
    const long n = std::strtol(where.c_str() + colon + 1, &end, 10);
    if (end && *end == '\0' && n > 0) {
      file = where.substr(0, colon);
      framesLeft_ = static_cast<int>(n);
    }
  }
  file_ = std::fopen(file.c_str(), "w");
  if (!file_) {
    error = file + ": cannot write the draw list";
    return false;
  }
  // The first "frame" line opens frame one.
  ++framesLeft_;
  return true;
}

DrawListWriter::~DrawListWriter() {
  if (file_) std::fclose(file_);
}

// Call this before the commands of each frame. With a quota of 2, Open leaves the counter at 3:
// the first two calls lower it to 2 and 1 and write a line, and the third reaches 0 and closes the
// file, so the second frame is complete by then.
void DrawListWriter::Frame() {
  if (!active()) return;
  if (--framesLeft_ == 0) {
    std::fclose(file_);
    // A null pointer makes active() false and keeps the destructor from closing the file a second
    // time.
    file_ = nullptr;
    return;
  }
  std::fputs("frame\n", file_);
}

// Alpha is left out; ReadColor fills in 255 for this command.
void DrawListWriter::Clear(SDL_Color c) {
  if (active()) std::fprintf(file_, "clear %d %d %d\n", c.r, c.g, c.b);
}

void DrawListWriter::Clip(const SDL_Rect* r) {
  if (!active()) return;
  if (r) std::fprintf(file_, "clip %d %d %d %d\n", r->x, r->y, r->w, r->h);
  else std::fputs("clip none\n", file_);
}

void DrawListWriter::Fill(const SDL_FRect& r, SDL_Color c) {
  // Nine significant digits are enough to read back the exact same float.
  if (active()) std::fprintf(file_, "fill %.9g %.9g %.9g %.9g %d %d %d %d\n", r.x, r.y, r.w, r.h, c.r, c.g, c.b, c.a);
}

// The reader takes the name up to the next whitespace, so it must be a single non-empty word or
// the later fields shift.
void DrawListWriter::Sprite(std::string_view name, const SDL_FRect& s, const SDL_FRect& d, double angle, int flip,
                            SDL_Color c) {
  if (!active()) return;
  std::fprintf(file_, "sprite %.*s %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %d %d %d %d\n", static_cast<int>(name.size()),
               name.data(), s.x, s.y, s.w, s.h, d.x, d.y, d.w, d.h, angle, flip, c.r, c.g, c.b, c.a);
}

// The text comes last because it may contain spaces. It must be non-empty and free of line breaks
// to be read back.
void DrawListWriter::Label(std::string_view text, int px, const SDL_FRect& d, double angle, int flip, SDL_Color c) {
  if (!active()) return;
  std::fprintf(file_, "label %d %d %d %d %d %.9g %.9g %.9g %.9g %.9g %d %.*s\n", px, c.r, c.g, c.b, c.a, d.x, d.y, d.w, d.h, angle,
               flip, static_cast<int>(text.size()), text.data());
}

void DrawListWriter::Mesh(std::string_view name, const SDL_Vertex* v, int n, const int* idx, int m) {
  if (!active()) return;
  // The "-" keeps a word in the name's place for an untextured mesh. Each count precedes its items
  // so the reader knows how many to expect.
  std::fprintf(file_, "mesh %.*s %d", name.empty() ? 1 : static_cast<int>(name.size()), name.empty() ? "-" : name.data(),
               n);
  for (int i = 0; i < n; ++i)
    std::fprintf(file_, " %.9g %.9g %d %d %d %d %.9g %.9g", v[i].position.x, v[i].position.y, v[i].color.r, v[i].color.g,
                 v[i].color.b, v[i].color.a, v[i].tex_coord.x, v[i].tex_coord.y);
  std::fprintf(file_, " %d", m);
  for (int i = 0; i < m; ++i) std::fprintf(file_, " %d", idx[i]);
  std::fputc('\n', file_);
}

namespace {

bool ReadColor(std::istream& in, SDL_Color& c, bool alpha) {
  // Read as ints because extracting into a Uint8 would take a single character, not a number.
  int r, g, b, a = 255;
  if (!(in >> r >> g >> b)) return false;
  if (alpha && !(in >> a)) return false;
  c = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
  return true;
}

bool ReadRect(std::istream& in, SDL_FRect& r) { return static_cast<bool>(in >> r.x >> r.y >> r.w >> r.h); }

}  // namespace

// The first bad line ends the reading, and `frames` then still holds what was parsed before it. If
// the file cannot be opened, `frames` is left untouched.
bool ReadDrawList(const std::string& file, std::vector<DrawFrame>& frames, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot read the draw list";
    return false;
  }
  frames.clear();
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty()) continue;
    std::istringstream s(line);
    std::string word;
    s >> word;
    if (word == "frame") {
      frames.emplace_back();
      continue;
    }
    // Commands are appended to frames.back(), which needs at least one frame.
    if (frames.empty()) {
      error = file + ":" + std::to_string(lineNo) + ": a command before the first frame line";
      return false;
    }
    DrawCommand c;
    bool ok = true;
    if (word == "clear") {
      c.kind = DrawCommand::Clear;
      ok = ReadColor(s, c.color, false);
    } else if (word == "clip") {
      std::string rest;
      // Telling the two forms apart consumes a word, so the position after "clip" is kept. For
      // "clip 10 20 30 40" the word read is "10", and the stream goes back to read all four
      // numbers.
      const auto at = s.tellg();
      if (s >> rest && rest == "none") {
        c.kind = DrawCommand::ClipNone;
      } else {
        // Clearing comes first because seekg does nothing on a failed stream.
        s.clear();
        s.seekg(at);
        c.kind = DrawCommand::Clip;
        ok = ReadRect(s, c.dst);
      }
    } else if (word == "fill") {
      c.kind = DrawCommand::Fill;
      ok = ReadRect(s, c.dst) && ReadColor(s, c.color, true);
    } else if (word == "sprite") {
      c.kind = DrawCommand::Sprite;
      ok = (s >> c.name) && ReadRect(s, c.src) && ReadRect(s, c.dst) && (s >> c.angle >> c.flip) &&
           ReadColor(s, c.color, true);
    } else if (word == "label") {
      c.kind = DrawCommand::Label;
      ok = (s >> c.px) && ReadColor(s, c.color, true) && ReadRect(s, c.dst) && (s >> c.angle >> c.flip);
      if (ok) {
        s.get();  // the one space before the text
        // getline keeps spaces at the start of the text, which >> would drop.
        std::getline(s, c.name);
        ok = !c.name.empty();
      }
    } else if (word == "mesh") {
      c.kind = DrawCommand::Mesh;
      int n = 0, m = 0;
      ok = static_cast<bool>(s >> c.name >> n) && n >= 0;
      if (c.name == "-") c.name.clear();
      for (int i = 0; ok && i < n; ++i) {
        SDL_Vertex v{};
        ok = (s >> v.position.x >> v.position.y) && ReadColor(s, v.color, true) && (s >> v.tex_coord.x >> v.tex_coord.y);
        c.vertices.push_back(v);
      }
      ok = ok && (s >> m) && m >= 0;
      for (int i = 0; ok && i < m; ++i) {
        int k = 0;
        // Indices must name a vertex of this mesh: with n = 4, 0 to 3 pass and anything else
        // rejects the line.
        ok = (s >> k) && k >= 0 && k < n;
        c.indices.push_back(k);
      }
    } else {
      ok = false;
    }
    if (!ok) {
      // Only the first 60 bytes are quoted, as a mesh line can be very long.
      error = file + ":" + std::to_string(lineNo) + ": cannot read \"" + line.substr(0, 60) + "\"";
      return false;
    }
    frames.back().push_back(std::move(c));
  }
  if (frames.empty()) {
    error = file + ": the draw list has no frames";
    return false;
  }
  return true;
}

// The renderer must still exist here, and fonts have to be closed before TTF_Quit. Entries can be
// null after a failed load. The page textures belong to the caller and are left alone.
DrawListPlayer::~DrawListPlayer() {
  for (auto& [key, texture] : labels_)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [px, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttf_) TTF_Quit();
}

// Commands run in list order, and a clip stays in force until the next clip command, even into the
// following frame. Sprites and meshes whose name is not in the index are skipped.
void DrawListPlayer::Draw(const DrawFrame& frame) {
  for (const DrawCommand& c : frame) {
    switch (c.kind) {
      case DrawCommand::Clear:
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r_, c.color.r, c.color.g, c.color.b, 255);
        SDL_RenderClear(r_);
        break;
      case DrawCommand::ClipNone:
        SDL_RenderSetClipRect(r_, nullptr);
        break;
      case DrawCommand::Clip: {
        const SDL_Rect rc{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                          static_cast<int>(c.dst.h)};
        SDL_RenderSetClipRect(r_, &rc);
        break;
      }
      case DrawCommand::Fill:
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r_, &c.dst);
        break;
      case DrawCommand::Sprite: {
        auto it = index_.sprites.find(c.name);
        if (it == index_.sprites.end()) break;
        const AtlasRect& a = it->second;
        SDL_Texture* page = pages_[static_cast<size_t>(a.page)];
        // The listed source is relative to the sprite: offset 4 in a sprite at page x 100 reads
        // from 104.
        const SDL_Rect src{a.x + static_cast<int>(c.src.x), a.y + static_cast<int>(c.src.y), static_cast<int>(c.src.w),
                           static_cast<int>(c.src.h)};
        // Tint and alpha are state of the shared page, so they are set for each sprite to replace
        // the previous one's.
        SDL_SetTextureColorMod(page, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(page, c.color.a);
        // As the game draws it: an opaque sprite at full alpha is copied.
        const bool copy = a.opaque && c.color.a == 255;
        if (copy) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
        if (c.angle == 0 && c.flip == 0) SDL_RenderCopyF(r_, page, &src, &c.dst);
        else SDL_RenderCopyExF(r_, page, &src, &c.dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        // Sprites that are not copied rely on the page already being in blend mode, so it is put
        // back at once.
        if (copy) SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
        break;
      }
      case DrawCommand::Label: {
        // The reference creates a null entry on first use, and the code below fills it. A label
        // that fails stays null and is tried again the next time it is drawn.
        SDL_Texture*& t = labels_[{c.name, c.px}];
        if (!t) {
          if (!ttf_) ttf_ = TTF_Init() == 0;
          TTF_Font*& font = fonts_[c.px];
          if (!font) font = TTF_OpenFontIndex(face_.file.c_str(), c.px, face_.index);
          // Colour modulation multiplies, so a white texture takes on exactly the tint, and one
          // texture serves every colour.
          SDL_Surface* surf = font ? TTF_RenderUTF8_Blended(font, c.name.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
          if (!surf) break;
          t = SDL_CreateTextureFromSurface(r_, surf);
          SDL_FreeSurface(surf);
          if (!t) break;
          SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(t, c.color.a);
        if (c.angle == 0 && c.flip == 0) SDL_RenderCopyF(r_, t, nullptr, &c.dst);
        else SDL_RenderCopyExF(r_, t, nullptr, &c.dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        break;
      }
      case DrawCommand::Mesh: {
        SDL_Texture* texture = nullptr;
        // Copied because the texture coordinates are rewritten below while the frame is const.
        vertices_ = c.vertices;
        if (!c.name.empty()) {
          auto it = index_.sprites.find(c.name);
          if (it == index_.sprites.end()) break;
          const AtlasRect& a = it->second;
          const AtlasPageInfo& info = index_.pages[static_cast<size_t>(a.page)];
          texture = pages_[static_cast<size_t>(a.page)];
          // Removes the tint left by an earlier sprite; mesh colours come from the vertices.
          SDL_SetTextureColorMod(texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(texture, 255);
          for (SDL_Vertex& v : vertices_) {
            // Converts from sprite to page coordinates: u = 0.5 in a sprite 50 wide at x 100 on a
            // page 1000 wide gives (100 + 25) / 1000 = 0.125.
            v.tex_coord.x = (a.x + v.tex_coord.x * a.w) / info.w;
            v.tex_coord.y = (a.y + v.tex_coord.y * a.h) / info.h;
          }
        }
        SDL_RenderGeometry(r_, texture, vertices_.data(), static_cast<int>(vertices_.size()), c.indices.data(),
                           static_cast<int>(c.indices.size()));
        break;
      }
    }
  }
}

}  // namespace vz
