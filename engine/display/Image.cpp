#include "engine/display/Image.h"

#include "engine/display/Display.h"
#include "engine/display/DrawContext.h"

namespace eng {

void Image::draw(DrawContext& ctx, const Matrix& m, double alpha) {
  int tex = display_->imageTexture(file_);
  if (!tex) return;
  Bounds b = ownBox();
  const Fill& f = fill_;
  Color top = f.color, bottom = f.gradient ? f.color2 : f.color;
  Color c[4] = {top, f.horizontal ? bottom : top, bottom, f.horizontal ? top : bottom};
  drawQuad(ctx, tex, m, b.xMin, b.yMin, b.xMax, b.yMax, c, alpha);
}

}  // namespace eng
