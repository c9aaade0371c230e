#pragma once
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
  /// Rasterises a layout white on transparent, `pixelScale` pixels per canvas unit.
  virtual Raster rasterize(const std::string& font, double size, const TextLayout& layout, Align align,
                           double boxWidth, double pixelScale) = 0;
};

}  // namespace eng
