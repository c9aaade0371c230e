#pragma once
#include <functional>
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

  using Done = std::function<void(std::optional<ImageSize>)>;
  /// probePng, away from the frame loop where the implementation can: `done` runs later on the
  /// main thread, from poll(). By default the check runs at once and `done` with it.
  virtual void probePngLater(const std::string& path, int maxSide, Done done) {
    done(probePng(path, maxSide));
  }
  /// Runs the `done` of every check that has finished. The frame loop calls it once a frame.
  virtual void poll() {}
};

}  // namespace eng
