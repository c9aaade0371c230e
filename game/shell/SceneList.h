#pragma once

namespace nog {

class Game;

/// Registers every scene of the game with the scene manager, by name.
void registerScenes(Game& game);

// Each folder registers its own scenes.
void registerQuestionScenes(Game& game);  // game/questions
void registerScreenScenes(Game& game);    // game/screens
void registerRunScenes(Game& game);       // game/run: report card, game over

}  // namespace nog
