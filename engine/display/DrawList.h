#pragma once
#include <optional>
#include <vector>

#include "engine/display/Renderer.h"

namespace eng {

/// The parts of the output a frame draws again: rectangles that do not overlap.
using Damage = std::vector<PixelRect>;

/// The draws of one frame, recorded in place of a renderer (the target, which it asks about sizes
/// and textures) so that a frame can be compared with the one before it and sent only when it
/// differs. Textures are never changed in place (a changed text gets a new id), so equal lists
/// draw equal pixels. Only reset() may be called before a target is given.
class DrawList final : public Renderer {
 public:
  /// Starts a frame for `target`, cleared to the colour r, g, b.
  void reset(Renderer& target, float r, float g, float b);
  /// Sends the recorded frame to the target: a clear, then every clip and draw in order. With
  /// `damage`, only the pixels inside it are drawn again (the rest of the output still holds the
  /// last frame), one rectangle after another: every clip is cut to it, draws that lie wholly
  /// outside it are left out, and the clear becomes a fill of it.
  void replay(const std::optional<Damage>& damage = std::nullopt);
  /// The pixels in which this frame may differ from `last` (drawn on the same output), or
  /// nullopt when it is all of them or the two frames are not alike enough to say. Changes far
  /// apart (a clock's hand in one corner, a wiggling bomb in another) stay apart, in a few
  /// rectangles.
  std::optional<Damage> damageSince(const DrawList& last) const;
  bool operator==(const DrawList& o) const;

  int pixelWidth() const override { return target_->pixelWidth(); }
  int pixelHeight() const override { return target_->pixelHeight(); }
  int imageTexture(const std::string& path, std::string& why) override {
    return target_->imageTexture(path, why);
  }
  int rasterTexture(const Raster& raster) override { return target_->rasterTexture(raster); }
  void releaseTexture(int id) override { target_->releaseTexture(id); }
  bool isOpaque(int texture) const override { return target_->isOpaque(texture); }
  void clear(float r, float g, float b) override;
  void setClip(std::optional<PixelRect> clip) override;
  void drawTriangles(int texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices) override;
  void present() override {}
  bool savePng(const std::string&, std::string* = nullptr) override { return false; }
  bool saveJpg(const std::string&, int, std::string* = nullptr) override { return false; }

 private:
  struct Command {
    int texture = 0;       ///< -1: a clip
    size_t vertexEnd = 0;  ///< where its vertices and indices end in the flat lists
    size_t indexEnd = 0;
    std::optional<PixelRect> clip;
    PixelRect box;  ///< the whole pixels a draw may touch
    bool operator==(const Command& o) const;
  };
  bool sameDraw(const DrawList& o, size_t i) const;
  void replayWithin(const PixelRect& damage);
  /// Every clip and draw in order; `within`: cut to it, leaving out draws wholly outside it.
  void send(const std::optional<PixelRect>& within);
  Renderer* target_ = nullptr;
  float clear_[3] = {0, 0, 0};
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vertex> scratchVertices_;
  std::vector<int> scratchIndices_;
};

}  // namespace eng
