#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Reads back what a renderer drew (screenshots, captures, pixel comparisons), for the renderers
/// that can (Renderer::pixelReader).
class PixelReader {
 public:
  virtual ~PixelReader() = default;
  /// Saves what was drawn since the last clear; the file replaces what stood at `path` only once
  /// it is whole (FileWriter). Returns false on failure, the reason in `error` when given.
  virtual bool savePng(const std::string& path, std::string* error = nullptr) = 0;
  virtual bool saveJpg(const std::string& path, int quality, std::string* error = nullptr) = 0;
  /// What the output holds, 8-bit RGB row after row; empty when it cannot be read.
  virtual std::vector<uint8_t> pixels() = 0;
};

}  // namespace eng
