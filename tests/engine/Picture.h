/*
 * Loads an image file, converts it to packed 24-bit RGB and hands out single pixels, which near()
 * compares with an expected colour, channel by channel.
 */
#pragma once
// A saved frame read back from its PNG file, for tests that look at pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace eng::test {

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  // The conversion makes a new surface, so the loaded one is freed here. If loading or converting
  // fails, s_ ends up null.
  explicit Picture(const std::string& png) : s_(IMG_Load(png.c_str())) {
    if (s_) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s_, SDL_PIXELFORMAT_RGB24, 0);
      SDL_FreeSurface(s_);
      s_ = c;
    }
  }
  ~Picture() { SDL_FreeSurface(s_); }
  // The source is left null, so the surface is freed once; SDL_FreeSurface ignores null.
  Picture(Picture&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  // Check this first: width(), height() and at() dereference s_ without a test.
  bool ok() const { return s_ != nullptr; }
  int width() const { return s_->w; }
  int height() const { return s_->h; }
  // There is no range check. Rows may be padded, so they are stepped by pitch: pixel (2, 1) starts
  // pitch + 6 bytes in.
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(s_->pixels) + y * s_->pitch + x * 3;
    return {p[0], p[1], p[2]};
  }

 private:
  SDL_Surface* s_;
};

inline bool near(Rgb c, Rgb want, int tolerance = 8) {
  return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
         std::abs(c.b - want.b) <= tolerance;
}

}  // namespace eng::test
