/*
 * Finds a button by the component operation its click bindings call and works out whether a press
 * at its centre would land on it. CheckButtonQuery holds a query against the type registry alone,
 * while ButtonAnswers holds it against one button's live bindings and field values.
 * FindPressTarget joins ButtonAnswers with the press test over a whole scene. It does not check
 * the query itself, so a misspelt type just ends in "no such button"; running CheckButtonQuery
 * first gives the real reason.
 */
#include "platform/ui_press.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/numbers.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vz {
namespace {

// A whole token as a number; nothing before or after it.
std::optional<double> ParseNumber(const std::string& s) { return ParseDecimal(s); }

// Parses straight into 64 bits rather than through a double, which would round 9007199254740993 to
// 9007199254740992. Empty text, a leading plus, overflow and leftovers all give nullopt: "3.0"
// stops at the point.
std::optional<int64_t> ParseInteger(const std::string& s) {
  int64_t v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

// A binding's argument against the script's text. Numbers compare as the
// binding stores them, so "3", "3.0" and "0.1" mean what they say.
bool ArgMatches(const OpArg& a, const std::string& text) {
  if (auto* s = std::get_if<std::string>(&a)) return *s == text;
  const std::optional<double> n = ParseNumber(text);
  if (!n) return false;
  if (auto* i = std::get_if<int>(&a)) return *n == static_cast<double>(*i);
  // The text is narrowed to float first: 0.1 read as a double differs from the stored 0.1f
  // widened, so without the cast "0.1" would not match.
  if (auto* f = std::get_if<float>(&a)) return static_cast<float>(*n) == *f;
  return false;
}

// A described field's value (as the scene file would write it) against
// the script's text.
bool ValueMatches(const json& j, const std::string& text) {
  if (j.is_string()) return j.get<std::string>() == text;
  if (j.is_boolean()) {
    if (text == "true" || text == "1") return j.get<bool>();
    if (text == "false" || text == "0") return !j.get<bool>();
    return false;
  }
  // Must come before is_number, which is true for integers too. A whole-number field takes only
  // integer text, so "3.0" does not match 3 here although it does as an int argument.
  if (j.is_number_integer()) {
    const std::optional<int64_t> n = ParseInteger(text);
    return n && *n == j.get<int64_t>();
  }
  if (j.is_number()) {
    const std::optional<double> n = ParseNumber(text);
    return n && static_cast<float>(*n) == j.get<float>();
  }
  if (j.is_null()) return text == "null";
  return j.dump() == text;
}

// The component a call reaches, as CallOp finds it.
Component* CalledComponent(const ButtonCall& c) {
  if (!c.target || c.target->destroyed()) return nullptr;
  for (auto& comp : c.target->components())
    if (comp->Type().FindOp(c.op)) return comp.get();
  return nullptr;
}

// How far a button got towards being pressable, to report the nearest miss.
enum class Reach { Hidden, NotPressable, OffScreen, Covered, Pressable };

Reach PressPointAndReach(Scene& scene, Button& b, Vec2 screen, PressPoint& out) {
  // The button is filled in even on refusal; `at` keeps its default when hidden or not pressable,
  // as those return before it is computed.
  out = {&b, {}, {}};
  if (!b.Visible()) {
    out.refusal = "hidden";
    return Reach::Hidden;
  }
  if (!b.Interactable) {
    out.refusal = "not pressable";
    return Reach::NotPressable;
  }
  const Canvas* canvas = CanvasOf(*b.gameObject);
  out.at = canvas->CanvasToScreen(CanvasMatrix(*b.gameObject).Apply({0, 0}), screen);
  // Half-open bounds: on a window 800 wide, x = 799.5 is inside and 800 is not. Written as a
  // negated test so that a NaN coordinate also counts as off screen.
  if (!(out.at.x >= 0 && out.at.y >= 0 && out.at.x < screen.x && out.at.y < screen.y)) {
    out.refusal = "off screen";
    return Reach::OffScreen;
  }
  Button* top = TopmostButtonAt(scene, out.at, screen);
  if (!top) {
    // Its own centre is not in its hit box: it has none.
    out.refusal = "no hit box";
    return Reach::OffScreen;
  }
  if (top != &b) {
    out.refusal = "covered by " + top->gameObject->Path();
    return Reach::Covered;
  }
  return Reach::Pressable;
}

}  // namespace

bool CheckButtonQuery(const ButtonQuery& q, std::string& error) {
  const TypeInfo* t = TypeRegistry::Get().Find(q.type);
  if (!t) {
    error = "no component type \"" + q.type + "\"";
    return false;
  }
  const OpInfo* op = t->FindOp(q.op);
  if (!op) {
    error = q.type + " has no operation \"" + q.op + "\"";
    return false;
  }
  if (q.arg) {
    const std::string what = q.type + "." + q.op;
    switch (op->arg) {
      case ArgKind::None:
        error = what + " takes no argument";
        return false;
      case ArgKind::Int: {
        const std::optional<double> n = ParseNumber(*q.arg);
        // Whole values written with a fraction pass, as in ArgMatches: "3.0" is accepted, "3.5" is
        // refused.
        if (!n || *n != static_cast<double>(static_cast<int64_t>(*n))) {
          error = what + " takes an integer argument, not \"" + *q.arg + "\"";
          return false;
        }
        break;
      }
      case ArgKind::Float:
        if (!ParseNumber(*q.arg)) {
          error = what + " takes a number argument, not \"" + *q.arg + "\"";
          return false;
        }
        break;
      case ArgKind::String:
        break;
    }
  }
  if (!q.field.empty() && !t->FindField(q.field)) {
    error = q.type + " has no described field \"" + q.field + "\"";
    return false;
  }
  return true;
}

bool ButtonAnswers(const Button& b, const ButtonQuery& q) {
  for (const ButtonCall& call : b.OnClick) {
    if (call.op != q.op) continue;
    Component* comp = CalledComponent(call);
    // Only the first component binding the op counts: if that one is of another type, a later one
    // of the asked type does not answer.
    if (!comp || comp->Type().name != q.type) continue;
    if (q.arg && !ArgMatches(call.arg, *q.arg)) continue;
    if (!q.field.empty()) {
      const FieldInfo* f = comp->Type().FindField(q.field);
      if (!f) continue;
      json value;
      f->get(*comp, value);
      if (!ValueMatches(value, q.value)) continue;
    }
    return true;
  }
  return false;
}

PressPoint PressPointOf(Scene& scene, Button& b, Vec2 screenSize) {
  PressPoint p;
  PressPointAndReach(scene, b, screenSize, p);
  return p;
}

PressPoint FindPressTarget(Scene& scene, const ButtonQuery& q, Vec2 screenSize) {
  PressPoint best;
  best.refusal = "no such button";
  bool found = false, any = false;
  Reach bestReach = Reach::Hidden;
  scene.ForEachObject([&](GameObject* o) {
    // The return below leaves only this object's visit, so the flag turns the remaining visits
    // into no-ops and keeps the first pressable button.
    if (found) return;
    for (auto& comp : o->components()) {
      auto* b = dynamic_cast<Button*>(comp.get());
      if (!b || !ButtonAnswers(*b, q)) continue;
      PressPoint p;
      const Reach r = PressPointAndReach(scene, *b, screenSize, p);
      if (r == Reach::Pressable) {
        best = p;
        found = true;
        return;
      }
      // Strictly greater keeps the first of equals; `any` lets a hidden first match in, since
      // bestReach already starts at Hidden. Matches that are hidden, covered, then off screen
      // report the covered one.
      if (!any || r > bestReach) {
        best = p;
        bestReach = r;
        any = true;
      }
    }
  });
  return best;
}

}  // namespace vz
