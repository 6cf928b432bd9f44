#pragma once
// The per-ninja pictures that the roster, the lobby's hero figure and the
// unlock pop-ups put on their figures. A figure is a few objects stacked in
// place (a ninja's pose parts, back to front); each object carries an Image
// when the figure sits on a canvas, or a SpriteRenderer in the world, and
// the figure wears ninja n by taking picture n of one list per object.
//
// A ninja with no picture in a list is a content fault: the figure keeps
// what it wore and the log names the object and the field, so a table that
// gained a ninja the scene has no art for shows up at once.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/object.h"

namespace vz {

class SpriteReach;

// One list of pictures, by ninja number, and the field that holds it.
struct PerNinjaPictures {
  const char* field;
  const std::vector<SpriteRef>* pictures;
};

// Puts `sprite` on the object's Image, else on its SpriteRenderer; false
// when it has neither.
bool SetPicture(GameObject* obj, const SpriteRef& sprite);

// Dresses `parts[k]` in picture `no` of `lists[k]`, for every k. False, with
// one logged error naming `owner` and the field, when a list has no picture
// `no` (nothing changes then).
bool DressFigure(const GameObject& owner, const char* partsField, const std::vector<GameObject*>& parts,
                 const std::vector<PerNinjaPictures>& lists, int no);

// What the figure can show while it wears ninja `no`: picture `no` of each
// list, and not the parts' own pictures, which it replaces before they are
// drawn. A figure names every ninja's pictures, but only the worn one's
// pages need load with the scene; another ninja's load when he is first put
// on. Out of range, it adds nothing (DressFigure then changes nothing).
void ReachFigure(SpriteReach& reach, const std::vector<GameObject*>& parts, const std::vector<PerNinjaPictures>& lists,
                 int no);

// Load-time check: `parts` names exactly lists.size() objects, each with an
// Image or a SpriteRenderer, and every list holds a picture for each of the
// same ninjas (at least one).
bool CheckFigure(const char* partsField, const std::vector<GameObject*>& parts,
                 const std::vector<PerNinjaPictures>& lists, std::string& error);

}  // namespace vz
