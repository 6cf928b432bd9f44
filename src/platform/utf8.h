#pragma once
// Checking authored text for sound UTF-8 before the game shows it: a stray
// byte from a sheet saved in another encoding would otherwise reach the
// font as a character no one typed.
#include <cstddef>
#include <string>
#include <string_view>

namespace vz {

// The offset of the first byte that does not start or continue a sound
// UTF-8 sequence (a stray continuation byte, a cut-off sequence, an overlong
// form, a surrogate, a code point past U+10FFFF); npos when all is sound.
std::size_t FirstBadUtf8(std::string_view text);

// `text` with every unsound byte replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

}  // namespace vz
