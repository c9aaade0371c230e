// Sound choice, main menu and credits: what each control does, heard and seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TestGame.h"
#include "engine/sdl/PixmanRenderer.h"
#include "game/services/GameNetworkSession.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"
#include "tests/engine/Picture.h"

namespace nog::test {
namespace {

using eng::SceneEffect;

// The whole log entry of a button click; clicks() compares complete entries, so other sounds are
// not counted.
constexpr const char* kClick = "Sounds/test2.wav 1";

/// A game whose first scene has settled; the tests start from the sound choice or the menu.
struct Menus : TestGame {
  /// `signedIn`: what the game network answers to the sign-in at launch.
  explicit Menus(TestGameOptions o = {}, bool signedIn = false) : TestGame(std::move(o)) {
    // The answer has to be set before settleScene runs the frames in which the launch goes on.
    network.setSignsIn(signedIn);
    for (const char* s : {"pregame", "cheatsscreen"}) addStandInScene(s);
    settleScene();
  }
  // Goes through the sound choice and clears the log afterwards, so that the click and the music
  // of that choice do not count in the test itself.
  void toMenu(const char* sounds = "On") {
    tapText(sounds);
    settleScene();
    log.clear();
  }
  int clicks() const {
    auto sounds = events("sound");
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), kClick));
  }
  std::string current() const { return rt.scenes.current(); }
  /// Where the incoming scene starts its slide, as a unit direction (0, 0 without effect).
  std::pair<int, int> slideStart() const {
    // Has to be asked right after the tap: once the scene has settled its offset is 0 and the
    // direction is lost.
    auto grp = rt.scenes.currentGroup().lock();
    // No unit direction can equal 9, 9, so a missing scene fails the comparison instead of passing
    // for one without effect.
    if (!grp) return {9, 9};
    // Each difference is the sign of the offset: x = 480 gives 1 - 0 = 1, x = -480 gives 0 - 1 =
    // -1, and 0 gives 0.
    return {(grp->x > 0) - (grp->x < 0), (grp->y > 0) - (grp->y < 0)};
  }
  // Looks only at the direct children of the current scene. A missing name marks the test as
  // failed, but the caller goes on with empty bounds.
  eng::Bounds boundsOf(const std::string& name) {
    auto grp = rt.scenes.currentGroup().lock();
    for (auto& c : grp->children())
      if (c->name == name) return c->contentBounds();
    ADD_FAILURE() << "no object named " << name;
    return {};
  }
  // Unlike boundsOf, a missing object is no failure here: the caller gets null and has to check
  // it.
  std::shared_ptr<eng::DisplayObject> named(const std::string& name) {
    auto grp = rt.scenes.currentGroup().lock();
    for (auto& c : grp->children())
      if (c->name == name) return c;
    return nullptr;
  }
};

TEST(SoundChoice, OnStartsMusicAndClicksOffIsSilent) {
  struct Case {
    const char* button;
    bool sounds;
  };
  for (Case c : {Case{"On", true}, Case{"Off", false}}) {
    SCOPED_TRACE(c.button);
    Menus t;
    ASSERT_EQ(t.current(), "soundsscreen");
    ASSERT_TRUE(t.findText("Sounds? "));
    t.tapText(c.button);
    EXPECT_EQ(t.g().shouldPlaySounds, c.sounds);
    // The menu counts as the current scene as soon as its slide begins, so this holds before
    // anything has settled.
    EXPECT_EQ(t.current(), "menu");
    EXPECT_EQ(t.slideStart(), std::make_pair(1, 0));  // from the right
    // Both buttons are gone from sight, and with that from touch.
    EXPECT_FALSE(t.findText("On"));
    EXPECT_FALSE(t.findText("Off"));
    if (c.sounds) {
      ASSERT_EQ(t.events("music").size(), 1u);
      // Compares only the start of the entry, since more follows the file name.
      EXPECT_EQ(t.events("music")[0].rfind("Sounds/BackgroundMusic.mp3", 0), 0u);
      EXPECT_EQ(t.events("sound"), std::vector<std::string>{kClick});
      // Everything is loaded before the music starts.
      const auto& calls = t.audio.calls();
      // Gives the position of the first call with this prefix, or the length of the list if there
      // is none. A load that never happened therefore makes one of the two order checks fail.
      auto at = [&](const std::string& prefix) {
        return std::find_if(calls.begin(), calls.end(), [&](auto& l) { return l.rfind(prefix, 0) == 0; }) -
               calls.begin();
      };
      EXPECT_LT(at("loadMusic"), at("loadEffect"));
      EXPECT_LT(at("loadEffect"), at("playMusic"));
    } else {
      // Off must not even start the music silently: neither kind of entry may appear.
      EXPECT_TRUE(t.events("music").empty());
      EXPECT_TRUE(t.events("sound").empty());
    }
    t.settleScene();
    EXPECT_EQ(t.current(), "menu");
  }
}

