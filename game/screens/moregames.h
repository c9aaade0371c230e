#pragma once

namespace nog {

class Game;

/// Opens the more-games overlay above the scene stack (not inside the current scene, so a scene
/// change does not take it away): a grey bar with the title "Fennwick Games", a close image, and
/// the runtime's web view below the bar showing the configured more-games page. Any other address
/// the page asks for is opened outside the game and the page stays. A press on the close image
/// hides the web view, removes the overlay and plays the default click. Does nothing while an
/// overlay is already open.
void showMoreGames(Game& g);

/// True while the overlay is open.
bool isMoreGamesOpen(Game& g);

}  // namespace nog
