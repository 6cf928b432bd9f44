/*
 * Catalogs the sprites, with their drawn sizes, and the sounds found under the content root, and
 * answers lookups by name. The first query triggers Scan, which reads either the lists of built
 * content or the source folders, choosing separately for art and audio. Pictures whose size cannot
 * be determined are still listed, with size (0,0), and the reason goes to the fault list. Results
 * stay until Reset, after which the next query scans again.
 */
#include "platform/assets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content_dirs.h"
#include "platform/resources.h"

namespace vz {
namespace fs = std::filesystem;

AssetCatalog& AssetCatalog::Get() {
  static AssetCatalog c;
  return c;
}

// Entries added by AddSprite and AddSound go too; the next scan finds only what is on disk.
void AssetCatalog::Reset() {
  scanned_ = false;
  sprites_.clear();
  sounds_.clear();
  spriteFaults_.clear();
}

namespace {

// The value of attribute `name` in an opening tag: `name="12.5"` or with
// single quotes, the name standing on its own (not the end of "stroke-width").
// False when the tag has no such attribute.
bool Attribute(std::string_view tag, std::string_view name, std::string_view& value) {
  // For `stroke-width="3" width="12"` the first hit is refused for the '-' before it and the
  // search goes on to the second. The value returned is a view into `tag`, valid only as long as
  // its text.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at > 0) {
      const char before = tag[at - 1];
      if (std::isalnum(static_cast<unsigned char>(before)) || before == '-' || before == '_' || before == ':') continue;
    }
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const char quote = tag[i];
    const size_t start = ++i;
    const size_t close = tag.find(quote, start);
    if (close == std::string_view::npos) continue;
    value = tag.substr(start, close - start);
    return true;
  }
  return false;
}

// A length in pixels: digits with at most one point, optionally "px".
bool PixelLength(std::string_view text, float& out) {
  // "12.5px" and "12.5" both give 12.5. Signs, exponents, percentages and other units fail the
  // character check below.
  if (text.size() > 2 && text.substr(text.size() - 2) == "px") text.remove_suffix(2);
  if (text.empty() || text.size() > 16) return false;
  int points = 0, digits = 0;
  for (const char c : text) {
    if (c == '.') ++points;
    else if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
    else return false;
  }
  if (points > 1 || digits == 0) return false;
  // strtof needs a terminated string, which a view does not promise, hence the copy.
  out = std::strtof(std::string(text).c_str(), nullptr);
  return true;
}

bool SideOf(std::string_view tag, const char* name, float& out, std::string& fault) {
  std::string_view value;
  if (!Attribute(tag, name, value)) {
    fault = std::string(name) + ": missing on the <svg> element";
    return false;
  }
  if (!PixelLength(value, out)) {
    fault = std::string(name) + ": \"" + std::string(value.substr(0, 32)) + "\" is not a length in pixels";
    return false;
  }
  // Zero is refused here, so (0,0) can stand for an unknown size elsewhere.
  if (!(out > 0) || out > kMaxSpriteSide) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s: %g is not between 0 and %g pixels", name, static_cast<double>(out),
                  static_cast<double>(kMaxSpriteSide));
    fault = buf;
    return false;
  }
  return true;
}

// Only the head of a file is read: the catalog scans every picture of the
// game at start-up.
constexpr size_t kSvgHeadBytes = 4096;

}  // namespace

bool SvgHeadSize(std::string_view head, Vec2& size, std::string& fault) {
  // Cleared first and set only once both sides are valid, so no failure leaves a half-filled size
  // behind.
  size = {};
  for (size_t at = head.find("<svg"); at != std::string_view::npos; at = head.find("<svg", at + 1)) {
    const size_t after = at + 4;
    // The name has to end here: an element such as `<svgx>` is passed over.
    if (after < head.size() && !std::isspace(static_cast<unsigned char>(head[after])) && head[after] != '>') continue;
    const size_t end = head.find('>', after);
    if (end == std::string_view::npos) {
      fault = "the <svg> element does not end within the first " + std::to_string(kSvgHeadBytes) + " bytes";
      return false;
    }
    const std::string_view tag = head.substr(at, end - at);
    Vec2 s;
    if (!SideOf(tag, "width", s.x, fault) || !SideOf(tag, "height", s.y, fault)) return false;
    size = s;
    return true;
  }
  fault = "no <svg> element within the first " + std::to_string(kSvgHeadBytes) + " bytes (not an SVG picture?)";
  return false;
}

namespace {

// The drawn size of an SVG file; (0,0) with `fault` when it cannot be read.
Vec2 SvgSize(const fs::path& file, std::string& fault) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    fault = "cannot be read";
    return {};
  }
  std::string head(kSvgHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer ends the read early; cutting to the bytes actually read keeps
  // the zero padding out of the search.
  head.resize(static_cast<size_t>(in.gcount()));
  Vec2 size;
  // The result can be ignored, because a failure leaves the size at (0,0) and fills in the fault.
  SvgHeadSize(head, size, fault);
  return size;
}

}  // namespace

