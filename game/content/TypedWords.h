#pragma once
// Words a player may type into a question's text field.

namespace nog::content {

// Typed where the ghost asks where we are, it lights the screen in drifting colours for the rest of
// the game instead of costing a life. Compared in upper case, like every typed answer.
inline constexpr const char* RAINBOW_PHRASE = "Over the rainbow";

}  // namespace nog::content
