#pragma once
#include <memory>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "game/shell/continuescreen.h"

namespace nog {

class Game;

/// The heads-up display of a run (clock, lives, help button), the run clock, `loseLife` and the
/// mirror flip. One instance for the whole process; its group moves from scene to scene.
class Hud {
 public:
  explicit Hud(Game& game);
  ~Hud();

  /// Builds the seven elements and starts the clock hand turning.
  void build();
  const eng::GroupPtr& group() const { return group_; }

  void startMainTimer();
  void stopMainTimer();
  bool isClockRunning() const { return static_cast<bool>(tick_); }
  void showHUD();
  void hideHUD();
  void resetGameComponents();
  void loseLife(int lives);
  void doMirrorMode();

  /// The elements, for tests and dumps.
  eng::Text& timeText() const { return *timeText_; }
  eng::Text& livesText() const { return *livesText_; }
  eng::DisplayObject& helpButton() const { return *helpButton_; }
  eng::DisplayObject& helpOverlay() const { return *helpOverlay_; }

 private:
  void tick();
  void turnHand();
  void wiggle(const eng::Handle<eng::DisplayObject>& obj);
  void playLostLife();
  void onHelp();
  void onSecondChance(SecondChance choice);
  void setTimeText();
  void setLivesText();

  Game& game_;
  eng::GroupPtr group_;
  std::shared_ptr<eng::Image> face_, hand_, heart_, helpOverlay_;
  std::shared_ptr<eng::Text> timeText_, livesText_;
  std::shared_ptr<eng::DisplayObject> helpButton_;
  eng::FrameHandle tick_;
  eng::TimerHandle wiggleTimer_;
  eng::Handle<eng::Group> continueScreen_;
  /// When the last gentle lost-life flash began (Reduce flashing); none yet when negative.
  double lastGentleFlashMs_ = -1;
  double referenceMs_ = 0;
};

}  // namespace nog
