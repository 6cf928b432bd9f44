#pragma once
// A whole token as a decimal number: nothing before or after it, no sign
// but a leading minus, no hexadecimal, and the same answer whatever the
// process's locale — the rules of std::from_chars, on every build (the
// browser build's standard library has no floating-point from_chars).
#include <optional>
#include <string_view>

namespace vz {

std::optional<double> ParseDecimal(std::string_view text);

}  // namespace vz