TEST(SoundChoice, ASecondPressWhileSlidingChangesNothing) {
  Menus t;
  auto on = t.findText("On");
  ASSERT_TRUE(on);
  // Taken before the first press, because afterwards both buttons are hidden and findText no
  // longer finds them.
  eng::Bounds offBox = t.findText("Off")->contentBounds();
  t.tapText("On");
  // Touches the place where Off stood while the menu is still sliding in. If it still counted, it
  // would turn the sounds off again or change the scene a second time.
  t.tap(offBox.centerX(), offBox.centerY());
  t.settleScene();
  EXPECT_EQ(t.g().shouldPlaySounds, true);
  EXPECT_EQ(t.events("scene"), (std::vector<std::string>{"soundsscreen", "menu"}));
}

TEST(MainMenu, BestTimeLineReadsTheStoredTimeAtTheTopRight) {
  // A wide screen, so the visible edge is not the canvas edge.
  for (int stored : {0, 137}) {
    SCOPED_TRACE(stored);
    // At 2 pixels a unit this screen is 568 units wide against the canvas's 480, so a line placed
    // from the canvas edge would miss the position checked below.
    Menus t({.screenW = 1136, .screenH = 640});
    // Saved before the menu is entered, which reads the time as it is built. With 0 nothing is
    // stored, so that case covers a player without a best time.
    if (stored) t.g().settings->saveVar(keys::BestTime, stored);
    t.toMenu();
    std::string line = "Best Time: " + std::to_string(stored) + " sec";
    auto best = t.findText(line);
    ASSERT_TRUE(best) << line;
    eng::Bounds b = best->contentBounds();
    EXPECT_NEAR(b.xMax, t.g().maxVisibleX - 5, 0.01);
    EXPECT_NEAR(b.yMin, t.g().minVisibleY + 5, 0.01);
    EXPECT_GT(t.g().maxVisibleX, 480);
    // The menu claims the answer sheet's way back for itself, so a value left over from the
    // game-over scene cannot survive here.
    EXPECT_EQ(t.g().goingToAnswersFrom, "menu");
  }
}

