#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/widgets/PushButton.h"

namespace nog {

class Game;

/// The side of the screen an answer button starts on.
enum class Side { Left, Right };

/// An answer button: the push button `btn` (164 x 57, "SingleButton.png" / "SingleButtonDown.png",
/// action on release) with a white label above it that lets touches through to it. Anchored on
/// its children. Callers place and scale the group, and may narrow `btn` (the label keeps its size).
class AnswerButton : public eng::Group {
 public:
  explicit AnswerButton(eng::Display& d) : eng::Group(d) {}
  eng::Handle<eng::PushButton> btn;
  eng::Handle<eng::Text> label;
};

/// An answer button at x = minVisibleX + 95 (Side::Left) or maxVisibleX - 95 (Side::Right); `action`
/// runs on release over the button. The label grows from size 13 while one wrapped (150) block
/// stays within the button's height / 2 - 10.
std::shared_ptr<AnswerButton> makeNewSingleButton(Game& g, const std::string& label, Side side,
                                                  std::function<void()> action);

}  // namespace nog
