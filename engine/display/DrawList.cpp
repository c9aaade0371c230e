#include "engine/display/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool DrawList::Command::operator==(const Command& o) const {
  return texture == o.texture && vertexEnd == o.vertexEnd && indexEnd == o.indexEnd && clip == o.clip;
}

void DrawList::reset(int w, int h, float r, float g, float b) {
  width_ = w, height_ = h;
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

bool DrawList::sameCommand(const DrawList& o, size_t i, size_t j) const {
  const Command &a = commands_[i], &b = o.commands_[j];
  if (a.texture != b.texture) return false;
  if (a.texture < 0) return a.clip == b.clip;
  const size_t av = vertexBegin(i), bv = o.vertexBegin(j), ai = indexBegin(i), bi = o.indexBegin(j);
  if (a.vertexEnd - av != b.vertexEnd - bv || a.indexEnd - ai != b.indexEnd - bi) return false;
  return std::equal(vertices_.begin() + static_cast<long>(av),
                    vertices_.begin() + static_cast<long>(a.vertexEnd),
                    o.vertices_.begin() + static_cast<long>(bv)) &&
         std::equal(indices_.begin() + static_cast<long>(ai),
                    indices_.begin() + static_cast<long>(a.indexEnd),
                    o.indices_.begin() + static_cast<long>(bi));
}

std::optional<PixelRect> DrawList::clipAt(size_t i) const {
  while (i-- > 0)
    if (commands_[i].texture < 0) return commands_[i].clip;
  return std::nullopt;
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

namespace {

/// The commands two frames share at their start (`first`) and at their end (`last`, not
/// overlapping the first): what lies between changed.
template <class Same>
void sharedEnds(size_t n, size_t m, Same same, size_t& first, size_t& last) {
  first = 0;
  while (first < n && first < m && same(first, first)) ++first;
  last = 0;
  while (last < n - first && last < m - first && same(n - 1 - last, m - 1 - last)) ++last;
}

}  // namespace

std::optional<Damage> DrawList::damageSince(const DrawList& last, size_t n, size_t m) const {
  if (!std::equal(clear_, clear_ + 3, last.clear_)) return std::nullopt;
  const int w = width_, h = height_;
  std::vector<Box> boxes;
  auto add = [&](const PixelRect& r) {
    Box b{std::max(r.x, 0), std::max(r.y, 0), std::min(r.x + r.w, w), std::min(r.y + r.h, h)};
    if (b.x1 > b.x0 && b.y1 > b.y0) boxes.push_back(b);
  };
  size_t first = 0, end = 0;
  sharedEnds(
      n, m, [&](size_t i, size_t j) { return sameCommand(last, i, j); }, first, end);
  if (n == m) {
    for (size_t i = first; i < n - end; ++i) {
      const Command &a = commands_[i], &b = last.commands_[i];
      // Draws are compared in order; a frame whose clips moved is not compared further.
      if ((a.texture < 0) != (b.texture < 0)) return std::nullopt;
      if (a.texture < 0) {
        if (a.clip != b.clip) return std::nullopt;
        continue;
      }
      if (sameCommand(last, i, i)) continue;
      add(a.box), add(b.box);
    }
  } else {
    // Draws put in or taken out (a candy gone while others grow): the two frames' draws are
    // paired in order, a draw that matches the other frame's next one taking the other out or
    // putting it in, so that only draws without a pair, or changed, are damage: a pixel outside
    // them is drawn by the same draws in the same order in both frames. Clips must pair with
    // clips alike.
    const size_t iEnd = n - end, jEnd = m - end;
    auto isClip = [](const Command& c) { return c.texture < 0; };
    for (size_t i = first, j = first; i < iEnd || j < jEnd;) {
      const Command* a = i < iEnd ? &commands_[i] : nullptr;
      const Command* b = j < jEnd ? &last.commands_[j] : nullptr;
      if (a && b && sameCommand(last, i, j)) {
        ++i, ++j;
        continue;
      }
      if ((a && isClip(*a)) || (b && isClip(*b))) return std::nullopt;
      if (a && b && j + 1 < jEnd && sameCommand(last, i, j + 1)) {
        add(b->box), ++j;  // taken out
      } else if (a && b && i + 1 < iEnd && sameCommand(last, i + 1, j)) {
        add(a->box), ++i;  // put in
      } else {
        if (a) add(a->box), ++i;
        if (b) add(b->box), ++j;
      }
    }
  }
  mergeBoxes(boxes);
  Damage out;
  for (const Box& b : boxes) out.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
  return out;
}

size_t DrawList::extends(const DrawList& last) const {
  // The clip that ends a frame changes no pixel: the new draws may come in its place.
  size_t m = last.size();
  while (m > 0 && last.commands_[m - 1].texture < 0) --m;
  if (m == 0 || m >= size() || !std::equal(clear_, clear_ + 3, last.clear_)) return 0;
  for (size_t i = 0; i < m; ++i)
    if (!sameCommand(last, i, i)) return 0;
  return m;
}

size_t DrawList::layerSplit(const DrawList& last) const {
  const size_t n = size(), m = last.size();
  size_t first = 0, end = 0;
  sharedEnds(
      n, m, [&](size_t i, size_t j) { return sameCommand(last, i, j); }, first, end);
  auto changed = [&](size_t i) {
    return i >= first && i < n - end && commands_[i].texture >= 0 && (n != m || !sameCommand(last, i, i));
  };
  const long half = static_cast<long>(width_) * height_ / 2;
  for (size_t i = first; i < n - end; ++i) {
    if (!changed(i)) continue;
    const PixelRect& b = commands_[i].box;
    const long x0 = std::max(b.x, 0), y0 = std::max(b.y, 0);
    const long x1 = std::min(b.x + b.w, width_), y1 = std::min(b.y + b.h, height_);
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < half) continue;
    // The changed draws just beneath it change with it (the lantern room's glows under its darkness).
    size_t split = i;
    while (split > 0 && changed(split - 1)) --split;
    for (size_t k = 0; k < split; ++k)
      if (commands_[k].texture >= 0) return split;
    return 0;
  }
  return 0;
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

void DrawList::replay(Renderer& target, const std::optional<Damage>& damage) {
  if (damage) {
    for (const PixelRect& r : *damage) replayWithin(target, r, size());
    return;
  }
  target.clear(clear_[0], clear_[1], clear_[2]);
  send(target, std::nullopt, 0, size());
}

void DrawList::replayFrom(Renderer& target, size_t first) {
  send(target, std::nullopt, first, size());
  target.setClip(std::nullopt);
}

void DrawList::replayOverLayer(Renderer& target, size_t split, const std::optional<Damage>& layerDamage,
                               const Damage& damage) {
  target.drawIntoLayer(true);
  if (layerDamage)
    for (const PixelRect& r : *layerDamage) replayWithin(target, r, split);
  else
    replayWithin(target, {0, 0, target.pixelWidth(), target.pixelHeight()}, split);
  target.drawIntoLayer(false);
  for (const PixelRect& d : damage) {
    if (d.w <= 0 || d.h <= 0) continue;
    target.setClip(d);
    target.copyLayer(d);
    send(target, d, split, size());
    target.setClip(std::nullopt);
  }
}

void DrawList::replayWithin(Renderer& target, const PixelRect& d, size_t end) {
  if (d.w <= 0 || d.h <= 0) return;
  target.setClip(d);
  auto x0 = static_cast<float>(d.x), y0 = static_cast<float>(d.y);
  auto x1 = static_cast<float>(d.x + d.w), y1 = static_cast<float>(d.y + d.h);
  float r = clear_[0], g = clear_[1], b = clear_[2];
  scratchVertices_ = {{x0, y0, r, g, b, 1, 0, 0},
                      {x1, y0, r, g, b, 1, 0, 0},
                      {x1, y1, r, g, b, 1, 0, 0},
                      {x0, y1, r, g, b, 1, 0, 0}};
  scratchIndices_ = {0, 1, 2, 0, 2, 3};
  target.drawTriangles(0, scratchVertices_, scratchIndices_);
  send(target, d, 0, end);
  target.setClip(std::nullopt);
}

void DrawList::send(Renderer& target, const std::optional<PixelRect>& within, size_t begin, size_t end) {
  // The area draws may reach under the current clip; with damage, never beyond it.
  auto cut = [&](const std::optional<PixelRect>& clip) -> std::optional<PixelRect> {
    return within && clip ? intersect(*clip, *within) : within ? within : clip;
  };
  std::optional<PixelRect> area = cut(clipAt(begin));
  if (begin > 0) target.setClip(area);
  for (size_t i = begin; i < end; ++i) {
    const Command& c = commands_[i];
    if (c.texture < 0) {
      area = cut(c.clip);
      target.setClip(area);
      continue;
    }
    const bool reaches = !within || [&] {
      PixelRect reach = intersect(c.box, *area);
      return reach.w > 0 && reach.h > 0;
    }();
    if (reaches) {
      scratchVertices_.assign(vertices_.begin() + static_cast<long>(vertexBegin(i)),
                              vertices_.begin() + static_cast<long>(c.vertexEnd));
      // Indices are recorded as given, relative to the draw's own vertices.
      scratchIndices_.assign(indices_.begin() + static_cast<long>(indexBegin(i)),
                             indices_.begin() + static_cast<long>(c.indexEnd));
      target.drawTriangles(c.texture, scratchVertices_, scratchIndices_);
    }
  }
}

}  // namespace eng
