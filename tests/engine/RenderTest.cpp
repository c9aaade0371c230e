/*
 * Draws small scenes through real renderers, saves the output to a file and checks pixels of the
 * picture read back. The fixture's tests run once for SDL's software renderer and once for the CPU
 * compositor, and the last test draws in an OpenGL window. A test calls screen() to make the
 * renderer before it draws. Tests with image files of their own write them to a temporary folder
 * and draw through a second Display rooted there, which borrows the same renderer and must be
 * detached before it ends. Expected pixels are content units times the screen's scale, so 240, 160
 * lies at 480, 320 on a 960 x 640 screen.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GlWindow.h"
#include "Picture.h"
#include "TestRuntime.h"
#include "engine/sdl/PixmanRenderer.h"
#include "engine/sdl/SdlRenderer.h"
#include "support/SdlSoftwareRenderer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using test::near;
using test::Picture;
using test::Rgb;
const Rgb kRed{255, 0, 0}, kBlack{0, 0, 0}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

/// Both offscreen renderers: SDL's software renderer and the CPU compositor headless runs use.
enum class Offscreen { Sdl, Cpu };

// Owns what one test needs: a scratch folder, a runtime and the renderer made by screen(). The
// display only borrows the renderer through a raw pointer, so every change of renderer detaches
// the display first.
struct RenderFixture : ::testing::TestWithParam<Offscreen> {
  // The name of a parameterised test ends in its parameter, as in "/Sdl", so the two runs get
  // folders of their own. The slash makes the path two levels deep, which is why the constructor
  // uses create_directories.
  fs::path dir =
      fs::temp_directory_path() /
      ("nog-render-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  test::TestRuntime t;
  std::unique_ptr<Renderer> renderer;
  Display& d = t.rt.display;

  RenderFixture() { fs::create_directories(dir); }
  ~RenderFixture() override {
    // Members are destroyed in reverse order, the renderer before the runtime, so without this the
    // display would outlive the renderer it points to.
    d.setRenderer(nullptr);
    renderer.reset();
    fs::remove_all(dir);
  }
  void screen(int w, int h) {
    // A test may call this again for another screen size. Assigning the new renderer destroys the
    // old one, so the display lets go of it beforehand.
    d.setRenderer(nullptr);
    if (GetParam() == Offscreen::Sdl)
      renderer = SdlSoftwareRenderer::offscreen(w, h);
    else
      renderer = PixmanRenderer::offscreen(w, h);
    ASSERT_TRUE(renderer);
    d.setRenderer(renderer.get());
  }
  // Goes through the runtime's own display. Tests that draw with a second Display save through the
  // renderer's pixel reader instead.
  Picture shot(const std::string& name = "shot.png") {
    std::string path = (dir / name).string();
    EXPECT_TRUE(t.rt.screenshot(path));
    Picture p(path);
    EXPECT_TRUE(p.ok()) << IMG_GetError();
    return p;
  }
  /// Pair.png: two texels, red then green.
  void writePair() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
    Uint32* px = static_cast<Uint32*>(s->pixels);
    // There is a single row, so the pixels can be indexed directly without regard to the surface's
    // pitch.
    px[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255), px[1] = SDL_MapRGBA(s->format, 0, 255, 0, 255);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "Pair.png").string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  void writePng(const std::string& name, Rgb c, int size = 8) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / name).string().c_str()), 0);
    SDL_FreeSurface(s);
  }
};

/// Draws a red picture (`dir`/Square.png) and a red rectangle, both turned by 30 degrees, on black
/// at 960 x 640, and returns the share of the rows crossing their left sides in which the side
/// ramps (a pixel between black and red) rather than steps from one to the other.
double rampingEdgeRows(Renderer& r, test::TestRuntime& t, const fs::path& dir) {
  // The folder is this display's root, so "Square.png" is found in it.
  Display local(t.fonts, t.log, dir.string());
  local.setCanvas(480, 320);
  local.setRenderer(&r);
  auto picture = local.newImage("Square.png", 100, 100);
  picture->x = 130, picture->y = 160, picture->rotation = 30;
  auto rect = local.newRect(350, 160, 100, 100);
  rect->setFillColor(1, 0, 0);
  rect->rotation = 30;
  local.stage().insert(picture), local.stage().insert(rect);
  local.render();
  std::string path = (dir / "turned.png").string();
  bool saved = r.pixelReader()->savePng(path);
  // Comes before the early return below, so that the caller's renderer is released on either path.
  local.setRenderer(nullptr);
  Picture p(path);
  // Zero makes the caller's comparison with 0.8 fail, so a picture that was not saved or read
  // cannot pass.
  if (!saved || !p.ok()) return 0;
  int rows = 0, ramps = 0;
  // At scale 2 the shapes are 200 pixel squares centred on x 260 and 700. Turned by 30 degrees
  // they reach about 137 pixels either way, so their left corners lie near 123 and 563, and both
  // scans start on black. The rows from 220 to 418 stay within the shapes' height, 183 to 457.
  for (int fromX : {100, 540})
    for (int y = 220; y < 420; y += 2) {
      int x = fromX;
      while (x < fromX + 300 && p.at(x, y).r < 235) ++x;
      // Rows that start on red or never meet it have no left side to judge, and the first kind
      // would look at a pixel left of the scan.
      if (x == fromX || x == fromX + 300) continue;
      ++rows;
      // The scan stopped at the first nearly full red, so this is the pixel just before it. A hard
      // step leaves it near 0, while a soft side leaves it in between.
      int edge = p.at(x - 1, y).r;
      ramps += edge > 25 && edge < 230;
    }
  // If no row met a side the answer is 0, which also avoids dividing by zero.
  return rows ? static_cast<double>(ramps) / rows : 0;
}

TEST_P(RenderFixture, ACentredRectLandsInTheMiddleOfTheScreen) {
  screen(960, 640);
  auto r = d.newRect(240, 160, 100, 50);
  r->setFillColor(1, 0, 0);
  t.stage().insert(r);
  Picture p = shot();
  ASSERT_EQ(p.width(), 960);
  ASSERT_EQ(p.height(), 640);
  // The scale is 2, so the box covers x 380 to 580 and y 270 to 370. The probes lie two to four
  // pixels either side of its edges, leaving the edge pixels themselves unchecked.
  EXPECT_TRUE(near(p.at(480, 320), kRed));
  EXPECT_TRUE(near(p.at(382, 272), kRed));  // just inside the 200 x 100 px box
  EXPECT_TRUE(near(p.at(577, 367), kRed));
  EXPECT_TRUE(near(p.at(377, 320), kBlack));
  EXPECT_TRUE(near(p.at(583, 320), kBlack));
  EXPECT_TRUE(near(p.at(480, 266), kBlack));
  EXPECT_TRUE(near(p.at(480, 373), kBlack));
}

TEST_P(RenderFixture, TheCanvasIsLetterboxedOnAWiderOrTallerScreen) {
  struct Case {
    int w, h;
    // The smaller of the two ratios sets the scale. For 1136 x 640 it is 640 / 320 = 2, so the
    // canvas is 960 wide with (1136 - 960) / 2 = 88 left on each side. For 1024 x 768 it is 1024 /
    // 480, so the canvas is about 683 high with bars of about 43.
    int x0, y0, x1, y1;  // the canvas in pixels
  } cases[] = {{1136, 640, 88, 0, 1048, 640}, {1024, 768, 0, 43, 1024, 725}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    screen(c.w, c.h);
    t.stage().removeAll();
    auto r = d.newRect(240, 160, 480, 320);
    r->setFillColor(1, 0, 0);
    t.stage().insert(r);
    Picture p = shot();
    int my = (c.y0 + c.y1) / 2, mx = (c.x0 + c.x1) / 2;
    EXPECT_TRUE(near(p.at(c.x0 + 2, my), kRed));
    EXPECT_TRUE(near(p.at(c.x1 - 3, my), kRed));
    EXPECT_TRUE(near(p.at(mx, c.y0 + 2), kRed));
    EXPECT_TRUE(near(p.at(mx, c.y1 - 3), kRed));
    // Bars are checked only where there are some; with no margin the probe would fall outside the
    // picture.
    if (c.x0 > 0) {
      EXPECT_TRUE(near(p.at(c.x0 - 3, my), kBlack));
      EXPECT_TRUE(near(p.at(c.x1 + 2, my), kBlack));
    }
    if (c.y0 > 0) {
      EXPECT_TRUE(near(p.at(mx, c.y0 - 3), kBlack));
      EXPECT_TRUE(near(p.at(mx, c.y1 + 2), kBlack));
    }
  }
}

TEST_P(RenderFixture, MirroredStageDrawsALeftSquareOnTheRightAndItsMountMovesItAll) {
  screen(960, 640);
  auto sq = d.newRect(60, 160, 40, 40);
  sq->setFillColor(1, 0, 0);
  t.stage().insert(sq);
  // A scale of -1 with an offset of 480 sends x to 480 - x, so the square centred on 60 shows at
  // 420.
  t.stage().xScale = -1, t.stage().x = 480;
  Picture p = shot();
  EXPECT_TRUE(near(p.at(840, 320), kRed));  // (480 - 60) * 2
  EXPECT_TRUE(near(p.at(120, 320), kBlack));
  // The mount's move composes with the flip: the square shows 30 units further right.
  d.stageMount().x = 30;
  Picture moved = shot();
  // Thirty units are 60 pixels, so the 80 pixel square moves from 800..880 to 860..940. The probe
  // at 930 is red only after the move, and the one at 810 was red only before it.
  EXPECT_TRUE(near(moved.at(840 + 60 + 30, 320), kRed));
  EXPECT_TRUE(near(moved.at(840 - 30, 320), kBlack));
}

TEST_P(RenderFixture, ImagesDrawTheirScaleVariantTintedAndGradientsBlend) {
  writePng("Square.png", kWhite);
  // The two files differ in colour, so the pixel drawn tells which of them was loaded.
  writePng("Square@2x.png", kGreen);
  t.stage().removeAll();
  Display local(t.fonts, t.log, dir.string());
  local.setCanvas(480, 320);
  screen(960, 640);  // content scale 2: the @2x file
  local.setRenderer(renderer.get());
  auto plain = local.newImage("Square.png", 40, 40);
  plain->x = 100, plain->y = 100;
  local.stage().insert(plain);
  auto tinted = local.newImage("Square.png", 40, 40);
  tinted->x = 200, tinted->y = 100;
  tinted->setFillColor(1, 0, 1);  // tints green to black: a tint multiplies
  local.stage().insert(tinted);
  auto grad = local.newRect(350, 160, 40, 200);
  grad->setFillGradient({1, 0, 0, 1}, {0, 0, 1, 1});
  local.stage().insert(grad);
  auto half = local.newRect(100, 250, 40, 40);
  half->setFillColor(1, 1, 1, 0.5);
  local.stage().insert(half);
  local.render();
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(renderer->pixelReader()->savePng(path));
  Picture p(path);
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(near(p.at(200, 200), kGreen));
  EXPECT_TRUE(near(p.at(400, 200), kBlack));
  // The bar runs from y 120 to 520, so these probes are 10 pixels from its ends, 2.5 percent into
  // the blend. That gives about 249 of the near colour and 6 of the other, well within the bounds
  // below.
  Rgb top = p.at(700, 130), bottom = p.at(700, 510);
  EXPECT_GT(top.r, 220);
  EXPECT_LT(top.b, 35);
  EXPECT_GT(bottom.b, 220);
  EXPECT_LT(bottom.r, 35);
  // Half transparent white over black gives 0.5 * 255, about 128.
  EXPECT_TRUE(near(p.at(200, 500), {128, 128, 128}, 3));
  // The local display is destroyed at the end of the test, before the fixture destroys the
  // renderer, and should not hold it until then.
  local.setRenderer(nullptr);
}

TEST_P(RenderFixture, APictureThatCannotBeShownSaysWhyAndIsNotReadAgain) {
  screen(16, 16);
  writePng("Good.png", kGreen);
  const std::string good = (dir / "Good.png").string();
  std::ifstream in(good, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::string huge = bytes;
  // A PNG header stores the width at bytes 16 to 19 and the height at 20 to 23, highest byte
  // first; 0x7530 is 30000. The header's checksum is left as it was, and the reason expected is
  // still the size.
  huge[16] = huge[20] = 0, huge[17] = huge[21] = 0, huge[18] = huge[22] = 0x75, huge[19] = huge[23] = 0x30;
  // A PNG ends with a 12 byte IEND chunk, so dropping 20 bytes also cuts into the chunk before it.
  struct Case {
    const char* what;
    std::string bytes, why;
  } cases[] = {{"cut short", bytes.substr(0, bytes.size() - 20), "broken: the file ends early"},
               {"30000 x 30000", huge, "30000 x 30000 pixels, over the 4096 a side allowed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = (dir / (std::string(c.what) + ".png")).string();
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string why;
    // An id of 0 means there is no texture, and the reason is given in `why`.
    EXPECT_EQ(renderer->imageTexture(path, why), 0);
    EXPECT_EQ(why, c.why);
    // Mended afterwards, it is still the picture that failed: however often it is drawn, it is
    // read once.
    fs::copy_file(good, path, fs::copy_options::overwrite_existing);
    EXPECT_EQ(renderer->imageTexture(path, why), 0);
  }
  std::string why;
  const int id = renderer->imageTexture(good, why);
  EXPECT_NE(id, 0);
  // A picture that loaded is remembered too: the same path gives the same id.
  EXPECT_EQ(renderer->imageTexture(good, why), id);
  EXPECT_EQ(why, "");
}

TEST_P(RenderFixture, PartOfAPictureIsStretchedOverTheImageInsideTheScreenOrAcrossItsEdge) {
  // Top half red, bottom half green.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect lower{0, 4, 8, 4};
  SDL_FillRect(s, &lower, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "Halves.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  t.stage().removeAll();
  Display local(t.fonts, t.log, dir.string());
  screen(480, 320);
  local.setRenderer(renderer.get());
  auto inside = local.newImage("Halves.png", 100, 100);
  // Of the picture's 8 rows this takes 7.2 to 8, which is inside the last one. Had the whole
  // picture been drawn, the probe at y 60 would be red.
  inside->setTextureRect(0, 0.9f, 1, 1);  // the bottom row only
  inside->x = 100, inside->y = 100;
  local.stage().insert(inside);
  // Centred on 160, this reaches from -1340 to 1660, far past both edges of a screen 320 high.
  // Drawing only the visible part must still take its texels from the chosen row.
  auto across = local.newImage("Halves.png", 200, 3000);
  across->setTextureRect(0, 0, 1, 0.1f);  // the top row only
  across->x = 350, across->y = 160;
  local.stage().insert(across);
  local.render();
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(renderer->pixelReader()->savePng(path));
  Picture p(path);
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(near(p.at(100, 60), kGreen));
  EXPECT_TRUE(near(p.at(100, 140), kGreen));
  EXPECT_TRUE(near(p.at(350, 10), kRed));
  EXPECT_TRUE(near(p.at(350, 310), kRed));
  local.setRenderer(nullptr);
}

TEST_P(RenderFixture, ATurnedPictureIsSampledSmoothlyOffscreen) {
  // Two texels, red and green: magnified and turned, the middle between them is a blend.
  writePair();
  t.stage().removeAll();
  Display local(t.fonts, t.log, dir.string());
  screen(480, 320);
  local.setRenderer(renderer.get());
  // Each texel becomes 100 pixels wide, with its centre 50 from the middle of the picture. The
  // middle is equally far from both, so smooth sampling gives half of each colour, about 128.
  auto pair = local.newImage("Pair.png", 200, 100);
  pair->x = 240, pair->y = 160, pair->rotation = 30;
  local.stage().insert(pair);
  local.render();
  std::string path = (dir / "shot.png").string();
  ASSERT_TRUE(renderer->pixelReader()->savePng(path));
  Picture p(path);
  ASSERT_TRUE(p.ok());
  Rgb mid = p.at(240, 160);
  EXPECT_NEAR(mid.r, 128, 20);
  EXPECT_NEAR(mid.g, 128, 20);
  // Far from the middle, each texel's own colour.
  EXPECT_TRUE(near(p.at(240 - 80, 160 - 46), kRed, 12));
  // The offset 80, 46 is about 92 pixels along an axis turned by 30 degrees. That is beyond the
  // texel's centre at 50 and still inside the picture, which ends at 100.
  EXPECT_TRUE(near(p.at(240 + 80, 160 + 46), kGreen, 12));
  local.setRenderer(nullptr);
}

TEST_P(RenderFixture, TurnedPicturesAndRectanglesHaveSoftSides) {
  writePng("Square.png", kRed, 16);
  screen(960, 640);
  // The share need not be 1, because in some rows the side falls so close to a pixel border that
  // no blend shows.
  EXPECT_GT(rampingEdgeRows(*renderer, t, dir), 0.8);
}

// A picture turned by a quarter has upright sides but its texels run the other way: red, its left
// texel, lands at the top when turned clockwise and at the bottom when turned the other way.
TEST_P(RenderFixture, APictureTurnedByAQuarterShowsItsTexelsTurned) {
  writePair();
  t.stage().removeAll();
  Display local(t.fonts, t.log, dir.string());
  screen(480, 320);
  local.setRenderer(renderer.get());
  // 270 degrees is the same turn as -90, so both must show red at the bottom.
  for (double degrees : {90.0, -90.0, 270.0}) {
    SCOPED_TRACE(degrees);
    local.stage().removeAll();
    auto pair = local.newImage("Pair.png", 200, 100);
    pair->x = 240, pair->y = 160, pair->rotation = degrees;
    local.stage().insert(pair);
    local.render();
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(renderer->pixelReader()->savePng(path));
    Picture p(path);
    ASSERT_TRUE(p.ok());
    const bool clockwise = degrees == 90;
    // Turned, the picture is 200 high and spans y 60 to 260, so the probes 80 from the middle lie
    // 20 pixels inside its ends.
    EXPECT_TRUE(near(p.at(240, 160 - 80), clockwise ? kRed : kGreen, 12));
    EXPECT_TRUE(near(p.at(240, 160 + 80), clockwise ? kGreen : kRed, 12));
  }
  local.setRenderer(nullptr);
}

TEST_P(RenderFixture, TextIsDrawnInsideItsBoundsAndCaptureWritesAJpeg) {
  screen(960, 640);
  auto text = d.newText("HALLOWEEN", "Action Man", 40);
  text->x = 240, text->y = 160;
  t.stage().insert(text);
  Picture p = shot();
  Bounds b = text->contentBounds();
  int lit = 0, outside = 0;
  for (int y = 0; y < 640; y += 2)
    for (int x = 0; x < 960; x += 2) {
      // Bounds are in content units and the screen's scale is 2, hence the factor.
      bool in = x >= b.xMin * 2 && x <= b.xMax * 2 && y >= b.yMin * 2 && y <= b.yMax * 2;
      Rgb c = p.at(x, y);
      // Only pixels brighter than half count, so the faint fringe of smoothed letters does not
      // register as text outside the bounds.
      bool on = c.r > 128 && c.g > 128 && c.b > 128;
      (in ? lit : outside) += on;
    }
  EXPECT_GT(lit, 200);
  EXPECT_EQ(outside, 0);

  std::string jpg = (dir / "needhelp.jpg").string();
  ASSERT_TRUE(t.rt.captureScreen(jpg));
  EXPECT_EQ(t.log.eventsOf("capture"), std::vector<std::string>{jpg});
  Picture back(jpg);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.width(), 960);
}

INSTANTIATE_TEST_SUITE_P(Offscreen, RenderFixture, ::testing::Values(Offscreen::Sdl, Offscreen::Cpu),
                         [](const auto& info) { return info.param == Offscreen::Sdl ? "Sdl" : "Cpu"; });

// In a window, OpenGL fills a triangle's edge pixels all or nothing; the renderer gives turned
// quads the soft sides the CPU compositor draws. Needs an X display (a virtual one will do).
TEST(GlRender, TurnedPicturesAndRectanglesHaveSoftSides) {
  test::GlWindow gl(960, 640);
  // Without a window there is nothing to test, so the test is skipped with the reason rather than
  // failed.
  if (!gl.renderer) GTEST_SKIP() << gl.missing;
  fs::path dir = fs::temp_directory_path() / "nog-render-gl-soft-sides";
  fs::create_directories(dir);
  {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / "Square.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    test::TestRuntime t;
    // This wraps the window's renderer, so it lives in the inner block and ends before the window
    // does.
    SdlRenderer renderer(gl.renderer);
    // The helper reads the pixels back after render() has returned, so this is set before anything
    // is drawn.
    renderer.keepOutput();
    EXPECT_GT(rampingEdgeRows(renderer, t, dir), 0.8);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
