/*
 * Measures how deeply a JSON text nests with a flat character scan, then lets the library parse it
 * and turns its exceptions into messages. The scan has to come first, because it keeps text that
 * nests too deeply away from the library.
 */
#include "platform/json_doc.h"

#include <algorithm>

namespace vz {

JsonDepth DeepestNesting(std::string_view text) {
  JsonDepth deepest;
  int depth = 0, line = 1;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (c == '\n') ++line;
    if (inString) {
      // A backslash shields one character: in "a\"[" the second quote does not close the string,
      // so the bracket stays text.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Strictly greater keeps the line where the depth is first reached: [[1],[2]] reports the
      // first inner list.
      if (++depth > deepest.depth) deepest = {depth, line};
    } else if (c == ']' || c == '}') {
      // A stray closer must not take depth below zero, or later openers would be undercounted:
      // "]][" still measures 1.
      if (depth > 0) --depth;
    }
  }
  return deepest;
}

bool ParseJsonText(std::string_view text, json& out, std::string& error) {
  const JsonDepth deep = DeepestNesting(text);
  if (deep.depth > kMaxJsonDepth) {
    error = "line " + std::to_string(deep.line) + ": lists and objects nest " + std::to_string(deep.depth) +
            " levels deep (at most " + std::to_string(kMaxJsonDepth) + ")";
    return false;
  }
  try {
    // Assigned after the parse succeeds, so a failure leaves the caller's document as it was.
    out = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    error = std::string("is not valid JSON: ") + e.what();
    return false;
  } catch (const json::exception& e) {
    // Well-formed, but a value cannot be held: the library names the number
    // ("number overflow parsing '1e400'"); find its line for the author.
    const std::string what = e.what();
    const std::string lead = "parsing '";
    const size_t a = what.find(lead);
    const size_t b = a == std::string::npos ? a : what.find('\'', a + lead.size());
    if (b != std::string::npos) {
      const std::string number = what.substr(a + lead.size(), b - a - lead.size());
      const size_t at = text.find(number);
      // One plus the newlines before the number's first occurrence; 0 means it was not found, and
      // the message then omits the line.
      const size_t line = at == std::string_view::npos ? 0 : 1 + std::count(text.begin(), text.begin() + at, '\n');
      error = (line ? "line " + std::to_string(line) + ": " : std::string()) + "the number " + number +
              " is beyond the range of a double";
    } else {
      error = std::string("holds a value the game cannot read: ") + e.what();
    }
    return false;
  }
  return true;
}

std::string ShowJson(const json& j) {
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  // Texts the parser accepted are sound UTF-8; values built in code may not be.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace vz