TEST(MainMenu, EveryPictureComesUpAtItsSizeWithTheLogoAboveIt) {
  const std::map<std::string, std::pair<double, double>> sizes = {
      {"Ghost.png", {153, 171}},           {"Mummy.png", {134.2, 158.4}},
      {"Balloon.png", {130.8, 163.2}},     {"Tombstone.png", {128.7, 169.2}},
      {"GrimReaperWhite.png", {162, 180}}, {"Skeleton.png", {101, 201}},
      {"Potion.png", {132.6, 171.7}},      {"Cauldron.png", {180, 141.3}},
      {"HauntedHouse.png", {182.4, 200}}};
  Menus t;
  t.toMenu("Off");
  std::set<std::string> seen;
  // Each visit shows one picture, so the menu is entered again until all nine have come up. With
  // an even choice, 80 visits would miss some picture in fewer than one run in a thousand.
  for (int i = 0; i < 80 && seen.size() < sizes.size(); ++i) {
    t.g().gotoScene("menu");
    t.settleScene();
    auto pic = std::static_pointer_cast<eng::Image>(t.named("menu picture"));
    ASSERT_TRUE(pic);
    // A picture without an entry in the table fails here, before sizes.at could throw.
    ASSERT_TRUE(sizes.count(pic->file())) << pic->file();
    auto [w, h] = sizes.at(pic->file());
    EXPECT_DOUBLE_EQ(pic->width(), w);
    EXPECT_DOUBLE_EQ(pic->height(), h);
    EXPECT_DOUBLE_EQ(pic->x, 480.0 / 2 - 115);
    EXPECT_DOUBLE_EQ(pic->y, 320.0 / 2 + 50);
    auto logo = t.findImage("LogoNew.png");
    ASSERT_TRUE(logo);
    // The logo is placed from the picture, not from the canvas: a picture at (125, 210) puts the
    // logo's centre at (130, 70).
    eng::Bounds lb = logo->contentBounds();
    EXPECT_NEAR(lb.width(), 291 * 0.9, 0.01);
    EXPECT_NEAR(lb.centerX(), pic->x + 5, 0.01);
    EXPECT_NEAR(lb.centerY(), pic->y - 140, 0.01);
    seen.insert(pic->file());
  }
  // Fails if a picture in the table never appears, so the table and the menu have to be changed
  // together.
  EXPECT_EQ(seen.size(), sizes.size());
}

TEST(MainMenu, ButtonsLeadToTheirScenesWithClick) {
  struct Case {
    const char* control;  // a label, or the name of a square button
    const char* scene;
    std::pair<int, int> from;
  };
  for (Case c : {Case{"Play!", "pregame", {1, 0}}, Case{"Cheats", "cheatsscreen", {1, 0}},
                 Case{"credits", "creditsscreen", {0, 1}}}) {
    SCOPED_TRACE(c.control);
    Menus t;
    t.toMenu();
    // Play! and Cheats are found by their text. The credits button has no text, so it falls
    // through to the search by object name.
    if (auto label = t.findText(c.control)) {
      t.tapText(c.control);
    } else {
      eng::Bounds b = t.boundsOf(c.control);
      t.tap(b.centerX(), b.centerY());
    }
    EXPECT_EQ(t.current(), c.scene);
    // Checked before settling, while the new scene still stands off the canvas on the side it
    // comes from.
    EXPECT_EQ(t.slideStart(), c.from);
    EXPECT_EQ(t.clicks(), 1);
  }
}

TEST(MainMenu, SquareButtonsStandApartOnAndroidWithoutLeaderboards) {
  struct Case {
    const char* platform;
    double credits, rating;  // x from maxVisibleX
    bool leaderboards;
  };
  // Both layouts are centred on maxVisibleX - 115: (-185 - 45) / 2 and (-155 - 75) / 2 are both
  // -115. Without the leaderboards button in the middle, the other two move 30 closer to that
  // point.
  for (Case c : {Case{"Linux", -185, -45, true}, Case{"iPhone OS", -185, -45, true},
                 Case{"Android", -155, -75, false}}) {
    SCOPED_TRACE(c.platform);
    Menus t({.platform = c.platform, .screenW = 1136, .screenH = 640});
    t.toMenu();
    const double maxX = t.g().maxVisibleX, y = 320.0 / 2 + 90;
    for (auto [name, x] : {std::pair{"credits", c.credits}, std::pair{"rating", c.rating}}) {
      // Button and icon are separate objects, so both have to move; otherwise the icon would stay
      // behind at the other platform's place.
      for (std::string part : {std::string(name), std::string(name) + " icon"}) {
        eng::Bounds b = t.boundsOf(part);
        EXPECT_NEAR(b.centerX(), maxX + x, 0.01) << part;
        EXPECT_NEAR(b.centerY(), y, 0.01) << part;
      }
    }
    // The objects exist on Android too and are only made invisible, so the lookup has to succeed
    // on every platform.
    auto lb = t.named("leaderboards");
    auto lbIcon = t.named("leaderboards icon");
    ASSERT_TRUE(lb && lbIcon);
    EXPECT_EQ(lb->alpha > 0, c.leaderboards);
    EXPECT_EQ(lbIcon->alpha > 0, c.leaderboards);
    // A press at the leaderboards' place: the alert on a platform that has them, nothing on Android.
    t.tap(maxX - 115, y);
    // Nobody is signed in here, so a working button answers with the alert. On Android the same
    // spot lies in the gap between the two buttons.
    EXPECT_EQ(t.rt.alerts.isOpen(), c.leaderboards);
    EXPECT_EQ(t.clicks(), c.leaderboards ? 1 : 0);
  }
}

