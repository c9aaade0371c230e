// Rasterising texts: letters the font lacks, and texts far larger than the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "TestRuntime.h"

namespace eng {
namespace {

const char* const kFont = "Action Man";

long ink(const Raster& r) {
  long n = 0;
  for (size_t i = 3; i < r.rgba.size(); i += 4) n += r.rgba[i] > 128;
  return n;
}

struct Fallback : ::testing::Test {
  test::TestRuntime t;
  Fonts& fonts = t.fonts;

  Raster raster(const std::string& s, double scale = 2) {
    TextLayout l = fonts.layout(kFont, 20, s, 0);
    return fonts.rasterize(kFont, 20, l, Align::Left, l.width, scale);
  }
};

TEST_F(Fallback, LettersTheFontLacksAreDrawnFromAFontThatHasThem) {
  // Two letters of each script: a missing letter is drawn as the font's box, the same for both,
  // so letters drawn alike (or like a letter no font has) were not found.
  struct Case {
    const char* script;
    const char* a;
    const char* b;
  } cases[] = {
      {"Greek", "λ", "Ω"},    {"Cyrillic", "Ж", "д"}, {"Chinese", "中", "鬼"},
      {"Korean", "한", "글"}, {"emoji", "🎃", "👻"},    {"dingbat", "✂", "☂"},
  };
  const Raster none = raster("\xf4\x8f\xbf\xbd");  // U+10FFFD, a private letter no font has
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Raster a = raster(c.a), b = raster(c.b);
    EXPECT_GT(ink(a), 20);
    EXPECT_GT(ink(b), 20);
    EXPECT_NE(a.rgba, b.rgba);
    EXPECT_NE(a.rgba, none.rgba);
    EXPECT_GT(fonts.layout(kFont, 20, c.a, 0).width, 5);
  }
}

TEST_F(Fallback, TheFontKeepsTheLettersItHasInAMixedLine) {
  // "Boo" drawn alone and at the start of a line that goes on in Greek: the same pixels.
  Raster alone = raster("Boo"), mixed = raster("Boo λΩ");
  ASSERT_GT(mixed.width, alone.width);
  const int lead = alone.width - 4;  // clear of where the space begins
  long differ = 0;
  for (int y = 0; y < alone.height; ++y)
    for (int x = 0; x < lead; ++x)
      differ += alone.rgba[(y * alone.width + x) * 4 + 3] != mixed.rgba[(y * mixed.width + x) * 4 + 3];
  EXPECT_EQ(differ, 0);
  EXPECT_GT(ink(mixed), ink(alone) + 20);
  // Joiners and variation selectors no font has leave no box behind.
  EXPECT_EQ(raster("Boo\xef\xb8\x8f").rgba, alone.rgba);
}

TEST_F(Fallback, LinesRasterisedInBandsStackIntoTheWholeText) {
  const std::string words = "One two three four five six seven eight nine ten eleven twelve thirteen";
  TextLayout l = fonts.layout(kFont, 18, words, 60);
  ASSERT_GE(l.lines.size(), 6u);
  for (double scale : {1.0, 2.5, 4.5}) {
    SCOPED_TRACE(scale);
    Raster whole = fonts.rasterize(kFont, 18, l, Align::Center, 60, scale);
    ASSERT_EQ(whole.height, lineRow(l, l.lines.size(), scale));
    std::vector<uint8_t> stacked;
    for (size_t first : {size_t{0}, size_t{1}, size_t{4}}) {
      size_t count = first == 0 ? 1 : first == 1 ? 3 : l.lines.size() - 4;
      Raster band = fonts.rasterize(kFont, 18, l, Align::Center, 60, scale, {first, count});
      EXPECT_EQ(band.width, whole.width);
      EXPECT_EQ(band.height, lineRow(l, first + count, scale) - lineRow(l, first, scale));
      stacked.insert(stacked.end(), band.rgba.begin(), band.rgba.end());
    }
    EXPECT_EQ(stacked, whole.rgba);
  }
}

/// Keeps the pixels of every raster texture alive and the draws of the last frame.
class TextureLedger final : public Renderer {
 public:
  int w, h;
  std::map<int, long> live;  // texture -> pixels
  long peak = 0;
  struct Draw {
    int texture;
    float y0, y1;
  };
  std::vector<Draw> draws;

