#include "game/Game.h"
#include "game/shell/SceneList.h"

namespace nog {

void registerScreenScenes(Game&) {}

}  // namespace nog
