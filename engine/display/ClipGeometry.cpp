/*
 * Cuts a triangle batch to a rectangle by passing each shape through the four sides of the box in
 * turn, the output of one cut being the input of the next. clipGeometry first rejects input it
 * cannot handle, then settles the wholly outside and wholly inside cases from the bounding box
 * alone. What remains is cut as one quad or triangle by triangle, and emitFan turns a resulting
 * polygon back into triangles. The output vectors are cleared on entry and hold geometry only when
 * the result is Clipped.
 */
#include "engine/display/ClipGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A convex polygon cut by the four sides of a box gains at most one vertex per side.
constexpr int kMaxPolygon = 4 + 4;

struct Polygon {
  Vertex v[kMaxPolygon];
  int n = 0;
};

Vertex lerp(const Vertex& a, const Vertex& b, double t) {
  auto mix = [t](float p, float q) { return static_cast<float>(p + (q - p) * t); };
  return {mix(a.x, b.x), mix(a.y, b.y), mix(a.r, b.r), mix(a.g, b.g),
          mix(a.b, b.b), mix(a.a, b.a), mix(a.u, b.u), mix(a.v, b.v)};
}

/// Keeps the part of `p` on the inner side of one side of the box: coordinate `axis` (0 for x,
/// 1 for y) at least `limit` when `keepAbove`, at most `limit` otherwise. The cut points get
/// exactly `limit`, so a cut rectangle stays exactly axis-aligned.
void cutSide(Polygon& p, int axis, double limit, bool keepAbove) {
  Polygon out;
  auto coord = [axis](const Vertex& v) { return static_cast<double>(axis == 0 ? v.x : v.y); };
  auto inside = [&](const Vertex& v) { return keepAbove ? coord(v) >= limit : coord(v) <= limit; };
  // Walks the edges a to b in order, keeping each inner corner and adding a point where an edge
  // crosses. An edge from x = -10 to 30 cut at 0 crosses at t = 10 / 40 = 0.25, so a texture
  // coordinate running from 0 to 1 becomes 0.25 there. The division is never by zero, since the
  // two ends lie on different sides of the limit.
  for (int i = 0; i < p.n; ++i) {
    const Vertex& a = p.v[i];
    const Vertex& b = p.v[(i + 1) % p.n];
    bool ia = inside(a), ib = inside(b);
    if (ia) out.v[out.n++] = a;
    if (ia != ib) {
      Vertex c = lerp(a, b, (limit - coord(a)) / (coord(b) - coord(a)));
      (axis == 0 ? c.x : c.y) = static_cast<float>(limit);
      out.v[out.n++] = c;
    }
  }
  p = out;
}

void cutToBox(Polygon& p, const Bounds& box) {
  cutSide(p, 0, box.xMin, true);
  if (p.n) cutSide(p, 0, box.xMax, false);
  if (p.n) cutSide(p, 1, box.yMin, true);
  if (p.n) cutSide(p, 1, box.yMax, false);
}

Bounds boxOf(const Vertex* const* vs, int n) {
  Bounds b{vs[0]->x, vs[0]->y, vs[0]->x, vs[0]->y};
  for (int i = 1; i < n; ++i) {
    b.xMin = std::min<double>(b.xMin, vs[i]->x), b.xMax = std::max<double>(b.xMax, vs[i]->x);
    b.yMin = std::min<double>(b.yMin, vs[i]->y), b.yMax = std::max<double>(b.yMax, vs[i]->y);
  }
  return b;
}

bool within(const Bounds& b, const Bounds& box) {
  return b.xMin >= box.xMin && b.xMax <= box.xMax && b.yMin >= box.yMin && b.yMax <= box.yMax;
}

bool apart(const Bounds& b, const Bounds& box) {
  return b.xMax < box.xMin || b.xMin > box.xMax || b.yMax < box.yMin || b.yMin > box.yMax;
}

void emitFan(const Polygon& p, std::vector<Vertex>& vs, std::vector<int>& idx) {
  if (p.n < 3) return;
  int base = static_cast<int>(vs.size());
  vs.insert(vs.end(), p.v, p.v + p.n);
  // Five corners at base 10 give the triangles (10, 11, 12), (10, 12, 13) and (10, 13, 14); this
  // covers the shape exactly because it is convex.
  for (int i = 1; i + 1 < p.n; ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
}

bool isAxisAlignedQuad(const Polygon& p) {
  if (p.n != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const Vertex &a = p.v[i], &b = p.v[(i + 1) % 4];
    // An exact float comparison is enough because cutSide gives the points it cuts on one side the
    // very same limit value.
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

bool isQuad(const std::vector<Vertex>& vs, const std::vector<int>& idx) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  return vs.size() == 4 && idx.size() == 6 && std::equal(idx.begin(), idx.end(), kQuad);
}

}  // namespace

ClipResult clipGeometry(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                        const Bounds& target, std::vector<Vertex>& outVertices,
                        std::vector<int>& outIndices) {
  outVertices.clear(), outIndices.clear();
  if (vertices.empty() || target.xMax <= target.xMin || target.yMax <= target.yMin)
    return ClipResult::Outside;
  // NaN fails ordered comparisons, so the box and the tests on it could overlook such a vertex; it
  // has to be caught before boxOf runs.
  for (const Vertex& v : vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return ClipResult::Outside;
  // Checked once here because the triangle loop below uses the indices unchecked.
  for (int i : indices)
    if (i < 0 || i >= static_cast<int>(vertices.size())) return ClipResult::Outside;

  std::vector<const Vertex*> all;
  all.reserve(vertices.size());
  for (const Vertex& v : vertices) all.push_back(&v);
  Bounds whole = boxOf(all.data(), static_cast<int>(all.size()));
  if (apart(whole, target)) return ClipResult::Outside;
  if (within(whole, target)) return ClipResult::Inside;

  if (isQuad(vertices, indices)) {
    Polygon p;
    for (const Vertex& v : vertices) p.v[p.n++] = v;
    cutToBox(p, target);
    if (isAxisAlignedQuad(p)) {
      // Start at the top-left corner, keeping the order round the quad.
      int first = 0;
      for (int i = 1; i < 4; ++i)
        if (p.v[i].x + p.v[i].y < p.v[first].x + p.v[first].y) first = i;
      std::rotate(p.v, p.v + first, p.v + 4);
      outVertices.assign(p.v, p.v + 4);
      outIndices.assign({0, 1, 2, 0, 2, 3});
    } else {
      emitFan(p, outVertices, outIndices);
    }
    return outIndices.empty() ? ClipResult::Outside : ClipResult::Clipped;
  }

  // The bound t + 2 leaves out an incomplete triple at the end. Vertices are copied per triangle,
  // so corners shared in the input are repeated in the output.
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vertex* tri[3] = {&vertices[indices[t]], &vertices[indices[t + 1]], &vertices[indices[t + 2]]};
    Bounds b = boxOf(tri, 3);
    if (apart(b, target)) continue;
    Polygon p;
    for (const Vertex* v : tri) p.v[p.n++] = *v;
    if (!within(b, target)) cutToBox(p, target);
    emitFan(p, outVertices, outIndices);
  }
  return outIndices.empty() ? ClipResult::Outside : ClipResult::Clipped;
}

}  // namespace eng
