#pragma once
#include <string>

#include "game/GameOptions.h"

namespace nog {

class Game;
struct Environment;

/// Makes the game built on `env` refuse to start when the start options name a scene that does
/// not exist: `fault` then says so, naming those that do, and nothing runs or is stored. `fault`
/// must outlive the game's construction.
void guardStartScene(Environment& env, const GameOptions& options, std::string& fault);

/// What every program does with the game's start options between building the game and its
/// first frame: turns the gentle effects on when asked (before anything has flashed), and
/// schedules the jump to a question or a scene for once the change to the sound choice has ended.
void applyStartOptions(Game& game, const GameOptions& options);

}  // namespace nog
