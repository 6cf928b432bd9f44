#pragma once
// The glyph part of --check-content: every text the content puts on screen
// (the string fields of every component in every scene and template, labels
// and the texts that components hand to labels, and the design tables'
// ninja texts and rank titles) must be drawable with the game's one font,
// in the bundled cut of it (cmake/fonts.cmake), regular and bold, which
// holds fewer characters than the installed collection.
#include <string>
#include <string_view>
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
// The same over several faces: a text gets a line for each set of missing
// code points, naming every face that lacks just those; `note`, if any, is
// added to each line in brackets.
std::vector<std::string> MissingGlyphFaults(const std::vector<FontSet*>& fonts, const std::vector<ShownText>& texts,
                                            std::string_view note);

// Opens the bundled font's faces and checks ContentTexts(); a missing face is
// a fault too (saying what makes it). Without the window backend: nothing.
std::vector<std::string> CheckContentGlyphs();

}  // namespace vz
