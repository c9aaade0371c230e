// The editions list, its scene and banner, the more-games overlay and the desktop web view.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestGame.h"
#include "engine/sdl/DesktopWebView.h"
#include "engine/services/System.h"
#include "game/screens/Editions.h"
#include "game/screens/MoreGames.h"

namespace nog::test {
namespace {

// One whole entry of the sound log: the file, a blank, then a number. clicks() compares complete
// entries, so the same file logged with another number would not be counted.
constexpr const char* kClick = "Sounds/test2.wav 1";
// The alert's message holds two line breaks; its events line writes them as \n.
constexpr const char* kComingSoon =
    "Coming Soon|The Summer version of The Noggintrap will be out soon!\\n\\nAllow notifications and "
    "we'll tell you when it's ready :)|Dismiss";

/// A game on the given platform with sounds on, past the sound choice.
struct Editions : TestGame {
  // The first settleScene() brings up the scene that holds the "On" label, the second lets
  // whatever that press started come to rest. The log is cleared last, so a test counts only the
  // sounds, scenes and alerts it causes itself.
  explicit Editions(std::string platform = "Linux") : TestGame({.platform = std::move(platform)}) {
    addStandInScene("pregame");
    settleScene();
    tapText("On");
    settleScene();
    log.clear();
  }
  // Sets the origin by hand, as a caller of this scene has to: Back goes to the scene named in
  // goingToMoreThemesFrom. Clearing the log afterwards drops the entries made by opening.
  void openScene() {
    g().goingToMoreThemesFrom = "pregame";
    g().gotoScene("otherthemes", eng::SceneEffect::SlideFromRight);
    settleScene();
    log.clear();
  }
  std::vector<std::string> clicks() const {
    std::vector<std::string> out;
    for (auto& s : events("sound"))
      if (s == kClick) out.push_back(s);
    return out;
  }
};

TEST(EditionsList, EightRowsThisGameSecondOnlyTheLastComingSoon) {
  ASSERT_EQ(editions.size(), 8u);
  EXPECT_STREQ(editions[1].caption, "Halloween");
  int comingSoon = 0;
  for (size_t i = 0; i < editions.size(); ++i) {
    const Edition& e = editions[i];
    SCOPED_TRACE(e.caption);
    // NOG_SOURCE_DIR has to expand to a string literal, because it is joined to "/assets" by
    // literal concatenation. The icon is looked up in the source tree, so a mistyped file name
    // fails here.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(NOG_SOURCE_DIR "/assets") / e.icon));
    // Links are required of every row, the coming-soon one included, although a press on that row
    // opens none of them.
    EXPECT_TRUE(eng::isWebAddress(e.iosLink));
    EXPECT_TRUE(eng::isWebAddress(e.androidLink));
    EXPECT_STRNE(e.iosLink, e.androidLink);
    if (isComingSoon(e.caption)) {
      ++comingSoon;
      // The press tests below treat row 7 as the coming-soon one by its index, so moving that
      // entry breaks them as well.
      EXPECT_EQ(i, 7u);
    }
  }
  EXPECT_EQ(comingSoon, 1);
  // Exact text: a caption that differs by a blank is not coming soon.
  EXPECT_FALSE(isComingSoon(std::string(" ") + editions[7].caption));
}

TEST(EditionsScene, EntriesStandInTwoLinesOfFour) {
  Editions t;
  t.openScene();
  for (size_t i = 0; i < editions.size(); ++i) {
    SCOPED_TRACE(i);
    // Columns lie 100 apart. The upper line starts at 240 - 150 = 90 and ends at 390; the lower
    // starts at 250 - 150 = 100 and ends at 400, so it sits 10 further right. Subtracting a double
    // from the unsigned i keeps 0 - 1.5 at -1.5 instead of wrapping.
    double x = i < 4 ? 240 + (i - 1.5) * 100 : 250 + (i - 5.5) * 100, y = i < 4 ? 103 : 195;
    auto icon = t.findImage(editions[i].icon);
    ASSERT_TRUE(icon);
    eng::Bounds b = icon->contentBounds();
    EXPECT_NEAR(b.centerX(), x, 0.01);
    EXPECT_NEAR(b.centerY(), y, 0.01);
    EXPECT_NEAR(b.width(), 60, 0.01);
    auto caption = t.findText(editions[i].caption);
    ASSERT_TRUE(caption);
    EXPECT_NEAR(caption->contentBounds().centerX(), x, 0.01);
    // The caption is centred 42 below its icon, at y 145 in the upper line and 237 in the lower.
    EXPECT_NEAR(caption->contentBounds().centerY(), y + 42, 0.01);
  }
  ASSERT_TRUE(t.findText(" Tap a game to get it!"));
  EXPECT_TRUE(t.findImage("ReportCard.png"));
}

TEST(EditionsScene, BackLiesBelowTheCardOnTheScreenOfEveryShape) {
  // The shapes run from square through 4:3 and 3:2 to a wide 1136 x 640. The first pair alone
  // names its type; the other braces take it from there.
  for (auto [w, h] : {std::pair{960, 640}, {1024, 768}, {1136, 640}, {1024, 1024}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    // Uses TestGame directly because the screen size has to be given at construction, and Editions
    // passes on a platform only.
    TestGame t({.screenW = w, .screenH = h});
    t.addStandInScene("pregame");
    t.settleScene();
    t.g().goingToMoreThemesFrom = "pregame";
    t.g().gotoScene("otherthemes");
    t.settleScene();
    auto scene = t.rt.scenes.currentGroup().lock();
    ASSERT_TRUE(scene);
    std::shared_ptr<eng::DisplayObject> card, back;
    // Both parts are found by name among the scene's direct children, so renaming them or nesting
    // them in another group fails the assertion after the loop.
    for (const auto& c : scene->children()) {
      if (c->name == "card") card = c;
      if (c->name == "back") back = c;
    }
    ASSERT_TRUE(card && back);
    const eng::Bounds cb = card->contentBounds(), bb = back->contentBounds();
    // y grows downwards: the button's top edge must be at or below the card's bottom edge, and its
    // own bottom edge must still be visible.
    EXPECT_GE(bb.yMin, cb.yMax) << "the button covers the card's frame";
    EXPECT_LE(bb.yMax, t.g().maxVisibleY);
    EXPECT_NEAR(bb.centerX(), t.g().WIDTH / 2, 1e-6);
    EXPECT_TRUE(t.findText("Back"));
  }
}

TEST(EditionsScene, PressOpensThePlatformsLinkOrSaysComingSoon) {
  // One press on one platform. Linux and iPhone OS are both expected to open iosLink, Android
  // androidLink, and row 7 opens nothing on either platform tried.
  struct Case {
    const char* platform;
    size_t row;
  };
  for (Case c :
       {Case{"Linux", 0}, Case{"iPhone OS", 1}, Case{"Android", 3}, Case{"Linux", 7}, Case{"Android", 7}}) {
    const Edition& e = editions[c.row];
    SCOPED_TRACE(std::string(c.platform) + " " + e.caption);
    // A new game for each case, so the analytics, the opened addresses and the log all start empty
    // and can be compared as whole lists.
    Editions t(c.platform);
    t.openScene();
    // The caption is part of the entry and takes the press as the icon does.
    auto caption = t.findText(e.caption);
    ASSERT_TRUE(caption);
    t.tap(caption->contentBounds().centerX(), caption->contentBounds().centerY());
    EXPECT_EQ(t.analytics.events(), (std::vector<eng::AnalyticsEvent>{{"Themes_Screen_Tap", e.caption}}));
    EXPECT_EQ(t.clicks().size(), 1u);
    if (c.row == 7) {
      EXPECT_EQ(t.events("alert"), std::vector<std::string>{kComingSoon});
      EXPECT_TRUE(t.system.opened().empty());
      // Answering the alert must not open the link either, hence the second look at the opened
      // addresses.
      EXPECT_TRUE(t.rt.alerts.choose("Dismiss"));
      EXPECT_TRUE(t.system.opened().empty());
    } else {
      EXPECT_TRUE(t.events("alert").empty());
      // The platform is a const char*, so one side is made a std::string; comparing two pointers
      // would compare addresses instead of text.
      EXPECT_EQ(t.system.opened(),
                std::vector<std::string>{c.platform == std::string("Android") ? e.androidLink : e.iosLink});
    }
    EXPECT_EQ(t.rt.scenes.current(), "otherthemes");
  }
}

TEST(EditionsScene, BackReturnsToItsOriginSlidingFromLeft) {
  Editions t;
  t.openScene();
  auto before = t.events("scene").size();
  t.tapText("Back");
  EXPECT_EQ(t.rt.scenes.current(), "pregame");
  // Read before the scene settles: the incoming group is still left of its resting place, which is
  // what tells this slide from one coming from the right.
  EXPECT_LT(t.rt.scenes.currentGroup()->x, 0);
  EXPECT_EQ(t.clicks().size(), 1u);
  t.settleScene();
  EXPECT_EQ(t.events("scene").size(), before + 1);
}

TEST(EditionsBanner, OnlyIconsTakeTouches) {
  Editions t;
  // The banner is built on its own and put into whatever scene is current, so its parts are
  // checked relative to the place given here, (240, 230). The heading, for instance, belongs at
  // 240 - 5 = 235 and 230 - 43 = 187.
  auto banner = OtherThemesBanner::create(t.g());
  banner->x = 240, banner->y = 160 + 70;
  t.rt.scenes.currentGroup()->insert(banner);

  auto heading = t.findText(" Collect them all! - Tap to download");
  ASSERT_TRUE(heading);
  EXPECT_NEAR(heading->contentBounds().centerX(), 240 - 5, 0.01);
  EXPECT_NEAR(heading->contentBounds().centerY(), 230 - 43, 0.01);
  for (size_t i = 0; i < editions.size(); ++i) EXPECT_FALSE(t.findText(editions[i].caption)) << i;

  // One row with a link and the coming-soon row, pressed in the same game; that is why the log and
  // the analytics are reset in each round.
  for (size_t i : {size_t{1}, size_t{7}}) {
    const Edition& e = editions[i];
    SCOPED_TRACE(e.caption);
    t.log.clear();
    auto icon = t.findImage(e.icon);
    ASSERT_TRUE(icon);
    eng::Bounds b = icon->contentBounds();
    EXPECT_NEAR(b.width(), 42, 0.01);
    // Eight icons in one line, 46 apart and centred on the banner: row 1 lies at 240 - 2.5 * 46 =
    // 125, row 7 at 240 + 3.5 * 46 = 401.
    EXPECT_NEAR(b.centerX(), 240 + (i - 3.5) * 46, 0.01);
    // Where the hidden caption lies, below the icon: nothing.
    t.tap(b.centerX(), b.centerY() + 33);
    EXPECT_TRUE(t.analytics.events().empty());
    EXPECT_TRUE(t.clicks().empty());

    t.tap(b.centerX(), b.centerY());
    ASSERT_EQ(t.analytics.events().size(), 1u);
    EXPECT_EQ(t.analytics.events()[0], (eng::AnalyticsEvent{"Themes_Banner_Tap", e.caption}));
    EXPECT_EQ(t.clicks().size(), 1u);
    if (i == 7) {
      EXPECT_EQ(t.events("alert"), std::vector<std::string>{kComingSoon});
      EXPECT_TRUE(t.rt.alerts.choose("Dismiss"));
    } else {
      EXPECT_EQ(t.events("open"), std::vector<std::string>{e.iosLink});
    }
    // Clearing the log does not empty the analytics recorder. Without this reset the next round
    // would fail its check that a press below the icon records nothing.
    t.analytics = {};
  }
}

TEST(MoreGames, LinksLeaveTheGameThePageStaysAndCloseRemovesAll) {
  Editions t;
  const std::string page = t.g().config.moreGamesUrl;
  auto scene = t.rt.scenes.currentGroup();
  auto overlayGroup = MoreGames::create(t.g());
  ASSERT_TRUE(MoreGames::isOpen(t.g()));
  ASSERT_EQ(t.web.shows().size(), 1u);
  const auto& shown = t.web.shows()[0];
  EXPECT_EQ(shown.url, page);
  EXPECT_DOUBLE_EQ(shown.x, 240);
  // The view is centred 15 lower and is 30 shorter than the visible area, which leaves a strip 30
  // high at the top for the bar. With 320 visible units it is 290 high and spans 30 to 320.
  EXPECT_DOUBLE_EQ(shown.y, 160 + 15);
  EXPECT_DOUBLE_EQ(shown.w, t.g().maxVisibleX - t.g().minVisibleX);
  EXPECT_DOUBLE_EQ(shown.h, t.g().maxVisibleY - t.g().minVisibleY - 30);
  ASSERT_TRUE(t.findText("Fennwick Games"));
  // Above the scene stack, not in the scene.
  EXPECT_EQ(t.findText("Fennwick Games")->parent(), overlayGroup.get());
  EXPECT_EQ(overlayGroup->parent(), &t.g().stage());

  // A refused address goes to the system's browser and the loaded page stays; the page's own
  // address is let through and opens nothing outside.
  EXPECT_FALSE(t.web.navigate("https://noggintrap.example.com/moregames/other"));
  EXPECT_TRUE(t.web.navigate(page));
  EXPECT_EQ(t.system.opened(), std::vector<std::string>{"https://noggintrap.example.com/moregames/other"});
  EXPECT_EQ(t.web.loaded(), page);
  EXPECT_TRUE(t.web.isShown());

  // A second open while one is shown changes nothing.
  EXPECT_EQ(MoreGames::create(t.g()), overlayGroup);
  EXPECT_EQ(t.web.shows().size(), 1u);

  // The bar hides the scene, and so does not let presses through to it.
  t.tap(100, t.g().minVisibleY + 15);
  EXPECT_TRUE(t.clicks().empty());

  auto close = t.findImage("CloseButtonMoreGames.png");
  ASSERT_TRUE(close);
  // Whole on the screen, against its edge.
  EXPECT_NEAR(close->contentBounds().xMax, t.g().maxVisibleX - 1, 0.01);
  t.tap(close->contentBounds().centerX(), close->contentBounds().centerY());
  EXPECT_FALSE(t.web.isShown());
  EXPECT_FALSE(MoreGames::isOpen(t.g()));
  EXPECT_FALSE(t.findText("Fennwick Games"));
  // Only the close button clicked. The earlier press in the middle of the 30-high bar must not
  // have added a sound.
  EXPECT_EQ(t.clicks().size(), 1u);
  EXPECT_TRUE(t.rt.scenes.currentGroup() == scene);
}

/// The desktop web view on the runtime of a whole game.
TEST(DesktopWebView, PanelOpensThePageOutsideStaysOnTopAndUpright) {
  Editions t;
  // The real desktop view, working on the game's runtime and its recording system; the game's own
  // t.web plays no part in this test.
  eng::DesktopWebView view(t.rt, t.system);
  std::vector<std::string> asked;
  const std::string page = "https://noggintrap.example.com/moregames";
  // The handler records each address it is asked about and accepts only the page itself, so the
  // checks below can tell who asked and what was refused.
  view.show(page, 240, 175, 480, 290, [&](const std::string& url) {
    asked.push_back(url);
    return url == page;
  });
  ASSERT_TRUE(view.isShown());
  EXPECT_EQ(t.events("webview"), std::vector<std::string>{"show " + page});

  // Something the game adds later still lies beneath it.
  auto later = t.rt.display.newRect(240, 160, 100, 100);
  later->setTouchListener([](const eng::TouchEvent&) { ADD_FAILURE() << "reached through the web view"; });
  t.g().stage().insert(later);
  // Mirror mode flips the Stage; the panel stays where it was put, upright.
  t.g().stage().xScale = -1, t.g().stage().x = 480;
  // The rectangle was inserted after the panel and the Stage was flipped after it too. The checks
  // wait for one frame, by whose end the panel must be last among the children again and upright.
  t.frame();
  ASSERT_EQ(t.g().stage().children().back()->name, "webview");
  eng::Bounds b = t.g().stage().children().back()->contentBounds();
  EXPECT_NEAR(b.centerX(), 240, 0.5);
  EXPECT_NEAR(b.centerY(), 175, 0.5);
  EXPECT_NEAR(b.width(), 480, 0.5);
  auto address = t.findText(page);
  ASSERT_TRUE(address);
  // The flip sends x to 480 - x, so a centre of 240 stays at 240 and the bounds alone cannot
  // reveal mirroring. The sign of the matrix's horizontal scale can.
  EXPECT_GT(address->worldMatrix().a, 0) << "mirrored";

  // Presses on the page do nothing; its one button opens the page outside.
  t.tap(120, 200);
  t.tap(240, 175 - 40);
  EXPECT_TRUE(t.system.opened().empty());
  ASSERT_TRUE(t.tapText("Open in browser"));
  EXPECT_EQ(t.system.opened(), std::vector<std::string>{page});
  // The button goes straight to the system; only navigate() consults the handler.
  EXPECT_TRUE(asked.empty());

  // A page's own link goes through the handler; a refused one changes nothing shown.
  EXPECT_FALSE(view.navigate("https://elsewhere.example.com/"));
  EXPECT_EQ(view.page(), page);
  EXPECT_TRUE(view.navigate(page));
  EXPECT_EQ(asked, (std::vector<std::string>{"https://elsewhere.example.com/", page}));

  view.hide();
  EXPECT_FALSE(view.isShown());
  EXPECT_FALSE(t.findText(page));
  // Once hidden, the view refuses even the address its handler would accept.
  EXPECT_FALSE(view.navigate(page));
  // Puts the Stage back and removes the failing listener, so that nothing after the checks can
  // trip it.
  t.g().stage().xScale = 1, t.g().stage().x = 0;
  later->setTouchListener(nullptr);
}

}  // namespace
}  // namespace nog::test
