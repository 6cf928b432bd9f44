// atlaspack: packs the rasterized art into atlas pages.
//
//   vz_atlaspack --list inputs.txt --out DIR [--groups FILE] [--page-size 4096] [--padding 2] [--extrude 1]
//
// inputs.txt holds one sprite a line: "<name>\t<png path>". The tool writes
//   DIR/atlas_<n>.png  the pages (only as large as their content needs),
//   DIR/atlas.json     {"pages":[{"file","w","h","group"}],
//                       "sprites":{name:{page,x,y,w,h,opaque}}},
//   DIR/sprites.txt    "<name> <w> <h>" a line, sorted by name, for builds
//                      that check sprite names without loading any image.
// Each sprite's edge pixels are repeated `extrude` pixels outward so linear
// filtering at the border never samples a neighbour, and `padding`
// transparent pixels separate one extruded sprite from the next.
//
// --groups names a file of "<group> <pattern>" lines (# starts a comment):
// a sprite belongs to the first group whose ECMAScript pattern matches its
// whole name, and a page only ever holds sprites of one group, so that a
// scene can load the pages of the art it shows and no others. "\1" in a
// group's name stands for the pattern's first bracket ("ninja_\1" with
// "hero/ninja_(\d+)/.*"). A sprite no pattern matches stops the pack.
// Without --groups every sprite is in the group "all".
//
// "opaque" is true when every pixel of the sprite is fully opaque: the
// game draws those without blending. "content" [x, y, w, h], given when it
// is smaller than the sprite, is the part of it that can show: the box
// around its pixels that are not fully transparent, one pixel wider on each
// side (linear filtering blends that pixel in). The game draws that part
// only. "solid_from", given for a sprite that is not all opaque but whose
// bottom rows are, is the first of those rows: what lies behind them need
// not be drawn. "solid" [x, y, w, h], given for a sprite that is not all
// opaque but holds a large opaque box (a panel inside its rounded corners
// and shadow: a quarter of the sprite or more), is the largest such box,
// one pixel in from its edges on each side (linear filtering reads that
// pixel's neighbours): drawn on its own, that part is copied, not blended.
//
// Output depends only on the inputs (they are sorted by name first), so the
// same art always gives byte-identical pages. All inputs are read and packed
// before anything is written: a failure leaves the previous atlas intact.
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string list;
  std::string out;
  std::string groups;
  int page_size = 4096;
  int padding = 2;
  int extrude = 1;
};

struct Sprite {
  std::string name;
  std::string file;
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;
  std::string group;
  bool opaque = false;
  int cx = 0, cy = 0, cw = 0, ch = 0;  // the part that can show
  int solidFrom = 0;                   // the rows from here down are all opaque
  int sx = 0, sy = 0, sw = 0, sh = 0;  // an opaque box, one pixel in (sw 0: none)
  int page = -1;
  int x = 0;  // where the sprite's own pixels start (inside the extrusion)
  int y = 0;
};

struct Page {
  std::string group;
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "atlaspack: error: " << message << "\n";
  std::exit(1);
}

bool ParseInt(const char* text, int& value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 1 << 16) return false;
  value = static_cast<int>(v);
  return true;
}

Options ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Fail("option " + arg + " needs a value");
      return argv[++i];
    };
    auto number = [&](int& target) {
      const char* v = value();
      if (!ParseInt(v, target)) Fail("option " + arg + ": '" + v + "' is not a size in pixels");
    };
    if (arg == "--list") o.list = value();
    else if (arg == "--out") o.out = value();
    else if (arg == "--groups") o.groups = value();
    else if (arg == "--page-size") number(o.page_size);
    else if (arg == "--padding") number(o.padding);
    else if (arg == "--extrude") number(o.extrude);
    else Fail("unknown option '" + arg + "' (usage: --list FILE --out DIR [--groups FILE] [--page-size N] [--padding N] [--extrude N])");
  }
  if (o.list.empty() || o.out.empty())
    Fail("usage: --list FILE --out DIR [--groups FILE] [--page-size N] [--padding N] [--extrude N]");
  if (o.page_size < 1) Fail("--page-size must be at least 1");
  return o;
}

