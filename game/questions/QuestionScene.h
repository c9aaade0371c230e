#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"

namespace nog {

class Game;

/// A question's title: its words and how they are set. The text box is `wrapWidth` wide (360 to
/// 390), in TEXT at questionTextSize + sizeUp, centre-aligned.
struct QuestionTitle {
  std::string text;
  double sizeUp = 0;
  double wrapWidth = 370;
};

/// Stops what a scene runs by itself: its timers, endless tweens, motion and frame listeners, a
/// bomb, a text field. Empty when the scene runs nothing.
using SceneStop = std::function<void()>;

/// The right path of every question: `stop` (what the answer ends, if anything), the default
/// click, then the next question.
void rightAnswer(Game& game, const SceneStop& stop = {});

/// The wrong path of every question: when this action takes the last life, `lastLifeStop` runs
/// first, so that the second-chance overlay opens over a scene in which nothing goes on by
/// itself; then one life goes. With more lives left the scene keeps running.
void wrongAnswer(Game& game, const SceneStop& lastLifeStop = {});

/// Builds one visit of a question scene. The constructor makes the scene group with the
/// background (first child, BG_NAME at BG_WIDTH x BG_HEIGHT, centred on the canvas) and the
/// question text above it; the scene then adds its own objects in layer order and ends with
/// finish(), which inserts the HUD, applies mirror mode and hands back the group.
///
/// A QuestionScene lives only while the scene is being built: callbacks must capture handles of
/// the objects (or the scene's own state), never the QuestionScene.
class QuestionScene {
 public:
  QuestionScene(Game& game, const QuestionTitle& title);

  Game& game() const { return game_; }
  eng::Group& group() const { return *group_; }
  eng::Image& background() const { return *background_; }
  eng::Text& questionText() const { return *questionText_; }
  const std::shared_ptr<eng::Text>& questionTextPtr() const { return questionText_; }

  /// A press on the background costs a life, and so does a press on any picture of the scene
  /// that has no listener of its own (the touch falls through to the background).
  void backgroundCostsALife(SceneStop lastLifeStop = {});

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
  /// may already be in the group), calls doMirrorMode and returns the scene group. Call once.
  eng::GroupPtr finish(std::initializer_list<eng::ObjectPtr> aboveHud = {});

 private:
  void insertBelowQuestionText(const eng::ObjectPtr& obj);

  Game& game_;
  eng::GroupPtr group_;
  std::shared_ptr<eng::Image> background_;
  std::shared_ptr<eng::Text> questionText_;
};

}  // namespace nog
