/*
 * Lays text out as soon as it changes and makes its texture later, on drawing. Every change goes
 * through relayout(), which drops the old texture, so the next draw() rasterises the new layout.
 * The object owns at most one texture and releases it before making another.
 */
#include "engine/display/Text.h"

#include <algorithm>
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

// Zeroing the id makes a second call harmless and tells draw() to rasterise again.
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

void Text::setFitWidth(double w) {
  if (w == fitWidth_) return;
  fitWidth_ = w;
  relayout();
}

void Text::relayout() {
  dropTexture();
  drawnSize_ = size_;
  layout_ = display_->fonts().layout(font_, drawnSize_, text_, wrap_);
  // Size 20 with a width of 250 and a fit of 200 starts at 16. If that is still too wide it tries
  // 15.5, then 15, and gives up at 1 even if the text does not fit.
  if (fitWidth_ > 0 && layout_.width > fitWidth_) {
    // Widths grow about in proportion to the size: start there and step down until it fits.
    drawnSize_ = std::max(1.0, std::floor(size_ * fitWidth_ / layout_.width * 2) / 2);
    layout_ = display_->fonts().layout(font_, drawnSize_, text_, wrap_);
    while (layout_.width > fitWidth_ && drawnSize_ > 1) {
      drawnSize_ -= 0.5;
      layout_ = display_->fonts().layout(font_, drawnSize_, text_, wrap_);
    }
  }
  w_ = wrap_ > 0 ? wrap_ : layout_.width;
  h_ = layout_.height;
}

void Text::draw(DrawContext& ctx, const Matrix& m, double alpha) {
  if (text_.empty()) return;
  // Rasterise at the pixel density the text is drawn at, so it stays sharp when scaled up.
  double scale = std::sqrt(std::abs(m.determinant()));
  // Rounding up to half steps keeps one texture through small changes of scale: anything above 1
  // up to 1.5 uses 1.5.
  scale = std::clamp(std::ceil(scale * 2) / 2, 0.5, 16.0);
  if (!texture_ || texScale_ != scale) {
    dropTexture();
    Raster r = display_->fonts().rasterize(font_, drawnSize_, layout_, align_, w_, scale);
    if (r.width == 0) return;
    texture_ = ctx.renderer.rasterTexture(r);
    texScale_ = scale;
  }
  if (!texture_) return;
  drawFilledBox(ctx, texture_, m, ownBox(), fill_, alpha);
}

}  // namespace eng
