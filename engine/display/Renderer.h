#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/PixelReader.h"

namespace eng {

/// One vertex of the single drawing path: a screen position in pixels, a colour that multiplies
/// the texture, and a texture coordinate.
struct Vertex {
  float x, y;
  float r, g, b, a;
  float u, v;
  bool operator==(const Vertex&) const = default;  ///< exactly the same numbers
};

/// An RGBA image in memory (straight alpha), e.g. rasterised text.
struct Raster {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

/// Pixel rectangle for clipping.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

/// The drawing back end. Textures are referred to by id; 0 means "no texture" (plain colour). An
/// id is never given to a second texture, even after its own was released: a frame's draws are
/// compared by id.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Size of the output in pixels.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  /// Loads an image file once; later calls with the same path return the same id. 0 on failure,
  /// with `why` set to the reason; a file that failed is not read again.
  virtual int imageTexture(const std::string& path, std::string& why) = 0;
  /// An image file that imageTexture(path) will soon be asked for: a renderer that can load it
  /// away from the frames (on a thread of its own) starts doing so now, and imageTexture then
  /// takes what it made, waiting for the rest when it is not done yet. The texture, and the reason
  /// when there is none, are the same as without.
  virtual void prepareImage(const std::string& /*path*/) {}
  /// Uploads a raster as a new texture; the caller releases it.
  virtual int rasterTexture(const Raster& raster) = 0;
  virtual void releaseTexture(int id) = 0;
  virtual void clear(float r, float g, float b) = 0;
  virtual void setClip(std::optional<PixelRect> clip) = 0;
  /// Triangles (3 indices each) over `vertices`, textured by `texture` or plain when 0.
  virtual void drawTriangles(int texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) = 0;
  /// Completes what was sent since the last call: a renderer may draw later than asked (all of a
  /// frame at once, on several threads), and draws by the time this returns.
  virtual void finish() {}
  /// True when every pixel of the texture is fully opaque (a picture without an alpha channel).
  virtual bool isOpaque(int /*texture*/) const { return false; }
  virtual void present() = 0;
  /// True when the output keeps what was drawn after it was presented, so that it can be read
  /// back later without drawing again (an offscreen surface; not a window's back buffer).
  virtual bool keepsOutput() const { return false; }
  /// True when a clip leaves every pixel inside it exactly as the same draw unclipped would set
  /// it (a GPU's scissor; not a renderer that turns clipped pictures into copies of rounded
  /// source rectangles), so that a frame may redraw only the part that changed.
  virtual bool clipsExactly() const { return false; }
  /// True when the renderer keeps a layer: pixels of the output's size apart from it, which keep
  /// what was drawn into them until the output changes size. What lies under a change over the
  /// whole output is composed there once, and each frame copies it instead of drawing it again.
  virtual bool keepsLayer() const { return false; }
  /// The draws (and clears of a rectangle) sent from now on go into the layer (true) or the
  /// output (false, as after every clear).
  virtual void drawIntoLayer(bool /*layer*/) {}
  /// Copies the layer's pixels within `rect` (and the clip) onto the output.
  virtual void copyLayer(const PixelRect& /*rect*/) {}
  /// A renderer that draws into pixels of its own (offscreen) draws into w x h of them from now
  /// on, as a window's do when it is resized; what they held is gone, so everything is drawn
  /// again. True when it did; a window's renderer follows its window instead and answers false.
  virtual bool setPixelSize(int /*w*/, int /*h*/) { return false; }
  /// What reads back the pixels drawn, or null when this renderer cannot.
  virtual PixelReader* pixelReader() { return nullptr; }
  /// Number of draw calls since the last clear (for statistics).
  virtual int drawCalls() const { return 0; }
};

}  // namespace eng
