/*
 * Renders offscreen through SDL's software renderer, but rasterises some textured triangles
 * straight into the target surface. To have texels to sample, it keeps an ARGB8888 copy of each
 * texture under its id from creation to release. A draw that finds no copy, or is an upright quad,
 * is declined with false.
 */
#include "support/SdlSoftwareRenderer.h"

#include <SDL.h>

#include "engine/display/TexelAlignment.h"
#include "support/SmoothTriangles.h"

namespace eng {

std::unique_ptr<SdlSoftwareRenderer> SdlSoftwareRenderer::offscreen(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  if (!r) {
    // The software renderer never owns its target surface, so it is freed separately here and in
    // the destructor.
    SDL_FreeSurface(s);
    return nullptr;
  }
  return std::unique_ptr<SdlSoftwareRenderer>(new SdlSoftwareRenderer(r, s));
}

SdlSoftwareRenderer::SdlSoftwareRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : SdlRenderer(renderer), surface_(surface) {}

SdlSoftwareRenderer::~SdlSoftwareRenderer() {
  for (auto& [_, p] : pixels_) SDL_FreeSurface(p);
  // The textures go before the renderer that made them.
  releaseAll();
  SDL_DestroyRenderer(sdl());
  SDL_FreeSurface(surface_);
}

void SdlSoftwareRenderer::madeTexture(int id, SDL_Surface* s) {
  // A failed conversion stores nothing, so drawsItself later returns false for this id.
  if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) pixels_[id] = c;
}

void SdlSoftwareRenderer::releasedTexture(int id) {
  if (auto p = pixels_.find(id); p != pixels_.end()) {
    SDL_FreeSurface(p->second);
    pixels_.erase(p);
  }
}

bool SdlSoftwareRenderer::drawsItself(int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx,
                                      const std::vector<Vertex>& drawn, const std::vector<int>& drawnIdx) {
  // An upright rectangle SDL copies with linear filtering itself.
  auto p = pixels_.find(texture);
  if (p == pixels_.end() || (isUprightQuad(vs, idx) && texelsRunUpright(vs))) return false;
  // SDL may still hold queued draws; unflushed, they would land over these triangles instead of
  // under them.
  SDL_RenderFlush(sdl());
  SDL_Rect clip{0, 0, surface_->w, surface_->h};
  if (SDL_RenderIsClipEnabled(sdl())) SDL_RenderGetClipRect(sdl(), &clip);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  drawSmoothTriangles(surface_, clip, p->second, drawn, drawnIdx);
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  return true;
}

}  // namespace eng
