#pragma once
// The stamp of a slash that missed: "MISS" over the screens, with "TOO
// EARLY" or "TOO LATE" under it when the pattern tells which, and a dull
// thud (the object's AudioSource). It shows for Stay seconds of game time,
// then hides itself.
//
// The screens may hold their enemies high or low when a slash misses, and
// the stamp is there to be read while the red crosses show whom the slash
// did not reach: it goes to the first of its places that keeps clear of
// the enemies, or to the one that covers least of them. The first place is
// the one the rest of the screen leaves free; at any other, what stands
// there (the swipe prompt) gives way while the stamp shows.
#include <array>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/seq.h"
#include "platform/ui.h"

namespace vz {

class MissStamp : public Component {
  VZ_COMPONENT(MissStamp)
 public:
  Label* Hint = nullptr;
  GameObject* HintPanel = nullptr;  // behind the hint: shown with it only
  std::vector<Vec3> Places;         // canvas positions, the one preferred first
  std::vector<GameObject*> GiveWay;  // hidden while the stamp stands past its first place
  float Stay = 1.0f;

  // The hint for a timing of SlashTiming's kind: -1, 1 or 0.
  static std::string HintFor(int timing);
  // Of the rectangles `at` (the stamp at each place), the first that
  // overlaps none of `obstacles`, else the one overlapping them least;
  // -1 for none given.
  static int ClearestPlace(const std::vector<CanvasRect>& at, const std::vector<CanvasRect>& obstacles);

  // Shows the stamp again from its start, with the hint for `timing`, at
  // its first place.
  void Stamp(int timing);
  // As Stamp, at the place that keeps clearest of what the world draws in
  // `worldQuads`; the index of that place (0 without places).
  int StampClearOf(int timing, const std::vector<std::array<Vec2, 4>>& worldQuads);
  // What the stamp's pictures cover about its own position, in canvas
  // units, with or without its hint.
  CanvasRect Extent(bool withHint) const;

  void OnShow() override;

  static void Describe(TypeBuilder<MissStamp>& t);

 private:
  Seq StayDelay();
  std::vector<GameObject*> gaveWay_;  // hidden by this stamp, shown again when it goes
  // The canvas rectangle over a world quad on this screen; false with no
  // camera or canvas to tell.
  bool OnCanvas(const std::array<Vec2, 4>& quad, CanvasRect& out) const;
};

}  // namespace vz
