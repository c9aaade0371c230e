#pragma once
#include <optional>
#include <vector>

#include "engine/display/Renderer.h"

namespace eng {

/// The parts of the output a frame draws again: rectangles that do not overlap.
using Damage = std::vector<PixelRect>;

/// The draws of one frame as plain data: its clear colour, then clips and triangles in order,
/// recorded while the display tree is walked so that a frame can be compared with the one before
/// it and replayed into a renderer only when it differs. Textures are never changed in place (a
/// changed text gets a new id), so equal lists draw equal pixels.
class DrawList final {
 public:
  /// Starts a frame for an output of w x h pixels, cleared to the colour r, g, b.
  void reset(int w, int h, float r, float g, float b);
  /// Records a clip for the draws after it (none: the whole output).
  void setClip(std::optional<PixelRect> clip);
  /// Records triangles (3 indices each, relative to `vertices`), textured by `texture` or plain.
  void drawTriangles(int texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
  /// Sends the recorded frame to `target`: a clear, then every clip and draw in order. With
  /// `damage`, only the pixels inside it are drawn again (the rest of the output still holds the
  /// last frame), one rectangle after another: every clip is cut to it, draws that lie wholly
  /// outside it are left out, and the clear becomes a fill of it.
  void replay(Renderer& target, const std::optional<Damage>& damage = std::nullopt);
  /// Sends the commands from `first` on, under the clip in force there, without a clear: what an
  /// output holding the commands before them needs (see extends).
  void replayFrom(Renderer& target, size_t first);
  /// A frame drawn over a kept layer that holds the first `split` commands of this frame (the
  /// target's layer, see Renderer::keepsLayer): the layer is brought up to date first, within
  /// `layerDamage` (all of it when nullopt), then every rectangle of `damage` is the layer's
  /// pixels with the commands from `split` on drawn over them.
  void replayOverLayer(Renderer& target, size_t split, const std::optional<Damage>& layerDamage,
                       const Damage& damage);
  /// The pixels in which this frame may differ from `last` (drawn on the same output), or
  /// nullopt when it is all of them or the two frames are not alike enough to say. Changes far
  /// apart (a clock's hand in one corner, a wiggling bomb in another) stay apart, in a few
  /// rectangles. Draws put in or taken out between draws both frames share (a grid appearing
  /// under the HUD) are changes of their own boxes.
  std::optional<Damage> damageSince(const DrawList& last) const {
    return damageSince(last, size(), last.size());
  }
  /// The same for this frame's first `count` commands against the first `lastCount` of `last`.
  std::optional<Damage> damageSince(const DrawList& last, size_t count, size_t lastCount) const;
  /// When this frame is `last` with more laid over it (its draws, then more commands), where
  /// the new commands begin: an output that holds `last` needs only those drawn over it
  /// (replayFrom). 0 when it is not.
  size_t extends(const DrawList& last) const;
  /// Where a kept layer may end below a change over most of the output: the first of the draws
  /// that changed since `last` and lie directly beneath (or are) the first changed draw that
  /// covers at least half the output. 0 when there is no such change, nothing lies beneath it,
  /// or the two frames do not compare draw by draw.
  size_t layerSplit(const DrawList& last) const;
  /// Commands recorded (clips and draws).
  size_t size() const { return commands_.size(); }
  bool operator==(const DrawList& o) const;

 private:
  struct Command {
    int texture = 0;       ///< -1: a clip
    size_t vertexEnd = 0;  ///< where its vertices and indices end in the flat lists
    size_t indexEnd = 0;
    std::optional<PixelRect> clip;
    PixelRect box;  ///< the whole pixels a draw may touch
    bool operator==(const Command& o) const;
  };
  /// Command i of this frame and command j of `o` draw the same (or set the same clip).
  bool sameCommand(const DrawList& o, size_t i, size_t j) const;
  /// The commands before `end` drawn again within `damage`, the clear colour first.
  void replayWithin(Renderer& target, const PixelRect& damage, size_t end);
  /// Commands [begin, end) in order, from the clip in force at `begin`; `within`: cut to it,
  /// leaving out draws wholly outside it.
  void send(Renderer& target, const std::optional<PixelRect>& within, size_t begin, size_t end);
  std::optional<PixelRect> clipAt(size_t i) const;
  size_t vertexBegin(size_t i) const { return i ? commands_[i - 1].vertexEnd : 0; }
  size_t indexBegin(size_t i) const { return i ? commands_[i - 1].indexEnd : 0; }
  int width_ = 0, height_ = 0;  ///< the output's size
  float clear_[3] = {0, 0, 0};
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Vertex> scratchVertices_;
  std::vector<int> scratchIndices_;
};

}  // namespace eng
