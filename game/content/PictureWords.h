#pragma once
// Words that pictures carry and questions ask about. The art generator reads this file
// (art/picture_words.py parses the `inline constexpr` lines), so keep each constant on one line.

namespace nog::content {

// Town named on the welcome sign; the ghost later asks the player where they are.
inline constexpr const char* SIGN_PLACE_NAME = "Spookyville";
// Year the welcome sign says the town was founded; the sign question asks for its age.
inline constexpr int SIGN_FOUNDED_YEAR = 1738;

// Kind of seed printed on the seed packet's label; the same word appears in the packet question.
inline constexpr const char* SEED_KIND = "Pumpkin";

// Street sign boards from top to bottom; the odd one (second board) is the only one written short.
inline constexpr const char* STREET_BOARD_1 = "Ghost Street";
// The odd street as the sign prints it, on the board 57 units above the sign's centre.
inline constexpr const char* STREET_ODD_SHORT = "Sunny St.";
// The odd street written out in full.
inline constexpr const char* STREET_ODD_FULL = "Sunny Street";
// Third board.
inline constexpr const char* STREET_BOARD_3 = "Cobweb Street";
// Fourth board.
inline constexpr const char* STREET_BOARD_4 = "Pumpkin Street";

// Chocolate bar the question text names (the only true one is the text itself).
inline constexpr const char* CHOCOLATE_BAR_NAME = "Ghoul Crunch";
// Near-miss name printed on the chocolate bar's wrapper.
inline constexpr const char* CHOCOLATE_WRAPPER_NAME = "Ghoul Krunch";

// Colour of the yes button at the end of the caution tape, as a question names it.
inline constexpr const char* YES_BUTTON_COLOUR = "green";
// Colour of the no buttons at the end of the other tapes.
inline constexpr const char* NO_BUTTON_COLOUR = "red";

// Captions of the editions list, rows 1 to 8 ("The Noggintrap <caption>"); row 2 is this game.
inline constexpr const char* EDITION_CAPTION_1 = "Christmas";
// This edition.
inline constexpr const char* EDITION_CAPTION_2 = "Halloween";
// Row 3.
inline constexpr const char* EDITION_CAPTION_3 = "Easter";
// Row 4.
inline constexpr const char* EDITION_CAPTION_4 = "Valentine";
// Row 5.
inline constexpr const char* EDITION_CAPTION_5 = "Harvest";
// Row 6.
inline constexpr const char* EDITION_CAPTION_6 = "Shamrock";
// Row 7.
inline constexpr const char* EDITION_CAPTION_7 = "New Year";
// Row 8: not out yet, shows the "Coming Soon" alert.
inline constexpr const char* EDITION_CAPTION_8 = "Summer";

}  // namespace nog::content
