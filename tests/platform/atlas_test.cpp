// The art atlas: the build's packed pages hold every raster exactly, the
// packer is deterministic and names the file at fault, and the loader turns
// pages into textures or a message naming what is broken.
#include "platform/sdl/atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../kit/scratch_dir.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// An RGBA32 copy of an image, for comparing pixels independent of the
// format a loader picked.
struct Pixels {
  int w = 0;
  int h = 0;
  // Rows are packed tightly, w * 4 bytes apart with no padding. All three fields stay zero or
  // empty when the conversion fails.
  std::vector<std::uint8_t> rgba;
  // Builds 0xRRGGBBAA from single bytes, so a test can write opaque red as 0xff0000ff whatever the
  // byte order of the machine. There is no bounds check; callers must keep x and y inside the
  // image.
  std::uint32_t At(int x, int y) const {
    // The cast makes the arithmetic size_t before the multiplication. With w = 12, pixel (10, 1)
    // starts at byte (12 + 10) * 4 = 88.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
  }
};

// Copies the pixels out through a converted surface, which it frees itself. The surface passed in
// stays the caller's to free.
Pixels FromSurface(SDL_Surface* surface) {
  Pixels px;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return px;
  px.w = rgba->w;
  px.h = rgba->h;
  px.rgba.resize(static_cast<std::size_t>(px.w) * px.h * 4);
  // Goes row by row because a surface's pitch may be larger than w * 4; one big copy would then
  // carry the padding along and skew the later rows.
  for (int y = 0; y < px.h; ++y)
    std::memcpy(&px.rgba[static_cast<std::size_t>(y) * px.w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(px.w) * 4);
  SDL_FreeSurface(rgba);
  return px;
}

// A file that cannot be read records a failure and comes back as a 0 x 0 image. The test goes on,
// so callers compare sizes before they index pixels.
Pixels LoadPng(const std::string& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) {
    ADD_FAILURE() << file << ": " << IMG_GetError();
    return {};
  }
  Pixels px = FromSurface(s);
  SDL_FreeSurface(s);
  return px;
}

// Reads in binary so that pages and text can be compared byte for byte. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Checks every sprite of `dir`'s atlas against its source image: exact
// pixels, a one-pixel extrusion of the edge, and no two extruded sprites
// closer than the padding.
void ExpectAtlasHoldsSources(const fs::path& dir, const std::map<std::string, std::string>& sources, int padding) {
  // The ASSERTs here return from this helper alone; the calling test carries on after a fatal
  // failure.
  AtlasIndex index;
  std::string error;
  ASSERT_TRUE(LoadAtlasIndex((dir / "atlas.json").string(), index, error)) << error;
  // Equal counts, together with the lookup of each source name below, mean the index holds no
  // sprite beyond the expected ones.
  ASSERT_EQ(index.sprites.size(), sources.size());
  // Kept in index order, so a sprite's page number is directly its position in this vector.
  std::vector<Pixels> pages;
  for (const AtlasPageInfo& p : index.pages) pages.push_back(LoadPng((dir / p.file).string()));

  for (const auto& [name, file] : sources) {
    SCOPED_TRACE(name);
    auto it = index.sprites.find(name);
    ASSERT_NE(it, index.sprites.end());
    const AtlasRect& r = it->second;
    const Pixels src = LoadPng(file);
    const Pixels& page = pages[static_cast<std::size_t>(r.page)];
    ASSERT_EQ(r.w, src.w);
    ASSERT_EQ(r.h, src.h);
    // The four bounds leave room for the one-pixel border, which the loop below reads at -1 and at
    // src.w and src.h. Without them a bad rectangle, or a page that failed to load, would make At
    // read outside the buffer. On a 40 px page a 38 px wide sprite at x = 1 just fits: 1 + 38 + 1
    // = 40.
    ASSERT_GE(r.x, 1);
    ASSERT_GE(r.y, 1);
    ASSERT_LE(r.x + r.w + 1, page.w);
    ASSERT_LE(r.y + r.h + 1, page.h);
    // Stops after five wrong pixels, so one misplaced sprite does not flood the log.
    int bad = 0;
    for (int y = -1; y <= src.h && bad < 5; ++y)
      for (int x = -1; x <= src.w && bad < 5; ++x) {
        // Clamping maps a border position to the nearest edge pixel, corners included. For a 12 px
        // wide source, x = -1 compares with column 0 and x = 12 with column 11.
        const int sx = std::clamp(x, 0, src.w - 1);
        const int sy = std::clamp(y, 0, src.h - 1);
        if (page.At(r.x + x, r.y + y) != src.At(sx, sy)) {
          ++bad;
          ADD_FAILURE() << "pixel (" << x << "," << y << ") differs: atlas " << std::hex << page.At(r.x + x, r.y + y)
                        << " source " << src.At(sx, sy);
        }
      }
  }

  // Extruded rectangles (1 px around each sprite) stay `padding` apart.
  for (auto a = index.sprites.begin(); a != index.sprites.end(); ++a)
    for (auto b = std::next(a); b != index.sprites.end(); ++b) {
      const AtlasRect& p = a->second;
      const AtlasRect& q = b->second;
      // Sprites on different pages cannot touch, so their coordinates are not comparable.
      if (p.page != q.page) continue;
      // A gap along one axis is enough. With padding 2, a 5 px wide sprite at x = 1 has its border
      // end before column 7, so a neighbour to its right needs its own border to start at 9 or
      // later, which puts its x at 10 or more.
      const bool apart = p.x + p.w + 1 + padding <= q.x - 1 || q.x + q.w + 1 + padding <= p.x - 1 ||
                         p.y + p.h + 1 + padding <= q.y - 1 || q.y + q.h + 1 + padding <= p.y - 1;
      EXPECT_TRUE(apart) << a->first << " and " << b->first << " are closer than the padding";
    }
}

