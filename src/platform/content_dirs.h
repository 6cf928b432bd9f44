#pragma once
// Where the game reads what it ships with, in the build tree and installed.
//
// In the build tree the content root is the source tree's content/ folder
// (drawings as SVG, sounds as recipes) and the build writes the atlas pages
// and the sounds into build/<preset>/art and build/<preset>/audio.
//
// Installed (cmake --install), the executable is <prefix>/bin/vorazavivo and
// everything it reads is the built content under <prefix>/share/vorazavivo:
//   scenes/ templates/ anim/ GameData/   as in the source tree
//   art/     atlas.json, the atlas pages, sprites.txt ("NAME W H" a line)
//   audio/   the sounds, sounds.txt (their names, one a line)
//   fonts/   the bundled font, cut down to the content's characters
// It is found from the executable's own place, so a moved prefix still
// works, and the source tree, even where it still exists, is never read.
#include <string>

namespace vz {

// The installed content folder when the running executable sits in an
// installed prefix (it runs from a folder named as the install's bin folder,
// and <bin>/../share/vorazavivo holds scenes/), else empty.
std::string InstalledContentDir();

// The content root a run starts with: the installed one, else the source
// tree's.
std::string DefaultContentRoot();

// True when content folder `root` is built content (an install): its art
// folder carries the atlas and sprites.txt rather than the drawings.
bool HoldsBuiltArt(const std::string& root);
bool HoldsBuiltSounds(const std::string& root);

// The atlas pages and the sounds of the current content root: its own when
// it is built content, else the build's.
std::string BuiltArtDir();
std::string BuiltSoundDir();

// The bundled font's faces (cmake/fonts.cmake): in the fonts/ folder of the
// current content root when it holds them (an install, or a build that packs
// them with its content), else in the build's.
enum class FontWeight { Regular, Bold };
bool HoldsBuiltFonts(const std::string& root);
std::string BuiltFontDir();
std::string BundledFontFile(FontWeight weight = FontWeight::Regular);

}  // namespace vz
