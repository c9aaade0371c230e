#pragma once
#include <memory>

#include "engine/anim/Timers.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "game/run/Run.h"

namespace nog {

class Game;

/// The heads-up display of a run (clock, lives, help button): it shows what the run reports. One
/// instance for the whole process; its group moves from scene to scene.
class Hud : public RunView {
 public:
  explicit Hud(Game& game);
  ~Hud() override;

  /// Builds the seven elements and starts the clock hand turning.
  void build();
  const eng::GroupPtr& group() const { return group_; }

  void showHUD() override;
  void hideHUD() override;
  void showTime(int seconds) override;
  void showLives(int lives) override;
  /// The lost-life flash and heart, on the Stage above the scene.
  void showLifeLost() override;
  /// The help button's wiggle starts again: first in 30 s, then every 30 s.
  void restartHelpWiggle();

  /// The elements, for tests and dumps.
  eng::Text& timeText() const { return *timeText_; }
  eng::Text& livesText() const { return *livesText_; }
  eng::DisplayObject& helpButton() const { return *helpButton_; }
  eng::DisplayObject& helpOverlay() const { return *helpOverlay_; }

 private:
  void turnHand();
  void wiggle(const eng::Handle<eng::DisplayObject>& obj);
  void onHelp();

  Game& game_;
  eng::GroupPtr group_;
  std::shared_ptr<eng::Image> face_, hand_, heart_, helpOverlay_;
  std::shared_ptr<eng::Text> timeText_, livesText_;
  std::shared_ptr<eng::DisplayObject> helpButton_;
  eng::TimerHandle wiggleTimer_;
  /// When the last gentle lost-life flash began (Reduce flashing); none yet when negative.
  double lastGentleFlashMs_ = -1;
};

}  // namespace nog
