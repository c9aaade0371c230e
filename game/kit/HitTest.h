#pragma once
#include "engine/display/DisplayObject.h"

namespace nog {

/// True when the screen boxes of a and b overlap or only touch.
inline bool hitTestObjects(const eng::DisplayObject& a, const eng::DisplayObject& b) {
  const eng::Bounds p = a.contentBounds(), q = b.contentBounds();
  const bool xs = (p.xMin <= q.xMin && q.xMin <= p.xMax) || (q.xMin <= p.xMin && p.xMin <= q.xMax);
  const bool ys = (p.yMin <= q.yMin && q.yMin <= p.yMax) || (q.yMin <= p.yMin && p.yMin <= q.yMax);
  return xs && ys;
}

}  // namespace nog
