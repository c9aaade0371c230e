// The cheats scene and the answer sheet.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestGame.h"
#include "engine/widgets/ScrollView.h"
#include "game/questions/Questions.h"
#include "game/screens/AnswersScreen.h"

using nog::test::TestGame;

namespace {

// Searches depth first and returns the first match in child order, trying a child's own name
// before its descendants. The name of root itself is not tried, and the result is null when
// nothing matches.
std::shared_ptr<eng::DisplayObject> named(const eng::Group& root, const std::string& name) {
  for (const auto& c : root.children()) {
    if (c->name == name) return c;
    if (c->kind() == eng::DisplayObject::Kind::Group)
      if (auto r = named(static_cast<const eng::Group&>(*c), name)) return r;
  }
  return nullptr;
}

// Sounds on, then `scene`.
void show(TestGame& t, const std::string& scene) {
  // The opening scene has to settle before its "On" text can be tapped. Tests that count sound
  // events rely on this tap.
  t.settleScene();
  t.tapText("On");
  t.settleScene();
  t.g().gotoScene(scene);
  t.settleScene();
}

TEST(AnswerSheet, EveryBuiltQuestionHasOneEntryInOrderEachFollowedByAnEmptyLine) {
  const auto blocks = nog::AnswersScreen::blocks(nog::questionTable());
  ASSERT_EQ(blocks.size(), 3u);
  const std::regex entry(R"( Q(\d+): ([^\n]+)\n\n)");
  int expected = 1;
  for (size_t b = 0; b < blocks.size(); ++b) {
    std::string rest = blocks[b];
    std::smatch m;
    // match_continuous ties each match to the start of rest. Stray text between two entries
    // therefore stops the loop and stays in rest, where the check after the loop reports it.
    while (std::regex_search(rest, m, entry, std::regex_constants::match_continuous)) {
      EXPECT_EQ(std::stoi(m[1]), expected);
      // Blocks hold ten questions each: Q10 gives 9 / 10 = 0, the first block, and Q11 gives 10 /
      // 10 = 1, the second.
      EXPECT_EQ((expected - 1) / 10, static_cast<int>(b)) << "Q" << expected << " in block " << b + 1;
      EXPECT_GE(m[2].length(), 20u) << "Q" << expected << " explains too little";
      ++expected;
      // m holds iterators into rest, so its groups must be read before this assignment replaces
      // the text.
      rest = m.suffix();
    }
    EXPECT_EQ(rest, "") << "block " << b + 1 << " does not end with a complete entry";
  }
  EXPECT_EQ(expected - 1, static_cast<int>(nog::questionTable().size()));
}

TEST(AnswerSheet, BlocksStackByTheirHeightsAndTheEndCanBeReachedOnEveryPlatform) {
  for (const char* platform : {"Linux", "Android", "iPhone OS"}) {
    SCOPED_TRACE(platform);
    TestGame t({.platform = platform});
    show(t, "answersscreen");
    auto page =
        std::dynamic_pointer_cast<eng::ScrollView>(named(*t.rt.scenes.currentGroup().lock(), "answer sheet"));
    ASSERT_TRUE(page);
    double bottom = 0;
    for (int k = 1; k <= 3; ++k) {
      auto block = named(page->content(), "answers " + std::to_string(k));
      ASSERT_TRUE(block);
      eng::Bounds b = block->contentBounds();
      if (k > 1) {
        EXPECT_NEAR(b.yMin, bottom, 1e-6) << "block " << k;
      }
      bottom = b.yMax;
    }
    // At the end of the scroll every line of the sheet has been on the screen.
    eng::Bounds range = page->limits();
    // Scrolling down moves the content up, towards smaller y, so the end of the sheet is at the
    // lower limit.
    page->scrollToPosition(0, range.yMin);
    auto last = named(page->content(), "answers 3");
    EXPECT_LE(last->contentBounds().yMax, t.g().maxVisibleY);
    // The scroll range is the content's height less the visible height, so this asks for a sheet
    // at least 3000 units tall. With 320 units visible, the range would have to be 2680 or more.
    EXPECT_GE(range.yMax - range.yMin, 3000 - (t.g().maxVisibleY - t.g().minVisibleY) - 1e-6);
  }
}

TEST(AnswerSheet, TheFirstEntryStartsJustBelowTheBackArrowAndTheLastComesIntoViewOnEveryShape) {
  struct Shape {
    const char* name;
    int w, h;
  } shapes[] = {{"3:2", 960, 640},
                {"4:3", 1024, 768},
                {"16:9", 1136, 640},
                {"square", 1024, 1024},
                {"portrait", 768, 1024}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    TestGame t({.screenW = s.w, .screenH = s.h});
    show(t, "answersscreen");
    // The shared_ptr from lock() is gone after this statement, so the reference is good only while
    // the scene's group is owned elsewhere; do not change scene while using it.
    const eng::Group& scene = *t.rt.scenes.currentGroup().lock();
    auto page = std::dynamic_pointer_cast<eng::ScrollView>(named(scene, "answer sheet"));
    auto arrow = named(scene, "button:back");
    ASSERT_TRUE(page && arrow);
    const double arrowBottom = arrow->contentBounds().yMax;
    const double top = t.g().minVisibleY, bottom = t.g().maxVisibleY;

    // An entry's lines run from its " Qn: " to the empty line after it.
    auto entry = [&](int block, int n) {
      auto text =
          std::dynamic_pointer_cast<eng::Text>(named(page->content(), "answers " + std::to_string(block)));
      const auto& lines = text->layout().lines;
      // The colon keeps "Q1: " from matching the line of Q10. The space that precedes Q in the
      // block's text is left out, so a laid-out line has to begin with the Q itself.
      const std::string head = "Q" + std::to_string(n) + ": ";
      size_t first = 0;
      while (first < lines.size() && lines[first].rfind(head, 0) != 0) ++first;
      size_t end = first;
      while (end < lines.size() && !lines[end].empty()) ++end;
      // An ASSERT cannot be used in a lambda that returns a value. If the heading is not found,
      // first and end both equal the line count and the bounds below have no height.
      EXPECT_LT(first, lines.size()) << head;
      const double y0 = text->contentBounds().yMin, lh = text->layout().lineHeight;
      return eng::Bounds{0, y0 + first * lh, 0, y0 + end * lh};
    };

    eng::Bounds q1 = entry(1, 1);
    EXPECT_GE(q1.yMin, arrowBottom);
    EXPECT_LE(q1.yMin, arrowBottom + 5);
    EXPECT_GE(q1.yMin, top);
    EXPECT_LE(q1.yMax, bottom);

    // At the end of the scroll Question 30's entry is all on the screen, below the arrow.
    page->scrollToPosition(0, page->limits().yMin);
    eng::Bounds q30 = entry(3, 30);
    EXPECT_GE(q30.yMin, arrowBottom);
    EXPECT_LE(q30.yMax, bottom);
  }
}

TEST(Cheats, TheRowIsCentredAndOnlyTheAnswerSheetTileLeadsAnywhere) {
  TestGame t;
  show(t, "cheatsscreen");
  EXPECT_EQ(t.g().goingToAnswersFrom, "cheatsscreen");
  auto row = named(*t.rt.scenes.currentGroup().lock(), "cheat tiles");
  ASSERT_TRUE(row);
  eng::Bounds b = row->contentBounds();
  EXPECT_NEAR(b.centerX(), t.g().WIDTH / 2 - 10, 1e-6);
  EXPECT_NEAR(b.centerY(), t.g().HEIGHT / 2 - 5, 1e-6);

  // Each caption sits above its tile, clear of the tile's top edge.
  for (const char* tile : {"answer sheet", "infinite continues", "mirror mode"}) {
    auto caption = named(static_cast<const eng::Group&>(*row), std::string(tile) + " caption");
    auto button = named(static_cast<const eng::Group&>(*row), std::string("tile:") + tile);
    ASSERT_TRUE(caption && button) << tile;
    EXPECT_LE(caption->contentBounds().yMax, button->contentBounds().yMin + 1e-9) << tile;
    // Together with the check above, this keeps the caption's bottom within one unit of the tile:
    // for a tile top at 100 it must lie above 99 and no lower than 100.
    EXPECT_GT(caption->contentBounds().yMax, button->contentBounds().yMin - 1) << tile << " drifts off";
    EXPECT_NEAR(caption->contentBounds().centerX(), button->contentBounds().centerX(), 1e-6) << tile;
  }

  for (const char* icon : {"OverlayInfiniteContinues.png", "OverlayMirror.png"}) {
    SCOPED_TRACE(icon);
    // Opening the scene has already logged events, so the counts are taken just before the tap and
    // compared as differences.
    size_t sounds = t.events("sound").size(), scenes = t.events("scene").size();
    auto i = t.findImage(icon);
    ASSERT_TRUE(i);
    eng::Bounds ib = i->contentBounds();
    t.tap(ib.centerX(), ib.centerY());
    t.settleScene();
    EXPECT_EQ(t.events("sound").size(), sounds + 1);
    EXPECT_EQ(t.events("scene").size(), scenes);
    EXPECT_EQ(t.rt.scenes.current(), "cheatsscreen");
  }
}

}  // namespace