TEST(ArtAtlas, BuildAtlasHoldsEveryRasterExactly) {
  const fs::path art = VZ_ART_DIR;
  AtlasIndex index;
  std::string error;
  ASSERT_TRUE(LoadAtlasIndex((art / "atlas.json").string(), index, error)) << error;
  std::map<std::string, std::string> sources;
  // A sprite's name is also its path below raster/, slashes included: test/quadrants comes from
  // raster/test/quadrants.png.
  for (const auto& [name, rect] : index.sprites) sources[name] = (art / "raster" / (name + ".png")).string();
  ExpectAtlasHoldsSources(art, sources, 2);

  // The test drawings come through at their own size, and sprites.txt
  // agrees with atlas.json on every name and size.
  ASSERT_TRUE(index.sprites.count("test/quadrants"));
  // operator[] would insert a missing name as a new entry and so add a line to the expected list
  // below; the count check before it rules that out.
  EXPECT_EQ(index.sprites["test/quadrants"].w, 12);
  EXPECT_EQ(index.sprites["test/quadrants"].h, 8);
  // The comparison is on the whole text: the order of index.sprites, single spaces and a newline
  // after the last entry too, as in "test/quadrants 12 8".
  std::ostringstream expected;
  for (const auto& [name, rect] : index.sprites) expected << name << ' ' << rect.w << ' ' << rect.h << '\n';
  EXPECT_EQ(ReadAll(art / "sprites.txt"), expected.str());
  for (const AtlasPageInfo& p : index.pages) {
    EXPECT_LE(p.w, 4096);
    EXPECT_LE(p.h, 4096);
  }
}

TEST(ArtAtlas, RasterOfTestDrawingHasItsColours) {
  const Pixels q = LoadPng(std::string(VZ_ART_DIR) + "/raster/test/quadrants.png");
  // A failed load has width 0, so this stops the test before At indexes an empty buffer.
  ASSERT_EQ(q.w, 12);
  // The four probes sit one pixel in from the edges of the 12 x 8 drawing, one in each quarter:
  // red, green, blue and see-through.
  EXPECT_EQ(q.At(1, 1), 0xff0000ffu);
  EXPECT_EQ(q.At(10, 1), 0x00ff00ffu);
  EXPECT_EQ(q.At(1, 6), 0x0000ffffu);
  // Compares alpha alone, since the colour stored under a fully transparent pixel shows nowhere.
  EXPECT_EQ(q.At(10, 6) & 0xff, 0u);
}

