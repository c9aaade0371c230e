/*
 * Draws the image's own box filled with its file's texture, and draws nothing while that texture
 * id is 0.
 */
#include "engine/display/Image.h"

#include "engine/display/Display.h"
#include "engine/display/DrawContext.h"

namespace eng {

void Image::draw(DrawContext& ctx, const Matrix& m, double alpha) {
  int tex = display_->imageTexture(file_);
  if (!tex) return;
  drawFilledBox(ctx, tex, m, ownBox(), fill_, alpha, uv_.u0, uv_.v0, uv_.u1, uv_.v1);
}

}  // namespace eng
