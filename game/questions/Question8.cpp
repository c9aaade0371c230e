// A carpet of spider webs covers the screen, the HUD included. Under it lies a word that a later
// question asks for; the player pushes webs aside to read it before the bomb goes off, and the
// bomb then leads on by itself. Nothing here costs a life.
#include <cmath>
#include <memory>

#include "game/Game.h"
#include "game/content/HiddenWords.h"
#include "game/kit/Bomb.h"
#include "game/kit/Drag.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Search!", 10, 390};

constexpr int kColumns = 11, kRows = 7;
constexpr double kWebSpacing = 60;

}  // namespace

const char* Question8::explanation() {
  return "Nothing here costs a life, and the bomb takes you on to the next question when it reaches zero. "
         "Drag the webs aside to find the word hidden beneath them, and remember it: a later question asks "
         "for it. The word is new on every visit.";
}

eng::GroupPtr Question8::create(Game& g) {
  eng::Display& d = g.display();
  // Drawn first, before anything of the scene exists; the later question reads the last one.
  g.trickOrTreat = g.mRand(1, 6);

  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  // No listener on the background: presses beside the webs do nothing.

  auto word = d.newText(content::HIDDEN_WORDS[g.trickOrTreat - 1], g.TEXT, 28);
  word->setFillColor(g.questionColour);
  word->x = g.mRand(static_cast<int>(g.WIDTH / 2 - 200), static_cast<int>(g.WIDTH / 2 + 140));
  word->y = g.mRand(static_cast<int>(g.HEIGHT / 2 - 90), static_cast<int>(g.HEIGHT / 2 + 5));
  word->name = "hidden word";
  scene.add(word);

  auto webs = d.newGroup();
  webs->name = "webs";
  for (int i = 1; i <= kColumns; ++i) {
    for (int j = 1; j <= kRows; ++j) {
      const int baseX = static_cast<int>(std::floor(g.minVisibleX - 20 + kWebSpacing * (i - 1)));
      const int baseY = static_cast<int>(std::floor(g.minVisibleY - 20 + kWebSpacing * (j - 1)));
      auto web = d.newImage("SpiderWeb.png", 70, 70);
      web->x = g.mRand(baseX - 10, baseX + 10);
      web->y = g.mRand(baseY - 10, baseY + 10);
      web->xScale = web->yScale = g.mRand(12, 16) / 10.0;
      web->rotation = g.mRand(1, 360);
      web->name = "web";
      addDraggable(g, webs->insert(web), false);
    }
  }

  auto bomb = live->bomb(5, [live] {
    // A web being dragged stops following the finger.
    live->game().rt.touch.releaseAllFocus();
    live->right();
  });
  bomb->x = g.bombXPosition, bomb->y = g.bombYPosition;

  // The webs cover the HUD; the question text and the bomb stay on top of them.
  return scene.finish({webs, scene.questionTextPtr(), bomb});
}

}  // namespace nog
