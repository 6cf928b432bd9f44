#include "platform/assets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/resources.h"

namespace vz {
namespace fs = std::filesystem;

AssetCatalog& AssetCatalog::Get() {
  static AssetCatalog c;
  return c;
}

void AssetCatalog::Reset() {
  scanned_ = false;
  sprites_.clear();
  sounds_.clear();
}

namespace {

float ParseLength(const std::string& s) {
  try {
    return std::stof(s);
  } catch (...) {
    return 0;
  }
}

// The value of attribute `name` in an opening tag: `name="12.5"` or with
// single quotes, the name standing on its own (not the end of "stroke-width").
std::string Attribute(std::string_view tag, std::string_view name) {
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
    const size_t start = ++i;
    while (i < tag.size() && (std::isdigit(static_cast<unsigned char>(tag[i])) || tag[i] == '.')) ++i;
    return std::string(tag.substr(start, i - start));
  }
  return {};
}

// The drawn size an SVG declares on its root element. Only the head of the
// file is read: the catalog scans every picture of the game at start-up.
Vec2 SvgSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  for (size_t at = head.find("<svg"); at != std::string::npos; at = head.find("<svg", at + 1)) {
    const size_t after = at + 4;
    if (after < head.size() && !std::isspace(static_cast<unsigned char>(head[after])) && head[after] != '>') continue;
    const size_t end = head.find('>', after);
    if (end == std::string::npos) return {};
    const std::string_view tag(head.data() + at, end - at);
    return {ParseLength(Attribute(tag, "width")), ParseLength(Attribute(tag, "height"))};
  }
  return {};
}

}  // namespace

void AssetCatalog::Scan() {
  scanned_ = true;
  std::error_code ec;
  const fs::path art = fs::path(ContentRoot()) / "art";
  if (fs::is_directory(art, ec)) {
    for (auto it = fs::recursive_directory_iterator(art, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
      std::string name = fs::relative(it->path(), art).replace_extension().generic_string();
      sprites_.emplace(std::move(name), SvgSize(it->path()));
    }
  }
  const fs::path audio = fs::path(ContentRoot()) / "audio" / "recipes";
  if (fs::is_directory(audio, ec)) {
    for (auto& e : fs::directory_iterator(audio, ec)) {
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

void AssetCatalog::AddSprite(std::string name, Vec2 size) {
  EnsureScanned();
  sprites_[std::move(name)] = size;
}

void AssetCatalog::AddSound(std::string name) {
  EnsureScanned();
  sounds_[std::move(name)] = true;
}

}  // namespace vz
