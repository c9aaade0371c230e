/*
 * Tests the display from screen fitting and image variants through bounds, hit testing and object
 * lifetime to the triangles sent for drawing. A recording renderer stands in for the graphics
 * output: it hands out texture ids, counts image loads and keeps the draws of the last frame sent,
 * which the tests compare with positions and colours worked out by hand. Most tests share a
 * fixture that attaches this renderer to the runtime's display; they insert objects into the
 * Stage, call render() and read the recorded draws. The screen-fit and variant tests build a
 * Display of their own instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestRuntime.h"

namespace eng {
namespace {

/// Records every draw call and how often each image file was loaded.
class RecordingRenderer final : public Renderer {
 public:
  // One drawTriangles call, copied, so it can be examined after render() has returned.
  struct Draw {
    int texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  // Twice the 480 x 320 canvas, so unless a test changes the screen, canvas point (240, 160) is
  // pixel (480, 320).
  int w = 960, h = 640;
  std::vector<Draw> draws;
  // Counts attempts by path, failed ones included, which lets a test see whether a missing file is
  // tried again.
  std::map<std::string, int> loads;

  int pixelWidth() const override { return w; }
  int pixelHeight() const override { return h; }
  bool imagesOpaque = false;  ///< images loaded from now on have no alpha channel
  std::set<int> opaque;
  std::set<std::string> missing;  ///< paths that do not load
  int imageTexture(const std::string& path, std::string&) override {
    loads[path]++;
    if (missing.count(path)) return 0;
    // Must come before the increment below: next_ is still the id this image is about to get.
    if (imagesOpaque) opaque.insert(next_);
    return next_++;
  }
  bool isOpaque(int texture) const override { return opaque.count(texture) > 0; }
  int rasterTexture(const Raster& r) override { return r.width > 0 ? next_++ : 0; }
  void releaseTexture(int) override {}
  // A new frame starts here, so draws holds one frame at most. A frame that is not sent never gets
  // here and leaves the old draws in place.
  void clear(float, float, float) override { draws.clear(); }
  void setClip(std::optional<PixelRect>) override {}
  void drawTriangles(int texture, const std::vector<Vertex>& v, const std::vector<int>& i) override {
    draws.push_back({texture, v, i});
  }
  void present() override {}

 private:
  // Starts at 1 because 0 is the answer for a texture that could not be made.
  int next_ = 1;
};

// The scale is the smaller of the two screen-to-canvas ratios, and the space left over is split
// evenly. For 1136 x 640 the ratios are 2.37 and 2, so the scale is 2; the canvas takes 960 px,
// 176 px remain, 88 on each side, and 88 / 2 = 44 units become visible beyond each edge.
TEST(ScreenFit, LetterboxKeepsTheWholeCanvasVisibleAndCentred) {
  struct Case {
    int w, h;
    double scale, offsetX, offsetY, minX, minY, maxX, maxY;
  } cases[] = {
      {960, 640, 2, 0, 0, 0, 0, 480, 320},                           // 3:2, the canvas's own shape
      {1136, 640, 2, 88, 0, -44, 0, 524, 320},                       // 16:9: extra room left and right
      {1024, 768, 1024 / 480.0, 0, 42 + 2 / 3.0, 0, -20, 480, 340},  // 4:3: extra room above and below
      {2048, 1536, 2048 / 480.0, 0, 85 + 1 / 3.0, 0, -20, 480, 340},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    ScreenFit f = ScreenFit::letterbox(480, 320, c.w, c.h);
    EXPECT_NEAR(f.scale, c.scale, 1e-9);
    EXPECT_NEAR(f.offsetX, c.offsetX, 1e-9);
    EXPECT_NEAR(f.offsetY, c.offsetY, 1e-9);
    EXPECT_NEAR(f.minVisibleX, c.minX, 1e-9);
    EXPECT_NEAR(f.minVisibleY, c.minY, 1e-9);
    EXPECT_NEAR(f.maxVisibleX, c.maxX, 1e-9);
    EXPECT_NEAR(f.maxVisibleY, c.maxY, 1e-9);
    // The screen's corners are the visible bounds.
    Point tl = f.pixelToCanvas(0, 0), br = f.pixelToCanvas(c.w, c.h);
    EXPECT_NEAR(tl.x, c.minX, 1e-9);
    EXPECT_NEAR(tl.y, c.minY, 1e-9);
    EXPECT_NEAR(br.x, c.maxX, 1e-9);
    EXPECT_NEAR(br.y, c.maxY, 1e-9);
  }
}

TEST(ScreenFit, TheApplicationGivesTheCanvasAndScreenChangesKeepIt) {
  test::TestRuntime t;
  Display d(t.fonts, t.log, "");
  d.setScreen(1136, 640);
  EXPECT_EQ(d.fit().canvasW, 1136);  // no canvas yet: the screen, a unit a pixel
  EXPECT_EQ(d.fit().scale, 1);
  d.setCanvas(400, 300);
  // The ratios are 1136 / 400 = 2.84 and 640 / 300 = 2.13; the smaller wins, so the height
  // decides.
  EXPECT_NEAR(d.fit().scale, 640 / 300.0, 1e-9);
  d.setScreen(800, 600);
  EXPECT_EQ(d.fit().canvasW, 400);
  EXPECT_EQ(d.fit().canvasH, 300);
  EXPECT_EQ(d.fit().scale, 2);
  // A canvas without width is refused: the former 400 x 300 stays in force and the refusal is
  // logged.
  d.setCanvas(0, 300);
  EXPECT_EQ(d.fit().canvasW, 400);
  EXPECT_TRUE(t.log.logged("is not kept"));
}

// A folder of image files with different sets of variants: Ghost has both, Bat lacks the @4x and
// Moon has neither. The files hold a single byte, as the test asks only for paths and decodes
// nothing. The seed and the object's address in the folder's name keep test runs from sharing it.
struct VariantFixture : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("nog-variants-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       std::to_string(reinterpret_cast<uintptr_t>(this)));
  test::TestRuntime t;
  VariantFixture() {
    std::filesystem::create_directories(dir);
    for (const char* f : {"Ghost.png", "Ghost@2x.png", "Ghost@4x.png", "Bat.png", "Bat@2x.png", "Moon.png"})
      std::ofstream(dir / f) << "x";
  }
  ~VariantFixture() override { std::filesystem::remove_all(dir); }
};

TEST_F(VariantFixture, ContentScalePicksTheVariantAtOnePointSixAndThreePointTwo) {
  struct Case {
    int w, h;  // screens of content scale 1.5, 1.6, 3.2 and between
    const char *ghost, *bat, *moon;
  } cases[] = {
      {720, 480, "Ghost.png", "Bat.png", "Moon.png"},          // 1.5
      {768, 512, "Ghost@2x.png", "Bat@2x.png", "Moon.png"},    // 1.6
      {1400, 900, "Ghost@2x.png", "Bat@2x.png", "Moon.png"},   // 2.8125 (height-bound)
      {1536, 1024, "Ghost@4x.png", "Bat@2x.png", "Moon.png"},  // 3.2: no @4x bat, so the @2x
      {1535, 1024, "Ghost@2x.png", "Bat@2x.png", "Moon.png"},  // just under 3.2
      {720, 480, "Ghost.png", "Bat.png", "Moon.png"},          // and back down
  };
  Display d(t.fonts, t.log, dir.string());
  d.setCanvas(480, 320);
  // One Display goes through all rows, so a variant chosen at one scale must be given up at the
  // next; the last row repeats the first to prove it going down.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    d.setScreen(c.w, c.h);
    EXPECT_EQ(d.resolveImage("Ghost.png"), (dir / c.ghost).string());
    EXPECT_EQ(d.resolveImage("Bat.png"), (dir / c.bat).string());
    EXPECT_EQ(d.resolveImage("Moon.png"), (dir / c.moon).string());
  }
}

// The renderer is declared after the runtime and so is destroyed before it. The destructor
// therefore detaches it first, or the display would be left pointing at a dead object.
struct DisplayFixture : ::testing::Test {
  test::TestRuntime t;
  RecordingRenderer r;
  Display& d = t.rt.display;
  DisplayFixture() { d.setRenderer(&r); }
  ~DisplayFixture() override { d.setRenderer(nullptr); }
};

void expectBounds(const Bounds& b, double x0, double y0, double x1, double y1) {
  EXPECT_NEAR(b.xMin, x0, 1e-9);
  EXPECT_NEAR(b.yMin, y0, 1e-9);
  EXPECT_NEAR(b.xMax, x1, 1e-9);
  EXPECT_NEAR(b.yMax, y1, 1e-9);
}

// Each row places a 100 x 50 box at (200, 100). With a centre anchor it spans 150..250 by 75..125.
// With a top-left anchor and scales 2 and -0.5 it runs 200 units to the right and 25 upward,
// giving 200..400 by 75..100.
TEST_F(DisplayFixture, BoundsComposeAnchorsRotationNegativeScaleAndGroups) {
  struct Case {
    double anchorX, anchorY, rotation, xScale, yScale;
    double x0, y0, x1, y1;
  } cases[] = {
      {0.5, 0.5, 0, 1, 1, 150, 75, 250, 125}, {0, 0, 0, 1, 1, 200, 100, 300, 150},
      {1, 1, 0, 1, 1, 100, 50, 200, 100},     {0.5, 0.5, 90, 1, 1, 175, 50, 225, 150},
      {0, 0, 90, 1, 1, 150, 100, 200, 200},  // turns about its anchor, the top-left corner
      {0, 0, 0, -1, 1, 100, 100, 200, 150},  // mirrored about its anchor
      {0, 0, 0, 2, -0.5, 200, 75, 400, 100},  {0.5, 0.5, 180, -1, 1, 150, 75, 250, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anchorX << "," << c.anchorY << " rot " << c.rotation << " scale "
                                    << c.xScale << "," << c.yScale);
    auto box = d.newRect(200, 100, 100, 50);
    box->anchorX = c.anchorX, box->anchorY = c.anchorY;
    box->rotation = c.rotation, box->xScale = c.xScale, box->yScale = c.yScale;
    t.stage().insert(box);
    expectBounds(box->contentBounds(), c.x0, c.y0, c.x1, c.y1);
    box->removeSelf();
  }

  // A group's transform applies to everything in it; a mirrored Stage flips the bounds.
  auto g = d.newGroup();
  // The inner box spans 15..25 by 25..35 in the group. Doubling x and adding 100 gives 130..150;
  // adding 10 to y gives 35..45.
  g->x = 100, g->y = 10, g->xScale = 2;
  auto inner = d.newRect(20, 30, 10, 10);
  g->insert(inner);
  t.stage().insert(g);
  expectBounds(inner->contentBounds(), 130, 35, 150, 45);
  expectBounds(g->contentBounds(), 130, 35, 150, 45);
  // The mirrored Stage maps x to 480 - x, so 130..150 becomes 330..350; the ends swap, and xMin
  // must still be the smaller.
  t.stage().xScale = -1, t.stage().x = 480;
  expectBounds(inner->contentBounds(), 330, 35, 350, 45);
}

TEST_F(DisplayFixture, AnchoredChildrenPlaceAndTurnAGroupAboutItsContent) {
  auto g = d.newGroup();
  // Makes x and y place the centre of the content, here (50, 0) in the group, instead of the
  // group's own origin. The 120 x 20 content thus lies around (240, 160), and turning it by 90
  // degrees swaps its sides about that same point.
  g->anchorChildren = true;
  auto a = d.newRect(0, 0, 20, 20);
  auto b = d.newRect(100, 0, 20, 20);
  g->insert(a), g->insert(b);  // content spans -10..110 x -10..10
  g->x = 240, g->y = 160;
  t.stage().insert(g);
  expectBounds(g->contentBounds(), 180, 150, 300, 170);
  g->rotation = 90;
  expectBounds(g->contentBounds(), 230, 100, 250, 220);
}

TEST_F(DisplayFixture, MirroredStageHitTestsTheObjectWhereItIsDrawn) {
  t.stage().xScale = -1;
  t.stage().x = 480;
  auto target = d.newRect(380, 160, 40, 40);
  bool hit = false;
  target->setTouchListener([&](const TouchEvent& e) {
    hit = true;
    EXPECT_NEAR(e.x, 380, 1e-9);
  });
  t.stage().insert(target);
  // Scene x 380 is drawn at 480 - 380 = 100, so the touch must find the object there and not at
  // 380.
  EXPECT_EQ(d.hitTest(t.stage(), {100, 160}), target);
  EXPECT_EQ(d.hitTest(t.stage(), {380, 160}), nullptr);
  t.rt.touch.send(Phase::Press, {100, 160});
  EXPECT_TRUE(hit);
  expectBounds(target->contentBounds(), 80, 140, 120, 180);
  // A move of the Stage's mount (a shaking screen) carries the flipped Stage along; listeners
  // still hear the scene's own coordinates.
  d.stageMount().x = 7, d.stageMount().y = -3;
  expectBounds(target->contentBounds(), 87, 137, 127, 177);
  // Both points tell the moved place from the old one: 122 lies only in the new span 87..127, and
  // 84 only in the old span 80..120.
  EXPECT_EQ(d.hitTest(t.stage(), {122, 160}), target);
  EXPECT_EQ(d.hitTest(t.stage(), {84, 160}), nullptr);
  hit = false;
  // This is (100 + 7, 160 - 3), the target's centre after the move, so the listener must again
  // hear x 380.
  t.rt.touch.send(Phase::Release, {107, 157});
  EXPECT_TRUE(hit);
}

TEST_F(DisplayFixture, InsertMovesRemoveMarksAndToFrontReorders) {
  auto a = d.newGroup(), b = d.newGroup();
  t.stage().insert(a), t.stage().insert(b);
  auto r1 = d.newRect(100, 100, 50, 50), r2 = d.newRect(100, 100, 50, 50);
  r1->setTouchListener([](const TouchEvent&) {});
  r2->setTouchListener([](const TouchEvent&) {});
  a->insert(r1), a->insert(r2);
  // Both boxes cover the point; the one inserted last lies on top and takes the touch.
  EXPECT_EQ(d.hitTest(t.stage(), {100, 100}), r2);
  r1->toFront();
  EXPECT_EQ(d.hitTest(t.stage(), {100, 100}), r1);
  // Children are counted from 0 and drawn in order, so the front one of two is child 1.
  EXPECT_EQ(a->child(1), r1);

  b->insert(r1);  // moved, not removed
  EXPECT_EQ(r1->parent(), b.get());
  EXPECT_EQ(a->numChildren(), 1u);
  EXPECT_FALSE(r1->isRemoved());
  Handle<Rect> h = r1;
  EXPECT_TRUE(h);

  b->removeSelf();
  EXPECT_TRUE(r1->isRemoved());
  EXPECT_FALSE(h);
  // Using a handle to a removed object throws instead of quietly changing something no longer
  // shown.
  EXPECT_THROW(h->x = 3, DeadHandle);
  EXPECT_EQ(t.stage().numChildren(), 2u);  // the scenes' view and a

  // Inserted again, the removed group comes back whole: its children are live and touchable.
  auto inner = d.newGroup();
  // Filled while b itself is removed, so the check below needs the removal and the return to reach
  // two levels down.
  b->insert(inner);
  inner->insert(r1);
  b->removeSelf();
  ASSERT_TRUE(r1->isRemoved() && inner->isRemoved());
  t.stage().insert(b);
  EXPECT_FALSE(b->isRemoved() || inner->isRemoved() || r1->isRemoved());
  // The handle taken before the removal works again, because it is the same object that came back.
  EXPECT_TRUE(h);
  EXPECT_EQ(d.hitTest(t.stage(), {100, 100}), r1);
}

TEST_F(DisplayFixture, EveryDrawableGoesThroughTrianglesAndAnImageIsItsTransformedCorners) {
  d.setScreen(1136, 640);  // canvas at x offset 88 px, 2 px per unit
  r.w = 1136;
  t.stage().xScale = -1, t.stage().x = 480;
  auto img = d.newImage("Ghost.png", 40, 20);
  img->x = 100, img->y = 50, img->rotation = 90;
  img->setFillColor(1, 0.5, 0.25);  // tint
  t.stage().insert(img);
  d.render();
  ASSERT_EQ(r.draws.size(), 1u);
  const auto& v = r.draws[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NE(r.draws[0].texture, 0);
  EXPECT_EQ(r.draws[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
  // The image's top-left texel lands at its turned and mirrored top-left corner, and so on.
  struct Corner {
    // Traced for the first corner: the top-left is (-20, -10) from the centre, and a turn of 90
    // degrees makes it (10, -20), so it lies at (110, 30). Mirrored, x is 480 - 110 = 370; in
    // pixels that is 88 + 2 * 370 = 828 and 2 * 30 = 60.
    float u, v, x, y;
  } corners[] = {{0, 0, 828, 60}, {1, 0, 828, 140}, {1, 1, 868, 140}, {0, 1, 868, 60}};
  for (const Corner& c : corners) {
    bool found = false;
    for (const Vertex& x : v)
      if (x.u == c.u && x.v == c.v) {
        found = true;
        EXPECT_NEAR(x.x, c.x, 1e-3) << c.u << "," << c.v;
        EXPECT_NEAR(x.y, c.y, 1e-3) << c.u << "," << c.v;
        EXPECT_FLOAT_EQ(x.r, 1);
        EXPECT_FLOAT_EQ(x.g, 0.5f);
        EXPECT_FLOAT_EQ(x.b, 0.25f);
      }
    EXPECT_TRUE(found) << c.u << "," << c.v;
  }

  img->removeSelf();
  t.stage().xScale = 1, t.stage().x = 0;
  auto text = d.newText("Boo", "Action Man", 20);
  auto rect = d.newRect(50, 50, 20, 20);
  auto circle = d.newCircle(100, 100, 10);
  auto line = d.newLine({{0, 0}, {50, 0}, {50, 50}});
  line->setStroke({1, 1, 1, 1}, 3);
  for (ObjectPtr o : std::vector<ObjectPtr>{text, rect, circle, line}) {
    SCOPED_TRACE(static_cast<int>(o->kind()));
    t.stage().insert(o);
    d.render();
    ASSERT_FALSE(r.draws.empty());
    for (const auto& dr : r.draws) {
      // These checks hold for any triangle list: it is not empty, comes in threes and has no index
      // past the last vertex.
      EXPECT_FALSE(dr.indices.empty());
      EXPECT_EQ(dr.indices.size() % 3, 0u);
      for (int i : dr.indices) EXPECT_LT(static_cast<size_t>(i), dr.vertices.size());
    }
    o->removeSelf();
  }
  EXPECT_NE(text->width(), 0);
}

TEST_F(DisplayFixture, GradientAndAlphaReachTheVertexColours) {
  auto g = d.newGroup();
  g->alpha = 0.5;
  auto rect = d.newRect(240, 160, 100, 50);
  rect->alpha = 0.5;
  rect->setFillGradient({1, 0, 0, 1}, {0, 0, 1, 0.8});
  g->insert(rect);
  t.stage().insert(g);
  d.render();
  ASSERT_EQ(r.draws.size(), 1u);
  for (const Vertex& v : r.draws[0].vertices) {
    bool top = v.y < 320;  // the rect spans 270..370 px down the 640 px screen
    EXPECT_FLOAT_EQ(v.r, top ? 1 : 0);
    EXPECT_FLOAT_EQ(v.b, top ? 0 : 1);
    // Alphas multiply down the tree: 0.5 of the group times 0.5 of the rect gives 0.25, times the
    // colour's own 1 at the top or 0.8 at the bottom gives 0.25 or 0.2.
    EXPECT_FLOAT_EQ(v.a, top ? 0.25f : 0.2f);
  }

  rect->setFillGradient({1, 0, 0, 1}, {0, 0, 1, 1}, true);
  d.render();
  // With the last argument true the gradient runs from left to right; pixel 480 is the middle of
  // the rect.
  for (const Vertex& v : r.draws[0].vertices) EXPECT_FLOAT_EQ(v.r, v.x < 480 ? 1 : 0);

  // Circles and texts take the same two-colour fill: top and bottom edges carry the two colours.
  rect->removeSelf();
  g->alpha = 1;
  auto circle = d.newCircle(240, 160, 50);
  auto text = d.newText("Boo", "Action Man", 30);
  text->x = 240, text->y = 160;
  for (ObjectPtr o : std::vector<ObjectPtr>{circle, text}) {
    SCOPED_TRACE(static_cast<int>(o->kind()));
    o->setFillGradient({1, 0, 0, 1}, {0, 0, 1, 1});
    g->insert(o);
    d.render();
    ASSERT_EQ(r.draws.size(), 1u);
    float top = 1e9f, bottom = -1e9f;
    for (const Vertex& v : r.draws[0].vertices) top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    for (const Vertex& v : r.draws[0].vertices) {
      // Comparing floats exactly works here, as top was copied from one of these vertices.
      // Vertices between the two edges carry blends and are left unchecked.
      if (v.y == top) {
        EXPECT_FLOAT_EQ(v.r, 1);
        EXPECT_FLOAT_EQ(v.b, 0);
      }
      if (v.y == bottom) {
        EXPECT_FLOAT_EQ(v.r, 0);
        EXPECT_FLOAT_EQ(v.b, 1);
      }
    }
    o->removeSelf();
  }

  g->isVisible = false;
  d.render();
  EXPECT_TRUE(r.draws.empty());
}

TEST_F(DisplayFixture, DrawsThatChangeNoPixelAreNotSent) {
  auto count = [&](int texture) {
    return std::count_if(r.draws.begin(), r.draws.end(),
                         [&](const auto& dr) { return dr.texture == texture; });
  };
  // A touch area filled with a clear colour sends nothing, whatever the object's own alpha.
  auto area = d.newRect(240, 160, 480, 320);
  area->setFillColor(0, 0, 0, 0);
  t.stage().insert(area);
  d.render();
  EXPECT_TRUE(r.draws.empty());

  // An opaque picture drawn again exactly over itself is sent once; blended, or with something
  // drawn over it in between, it is sent again. What is drawn beside it changes nothing.
  r.imagesOpaque = true;
  auto bg = d.newImage("Background.png", 200, 100), copy = d.newImage("Background.png", 200, 100);
  // The pictures cover 50..250 by 50..150, and the small rect at (400, 280) lies clear of them.
  bg->x = copy->x = 150, bg->y = copy->y = 100;
  auto between = d.newRect(400, 280, 20, 20);
  t.stage().insert(bg), t.stage().insert(between), t.stage().insert(copy);
  d.render();
  int tex = r.draws.at(0).texture;
  EXPECT_EQ(count(tex), 1);
  // One picture and the rect: neither the second copy nor the clear touch area was sent.
  EXPECT_EQ(r.draws.size(), 2u);
  copy->alpha = 0.5;
  d.render();
  EXPECT_EQ(count(tex), 2);
  // The rect now covers 90..110 in both directions, on top of the first picture, so the copy must
  // be drawn to hide it.
  copy->alpha = 1, between->x = 100, between->y = 100;
  d.render();
  EXPECT_EQ(count(tex), 2);
  // The rect is out of the way again, but a copy one unit aside no longer covers exactly the same
  // pixels.
  between->x = 400, between->y = 280, copy->x = 151;
  d.render();
  EXPECT_EQ(count(tex), 2);

  // A picture with an alpha channel blends with what lies under it, so every copy is drawn.
  r.imagesOpaque = false;
  auto ghost = d.newImage("Ghost.png", 50, 50), ghostCopy = d.newImage("Ghost.png", 50, 50);
  ghost->x = ghostCopy->x = 300, ghost->y = ghostCopy->y = 200;
  t.stage().insert(ghost), t.stage().insert(ghostCopy);
  d.render();
  EXPECT_EQ(count(r.draws.back().texture), 2);
}

TEST_F(DisplayFixture, AFrameLikeTheLastSendsNothingUntilSomethingChanges) {
  auto box = d.newRect(100, 100, 50, 50);
  auto ghost = d.newImage("Ghost.png", 40, 40);
  t.stage().insert(box), t.stage().insert(ghost);
  EXPECT_TRUE(d.render());
  ASSERT_EQ(r.draws.size(), 2u);
  // Emptied by hand, since a skipped frame does not clear the renderer and the old draws would
  // look like new ones.
  r.draws.clear();
  EXPECT_FALSE(d.render());
  EXPECT_TRUE(r.draws.empty());
  // Any change to what is drawn sends the whole frame again; so does an output that lost it.
  for (auto change : std::vector<std::function<void()>>{
           [&] { box->x += 0.5; }, [&] { ghost->alpha = 0.9; }, [&] { ghost->setFillColor(1, 0, 0); },
           [&] { box->toFront(); }, [&] { d.invalidate(); }, [&] { d.setScreen(1136, 640); }}) {
    // Changes add up over the loop: each is compared with the frame sent just before it, not with
    // the first one.
    change();
    EXPECT_TRUE(d.render());
    EXPECT_EQ(r.draws.size(), 2u);
    r.draws.clear();
    EXPECT_FALSE(d.render());
    EXPECT_TRUE(r.draws.empty());
  }
}

TEST_F(DisplayFixture, ImagesLoadWhenFirstDrawnAndOncePerFile) {
  auto a = d.newImage("Ghost.png", 10, 10), b = d.newImage("Ghost.png", 20, 20);
  auto hidden = d.newImage("Bat_open.png", 10, 10);
  hidden->alpha = 0;
  t.stage().insert(a), t.stage().insert(b), t.stage().insert(hidden);
  // Neither making an image nor inserting it touches the file; loading waits for the first draw.
  EXPECT_TRUE(r.loads.empty());
  d.render();
  d.render();
  // One path only: the two ghosts share a texture, and the picture at alpha 0 was never loaded.
  ASSERT_EQ(r.loads.size(), 1u);
  EXPECT_EQ(r.loads.begin()->second, 1);
  EXPECT_EQ(r.loads.begin()->first, d.resolveImage("Ghost.png"));
  EXPECT_EQ(r.draws.size(), 2u);
}

TEST_F(DisplayFixture, APictureMissingWhenFirstDrawnIsDrawnOnceItsFileArrives) {
  auto ghost = d.newImage("Ghost.png", 10, 10);
  t.stage().insert(ghost);
  const std::string path = d.resolveImage("Ghost.png");
  r.missing.insert(path);
  d.render();
  d.render();
  // The second render must not try the file again, or a missing picture would cost a load every
  // frame.
  EXPECT_EQ(r.loads[path], 1);
  EXPECT_TRUE(r.draws.empty());
  r.missing.clear();
  // Lets failed pictures be tried again; the load count then goes from 1 to 2.
  d.assetsArrived();
  d.render();
  EXPECT_EQ(r.loads[path], 2);
  ASSERT_EQ(r.draws.size(), 1u);
  EXPECT_NE(r.draws[0].texture, 0);
}

TEST_F(DisplayFixture, TextIsMeasuredAtOnceAndWrapsToItsWidth) {
  auto one = d.newText("Trick or treat", "Action Man", 20);
  auto longer = d.newText("Trick or treat, smell my feet", "Action Man", 20);
  EXPECT_GT(one->width(), 0);
  EXPECT_GT(longer->width(), one->width());
  EXPECT_EQ(one->layout().lines.size(), 1u);
  auto wrapped = d.newText("Trick or treat, smell my feet", "Action Man", 20, 100, Align::Left);
  // A wrapped text is as wide as the width it was given, not as its longest line.
  EXPECT_DOUBLE_EQ(wrapped->width(), 100);
  EXPECT_GE(wrapped->layout().lines.size(), 3u);
  for (double w : wrapped->layout().lineWidths) EXPECT_LE(w, 100);
  EXPECT_NEAR(wrapped->height(), one->height() * wrapped->layout().lines.size(), 1e-9);
  double h = one->height();
  one->setText("Boo");
  EXPECT_LT(one->width(), longer->width());
  // The height comes from the font and the number of lines, so a shorter text on one line keeps
  // it.
  EXPECT_DOUBLE_EQ(one->height(), h);
}

TEST_F(DisplayFixture, ATextWithAFitWidthShrinksOnlyWhenItWouldNotFit) {
  auto t = d.newText("99", "Action Man", 24);
  const double twoDigits = t->width();
  // One unit more than two digits need, so "99" stays at full size and a third digit does not fit.
  t->setFitWidth(twoDigits + 1);
  EXPECT_DOUBLE_EQ(t->drawnSize(), 24);
  EXPECT_DOUBLE_EQ(t->width(), twoDigits);
  t->setText("125");
  EXPECT_LE(t->width(), twoDigits + 1);
  EXPECT_LT(t->drawnSize(), 24);
  // Three digits in the room of two need roughly two thirds of 24, about 16, so a size of half or
  // less would be shrinking too far.
  EXPECT_GT(t->drawnSize(), 12);
  EXPECT_DOUBLE_EQ(t->fontSize(), 24);
  t->setText("7");
  // The size is worked out afresh from 24 for each text, so a short one after a long one is not
  // left small.
  EXPECT_DOUBLE_EQ(t->drawnSize(), 24);
  t->setText("125");
  // A fit width of 0 lifts the limit, and the same text goes back to its full size and width.
  t->setFitWidth(0);
  EXPECT_DOUBLE_EQ(t->drawnSize(), 24);
  EXPECT_GT(t->width(), twoDigits + 1);
}

// A renderer that cannot read its pixels back (one that only records draws) takes no screenshot
// and no capture: each fails with its reason logged, and no file appears.
TEST_F(DisplayFixture, ScreenshotsFailWithAReasonOnARendererThatCannotReadBack) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("nog-noreader-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  std::filesystem::create_directories(dir);
  std::string why;
  EXPECT_FALSE(t.rt.screenshot((dir / "shot.png").string(), &why));
  EXPECT_EQ(why, "the renderer cannot read its pixels back");
  EXPECT_FALSE(t.rt.captureScreen((dir / "capture.jpg").string()));
  EXPECT_TRUE(t.log.logged("screenshot failed: "));
  EXPECT_TRUE(t.log.logged("screen capture failed: "));
  EXPECT_TRUE(t.log.eventsOf("capture").empty());
  // A failed attempt must not leave even an empty file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
