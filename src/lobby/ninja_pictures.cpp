/*
 * Puts a numbered ninja's pictures on a figure made of several objects, where list k always
 * belongs to part k. CheckFigure tests that pairing at load, ReachFigure names the pictures needed
 * for one ninja, and DressFigure puts them on. All three work on the caller's lists through
 * pointers and keep no state of their own.
 */
#include "lobby/ninja_pictures.h"

#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene_sprites.h"
#include "platform/ui.h"

namespace vz {

// Image is tried first, so an object that has both components changes only its Image.
bool SetPicture(GameObject* obj, const SpriteRef& sprite) {
  if (!obj || obj->destroyed()) return false;
  if (auto* image = obj->GetComponent<Image>()) {
    image->Sprite = sprite;
    return true;
  }
  if (auto* renderer = obj->GetComponent<SpriteRenderer>()) {
    renderer->Sprite = sprite;
    return true;
  }
  return false;
}

bool DressFigure(const GameObject& owner, const char* partsField, const std::vector<GameObject*>& parts,
                 const std::vector<PerNinjaPictures>& lists, int no) {
  if (parts.empty()) return true;  // a figure without parts wears nothing
  // All lists are tested before any part is touched, so a figure cannot end up wearing two ninjas.
  // With lists of 15, 15 and 14 pictures, ninja 14 is refused whole.
  for (const PerNinjaPictures& list : lists) {
    if (no < 0 || no >= static_cast<int>(list.pictures->size())) {
      LogError(std::string(owner.Path()) + ": no picture for ninja " + std::to_string(no) + " in field " +
               list.field + " (it has " + std::to_string(list.pictures->size()) + ")");
      return false;
    }
  }
  // A part that cannot wear its picture is logged and skipped; the others are still dressed and
  // the result stays true.
  for (size_t k = 0; k < lists.size() && k < parts.size(); ++k)
    if (!SetPicture(parts[k], (*lists[k].pictures)[no]))
      LogError(std::string(owner.Path()) + ": " + partsField + " entry " + std::to_string(k) +
               " has no Image or SpriteRenderer to wear the picture");
  return true;
}

void ReachFigure(SpriteReach& reach, const std::vector<GameObject*>& parts, const std::vector<PerNinjaPictures>& lists,
                 int no) {
  for (size_t k = 0; k < lists.size() && k < parts.size(); ++k) {
    const std::vector<SpriteRef>& list = *lists[k].pictures;
    if (no < 0 || no >= static_cast<int>(list.size())) continue;
    reach.Add(list[static_cast<size_t>(no)]);
    const GameObject* part = parts[k];
    if (!part || part->destroyed()) continue;
    // Reports the same component SetPicture would pick, Image before SpriteRenderer, so that the
    // one marked as dressed is the one whose own picture gets replaced.
    if (const auto* image = part->GetComponent<Image>()) reach.Dressed(image);
    else if (const auto* renderer = part->GetComponent<SpriteRenderer>()) reach.Dressed(renderer);
  }
}

bool CheckFigure(const char* partsField, const std::vector<GameObject*>& parts,
                 const std::vector<PerNinjaPictures>& lists, std::string& error) {
  if (parts.size() != lists.size()) {
    error = std::string(partsField) + ": names " + std::to_string(parts.size()) + " objects; the figure has " +
            std::to_string(lists.size()) + " parts, one per picture list";
    return false;
  }
  for (size_t k = 0; k < parts.size(); ++k) {
    if (!parts[k]) {
      error = std::string(partsField) + ": entry " + std::to_string(k) + " names no object";
      return false;
    }
    if (!parts[k]->GetComponent<Image>() && !parts[k]->GetComponent<SpriteRenderer>()) {
      error = std::string(partsField) + ": entry " + std::to_string(k) + " (\"" + parts[k]->Path() +
              "\") has no Image or SpriteRenderer";
      return false;
    }
  }
  for (const PerNinjaPictures& list : lists) {
    // Emptiness is tested before the lengths are compared, so an empty first list is reported as
    // empty and does not become the measure for the rest.
    if (list.pictures->empty()) {
      error = std::string(list.field) + ": no pictures (one per ninja, by number)";
      return false;
    }
    if (list.pictures->size() != lists.front().pictures->size()) {
      error = std::string(list.field) + ": holds " + std::to_string(list.pictures->size()) + " pictures, " +
              lists.front().field + " " + std::to_string(lists.front().pictures->size()) +
              "; give every part a picture for each ninja";
      return false;
    }
  }
  return true;
}

}  // namespace vz
