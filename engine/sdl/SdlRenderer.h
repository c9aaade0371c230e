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

/// The drawing back end on SDL_Renderer: every triangle goes through SDL_RenderGeometry (unless a
/// subclass draws it itself). On a renderer that fills
/// pixels with shaders, a texture drawn texel for pixel is sampled nearest instead of linearly
/// (the same pixels, for much less work in a software rasteriser such as a desktop's without a
/// GPU); SDL's own software renderer already copies such a quad directly.
class SdlRenderer : public Renderer, public PixelReader {
 public:
  /// Draws into `renderer` (not owned).
  explicit SdlRenderer(SDL_Renderer* renderer);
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
  bool keepsOutput() const override { return target_ != nullptr; }
  bool clipsExactly() const override { return gpu_; }
  /// Draws a window's frames into a texture of its size that keeps them, and presents by copying
  /// it to the window: a frame can then redraw only what changed. False when the renderer has
  /// no such textures (frames are then drawn in full).
  bool keepOutput();
  PixelReader* pixelReader() override { return this; }
  bool savePng(const std::string& path, std::string* error = nullptr) override;
  bool saveJpg(const std::string& path, int quality, std::string* error = nullptr) override;
  int drawCalls() const override { return drawCalls_; }
  std::vector<uint8_t> pixels() override;
  SDL_Renderer* sdl() const { return renderer_; }

 protected:
  /// Each texture's pixels as it is made (`pixels` lives only for the call), and each release.
  virtual void madeTexture(int /*id*/, SDL_Surface* /*pixels*/) {}
  virtual void releasedTexture(int /*id*/) {}
  /// Draws textured triangles itself instead of sending them to SDL; true when it did. `drawn`
  /// and `drawnIdx` are what would be sent (a turned quad with its soft outline), `vs` and `idx`
  /// what was asked.
  virtual bool drawsItself(int /*texture*/, const std::vector<Vertex>& /*vs*/,
                           const std::vector<int>& /*idx*/, const std::vector<Vertex>& /*drawn*/,
                           const std::vector<int>& /*drawnIdx*/) {
    return false;
  }
  /// Destroys every texture, as a subclass that owns the SDL renderer must before destroying it.
  void releaseAll();

 private:
  SDL_Surface* readPixels();
  // Nearest sampling for a draw that maps texels onto pixels one to one, linear otherwise.
  void sample(int id, SDL_Texture* tex, const std::vector<Vertex>& vs, const std::vector<int>& idx);
  SDL_Renderer* renderer_;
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
  int next_ = 1;
  int drawCalls_ = 0;
  std::vector<SDL_Vertex>* scratch_;  // reused by every draw call
  std::vector<Vertex> soft_;          // a turned quad with its soft outline, reused likewise
  std::vector<int> softIdx_;
};

}  // namespace eng
