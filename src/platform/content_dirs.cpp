/*
 * Picks the folders that content, art, sounds and fonts are read from. Art, sounds and fonts are
 * each looked up on their own: a marker file in the current content root selects that root, and
 * otherwise a fallback fixed at compile time is used. The test runs again on each call, so a
 * changed root takes effect at once.
 */
#include "platform/content_dirs.h"

#include <filesystem>
#include <system_error>

#include "platform/process_caches.h"

namespace vz {
namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& p) {
  // With an error_code, a path that is missing or cannot be read gives false instead of throwing.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::string InstalledContentDir() {
#ifdef VZ_INSTALLED_CONTENT
  std::error_code ec;
  // The link names the running executable whatever the working directory is; if it cannot be read,
  // the run counts as not installed.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  // Only from the prefix's bin folder: a build tree beside an installed
  // share/ folder (a prefix of build/) is still a build tree.
  if (exe.parent_path().filename() != VZ_INSTALLED_BIN_NAME) return {};
  // Folds the ".." by text alone: /opt/g/bin/../share/vorazavivo becomes /opt/g/share/vorazavivo.
  const fs::path dir = (exe.parent_path() / VZ_INSTALLED_CONTENT).lexically_normal();
  if (!fs::is_directory(dir / "scenes", ec)) return {};
  return dir.string();
#else
  return {};
#endif
}

std::string DefaultContentRoot() {
  std::string installed = InstalledContentDir();
  return installed.empty() ? std::string(VZ_CONTENT_DIR) : installed;
}

bool HoldsBuiltArt(const std::string& root) { return IsFile(fs::path(root) / "art" / "sprites.txt"); }
bool HoldsBuiltSounds(const std::string& root) { return IsFile(fs::path(root) / "audio" / "sounds.txt"); }

std::string BuiltArtDir() {
  if (HoldsBuiltArt(ContentRoot())) return (fs::path(ContentRoot()) / "art").string();
#ifdef VZ_ART_DIR
  return VZ_ART_DIR;
#else
  return "art";
#endif
}

std::string BuiltSoundDir() {
  if (HoldsBuiltSounds(ContentRoot())) return (fs::path(ContentRoot()) / "audio").string();
#ifdef VZ_AUDIO_DIR
  return VZ_AUDIO_DIR;
#else
  return "audio";
#endif
}

// The faces' names and the build's folder come from cmake/fonts.cmake.
bool HoldsBuiltFonts(const std::string& root) { return IsFile(fs::path(root) / "fonts" / VZ_FONT_REGULAR_NAME); }

std::string BuiltFontDir() {
  if (HoldsBuiltFonts(ContentRoot())) return (fs::path(ContentRoot()) / "fonts").string();
  return VZ_FONT_DIR;
}

// The regular face's presence decides the folder for both weights, so the two always come from the
// same place.
std::string BundledFontFile(FontWeight weight) {
  return (fs::path(BuiltFontDir()) / (weight == FontWeight::Bold ? VZ_FONT_BOLD_NAME : VZ_FONT_REGULAR_NAME)).string();
}

}  // namespace vz
