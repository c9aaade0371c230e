/*
 * Lays out the editions on a card as entries to tap, with a button back to the scene that led
 * here. Each entry is a group of icon and caption with a single touch listener, which hands the
 * title and link to tapEdition. The way back is read from Game at the moment of the press, so
 * whoever opens this scene must have named itself there.
 */
#include "game/screens/OtherThemes.h"

#include <string>

#include "game/Game.h"
#include "game/screens/Editions.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

eng::GroupPtr OtherThemes::create(Game& g) {
  eng::Display& d = g.display();
  auto group = d.newGroup();

  auto card = d.newImage("ReportCard.png", 436, 237);
  card->x = g.WIDTH / 2, card->y = g.HEIGHT / 2 - 10;
  card->name = "card";
  group->insert(card);

  auto title = d.newText(" Tap a game to get it!", g.TEXT, 26);
  title->setFillColor(g.questionColour);
  title->x = g.WIDTH / 2 - 3, title->y = 25;
  group->insert(title);

  constexpr double kStep = 100;
  constexpr size_t kPerLine = 4;
  for (size_t i = 0; i < editions.size(); ++i) {
    const Edition& e = editions[i];
    const bool top = i < kPerLine;
    const double lineX = top ? g.WIDTH / 2 : g.WIDTH / 2 + 10;
    // Centres four columns on lineX, at -1.5, -0.5, 0.5 and 1.5 steps. For i = 5 the column is 1 -
    // 1.5 = -0.5, so the entry stands 50 units left of lineX.
    const double column = static_cast<double>(i % kPerLine) - (kPerLine - 1) / 2.0;

    auto entry = d.newGroup();
    entry->name = std::string("edition ") + e.caption;
    // There are only two line heights, so a ninth entry would land on top of the fifth.
    entry->x = lineX + column * kStep, entry->y = top ? 103 : 195;

    auto icon = d.newImage(e.icon, 60, 60);
    entry->insert(icon);
    auto caption = d.newText(e.caption, g.TEXT, 16);
    caption->setFillColor(g.questionColour);
    // Relative to the entry's group, so the caption stays 42 units below the icon's position
    // wherever the entry is placed.
    caption->y = 42;
    entry->insert(caption);

    entry->setTouchListener([&g, titleName = std::string(e.caption),
                             link = std::string(editionLink(g, e))](const eng::TouchEvent& t) {
      if (t.phase == eng::Phase::Press) tapEdition(g, titleName, link, "Themes_Screen_Tap");
    });
    group->insert(entry);
  }

  // Below the card: a whole standard button at HEIGHT / 2 + 124 would cover the card's lower
  // frame, and beneath it a whole one no longer fits the screen; a little smaller (as on the
  // game-over scene) it does, clear of the frame.
  constexpr double kBackScale = 0.85;
  auto back = newStandardButton(g, "Back",
                                [&g] {
                                  // With no scene named, Back goes to the game-mode choice.
                                  g.gotoScene(g.goingToMoreThemesFrom.value_or("pregame"),
                                              eng::SceneEffect::SlideFromLeft);
                                  g.soundmanager->playSound();
                                },
                                {.scale = kBackScale});
  back->name = "back";
  // Half the card's height plus half the scaled button's, and 1 unit of gap. For a button height
  // of 40, that is (237 + 34) / 2 + 1 = 136.5 below the card's centre.
  back->x = g.WIDTH / 2, back->y = card->y + (card->height() + kBackScale * g.singleButtonH) / 2 + 1;
  group->insert(back);

  group->insert(g.HUD);
  return group;
}

}  // namespace nog