std::vector<Sprite> ReadList(const std::string& list) {
  std::ifstream in(list);
  if (!in) Fail(list + ": cannot read the input list");
  std::vector<Sprite> sprites;
  std::string line;
  int row = 0;
  while (std::getline(in, line)) {
    ++row;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
      Fail(list + ":" + std::to_string(row) + ": expected '<name><TAB><png path>'");
    Sprite s;
    s.name = line.substr(0, tab);
    s.file = line.substr(tab + 1);
    if (s.name.find_first_of(" \t") != std::string::npos)
      Fail(list + ":" + std::to_string(row) + ": sprite name '" + s.name + "' contains a space");
    sprites.push_back(std::move(s));
  }
  std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  for (std::size_t i = 1; i < sprites.size(); ++i)
    if (sprites[i].name == sprites[i - 1].name)
      Fail(list + ": sprite '" + sprites[i].name + "' is listed twice (" + sprites[i - 1].file + ", " +
           sprites[i].file + ")");
  return sprites;
}

void LoadPixels(Sprite& s) {
  int channels = 0;
  stbi_uc* data = stbi_load(s.file.c_str(), &s.w, &s.h, &channels, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    Fail(s.file + ": cannot read sprite '" + s.name + "' as PNG (" + (why ? why : "unknown reason") + ")");
  }
  s.rgba.assign(data, data + static_cast<std::size_t>(s.w) * s.h * 4);
  stbi_image_free(data);
}

void LoadAll(std::vector<Sprite>& sprites) {
  // Decoding dominates on large art; spread it over the cores. Each thread
  // only touches its own sprites. A failed file is decoded again on this
  // thread so the message carries stb's reason and failures come in order.
  std::vector<char> failed(sprites.size(), 0);
  const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      for (std::size_t i = t; i < sprites.size(); i += threads) {
        Sprite& s = sprites[i];
        int channels = 0;
        stbi_uc* data = stbi_load(s.file.c_str(), &s.w, &s.h, &channels, 4);
        if (!data) {
          failed[i] = 1;
          continue;
        }
        s.rgba.assign(data, data + static_cast<std::size_t>(s.w) * s.h * 4);
        stbi_image_free(data);
      }
    });
  }
  for (auto& th : pool) th.join();
  for (std::size_t i = 0; i < sprites.size(); ++i)
    if (failed[i]) LoadPixels(sprites[i]);
}

struct GroupRule {
  std::string name;  // may hold "\\1"
  std::string pattern;
  std::regex re;
  int row = 0;
};

std::vector<GroupRule> ReadGroups(const std::string& file) {
  std::ifstream in(file);
  if (!in) Fail(file + ": cannot read the page groups");
  std::vector<GroupRule> rules;
  std::string line;
  int row = 0;
  while (std::getline(in, line)) {
    ++row;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    GroupRule r;
    r.row = row;
    if (!(words >> r.name)) continue;
    std::string extra;
    if (!(words >> r.pattern) || (words >> extra))
      Fail(file + ":" + std::to_string(row) + ": expected '<group> <pattern>', one pattern without spaces");
    try {
      r.re = std::regex(r.pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      Fail(file + ":" + std::to_string(row) + ": pattern '" + r.pattern + "' is not a valid pattern (" + e.what() + ")");
    }
    rules.push_back(std::move(r));
  }
  if (rules.empty()) Fail(file + ": names no group");
  return rules;
}

void AssignGroups(std::vector<Sprite>& sprites, const Options& o) {
  if (o.groups.empty()) {
    for (Sprite& s : sprites) s.group = "all";
    return;
  }
  const std::vector<GroupRule> rules = ReadGroups(o.groups);
  for (Sprite& s : sprites) {
    for (const GroupRule& r : rules) {
      std::smatch m;
      if (!std::regex_match(s.name, m, r.re)) continue;
      s.group = r.name;
      const auto at = s.group.find("\\1");
      if (at != std::string::npos) s.group.replace(at, 2, m.size() > 1 ? m[1].str() : std::string());
      break;
    }
    if (s.group.empty())
      Fail(o.groups + ": no group's pattern matches sprite '" + s.name + "' (" + s.file +
           "); add a line for it, or a last line '<group> .*'");
  }
}

void FindContent(Sprite& s) {
  int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      if (s.rgba[(static_cast<std::size_t>(y) * s.w + x) * 4 + 3] != 0) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) {  // nothing shows; keep the whole box rather than none
    s.cx = s.cy = 0;
    s.cw = s.w;
    s.ch = s.h;
    return;
  }
  s.cx = std::max(0, x0 - 1);
  s.cy = std::max(0, y0 - 1);
  s.cw = std::min(s.w - 1, x1 + 1) - s.cx + 1;
  s.ch = std::min(s.h - 1, y1 + 1) - s.cy + 1;
}

