#include "platform/assets.h"

#include <algorithm>
#include <filesystem>
#include <regex>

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
}  // namespace

void AssetCatalog::Scan() {
  scanned_ = true;
  std::error_code ec;
  const fs::path art = fs::path(ContentRoot()) / "art";
  if (fs::is_directory(art, ec)) {
    static const std::regex kSvgTag(R"(<svg\b[^>]*>)");
    static const std::regex kWidth(R"(\bwidth\s*=\s*["']([0-9.]+))");
    static const std::regex kHeight(R"(\bheight\s*=\s*["']([0-9.]+))");
    for (auto it = fs::recursive_directory_iterator(art, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
      std::string name = fs::relative(it->path(), art).replace_extension().generic_string();
      Vec2 size{};
      if (auto text = ReadFile(it->path().string())) {
        std::smatch tag, m;
        const std::string head = text->substr(0, 4096);
        if (std::regex_search(head, tag, kSvgTag)) {
          const std::string t = tag.str();
          if (std::regex_search(t, m, kWidth)) size.x = ParseLength(m[1]);
          if (std::regex_search(t, m, kHeight)) size.y = ParseLength(m[1]);
        }
      }
      sprites_.emplace(std::move(name), size);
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
