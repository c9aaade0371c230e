// A lost ghost asks where we are. The answer is typed: the name of the town on the welcome sign
// shown several questions earlier. One other phrase lights the rainbow overlay instead.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "engine/widgets/TextField.h"
#include "game/Game.h"
#include "game/content/PictureWords.h"
#include "game/content/TypedWords.h"
#include "game/effects/RainbowScreen.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

const QuestionTitle kTitle{"Boo! Do you know where we are?", 4, 390};
const char* const kPrompt = "Tap here to type";

constexpr double kFieldY = 80;
constexpr double kRainbowColourMs = 250;

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

void swing(const LiveScenePtr& live, const eng::Handle<eng::Image>& ghost) {
  Game& g = live->game();
  double degrees = g.mRand(-20, 20);
  live->tween(ghost, {.rotation = degrees},
              {.timeMs = static_cast<double>(g.mRand(2000, 4000)),
               .easing = eng::Easing::InOutBack,
               .onComplete = [live, ghost] { swing(live, ghost); }});
}

}  // namespace

const char* Question16::explanation() {
  static const std::string text =
      std::string(
          "The ghost asks where you are. Tap the field, type the name of the town "
          "on the welcome sign of question 10, ") +
      content::SIGN_PLACE_NAME + " (capitals do not matter, but add no spaces), and press Enter.";
  return text.c_str();
}

eng::GroupPtr Question16::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  scene.backgroundCostsALife();
  // Its phrase brings the rainbow over the whole screen.
  g.rainbowscreen->prepare();

  auto backdrop = d.newImage("TextFieldBackground.png", 210, 70);
  backdrop->x = g.WIDTH / 2, backdrop->y = kFieldY;
  backdrop->name = "text field backdrop";
  scene.add(backdrop);

  auto ghost = d.newImage("Ghost.png", 112, 124);
  ghost->xScale = ghost->yScale = 1.1;
  ghost->x = g.WIDTH / 2, ghost->y = g.HEIGHT / 2 + 20;
  ghost->name = "ghost";
  eng::Handle<eng::Image> ghostHandle = scene.add(ghost);
  swing(live, ghostHandle);

  // The field stands on the Stage, above the scene, the HUD and everything in them, as a platform
  // text field floats above the screen; the scene removes it itself on every way out.
  auto fieldHandle = std::make_shared<eng::Handle<eng::TextField>>();
  std::weak_ptr<LiveScene> weakLive = live;
  auto field =
      eng::TextField::create(g.rt, {.x = g.WIDTH / 2,
                                    .y = kFieldY,
                                    .width = 180,
                                    .height = 20,
                                    .font = g.TEXT,
                                    .fontSize = 20,
                                    .textColor = eng::Color::grey(50 / 255.0),
                                    .hideBackground = true,
                                    .onBegan =
                                        [fieldHandle] {
                                          if (auto f = fieldHandle->lock()) f->setText("");
                                        },
                                    .onSubmitted =
                                        [fieldHandle, weakLive](const std::string& text) {
                                          auto live = weakLive.lock();
                                          if (auto f = fieldHandle->lock()) f->releaseFocus();
                                          if (!live) return;
                                          Game& g = live->game();
                                          const std::string typed = upper(text);
                                          if (typed == upper(content::SIGN_PLACE_NAME)) {
                                            live->right();
                                          } else if (typed == upper(content::RAINBOW_PHRASE)) {
                                            g.rainbowscreen->create({.duration = RainbowScreen::kForever,
                                                                     .colorChangeTime = kRainbowColourMs});
                                            g.soundmanager->playSound();
                                          } else {
                                            live->wrong();
                                          }
                                        },
                                    .name = "answer field"});
  field->setText(kPrompt);
  *fieldHandle = g.stage().insert(field);
  auto removeField = [fieldHandle] {
    if (auto f = fieldHandle->lock()) f->removeSelf();
  };
  // The right path and the last-life stop run the scene's stops; any other way out (a reload, a
  // quit to the menu) leaves the field to the leave action.
  live->onStop(removeField);
  live->onLeave(removeField);

  return scene.finish();
}

}  // namespace nog
