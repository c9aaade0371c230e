/*
 * Registers the scenes Question1 to Question5 by name, each with a lambda that builds the scene
 * group only when called.
 */
#include "engine/display/Group.h"
#include "game/Game.h"
#include "game/shell/SceneList.h"

namespace nog {

// Each question scene's constructor lives in its own file, QuestionN.cpp.
struct Question1 {
  static eng::GroupPtr create(Game& g);
};
struct Question2 {
  static eng::GroupPtr create(Game& g);
};
struct Question3 {
  static eng::GroupPtr create(Game& g);
};
struct Question4 {
  static eng::GroupPtr create(Game& g);
};
struct Question5 {
  static eng::GroupPtr create(Game& g);
};

void registerQuestionScenes(Game& g) {
  // Each lambda keeps the game by reference, so the game must outlive the registrations; nothing
  // is built here.
  g.rt.scenes.add("Question1", [&g] { return Question1::create(g); });
  g.rt.scenes.add("Question2", [&g] { return Question2::create(g); });
  g.rt.scenes.add("Question3", [&g] { return Question3::create(g); });
  g.rt.scenes.add("Question4", [&g] { return Question4::create(g); });
  g.rt.scenes.add("Question5", [&g] { return Question5::create(g); });
}

}  // namespace nog
