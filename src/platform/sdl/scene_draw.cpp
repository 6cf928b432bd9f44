#include "platform/sdl/scene_draw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/scene_order.h"
#include "platform/sdl/atlas_pages.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font.h"
#include "platform/ui.h"

namespace vz {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The part of a sprite's page it is drawn from, the width cut to `fraction`
// (a bar's fill shows the left part of its picture).
SDL_FRect SpriteSource(const PageSprite& s, float fraction) {
  return {static_cast<float>(s.rect.x), static_cast<float>(s.rect.y), s.rect.w * fraction, static_cast<float>(s.rect.h)};
}

// The screen corners of a centred w x h box under `m` (local y up).
void BoxCorners(const Affine2D& m, float x0, float y0, float x1, float y1, Vec2 (&out)[4]) {
  out[0] = m.Apply({x0, y0});
  out[1] = m.Apply({x1, y0});
  out[2] = m.Apply({x1, y1});
  out[3] = m.Apply({x0, y1});
}

bool OffTarget(const Vec2 (&q)[4], Vec2 target) {
  float minX = q[0].x, maxX = q[0].x, minY = q[0].y, maxY = q[0].y;
  for (const Vec2& p : q) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return maxX < 0 || maxY < 0 || minX > target.x || minY > target.y;
}

constexpr float kRadToDeg = 57.29577951308232f;

// The corners of the part `content` of a whole sprite drawn onto corners
// `q` (bottom-left, bottom-right, top-right, top-left of the unflipped
// picture), and that part's source on the page. A mirrored picture shows
// its part mirrored.
void ContentQuad(const PageSprite& s, bool flipX, bool flipY, const Vec2 (&q)[4], Vec2 (&out)[4], SDL_FRect& src) {
  const float w = static_cast<float>(s.rect.w), h = static_cast<float>(s.rect.h);
  float u0 = s.content.x / w, u1 = (s.content.x + s.content.w) / w;  // from the left
  float t0 = s.content.y / h, t1 = (s.content.y + s.content.h) / h;  // from the top
  if (flipX) std::tie(u0, u1) = std::pair(1 - u1, 1 - u0);
  if (flipY) std::tie(t0, t1) = std::pair(1 - t1, 1 - t0);
  const Vec2 across = q[2] - q[3], down = q[0] - q[3];
  auto at = [&](float u, float t) { return q[3] + across * u + down * t; };
  out[0] = at(u0, t1);
  out[1] = at(u1, t1);
  out[2] = at(u1, t0);
  out[3] = at(u0, t0);
  src = {static_cast<float>(s.rect.x + s.content.x), static_cast<float>(s.rect.y + s.content.y),
         static_cast<float>(s.content.w), static_cast<float>(s.content.h)};
}

bool Trimmed(const PageSprite& s) { return s.content.w < s.rect.w || s.content.h < s.rect.h; }

ScreenBox Bounds(const Vec2 (&q)[4]) {
  ScreenBox b{q[0].x, q[0].y, q[0].x, q[0].y};
  for (const Vec2& p : q) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

ScreenBox ScreenBounds(const Affine2D& m, float x0, float y0, float x1, float y1) {
  Vec2 q[4];
  BoxCorners(m, x0, y0, x1, y1, q);
  return Bounds(q);
}

}  // namespace

void SceneDrawer::WarnOnce(const std::string& message) {
  if (warned_.insert(message).second) LogWarn(message);
}

void SceneDrawer::Drawing(std::string_view sprite, const SDL_Rect& rect) {
  drawing_ = sprite;
  drawingRect_ = rect;
  drawingPx_ = 0;
}

void SceneDrawer::Flush() {
  if (!vertices_.empty()) {
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++draws_;
    double area = 0;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
      const SDL_FPoint a = vertices_[static_cast<size_t>(indices_[i])].position;
      const SDL_FPoint b = vertices_[static_cast<size_t>(indices_[i + 1])].position;
      const SDL_FPoint c = vertices_[static_cast<size_t>(indices_[i + 2])].position;
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
    }
    Count(area, true);
    if (list_)
      list_->Mesh({}, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                  static_cast<int>(indices_.size()));
  }
  vertices_.clear();
  indices_.clear();
}

void SceneDrawer::Count(double pixels, bool blended) { (blended ? blendedPixels_ : opaquePixels_) += pixels; }

namespace {

// Of a w x h box centred at c, the area on a target of size t.
double OnTarget(Vec2 c, float w, float h, Vec2 t) {
  const double x0 = std::max(0.0, static_cast<double>(c.x - w * 0.5f)), x1 = std::min<double>(t.x, c.x + w * 0.5f);
  const double y0 = std::max(0.0, static_cast<double>(c.y - h * 0.5f)), y1 = std::min<double>(t.y, c.y + h * 0.5f);
  return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0.0;
}

}  // namespace

