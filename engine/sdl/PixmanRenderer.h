#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/display/Renderer.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;
union pixman_image;
struct pixman_f_transform;

namespace eng {

template <class T>
class BackgroundLoads;

/// The drawing back end on the CPU, composited with pixman (its affine transforms, bilinear
/// filtering and SIMD paths). It draws into memory of its own (headless screenshots and captures)
/// or straight into a window's surface, presenting only the pixels a frame changed: for a desktop
/// without a GPU, where OpenGL would itself be a software rasteriser.
///
/// Pictures on upright rectangles cover the pixels whose centres they hold and read the edge
/// texels beyond their last, as a GPU draws them; turned pictures and shapes get smooth edges. A
/// clip leaves every pixel inside it as the same draw unclipped sets it, and the output keeps
/// what was drawn: a frame may redraw only what changed.
class PixmanRenderer final : public Renderer, public PixelReader {
 public:
  /// Draws into w x h pixels of its own; null when they cannot be had.
  static std::unique_ptr<PixmanRenderer> offscreen(int w, int h);
  /// Draws into `window`'s surface (the window must have no SDL renderer); null when the surface
  /// cannot be had or holds pixels of another size than 32 bits.
  static std::unique_ptr<PixmanRenderer> onWindow(SDL_Window* window);
  ~PixmanRenderer() override;
  PixmanRenderer(const PixmanRenderer&) = delete;
  PixmanRenderer& operator=(const PixmanRenderer&) = delete;

  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  int imageTexture(const std::string& path, std::string& why) override;
  /// Decodes the file into its texture on a thread of its own, from now on.
  void prepareImage(const std::string& path) override;
  int rasterTexture(const Raster& raster) override;
  void releaseTexture(int id) override;
  void clear(float r, float g, float b) override;
  void setClip(std::optional<PixelRect> clip) override;
  void drawTriangles(int texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices) override;
  bool isOpaque(int texture) const override;
  /// In a window: shows the pixels drawn since the last present.
  void present() override;
  bool keepsOutput() const override { return true; }
  /// Offscreen: new pixels of that size (false, the old ones kept, when they cannot be had).
  bool setPixelSize(int w, int h) override;
  bool keepsLayer() const override { return true; }
  void drawIntoLayer(bool layer) override;
  void copyLayer(const PixelRect& rect) override;
  bool clipsExactly() const override { return true; }
  PixelReader* pixelReader() override { return this; }
  bool savePng(const std::string& path, std::string* error = nullptr) override;
  bool saveJpg(const std::string& path, int quality, std::string* error = nullptr) override;
  int drawCalls() const override { return drawCalls_; }
  /// Draws what was sent, in bands of rows on the machine's cores when there is enough of it.
  void finish() override;
  std::vector<uint8_t> pixels() override;
  /// Turned pictures are drawn only within the outlines of their texels that are not clear; off,
  /// over their whole rectangles, giving the same pixels more slowly (to compare the two).
  void outlineTurnedPictures(bool on) { outlines_ = on; }
  /// In a window: takes the window's surface again after the window changed size. True when the
  /// output then has another size (everything is to be drawn again).
  bool followWindow();

  struct Texture;
  struct KeptSamples;

 private:
  struct Painter;
  /// A draw as it was sent, drawn by finish().
  struct Op {
    bool clear = false;
    bool intoLayer = false;    ///< drawn into the kept layer, not the output
    bool copy = false;         ///< the layer's pixels in `box` copied onto the output
    int cost = 1;              ///< work a pixel, for sharing rows among threads (a copy's is 1)
    float rgb[3] = {0, 0, 0};  ///< a clear's colour
    int texture = 0;
    std::vector<Vertex> vs;
    std::vector<int> idx;
    PixelRect box;  ///< the pixels it may change, within the output and its clip
    bool upright = true;
    PixelRect whole;              ///< the pixels it may change within the output, whatever the clip
    KeptSamples* kept = nullptr;  ///< its picture's pixels on the screen, when they are kept
  };
  PixmanRenderer();
  Op& nextOp();
  void paint(Painter& p, const Op& op);
  /// Whether `fill` is a plain colour over every pixel that `copy` (of the layer) copies: the two
  /// are then drawn in one pass by paintFilledCopy.
  bool coversCopy(const Op& fill, const Op& copy) const;
  void paintFilledCopy(Painter& p, const Op& copy, const Op& fill) const;
  bool wrap(void* bits, int w, int h, int stride, bool bgr);
  int addTexture(std::unique_ptr<Texture> t);
  /// A turned picture (`map` from screen to texels) over the pixels of `area` it reaches.
  void drawTurned(pixman_image* dst, const Texture& tex, const pixman_f_transform& map,
                  const std::vector<Vertex>& vs, const std::vector<int>& idx, const PixelRect& area, double r,
                  double g, double b, double a, KeptSamples* kept) const;
  /// Gives the pictures of this finish drawn where they were drawn a moment ago their kept
  /// pixels on the screen (made now, sampled as they are drawn), and gives up old ones.
  void keepSamples();
  /// New samples with room for `words`, within kKeptBytes (the least recently drawn given up
  /// first); null when there is no room.
  KeptSamples* keep(size_t words);
  /// Marks pixels drawn since the last present (a window shows only those).
  void touch(int x0, int y0, int x1, int y1);

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> own_;        ///< the pixels when they are not a window's
  std::vector<uint32_t> layerBits_;  ///< the kept layer (empty until first drawn into)
  pixman_image* layer_ = nullptr;
  bool intoLayer_ = false;
  std::vector<long> rowCost_;  ///< finish()'s work per row, as differences from the row above
  std::vector<int> bandEnds_;  ///< the row after each band of finish()
  /// The pixels of scaled and turned pictures as they fall on the screen, for those drawn in the
  /// same place frame after frame (a carpet of webs under a dragged one, a flickering glow),
  /// within kKeptBytes, the least recently drawn given up first.
  std::vector<std::unique_ptr<KeptSamples>> kept_;
  size_t keptBytes_ = 0;
  std::unordered_map<uint64_t, uint64_t> seen_;  ///< pictures' places: the finish that last drew each
  uint64_t finishes_ = 0;
  pixman_image* out_ = nullptr;
  bool bgr_ = false;  ///< the output holds blue in its low byte's place of red
  bool outlines_ = true;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  ///< the window's, not owned
  std::optional<PixelRect> clip_;
  std::vector<SDL_Rect> touched_;  ///< drawn since the last present, not overlapping
  std::unordered_map<int, std::unique_ptr<Texture>> textures_;
  std::unordered_map<std::string, int> byPath_;
  std::unique_ptr<BackgroundLoads<std::unique_ptr<Texture>>> loads_;  ///< made on the first prepareImage
  int next_ = 1;
  int drawCalls_ = 0;
  std::vector<Op> ops_;  ///< sent since the last finish (the first opCount_), kept for their room
  size_t opCount_ = 0;
  std::vector<std::unique_ptr<Painter>> painters_;
  WorkerPool pool_;
};

}  // namespace eng
