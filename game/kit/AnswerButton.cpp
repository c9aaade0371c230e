/*
 * Puts a push button and a text in one group, with the text inserted after the button and grown to
 * suit its height. The finished group comes back with only its x set, and the caller's action has
 * moved into the button.
 */
#include "game/kit/AnswerButton.h"

#include "game/Game.h"

namespace nog {

std::shared_ptr<AnswerButton> makeNewSingleButton(Game& g, const std::string& label, Side side,
                                                  std::function<void()> action) {
  auto group = std::make_shared<AnswerButton>(g.display());
  group->name = "answer:" + label;
  auto btn = eng::PushButton::create(g.rt, {.defaultFile = "SingleButton.png",
                                            .overFile = "SingleButtonDown.png",
                                            .width = g.singleButtonW,
                                            .height = g.singleButtonH,
                                            .onRelease = std::move(action),
                                            .name = "answer button:" + label});
  group->btn = group->insert(btn);

  auto text = g.display().newText(label, g.TEXT, 13, 150, eng::Align::Center);
  text->name = "answer label:" + label;
  text->setFillColor(g.btnTextColorUp);
  // With a button 57 high the limit is 57 / 2 - 10 = 18.5. The height is tested before each step,
  // so growth ends at the first size whose text is taller than that. A label already taller at
  // size 13 keeps size 13.
  const double limit = btn->height() / 2 - 10;
  // The bound only guards against a font that reports no height.
  for (int size = 13; text->height() <= limit && size < 200; ++size) text->setFontSize(size + 1);
  group->label = group->insert(text);

  group->anchorChildren = true;
  group->x = side == Side::Left ? g.minVisibleX + 95 : g.maxVisibleX - 95;
  return group;
}

}  // namespace nog
