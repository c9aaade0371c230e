#pragma once
#include <vector>

#include "engine/display/DisplayObject.h"

namespace eng {

/// A filled rectangle with an optional border.
class Rect : public DisplayObject {
 public:
  Rect(Display& d, double w, double h) : DisplayObject(d, Kind::Rect) { w_ = w, h_ = h; }
  void draw(DrawContext& ctx, const Matrix& m, double alpha) override;
};

/// A filled circle with an optional border; width and height are its diameter.
class Circle : public DisplayObject {
 public:
  Circle(Display& d, double radius) : DisplayObject(d, Kind::Circle) { w_ = h_ = radius * 2; }
  double radius() const { return w_ / 2; }
  void draw(DrawContext& ctx, const Matrix& m, double alpha) override;
  bool containsContentPoint(Point p) const override;
};

/// A polyline through points given in its own space, drawn with the stroke width and colour.
class Line : public DisplayObject {
 public:
  Line(Display& d, std::vector<Point> points) : DisplayObject(d, Kind::Line), points_(std::move(points)) {
    anchorX = anchorY = 0;
    strokeWidth_ = 1;
    strokeColor_ = {1, 1, 1, 1};
  }
  void append(Point p) { points_.push_back(p); }
  const std::vector<Point>& points() const { return points_; }
  Bounds ownBox() const override;
  void draw(DrawContext& ctx, const Matrix& m, double alpha) override;

 private:
  std::vector<Point> points_;
};

}  // namespace eng