int SolidFrom(const Sprite& s) {
  int row = s.h;
  while (row > 0) {
    const std::uint8_t* p = &s.rgba[static_cast<std::size_t>(row - 1) * s.w * 4];
    bool solid = true;
    for (int x = 0; x < s.w && solid; ++x) solid = p[x * 4 + 3] == 255;
    if (!solid) break;
    --row;
  }
  return row;
}

// The largest box of fully opaque pixels (the largest rectangle under the
// histogram of opaque runs, row by row), shrunk by one pixel on each side;
// kept when it is a quarter of the sprite or more.
void FindSolidBox(Sprite& s) {
  s.sw = s.sh = 0;
  if (s.opaque) return;
  std::vector<int> run(static_cast<std::size_t>(s.w), 0);  // opaque pixels up to this row, per column
  std::vector<int> stack;
  long best = 0;
  int bx = 0, by = 0, bw = 0, bh = 0;
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      const bool solid = s.rgba[(static_cast<std::size_t>(y) * s.w + x) * 4 + 3] == 255;
      run[static_cast<std::size_t>(x)] = solid ? run[static_cast<std::size_t>(x)] + 1 : 0;
    }
    stack.clear();
    for (int x = 0; x <= s.w; ++x) {
      const int height = x < s.w ? run[static_cast<std::size_t>(x)] : 0;
      while (!stack.empty() && run[static_cast<std::size_t>(stack.back())] >= height) {
        const int h = run[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = static_cast<long>(h) * (x - left);
        if (area > best) {
          best = area;
          bx = left;
          by = y - h + 1;
          bw = x - left;
          bh = h;
        }
      }
      stack.push_back(x);
    }
  }
  if (bw < 10 || bh < 10 || static_cast<long>(bw - 2) * (bh - 2) * 4 < static_cast<long>(s.w) * s.h) return;
  s.sx = bx + 1;
  s.sy = by + 1;
  s.sw = bw - 2;
  s.sh = bh - 2;
}

bool AllOpaque(const Sprite& s) {
  for (std::size_t i = 3; i < s.rgba.size(); i += 4)
    if (s.rgba[i] != 255) return false;
  return true;
}

// Packs `members` (indices into `sprites`) onto pages appended to `pages`.
void PackGroup(std::vector<Sprite>& sprites, std::vector<std::size_t> pending, const std::string& group,
               const Options& o, std::vector<Page>& pages) {
  // Every rect carries its extrusion plus trailing padding; the target is
  // `padding` larger than the page so the last column/row needs none.
  const int border = 2 * o.extrude;
  const int target = o.page_size + o.padding;
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(target));
  while (!pending.empty()) {
    std::vector<stbrp_rect> rects(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
      const Sprite& s = sprites[pending[i]];
      rects[i].id = static_cast<int>(i);
      rects[i].w = s.w + border + o.padding;
      rects[i].h = s.h + border + o.padding;
    }
    stbrp_context ctx;
    stbrp_init_target(&ctx, target, target, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()));

    const int page_index = static_cast<int>(pages.size());
    Page page;
    page.group = group;
    std::vector<std::size_t> rest;
    for (const stbrp_rect& r : rects) {
      Sprite& s = sprites[pending[static_cast<std::size_t>(r.id)]];
      if (!r.was_packed) {
        rest.push_back(pending[static_cast<std::size_t>(r.id)]);
        continue;
      }
      s.page = page_index;
      s.x = r.x + o.extrude;
      s.y = r.y + o.extrude;
      page.w = std::max(page.w, r.x + s.w + border);
      page.h = std::max(page.h, r.y + s.h + border);
    }
    if (rest.size() == pending.size())
      Fail("could not place any of the remaining " + std::to_string(rest.size()) + " sprites on a page");
    pages.push_back(std::move(page));
    pending = std::move(rest);
  }
}

std::vector<Page> Pack(std::vector<Sprite>& sprites, const Options& o) {
  const int border = 2 * o.extrude;
  for (const Sprite& s : sprites) {
    if (s.w + border > o.page_size || s.h + border > o.page_size)
      Fail(s.file + ": sprite '" + s.name + "' is " + std::to_string(s.w) + "x" + std::to_string(s.h) +
           ", larger than an atlas page of " + std::to_string(o.page_size) + "x" + std::to_string(o.page_size) +
           " (with " + std::to_string(o.extrude) + " px extrusion on each side)");
  }
  // Groups in name order, each group's sprites in name order: the same art
  // always gives the same pages.
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < sprites.size(); ++i) groups[sprites[i].group].push_back(i);
  std::vector<Page> pages;
  for (auto& [group, members] : groups) PackGroup(sprites, members, group, o, pages);
  return pages;
}