void SceneDrawer::Quad(SDL_Texture* texture, SDL_FRect src, float texW, float texH, const Vec2 (&q)[4],
                       SDL_Color color, bool flipX, bool flipY, bool opaque) {
  if (!texture || color.a == 0 || src.w <= 0 || src.h <= 0 || OffTarget(q, target_)) return;
  if (src.x < 0 || src.y < 0 || src.x + src.w > texW || src.y + src.h > texH) {
    // A sprite of a sparse page has a texture of its visible box alone: what
    // of its rectangle lies outside that texture is see-through, and is left
    // out rather than stretched over the rest.
    const float x0 = std::max(src.x, 0.0f), y0 = std::max(src.y, 0.0f);
    const float x1 = std::min(src.x + src.w, texW), y1 = std::min(src.y + src.h, texH);
    if (x1 <= x0 || y1 <= y0) return;
    float u0 = (x0 - src.x) / src.w, u1 = (x1 - src.x) / src.w;  // from the left
    float t0 = (y0 - src.y) / src.h, t1 = (y1 - src.y) / src.h;  // from the top
    if (flipX) std::tie(u0, u1) = std::pair(1 - u1, 1 - u0);
    if (flipY) std::tie(t0, t1) = std::pair(1 - t1, 1 - t0);
    const Vec2 across = q[2] - q[3], down = q[0] - q[3];
    auto at = [&](float u, float t) { return q[3] + across * u + down * t; };
    const Vec2 part[4] = {at(u0, t1), at(u1, t1), at(u1, t0), at(u0, t0)};
    Quad(texture, SDL_FRect{x0, y0, x1 - x0, y1 - y0}, texW, texH, part, color, flipX, flipY, opaque);
    return;
  }
  color = Tint(color);
  const Vec2 ex = q[1] - q[0], ey = q[3] - q[0];
  const float w = ex.Length(), h = ey.Length();
  if (w < 1e-3f || h < 1e-3f) return;
  const bool blend = !(opaque && color.a == 255);
  // The page's other sprites blend; the mode is taken with each draw.
  struct BlendFor {
    SDL_Texture* t;
    bool copy;
    BlendFor(SDL_Texture* texture, bool c) : t(texture), copy(c) {
      if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    ~BlendFor() {
      if (copy) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
  } mode(texture, !blend);
  const float dot = ex.x * ey.x + ex.y * ey.y;
  if (std::fabs(dot) > 1e-3f * w * h) {
    // Skewed (a rotated child of a parent scaled unevenly): two triangles.
    float u0 = src.x / texW, u1 = (src.x + src.w) / texW, v0 = src.y / texH, v1 = (src.y + src.h) / texH;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const SDL_Vertex v[4] = {{{q[0].x, q[0].y}, color, {u0, v1}},
                             {{q[1].x, q[1].y}, color, {u1, v1}},
                             {{q[2].x, q[2].y}, color, {u1, v0}},
                             {{q[3].x, q[3].y}, color, {u0, v0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
    ++draws_;
    Count(std::fabs(ex.x * ey.y - ex.y * ey.x), blend);
    if (list_ && drawingPx_ == 0) {
      // Texture coordinates across the sprite's own rectangle.
      SDL_Vertex rel[4];
      for (int i = 0; i < 4; ++i) {
        rel[i] = v[i];
        rel[i].tex_coord.x = (v[i].tex_coord.x * texW - drawingRect_.x) / drawingRect_.w;
        rel[i].tex_coord.y = (v[i].tex_coord.y * texH - drawingRect_.y) / drawingRect_.h;
      }
      list_->Mesh(drawing_, rel, 4, idx, 6);
    }
    return;
  }
  // The picture's top edge runs from q[3] to q[2]; on screen (y down) that
  // is "up" unless the quad is mirrored, which a vertical flip restores.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const bool mirrored = ex.x * ey.y - ex.y * ey.x > 0;
  int flip = flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  if (flipY != mirrored) flip |= SDL_FLIP_VERTICAL;
  double angle = std::atan2(ex.y, ex.x) * kRadToDeg;
  if (std::fabs(angle) < 1e-3) angle = 0;
  const Vec2 c = (q[0] + q[2]) * 0.5f;
  const SDL_FRect dst{c.x - w * 0.5f, c.y - h * 0.5f, w, h};
  const SDL_Rect isrc{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                      std::max(1, static_cast<int>(std::lround(src.w))), std::max(1, static_cast<int>(std::lround(src.h)))};
  // Texel for pixel: upright, unscaled and on whole pixels, every pixel's
  // centre falls on a texel's centre, where linear filtering reads that
  // texel alone. Sampled nearest it is the same picture at a fraction of
  // the software rasteriser's cost (the sky is such a copy). The texture's
  // filter is its own state, not the draw's: the draws before and this one
  // are sent first.
  const bool texelForPixel = exact_ && angle == 0 && std::fabs(w - static_cast<float>(isrc.w)) < 1e-3f &&
                             std::fabs(h - static_cast<float>(isrc.h)) < 1e-3f &&
                             std::fabs(dst.x - std::round(dst.x)) < 1e-3f && std::fabs(dst.y - std::round(dst.y)) < 1e-3f &&
                             src.x == static_cast<float>(isrc.x) && src.y == static_cast<float>(isrc.y);
  if (texelForPixel) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  if (angle == 0 && flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &isrc, &dst);
  else SDL_RenderCopyExF(renderer_, texture, &isrc, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (texelForPixel) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  ++draws_;
  Count(angle == 0 ? OnTarget(c, w, h, target_) : static_cast<double>(w) * h, blend);
  if (list_) {
    if (drawingPx_ > 0) {
      list_->Label(drawing_, drawingPx_, dst, angle, flip, color);
    } else {
      const SDL_FRect within{static_cast<float>(isrc.x - drawingRect_.x) * listScale_.x,
                             static_cast<float>(isrc.y - drawingRect_.y) * listScale_.y,
                             static_cast<float>(isrc.w) * listScale_.x, static_cast<float>(isrc.h) * listScale_.y};
      list_->Sprite(drawing_, within, dst, angle, flip, color);
    }
  }
}

void SceneDrawer::Fill(const Vec2 (&q)[4], SDL_Color color) {
  if (color.a == 0 || OffTarget(q, target_)) return;
  color = Tint(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (q[0].y == q[1].y && q[0].x == q[3].x) {
    const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
    const float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
    const SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
    ++draws_;
    Count(OnTarget({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, x1 - x0, y1 - y0, target_), true);
    if (list_) list_->Fill(r, color);
    return;
  }
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{{q[i].x, q[i].y}, color, {0, 0}});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
  Flush();
}

SDL_Color SceneDrawer::Tint(SDL_Color c) const {
  if (dim_ >= 1) return c;
  const auto scale = [&](Uint8 v) { return static_cast<Uint8>(std::lround(v * dim_)); };
  return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

Color SceneDrawer::Dimmed(Color c) const { return dim_ >= 1 ? c : Color{c.r * dim_, c.g * dim_, c.b * dim_, c.a}; }

void SceneDrawer::BeginFrame(Scene& scene, Scene* overlay, Vec2 target, bool allowed) {
  wash_ = nullptr;
  dim_ = 1;
  if (!allowed) return;
  const uint64_t frame = scene.engine().time.frameCount;
  const auto find = [&](Scene& layer) {
    CollectUiElements(layer, items_);
    for (size_t i = items_.size(); i-- > 0;) {
      auto* img = As<Image>(items_[i]);
      if (!img) continue;
      const Canvas* canvas = CanvasOf(*img->gameObject);
      if (!canvas) continue;
      const SDL_Color color = ToSdl(img->DrawColor(frame));
      if (color.r != 0 || color.g != 0 || color.b != 0 || color.a == 0 || color.a == 255) continue;
      // Black over its whole box: a sprite that is opaque everywhere (and
      // drawable now, as the wash drawn would be), or none.
      if (img->Sprite && !(atlas_.Opaque(img->Sprite.name) && atlas_.Drawable(img->Sprite.name))) continue;
      const Vec2 size = img->DrawSize();
      const Affine2D m = canvas->CanvasToScreenMatrix(target) * CanvasMatrix(*img->gameObject);
      Vec2 q[4];
      BoxCorners(m, -size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f, q);
      if (!(q[0].y == q[1].y && q[0].x == q[3].x)) continue;
      const float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
      const float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
      if (x0 > 0 || y0 > 0 || x1 < target.x || y1 < target.y) continue;
      wash_ = img;
      dim_ = 1.0f - static_cast<float>(color.a) / 255.0f;
      return true;
    }
    return false;
  };
  // The topmost wash; the overlay is drawn over the scene.
  if (overlay && find(*overlay)) return;
  find(scene);
}

void SceneDrawer::DrawPicture(const PageSprite& ps, const Vec2 (&q)[4], SDL_Color color, const AtlasRect* shape) {
  const AtlasRect* r = shape ? shape : atlas_.Rect(drawing_);
  const float texW = 1 / ps.invW, texH = 1 / ps.invH;
  const bool upright = q[0].y == q[1].y && q[0].x == q[3].x && q[3].y < q[0].y && q[0].x < q[1].x;
  if (!exact_ || !r || r->sw == 0 || color.a != 255 || !upright) {
    if (exact_ && Trimmed(ps)) {
      Vec2 part[4];
      SDL_FRect src;
      ContentQuad(ps, false, false, q, part, src);
      Quad(ps.texture, src, texW, texH, part, color, false, false, ps.opaque);
    } else {
      Quad(ps.texture, SpriteSource(ps, 1), texW, texH, q, color, false, false, ps.opaque);
    }
    return;
  }
  // The opaque box, and around it the rest of the part that can show: the
  // bands above and below across the whole part, those left and right
  // beside the box.
  const SDL_Rect c = ps.content, b{r->sx, r->sy, r->sw, r->sh};
  const SDL_Rect parts[5] = {b,
                             {c.x, c.y, c.w, b.y - c.y},
                             {c.x, b.y + b.h, c.w, c.y + c.h - (b.y + b.h)},
                             {c.x, b.y, b.x - c.x, b.h},
                             {b.x + b.w, b.y, c.x + c.w - (b.x + b.w), b.h}};
  for (int i = 0; i < 5; ++i) {
    if (parts[i].w <= 0 || parts[i].h <= 0) continue;
    PageSprite part = ps;
    part.content = parts[i];
    Vec2 corners[4];
    SDL_FRect src;
    ContentQuad(part, false, false, q, corners, src);
    Quad(ps.texture, src, texW, texH, corners, color, false, false, i == 0);
  }
}

bool SceneDrawer::Prescaled(const PageSprite& ps, const Vec2 (&q)[4], PageSprite& out, AtlasRect& shape) {
  const AtlasRect* r = atlas_.Rect(drawing_);
  if (!exact_ || !r) return false;
  const bool upright = q[0].y == q[1].y && q[0].x == q[3].x && q[3].y < q[0].y && q[0].x < q[1].x;
  const auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
  if (!upright || !whole(q[3].x) || !whole(q[3].y) || !whole(q[1].x) || !whole(q[1].y)) return false;
  const int w = static_cast<int>(std::lround(q[1].x - q[0].x)), h = static_cast<int>(std::lround(q[0].y - q[3].y));
  // Nor is one drawn at over four times its own texels (a plain square
  // stretched over the screen): its copy would hold that much more than the
  // art itself, a screen's worth of memory for a wash.
  if ((w == r->w && h == r->h) || static_cast<double>(w) * h < target_.x * target_.y / 10 || w > 4096 || h > 4096 ||
      static_cast<double>(w) * h > 4.0 * r->w * r->h)
    return false;
  auto it = std::find_if(scaled_.begin(), scaled_.end(),
                         [&](const Scaled& s) { return s.sprite == drawing_ && s.w == w && s.h == h; });
  if (it == scaled_.end()) {
    // Seen at this size for the first time: it may be moving or growing.
    scaled_.push_back({std::string(drawing_), w, h, nullptr, frame_});
    return false;
  }
  const bool again = it->lastFrame + 1 >= frame_;
  it->lastFrame = frame_;
  if (!it->texture) {
    if (!again || !SDL_RenderTargetSupported(renderer_)) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    // The sprite, filtered as it would be on screen (the box's corner is a
    // whole pixel there too), its colour and alpha as they are.
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_RenderFlush(renderer_);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
      SDL_DestroyTexture(t);
      return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(ps.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(ps.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(ps.texture, 255);
    const SDL_Rect src = ps.rect, dst{0, 0, w, h};
    int texW = 0, texH = 0;
    SDL_QueryTexture(ps.texture, nullptr, nullptr, &texW, &texH);
    if (src.x >= 0 && src.y >= 0 && src.x + src.w <= texW && src.y + src.h <= texH) {
      SDL_RenderCopy(renderer_, ps.texture, &src, &dst);
    } else {
      // A sprite of a sparse page: its texture holds the box that can show.
      const SDL_Rect all{0, 0, texW, texH};
      SDL_Rect inside;
      if (SDL_IntersectRect(&src, &all, &inside)) {
        const float sx = static_cast<float>(w) / src.w, sy = static_cast<float>(h) / src.h;
        const SDL_FRect part{(inside.x - src.x) * sx, (inside.y - src.y) * sy, inside.w * sx, inside.h * sy};
        SDL_RenderCopyF(renderer_, ps.texture, &inside, &part);
      }
    }
    SDL_RenderFlush(renderer_);
    SDL_SetTextureBlendMode(ps.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    it->texture = t;
    LogDebug("art: \"" + it->sprite + "\" scaled ahead to " + std::to_string(w) + "x" + std::to_string(h));
  }
  const float sx = static_cast<float>(w) / r->w, sy = static_cast<float>(h) / r->h;
  out = PageSprite{it->texture, SDL_Rect{0, 0, w, h}, 1.0f / w, 1.0f / h, r->opaque, SDL_Rect{0, 0, w, h}};
  shape = AtlasRect{};
  shape.w = w;
  shape.h = h;
  shape.opaque = r->opaque;
  shape.solidFrom = r->opaque ? 0 : h;
  if (r->sw > 0) {
    // Its texels sample the sprite at their centres, which must lie in the
    // sprite's opaque box for them to be opaque.
    const int x0 = static_cast<int>(std::ceil(r->sx * sx - 0.5f)), x1 = static_cast<int>(std::floor((r->sx + r->sw) * sx - 0.5f));
    const int y0 = static_cast<int>(std::ceil(r->sy * sy - 0.5f)), y1 = static_cast<int>(std::floor((r->sy + r->sh) * sy - 0.5f));
    if (x1 > x0 && y1 > y0) {
      shape.sx = x0;
      shape.sy = y0;
      shape.sw = x1 - x0 + 1;
      shape.sh = y1 - y0 + 1;
    }
  }
  return true;
}

void SceneDrawer::DropPrescaled(bool all) {
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (all || it->lastFrame + 2 < frame_) {
      if (it->texture) SDL_DestroyTexture(it->texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

void SceneDrawer::DrawWorld(Scene& scene, const Camera& camera, Vec2 target, double now) {
  target_ = target;
  const Affine2D m = camera.WorldToScreenMatrix(target);
  const float ppu = camera.PixelsPerUnit(target);
  CollectWorldRenderers(scene, items_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_Rect area{0, 0, static_cast<int>(target.x), static_cast<int>(target.y)};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &area);
  const size_t first = FirstUncovered(m, area);
  // Of the sprite covering the view (the sky), the rows the bands in front
  // hide are not drawn either.
  const float skyCut = exact_ && first < items_.size() && As<SpriteRenderer>(items_[first])
                           ? BandsCoverFrom(m, area, first)
                           : std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < first; ++i)
    if (As<SpriteRenderer>(items_[i])) ++covered_;
  FindOccluders(m, first);
  for (size_t i = first; i < items_.size(); ++i) {
    Component* c = items_[i];
    if (auto* s = As<SpriteRenderer>(c)) {
      if (!s->Sprite || s->Color.a <= 0) continue;
      std::array<Vec2, 4> world;
      if (!s->WorldQuad(world)) continue;
      Vec2 q[4];
      for (int i = 0; i < 4; ++i) q[i] = m.Apply(world[i]);
      // Off the view it is not asked for: its page need not be loaded.
      if (OffTarget(q, target_)) continue;
      const PageSprite ps = atlas_.Find(s->Sprite.name);
      if (!ps.texture) {
        if (!atlas_.Has(s->Sprite.name))
          WarnOnce("sprite \"" + s->Sprite.name + "\" of " + s->gameObject->Path() + " is not in the art atlas");
        continue;  // or its page is still loading
      }
      Drawing(s->Sprite.name, ps.rect);
      if (i == first && std::isfinite(skyCut) && !s->FlipY && q[3].y < q[0].y) {
        // Its rows down to the cut, whole rows, as they lie in the whole.
        PageSprite upper = ps;
        const float t = std::clamp((skyCut - q[3].y) / (q[0].y - q[3].y), 0.0f, 1.0f);
        upper.content = {0, 0, ps.rect.w, std::clamp(static_cast<int>(std::ceil(t * ps.rect.h)), 1, ps.rect.h)};
        Vec2 part[4];
        SDL_FRect src;
        ContentQuad(upper, s->FlipX, false, q, part, src);
        DrawSprite(i, ps, src, part, ToSdl(s->Color), s->FlipX, false);
      } else if (exact_ && Trimmed(ps)) {
        // Only the part that can show: the rest is see-through.
        Vec2 part[4];
        SDL_FRect src;
        ContentQuad(ps, s->FlipX, s->FlipY, q, part, src);
        DrawSprite(i, ps, src, part, ToSdl(s->Color), s->FlipX, s->FlipY);
      } else {
        DrawSprite(i, ps, SpriteSource(ps, 1), q, ToSdl(s->Color), s->FlipX, s->FlipY);
      }
    } else if (auto* t = As<TrailRenderer>(c)) {
      const int n = t->PointCount();
      if (n < 2) continue;
      // A ribbon: each point gets two vertices across the path, as wide as
      // the trail is at that point's age.
      Vec2 normal{0, 1};
      for (int i = 0; i < n; ++i) {
        const Vec2 prev = m.Apply(t->PointAt(std::max(0, i - 1)).position);
        const Vec2 next = m.Apply(t->PointAt(std::min(n - 1, i + 1)).position);
        const Vec2 d = next - prev;
        const float len = d.Length();
        if (len > 1e-4f) normal = {-d.y / len, d.x / len};
        const TrailRenderer::Point& p = t->PointAt(i);
        const double age = now - p.born;
        const float half = t->WidthAt(age) * ppu * 0.5f;
        const Vec2 centre = m.Apply(p.position);
        const SDL_Color col = Tint(ToSdl(t->ColorAt(age)));
        vertices_.push_back(SDL_Vertex{{centre.x + normal.x * half, centre.y + normal.y * half}, col, {0, 0}});
        vertices_.push_back(SDL_Vertex{{centre.x - normal.x * half, centre.y - normal.y * half}, col, {0, 0}});
      }
      for (int i = 0; i + 1 < n; ++i)
        for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(2 * i + k);
      Flush();
    }
  }
}

void SceneDrawer::FindOccluders(const Affine2D& m, size_t first) {
  occluders_.clear();
  if (!exact_) return;
  for (size_t i = first; i < items_.size(); ++i) {
    auto* s = As<SpriteRenderer>(items_[i]);
    if (!s || !s->Sprite || ToSdl(s->Color).a != 255 || !atlas_.Opaque(s->Sprite.name)) continue;
    // Only what will surely be drawn this frame hides anything.
    if (!atlas_.Drawable(s->Sprite.name)) continue;
    std::array<Vec2, 4> world;
    if (!s->WorldQuad(world)) continue;
    Vec2 q[4];
    for (int k = 0; k < 4; ++k) q[k] = m.Apply(world[k]);
    const bool upright = (q[0].y == q[1].y && q[0].x == q[3].x) || (q[0].x == q[1].x && q[0].y == q[3].y);
    if (!upright || OffTarget(q, target_)) continue;
    // A pixel more inside on every side than its edges: the pixels it
    // draws are those whose centres it covers.
    const float x0 = std::min({q[0].x, q[1].x, q[2].x}) + 1, x1 = std::max({q[0].x, q[1].x, q[2].x}) - 1;
    const float y0 = std::min({q[0].y, q[1].y, q[2].y}) + 1, y1 = std::max({q[0].y, q[1].y, q[2].y}) - 1;
    if (x1 - x0 >= 8 && y1 - y0 >= 8) occluders_.push_back({i, x0, y0, x1, y1});
  }
}

void SceneDrawer::DrawSprite(size_t item, const PageSprite& ps, SDL_FRect src, const Vec2 (&q)[4], SDL_Color color,
                             bool flipX, bool flipY, const AtlasRect* shape) {
  if (!shape) shape = atlas_.Rect(drawing_);
  const float texW = 1 / ps.invW, texH = 1 / ps.invH;
  const auto whole = [&] { Quad(ps.texture, src, texW, texH, q, color, flipX, flipY, ps.opaque); };
  // Upright, right way up and not mirrored: q[3] is the top-left corner.
  const bool plain = exact_ && !flipX && !flipY && q[0].y == q[1].y && q[0].x == q[3].x && q[3].y < q[0].y &&
                     q[0].x < q[1].x && src.w == std::floor(src.w) && src.h == std::floor(src.h) &&
                     src.x == std::floor(src.x) && src.y == std::floor(src.y);
  // Parts cost draws; only a picture of a twentieth of the view or more
  // is worth them.
  if (!plain || OnTarget((q[0] + q[2]) * 0.5f, q[1].x - q[0].x, q[0].y - q[3].y, target_) <
                    target_.x * target_.y / 20) {
    whole();
    return;
  }
  const int cols = static_cast<int>(src.w), rows = static_cast<int>(src.h);
  const float X0 = q[3].x, Y0 = q[3].y, sx = (q[1].x - q[0].x) / static_cast<float>(cols),
              sy = (q[0].y - q[3].y) / static_cast<float>(rows);
  // Source rows from `copyFrom` down read opaque texels only: a pixel reads
  // its texel's row and one neighbour, so the first solid row is left to
  // the blended part.
  int copyFrom = rows;
  if (ps.opaque) {
    copyFrom = 0;
  } else if (color.a == 255) {
    const AtlasRect* r = shape;
    if (r && r->solidFrom < r->h) copyFrom = std::clamp(r->solidFrom + 1 - (static_cast<int>(src.y) - ps.rect.y), 0, rows);
  }
  // Texel cells wholly inside an occluder drawn later.
  struct Cells {
    int c0, c1, r0, r1;
  };
  std::vector<Cells> hidden;
  for (const Occluder& o : occluders_) {
    if (o.item <= item) continue;
    const int c0 = std::max(0, static_cast<int>(std::ceil((o.x0 - X0) / sx)));
    const int c1 = std::min(cols, static_cast<int>(std::floor((o.x1 - X0) / sx)));
    const int r0 = std::max(0, static_cast<int>(std::ceil((o.y0 - Y0) / sy)));
    const int r1 = std::min(rows, static_cast<int>(std::floor((o.y1 - Y0) / sy)));
    if (c1 > c0 && r1 > r0) hidden.push_back({c0, c1, r0, r1});
  }
  // The sprite's opaque box, in cells (none: empty).
  int bc0 = 0, bc1 = 0, br0 = 0, br1 = 0;
  if (const AtlasRect* r = shape; r && r->sw > 0 && color.a == 255) {
    const int ox = static_cast<int>(src.x) - ps.rect.x, oy = static_cast<int>(src.y) - ps.rect.y;
    bc0 = std::clamp(r->sx - ox, 0, cols);
    bc1 = std::clamp(r->sx + r->sw - ox, 0, cols);
    br0 = std::clamp(r->sy - oy, 0, rows);
    br1 = std::clamp(r->sy + r->sh - oy, 0, rows);
  }
  const bool box = bc1 > bc0 && br1 > br0;
  if (hidden.empty() && copyFrom >= rows && !box) {
    whole();
    return;
  }
  std::vector<int> edges = {0, rows};
  if (copyFrom > 0 && copyFrom < rows) edges.push_back(copyFrom);
  if (box) {
    edges.push_back(br0);
    edges.push_back(br1);
  }
  for (const Cells& h : hidden) {
    edges.push_back(h.r0);
    edges.push_back(h.r1);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  const auto xAt = [&](int c) { return X0 + static_cast<float>(c) * sx; };
  const auto yAt = [&](int r) { return Y0 + static_cast<float>(r) * sy; };
  std::vector<std::pair<int, int>> covered;
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    const int ra = edges[e], rb = edges[e + 1];
    covered.clear();
    for (const Cells& h : hidden)
      if (h.r0 <= ra && h.r1 >= rb) covered.emplace_back(h.c0, h.c1);
    std::sort(covered.begin(), covered.end());
    const bool copy = ra >= copyFrom;
    const bool inBox = box && ra >= br0 && rb <= br1;
    int c = 0;
    const auto quad = [&](int ca, int cb, bool opaque) {
      if (cb <= ca) return;
      const Vec2 corners[4] = {{xAt(ca), yAt(rb)}, {xAt(cb), yAt(rb)}, {xAt(cb), yAt(ra)}, {xAt(ca), yAt(ra)}};
      const SDL_FRect part{src.x + static_cast<float>(ca), src.y + static_cast<float>(ra), static_cast<float>(cb - ca),
                           static_cast<float>(rb - ra)};
      Quad(ps.texture, part, texW, texH, corners, color, false, false, opaque);
    };
    // Within the opaque box's rows, its columns are copied.
    const auto piece = [&](int ca, int cb) {
      if (copy || !inBox) return quad(ca, cb, copy);
      quad(ca, std::min(cb, bc0), false);
      quad(std::max(ca, bc0), std::min(cb, bc1), true);
      quad(std::max(ca, bc1), cb, false);
    };
    for (const auto& [c0, c1] : covered) {
      piece(c, c0);
      c = std::max(c, c1);
    }
    piece(c, cols);
  }
}

size_t SceneDrawer::FirstUncovered(const Affine2D& m, const SDL_Rect& area) const {
  for (size_t i = items_.size(); i-- > 0;) {
    auto* s = As<SpriteRenderer>(items_[i]);
    if (!s || !s->Sprite || ToSdl(s->Color).a != 255 || !atlas_.Opaque(s->Sprite.name)) continue;
    std::array<Vec2, 4> world;
    if (!s->WorldQuad(world)) continue;
    Vec2 q[4];
    for (int k = 0; k < 4; ++k) q[k] = m.Apply(world[k]);
    // Upright: its edges run along the screen's axes.
    const bool upright = (q[0].y == q[1].y && q[0].x == q[3].x) || (q[0].x == q[1].x && q[0].y == q[3].y);
    if (!upright) continue;
    const float x0 = std::min({q[0].x, q[1].x, q[2].x}), x1 = std::max({q[0].x, q[1].x, q[2].x});
    const float y0 = std::min({q[0].y, q[1].y, q[2].y}), y1 = std::max({q[0].y, q[1].y, q[2].y});
    // A pixel is drawn when its centre is inside; a border pixel the quad
    // covers by less than half might otherwise show what lies beneath.
    if (x0 <= area.x && y0 <= area.y && x1 >= area.x + area.w && y1 >= area.y + area.h) return i;
  }
  return 0;
}

float SceneDrawer::BandsCoverFrom(const Affine2D& m, const SDL_Rect& area, size_t after) const {
  constexpr float kNone = std::numeric_limits<float>::infinity();
  struct Band {
    float x0, x1, top;
  };
  std::vector<Band> bands;
  const float bottom = static_cast<float>(area.y + area.h);
  for (size_t i = after + 1; i < items_.size(); ++i) {
    auto* s = As<SpriteRenderer>(items_[i]);
    if (!s || !s->Sprite || s->FlipY || ToSdl(s->Color).a != 255) continue;
    const AtlasRect* r = atlas_.Rect(s->Sprite.name);
    if (!r || r->solidFrom >= r->h) continue;
    std::array<Vec2, 4> world;
    if (!s->WorldQuad(world)) continue;
    Vec2 q[4];
    for (int k = 0; k < 4; ++k) q[k] = m.Apply(world[k]);
    // Upright and right way up: bottom edge level, below the top.
    if (!(q[0].y == q[1].y && q[0].x == q[3].x && q[3].y < q[0].y) || q[0].y < bottom) continue;
    const float texel = (q[0].y - q[3].y) / static_cast<float>(r->h);
    // Below the band's first row by half a texel, linear filtering reads
    // opaque rows only; a pixel more for the rounding of the edge.
    const float top = q[3].y + texel * (static_cast<float>(r->solidFrom) + 0.5f) + 1.0f;
    bands.push_back({std::min(q[0].x, q[1].x), std::max(q[0].x, q[1].x), top});
  }
  if (bands.empty()) return kNone;
  std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.x0 < b.x0; });
  float covered = static_cast<float>(area.x), top = -kNone;
  const float right = static_cast<float>(area.x + area.w);
  for (const Band& b : bands) {
    if (covered >= right) break;
    if (b.x0 > covered + 1e-3f) return kNone;  // a gap
    if (b.x1 <= covered) continue;
    covered = b.x1;
    top = std::max(top, b.top);
  }
  return covered >= right && top < bottom ? std::ceil(top) : kNone;
}

void SceneDrawer::DrawLabel(const Label& label, const Affine2D& m) {
  if (label.Text.empty() || label.Color.a <= 0) return;
  // Rasterized at the size it appears on screen, in white; the colour is
  // applied when drawing, so a colour change costs no rasterization.
  const float scale = std::sqrt(m.c * m.c + m.d * m.d);
  if (!(scale > 0)) return;
  const int px = std::max(1, static_cast<int>(std::lround(label.FontSize * scale)));
  std::string error;
  FontMetrics metrics;
  if (!fonts_.Metrics(px, metrics, error)) {
    WarnOnce("label " + label.gameObject->Path() + ": " + error);
    return;
  }
  const float lineSkip = static_cast<float>(metrics.lineSkip) / scale;
  const float lineHeight = static_cast<float>(metrics.height) / scale;
  const std::vector<std::string>* found = Lines(label, px, static_cast<int>(std::floor(label.Size.x * scale)), error);
  if (!found) {
    WarnOnce("label " + label.gameObject->Path() + ": " + error);
    return;
  }
  const std::vector<std::string>& lineList = *found;
  const int lines = static_cast<int>(lineList.size());
  const float blockHeight = (lines - 1) * lineSkip + lineHeight;
  const bool axisAligned = m.b == 0 && m.c == 0;
  const SDL_Color color = ToSdl(label.Color);
  DrawnElement* note = nullptr;
  if (layout_) {
    note = &layout_->elements.emplace_back();
    note->component = &label;
    note->box = ScreenBounds(m, -label.Size.x * 0.5f, -label.Size.y * 0.5f, label.Size.x * 0.5f, label.Size.y * 0.5f);
    note->alpha = label.Color.a;
    note->px = px;
    note->color = label.Color;
    if (TTF_Font* face = fonts_.AtSize(px, error)) {
      note->ascent = static_cast<float>(TTF_FontAscent(face));
      int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
      note->capHeight = TTF_GlyphMetrics32(face, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0
                            ? static_cast<float>(maxY)
                            : note->ascent * 0.7f;
    }
  }
  const TextStyle style{label.Bold, 0};
  const int outline = label.Outline > 0 ? std::max(1, static_cast<int>(std::lround(label.Outline * scale))) : 0;
  const SDL_Color outlineColor = ToSdl(Color{label.OutlineColor.r, label.OutlineColor.g, label.OutlineColor.b,
                                             label.OutlineColor.a * label.Color.a});
  for (int line = 0; line < lines; ++line) {
    const std::string& piece = lineList[static_cast<size_t>(line)];
    if (piece.empty()) continue;
    TextImage img;
    if (!text_.Get(piece, px, SDL_Color{255, 255, 255, 255}, img, error, style)) {
      WarnOnce("label " + label.gameObject->Path() + ": " + error);
      continue;
    }
    if (!img.texture) continue;
    const float w = img.w / scale, h = img.h / scale;
    float x0 = -w * 0.5f;
    if (label.Align == "left") x0 = -label.Size.x * 0.5f;
    else if (label.Align == "right") x0 = label.Size.x * 0.5f - w;
    const float top = blockHeight * 0.5f - line * lineSkip;
    Vec2 q[4];
    BoxCorners(m, x0, top - h, x0 + w, top, q);
    if (axisAligned && m.a > 0 && m.d < 0) {
      // Whole pixels keep the glyphs as sharp as they were rasterized.
      const float sx = std::round(q[0].x), sy = std::round(q[3].y);
      const float ex = sx + img.w, ey = sy + img.h;
      q[0] = {sx, ey};
      q[1] = {ex, ey};
      q[2] = {ex, sy};
      q[3] = {sx, sy};
    }
    if (note) note->lines.push_back(Bounds(q));
    if (!labelsDrawn_) continue;
    if (HiddenWhole(uiItem_, q)) {
      ++covered_;
      continue;
    }
    if (outline > 0) {
      // The outline's picture is the letters grown by `outline` on every
      // side: the same box, that much larger, under them.
      TextImage ring;
      if (text_.Get(piece, px, SDL_Color{255, 255, 255, 255}, ring, error, TextStyle{label.Bold, outline}) &&
          ring.texture) {
        const Vec2 across = (q[1] - q[0]) * (1.0f / static_cast<float>(img.w));
        const Vec2 up = (q[3] - q[0]) * (1.0f / static_cast<float>(img.h));
        const float o = static_cast<float>(outline);
        const float rw = static_cast<float>(ring.w), rh = static_cast<float>(ring.h);
        // Bottom-left corner: `outline` left of the letters' and
        // (ring height - letters' height - outline) below it.
        const Vec2 bl = q[0] - across * o - up * (rh - static_cast<float>(img.h) - o);
        const Vec2 r[4] = {bl, bl + across * rw, bl + across * rw + up * rh, bl + up * rh};
        drawing_ = piece;
        drawingPx_ = px;
        Quad(ring.texture, SDL_FRect{0, 0, rw, rh}, static_cast<float>(ring.textureW), static_cast<float>(ring.textureH), r,
             outlineColor, false, false);
      }
    }
    const float iw = static_cast<float>(img.w), ih = static_cast<float>(img.h);
    drawing_ = piece;
    drawingPx_ = px;
    Quad(img.texture, SDL_FRect{0, 0, iw, ih}, static_cast<float>(img.textureW), static_cast<float>(img.textureH), q,
         color, false, false);
  }
}

namespace {

// Where a line may break: at a space (the space is dropped), or between
// two characters of the scripts written without spaces (kana, Han; not
// Hangul, which spaces its words), though not before closing punctuation.
bool IsWideScript(char32_t cp) { return cp >= 0x2E80 && !(cp >= 0xAC00 && cp <= 0xD7A3); }

bool IsClosing(char32_t cp) {
  return cp == 0x3001 || cp == 0x3002 || cp == 0xFF01 || cp == 0xFF1F || cp == 0xFF09 || cp == 0x300D || cp == 0x30FC;
}

int TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Greedy breaking of one paragraph into lines no wider than `width` where
// a break allows it; a word longer than the line stays whole.
void BreakParagraph(TTF_Font* font, const std::string& text, int width, std::vector<std::string>& out) {
  if (width <= 0 || TextWidth(font, text) <= width) {
    out.push_back(text);
    return;
  }
  struct Chance {
    size_t end, resume;  // the line ends before `end`; the next starts at `resume`
  };
  std::vector<Chance> chances;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    const char32_t cp = NextCodePoint(text, i);
    size_t j = i;
    const char32_t next = i < text.size() ? NextCodePoint(text, j) : 0;
    if (cp == ' ') chances.push_back({at, i});
    else if (next && next != ' ' && (IsWideScript(cp) || IsWideScript(next)) && !IsClosing(next)) chances.push_back({i, i});
  }
  chances.push_back({text.size(), text.size()});
  size_t lineStart = 0;
  const Chance* last = nullptr;  // the latest chance on this line whose line fits
  for (size_t k = 0; k < chances.size(); ++k) {
    const Chance& c = chances[k];
    if (c.end <= lineStart) continue;
    if (last && TextWidth(font, text.substr(lineStart, c.end - lineStart)) > width) {
      out.push_back(text.substr(lineStart, last->end - lineStart));
      lineStart = last->resume;
      last = nullptr;
      --k;  // this chance again, on the new line
      continue;
    }
    last = &c;  // fits, or the line's first word, kept whole however long
  }
  if (lineStart < text.size()) out.push_back(text.substr(lineStart));
}

}  // namespace

const std::vector<std::string>* SceneDrawer::Lines(const Label& label, int px, int widthPx, std::string& error) {
  Wrapped& w = wrapped_[&label];
  if (w.px == px && w.widthPx == widthPx && w.bold == label.Bold && w.text == label.Text && !w.lines.empty())
    return &w.lines;
  if (wrapped_.size() > 4096) {
    // Labels come and go with scenes; forget the lot now and then rather
    // than keep entries of labels long gone.
    wrapped_.clear();
    return Lines(label, px, widthPx, error);
  }
  TTF_Font* font = fonts_.AtSize(px, error);
  if (!font) return nullptr;
  w.text = label.Text;
  w.px = px;
  w.widthPx = widthPx;
  w.bold = label.Bold;
  w.lines.clear();
  size_t start = 0;
  while (start <= w.text.size()) {
    size_t end = w.text.find('\n', start);
    if (end == std::string::npos) end = w.text.size();
    std::string piece = w.text.substr(start, end - start);
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    // Bold letters are wider: measured as they are drawn.
    TTF_SetFontStyle(font, label.Bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    BreakParagraph(font, piece, widthPx, w.lines);
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    start = end + 1;
  }
  return &w.lines;
}

void SceneDrawer::FindUiOccluders(Vec2 target, uint64_t frame) {
  occluders_.clear();
  if (!exact_) return;
  for (size_t i = 0; i < items_.size(); ++i) {
    auto* img = As<Image>(items_[i]);
    if (!img || items_[i] == wash_) continue;
    const Canvas* canvas = CanvasOf(*img->gameObject);
    const SDL_Color color = ToSdl(img->DrawColor(frame));
    if (!canvas || color.a != 255) continue;
    const AtlasRect* r = img->Sprite ? atlas_.Rect(img->Sprite.name) : nullptr;
    if (img->Sprite && !(r && (r->opaque || r->sw > 0) && atlas_.Drawable(img->Sprite.name))) continue;
    const Vec2 size = img->DrawSize();
    const Affine2D m = canvas->CanvasToScreenMatrix(target) * CanvasMatrix(*img->gameObject);
    // The opaque part of its box: all of it, or the sprite's opaque box.
    float u0 = 0, u1 = 1, t0 = 0, t1 = 1;  // from the left, from the top
    if (r && !r->opaque) {
      u0 = static_cast<float>(r->sx) / r->w;
      u1 = static_cast<float>(r->sx + r->sw) / r->w;
      t0 = static_cast<float>(r->sy) / r->h;
      t1 = static_cast<float>(r->sy + r->sh) / r->h;
    }
    Vec2 q[4];
    BoxCorners(m, -size.x * 0.5f + size.x * u0, size.y * 0.5f - size.y * t1, -size.x * 0.5f + size.x * u1,
               size.y * 0.5f - size.y * t0, q);
    if (!(q[0].y == q[1].y && q[0].x == q[3].x) || OffTarget(q, target_)) continue;
    // A pixel in on every side, as for the world's.
    const float x0 = std::min(q[0].x, q[1].x) + 1, x1 = std::max(q[0].x, q[1].x) - 1;
    const float y0 = std::min(q[0].y, q[3].y) + 1, y1 = std::max(q[0].y, q[3].y) - 1;
    if (x1 - x0 >= 8 && y1 - y0 >= 8) occluders_.push_back({i, x0, y0, x1, y1});
  }
}

bool SceneDrawer::HiddenWhole(size_t item, const Vec2 (&q)[4]) const {
  const float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  for (const Occluder& o : occluders_)
    if (o.item > item && o.x0 <= x0 && x1 <= o.x1 && o.y0 <= y0 && y1 <= o.y1) return true;
  return false;
}

bool SceneDrawer::PartlyHidden(size_t item, const Vec2 (&q)[4]) const {
  const float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
  const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
  for (const Occluder& o : occluders_)
    if (o.item > item && o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1) return true;
  return false;
}

void SceneDrawer::DrawUi(Scene& scene, Vec2 target, UiPart part) {
  target_ = target;
  CollectUiElements(scene, items_);
  const uint64_t frame = scene.engine().time.frameCount;
  if (frame != frame_) {
    // Frames counted anew: another engine's; what was scaled for it goes.
    if (frame < frame_) DropPrescaled(true);
    frame_ = frame;
    DropPrescaled(false);
  }
  // What the opaque pictures drawn later hide of those drawn before them
  // (the lobby's map under a pop-up's panel) is not drawn.
  FindUiOccluders(target, frame);
  for (size_t i = 0; i < items_.size(); ++i) {
    Component* c = items_[i];
    uiItem_ = i;
    if (c == wash_) {
      // Folded into what lies under it; what follows is drawn as it is.
      dim_ = 1;
      if (layout_) {
        // The layout check still sees a wash over the whole screen.
        const Color color = As<Image>(c)->DrawColor(frame);
        DrawnElement& e = layout_->elements.emplace_back();
        e.component = c;
        e.box = {0, 0, target.x, target.y};
        e.alpha = color.a;
        e.color = color;
      }
      continue;
    }
    const Canvas* canvas = CanvasOf(*c->gameObject);
    if (!canvas) continue;
    if ((part == UiPart::UnderEffect && !canvas->UnderScreenEffect) ||
        (part == UiPart::OverEffect && canvas->UnderScreenEffect))
      continue;
    const Affine2D m = canvas->CanvasToScreenMatrix(target) * CanvasMatrix(*c->gameObject);
    // A picture (or, without a sprite, a plain colour) over the box, the
    // sprite's u range cut to `fraction` of it.
    auto box = [&](const SpriteRef& sprite, Color color, float x0, float y0, float x1, float y1, float fraction) {
      Vec2 q[4];
      BoxCorners(m, x0, y0, x1, y1, q);
      // The layout check sees the part of the picture that shows.
      auto note = [&](const Vec2 (&shown)[4]) {
        if (!layout_ || fraction != 1) return;
        DrawnElement& e = layout_->elements.emplace_back();
        e.component = c;
        e.box = Bounds(shown);
        e.alpha = color.a;
        e.color = color;
      };
      if (HiddenWhole(i, q)) {
        ++covered_;
        return;
      }
      if (!sprite) {
        note(q);
        Fill(q, ToSdl(color));
        return;
      }
      if (OffTarget(q, target_)) return;
      const PageSprite ps = atlas_.Find(sprite.name);
      if (!ps.texture) {
        if (!atlas_.Has(sprite.name))
          WarnOnce("sprite \"" + sprite.name + "\" of " + c->gameObject->Path() + " is not in the art atlas");
        return;  // or its page is still loading
      }
      if (layout_) {
        Vec2 part[4];
        SDL_FRect unused;
        ContentQuad(ps, false, false, q, part, unused);
        note(part);
      }
      Drawing(sprite.name, ps.rect);
      PageSprite scaled;
      AtlasRect shape;
      if (fraction == 1 && Prescaled(ps, q, scaled, shape)) {
        // The draw list names the sprite's own texels.
        drawingRect_ = scaled.rect;
        listScale_ = {static_cast<float>(ps.rect.w) / scaled.rect.w, static_cast<float>(ps.rect.h) / scaled.rect.h};
        if (PartlyHidden(i, q)) DrawSprite(i, scaled, SpriteSource(scaled, 1), q, ToSdl(color), false, false, &shape);
        else DrawPicture(scaled, q, ToSdl(color), &shape);
        listScale_ = {1, 1};
      } else if (fraction == 1 && exact_ && PartlyHidden(i, q)) {
        // The parts that show.
        Vec2 part[4];
        SDL_FRect src;
        ContentQuad(ps, false, false, q, part, src);
        DrawSprite(i, ps, src, part, ToSdl(color), false, false);
      } else if (fraction == 1) {
        DrawPicture(ps, q, ToSdl(color));
      } else {
        Quad(ps.texture, SpriteSource(ps, fraction), 1 / ps.invW, 1 / ps.invH, q, ToSdl(color), false, false,
             ps.opaque);
      }
    };
    if (auto* img = As<Image>(c)) {
      const Vec2 size = img->DrawSize();
      if (size.x == 0 || size.y == 0 || img->Color.a <= 0) continue;
      box(img->Sprite, img->DrawColor(frame), -size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f, 1);
    } else if (auto* bar = As<Bar>(c)) {
      const Vec2 size = bar->Size;
      const float x0 = -size.x * 0.5f, y0 = -size.y * 0.5f, x1 = size.x * 0.5f, y1 = size.y * 0.5f;
      box(bar->Back, bar->BackColor, x0, y0, x1, y1, 1);
      const float f = bar->Fraction();
      if (f > 0) box(bar->Fill, bar->FillColor, x0, y0, x0 + size.x * f, y1, f);
    } else if (auto* label = As<Label>(c)) {
      DrawLabel(*label, m);
    }
  }
}

}  // namespace vz
