#pragma once
#include <array>
#include <limits>
#include <memory>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/core/Handle.h"
#include "engine/display/Color.h"
#include "engine/display/Shapes.h"
#include "game/effects/TintGroup.h"

namespace nog {

class Game;

/// How `RainbowScreen::create` runs the overlay.
struct RainbowParams {
  double duration = 300;           ///< frames until the overlay fades out; kForever: never
  double colorChangeTime = 150;    ///< ms between colour changes and length of each colour tween
  double screenCoverAlpha = 0.25;  ///< alpha of the cover once faded in
  double outerGlowAlpha = 0.8;     ///< alpha of the corner frame once faded in
};

/// A translucent colour-cycling cover over the whole screen and four tinted corner images
/// ("border-freeze.png"). Owned by the game (`g.rainbowscreen`). Both objects
/// are made on first use, on top of the Stage (above every scene), and kept for the life of the
/// game. Colours drift through `palette`, never picking the same index twice in a row. With
/// Reduce flashing on, a colour change comes at most once a second and lasts that second.
class RainbowScreen {
 public:
  /// A duration that never ends: the overlay stays until the game is closed.
  static constexpr double kForever = std::numeric_limits<double>::infinity();
  /// The nine colours, in palette order (index 1 is palette[0]).
  static constexpr std::array<std::array<int, 3>, 9> palette{{{170, 244, 8},
                                                              {127, 229, 255},
                                                              {250, 156, 60},
                                                              {236, 63, 58},
                                                              {255, 237, 46},
                                                              {191, 136, 244},
                                                              {244, 105, 194},
                                                              {38, 198, 182},
                                                              {252, 186, 99}}};
  static constexpr double kEdgeOffset = 5;

  explicit RainbowScreen(Game& game);
  ~RainbowScreen();
  RainbowScreen(const RainbowScreen&) = delete;
  RainbowScreen& operator=(const RainbowScreen&) = delete;

  /// Starts the overlay (fade in over 1000 ms, colour timer, per-frame step), or, when it runs,
  /// only restarts its frame count; the colour timer keeps its period.
  void create(const RainbowParams& params = {});
  /// Starts loading the corner picture, for a scene that may start the overlay.
  void prepare();
  /// Fades both objects out over 1000 ms and stops the colour changes; nothing when not running.
  void stop();
  /// Holds the colour timer and the per-frame step; nothing when not running.
  void pause();
  void resume();

  bool isRunning() const { return running_; }
  bool isPaused() const { return paused_; }
  /// 1-based palette index chosen last; 0 before the first colour change.
  int lastColorIndex() const { return lastIndex_; }
  int frameCounter() const { return frameCounter_; }

  /// The two objects (empty before first use).
  eng::Handle<eng::Rect> cover() const { return cover_; }
  eng::Handle<TintGroup> borderFrame() const { return frame_; }
  /// The r, g, b fields that the tweens move and the per-frame step applies.
  struct Tint {
    double r = 1, g = 1, b = 1;
  };
  Tint coverTint() const { return *coverTint_; }
  Tint frameTint() const { return *frameTint_; }

 private:
  void ensureObjects();
  void changeColour();
  void step();
  void end();
  Game& game_;
  eng::Handle<eng::Rect> cover_;
  eng::Handle<TintGroup> frame_;
  std::shared_ptr<Tint> coverTint_, frameTint_;
  bool running_ = false, paused_ = false;
  int frameCounter_ = 0;
  double duration_ = 300, colorChangeTime_ = 150, screenCoverAlpha_ = 0.25, outerGlowAlpha_ = 0.8;
  int lastIndex_ = 0;
  double lastChangeMs_ = -1;  ///< when the colour last changed; none yet when negative
  eng::TimerHandle colorTimer_;
  eng::FrameHandle frameStep_;
};

}  // namespace nog