TEST(MainMenu, LeaderboardsOpenSignedInElseNotConnected) {
  for (bool signedIn : {false, true}) {
    SCOPED_TRACE(signedIn);
    Menus t({.platform = "iPhone OS"}, signedIn);
    t.toMenu();
    ASSERT_EQ(t.g().gnmanager->isLoggedIn(), signedIn);
    eng::Bounds b = t.boundsOf("leaderboards");
    t.tap(b.centerX(), b.centerY());
    EXPECT_EQ(t.clicks(), 1);
    // The click sounds either way; only the signed-in player gets the view, and exactly once.
    EXPECT_EQ(t.network.leaderboardViews(), signedIn ? 1 : 0);
    if (signedIn) {
      EXPECT_FALSE(t.rt.alerts.isOpen());
      continue;
    }
    // The log joins title, message and button labels with bars, so this fixes the full wording as
    // well as the number of alerts.
    EXPECT_EQ(t.events("alert"),
              std::vector<std::string>{
                  "Not Connected|Make sure you're signed into Game Center and try again.|Dismiss"});
    EXPECT_TRUE(t.rt.alerts.choose("Dismiss"));
    t.settleScene();
    EXPECT_EQ(t.current(), "menu");
    EXPECT_TRUE(t.system.opened().empty());
  }
}

TEST(MainMenu, RatingAsksWithoutClickAndSureOpensThePlatformsStorePage) {
  struct Case {
    const char* platform;
    const char* choice;
    bool opens;
    // Means nothing when opens is false, as in the Later case.
    bool review;  // the review page, else the store page
  };
  for (Case c : {Case{"iPhone OS", "Sure!", true, true}, Case{"Linux", "Sure!", true, true},
                 Case{"Android", "Sure!", true, false}, Case{"iPhone OS", "Later", false, true}}) {
    SCOPED_TRACE(std::string(c.platform) + " " + c.choice);
    Menus t({.platform = c.platform});
    t.toMenu();
    eng::Bounds b = t.boundsOf("rating");
    t.tap(b.centerX(), b.centerY());
    EXPECT_EQ(t.events("alert"), std::vector<std::string>{
                                     "Rate the Game!|Enjoy the game? Help us out by telling your friends and "
                                     "rating it! Your support lets us continue to make new Noggintrap games! "
                                     ":)|Later|Sure!"});
    // The rating button is the silent one of the row; credits and leaderboards do click.
    EXPECT_EQ(t.clicks(), 0);
    ASSERT_TRUE(t.rt.alerts.choose(c.choice));
    // Read from the game's own configuration, so the test checks which page is chosen and not its
    // address.
    const auto& cfg = t.g().config;
    if (c.opens)
      EXPECT_EQ(t.system.opened(), std::vector<std::string>{c.review ? cfg.reviewUrl : cfg.storeUrl});
    else
      EXPECT_TRUE(t.system.opened().empty());
    EXPECT_EQ(t.current(), "menu");
  }
}

