#include "engine/display/DrawList.h"

#include <algorithm>

namespace eng {

namespace {

bool sameVertex(const Vertex& p, const Vertex& q) {
  return p.x == q.x && p.y == q.y && p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a && p.u == q.u &&
         p.v == q.v;
}

bool sameClip(const std::optional<PixelRect>& a, const std::optional<PixelRect>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

}  // namespace

bool DrawList::Command::operator==(const Command& o) const {
  return texture == o.texture && vertexEnd == o.vertexEnd && indexEnd == o.indexEnd && sameClip(clip, o.clip);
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
  commands_.push_back({-1, vertices_.size(), indices_.size(), clip});
}

void DrawList::drawTriangles(int texture, const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  vertices_.insert(vertices_.end(), vs.begin(), vs.end());
  indices_.insert(indices_.end(), idx.begin(), idx.end());
  commands_.push_back({texture, vertices_.size(), indices_.size(), std::nullopt});
}

bool DrawList::operator==(const DrawList& o) const {
  return std::equal(clear_, clear_ + 3, o.clear_) && commands_ == o.commands_ && indices_ == o.indices_ &&
         std::equal(vertices_.begin(), vertices_.end(), o.vertices_.begin(), o.vertices_.end(), sameVertex);
}

void DrawList::replay() {
  target_->clear(clear_[0], clear_[1], clear_[2]);
  size_t v0 = 0, i0 = 0;
  for (const Command& c : commands_) {
    if (c.texture < 0) {
      target_->setClip(c.clip);
      continue;
    }
    scratchVertices_.assign(vertices_.begin() + static_cast<long>(v0),
                            vertices_.begin() + static_cast<long>(c.vertexEnd));
    // Indices are recorded as given, relative to the draw's own vertices.
    scratchIndices_.assign(indices_.begin() + static_cast<long>(i0),
                           indices_.begin() + static_cast<long>(c.indexEnd));
    target_->drawTriangles(c.texture, scratchVertices_, scratchIndices_);
    v0 = c.vertexEnd, i0 = c.indexEnd;
  }
}

}  // namespace eng