void Blit(Page& page, const Sprite& s, int extrude) {
  auto put = [&](int px, int py, const std::uint8_t* src) {
    std::memcpy(&page.rgba[(static_cast<std::size_t>(py) * page.w + px) * 4], src, 4);
  };
  for (int y = -extrude; y < s.h + extrude; ++y) {
    const int sy = std::clamp(y, 0, s.h - 1);
    for (int x = -extrude; x < s.w + extrude; ++x) {
      const int sx = std::clamp(x, 0, s.w - 1);
      put(s.x + x, s.y + y, &s.rgba[(static_cast<std::size_t>(sy) * s.w + sx) * 4]);
    }
  }
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::path tmp = file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) Fail(tmp.string() + ": cannot write");
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) Fail(file.string() + ": cannot write (" + ec.message() + ")");
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseArgs(argc, argv);
  std::vector<Sprite> sprites = ReadList(o.list);
  LoadAll(sprites);
  AssignGroups(sprites, o);
  for (Sprite& s : sprites) {
    s.opaque = AllOpaque(s);
    FindContent(s);
    s.solidFrom = SolidFrom(s);
    FindSolidBox(s);
  }
  std::vector<Page> pages = Pack(sprites, o);

  for (Page& p : pages) p.rgba.assign(static_cast<std::size_t>(p.w) * p.h * 4, 0);
  for (const Sprite& s : sprites) Blit(pages[static_cast<std::size_t>(s.page)], s, o.extrude);

  std::error_code ec;
  fs::create_directories(o.out, ec);
  if (ec) Fail(o.out + ": cannot create the output folder (" + ec.message() + ")");

  // Rows without a PNG filter: the game decodes a page about twice as fast
  // (decoding is what the first frame waits for), and the files come out
  // the same size since the pictures are mostly flat colour.
  stbi_write_force_png_filter = 0;
  // PNG compression is the slow part for full pages; one thread per page.
  std::vector<std::string> page_files(pages.size());
  std::vector<int> written(pages.size(), 0);
  {
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      page_files[i] = "atlas_" + std::to_string(i) + ".png";
      pool.emplace_back([&, i] {
        const Page& p = pages[i];
        const std::string path = (fs::path(o.out) / page_files[i]).string();
        written[i] = stbi_write_png(path.c_str(), p.w, p.h, 4, p.rgba.data(), p.w * 4);
      });
    }
    for (auto& th : pool) th.join();
  }
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (!written[i]) Fail((fs::path(o.out) / page_files[i]).string() + ": cannot write the atlas page");

  // Pages left over from a larger atlas would only confuse whoever looks.
  static const std::regex page_name(R"(atlas_(\d+)\.png)");
  for (const auto& entry : fs::directory_iterator(o.out, ec)) {
    std::smatch m;
    const std::string fname = entry.path().filename().string();
    if (std::regex_match(fname, m, page_name) && std::stoul(m[1].str()) >= pages.size())
      fs::remove(entry.path(), ec);
  }

  nlohmann::json json;
  json["pages"] = nlohmann::json::array();
  for (std::size_t i = 0; i < pages.size(); ++i)
    json["pages"].push_back(
        {{"file", page_files[i]}, {"w", pages[i].w}, {"h", pages[i].h}, {"group", pages[i].group}});
  json["sprites"] = nlohmann::json::object();
  std::ostringstream list;
  for (const Sprite& s : sprites) {
    json["sprites"][s.name] = {{"page", s.page}, {"x", s.x}, {"y", s.y}, {"w", s.w}, {"h", s.h}, {"opaque", s.opaque}};
    if (s.cw != s.w || s.ch != s.h) json["sprites"][s.name]["content"] = {s.cx, s.cy, s.cw, s.ch};
    if (s.solidFrom > 0 && s.solidFrom < s.h) json["sprites"][s.name]["solid_from"] = s.solidFrom;
    if (s.sw > 0) json["sprites"][s.name]["solid"] = {s.sx, s.sy, s.sw, s.sh};
    list << s.name << ' ' << s.w << ' ' << s.h << '\n';
  }
  WriteText(fs::path(o.out) / "sprites.txt", list.str());
  // atlas.json last: it is what the build checks for, so a run that failed
  // before this point is retried.
  WriteText(fs::path(o.out) / "atlas.json", json.dump(1) + "\n");
  return 0;
}
