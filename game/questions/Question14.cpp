// Two reapers and a bomb. The title names the reaper to press, and changes after every right
// press, twelve times in a fixed order, before the bomb goes off.
#include <array>
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/kit/Bomb.h"
#include "game/kit/Pop.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

enum class Reaper { Orange, White };

// explanation() spells out this same sequence by hand, so a change here has to be made there too.
constexpr std::array<Reaper, 12> kOrder{Reaper::Orange, Reaper::White,  Reaper::Orange, Reaper::White,
                                        Reaper::White,  Reaper::White,  Reaper::Orange, Reaper::Orange,
                                        Reaper::White,  Reaper::Orange, Reaper::White,  Reaper::White};
constexpr int kBombCount = 8;

std::string titleFor(Reaper r) {
  return r == Reaper::Orange ? "Tap the orange reaper!" : "Tap the white reaper!";
}

const QuestionTitle kTitle{titleFor(kOrder[0]), 6, 390};

// One instance is shared by both reapers' listeners, so a right press on either moves the same
// sequence on. step is the index in kOrder of the reaper the title now asks for.
struct Steps {
  size_t step = 0;
  eng::Handle<eng::Text> title;
};

}  // namespace

const char* Question14::explanation() {
  return "Keep reading the title: it names the reaper to tap, and changes after every right tap. Tap orange, "
         "white, orange, white, white, white, orange, orange, white, orange, white, white before the bomb "
         "goes off.";
}

eng::GroupPtr Question14::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto steps = std::make_shared<Steps>();
  steps->title = scene.questionTextPtr();
  scene.backgroundCostsALife();

  // Captures by reference because it is called only while create() runs; the touch listener inside
  // outlives that call, so it holds live, steps, which and h by value.
  auto addReaper = [&](Reaper which, const char* file, const char* name, double dx) {
    auto reaper = d.newImage(file, 180, 200);
    reaper->x = g.WIDTH / 2 + dx, reaper->y = g.HEIGHT / 2 - 5;
    reaper->name = name;
    eng::Handle<eng::DisplayObject> h = scene.add(reaper);
    reaper->setTouchListener([&g, live, steps, which, h](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press) return;
      // A wrong press leaves step and the title as they are, so the same reaper is still asked
      // for.
      if (which != kOrder[steps->step]) {
        live->wrong();
        return;
      }
      g.soundmanager->playSound();
      g.pop->showPop(h, nullptr, 0.1);
      // The twelfth right press takes step from 11 to 12, the size of kOrder; returning here keeps
      // kOrder[12] from being read below.
      if (++steps->step == kOrder.size()) {
        live->advance();
        return;
      }
      if (auto t = steps->title.lock()) {
        t->setText(titleFor(kOrder[steps->step]));
        // Where the order repeats a reaper, as at indexes 3 to 5 (all white), the new text equals
        // the old one, and this pop marks the step.
        g.pop->showPop(steps->title, nullptr, 0.2);
      }
    });
  };
  addReaper(Reaper::Orange, "GrimReaperOrange.png", "orange reaper", -90);
  addReaper(Reaper::White, "GrimReaperWhite.png", "white reaper", 90);

  // One bomb spans all twelve steps; the listeners above never touch its count.
  auto bomb = live->bombTakingAllLives(kBombCount);
  bomb->x = g.bombXPosition, bomb->y = g.bombYPosition;
  return scene.finish({bomb});
}

}  // namespace nog
