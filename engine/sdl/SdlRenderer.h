#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/display/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace eng {

/// The drawing back end on SDL_Renderer: every triangle goes through SDL_RenderGeometry, except
/// offscreen textured triangles other than upright rectangles, which it draws itself with
/// bilinear sampling (SDL's software filler samples the nearest texel only).
/// Works on a window's renderer or on an offscreen software surface. On a renderer that fills
/// pixels with shaders, a texture drawn texel for pixel is sampled nearest instead of linearly
/// (the same pixels, for much less work in a software rasteriser such as a desktop's without a
/// GPU); SDL's own software renderer already copies such a quad directly.
class SdlRenderer final : public Renderer {
 public:
  /// Draws into `renderer` (not owned).
  explicit SdlRenderer(SDL_Renderer* renderer);
  /// Draws into a software surface of w x h pixels that it owns (headless).
  static std::unique_ptr<SdlRenderer> offscreen(int w, int h);
  ~SdlRenderer() override;

  int pixelWidth() const override;
  int pixelHeight() const override;
  int imageTexture(const std::string& path, std::string& why) override;
  int rasterTexture(const Raster& raster) override;
  void releaseTexture(int id) override;
  void clear(float r, float g, float b) override;
  void setClip(std::optional<PixelRect> clip) override;
  void drawTriangles(int texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices) override;
  bool isOpaque(int texture) const override { return opaque_.count(texture) > 0; }
  void present() override;
  bool keepsOutput() const override { return owned_ || target_; }
  bool clipsExactly() const override { return gpu_; }
  /// Draws a window's frames into a texture of its size that keeps them, and presents by copying
  /// it to the window: a frame can then redraw only what changed. False when the renderer has
  /// no such textures (frames are then drawn in full).
  bool keepOutput();
  bool savePng(const std::string& path, std::string* error = nullptr) override;
  bool saveJpg(const std::string& path, int quality, std::string* error = nullptr) override;
  int drawCalls() const override { return drawCalls_; }
  /// What the output holds, 8-bit RGB row after row; empty when it cannot be read.
  std::vector<uint8_t> pixels();
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SDL_Surface* readPixels();
  // Nearest sampling for a draw that maps texels onto pixels one to one, linear otherwise.
  void sample(int id, SDL_Texture* tex, const std::vector<Vertex>& vs, const std::vector<int>& idx);
  SDL_Renderer* renderer_;
  SDL_Surface* surface_ = nullptr;  // owned in offscreen mode
  bool owned_ = false;
  struct Sampling {
    int w = 0, h = 0;
    bool nearest = false;
  };
  bool pickSampling_ = false;  // not on SDL's software renderer
  void outputSize(int& w, int& h) const;
  bool targetFits();  ///< (re)makes the kept texture at the output's size and draws into it
  SDL_Texture* target_ = nullptr;
  bool keep_ = false;
  bool gpu_ = false;  ///< not SDL's software renderer: clips are a scissor
  std::unordered_map<int, SDL_Texture*> textures_;
  std::unordered_map<int, Sampling> sampling_;
  std::unordered_map<std::string, int> byPath_;
  std::unordered_set<int> opaque_;  ///< textures of pictures without transparency
  /// Offscreen: each texture's pixels (ARGB8888), which turned pictures are sampled from.
  std::unordered_map<int, SDL_Surface*> pixels_;
  void keepPixels(int id, SDL_Surface* s);
  int next_ = 1;
  int drawCalls_ = 0;
  std::vector<SDL_Vertex>* scratch_;  // reused by every draw call
  std::vector<Vertex> soft_;          // a turned quad with its soft outline, reused likewise
  std::vector<int> softIdx_;
};

}  // namespace eng
