#include "app/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/object.h"
#include "platform/scene_order.h"
#include "platform/ui.h"

namespace vz {
namespace {

// Below this alpha a text is not yet (or no longer) there for the eye: a
// fade's first or last frames.
constexpr float kUnseenAlpha = 0.05f;

// A few pixels of slack: anti-aliasing and side bearings are not faults.
constexpr float kSlack = 3;
// A picture drawn over this much of a text or button hides it; over more
// than a sliver of it, it covers part of it.
constexpr float kHidden = 0.9f, kSliver = 0.02f;
constexpr float kHidingAlpha = 0.5f, kCoveringAlpha = 0.3f;
constexpr double kMinContrast = 3.0;
// Capitals at 1080 lines (see the header).
constexpr float kCapitalsAt1080 = 26;

bool Inside(const ScreenBox& inner, const ScreenBox& outer, float slack) {
  return inner.x0 >= outer.x0 - slack && inner.y0 >= outer.y0 - slack && inner.x1 <= outer.x1 + slack &&
         inner.y1 <= outer.y1 + slack;
}

bool Contains(const ScreenBox& b, float x, float y) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; }

// Overlapping by more than the slack both ways.
bool Overlap(const ScreenBox& a, const ScreenBox& b) {
  const ScreenBox i = Intersect(a, b);
  return i.Width() > 1 && i.Height() > 1;
}

ScreenBox Band(const LayoutItem& t) {
  ScreenBox all;
  for (const ScreenBox& l : t.lines) all = Union(all, l);
  return all;
}

std::string Named(const LayoutItem& it) {
  std::string s = it.path;
  if (it.kind == LayoutItem::Kind::Text) {
    std::string text = it.text;
    for (char& c : text)
      if (c == '\n') c = ' ';
    s += " \"" + text + "\"";
  }
  return s;
}

std::string Px(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.0f", static_cast<double>(v));
  return b;
}

bool IsUnder(const LayoutItem& p, const LayoutItem& of) {
  // A button's own pictures (a plate and its icon on one object) are part
  // of it, as those of its children are.
  if (p.path == of.path) return true;
  return p.path.size() > of.path.size() && p.path.compare(0, of.path.size(), of.path) == 0 &&
         p.path[of.path.size()] == '/';
}

double Linear(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const std::uint8_t* p) { return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]); }

// The median contrast of a text's strongest pixels (those the text changed
// most: its glyphs' cores, or the outline round them) against the same
// pixels without the text. A text that changed next to nothing is measured
// by its colour over what lies behind it.
double TextContrast(const LayoutItem& t, const Picture& with, const Picture& without) {
  struct Sample {
    int diff;
    double contrast;
  };
  std::vector<Sample> changed;
  double behind[3] = {0, 0, 0};
  long behindCount = 0;
  for (const ScreenBox& l : t.lines) {
    const int x0 = std::max(0, static_cast<int>(std::floor(l.x0))), x1 = std::min(with.w, static_cast<int>(std::ceil(l.x1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(l.y0))), y1 = std::min(with.h, static_cast<int>(std::ceil(l.y1)));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* a = with.At(x, y);
        const std::uint8_t* b = without.At(x, y);
        for (int k = 0; k < 3; ++k) behind[k] += b[k];
        ++behindCount;
        const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
        if (d >= 24) changed.push_back({d, ContrastRatio(a, b)});
      }
  }
  if (behindCount == 0) return 21;  // nothing of it on the screen: another finding
  if (changed.size() < 4) {
    std::uint8_t back[3], text[3];
    const float c[3] = {t.color.r, t.color.g, t.color.b};
    for (int k = 0; k < 3; ++k) {
      back[k] = static_cast<std::uint8_t>(behind[k] / static_cast<double>(behindCount));
      const double v = c[k] * 255.0 * t.color.a + back[k] * (1.0 - t.color.a);
      text[k] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
    }
    return ContrastRatio(text, back);
  }
  std::sort(changed.begin(), changed.end(), [](const Sample& p, const Sample& q) { return p.diff > q.diff; });
  changed.resize((changed.size() + 1) / 2);
  std::sort(changed.begin(), changed.end(), [](const Sample& p, const Sample& q) { return p.contrast < q.contrast; });
  return changed[changed.size() / 2].contrast;
}

}  // namespace

