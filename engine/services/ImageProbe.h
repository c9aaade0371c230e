#pragma once
#include <optional>
#include <string>

namespace eng {

/// Pixel size of a picture, as stored in its file.
struct ImageSize {
  int width = 0;
  int height = 0;
};

/// Decodes a picture file that came from outside, to learn whether it can be shown and how large
/// it is, before anything is built around it.
class ImageProbe {
 public:
  virtual ~ImageProbe() = default;
  /// The size of the PNG file at `path` when the whole file decodes and neither side exceeds
  /// `maxSide` pixels; nothing when it is missing, not a PNG, truncated, corrupt or too large.
  /// A picture over `maxSide` is refused from its header, before any pixel memory is taken.
  virtual std::optional<ImageSize> probePng(const std::string& path, int maxSide) const = 0;
};

}  // namespace eng
