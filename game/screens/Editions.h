#pragma once
#include <array>
#include <string>

#include "engine/display/Group.h"

namespace nog {

class Game;

/// One edition of the series: its icon, its caption (shown under the icon, sent as the analytics
/// parameter and put into the coming-soon alert, exactly as written here, blanks included) and
/// its store pages.
struct Edition {
  const char* icon;         ///< image file, drawn square
  const char* caption;      ///< "The Noggintrap <caption>"
  const char* iosLink;      ///< opened on every platform but Android
  const char* androidLink;  ///< opened on Android
};

/// The editions list, in the order the editions scene and the banner show it. Row 2 (index 1) is
/// this game; row 8 is not out yet.
extern const std::array<Edition, 8> editions;

/// Captions that show the "Coming Soon" alert instead of opening a store page. Only one of them
/// names a row of the list.
extern const std::array<const char*, 2> comingSoonCaptions;

/// True when `caption` is exactly one of comingSoonCaptions.
bool isComingSoon(const std::string& caption);

/// The row's store page for the platform the game runs on.
const char* editionLink(const Game& g, const Edition& e);

/// What a press on an edition does: the analytics event `eventName` with the caption as its
/// parameter, the default click, then the "Coming Soon" alert when the caption is coming soon,
/// else `link` opened outside the game.
void tapEdition(Game& g, const std::string& caption, const std::string& link, const char* eventName);

/// The one-row editions banner of the game-over scene.
struct OtherThemesBanner {
  /// A group centred on its own origin: eight 42 x 42 icons 46 units apart with the heading above
  /// them. The caller positions it and inserts it into its scene. Only the icons take touches
  /// (each press records "Themes_Banner_Tap" with the row's caption); the captions each entry
  /// holds stay hidden.
  static eng::GroupPtr create(Game& g);
};

}  // namespace nog
