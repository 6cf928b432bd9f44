#pragma once
// Where authored content lives and how a resource path ("GameData/MissionData",
// "anim/Hero") turns into a file. The content root defaults to the source
// tree's content/ folder and can be moved with SetContentRoot (--content).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

const std::string& ContentRoot();
void SetContentRoot(std::string root);

// The file that holds resource `path`, trying each extension in order
// (".csv", ".json", ...). Empty when none exists.
std::string FindContentFile(std::string_view path, const std::vector<std::string>& extensions);

// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& file);

}  // namespace vz