TEST(Credits, TheLinkIconsOfThePictureLieOnTheirAreas) {
  // The icons are part of the credits picture: find them in what is drawn (the speech bubble is
  // teal, the thumb blue) and tap each at its centre.
  Menus t;
  auto renderer = eng::PixmanRenderer::offscreen(960, 640);
  t.rt.display.setRenderer(renderer.get());
  t.g().gotoScene("creditsscreen");
  t.settleScene();
  std::string png = (t.dir.path / "credits.png").string();
  ASSERT_TRUE(t.rt.screenshot(png));
  eng::test::Picture shot(png);
  ASSERT_TRUE(shot.ok());
  struct Icon {
    const char* what;
    // A plain function pointer is enough, since the colour tests capture nothing.
    bool (*colour)(int r, int g, int b);
    std::string opens;
  } icons[] = {
      {"bubble", [](int r, int g, int b) { return r < 110 && g > 150 && b > 140 && g > b - 10; },
       t.g().config.socialUrl2},
      {"thumb", [](int r, int g, int b) { return r < 130 && g > 110 && b > 180 && g < b - 40; },
       t.g().config.socialUrl1},
  };
  for (const Icon& icon : icons) {
    SCOPED_TRACE(icon.what);
    // Sums the positions of all pixels in the icon's colour; dividing by their number gives the
    // centre of the icon as it is drawn.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        eng::test::Rgb p = shot.at(x, y);
        if (icon.colour(p.r, p.g, p.b)) sx += x, sy += y, ++n;
      }
    // Enough pixels to be the icon and not a few stray ones, and it keeps the division below from
    // having a zero divisor.
    ASSERT_GT(n, 500);
    size_t before = t.system.opened().size();
    // The 960 x 640 picture shows 480 x 320 units, so a centre at pixel (540, 232) is tapped at
    // (270, 116).
    t.tap(sx / n / 2, sy / n / 2);  // 2 pixels a unit
    ASSERT_EQ(t.system.opened().size(), before + 1);
    EXPECT_EQ(t.system.opened().back(), icon.opens);
  }
  // The display was given a plain pointer, and renderer, declared after t, is destroyed before it.
  // It has to be detached while it still exists.
  t.rt.display.setRenderer(nullptr);
}

TEST(Credits, InvisibleLinkAreasOpenTheSocialPages) {
  Menus t;
  t.toMenu();
  t.g().gotoScene("creditsscreen", SceneEffect::SlideFromBottom);
  t.settleScene();
  ASSERT_TRUE(t.findImage("Credits.png"));
  const auto& cfg = t.g().config;
  // The cases also bound the size of the first area: 24 right of and 24 above its centre still
  // opens the page, 30 below it or 30 to its left does nothing.
  struct Case {
    double x, y;
    std::string opens;  // empty: nothing
  };
  for (const Case& c :
       {Case{240 + 30, 116, cfg.socialUrl1}, Case{240 + 30 + 24, 116 - 24, cfg.socialUrl1},
        Case{240 - 33, 117, cfg.socialUrl2}, Case{240, 117, ""}, Case{240 + 30, 116 + 30, ""}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    // Cleared for each tap, so the click and open entries below belong to this case alone.
    t.log.clear();
    size_t before = t.system.opened().size();
    t.tap(c.x, c.y);
    if (c.opens.empty()) {
      EXPECT_EQ(t.system.opened().size(), before);
      EXPECT_EQ(t.clicks(), 0);
    } else {
      ASSERT_EQ(t.system.opened().size(), before + 1);
      EXPECT_EQ(t.system.opened().back(), c.opens);
      EXPECT_EQ(t.events("open"), std::vector<std::string>{c.opens});
      EXPECT_EQ(t.clicks(), 1);
    }
  }
  // Nothing is drawn over the picture.
  EXPECT_EQ(t.named("facebook link")->alpha, 0);
  EXPECT_EQ(t.named("twitter link")->alpha, 0);

  t.tapText("Back");
  EXPECT_EQ(t.current(), "menu");
  EXPECT_EQ(t.slideStart(), std::make_pair(0, -1));  // from the top
  t.settleScene();
  EXPECT_TRUE(t.findText("Play!"));
}

TEST(Menus, TheHudIsTheLastChildOfEveryScene) {
  Menus t;
  // The HUD is one object shared by all scenes. Each scene has to take it over when it is built,
  // and after its own children, or something would be drawn over it.
  for (const char* s : {"soundsscreen", "menu", "creditsscreen", "otherthemes"}) {
    SCOPED_TRACE(s);
    t.g().gotoScene(s);
    t.settleScene();
    auto grp = t.rt.scenes.currentGroup().lock();
    ASSERT_TRUE(grp);
    EXPECT_EQ(grp->children().back(), t.g().HUD);
  }
}

}  // namespace
}  // namespace nog::test
