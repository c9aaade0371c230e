/*
 * Places an object on the canvas by chaining matrices from itself up through its parents, and
 * answers bounds and point queries from that chain. Nothing is cached here, so a changed position
 * or parent takes effect on the next call. Removal and reordering are handed to the parent group.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/Display.h"
#include "engine/display/Group.h"

namespace eng {

void DisplayObject::removeSelf() {
  if (parent_) {
    parent_->remove(this);
  } else {
    markRemoved();
  }
}

void DisplayObject::toFront() {
  if (parent_) parent_->moveToFront(this);
}

void DisplayObject::toBack() {
  if (parent_) parent_->moveToBack(this);
}

Matrix DisplayObject::localMatrix() const {
  // Scale applies first, then rotation, then the move: with xScale 2, rotation 180 and position
  // (10, 5), local (1, 0) lands on (8, 5).
  return Matrix::translate(x, y) * Matrix::rotateDegrees(rotation) * Matrix::scale(xScale, yScale);
}

Matrix DisplayObject::worldMatrix() const {
  Matrix m = localMatrix();
  for (const Group* p = parent_; p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

Bounds DisplayObject::ownBox() const {
  double w = width(), h = height();
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Bounds DisplayObject::contentBounds() const {
  Bounds b = ownBox();
  return transformedBounds(worldMatrix(), b.xMin, b.yMin, b.xMax, b.yMax);
}

double DisplayObject::effectiveAlpha() const {
  double a = isVisible ? alpha : 0;
  for (const Group* p = parent_; p && a > 0; p = p->parent()) a *= p->isVisible ? p->alpha : 0;
  return a;
}

bool DisplayObject::isShown() const {
  if (!isVisible) return false;
  for (const Group* p = parent_; p; p = p->parent())
    if (!p->isVisible) return false;
  return true;
}

Point DisplayObject::contentToLocal(Point p) const {
  Matrix inv;
  if (!worldMatrix().invert(inv)) return {0, 0};
  return inv.apply(p);
}

bool DisplayObject::containsContentPoint(Point p) const {
  Matrix inv;
  // A scale of 0 anywhere up the chain leaves no inverse; such an object is hit by no point.
  if (!worldMatrix().invert(inv)) return false;
  Point l = inv.apply(p);
  Bounds b = ownBox();
  return l.x >= b.xMin && l.x <= b.xMax && l.y >= b.yMin && l.y <= b.yMax;
}

}  // namespace eng