// Runs the packer on fixtures it makes in a fresh temporary folder.
class AtlasPacker : public ::testing::Test {
 protected:
  // Made up front because some tests write files straight into this folder without going through
  // MakePng.
  void SetUp() override { fs::create_directories(dir_ / "in"); }

  // A w x h image whose every pixel differs from its neighbours, so a shift,
  // flip or mix-up between sprites shows. Some pixels are translucent.
  std::string MakePng(const std::string& name, int w, int h, int seed, bool opaque = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        // The values wrap at 256, which is harmless as neighbours still differ: 7 per column in
        // red, 13 per row in green. The seed shifts all three colours, so images of equal size
        // differ too. Seed 1 gives pixel (0, 0) the bytes 31, 17, 1, 128.
        p[0] = static_cast<std::uint8_t>(x * 7 + seed * 31);
        p[1] = static_cast<std::uint8_t>(y * 13 + seed * 17);
        p[2] = static_cast<std::uint8_t>((x ^ y) * 5 + seed);
        // Every third diagonal gets alpha 128 unless the image is to be opaque. No pixel ever gets
        // alpha 0, so these images have nothing to trim.
        p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 && !opaque ? 128 : 255);
      }
    const std::string file = (dir_ / "in" / (name + ".png")).string();
    // A name such as hero/ninja_0/a contains folders, which must exist before the image is saved.
    fs::create_directories(fs::path(file).parent_path());
    // EXPECT and not ASSERT, because ASSERT can only return from a function whose result is void.
    EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return file;
  }

  // Writes one "sprite TAB png path" line per entry and replaces any list of the same name. The
  // stream closes on return, so the list is complete on disk before the packer starts.
  std::string WriteList(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& name) {
    const std::string file = (dir_ / name).string();
    std::ofstream out(file);
    for (const auto& [sprite, png] : entries) out << sprite << '\t' << png << '\n';
    return file;
  }

  // Exit code of the packer; its stderr lands in `err`.
  int Pack(const std::string& list, const fs::path& out, std::string& err, int page_size, const std::string& groups = "") {
    const fs::path err_file = dir_ / "stderr.txt";
    // The single quotes keep paths with spaces whole in the shell. Without a groups file the
    // option is left out altogether.
    const std::string cmd = std::string("'") + VZ_ATLASPACK_EXE + "' --list '" + list + "' --out '" + out.string() +
                            "' --page-size " + std::to_string(page_size) +
                            (groups.empty() ? "" : " --groups '" + groups + "'") + " 2>'" + err_file.string() + "'";
    const int status = std::system(cmd.c_str());
    err = ReadAll(err_file);
    // std::system returns a wait status, which must be unpacked to get the exit code. A command
    // that did not exit normally gives -1, which no real exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // googletest builds a new fixture object for each test, so no test sees the files of another.
  test::ScratchDir dir_;
};

