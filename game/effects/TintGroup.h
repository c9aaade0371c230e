#pragma once
#include "engine/display/Group.h"

namespace nog {

/// A group of images tinted alike (the edge glow, the rainbow's corner frame).
class TintGroup : public eng::Group {
 public:
  explicit TintGroup(eng::Display& d) : eng::Group(d) {}
  /// Tints every image child with r, g, b (0..1) and remembers the tint.
  void tint(double red, double green, double blue) {
    r = red, g = green, b = blue;
    for (const auto& c : children()) c->setFillColor(red, green, blue);
  }
  double r = 1, g = 1, b = 1;
};

}  // namespace nog
