#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/display/Renderer.h"

namespace eng {

enum class Align { Left, Center, Right };

/// A text broken into lines, measured in canvas units.
struct TextLayout {
  std::vector<std::string> lines;
  std::vector<double> lineWidths;
  double width = 0;
  double height = 0;
  double lineHeight = 0;
};

/// Consecutive lines of a layout: the part of a text that one raster holds.
struct LineRange {
  size_t first = 0;
  size_t count = static_cast<size_t>(-1);  ///< to the last line
};

/// The first pixel row of line `line` in the raster of the whole layout at `pixelScale`; the row
/// count of the whole raster for line == lines.size(). Rasters of line ranges are cut on these
/// rows, so that stacked one on another they make the whole text's raster.
inline int lineRow(const TextLayout& layout, size_t line, double pixelScale) {
  if (line >= layout.lines.size())
    return std::max(1, static_cast<int>(std::ceil(layout.height * pixelScale)));
  return static_cast<int>(std::lround(static_cast<double>(line) * layout.lineHeight * pixelScale));
}

/// Font measurement and rasterisation. Font names are resolved by the implementation (a name such
/// as "Action Man" or a file name such as "Action_Man_Bold.ttf").
class Fonts {
 public:
  virtual ~Fonts() = default;
  /// From now on the font name `name` means the font file `file` (under the asset root, or an
  /// absolute path).
  virtual void alias(const std::string& name, const std::string& file) = 0;
  /// Lays out `text` at `size`; wrapWidth 0 keeps it to one line per '\n'-separated paragraph.
  virtual TextLayout layout(const std::string& font, double size, const std::string& text,
                            double wrapWidth) = 0;
  /// Rasterises the lines `lines` of a layout white on transparent, `pixelScale` pixels per
  /// canvas unit: the rows lineRow(first) to lineRow(first + count) of the whole text's raster.
  /// Letters the font lacks are drawn from a fallback font that has them, where there is one.
  virtual Raster rasterize(const std::string& font, double size, const TextLayout& layout, Align align,
                           double boxWidth, double pixelScale, LineRange lines = {}) = 0;
};

}  // namespace eng