TEST_F(AtlasPacker, SpreadsOverPagesKeepsPixelsAndIsDeterministic) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::map<std::string, std::string> sources;
  // Equal sizes on purpose: their placement is up to input order unless the
  // packer fixes the order itself.
  const int sizes[][2] = {{30, 20}, {5, 5}, {1, 1}, {38, 3}, {3, 38}, {17, 9},
                          {12, 12}, {20, 30}, {9, 17}, {2, 7}, {12, 12}, {12, 12}};
  // Numbers both the name and the pattern, so the three 12 x 12 sprites (s6, s10, s11) have
  // different pixels and a swap between them shows.
  int seed = 0;
  for (const auto& wh : sizes) {
    const std::string name = "set/s" + std::to_string(seed);
    const std::string file = MakePng(name, wh[0], wh[1], seed++);
    entries.emplace_back(name, file);
    sources[name] = file;
  }
  std::string err;
  ASSERT_EQ(Pack(WriteList(entries, "a.txt"), dir_ / "out_a", err, 40), 0) << err;
  ExpectAtlasHoldsSources(dir_ / "out_a", sources, 2);

  AtlasIndex index;
  ASSERT_TRUE(LoadAtlasIndex((dir_ / "out_a" / "atlas.json").string(), index, err)) << err;
  // With their borders the 38 x 3 sprite spans the full page width and the 3 x 38 one the full
  // height, so those two alone can never share a page.
  EXPECT_GT(index.pages.size(), 2u) << "a 40 px page cannot hold this set";
  for (const AtlasPageInfo& p : index.pages) {
    EXPECT_LE(p.w, 40);
    EXPECT_LE(p.h, 40);
  }

  // Same sprites listed in another order: byte-identical output.
  std::vector<std::pair<std::string, std::string>> reversed(entries.rbegin(), entries.rend());
  // The reversed list puts s11 before s10 and s6. Were ties in size settled by input order, these
  // would trade places and the page files would differ.
  ASSERT_EQ(Pack(WriteList(reversed, "b.txt"), dir_ / "out_b", err, 40), 0) << err;
  std::vector<std::string> files = {"atlas.json", "sprites.txt"};
  // The page names come from the first run's index; that both runs name the same pages follows
  // from atlas.json being compared as well.
  for (const AtlasPageInfo& p : index.pages) files.push_back(p.file);
  for (const std::string& f : files) EXPECT_EQ(ReadAll(dir_ / "out_a" / f), ReadAll(dir_ / "out_b" / f)) << f;

  // Re-packing fewer sprites into the same folder drops the pages it no
  // longer needs.
  ASSERT_EQ(Pack(WriteList({entries[1]}, "c.txt"), dir_ / "out_a", err, 40), 0) << err;
  // entries[1] is the 5 x 5 sprite s1, which needs a single page. The old atlas_1.png must go
  // although the new index no longer mentions it.
  EXPECT_TRUE(fs::exists(dir_ / "out_a" / "atlas_0.png"));
  EXPECT_FALSE(fs::exists(dir_ / "out_a" / "atlas_1.png"));
  EXPECT_EQ(ReadAll(dir_ / "out_a" / "sprites.txt"), "set/s1 5 5\n");
}

