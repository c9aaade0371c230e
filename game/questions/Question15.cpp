// A packet of seeds to buy, six times over. Each press buys one; the last packet has lost its
// label, and the kind of seed has to be taken from the title's own word and put back on it.
#include <memory>
#include <string>

#include "game/Game.h"
#include "game/content/PictureWords.h"
#include "game/kit/Drag.h"
#include "game/kit/HitTest.h"
#include "game/kit/Pop.h"
#include "game/questions/QuestionScene.h"
#include "game/questions/Questions.h"
#include "game/services/SoundManager.h"

namespace nog {

namespace {

constexpr int kStartCount = 6;
constexpr double kSizeUp = 8;
const std::string kKind = content::SEED_KIND;

// The words before the kind's word, and those after it.
std::string before(int count) {
  return "Buy " + std::to_string(count) + " ";
}

std::string titleFor(int count) {
  return before(count) + kKind + (count == 1 ? " seed pack!" : " seed packs!");
}

const QuestionTitle kTitle{titleFor(kStartCount), kSizeUp, 0};

struct Seeds {
  int count = kStartCount;
  bool labelled = true;  ///< the full packet shows, not the blank one
  eng::Handle<eng::Text> title, word;
  eng::Handle<eng::Image> packet, blank;
  eng::Handle<eng::DisplayObject> slot;
};

// Puts the loose word over the kind's word of the title as the font sets the line: the line is
// centred on the title, and the word starts where the words before it end.
void coverKindWord(Game& g, const Seeds& s) {
  auto title = s.title.lock();
  auto word = s.word.lock();
  if (!title || !word) return;
  eng::Fonts& fonts = g.display().fonts();
  const double size = title->fontSize();
  const std::string head = before(s.count);
  const double headAndWord = fonts.layout(g.TEXT, size, head + kKind, 0).width;
  const double wordW = fonts.layout(g.TEXT, size, kKind, 0).width;
  const double lineLeft = title->x - title->width() / 2;
  word->x = lineLeft + headAndWord - wordW / 2;
  word->y = title->y + word->height() / 2;
}

void putLabelBack(Game& g, Seeds& s) {
  removeDraggable(s.word);
  if (auto w = s.word.lock()) w->alpha = 0;
  if (auto p = s.packet.lock()) p->alpha = 1;
  if (auto b = s.blank.lock()) b->alpha = 0;
  s.labelled = true;
  g.soundmanager->playSound();
}

}  // namespace

const char* Question15::explanation() {
  static const std::string text =
      "Press the packet until the title asks for 1 pack. The last packet is blank: drag the word \"" + kKind +
      "\" out of the title onto the top of the packet, where its label belongs, then press the packet once "
      "more.";
  return text.c_str();
}

eng::GroupPtr Question15::create(Game& g) {
  eng::Display& d = g.display();
  QuestionScene scene(g, kTitle);
  const LiveScenePtr& live = scene.live();
  auto seeds = std::make_shared<Seeds>();
  seeds->title = scene.questionTextPtr();
  scene.backgroundCostsALife();

  auto packet = d.newImage("PumpkinSeeds.png", 155, 213);
  packet->x = g.WIDTH / 2, packet->y = g.HEIGHT / 2;
  packet->isHitTestable = true;
  packet->name = "seed packet";
  seeds->packet = scene.add(packet);

  auto blank = d.newImage("PumpkinSeedsBlank.png", 155, 213);
  blank->x = packet->x, blank->y = packet->y;
  blank->alpha = 0;
  blank->name = "blank seed packet";
  seeds->blank = scene.add(blank);

  auto slot = d.newRect(packet->x, packet->y - 85, packet->width() - 20, 30);
  slot->alpha = 0;
  slot->name = "label slot";
  seeds->slot = scene.add(slot);

  const eng::Text& title = scene.questionText();
  auto word = d.newText(kKind, g.TEXT, title.fontSize());
  const eng::Color colour = title.fill().color;
  word->setFillColor(colour.r, colour.g, colour.b);
  word->alpha = 0;
  word->isHitTestable = true;
  word->name = "loose word";
  seeds->word = scene.add(word);
  coverKindWord(g, *seeds);

  packet->setTouchListener([&g, live, seeds](const eng::TouchEvent& e) {
    if (e.phase != eng::Phase::Press) return;
    if (seeds->count == 1) {
      if (seeds->labelled)
        live->right();
      else
        live->wrong();
      return;
    }
    seeds->count -= 1;
    g.soundmanager->playSound();
    g.pop->showPop(seeds->packet, nullptr, 0.1);
    if (auto t = seeds->title.lock()) t->setText(titleFor(seeds->count));
    coverKindWord(g, *seeds);
    if (seeds->count > 1) return;
    seeds->labelled = false;
    if (auto b = seeds->blank.lock()) b->alpha = 1;
    g.pop->showPop(seeds->blank, nullptr, 0.1);
    if (auto p = seeds->packet.lock()) p->alpha = 0;
    addDraggable(
        g, seeds->word, true,
        [seeds](const eng::TouchEvent&) {
          if (auto w = seeds->word.lock()) w->alpha = 1;
        },
        [&g, seeds](const eng::TouchEvent&) {
          auto w = seeds->word.lock();
          auto s = seeds->slot.lock();
          if (w && s && hitTestObjects(*w, *s)) putLabelBack(g, *seeds);
        });
  });

  return scene.finish();
}

}  // namespace nog