  TextureLedger(int w, int h) : w(w), h(h) {}
  long livePixels() const {
    long n = 0;
    for (auto& [_, p] : live) n += p;
    return n;
  }
  int pixelWidth() const override { return w; }
  int pixelHeight() const override { return h; }
  int imageTexture(const std::string&, std::string&) override { return next_++; }
  int rasterTexture(const Raster& r) override {
    live[next_] = static_cast<long>(r.width) * r.height;
    peak = std::max(peak, livePixels());
    return next_++;
  }
  void releaseTexture(int id) override { live.erase(id); }
  void clear(float, float, float) override { draws.clear(); }
  void setClip(std::optional<PixelRect>) override {}
  void drawTriangles(int texture, const std::vector<Vertex>& v, const std::vector<int>&) override {
    float y0 = v[0].y, y1 = v[0].y;
    for (const Vertex& p : v) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    draws.push_back({texture, y0, y1});
  }
  void present() override {}

  /// Whether the text's draws cover every pixel row from y0 to y1.
  bool covers(float y0, float y1) const {
    std::vector<Draw> d;
    for (const Draw& x : draws)
      if (live.count(x.texture)) d.push_back(x);
    std::sort(d.begin(), d.end(), [](const Draw& a, const Draw& b) { return a.y0 < b.y0; });
    float reached = y0;
    for (const Draw& x : d)
      if (x.y0 <= reached + 0.5f) reached = std::max(reached, x.y1);
    return reached >= y1 - 0.5f;
  }

 private:
  int next_ = 1;
};

TEST(TextBands, APageFarTallerThanTheScreenRasterisesAboutOneScreenAtAnySize) {
  std::string page;
  for (int i = 1; i <= 150; ++i)
    page += "Entry " + std::to_string(i) + ": press the words, not the buttons.\n";
  for (auto [w, h] : {std::pair{960, 640}, std::pair{4096, 3072}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    test::TestRuntime t;
    TextureLedger screen(w, h);
    t.rt.display.setRenderer(&screen);
    auto text = t.rt.display.newText(page, kFont, 18, 460, Align::Left);
    text->anchorY = 0;
    text->x = 240;
    t.stage().insert(text);
    const double scale = t.rt.display.fit().scale, top = t.rt.display.fit().minVisibleY;
    for (double y : {0.0, -1500.0, -2900.0}) {  // the top, the middle, the end of the page
      SCOPED_TRACE(y);
      text->y = y;
      t.rt.display.render(0, 0, 0, true);
      // Every row of the screen that the page reaches is drawn.
      const double from = std::max(0.0, (y - top) * scale),
                   to = std::min<double>(h, (y + text->height() - top) * scale);
      EXPECT_TRUE(screen.covers(static_cast<float>(from), static_cast<float>(to)));
      // The screen's own rows, an eighth of a screen beyond each edge, and the bands cut there.
      EXPECT_LE(screen.livePixels(), 2L * w * h + 2 * Text::kBandPixels);
    }
    EXPECT_LE(screen.peak, 2L * w * h + 2 * Text::kBandPixels);
    t.rt.display.setRenderer(nullptr);
  }
}

TEST(TextBands, AFrameRasterisesItsShareAndTheFramesAfterItTheRest) {
  std::string page;
  for (int i = 1; i <= 60; ++i) page += "Line " + std::to_string(i) + " of a long page of answers\n";
  test::TestRuntime t;
  TextureLedger screen(4096, 3072);
  t.rt.display.setRenderer(&screen);
  auto text = t.rt.display.newText(page, kFont, 18, 460, Align::Left);
  text->anchorY = 0;
  text->x = 240, text->y = t.rt.display.fit().minVisibleY;
  t.stage().insert(text);
  t.rt.display.render();
  EXPECT_LE(screen.livePixels(), Display::kTextPixelsPerFrame + Text::kBandPixels);
  EXPECT_GT(screen.livePixels(), 0);
  EXPECT_FALSE(screen.covers(0, 3072));
  for (int frame = 0; frame < 20 && !screen.covers(0, 3072); ++frame) t.rt.display.render();
  EXPECT_TRUE(screen.covers(0, 3072));
  t.rt.display.setRenderer(nullptr);
}

}  // namespace
}  // namespace eng
