/*
 * Keeps a reference to the game, which must outlive it, and its own gameName string.
 */
#pragma once
#include <string>

namespace nog {

class Game;

/// The cross-promotion client.
class FennwickPromos {
 public:
  FennwickPromos(Game& game, std::string gameName) : game_(game), gameName_(std::move(gameName)) {}
  void show() {}

 private:
  [[maybe_unused]] Game& game_;
  std::string gameName_;
};

}  // namespace nog
