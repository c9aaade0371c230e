/*
 * Records a frame's clips and draws into flat arrays, compares two such recordings, and sends one
 * on to the real renderer. A command stores only where its vertices and indices end; they start
 * where the command before it ended, so the sending walk must go in order from the first command.
 * A frame runs from reset through recording, then may be compared with the previous recording, and
 * is replayed whole or only inside the damaged rectangles.
 */
#include "engine/display/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool DrawList::Command::operator==(const Command& o) const {
  return texture == o.texture && vertexEnd == o.vertexEnd && indexEnd == o.indexEnd && clip == o.clip;
}

void DrawList::reset(Renderer& target, float r, float g, float b) {
  target_ = &target;
  clear(r, g, b);
}

void DrawList::clear(float r, float g, float b) {
  clear_[0] = r, clear_[1] = g, clear_[2] = b;
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::setClip(std::optional<PixelRect> clip) {
  // A clip adds no geometry, so its ends equal those of the command before and the next draw still
  // starts in the right place.
  commands_.push_back({-1, vertices_.size(), indices_.size(), clip});
}

void DrawList::drawTriangles(int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  PixelRect box;
  if (!vs.empty()) {
    float x0 = vs[0].x, y0 = vs[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : vs)
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    // A pixel is drawn when its centre lies inside; one pixel more on each side for the rounding
    // of a rasteriser that snaps vertices to a grid.
    int px = static_cast<int>(std::floor(x0)) - 1, py = static_cast<int>(std::floor(y0)) - 1;
    // For x from 10.2 to 19.5, px is 9 and the width is 21 - 9 = 12, so the box covers pixels 9 to
    // 20.
    box = {px, py, static_cast<int>(std::ceil(x1)) + 1 - px, static_cast<int>(std::ceil(y1)) + 1 - py};
  }
  vertices_.insert(vertices_.end(), vs.begin(), vs.end());
  indices_.insert(indices_.end(), idx.begin(), idx.end());
  commands_.push_back({texture, vertices_.size(), indices_.size(), std::nullopt, box});
}

// Ends count from the start of the frame, so a draw that gains a vertex can make later draws
// differ too, though their own geometry is the same. Equal ends also keep the read of the other
// list within its bounds.
bool DrawList::sameDraw(const DrawList& o, size_t i) const {
  const Command &a = commands_[i], &b = o.commands_[i];
  if (!(a == b)) return false;
  size_t v0 = i ? commands_[i - 1].vertexEnd : 0, i0 = i ? commands_[i - 1].indexEnd : 0;
  return std::equal(vertices_.begin() + static_cast<long>(v0),
                    vertices_.begin() + static_cast<long>(a.vertexEnd),
                    o.vertices_.begin() + static_cast<long>(v0)) &&
         std::equal(indices_.begin() + static_cast<long>(i0),
                    indices_.begin() + static_cast<long>(a.indexEnd),
                    o.indices_.begin() + static_cast<long>(i0));
}

namespace {

/// At most this many rectangles of damage; more are merged, the pair that wastes least first.
constexpr size_t kMaxRects = 4;
/// Changes closer than this are drawn as one rectangle (a draw call per rectangle per draw costs
/// more than a few pixels).
constexpr int kNear = 16;

struct Box {
  int x0, y0, x1, y1;
  long area() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
  Box joined(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  bool near(const Box& o, int gap) const {
    return x0 < o.x1 + gap && o.x0 < x1 + gap && y0 < o.y1 + gap && o.y0 < y1 + gap;
  }
};

/// Merges boxes until none overlaps or nears another and at most kMaxRects are left.
void mergeBoxes(std::vector<Box>& boxes) {
  // A merge restarts the scan, because the larger box may now come near one already passed. Each
  // repeat follows the loss of one box, so the loop ends.
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < boxes.size() && !again; ++i)
      for (size_t j = i + 1; j < boxes.size() && !again; ++j)
        if (boxes[i].near(boxes[j], kNear)) {
          boxes[i] = boxes[i].joined(boxes[j]);
          boxes.erase(boxes.begin() + static_cast<long>(j));
          again = true;
        }
    if (!again && boxes.size() > kMaxRects) {
      size_t bi = 0, bj = 1;
      // No two boxes overlap by this point, so real waste can't be negative and -1 means that no
      // pair has been tried yet.
      long waste = -1;
      for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
          // Pixels the joined box would add: two 10 by 10 boxes at x 0 and x 40 join to 50 by 10,
          // wasting 500 - 200 = 300.
          long w = boxes[i].joined(boxes[j]).area() - boxes[i].area() - boxes[j].area();
          if (waste < 0 || w < waste) waste = w, bi = i, bj = j;
        }
      boxes[bi] = boxes[bi].joined(boxes[bj]);
      boxes.erase(boxes.begin() + static_cast<long>(bj));
      again = true;
    }
  }
}

}  // namespace

