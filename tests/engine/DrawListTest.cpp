// Which pixels a frame may change since the last: with draws put in or taken out while others
// change, the draws both frames share in between are no damage of their own.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/display/DrawList.h"

namespace {

using eng::Damage;
using eng::DrawList;
using eng::PixelRect;

constexpr int kW = 400, kH = 100;

/// One frame: 20 x 20 squares at the x positions given (each a draw, all at y 40); a value of -1
/// is a clip instead; a square of colour 0.5 where `grey` names its x.
DrawList frame(const std::vector<int>& xs, int grey = -1) {
  DrawList list;
  list.reset(kW, kH, 0, 0, 0);
  for (int x : xs) {
    if (x < 0) {
      list.setClip(PixelRect{0, 0, kW / 2, kH});
      continue;
    }
    const float c = x == grey ? 0.5f : 1.0f, fx = static_cast<float>(x);
    list.drawTriangles(0,
                       {{fx, 40, c, c, c, 1, 0, 0},
                        {fx + 20, 40, c, c, c, 1, 0, 0},
                        {fx + 20, 60, c, c, c, 1, 0, 0},
                        {fx, 60, c, c, c, 1, 0, 0}},
                       {0, 1, 2, 0, 2, 3});
  }
  return list;
}

bool covers(const Damage& d, int x) {
  for (const PixelRect& r : d)
    if (r.x <= x && x < r.x + r.w && r.y <= 50 && 50 < r.y + r.h) return true;
  return false;
}

TEST(DrawList, DrawsPutInOrTakenOutDamageTheirOwnBoxesAndTheChangedOnes) {
  struct Case {
    std::string what;
    std::vector<int> last, now;
    int grey;                    // the x of a square that changed colour, or -1
    std::vector<int> damaged;    // squares (by x) whose pixels are damage
    std::vector<int> untouched;  // squares (by x) whose pixels are not
  };
  const std::vector<Case> cases = {
      {"one taken out between changed ones", {0, 100, 200, 300}, {0, 100, 300}, 0, {0, 200}, {100, 300}},
      {"one put in between changed ones", {0, 100, 300}, {0, 100, 200, 300}, 300, {200, 300}, {0, 100}},
      {"two taken out apart", {0, 100, 200, 300}, {100, 300}, 300, {0, 200, 300}, {100}},
      {"a changed one and one put in next to it", {0, 300}, {0, 200, 300}, 0, {0, 200}, {300}},
  };
  for (const Case& c : cases) {
    const DrawList last = frame(c.last);
    const DrawList now = frame(c.now, c.grey);
    const std::optional<Damage> d = now.damageSince(last);
    ASSERT_TRUE(d) << c.what;
    for (int x : c.damaged) EXPECT_TRUE(covers(*d, x + 10)) << c.what << ": square at " << x;
    for (int x : c.untouched) EXPECT_FALSE(covers(*d, x + 10)) << c.what << ": square at " << x;
  }
}

TEST(DrawList, AClipPutInAmongOtherChangesIsTheWholeOutput) {
  EXPECT_FALSE(frame({0, -1, 100, 300}, 0).damageSince(frame({0, 100, 200, 300})));
}

}  // namespace
