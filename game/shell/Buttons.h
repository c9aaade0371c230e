#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/widgets/PushButton.h"
#include "game/Game.h"
#include "game/services/SoundManager.h"

/// The control styles shared by the menus, the result scenes and the second-chance overlay.
namespace nog {

/// Where a standard button departs from the menus' usual one; the defaults are the usual one.
struct StandardButtonLook {
  double fontSize = 26;
  double scale = 1;              ///< of singleButtonW x singleButtonH
  double widthTrim = 0;          ///< taken off the scaled width
  bool greyWhilePressed = true;  ///< false: the label stays at its resting white while pressed
};

/// The questions' own look of the standard button (their Submit and Stop buttons): 20 narrower,
/// the label at 22.
inline constexpr StandardButtonLook kQuestionButtonLook{.fontSize = 22, .widthTrim = 20};

inline constexpr const char* kStandardButtonFile = "SingleButton.png";
inline constexpr const char* kStandardButtonDownFile = "SingleButtonDown.png";

/// The menus' standard button: "SingleButton.png" / "SingleButtonDown.png" at singleButtonW x
/// singleButtonH, the label in TEXT, white at rest and grey while pressed, acting on release.
/// Not inserted anywhere; the caller places it.
inline std::shared_ptr<eng::PushButton> newStandardButton(Game& g, const std::string& label,
                                                          std::function<void()> onRelease,
                                                          const StandardButtonLook& look = {}) {
  return eng::PushButton::create(
      g.rt, {.defaultFile = kStandardButtonFile,
             .overFile = kStandardButtonDownFile,
             .width = look.scale * g.singleButtonW - look.widthTrim,
             .height = look.scale * g.singleButtonH,
             .label = label,
             .font = g.TEXT,
             .fontSize = look.fontSize,
             .labelXOffset = g.menubtnXOffset,
             .labelYOffset = g.menubtnYOffset,
             .labelColor = {g.btnTextColorUp, look.greyWhilePressed ? g.btnTextColorDown : g.btnTextColorUp},
             .onRelease = std::move(onRelease)});
}

/// The menus' square button: "SquareButton.png" / "SquareButtonDown.png" at 58 x 56 with a
/// 60 x 60 icon drawn above it. The icon has no listener, so a touch on it reaches the button.
struct SquareButton {
  std::shared_ptr<eng::PushButton> button;
  std::shared_ptr<eng::Image> icon;
  void moveTo(double x, double y) {
    button->x = icon->x = x;
    button->y = icon->y = y;
  }
  /// Hidden (alpha 0), the button also takes no touches.
  void setAlpha(double a) { button->alpha = icon->alpha = a; }
  /// Inserts the button, then the icon above it.
  void insertInto(eng::Group& group) {
    group.insert(button);
    group.insert(icon);
  }
};

inline SquareButton newSquareButton(Game& g, const std::string& iconFile, const std::string& name,
                                    std::function<void()> onRelease) {
  SquareButton s{eng::PushButton::create(g.rt, {.defaultFile = "SquareButton.png",
                                                .overFile = "SquareButtonDown.png",
                                                .width = 58,
                                                .height = 56,
                                                .onRelease = std::move(onRelease),
                                                .name = name}),
                 g.display().newImage(iconFile, 60, 60)};
  s.icon->name = name + " icon";
  return s;
}

/// The back-arrow button: a 67 x 61 square button in the top right corner, centred at
/// (maxVisibleX - 40, minVisibleY + 40), with "ContinueArrow.png" (60 x 60) mirrored to point
/// left, scaled by `arrowScale` and centred `arrowShift` from the button's centre. The arrow takes
/// no touches. Acts on release. Insert with insertInto.
struct BackArrow {
  std::shared_ptr<eng::PushButton> button;
  std::shared_ptr<eng::Image> arrow;
  void insertInto(eng::Group& group) {
    group.insert(button);
    group.insert(arrow);
  }
};

inline BackArrow newBackArrow(Game& g, double arrowScale, eng::Point arrowShift,
                              std::function<void()> onRelease) {
  BackArrow b{eng::PushButton::create(g.rt, {.defaultFile = "SquareButton.png",
                                             .overFile = "SquareButtonDown.png",
                                             .width = 67,
                                             .height = 61,
                                             .onRelease = std::move(onRelease),
                                             .name = "button:back"}),
              g.display().newImage("ContinueArrow.png", 60, 60)};
  b.button->x = g.maxVisibleX - 40, b.button->y = g.minVisibleY + 40;
  b.arrow->xScale = -arrowScale, b.arrow->yScale = arrowScale;
  b.arrow->x = b.button->x + arrowShift.x, b.arrow->y = b.button->y + arrowShift.y;
  b.arrow->name = "back arrow";
  return b;
}

/// The back arrow of the screens one step below the main menu: the arrow scaled to 0.7, 2 units
/// left of and above the button's centre; on release the default click and a change to `scene`,
/// sliding in from the left.
inline BackArrow newBackArrowTo(Game& g, std::string scene) {
  return newBackArrow(g, 0.7, {-2, -2}, [&g, scene = std::move(scene)] {
    g.soundmanager->playSound();
    g.gotoScene(scene, eng::SceneEffect::SlideFromLeft);
  });
}

}  // namespace nog