// Pairs up commands by position. An empty result is a real answer, no pixel changed, and replay
// then sends nothing; nullopt makes replay redraw the whole frame.
std::optional<Damage> DrawList::damageSince(const DrawList& last) const {
  if (!std::equal(clear_, clear_ + 3, last.clear_) || commands_.size() != last.commands_.size())
    return std::nullopt;
  const int w = pixelWidth(), h = pixelHeight();
  std::vector<Box> boxes;
  auto add = [&](const PixelRect& r) {
    Box b{std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + r.w, w), std::min(r.y + r.h, h)};
    if (b.x1 > b.x0 && b.y1 > b.y0) boxes.push_back(b);
  };
  for (size_t i = 0; i < commands_.size(); ++i) {
    const Command &a = commands_[i], &b = last.commands_[i];
    // Draws are compared in order; a frame whose clips moved is not compared further.
    if ((a.texture < 0) != (b.texture < 0)) return std::nullopt;
    if (a.texture < 0) {
      if (a.clip != b.clip) return std::nullopt;
      continue;
    }
    if (sameDraw(last, i)) continue;
    // Both places count: a picture that moved must appear at its new place, and whatever lay under
    // the old one must show again.
    add(a.box), add(b.box);
  }
  mergeBoxes(boxes);
  Damage out;
  for (const Box& b : boxes) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return out;
}

bool DrawList::operator==(const DrawList& o) const {
  return std::equal(clear_, clear_ + 3, o.clear_) && commands_ == o.commands_ && indices_ == o.indices_ &&
         vertices_ == o.vertices_;
}

namespace {

// Rectangles that miss each other give size 0, not a negative one: x 0 to 10 against 20 to 25
// gives width max(0, 10 - 20) = 0.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void DrawList::replay(const std::optional<Damage>& damage) {
  if (damage) {
    for (const PixelRect& r : *damage) replayWithin(r);
    return;
  }
  target_->clear(clear_[0], clear_[1], clear_[2]);
  send(std::nullopt);
}

void DrawList::replayWithin(const PixelRect& d) {
  if (d.w <= 0 || d.h <= 0) return;
  target_->setClip(d);
  auto x0 = static_cast<float>(d.x), y0 = static_cast<float>(d.y);
  auto x1 = static_cast<float>(d.x + d.w), y1 = static_cast<float>(d.y + d.h);
  float r = clear_[0], g = clear_[1], b = clear_[2];
  // Alpha 1 lets the fill cover what the last frame left here, so translucent draws blend over the
  // clear colour and not over their own earlier result.
  scratchVertices_ = {{x0, y0, r, g, b, 1, 0, 0},
                      {x1, y0, r, g, b, 1, 0, 0},
                      {x1, y1, r, g, b, 1, 0, 0},
                      {x0, y1, r, g, b, 1, 0, 0}};
  scratchIndices_ = {0, 1, 2, 0, 2, 3};
  target_->drawTriangles(0, scratchVertices_, scratchIndices_);
  send(d);
  target_->setClip(std::nullopt);
}

void DrawList::send(const std::optional<PixelRect>& within) {
  // The area draws may reach under the current clip; with damage, never beyond it.
  std::optional<PixelRect> area = within;
  size_t v0 = 0, i0 = 0;
  for (const Command& c : commands_) {
    if (c.texture < 0) {
      // With damage given, area holds a value after every clip command, even one that lifts the
      // clip, so the test below may dereference it.
      area = within && c.clip ? intersect(*c.clip, *within) : within ? within : c.clip;
      target_->setClip(area);
      continue;
    }
    const bool reaches = !within || [&] {
      PixelRect reach = intersect(c.box, *area);
      return reach.w > 0 && reach.h > 0;
    }();
    if (reaches) {
      scratchVertices_.assign(vertices_.begin() + static_cast<long>(v0),
                              vertices_.begin() + static_cast<long>(c.vertexEnd));
      // Indices are recorded as given, relative to the draw's own vertices.
      scratchIndices_.assign(indices_.begin() + static_cast<long>(i0),
                             indices_.begin() + static_cast<long>(c.indexEnd));
      target_->drawTriangles(c.texture, scratchVertices_, scratchIndices_);
    }
    // Skipped draws advance the starts too, or the next draw would take their geometry as its own.
    v0 = c.vertexEnd, i0 = c.indexEnd;
  }
}

}  // namespace eng
