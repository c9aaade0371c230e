#pragma once
#include <vector>

#include "engine/display/Renderer.h"

namespace eng {

/// Four vertices, two triangles, every side upright: a rectangle on the pixel grid.
bool isUprightQuad(const std::vector<Vertex>& vertices, const std::vector<int>& indices);

/// Whether the picture on an upright quad runs the quad's way: along each side only the texture
/// coordinate of that side's direction changes. A picture turned by a quarter has upright sides
/// too, but a renderer that copies upright quads as source rectangles would copy it unturned.
bool texelsRunUpright(const std::vector<Vertex>& quad);

/// True when `quad` (4 vertices, indices 0 1 2 0 2 3, as an affine transform draws a textured
/// quad) shows the whole of a texW x texH texture unscaled, unturned (mirroring allowed) and with
/// its corners on whole pixels: every pixel centre then falls on a texel centre, so nearest
/// sampling gives exactly the pixels that linear filtering gives.
bool texelsOnPixels(const std::vector<Vertex>& quad, const std::vector<int>& indices, int texW, int texH);

}  // namespace eng
