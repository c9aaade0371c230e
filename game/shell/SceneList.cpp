/*
 * Registers all scenes by calling each folder's function in turn.
 */
#include "game/shell/SceneList.h"

namespace nog {

void registerScenes(Game& game) {
  registerScreenScenes(game);
  registerRunScenes(game);
  registerQuestionScenes(game);
}

}  // namespace nog
