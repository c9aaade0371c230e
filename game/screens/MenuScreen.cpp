/*
 * Builds the main menu anew on each call, so the random picture and the best time are settled once
 * per entry. The two large buttons and credits lead to other scenes, while leaderboards and rating
 * stay here and go through a network service or an alert. Positions hang together: the logo
 * follows the picture, the buttons follow the visible right edge. Building the menu also sets
 * goingToAnswersFrom, which is shared through Game.
 */
#include "game/screens/MenuScreen.h"

#include <array>
#include <string>

#include "engine/services/GameNetwork.h"
#include "engine/services/System.h"
#include "game/Game.h"
#include "game/run/Run.h"
#include "game/services/GameNetworkSession.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

namespace {

// A picture's file and the size it is drawn at; the sizes differ because the pictures differ in
// shape.
struct Picture {
  const char* file;
  double w, h;
};

// The random pick takes its range from size(), so a new picture needs only its row here and a
// higher count in the type.
constexpr std::array<Picture, 9> kPictures = {{
    {"Ghost.png", 153, 171},
    {"Mummy.png", 134.2, 158.4},
    {"Balloon.png", 130.8, 163.2},
    {"Tombstone.png", 128.7, 169.2},
    {"GrimReaperWhite.png", 162, 180},
    {"Skeleton.png", 101, 201},
    {"Potion.png", 132.6, 171.7},
    {"Cauldron.png", 180, 141.3},
    {"HauntedHouse.png", 182.4, 200},
}};

// Clicks in either case, then opens the leaderboards if the player is logged in. Otherwise an
// alert says why nothing opened, and dismissing it does nothing more.
void showLeaderboards(Game& g) {
  g.soundmanager->playSound();
  if (g.gnmanager->isLoggedIn()) {
    g.services.network.showLeaderboards();
    return;
  }
  g.rt.alerts.show("Not Connected", "Make sure you're signed into Game Center and try again.", {"Dismiss"},
                   [](int) {});
}

void askForRating(Game& g) {
  g.rt.alerts.show("Rate the Game!",
                   "Enjoy the game? Help us out by telling your friends and rating it! Your support lets us "
                   "continue to make new Noggintrap games! :)",
                   {"Later", "Sure!"}, [&g](int index) {
                     // Buttons count from 1 in the order listed, so 2 is "Sure!", and "Later" just
                     // closes the question.
                     if (index == 2)
                       g.services.system.openUrl(g.ANDROID ? g.config.storeUrl : g.config.reviewUrl);
                   });
}

}  // namespace

eng::GroupPtr MenuScreen::create(Game& g) {
  eng::Display& d = g.display();
  auto group = d.newGroup();

  g.goingToAnswersFrom = "menu";

  // The draw counts from 1 and the array from 0: a draw of 1 gives Ghost.png and a draw of 9 gives
  // HauntedHouse.png.
  const Picture& p = kPictures[g.mRand(1, static_cast<int>(kPictures.size())) - 1];
  auto picture = d.newImage(p.file, p.w, p.h);
  picture->name = "menu picture";
  picture->x = g.WIDTH / 2 - 115, picture->y = g.HEIGHT / 2 + 50;
  group->insert(picture);

  auto logo = d.newImage("LogoNew.png", 291, 130);
  logo->xScale = logo->yScale = 0.9;
  // Placed from the picture, so moving the picture moves both. With the picture at HEIGHT / 2 +
  // 50, the logo comes to HEIGHT / 2 - 90.
  logo->x = picture->x + 5, logo->y = picture->y - 140;
  group->insert(logo);

  auto best = d.newText("Best Time: " + std::to_string(g.run->getBestTime()) + " sec", g.TEXT, 16);
  best->name = "best time";
  best->setFillColor(g.questionColour);
  // Anchored at its top right corner, so a longer time grows to the left and stays 5 units inside
  // the visible edges.
  best->anchorX = 1, best->anchorY = 0;
  best->x = g.maxVisibleX - 5, best->y = g.minVisibleY + 5;
  group->insert(best);

  // "Play!" and "Cheats" share one handler; each names the scene it leads to.
  auto toScene = [&g](const std::string& scene) {
    g.soundmanager->playSound();
    g.gotoScene(scene, eng::SceneEffect::SlideFromRight);
  };
  struct MenuButton {
    const char* label;
    const char* scene;
    // Added to a base of HEIGHT / 2 - 70, so "Play!" stands there and "Cheats" at HEIGHT / 2.
    double dy;
  };
  for (MenuButton m : {MenuButton{"Play!", "pregame", 0}, MenuButton{"Cheats", "cheatsscreen", 70}}) {
    auto b = newStandardButton(g, m.label, [toScene, scene = std::string(m.scene)] { toScene(scene); });
    b->x = g.maxVisibleX - 110, b->y = g.HEIGHT / 2 - 70 + m.dy;
    group->insert(b);
  }

  auto credits = newSquareButton(g, "OverlayInfo.png", "credits", [&g, scene = std::string("creditsscreen")] {
    g.soundmanager->playSound();
    g.gotoScene(scene, eng::SceneEffect::SlideFromBottom);
  });
  auto leaderboards =
      newSquareButton(g, "OverlayGameCenter.png", "leaderboards", [&g] { showLeaderboards(g); });
  auto rating = newSquareButton(g, "OverlayRateGame.png", "rating", [&g] { askForRating(g); });

  const double y = g.HEIGHT / 2 + 90;
  // This is 115 units in from the visible right edge. With the spacing of 70 used below, credits
  // stands 185 in and rating 45 in.
  const double leaderboardsX = g.maxVisibleX - 185 + 70;
  if (g.ANDROID) {
    // No game network there: the two remaining buttons close up around the empty place.
    leaderboards.setAlpha(0);
    credits.moveTo(leaderboardsX - 40, y);
    leaderboards.moveTo(leaderboardsX, y);
    rating.moveTo(leaderboardsX + 40, y);
  } else {
    credits.moveTo(leaderboardsX - 70, y);
    leaderboards.moveTo(leaderboardsX, y);
    rating.moveTo(leaderboardsX + 70, y);
  }
  credits.insertInto(*group);
  leaderboards.insertInto(*group);
  rating.insertInto(*group);

  group->insert(g.HUD);
  return group;
}

}  // namespace nog
