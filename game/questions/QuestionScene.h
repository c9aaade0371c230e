#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/FrameListeners.h"
#include "engine/anim/Timers.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Handle.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/input/Motion.h"

namespace nog {

class Game;
class Bomb;

/// A question's title: its words and how they are set. The text box is `wrapWidth` wide (360 to
/// 390), in TEXT at questionTextSize + sizeUp, centre-aligned.
struct QuestionTitle {
  std::string text;
  double sizeUp = 0;
  double wrapWidth = 370;
};

/// The live side of one visit of a question scene: what the scene runs by itself, and its right
/// and wrong paths. Callbacks capture the shared pointer that QuestionScene::live() hands out; it
/// outlives the builder and refers to the scene's objects only through handles.
///
/// Everything started through it belongs to the scene group: it ends by itself when the group is
/// removed, whatever removes it (the next question, a reload, game over, a quit to the menu), and
/// it is stopped by stopAll(), which the right path runs before the next question and the wrong
/// path runs before the last life goes. A scene therefore needs no stop of its own unless it
/// stops less than everything on its last life (setLastLifeStop).
///
/// Actions given to onStop, onLeave and setLastLifeStop must not hold the LiveScene itself
/// strongly (capture a std::weak_ptr), or it would keep itself alive.
class LiveScene : public std::enable_shared_from_this<LiveScene> {
 public:
  LiveScene(Game& game, eng::Handle<eng::Group> group) : game_(game), group_(std::move(group)) {}
  LiveScene(const LiveScene&) = delete;
  LiveScene& operator=(const LiveScene&) = delete;

  Game& game() const { return game_; }
  const eng::Handle<eng::Group>& group() const { return group_; }

  /// Timers of the scene (see eng::Timers).
  eng::TimerHandle after(double delayMs, std::function<void()> fn);
  eng::TimerHandle every(double periodMs, eng::Timers::Callback cb);
  eng::TimerHandle repeat(double periodMs, int times, eng::Timers::Callback cb);
  /// A per-frame listener of the scene.
  eng::FrameHandle onFrame(std::function<void()> fn);
  /// A motion listener of the scene.
  eng::MotionHandle onMotion(std::function<void(const eng::MotionEvent&)> fn);
  /// A tween that goes on by itself (endless, or a link of a chain). Like every tween it ends
  /// with its target; stopAll also cancels it. One-off tweens may use the runtime's directly.
  eng::TweenHandle tween(const eng::Handle<eng::DisplayObject>& target, eng::TweenProps props,
                         eng::TweenParams params);
  /// A countdown bomb of the scene (makeNewBomb); stopAll stops it.
  std::shared_ptr<Bomb> bomb(int startCount, std::function<void()> onZero);
  /// A bomb of the scene whose going off releases the touch focus and takes every life left.
  std::shared_ptr<Bomb> bombTakingAllLives(int startCount);
  /// An extra action of stopAll, for what the scene runs outside the forms above.
  void onStop(std::function<void()> fn);
  /// Runs once, at the start of the frame after the scene group is gone, however it went; for
  /// what the scene keeps outside its group (a text field above the scene).
  void onLeave(std::function<void()> fn);

  /// Stops everything above that still runs. Safe to call more than once.
  void stopAll();
  /// Replaces stopAll as the last-life stop, for a scene that keeps something running under the
  /// second chance (a flight under way, for instance).
  void setLastLifeStop(std::function<void()> fn) { lastLifeStop_ = std::move(fn); }

  /// The right path: stopAll, the default click, the next question.
  void right();
  /// The right path without the click (the scene plays its own sound, or none).
  void advance();
  /// The wrong path: when this action takes the last life the last-life stop runs first, so the
  /// second-chance overlay opens over a still scene; then one life goes.
  void wrong();
  /// A bomb gone off: the last-life stop, then every life left at once.
  void loseAllLives();

 private:
  void lastLifeStop();
  eng::Timers::Owner owner() const { return eng::Handle<eng::DisplayObject>(group_); }

  Game& game_;
  eng::Handle<eng::Group> group_;
  std::vector<eng::TimerHandle> timers_;
  std::vector<eng::TweenHandle> tweens_;
  std::vector<eng::FrameHandle> frames_;
  std::vector<eng::MotionHandle> motions_;
  std::vector<std::function<void()>> stops_;
  std::function<void()> lastLifeStop_;
};

using LiveScenePtr = std::shared_ptr<LiveScene>;

/// Builds one visit of a question scene. The constructor makes the scene group with the
/// background (first child, BG_NAME at BG_WIDTH x BG_HEIGHT, centred on the canvas) and the
/// question text above it; the scene then adds its own objects in layer order and ends with
/// finish(), which inserts the HUD, applies mirror mode and hands back the group.
///
/// A QuestionScene lives only while the scene is being built: callbacks capture live() (or
/// handles of the objects), never the QuestionScene.
class QuestionScene {
 public:
  QuestionScene(Game& game, const QuestionTitle& title);

  Game& game() const { return game_; }
  eng::Group& group() const { return *group_; }
  eng::Image& background() const { return *background_; }
  eng::Text& questionText() const { return *questionText_; }
  const std::shared_ptr<eng::Text>& questionTextPtr() const { return questionText_; }
  /// The scene's live side, for callbacks to capture.
  const LiveScenePtr& live() const { return live_; }

  /// A press on the background costs a life, and so does a press on any picture of the scene
  /// that has no listener of its own (the touch falls through to the background).
  void backgroundCostsALife();

  /// Adds `obj` on top of everything added so far.
  template <class T>
  eng::Handle<T> add(const std::shared_ptr<T>& obj) {
    return group_->insert(obj);
  }
  /// Adds `obj` on top of the objects below the question text, and so under the text.
  template <class T>
  eng::Handle<T> addBelowQuestionText(const std::shared_ptr<T>& obj) {
    insertBelowQuestionText(obj);
    return eng::Handle<T>(obj);
  }

  /// Inserts the HUD, then `aboveHud` in order (objects the question draws over the HUD; they
  /// may already be in the group), calls doMirrorMode, restarts the help button's wiggle and returns
  /// the scene group. Call once.
  eng::GroupPtr finish(std::initializer_list<eng::ObjectPtr> aboveHud = {});

 private:
  void insertBelowQuestionText(const eng::ObjectPtr& obj);

  Game& game_;
  eng::GroupPtr group_;
  LiveScenePtr live_;
  std::shared_ptr<eng::Image> background_;
  std::shared_ptr<eng::Text> questionText_;
};

}  // namespace nog
