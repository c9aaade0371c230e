/*
 * Keeps a group's ordered list of children and derives its transform, boxes and drawing by walking
 * that list. Taking a child out, whether to move or to remove it, goes through detach, which hands
 * it to the display before its entry is erased. Marks of removal travel down the whole subtree.
 * Drawing passes each child the product of the matrices and alphas above it, and a group's clip
 * holds for its subtree only.
 */
#include "engine/display/Group.h"

#include <algorithm>

#include "engine/display/Display.h"
#include "engine/display/DrawContext.h"

namespace eng {

void Group::insertAt(size_t index, const ObjectPtr& child) {
  if (!child || child.get() == this) return;
  if (child->parent_) child->parent_->detach(child.get());
  // Clamped after the detach, which may have shortened this very list: appending a child already
  // among three asks for index 3, two remain, and it lands at 2, the end.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), child);
  child->parent_ = this;
  // Only a removed object has a removed subtree: moving a live one costs nothing more.
  if (child->removed_) child->markInserted();
}

void Group::detach(DisplayObject* child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const ObjectPtr& p) { return p.get() == child; });
  if (it == children_.end()) return;
  // Destruction waits until the end of the frame: the object may be running a callback right now.
  display_->retire(*it);
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void Group::remove(DisplayObject* child) {
  if (!child || child->parent_ != this) return;
  child->markRemoved();
  detach(child);
}

void Group::removeAll() {
  while (!children_.empty()) remove(children_.back().get());
}

void Group::markRemoved() {
  removed_ = true;
  for (auto& c : children_) c->markRemoved();
}

void Group::markInserted() {
  removed_ = false;
  for (auto& c : children_) c->markInserted();
}

void Group::moveToFront(DisplayObject* child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const ObjectPtr& p) { return p.get() == child; });
  if (it == children_.end()) return;
  // Holds a reference across the erase. Nothing is detached here, so the parent and the removed
  // marks stay as they are.
  ObjectPtr keep = *it;
  children_.erase(it);
  children_.push_back(std::move(keep));
}

void Group::moveToBack(DisplayObject* child) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const ObjectPtr& p) { return p.get() == child; });
  if (it == children_.end()) return;
  ObjectPtr keep = *it;
  children_.erase(it);
  children_.insert(children_.begin(), std::move(keep));
}

Bounds Group::childBox() const {
  bool any = false;
  Bounds out{};
  for (const auto& c : children_) {
    Bounds ob = c->ownBox();
    Bounds b = transformedBounds(c->localMatrix(), ob.xMin, ob.yMin, ob.xMax, ob.yMax);
    // The first box seeds the union; starting from the zero box would always pull in the origin.
    // Hidden children count too, and an empty group gives a zero box.
    if (!any) {
      out = b, any = true;
    } else {
      out.xMin = std::min(out.xMin, b.xMin), out.yMin = std::min(out.yMin, b.yMin);
      out.xMax = std::max(out.xMax, b.xMax), out.yMax = std::max(out.yMax, b.yMax);
    }
  }
  return out;
}

Matrix Group::localMatrix() const {
  Matrix m = DisplayObject::localMatrix();
  if (!anchorChildren) return m;
  Bounds b = childBox();
  // Moves the anchor point of the children's box to the group's origin: a box from 10 to 30 with
  // anchorX 0.5 shifts by -20.
  return m * Matrix::translate(-(b.xMin + anchorX * b.width()), -(b.yMin + anchorY * b.height()));
}

Bounds Group::contentBounds() const {
  bool any = false;
  Bounds out{};
  for (const auto& c : children_) {
    Bounds b = c->contentBounds();
    if (!any) {
      out = b, any = true;
    } else {
      out.xMin = std::min(out.xMin, b.xMin), out.yMin = std::min(out.yMin, b.yMin);
      out.xMax = std::max(out.xMax, b.xMax), out.yMax = std::max(out.yMax, b.yMax);
    }
  }
  if (!any) {
    Point p = worldMatrix().apply({0, 0});
    out = {p.x, p.y, p.x, p.y};
  }
  return out;
}

void Group::draw(DrawContext& ctx, const Matrix& m, double a) {
  auto savedClip = ctx.clip;
  if (clip) {
    // Clipping follows screen-aligned rectangles; a rotated clip window is not clipped.
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) {
      Bounds px = transformedBounds(m, clip->xMin, clip->yMin, clip->xMax, clip->yMax);
      // Rounds outwards to whole pixels: 10.4 to 20.2 becomes x 10, width 11.
      PixelRect r{static_cast<int>(std::floor(px.xMin)), static_cast<int>(std::floor(px.yMin)),
                  static_cast<int>(std::ceil(px.xMax) - std::floor(px.xMin)),
                  static_cast<int>(std::ceil(px.yMax) - std::floor(px.yMin))};
      if (ctx.clip) {
        int x0 = std::max(r.x, ctx.clip->x), y0 = std::max(r.y, ctx.clip->y);
        int x1 = std::min(r.x + r.w, ctx.clip->x + ctx.clip->w),
            y1 = std::min(r.y + r.h, ctx.clip->y + ctx.clip->h);
        // Clips that do not meet give a width or height of 0, never a negative one.
        r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
      }
      ctx.clip = r;
      ctx.draws.setClip(ctx.clip);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    DisplayObject* c = children_[i].get();
    if (!c->isVisible) continue;
    double ca = a * c->alpha;
    if (ca <= 0) continue;
    c->draw(ctx, m * c->localMatrix(), ca);
  }
  if (clip) {
    // Siblings drawn after this group must get the outer clip back, in the context and in the
    // recorded draws alike.
    ctx.clip = savedClip;
    ctx.draws.setClip(ctx.clip);
  }
}

}  // namespace eng
