#pragma once
// Where authored content lives and how a resource path ("GameData/MissionData",
// "anim/Hero") turns into a file. The content root defaults to the source
// tree's content/ folder and can be moved with UseContent (--content), which
// also forgets what was read from the old one (process_caches.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process_caches.h"

namespace vz {

// The file that holds resource `path`, trying each extension in order
// (".csv", ".json", ...). Empty when none exists.
std::string FindContentFile(std::string_view path, const std::vector<std::string>& extensions);

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& file);

}  // namespace vz
