#pragma once
// Reading a JSON content file into a document, with every way the text can
// be unfit turned into a message instead of an exception: a syntax fault, a
// number beyond a double's range ("1e400"), or lists and objects nested so
// deep that the JSON library's own recursive steps (copying a value,
// printing it for a message) would run out of stack.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/reflect.h"

namespace vz {

// Deepest nesting of lists and objects a content file may have. A scene
// nests 256 objects in about 520 levels (each object and its "children"
// list); no hand-written file comes near this, and the library's recursion
// stays within a few hundred kilobytes of stack at it, sanitizers included.
inline constexpr int kMaxJsonDepth = 1024;

// The deepest nesting of lists and objects in `text` and the line it is
// reached on; strings are skipped, so a bracket inside a text never counts.
struct JsonDepth {
  int depth = 0;
  int line = 1;
};
JsonDepth DeepestNesting(std::string_view text);

// Parses `text`; false with `error` describing the fault (without the file
// name, which the caller puts first). Never throws.
bool ParseJsonText(std::string_view text, json& out, std::string& error);

// What a message may quote of a value: scalars as written, lists and
// objects only by their kind, so that a message never prints a whole
// subtree.
std::string ShowJson(const json& j);

}  // namespace vz
