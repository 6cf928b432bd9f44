/*
 * Places a miss stamp on the canvas where it covers the least of the given obstacles. StampClearOf
 * hides the stamp, sets the hint, measures the pictures, picks a place and shows it again. Showing
 * it runs OnShow, which plays the sound and starts the stay. gaveWay_ links the two ends: it
 * records what this stamp hid, so that the end of the stay or the next stamp can bring it back.
 */
#include "stage/miss_stamp.h"

#include <algorithm>
#include <limits>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/object_ops.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vz {

namespace {

// Rectangles that only touch count as clear. An overlap 4 wide and 2 high gives 8; both sides are
// tested because two negative ones would multiply to a positive area.
float OverlapArea(const CanvasRect& a, const CanvasRect& b) {
  const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
  return w > 0 && h > 0 ? w * h : 0;
}

// The first rectangle is copied whole, since merging it with the empty start value would draw that
// value's corners into the result.
void Grow(CanvasRect& r, const CanvasRect& by, bool& any) {
  if (!any) {
    r = by;
    any = true;
    return;
  }
  r.left = std::min(r.left, by.left);
  r.bottom = std::min(r.bottom, by.bottom);
  r.right = std::max(r.right, by.right);
  r.top = std::max(r.top, by.top);
}

}  // namespace

std::string MissStamp::HintFor(int timing) {
  if (timing < 0) return "TOO EARLY";
  if (timing > 0) return "TOO LATE";
  return "";
}

// An area under two obstacles counts twice. The strict comparison keeps the earlier place on a
// tie: covered areas of 8, 3 and 3 give index 1.
int MissStamp::ClearestPlace(const std::vector<CanvasRect>& at, const std::vector<CanvasRect>& obstacles) {
  int best = -1;
  float least = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < at.size(); ++i) {
    float covered = 0;
    for (const CanvasRect& o : obstacles) covered += OverlapArea(at[i], o);
    if (covered < least) {
      least = covered;
      best = static_cast<int>(i);
      if (covered == 0) break;
    }
  }
  return best;
}

// Walks the object tree with its own stack, adding up local positions. The stamp's own position is
// left out, so the result can be shifted to each candidate place. Skipping HintPanel skips its
// children too.
CanvasRect MissStamp::Extent(bool withHint) const {
  CanvasRect out;
  bool any = false;
  struct At {
    const GameObject* o;
    Vec2 offset;
  };
  std::vector<At> stack{{gameObject, {0, 0}}};
  while (!stack.empty()) {
    const At at = stack.back();
    stack.pop_back();
    if (at.o == HintPanel && !withHint) continue;
    if (const auto* image = at.o->GetComponent<Image>()) {
      const Vec2 half{image->DrawSize().x / 2, image->DrawSize().y / 2};
      Grow(out, {at.offset.x - half.x, at.offset.y - half.y, at.offset.x + half.x, at.offset.y + half.y}, any);
    }
    for (const GameObject* c : at.o->children())
      stack.push_back({c, {at.offset.x + c->localPosition.x, at.offset.y + c->localPosition.y}});
  }
  return out;
}

// Uses the nearest canvas above the stamp. The corners may come in any order, as the result is the
// upright box that holds all four.
bool MissStamp::OnCanvas(const std::array<Vec2, 4>& quad, CanvasRect& out) const {
  const Canvas* canvas = nullptr;
  for (const GameObject* o = gameObject->parent(); o && !canvas; o = o->parent()) canvas = o->GetComponent<Canvas>();
  const Camera* camera = MainCamera(scene());
  if (!canvas || !camera) return false;
  const Vec2 screen = ScreenShapeOf(engine()).size;
  bool any = false;
  for (const Vec2& p : quad) {
    const Vec2 c = canvas->ScreenToCanvas(camera->WorldToScreen(p, screen), screen);
    Grow(out, {c.x, c.y, c.x, c.y}, any);
  }
  return any;
}

void MissStamp::Stamp(int timing) { StampClearOf(timing, {}); }

int MissStamp::StampClearOf(int timing, const std::vector<std::array<Vec2, 4>>& worldQuads) {
  // Shown afresh, so its entrance and its stay start over.
  Show(gameObject, false);
  const bool hinted = timing != 0;
  if (Hint) Hint->Text = HintFor(timing);
  if (Hint) Show(Hint->gameObject, hinted);
  if (HintPanel) Show(HintPanel, hinted);
  int place = 0;
  if (!Places.empty()) {
    std::vector<CanvasRect> obstacles;
    for (const auto& q : worldQuads)
      if (CanvasRect r; OnCanvas(q, r)) obstacles.push_back(r);
    // The extent depends on the hint, so a stamp without one is measured smaller and may fit where
    // a hinted one would not.
    const CanvasRect extent = Extent(hinted);
    std::vector<CanvasRect> at;
    for (const Vec3& p : Places)
      at.push_back({p.x + extent.left, p.y + extent.bottom, p.x + extent.right, p.y + extent.top});
    place = std::max(ClearestPlace(at, obstacles), 0);
    gameObject->localPosition = Places[static_cast<size_t>(place)];
  }
  // What an earlier stamp still keeps hidden comes back before the list is emptied, or it would
  // stay hidden for good. Below, only objects active at this moment are recorded, so one hidden
  // for another reason is not shown when the stamp goes.
  for (GameObject* o : gaveWay_) Show(o, true);
  gaveWay_.clear();
  if (place > 0)
    for (GameObject* o : GiveWay)
      if (o && o->activeSelf()) {
        Show(o, false);
        gaveWay_.push_back(o);
      }
  Show(gameObject, true);
  return place;
}

void MissStamp::OnShow() {
  if (auto* sound = gameObject->GetComponent<AudioSource>()) sound->Play();
  StartSequence(StayDelay());
}

Seq MissStamp::StayDelay() {
  co_await Wait(Stay);
  Show(gameObject, false);
  for (GameObject* o : gaveWay_) Show(o, true);
  gaveWay_.clear();
}

void MissStamp::Describe(TypeBuilder<MissStamp>& t) {
  t.Field("Hint", &MissStamp::Hint)
      .Field("HintPanel", &MissStamp::HintPanel)
      .Field("Places", &MissStamp::Places)
      .Field("GiveWay", &MissStamp::GiveWay)
      .Field("Stay", &MissStamp::Stay).Above(0);
  t.Op("Stamp", &MissStamp::Stamp);
}

VZ_REGISTER(MissStamp)

}  // namespace vz
