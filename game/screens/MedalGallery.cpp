/*
 * Shows the medals on a card and tells, on a press, what each one takes. One letter per medal
 * drives it all: from the letter come the picture's file name, the setting that says whether it is
 * earned, and the text. Loading ahead and building walk the same rows, so the pictures asked for
 * early are the ones drawn. Texts and earned state are settled while the scene is built, so a
 * press only has to show them.
 */
#include "game/screens/MedalGallery.h"

#include <string>

#include "game/Game.h"
#include "game/kit/Pop.h"
#include "game/run/Medals.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog {

namespace {

/// What a medal takes, from the current limits: a change of a limit changes its text.
std::string medalText(char medal) {
  // The limit is dereferenced without a check, so call this only for a letter whose key has a time
  // limit.
  auto seconds = [](char m) { return std::to_string(*medalmanager::getMedalTime(keys::rankKey(m))); };
  switch (medal) {
    case 'S':
    case 'A':
    case 'B':
    case 'C':
      return "Get a time of " + seconds(medal) + " seconds or less";
    // D starts one second past the limit for C: if that limit were 60, the text would say 61
    // seconds or worse.
    case 'D':
      return "Get a time of " + std::to_string(*medalmanager::getMedalTime(keys::RankC) + 1) +
             " seconds or worse";
    case 'F':
      return "Fail the test before reaching the end";
    case 'Z':
      return "You need to suck at games to get this ";
    // Of the letters in kRows, only M gets here.
    default:
      return "Complete the game in Mirror Mode ";
  }
}

bool isEarned(Game& g, char medal) {
  // Only the number 1 counts as earned; another number or a value of another type does not.
  const Value v = g.settings->loadVar(keys::rankKey(medal));
  return v.isNumber() && v.number() == 1;
}

constexpr const char* kCardFile = "ReportCard.png";
// Two rows of four sharing the same columns.
constexpr const char* kRows[] = {"SABC", "DFZM"};

std::string certificateFile(char medal) {
  return std::string("Certificate") + medal + ".png";
}

}  // namespace

void MedalGallery::prepare(Game& g) {
  g.display().prepareImage(kCardFile);
  for (const char* row : kRows)
    for (const char* medal = row; *medal; ++medal) g.display().prepareImage(certificateFile(*medal));
}

eng::GroupPtr MedalGallery::create(Game& g) {
  eng::Display& d = g.display();
  auto scene = d.newGroup();
  scene->name = "medals";

  auto card = d.newImage(kCardFile, 436, 237);
  card->x = g.WIDTH / 2, card->y = g.HEIGHT / 2 - 10;
  card->name = "report card";
  scene->insert(card);

  auto info = d.newText("Tap a medal for more information", g.TEXT, 22);
  info->setFillColor(g.questionColour);
  info->x = g.WIDTH / 2 - 3, info->y = 20;
  info->name = "info";
  scene->insert(info);
  eng::Handle<eng::Text> infoLine = info;

  constexpr double kRowY[] = {103, 195};
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 4; ++col) {
      const char medal = kRows[row][col];
      auto image = d.newImage(certificateFile(medal), 86, 90);
      // The columns fall at -150, -50, 50 and 150 from the middle, so each row is centred on the
      // card.
      image->x = g.WIDTH / 2 - 150 + 100.0 * col, image->y = kRowY[row];
      image->name = std::string("medal ") + medal;
      if (!isEarned(g, medal)) image->setFillColor(10.0 / 255, 10.0 / 255, 10.0 / 255);
      // The image owns its listener, so the listener holds a handle to the image and not an owning
      // pointer, which would keep the image alive for good.
      eng::Handle<eng::DisplayObject> self = image->handle();
      image->setTouchListener([&g, infoLine, self, text = medalText(medal)](const eng::TouchEvent& e) {
        if (e.phase != eng::Phase::Press) return;
        if (auto t = infoLine.lock()) t->setText(text);
        g.pop->showPop(self);
        g.soundmanager->playSound("clicksecondary");
      });
      scene->insert(image);
    }
  }

  auto back = newStandardButton(g, "Back", [&g] {
    g.gotoScene("pregame", eng::SceneEffect::SlideFromTop);
    g.soundmanager->playSound();
  });
  back->x = g.WIDTH / 2, back->y = g.HEIGHT / 2 + 130;
  scene->insert(back);

  scene->insert(g.HUD);
  return scene;
}

}  // namespace nog