float CapitalsFloor(const LayoutScreen& screen) {
  const float lines = static_cast<float>(screen.h) / 1080.0f;
  const float aspect = static_cast<float>(screen.w) / static_cast<float>(screen.h);
  return kCapitalsAt1080 * lines * std::min(1.0f, aspect / (16.0f / 9.0f));
}

double ContrastRatio(const std::uint8_t* a, const std::uint8_t* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> FindLayoutFaults(const std::vector<LayoutItem>& items, const Picture& withText,
                                          const Picture& withoutText, const LayoutScreen& screen) {
  std::vector<std::string> faults;
  const ScreenBox whole{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
  const ScreenBox safe{static_cast<float>(screen.safe.left), static_cast<float>(screen.safe.top),
                       static_cast<float>(screen.w - screen.safe.right),
                       static_cast<float>(screen.h - screen.safe.bottom)};
  const float floor = CapitalsFloor(screen);
  const bool pictures = withText.w == screen.w && withText.h == screen.h && withoutText.w == screen.w &&
                        withoutText.h == screen.h;

  // What a later picture does to a text's or button's area: hides it, or
  // covers part of it (the first such picture, for the report).
  auto coverOf = [&](const LayoutItem& it, const ScreenBox& area, int& partly) {
    partly = -1;
    const float a = area.Area();
    if (a <= 0) return false;
    for (size_t k = 0; k < items.size(); ++k) {
      const LayoutItem& p = items[k];
      if (p.kind != LayoutItem::Kind::Picture || p.passing || p.order <= it.order || IsUnder(p, it)) continue;
      const float share = Intersect(p.box, area).Area() / a;
      if (share >= kHidden && p.alpha >= kHidingAlpha) return true;
      if (share > kSliver && p.alpha >= kCoveringAlpha && partly < 0) partly = static_cast<int>(k);
    }
    return false;
  };
  auto edges = [&](const LayoutItem& it, const ScreenBox& area) {
    if (!Inside(area, whole, 1)) faults.push_back(Named(it) + ": cut off by the screen's edge");
    else if (!Inside(area, safe, 1)) faults.push_back(Named(it) + ": reaches into the safe area's margin");
    if (it.panel >= 0 && !Inside(area, items[static_cast<size_t>(it.panel)].box, kSlack - 1))
      faults.push_back(Named(it) + ": sticks out of its panel " + items[static_cast<size_t>(it.panel)].path);
  };

  std::vector<size_t> shown;  // the texts a player can read now
  for (size_t i = 0; i < items.size(); ++i) {
    const LayoutItem& it = items[i];
    if (it.kind == LayoutItem::Kind::Picture) continue;
    // A text still faded out (a line waiting for its turn) is not seen yet.
    if (it.kind == LayoutItem::Kind::Text && it.color.a < kUnseenAlpha) continue;
    const ScreenBox area = it.kind == LayoutItem::Kind::Text ? Band(it) : it.box;
    // Wholly off the screen (a banner waiting to slide in) is not seen.
    if (area.Empty() || Intersect(area, whole).Empty()) continue;
    // A button over half the screen is a catch for presses beside a
    // window (a scrim), not a button to look at.
    if (it.kind == LayoutItem::Kind::Button && area.Area() > 0.5f * whole.Area()) continue;
    int partly = -1;
    if (coverOf(it, area, partly)) continue;
    edges(it, area);
    if (partly >= 0) faults.push_back(Named(it) + ": partly covered by " + items[static_cast<size_t>(partly)].path);
    if (it.kind != LayoutItem::Kind::Text) continue;
    shown.push_back(i);
    if (area.Width() > it.box.Width() + 2 * kSlack || area.x0 < it.box.x0 - kSlack || area.x1 > it.box.x1 + kSlack)
      faults.push_back(Named(it) + ": wider than its box (" + Px(area.Width()) + " px in " + Px(it.box.Width()) + ")");
    if (area.y0 < it.box.y0 - kSlack || area.y1 > it.box.y1 + kSlack)
      faults.push_back(Named(it) + ": taller than its box (" + std::to_string(it.lines.size()) + " lines in " +
                       Px(it.box.Height()) + " px)");
    if (it.capPx + 0.5f < floor)
      faults.push_back(Named(it) + ": too small (capitals " + Px(it.capPx) + " px, the floor is " + Px(floor) + ")");
    if (pictures) {
      const double c = TextContrast(it, withText, withoutText);
      if (c < kMinContrast) {
        char b[32];
        std::snprintf(b, sizeof b, "%.1f", c);
        faults.push_back(Named(it) + ": contrast " + b + ":1 against what is behind it (3:1 needed)");
      }
    }
  }
  for (size_t a = 0; a < shown.size(); ++a)
    for (size_t b = a + 1; b < shown.size(); ++b) {
      const LayoutItem& p = items[shown[a]];
      const LayoutItem& q = items[shown[b]];
      bool hit = false;
      for (const ScreenBox& l : p.lines)
        for (const ScreenBox& m : q.lines) hit = hit || Overlap(l, m);
      if (hit) faults.push_back(Named(p) + ": overlaps " + Named(q));
    }
  return faults;
}

std::vector<LayoutItem> CollectLayout(const DrawnLayout& drawn) {
  std::vector<LayoutItem> items;
  std::unordered_map<const Component*, size_t> pictureOf;  // an Image's item
  std::vector<const GameObject*> objects;
  int order = 0;
  for (const DrawnElement& e : drawn.elements) {
    if (!e.component || !e.component->gameObject) continue;
    LayoutItem it;
    it.path = e.component->gameObject->Path();
    it.order = order++;
    it.box = e.box;
    if (const auto* label = As<Label>(const_cast<Component*>(e.component))) {
      it.kind = LayoutItem::Kind::Text;
      it.text = label->Text;
      it.color = e.color;
      it.capPx = e.capHeight;
      for (const ScreenBox& l : e.lines)
        it.lines.push_back({l.x0, l.y0 + e.ascent - e.capHeight, l.x1, l.y0 + e.ascent});
    } else {
      it.kind = LayoutItem::Kind::Picture;
      it.alpha = e.alpha;
      for (const GameObject* o = e.component->gameObject; o && !it.passing; o = o->parent())
        it.passing = o->tag == kPassingTag;
      if (As<Image>(const_cast<Component*>(e.component))) pictureOf[e.component] = items.size();
    }
    items.push_back(std::move(it));
    objects.push_back(e.component->gameObject);
  }
  // A drawn picture whose object takes presses is a button.
  const size_t drawnCount = items.size();
  for (size_t i = 0; i < drawnCount; ++i) {
    const GameObject* obj = objects[i];
    const Button* button = obj->GetComponent<Button>();
    if (items[i].kind != LayoutItem::Kind::Picture || !button || !button->Visible()) continue;
    if (!As<Image>(const_cast<Component*>(drawn.elements[i].component))) continue;
    LayoutItem b = items[i];
    b.kind = LayoutItem::Kind::Button;
    items.push_back(std::move(b));
    objects.push_back(obj);
  }
  // The panel: the nearest picture up the tree, drawn before the item,
  // that holds the item's centre. A text's own object counts; a button's
  // picture is itself.
  for (size_t i = 0; i < items.size(); ++i) {
    LayoutItem& it = items[i];
    if (it.kind == LayoutItem::Kind::Picture) continue;
    const ScreenBox area = it.kind == LayoutItem::Kind::Text ? Band(it) : it.box;
    if (area.Empty()) continue;
    const float cx = (area.x0 + area.x1) * 0.5f, cy = (area.y0 + area.y1) * 0.5f;
    const GameObject* o = it.kind == LayoutItem::Kind::Text ? objects[i] : objects[i]->parent();
    for (; o && it.panel < 0; o = o->parent()) {
      const Image* img = o->GetComponent<Image>();
      if (!img) continue;
      auto found = pictureOf.find(img);
      if (found == pictureOf.end()) continue;
      const LayoutItem& p = items[found->second];
      if (p.order < it.order && Contains(p.box, cx, cy)) it.panel = static_cast<int>(found->second);
    }
  }
  return items;
}

}  // namespace vz