// A page holds one group's sprites only, so that a scene loads no page for
// the sake of a sprite it never shows; "\1" names a group after the match.
TEST_F(AtlasPacker, KeepsEachGroupOnPagesOfItsOwnAndMarksOpaqueSprites) {
  const std::string groups = (dir_ / "groups.txt").string();
  // The last rule matches any name, so the expected groups hold only if the first matching rule
  // wins. For hero/ninja_12/a the pattern captures 12, which makes the group ninja_12. The comment
  // and blank lines check that both are skipped.
  std::ofstream(groups) << "# comment\n"
                           "ninja_\\1  hero/ninja_(\\d+)/.*   # trailing comment\n"
                           "\n"
                           "play      stage/.*\n"
                           "rest      .*\n";
  std::vector<std::pair<std::string, std::string>> entries;
  std::map<std::string, std::string> sources;
  const char* names[] = {"hero/ninja_0/a", "hero/ninja_0/b", "hero/ninja_12/a", "stage/bg", "stage/panel", "ui/x"};
  int seed = 0;
  for (const char* name : names) {
    // stage/bg alone is made without translucent pixels, so it is the one sprite whose opaque flag
    // may be set.
    const std::string file = MakePng(name, 6, 5, seed, std::string(name) == "stage/bg");
    ++seed;
    entries.emplace_back(name, file);
    sources[name] = file;
  }
  std::string err;
  ASSERT_EQ(Pack(WriteList(entries, "list.txt"), dir_ / "out", err, 40, groups), 0) << err;
  ExpectAtlasHoldsSources(dir_ / "out", sources, 2);
  AtlasIndex index;
  ASSERT_TRUE(LoadAtlasIndex((dir_ / "out" / "atlas.json").string(), index, err)) << err;
  const std::map<std::string, std::string> expected = {
      {"hero/ninja_0/a", "ninja_0"}, {"hero/ninja_0/b", "ninja_0"}, {"hero/ninja_12/a", "ninja_12"},
      {"stage/bg", "play"},          {"stage/panel", "play"},      {"ui/x", "rest"}};
  for (const auto& [name, group] : expected) {
    const AtlasRect& r = index.sprites.at(name);
    EXPECT_EQ(index.pages[static_cast<size_t>(r.page)].group, group) << name;
    EXPECT_EQ(r.opaque, name == "stage/bg") << name;
  }
  // The groups are ninja_0, ninja_12, play and rest. With borders the six sprites are 8 x 7 px
  // each, so space is not what splits them.
  EXPECT_EQ(index.pages.size(), 4u) << "the sprites fit one page; each group still gets its own";
  for (const auto& [name, r] : index.sprites)
    EXPECT_TRUE(r.cx == 0 && r.cy == 0 && r.cw == r.w && r.ch == r.h) << name << ": no pixel is see-through";

  // The part of a sprite that can show: its pixels that are not fully
  // transparent, one pixel around them for filtering, within the sprite.
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 8, 32, SDL_PIXELFORMAT_RGBA32);
    // See-through but not black: a trim that looked at colour instead of alpha would keep the
    // whole image.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 10, 0));
    const SDL_Rect dab{4, 2, 2, 3}, corner{9, 7, 1, 1};
    // Alpha 1 is the faintest pixel that can still show, and it must count as content.
    // SDL_FillRect stores the value as it is, without blending.
    SDL_FillRect(s, &dab, SDL_MapRGBA(s->format, 0, 0, 255, 1));
    const std::string dabFile = (dir_ / "in" / "dab.png").string(), cornerFile = (dir_ / "in" / "corner.png").string();
    ASSERT_EQ(IMG_SavePNG(s, dabFile.c_str()), 0);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 9, 9, 9, 255));
    ASSERT_EQ(IMG_SavePNG(s, cornerFile.c_str()), 0);
    SDL_FreeSurface(s);
    // The groups file still holds the first rules here, so the ui/ names land in "rest". The cases
    // at the end overwrite it, which is why this has to run before them.
    ASSERT_EQ(Pack(WriteList({{"ui/dab", dabFile}, {"ui/corner", cornerFile}}, "dab.txt"), dir_ / "dab", err, 40, groups), 0)
        << err;
    AtlasIndex trimmed;
    ASSERT_TRUE(LoadAtlasIndex((dir_ / "dab" / "atlas.json").string(), trimmed, err)) << err;
    const AtlasRect& d = trimmed.sprites.at("ui/dab");
    // The dab covers columns 4 to 5 and rows 2 to 4. One pixel more on each side gives columns 3
    // to 6 and rows 1 to 5, counted from the sprite's own corner and not the page's.
    EXPECT_EQ(std::vector<int>({d.cx, d.cy, d.cw, d.ch}), std::vector<int>({3, 1, 4, 5}));
    const AtlasRect& c = trimmed.sprites.at("ui/corner");
    // The dab is the last pixel, (9, 7) of 10 x 8. Growing it to the right or down would leave the
    // sprite, so the box is cut to columns 8 to 9 and rows 6 to 7.
    EXPECT_EQ(std::vector<int>({c.cx, c.cy, c.cw, c.ch}), std::vector<int>({8, 6, 2, 2}));
  }

  // A panel: opaque but for its rounded corners, a see-through notch in its
  // top edge and a soft shadow below. Its solid box is the largest opaque
  // box, a pixel in on each side; a sprite with no large opaque box, or an
  // all-opaque one, has none.
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 245, 230, 255));
    const SDL_Rect shadow{0, 26, 40, 4}, notch{16, 0, 6, 3};
    // The shadow has alpha 90: it shows, but it is not opaque, so the solid box must end above row
    // 26.
    SDL_FillRect(s, &shadow, SDL_MapRGBA(s->format, 0, 0, 0, 90));
    SDL_FillRect(s, &notch, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const SDL_Rect corner : {SDL_Rect{0, 0, 2, 2}, SDL_Rect{38, 0, 2, 2}, SDL_Rect{0, 24, 2, 2}, SDL_Rect{38, 24, 2, 2}})
      SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    const std::string panelFile = (dir_ / "in" / "panel.png").string(), specksFile = (dir_ / "in" / "specks.png").string();
    ASSERT_EQ(IMG_SavePNG(s, panelFile.c_str()), 0);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 245, 230, 255));
    // A lattice of see-through lines: no opaque box is larger than 7 x 11.
    for (int x = 7; x < 40; x += 8) {
      const SDL_Rect column{x, 0, 1, 30};
      SDL_FillRect(s, &column, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    }
    // Clears rows 11 and 23, which cuts those strips into pieces 11, 11 and 6 px high.
    for (int y = 11; y < 30; y += 12) {
      const SDL_Rect row{0, y, 40, 1};
      SDL_FillRect(s, &row, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    }
    ASSERT_EQ(IMG_SavePNG(s, specksFile.c_str()), 0);
    SDL_FreeSurface(s);
    // The page is 64 px here because these sprites are 40 px wide, 42 with the border, and would
    // be refused on a 40 px page.
    ASSERT_EQ(Pack(WriteList({{"ui/panel", panelFile}, {"ui/specks", specksFile}}, "panel.txt"), dir_ / "panel", err, 64,
                   groups),
              0)
        << err;
    AtlasIndex packed;
    ASSERT_TRUE(LoadAtlasIndex((dir_ / "panel" / "atlas.json").string(), packed, err)) << err;
    // The wider box wins by 12 pixels, and taking one pixel off each side turns {0, 3, 40, 21}
    // into {1, 4, 38, 19}.
    const AtlasRect& p = packed.sprites.at("ui/panel");
    // Rows 3 to 23 are opaque across (40 x 21 = 840 pixels); between the
    // corners, columns 2 to 37 are opaque from row 3 to 25 (36 x 23 = 828).
    EXPECT_EQ(std::vector<int>({p.sx, p.sy, p.sw, p.sh}), std::vector<int>({1, 4, 38, 19}));
    const AtlasRect& k = packed.sprites.at("ui/specks");
    // The largest box has 7 * 11 = 77 pixels, while a quarter of 40 x 30 is 300. A width of 0
    // stands for "no solid box".
    EXPECT_EQ(k.sw, 0) << "no opaque box of a quarter of the sprite";
    EXPECT_EQ(index.sprites.at("stage/bg").sw, 0) << "all opaque: copied whole";
  }

  struct Case {
    const char* what;
    const char* rules;
    std::vector<std::string> says;
  } cases[] = {
      {"a sprite no group takes", "play stage/.*\n", {"hero/ninja_0/a", "groups.txt"}},
      {"a broken pattern", "play stage/(.*\n", {"groups.txt:1", "stage/(.*"}},
      {"a line without a pattern", "\nplay\n", {"groups.txt:2"}},
  };
  // Taken from the successful run above. The failing runs write to the same folder, so any partial
  // write would show as a difference.
  const std::string before = ReadAll(dir_ / "out" / "atlas.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(groups) << c.rules;
    EXPECT_NE(Pack(WriteList(entries, "list.txt"), dir_ / "out", err, 40, groups), 0);
    for (const std::string& s : c.says) EXPECT_NE(err.find(s), std::string::npos) << err;
    EXPECT_EQ(ReadAll(dir_ / "out" / "atlas.json"), before);
  }
}

