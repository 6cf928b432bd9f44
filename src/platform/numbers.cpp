#include "platform/numbers.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <string>

namespace vz {

std::optional<double> ParseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  double v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
#else
  // strtod takes more than from_chars does: what it would take alone is
  // refused first. The game never sets a locale, so the point is ".".
  const char c = text.front();
  if (!(c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'i' || c == 'I' || c == 'n' || c == 'N'))
    return std::nullopt;
  if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return v;
#endif
}

}  // namespace vz
