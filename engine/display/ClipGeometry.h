#pragma once
#include <vector>

#include "engine/display/Matrix.h"
#include "engine/display/Renderer.h"

namespace eng {

/// What clipGeometry made of a batch of triangles.
enum class ClipResult {
  Inside,   ///< every vertex lies in the target: draw the input as it is
  Outside,  ///< nothing of it can show (wholly outside, empty target, or a coordinate not finite)
  Clipped,  ///< `outVertices` / `outIndices` hold the part inside the target
};

/// Cuts triangles (3 indices each) to the screen-aligned `target`, so that a rasteriser only ever
/// sees coordinates within it. Colours and texture coordinates are interpolated along cut edges,
/// so what is drawn is the same as the uncut geometry would show inside the target. Triangles
/// wholly outside are dropped; triangles wholly inside are kept as they are. A quad given as
/// 4 vertices with indices {0, 1, 2, 0, 2, 3} is cut as one polygon and, when it stays an
/// axis-aligned rectangle, comes out again as such a quad starting at its top-left corner (the
/// form renderers take as a plain rectangle copy).
ClipResult clipGeometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                        const Bounds& target, std::vector<Vertex>& outVertices, std::vector<int>& outIndices);

}  // namespace eng