TEST_F(AtlasPacker, BadInputIsNamedAndThePreviousAtlasSurvives) {
  const std::string good = MakePng("good", 4, 4, 1);
  std::string err;
  ASSERT_EQ(Pack(WriteList({{"good", good}}, "good.txt"), dir_ / "out", err, 40), 0) << err;
  const std::string before = ReadAll(dir_ / "out" / "atlas.json");

  const std::string garbage = (dir_ / "in" / "garbage.png").string();
  std::ofstream(garbage) << "this is not a png";
  // Still a valid image; it fails on its size alone, since 1 + 39 + 1 exceeds the 40 px page.
  const std::string huge = MakePng("huge", 39, 10, 2);  // 41 px wide once extruded
  struct Case {
    const char* what;
    std::string sprite;
    std::string file;
    const char* says;
  } cases[] = {
      {"unreadable PNG", "bad/garbage", garbage, "cannot read"},
      {"missing PNG", "bad/missing", (dir_ / "in" / "nowhere.png").string(), "cannot read"},
      {"larger than a page", "bad/huge", huge, "larger than an atlas page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A sound sprite comes first, so the packer has something it could write before it meets the
    // bad one.
    const std::string list = WriteList({{"good", good}, {c.sprite, c.file}}, "bad.txt");
    EXPECT_NE(Pack(list, dir_ / "out", err, 40), 0);
    // The message must give the path of the image, not just the sprite's name.
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(ReadAll(dir_ / "out" / "atlas.json"), before);
    // The surviving index still refers to this page, so keeping atlas.json without it would not be
    // enough.
    EXPECT_TRUE(fs::exists(dir_ / "out" / "atlas_0.png"));
  }
}

TEST(AtlasIndexParse, BrokenIndexIsNamedDownToTheField) {
  // A fragment without outer braces, which the cases below complete. Its page is 64 x 64, so a
  // sprite at x = 60 with w = 8 ends at 68, outside it. Likewise a content box [1,0,4,4] ends at
  // column 5 of a sprite 4 px wide.
  const std::string page = R"("pages":[{"file":"atlas_0.png","w":64,"h":64}])";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> says;
  } cases[] = {
      {"not JSON", "{\"pages\": [", {"not valid JSON"}},
      {"no pages", R"({"sprites":{}})", {"\"pages\""}},
      {"page without file", R"({"pages":[{"w":1,"h":1}],"sprites":{}})", {"page 0", "\"file\""}},
      {"field missing", "{" + page + R"(,"sprites":{"hero/idle":{"page":0,"x":1,"y":1,"h":4}}})",
       {"sprite \"hero/idle\"", "\"w\"", "missing"}},
      {"field not a number", "{" + page + R"(,"sprites":{"hero/idle":{"page":0,"x":"1","y":1,"w":4,"h":4}}})",
       {"sprite \"hero/idle\"", "\"x\""}},
      {"page out of range", "{" + page + R"(,"sprites":{"a":{"page":1,"x":1,"y":1,"w":4,"h":4}}})",
       {"sprite \"a\"", "\"page\"", "1 page"}},
      {"outside its page", "{" + page + R"(,"sprites":{"a":{"page":0,"x":60,"y":1,"w":8,"h":4}}})",
       {"sprite \"a\"", "inside page 0"}},
      {"group not a text", R"({"pages":[{"file":"atlas_0.png","w":64,"h":64,"group":3}],"sprites":{}})",
       {"page 0", "\"group\""}},
      {"opaque not a truth value", "{" + page + R"(,"sprites":{"a":{"page":0,"x":1,"y":1,"w":4,"h":4,"opaque":1}}})",
       {"sprite \"a\"", "\"opaque\""}},
      {"content outside the sprite", "{" + page + R"(,"sprites":{"a":{"page":0,"x":1,"y":1,"w":4,"h":4,"content":[1,0,4,4]}}})",
       {"sprite \"a\"", "\"content\""}},
      {"solid box outside the sprite", "{" + page + R"(,"sprites":{"a":{"page":0,"x":1,"y":1,"w":4,"h":4,"solid":[0,1,4,4]}}})",
       {"sprite \"a\"", "\"solid\""}},
      {"solid box not four numbers", "{" + page + R"(,"sprites":{"a":{"page":0,"x":1,"y":1,"w":4,"h":4,"solid":[0,1,2]}}})",
       {"sprite \"a\"", "\"solid\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AtlasIndex index;
    // Planted so that the check below proves a failed parse empties the caller's index and does
    // not leave old entries in it.
    index.sprites["stale"] = {};
    std::string error;
    // The path serves the message only: the text is passed in, and no such file has to exist.
    EXPECT_FALSE(ParseAtlasIndex(c.text, "/some/art/atlas.json", index, error));
    EXPECT_TRUE(index.sprites.empty());
    EXPECT_NE(error.find("/some/art/atlas.json"), std::string::npos) << error;
    for (const std::string& s : c.says) EXPECT_NE(error.find(s), std::string::npos) << error;
  }

  AtlasIndex index;
  std::string error;
  EXPECT_FALSE(LoadAtlasIndex("/nonexistent/vz/atlas.json", index, error));
  EXPECT_NE(error.find("/nonexistent/vz/atlas.json"), std::string::npos) << error;
}

// A software renderer drawing into a plain surface: no display needed.
struct SoftwareTarget {
  // Must be declared before the renderer: members are initialised in declaration order, and the
  // renderer is created on this surface.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  // The renderer goes first because it draws into the surface until it is destroyed.
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

TEST(AtlasTextures, LoadsBuildAtlasAndDrawsASprite) {
  SoftwareTarget target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  {
    // The inner scope ends the atlas before the target's destructor destroys the renderer its
    // textures belong to.
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(target.renderer, DefaultArtDir(), error)) << error;
    // An unknown name is no error; it gives a sprite with a null texture, which callers have to
    // check for.
    EXPECT_EQ(atlas.Find("test/no_such_sprite").texture, nullptr);
    const AtlasSprite red = atlas.Find("test/red_square");
    ASSERT_NE(red.texture, nullptr);
    EXPECT_EQ(red.rect.w, 16);
    EXPECT_EQ(red.rect.h, 16);

    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    SDL_RenderClear(target.renderer);
    const SDL_Rect dst{8, 8, 32, 32};  // scaled 2x, as the game scales art
    ASSERT_EQ(SDL_RenderCopy(target.renderer, red.texture, &red.rect, &dst), 0) << SDL_GetError();
    const Pixels px = FromSurface(target.surface);
    // The target rectangle covers pixels 8 to 39 on both axes. The probes take its first, last and
    // a middle pixel, then the ones diagonally just outside, which must keep the black of the
    // clear.
    EXPECT_EQ(px.At(8, 8), 0xff0000ffu);
    EXPECT_EQ(px.At(39, 39), 0xff0000ffu);
    EXPECT_EQ(px.At(24, 24), 0xff0000ffu);
    EXPECT_EQ(px.At(7, 7), 0x000000ffu);
    EXPECT_EQ(px.At(40, 40), 0x000000ffu);
  }
}

TEST(AtlasTextures, MissingPageIsNamedAndLeavesTheAtlasEmpty) {
  SoftwareTarget target;
  const test::ScratchDir scratch;
  const fs::path& dir = scratch.path();
  std::ofstream(dir / "atlas.json")
      << R"({"pages":[{"file":"atlas_0.png","w":8,"h":8}],"sprites":{"a":{"page":0,"x":1,"y":1,"w":4,"h":4}}})";
  Atlas atlas;
  std::string error;
  // Loading a sound atlas first gives the failing load something to clear; on a fresh object the
  // empty checks below would prove nothing.
  ASSERT_TRUE(atlas.Load(target.renderer, DefaultArtDir(), error)) << error;
  // The index itself is well formed, but the folder has no atlas_0.png, so the failure comes from
  // loading the page.
  EXPECT_FALSE(atlas.Load(target.renderer, dir.string(), error));
  EXPECT_NE(error.find((dir / "atlas_0.png").string()), std::string::npos) << error;
  EXPECT_EQ(atlas.size(), 0u);
  // The first load could supply this sprite. After the failed one it must be gone, not left over
  // from the earlier atlas.
  EXPECT_EQ(atlas.Find("test/red_square").texture, nullptr);
}

}  // namespace
}  // namespace vz
