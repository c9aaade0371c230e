/*
 * Tests on a quad's corners that tell how its texture lies on the pixel grid. Positions in
 * texelsOnPixels are compared with a small slack, while texture coordinates and the sides of an
 * upright quad must match exactly.
 */
#include "engine/display/TexelAlignment.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kSlack = 1e-3f;

bool same(float a, float b) {
  return std::abs(a - b) <= kSlack;
}

bool whole(float a) {
  return same(a, std::round(a));
}

bool ends(float a, float b) {
  return (a == 0 && b == 1) || (a == 1 && b == 0);
}

}  // namespace

bool isUprightQuad(const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  if (vs.size() != 4 || idx.size() != 6) return false;
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the outline: the last side runs from corner 3 back to 0.
    const Vertex &a = vs[i], &b = vs[(i + 1) % 4];
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

bool texelsOnPixels(const std::vector<Vertex>& q, const std::vector<int>& indices, int texW, int texH) {
  if (q.size() != 4 || indices != std::vector<int>{0, 1, 2, 0, 2, 3} || texW <= 0 || texH <= 0) return false;
  // Corners top-left, top-right, bottom-right, bottom-left of the texture's own axes.
  if (!same(q[0].y, q[1].y) || !same(q[2].y, q[3].y) || !same(q[0].x, q[3].x) || !same(q[1].x, q[2].x))
    return false;
  // Either direction passes, so a mirrored picture counts, but a part of the texture (u from 0 to
  // 0.5) does not.
  if (!ends(q[0].u, q[1].u) || q[3].u != q[0].u || q[2].u != q[1].u) return false;
  if (!ends(q[0].v, q[3].v) || q[1].v != q[0].v || q[2].v != q[3].v) return false;
  if (!same(std::abs(q[1].x - q[0].x), static_cast<float>(texW)) ||
      !same(std::abs(q[3].y - q[0].y), static_cast<float>(texH)))
    return false;
  for (const Vertex& v : q)
    if (!whole(v.x) || !whole(v.y)) return false;
  return true;
}

// Reads four vertices without checking the count, so the caller must pass at least that many.
bool texelsRunUpright(const std::vector<Vertex>& vs) {
  for (int i = 0; i < 4; ++i) {
    const Vertex &a = vs[i], &b = vs[(i + 1) % 4];
    if ((a.x == b.x) != (a.u == b.u) || (a.y == b.y) != (a.v == b.v)) return false;
  }
  return true;
}

}  // namespace eng
