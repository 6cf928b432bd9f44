#pragma once
// Finding a button by what it does rather than where it sits, for scripted
// presses that must survive the scene being rearranged: "the button that
// calls StageItem.SelectStage on the item whose StageNo is 3". And whether a
// finger could press it now - shown, pressable, on screen and not under
// another button - since a script that presses a button the player could
// not is testing nothing.
#include <optional>
#include <string>

#include "platform/math.h"

namespace vz {

class Button;
class Scene;

// A button one of whose click bindings calls operation `op` of a component
// of type `type` (the component the call reaches: the first on its target
// that binds `op`).
struct ButtonQuery {
  std::string type;
  std::string op;
  std::optional<std::string> arg;  // the binding's argument, as written
  std::string field;               // empty: no filter; else a described field of that component
  std::string value;               // ... and the value it must hold, as written
};

// Whether the query can ever match: the type is registered, binds the
// operation, takes an argument of the given kind, and describes the field.
// False with the reason in `error`.
bool CheckButtonQuery(const ButtonQuery& q, std::string& error);

// Whether one of the button's click bindings answers the query.
bool ButtonAnswers(const Button& b, const ButtonQuery& q);

// Where a finger would press the button (the centre of its hit box, in
// window pixels), or why it could not: "hidden", "not pressable",
// "off screen", "covered by PATH".
struct PressPoint {
  Button* button = nullptr;
  Vec2 at{};
  std::string refusal;  // empty: pressable at `at`
};
PressPoint PressPointOf(Scene& scene, Button& b, Vec2 screenSize);

// The first button in scene order that answers the query and can be
// pressed. When none can, the refusal of the one that came closest (then
// the first): hidden, then not pressable, then off screen, then covered;
// "no such button" when none answers at all.
PressPoint FindPressTarget(Scene& scene, const ButtonQuery& q, Vec2 screenSize);

}  // namespace vz
