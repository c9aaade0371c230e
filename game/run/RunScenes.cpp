#include "game/Game.h"
#include "game/shell/SceneList.h"

namespace nog {

void registerRunScenes(Game&) {}

}  // namespace nog
