/*
 * Maps a resource path to the first matching file under the content root and reads whole files
 * unaltered, in binary mode.
 */
#include "platform/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vz {

std::string FindContentFile(std::string_view path, const std::vector<std::string>& extensions) {
  namespace fs = std::filesystem;
  for (const auto& ext : extensions) {
    fs::path p = fs::path(ContentRoot()) / (std::string(path) + ext);
    // With an error_code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace vz
