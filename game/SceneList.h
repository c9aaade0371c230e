#pragma once

namespace nog {

class Game;

/// Registers every scene of the game with the scene manager, by name.
void registerScenes(Game& game);

/// The screens' scenes (game/screens).
void registerScreenScenes(Game& game);
/// The report card and game over (game/run).
void registerRunScenes(Game& game);

}  // namespace nog
