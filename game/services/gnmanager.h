#pragma once

namespace nog {

class Game;

/// The game network wrapper.
class GnManager {
 public:
  explicit GnManager(Game& game) : game_(game) {}
  void init() {}
  bool isLoggedIn() const { return false; }

 private:
  [[maybe_unused]] Game& game_;
};

}  // namespace nog
