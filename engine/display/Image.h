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
  void draw(DrawContext& ctx, const Matrix& m, double alpha) override;

 private:
  std::string file_;
};

}  // namespace eng
