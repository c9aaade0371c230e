#pragma once
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace eng {

/// A display group: children drawn in order, the last on top. Inserting an object that is in
/// another group moves it (it is not removed); inserting a removed one brings it back with
/// everything below it (the tweens it lost stay ended). With anchorChildren the group's anchor applies to
/// the box around its children, so x, y place that box and rotation turns about it.
class Group : public DisplayObject {
 public:
  explicit Group(Display& d) : DisplayObject(d, Kind::Group) { anchorX = anchorY = 0.5; }

  /// Appends (or moves) `child` on top. Returns a handle to it.
  template <class T>
  Handle<T> insert(const std::shared_ptr<T>& child) {
    insertAt(numChildren(), child);
    return Handle<T>(child);
  }
  /// Inserts at `index` (clamped); moves the child when it already has a parent.
  void insertAt(size_t index, const ObjectPtr& child);
  /// Takes a child out and marks it removed.
  void remove(DisplayObject* child);
  /// Removes every child.
  void removeAll();
  size_t numChildren() const { return children_.size(); }
  const std::vector<ObjectPtr>& children() const { return children_; }
  ObjectPtr child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  void moveToFront(DisplayObject* child);
  void moveToBack(DisplayObject* child);

  bool anchorChildren = false;
  /// Optional clip rectangle in the group's own space; children outside it are neither drawn nor
  /// touched.
  std::optional<Bounds> clip;

  double width() const override { return childBox().width(); }
  double height() const override { return childBox().height(); }
  void setWidth(double) override {}
  void setHeight(double) override {}
  Matrix localMatrix() const override;
  Bounds ownBox() const override { return childBox(); }
  Bounds contentBounds() const override;
  bool containsContentPoint(Point) const override { return false; }
  void draw(DrawContext& ctx, const Matrix& m, double alpha) override;

  /// Box around the children in the group's own space (before anchorChildren's offset).
  Bounds childBox() const;

 protected:
  void markRemoved() override;
  void markInserted() override;

 private:
  void detach(DisplayObject* child);
  std::vector<ObjectPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace eng
