/*
 * Registers the game's scenes by calling three registration functions, one after another.
 */
#include "game/SceneList.h"

#include "game/questions/Questions.h"

namespace nog {

void registerScenes(Game& game) {
  registerScreenScenes(game);
  registerRunScenes(game);
  registerQuestionScenes(game);
}

}  // namespace nog
