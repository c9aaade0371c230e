// Three strips of caution tape cross in the middle of the screen. Each ends, far out of sight, in
// a button; only one strip's button is the yes button, and the player has to scroll to find it.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/widgets/ScrollView.h"
#include "game/Game.h"
#include "game/content/PictureWords.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"

namespace nog {

namespace {

const QuestionTitle kTitle{std::string("Quick, press the ") + content::YES_BUTTON_COLOUR + " button!", 10,
                           390};

constexpr std::array<double, 3> kStripDegrees{30, -30, 0};
constexpr int kTapes = 10;
constexpr double kTapeW = 545, kStripH = 60, kButtonSize = 60;
// How far the window reaches past the visible screen, half at each end.
constexpr double kWindowExtra = 120;
// At its scroll end a button stays clear of the HUD's column at the right edge (help button,
// lives heart) and of the canvas's top and bottom edges by these margins.
constexpr double kHudColumnW = 60;
constexpr double kMargin = 8;

double tapeCentreX(const Game& g, int i) {
  return g.minVisibleX - 50 + i * kTapeW;
}

double buttonCentreX(const Game& g) {
  return tapeCentreX(g, kTapes - 1) + kTapeW / 2;
}

// The window is wider than the screen, so a scroll that stopped where the button meets the
// window's end would leave the button out of sight. The strip's scrollable width therefore runs
// on past the button, just so far that at the end of the scroll the button has come fully onto
// the canvas (always visible, whatever the screen), clear of the HUD column at the right edge; the
// scroll goes no further. The ends so stand in the same places on every screen, where each
// button is also clear of the question text and of the strips that cross above its own.
double scrollWidth(const Game& g, double degrees) {
  double windowW = g.maxVisibleX - g.minVisibleX + kWindowExtra;
  double cx = g.WIDTH / 2, cy = g.HEIGHT / 2 - 10;
  double right = std::min(g.maxVisibleX, g.WIDTH) - kHudColumnW;
  double top = std::max(g.minVisibleY, 0.0) + kMargin, bottom = std::min(g.maxVisibleY, g.HEIGHT) - kMargin;
  double a = degrees * std::numbers::pi / 180;
  double c = std::cos(a), s = std::sin(a);
  double halfBox = kButtonSize / 2 * (std::abs(c) + std::abs(s));
  // u: the button's distance from the window's centre along the strip, towards its end.
  double u = (right - halfBox - cx) / c;
  if (s > 1e-9) u = std::min(u, (bottom - halfBox - cy) / s);
  if (s < -1e-9) u = std::min(u, (cy - halfBox - top) / -s);
  // The content position at the end is windowW - scrollWidth; there the button's centre stands
  // at windowW / 2 + u in the window.
  return buttonCentreX(g) + windowW / 2 - u;
}

}  // namespace

const char* Question4::explanation() {
  return "The green button is at the far end of one of the three caution tapes, and which tape changes every "
         "time. Drag the tapes along until you find it, then press it.";
}

eng::GroupPtr Question4::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  // No listener on the background: presses on the tapes cost nothing and drag the strips.

  const int yesStrip = g.mRand(1, 3);
  const double windowW = g.maxVisibleX - g.minVisibleX + kWindowExtra;

  for (int k = 1; k <= 3; ++k) {
    double degrees = kStripDegrees[k - 1];
    auto strip = eng::ScrollView::create(g.rt, {.x = g.WIDTH / 2,
                                                .y = g.HEIGHT / 2 - 10,
                                                .width = windowW,
                                                .height = kStripH,
                                                .verticalScrollDisabled = true,
                                                .hideBackground = true,
                                                .hideScrollBar = true,
                                                .scrollWidth = scrollWidth(g, degrees),
                                                .name = "strip " + std::to_string(k)});
    strip->rotation = degrees;

    for (int i = 0; i < kTapes; ++i) {
      // A unit longer than the step between them: on a turned strip, pieces that only met would
      // show a hairline between their soft edges.
      auto tape = d.newImage("CautionTape.png", kTapeW + 1, kStripH);
      tape->x = tapeCentreX(g, i), tape->y = kStripH / 2;
      tape->name = "tape " + std::to_string(i + 1);
      strip->insert(tape);
    }

    bool yes = k == yesStrip;
    auto button =
        d.newImage(yes ? "CautionTapeButton_yes.png" : "CautionTapeButton_no.png", kButtonSize, kButtonSize);
    button->x = buttonCentreX(g), button->y = kStripH / 2;
    button->name = yes ? "yes button" : "no button";
    button->setTouchListener([live = scene.live(), yes](const eng::TouchEvent& e) {
      if (e.phase != eng::Phase::Press) return;
      if (yes)
        live->right();
      else
        live->wrong();
    });
    strip->insert(button);

    scene.addBelowQuestionText(strip);
  }

  return scene.finish();
}

}  // namespace nog
