#pragma once
#include <string>

#include "engine/display/DisplayObject.h"

namespace eng {

/// An image file drawn at a given size, whatever the file's own pixel size. The file's "@2x" or
/// "@4x" variant is chosen by the content scale; the texture loads when first drawn.
class Image : public DisplayObject {
 public:
  Image(Display& d, std::string file, double w, double h)
      : DisplayObject(d, Kind::Image), file_(std::move(file)) {
    w_ = w, h_ = h;
  }
  const std::string& file() const { return file_; }
  /// Draws only part of the picture, stretched over the whole size: texture coordinates from
  /// (u0, v0) to (u1, v1), 0 to 1 across the file whatever its variant. The default is all of it.
  void setTextureRect(float u0, float v0, float u1, float v1) { uv_ = {u0, v0, u1, v1}; }
  void draw(DrawContext& ctx, const Matrix& m, double alpha) override;

 private:
  std::string file_;
  struct {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  } uv_;
};

}  // namespace eng
