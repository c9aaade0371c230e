#pragma once
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/display/Fonts.h"

namespace eng {

/// A text: one line, or several when it has a wrapping width (then its width is that width and
/// its lines are aligned inside it). Measured on creation and on every change, so layout code can
/// read width() and height() at once. Drawn white and coloured by its fill.
///
/// It is rasterised at the pixel density it is drawn at, in bands of whole lines of at most
/// kBandPixels each (a short text is one band), and only the bands that reach onto the output
/// are rasterised and kept: a page of text far taller than the screen costs the pixels of about
/// one screen, however large the screen. A frame rasterises at most its share of text pixels
/// (DrawContext::textPixelsLeft); bands beyond it are drawn by the frames after.
class Text : public DisplayObject {
 public:
  Text(Display& d, std::string text, std::string font, double size, double wrapWidth = 0,
       Align align = Align::Center);
  ~Text() override;

  const std::string& text() const { return text_; }
  void setText(std::string t);
  /// The size it was given; it is drawn at drawnSize(), smaller when it must shrink to fit.
  double fontSize() const { return size_; }
  void setFontSize(double s);
  /// While above 0: a text wider than this at its font size is laid out at the largest smaller
  /// size (in steps of half a point) at which it fits, so a number outgrowing its shape stays
  /// inside it. 0 (the default) never shrinks.
  void setFitWidth(double w);
  double fitWidth() const { return fitWidth_; }
  double drawnSize() const { return drawnSize_; }
  const std::string& font() const { return font_; }
  double wrapWidth() const { return wrap_; }
  Align align() const { return align_; }
  const TextLayout& layout() const { return layout_; }

  /// The most pixels one band of lines holds (a line wider than that is a band of its own).
  static constexpr long kBandPixels = 1 << 20;

  void setWidth(double) override {}
  void setHeight(double) override {}
  void draw(DrawContext& ctx, const Matrix& m, double alpha) override;

 private:
  struct Band {
    size_t first = 0, count = 0;  ///< lines
    int row0 = 0, row1 = 0;       ///< pixel rows of the whole text's raster
    int texture = 0;
    long pixels = 0;
    bool blank = false;  ///< only empty lines: nothing to draw
  };
  void relayout();
  void dropTexture();
  void splitBands(double scale);
  std::string text_, font_;
  double size_, wrap_;
  double fitWidth_ = 0, drawnSize_ = 0;
  Align align_;
  TextLayout layout_;
  std::vector<Band> bands_;
  int rasterWidth_ = 0;
  double texScale_ = 0;
};

}  // namespace eng
