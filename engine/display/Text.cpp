#include "engine/display/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Display.h"
#include "engine/display/DrawContext.h"

namespace eng {

namespace {

// Clear texels around each band's raster. A band is drawn whole, and a renderer samples a texel
// or so beyond the quad's edges when it scales: with the border those samples stay inside the
// texture, where a compositor takes its fast path instead of extending the edges texel by texel.
constexpr int kBorder = 2;

Raster padded(const Raster& r) {
  Raster out;
  out.width = r.width + 2 * kBorder, out.height = r.height + 2 * kBorder;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  const size_t row = static_cast<size_t>(r.width) * 4;
  for (int y = 0; y < r.height; ++y)
    std::copy_n(r.rgba.data() + y * row, row,
                out.rgba.data() + ((static_cast<size_t>(y) + kBorder) * out.width + kBorder) * 4);
  return out;
}

}  // namespace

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
  for (Band& b : bands_)
    if (b.texture) display_->releaseTexture(b.texture);
  bands_.clear();
  texScale_ = 0;
}

void Text::splitBands(double scale) {
  bands_.clear();
  rasterWidth_ = std::max(1, static_cast<int>(std::ceil(std::max(w_, layout_.width) * scale)));
  const size_t n = layout_.lines.size();
  for (size_t i = 0; i < n;) {
    Band b;
    b.first = i;
    b.row0 = lineRow(layout_, i, scale);
    size_t j = i + 1;
    while (j < n &&
           static_cast<long>(rasterWidth_) * (lineRow(layout_, j + 1, scale) - b.row0) <= kBandPixels)
      ++j;
    b.count = j - i;
    b.row1 = lineRow(layout_, j, scale);
    b.pixels = static_cast<long>(rasterWidth_) * (b.row1 - b.row0);
    bands_.push_back(b);
    i = j;
  }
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
  if (text_.empty() || layout_.lines.empty()) return;
  Matrix toOwn;
  if (!m.invert(toOwn)) return;
  // Rasterise at the pixel density the text is drawn at, so it stays sharp when scaled up.
  double scale = std::sqrt(std::abs(m.determinant()));
  scale = std::clamp(std::ceil(scale * 2) / 2, 0.5, 16.0);
  if (bands_.empty() || texScale_ != scale) {
    dropTexture();
    splitBands(scale);
    texScale_ = scale;
  }

  // The part of the own box that lands on the output and inside the clips around the text.
  const Bounds target = drawTarget(ctx);
  Bounds seen{1e300, 1e300, -1e300, -1e300};
  for (Point p : {Point{target.xMin, target.yMin}, Point{target.xMax, target.yMin},
                  Point{target.xMin, target.yMax}, Point{target.xMax, target.yMax}}) {
    Point o = toOwn.apply(p);
    seen.xMin = std::min(seen.xMin, o.x), seen.xMax = std::max(seen.xMax, o.x);
    seen.yMin = std::min(seen.yMin, o.y), seen.yMax = std::max(seen.yMax, o.y);
  }
  const Bounds box = ownBox();
  const bool across =
      seen.xMax > box.xMin && seen.xMin < box.xMax && target.xMax > target.xMin && target.yMax > target.yMin;
  // Bands a little beyond the edges are kept, so that a page scrolled back and forth by a few
  // lines does not rasterise them again.
  const double keep = (seen.yMax - seen.yMin) / 8;
  const double rows = lineRow(layout_, layout_.lines.size(), scale);
  for (Band& b : bands_) {
    // Rows map onto the box in proportion, as the whole text's raster would.
    const double y0 = box.yMin + b.row0 / rows * box.height(), y1 = box.yMin + b.row1 / rows * box.height();
    const bool near = across && y1 > seen.yMin - keep && y0 < seen.yMax + keep;
    if (!near) {
      if (b.texture) display_->releaseTexture(b.texture);
      b.texture = 0;
      continue;
    }
    if (y1 <= seen.yMin || y0 >= seen.yMax || b.blank) continue;
    if (!b.texture) {
      // Past the frame's share, the band waits for a later frame (the first band always goes, so
      // every frame makes headway).
      if (ctx.textPixelsLeft <= 0) continue;
      if (std::all_of(layout_.lines.begin() + b.first, layout_.lines.begin() + b.first + b.count,
                      [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; })) {
        b.blank = true;
        continue;
      }
      Raster r =
          display_->fonts().rasterize(font_, drawnSize_, layout_, align_, w_, scale, {b.first, b.count});
      ctx.textPixelsLeft -= b.pixels;
      if (r.width == 0) continue;
      b.texture = ctx.renderer.rasterTexture(padded(r));
      if (!b.texture) continue;
    }
    Color c[4];
    const Color top = fill_.color, bottom = fill_.gradient ? fill_.color2 : fill_.color;
    if (fill_.gradient && !fill_.horizontal) {
      // A gradient from the text's top to its bottom runs across the bands as across one.
      auto at = [&](double y) {
        double t = box.height() > 0 ? (y - box.yMin) / box.height() : 0;
        return Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
      };
      c[0] = c[1] = at(y0), c[2] = c[3] = at(y1);
    } else {
      c[0] = c[3] = top, c[1] = c[2] = bottom;
    }
    // The band's own texels, inside its clear border.
    const float pw = static_cast<float>(rasterWidth_ + 2 * kBorder),
                ph = static_cast<float>(b.row1 - b.row0 + 2 * kBorder);
    drawQuad(ctx, b.texture, m, box.xMin, y0, box.xMax, y1, c, alpha, kBorder / pw, kBorder / ph,
             (pw - kBorder) / pw, (ph - kBorder) / ph);
  }
}

}  // namespace eng
