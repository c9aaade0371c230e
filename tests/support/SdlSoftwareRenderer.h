#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/sdl/SdlRenderer.h"

namespace eng {

/// SDL's software renderer on a surface of its own: the reference that tests and benchmarks
/// compare the CPU compositor and the window's renderer with. Textured triangles other than
/// upright rectangles it draws itself with bilinear sampling (SDL's software filler samples the
/// nearest texel only, which leaves turned pictures jagged).
class SdlSoftwareRenderer final : public SdlRenderer {
 public:
  /// Draws into a w x h surface; null when SDL cannot make it.
  static std::unique_ptr<SdlSoftwareRenderer> offscreen(int w, int h);
  ~SdlSoftwareRenderer() override;
  bool keepsOutput() const override { return true; }

 protected:
  void madeTexture(int id, SDL_Surface* pixels) override;
  void releasedTexture(int id) override;
  bool drawsItself(int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx,
                   const std::vector<Vertex>& drawn, const std::vector<int>& drawnIdx) override;

 private:
  SdlSoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  SDL_Surface* surface_;
  /// Each texture's pixels (ARGB8888), which turned pictures are sampled from.
  std::unordered_map<int, SDL_Surface*> pixels_;
};

}  // namespace eng
