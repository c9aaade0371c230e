/*
 * Connects the start options to the game at two points: guardStartScene sets a check on the
 * environment before the game is built, and applyStartOptions acts on the finished game.
 */
#include "game/StartOptions.h"

#include "engine/runtime/Runtime.h"
#include "game/Game.h"
#include "game/run/Run.h"

namespace nog {

void guardStartScene(Environment& env, const GameOptions& opt, std::string& fault) {
  // The callback holds references, so opt as well as fault must still exist when it runs.
  env.startAllowed = [&opt, &fault](const std::vector<std::string>& scenes) {
    fault = opt.startSceneFault(scenes);
    return fault.empty();
  };
}

void applyStartOptions(Game& game, const GameOptions& opt) {
  if (opt.reduceFlashing && !game.reduceFlashing()) game.setReduceFlashing(true);
  eng::Runtime& rt = game.rt;
  if (opt.runFrom) {
    int n = *opt.runFrom;
    bool mirror = opt.mirror;
    rt.timers.after(eng::Scenes::kNoEffectMs + 1, [&game, n, mirror] { game.run->startRunAt(n, mirror); });
  }
  if (!opt.scene.empty()) {
    std::string scene = opt.scene;
    rt.timers.after(eng::Scenes::kNoEffectMs + 1, [&game, scene] { game.gotoScene(scene); });
  }
}

}  // namespace nog
