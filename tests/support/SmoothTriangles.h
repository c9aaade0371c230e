#pragma once
#include <vector>

#include "engine/display/Renderer.h"

struct SDL_Surface;
struct SDL_Rect;

namespace eng {

/// Draws textured triangles (3 indices each) into `target` with bilinear sampling of `texture`,
/// blended over what is there as SDL's blend mode does (the texture's colour times the vertex
/// colour, its alpha times the vertex alpha). Both surfaces must be 32-bit ARGB8888; `target`
/// must be locked or need no lock. Only pixels inside `clip` are written. Triangles sharing an
/// edge cover each pixel on it once. Texture coordinates beyond 0..1 read the edge texels.
///
/// For the software renderer, whose own triangle filler samples the nearest texel only, which
/// leaves turned and scaled pictures jagged.
void drawSmoothTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Surface* texture,
                         const std::vector<Vertex>& vertices, const std::vector<int>& indices);

}  // namespace eng
