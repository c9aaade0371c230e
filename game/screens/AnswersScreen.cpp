#include "game/screens/AnswersScreen.h"

#include <algorithm>
#include <string>

#include "engine/display/Text.h"
#include "engine/widgets/ScrollView.h"
#include "game/Game.h"
#include "game/run/QuestionSequence.h"
#include "game/services/SoundManager.h"
#include "game/shell/Buttons.h"

namespace nog {

namespace {

constexpr int kPerBlock = 10;
constexpr double kBlockWidth = 460;
constexpr double kMinScrollHeight = 3000;
// Between the back arrow's bottom edge and the first block's top.
constexpr double kBelowArrow = 2;
// Room below the last block, so that its last line can be scrolled clear of the screen's edge.
constexpr double kBottomMargin = 60;

}  // namespace

std::vector<std::string> AnswersScreen::blocks(std::span<const QuestionEntry> questions) {
  std::vector<std::string> out(3);
  for (const QuestionEntry& q : questions) {
    const size_t block = std::min<size_t>((q.number - 1) / kPerBlock, out.size() - 1);
    out[block] += " Q" + std::to_string(q.number) + ": " + q.explanation() + "\n\n";
  }
  return out;
}

eng::GroupPtr AnswersScreen::create(Game& g) {
  eng::Display& d = g.display();
  auto scene = d.newGroup();
  scene->name = "answersscreen";

  const double visibleH = g.maxVisibleY - g.minVisibleY;
  auto page = eng::ScrollView::create(g.rt, {.x = g.WIDTH / 2,
                                             .y = g.HEIGHT / 2,
                                             .width = 470,
                                             .height = visibleH,
                                             .horizontalScrollDisabled = true,
                                             .hideBackground = true,
                                             .hideScrollBar = true,
                                             .name = "answer sheet"});
  BackArrow back = newBackArrow(g, 0.8, {0, 0}, [&g] {
    g.soundmanager->playSound();
    g.gotoScene(g.goingToAnswersFrom, eng::SceneEffect::SlideFromLeft);
  });
  // The first block starts just below the back arrow wherever the screen's top edge lies, so that
  // at rest the arrow covers none of it on any shape of screen; the page's own coordinates start
  // at the screen's top edge.
  const double pageTop = g.HEIGHT / 2 - visibleH / 2;
  double top = back.button->y + back.button->height() / 2 + kBelowArrow - pageTop;
  // Each block starts where the one above it ends, by its measured height, on every platform.
  int k = 1;
  for (const std::string& words : blocks(g.questionmanager->questions())) {
    auto block = d.newText(words, g.TEXT, 18, kBlockWidth, eng::Align::Left);
    block->setFillColor(6 / 255.0, 61 / 255.0, 183 / 255.0);
    block->anchorY = 0;
    block->x = g.WIDTH / 2, block->y = top;
    block->name = "answers " + std::to_string(k++);
    page->insert(block);
    top += block->height();
  }
  page->setScrollHeight(std::max(kMinScrollHeight, top + kBottomMargin));
  scene->insert(page);
  back.insertInto(*scene);

  scene->insert(g.HUD);
  return scene;
}

}  // namespace nog
