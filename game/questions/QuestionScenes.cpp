#include "game/Game.h"
#include "game/shell/SceneList.h"

namespace nog {

void registerQuestionScenes(Game&) {}

}  // namespace nog
