/*
 * Builds the scene that ends a passed run and records its result while building.
 * QuestionSequence::goTo ends the run before changing to this scene, so the time read here is that
 * of an ended run. One medal letter, taken from that time or from mirror mode, then decides the
 * saved medal, the achievement and the certificate's picture and texts. Saving depends on
 * keepsRecords, while the card is shown either way. The starburst's turn restarts itself until the
 * Menu button stops it or its object is gone.
 */
#include "game/run/ReportCard.h"

#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/run/Medals.h"
#include "game/run/Run.h"
#include "game/screens/MoreGames.h"
#include "game/services/GameNetworkSession.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog {

namespace {

/// What the report card shows for one medal.
struct Certificate {
  std::string image;
  std::string title;  ///< empty: "Congratulations!" stays
  std::array<std::string, 3> lines;
};

// Reads the limit from the medal table, so the texts follow a change there: 'A' gives "130". The
// result is dereferenced unchecked, so pass only letters that the table holds.
std::string limit(char medal) {
  return std::to_string(*medalmanager::getMedalTime(keys::rankKey(medal)));
}

// Cards A to D name the limit of the next better medal as the goal: a C card asks for B's 150
// seconds.
Certificate certificateOf(char medal) {
  std::string image = std::string("Certificate") + medal + ".png";
  switch (medal) {
    case 'S':
      return {
          image,
          "Redonkulous!",
          {"Wicked job! I didn't think", "anyone would beat my time, but", "you did! Now try mirror mode!"}};
    case 'A':
      return {image,
              "",
              {"A is for Awesome!", "Now try to beat the developer", "time of " + limit('S') + " seconds!"}};
    case 'B':
      return {image,
              "",
              {" Pretty good, but nothing special.", " Get an A with " + limit('A') + " seconds or",
               " less and then you'll be awesome!"}};
    case 'C':
      return {image,
              "",
              {"You're a smart as a monkey.", "Prove your intelligence with a B!",
               "(" + limit('B') + " seconds or less)"}};
    case 'D':
      return {image,
              "",
              {"Errr, You just barely passed....", "Try going for a Rank C with a",
               "time of " + limit('C') + " seconds or less!"}};
    case 'Z':
      return {
          image,
          "Errr...yay?",
          {"I hope you got Z on purpose.", "Otherwise, you've got some", "*serious* improvements to make!"}};
    default:  // 'M'
      return {
          image,
          "",
          {" Incredible! Go find some people", " and tell them how much ", " smarter you are than them! "}};
  }
}

/// The starburst's endless turn; the Menu button holds it so it can stop the turn.
struct Spin {
  Game& g;
  eng::Handle<eng::DisplayObject> burst;
  eng::TweenHandle tween;

  // Makes one linear turn in 20 seconds, then calls itself again from onComplete. The callback
  // holds the Spin weakly, so a waiting tween does not keep it alive.
  static void start(const std::shared_ptr<Spin>& self) {
    auto o = self->burst.lock();
    if (!o) return;
    // The tween runs to 360, so each round has to start from 0 again; both angles look the same,
    // so no jump shows.
    o->rotation = 0;
    std::weak_ptr<Spin> weak = self;
    self->tween = self->g.tweens().to(self->burst, {.rotation = 360},
                                      {.timeMs = 20000, .easing = eng::Easing::Linear, .onComplete = [weak] {
                                         if (auto s = weak.lock()) start(s);
                                       }});
  }
  void stop() { g.tweens().cancel(tween); }
};

}  // namespace