// Built content (an install) lists its sprites with the sizes they were
// drawn at, "NAME W H" a line, as the atlas step wrote them.
void AssetCatalog::ReadSpriteList(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    spriteFaults_.push_back(file + ": cannot be read");
    return;
  }
  std::string line;
  for (int no = 1; std::getline(in, line); ++no) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string name;
    float w = 0, h = 0;
    std::string rest;
    // "hero 64 128" passes; a missing number, a fourth field or a side outside the range makes the
    // line faulty.
    if (!(fields >> name >> w >> h) || (fields >> rest) || !(w > 0 && w <= kMaxSpriteSide) ||
        !(h > 0 && h <= kMaxSpriteSide)) {
      spriteFaults_.push_back(file + ":" + std::to_string(no) + ": expected \"NAME WIDTH HEIGHT\" with sizes from 1 to " +
                              std::to_string(static_cast<int>(kMaxSpriteSide)) + ", got \"" + line + "\"");
      // The name is kept without a size, so HasSprite still finds it and the problem shows up as a
      // fault rather than as a missing sprite.
      if (!name.empty()) sprites_.emplace(std::move(name), Vec2{});
      continue;
    }
    sprites_.emplace(std::move(name), Vec2{w, h});
  }
}

void AssetCatalog::Scan() {
  // Set before any reading, so a missing folder is not searched again on every query.
  scanned_ = true;
  spriteFaults_.clear();
  std::error_code ec;
  const fs::path art = fs::path(ContentRoot()) / "art";
  if (HoldsBuiltArt(ContentRoot())) {
    ReadSpriteList((art / "sprites.txt").string());
  } else if (fs::is_directory(art, ec)) {
    // The error_code forms are used so that an unreadable directory ends the walk instead of
    // throwing.
    for (auto it = fs::recursive_directory_iterator(art, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
      // The name is the path below art without its extension, with forward slashes on every
      // platform: art/ui/icon.svg becomes "ui/icon".
      std::string name = fs::relative(it->path(), art).replace_extension().generic_string();
      std::string fault;
      sprites_.emplace(std::move(name), SvgSize(it->path(), fault));
      if (!fault.empty()) spriteFaults_.push_back(it->path().string() + ": " + fault);
    }
  }
  if (HoldsBuiltSounds(ContentRoot())) {
    std::ifstream in(fs::path(ContentRoot()) / "audio" / "sounds.txt");
    for (std::string name; std::getline(in, name);)
      if (!name.empty()) sounds_.emplace(std::move(name), true);
    // The built list replaces the recipes folder; the two are not merged.
    return;
  }
  const fs::path audio = fs::path(ContentRoot()) / "audio" / "recipes";
  if (fs::is_directory(audio, ec)) {
    for (auto& e : fs::directory_iterator(audio, ec)) {
      // Only the top level is read, and whatever the extension, the stem is the sound's name.
      if (e.is_regular_file()) sounds_.emplace(e.path().stem().string(), true);
    }
  }
}

void AssetCatalog::EnsureScanned() {
  if (!scanned_) Scan();
}

bool AssetCatalog::HasSprite(std::string_view name) {
  EnsureScanned();
  return sprites_.count(std::string(name)) != 0;
}

Vec2 AssetCatalog::SpriteSize(std::string_view name) {
  EnsureScanned();
  auto it = sprites_.find(std::string(name));
  // An unknown sprite and one with an unreadable size both give (0,0); HasSprite tells them apart.
  return it == sprites_.end() ? Vec2{} : it->second;
}

bool AssetCatalog::HasSound(std::string_view name) {
  EnsureScanned();
  return sounds_.count(std::string(name)) != 0;
}

std::vector<std::string> AssetCatalog::SpriteNames() {
  EnsureScanned();
  std::vector<std::string> out;
  for (auto& [k, v] : sprites_) out.push_back(k);
  // Sorted so that the result does not depend on the container's own order.
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> AssetCatalog::SoundNames() {
  EnsureScanned();
  std::vector<std::string> out;
  for (auto& [k, v] : sounds_) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> AssetCatalog::SpriteFaults() {
  EnsureScanned();
  std::vector<std::string> out = spriteFaults_;
  std::sort(out.begin(), out.end());
  return out;
}

void AssetCatalog::AddSprite(std::string name, Vec2 size) {
  // Scanning first lets the assignment replace the size found on disk; the scan's own emplace
  // would keep an entry already there.
  EnsureScanned();
  sprites_[std::move(name)] = size;
}

void AssetCatalog::AddSound(std::string name) {
  EnsureScanned();
  sounds_[std::move(name)] = true;
}

}  // namespace vz
