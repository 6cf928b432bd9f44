#pragma once
// The glyph part of --check-content: every text the content puts on screen
// (the string fields of every component in every scene and template, labels
// and the texts that components hand to labels, and the design tables'
// ninja texts and rank titles) must be drawable with the game's one font.
#include <string>
#include <vector>

namespace vz {

class FontSet;

struct ShownText {
  std::string where;  // "FILE: object \"PATH\", field Type.Field" or "FILE: row N (id X), column C"
  std::string text;
};

// Every such text of the content under ContentRoot().
std::vector<ShownText> ContentTexts();

// One fault line for each text that has code points `fonts` has no glyph for.
std::vector<std::string> MissingGlyphFaults(FontSet& fonts, const std::vector<ShownText>& texts);

// Opens the game's font and checks ContentTexts(); a missing font is a fault
// too (naming the package to install). Without the window backend: nothing.
std::vector<std::string> CheckContentGlyphs();

}  // namespace vz