eng::GroupPtr ReportCard::create(Game& g) {
  eng::Display& d = g.display();
  auto scene = d.newGroup();
  scene->name = "gamecomplete";

  // The question scenes flipped the Stage absolutely; this undoes it relatively.
  const bool mirror = g.wantsMirrorMode;
  if (mirror) {
    g.stage().xScale = 1;
    g.stage().x -= g.WIDTH;
  }

  auto bg = d.newImage(g.BG_NAME, g.BG_WIDTH, g.BG_HEIGHT);
  bg->x = g.WIDTH / 2, bg->y = g.HEIGHT / 2;
  bg->name = "background";
  scene->insert(bg);
  auto card = d.newImage("ReportCard.png", 430, 237);
  card->x = g.WIDTH / 2, card->y = g.HEIGHT / 2 - 30;
  card->name = "report card";
  scene->insert(card);
  auto title = d.newText("Congratulations!", g.TEXT, 26);
  title->setFillColor(g.questionColour);
  title->x = g.WIDTH / 2, title->y = 50;
  title->name = "title";
  scene->insert(title);

  // Read once, so that the time line, the records and the medal all use the same number.
  const int t = g.run->getTime();

  auto timeLine = d.newText(" Time: " + std::to_string(t) + " seconds", g.TEXT, 18);
  timeLine->setFillColor(70.0 / 255, 70.0 / 255, 70.0 / 255);
  timeLine->x = g.WIDTH / 2, timeLine->y = title->y + 27;
  timeLine->name = "time";
  scene->insert(timeLine);

  // Best times and their scores; a tie is not a new best. A run that did not begin at Question 1
  // (a start option for development) only shows its results.
  GameNetworkSession& gn = *g.gnmanager;
  const bool keep = g.run->keepsRecords();
  const int best = g.run->getBestTime();
  // A best of 0 counts as none yet. With a best of 140, a run of 140 changes nothing and one of
  // 139 replaces it. Mirror runs pass through here too, and then also through their own test
  // below.
  if (keep && (best == 0 || t < best)) {
    g.run->setBestTime(t);
    gn.setHighScore(gn.identifier("besttime30"), t);
  }
  if (keep && mirror) {
    const int bestMirror = g.run->getBestTimeMirror();
    if (bestMirror == 0 || t < bestMirror) {
      g.run->setBestTimeMirror(t);
      gn.setHighScore(gn.identifier("besttime30mirror"), t);
    }
  }

  // The stored medal and the shown one come from the same test.
  const char medal = mirror ? 'M' : medalmanager::timeMedal(t);
  const Certificate shown = certificateOf(medal);
  if (keep) {
    // Marks only the medal earned now; the lesser ones are not filled in.
    g.settings->saveVar(keys::rankKey(medal), 1);
    gn.unlockAchievement(gn.identifier(std::string("rank") + static_cast<char>(std::tolower(medal))), 100);
  }
  if (!shown.title.empty()) title->setText(shown.title);

  // The certificate on its starburst.
  const double certX = g.WIDTH / 2 - 125, certY = g.HEIGHT / 2 - 15;
  // Inserted before the certificate, so that the smaller picture lies on top of it.
  auto burst = d.newImage("starburst.png", 227, 236);
  burst->x = certX, burst->y = certY;
  burst->name = "starburst";
  scene->insert(burst);
  auto spin = std::make_shared<Spin>(Spin{g, burst->handle(), {}});
  Spin::start(spin);
  auto certificate = d.newImage(shown.image, 90, 90);
  certificate->x = certX, certificate->y = certY;
  certificate->name = "certificate";
  scene->insert(certificate);

  for (size_t i = 0; i < shown.lines.size(); ++i) {
    auto line = d.newText(shown.lines[i], g.TEXT, 16);
    line->setFillColor(g.questionColour);
    // The three lines stand at certY - 25, certY and certY + 25, centred on the certificate's
    // height.
    line->x = certX + 180, line->y = certY - 25 + 25.0 * i;
    line->name = "medal line " + std::to_string(i + 1);
    scene->insert(line);
  }

  auto button = [&](const char* label, double fontSize, double x, std::function<void()> onRelease) {
    auto b = newStandardButton(g, label, std::move(onRelease), {.fontSize = fontSize, .scale = 0.9});
    b->x = x, b->y = g.HEIGHT / 2 + 125;
    scene->insert(b);
  };
  // Capturing the shared pointer by value keeps the Spin alive after create returns; without it
  // the turn would end after its first round.
  button("Menu", 26, g.WIDTH / 2 - 80, [&g, spin] {
    spin->stop();
    g.gotoScene("menu");
    g.soundmanager->playSound();
  });
  button("More Games", 19, g.WIDTH / 2 + 80, [&g] {
    g.soundmanager->playSound();
    // Called directly rather than through gotoScene, and the turn is not stopped here.
    MoreGames::create(g);
  });

  scene->insert(g.HUD);
  return scene;
}

}  // namespace nog
