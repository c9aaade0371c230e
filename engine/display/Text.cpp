#include "engine/display/Text.h"

#include <cmath>

#include "engine/display/Display.h"
#include "engine/display/DrawContext.h"

namespace eng {

Text::Text(Display& d, std::string text, std::string font, double size, double wrapWidth, Align align)
    : DisplayObject(d, Kind::Text),
      text_(std::move(text)),
      font_(std::move(font)),
      size_(size),
      wrap_(wrapWidth),
      align_(align) {
  relayout();
}

Text::~Text() {
  dropTexture();
}

void Text::dropTexture() {
  if (texture_) display_->releaseTexture(texture_);
  texture_ = 0;
}

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  relayout();
}

void Text::setFontSize(double s) {
  if (s == size_) return;
  size_ = s;
  relayout();
}

void Text::relayout() {
  dropTexture();
  layout_ = display_->fonts().layout(font_, size_, text_, wrap_);
  w_ = wrap_ > 0 ? wrap_ : layout_.width;
  h_ = layout_.height;
}

void Text::draw(DrawContext& ctx, const Matrix& m, double alpha) {
  if (text_.empty()) return;
  // Rasterise at the pixel density the text is drawn at, so it stays sharp when scaled up.
  double scale = std::sqrt(std::abs(m.determinant()));
  scale = std::clamp(std::ceil(scale * 2) / 2, 0.5, 16.0);
  if (!texture_ || texScale_ != scale) {
    dropTexture();
    Raster r = display_->fonts().rasterize(font_, size_, layout_, align_, w_, scale);
    if (r.width == 0) return;
    texture_ = ctx.renderer.rasterTexture(r);
    texScale_ = scale;
  }
  if (!texture_) return;
  drawFilledBox(ctx, texture_, m, ownBox(), fill_, alpha);
}

}  // namespace eng
