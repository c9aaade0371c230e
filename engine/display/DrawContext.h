#pragma once
#include <limits>
#include <optional>
#include <vector>

#include "engine/display/DrawList.h"
#include "engine/display/Matrix.h"
#include "engine/display/Renderer.h"

namespace eng {

class Display;

/// State carried down the tree while drawing.
struct DrawContext {
  Renderer& renderer;  ///< makes and answers about textures
  DrawList& draws;     ///< records the frame's clips and triangles
  Display& display;
  std::optional<PixelRect> clip;
  Bounds output;  ///< the renderer's whole output, in pixels
  /// Pixels that texts may still rasterise in this frame. Once it is spent, a text leaves the
  /// parts it has not rasterised yet undrawn (later frames draw them), so that a page of text
  /// arriving at once on a large screen spreads over a few frames instead of stalling one.
  long textPixelsLeft = std::numeric_limits<long>::max();
  // Scratch buffers reused by every quad of a frame.
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  std::vector<Vertex> clippedVertices;
  std::vector<int> clippedIndices;
  /// Draws of this frame that set every pixel they cover regardless of what lay beneath (an
  /// opaque picture or colour at full alpha), over which nothing has been drawn since: drawing
  /// one of them again exactly changes no pixel.
  struct SolidDraw {
    int texture = 0;
    std::optional<PixelRect> clip;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< pixels it may touch
  };
  std::vector<SolidDraw> solids;
};

/// The pixels a draw can still reach: the output, within the clip.
Bounds drawTarget(const DrawContext& ctx);

/// Records the triangles in `ctx.vertices` / `ctx.indices` in the frame: the one door every
/// drawable goes through. Whatever lies outside the output (and the clip) is cut off first, so
/// the renderer never sees coordinates beyond its target, however far an object reaches. Nothing
/// is sent that would change no pixel: geometry wholly transparent, or an exact repeat of an
/// opaque draw that nothing has covered since (a scene's copy of the background beneath it).
void drawGeometry(DrawContext& ctx, int texture);

/// Sends one quad (own-space rectangle x0,y0 - x1,y1) through the single drawing path, with a
/// colour per corner (top-left, top-right, bottom-right, bottom-left) multiplied by alpha.
void drawQuad(DrawContext& ctx, int texture, const struct Matrix& m, double x0, double y0, double x1,
              double y1, const struct Color (&corners)[4], double alpha, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1);

/// drawQuad over a box of an object's own space, coloured by its fill (one colour, or a two-colour
/// gradient from top to bottom or from left to right).
void drawFilledBox(DrawContext& ctx, int texture, const struct Matrix& m, const struct Bounds& box,
                   const struct Fill& fill, double alpha, float u0 = 0, float v0 = 0, float u1 = 1,
                   float v1 = 1);

}  // namespace eng
