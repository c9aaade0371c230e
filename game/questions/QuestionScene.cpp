/*
 * Builds the frame that question screens share and then carries out their outcome. The
 * QuestionScene constructor makes the group, background and title, the question adds its own
 * objects, and finish lays the HUD over them. From then on callbacks act through the LiveScene,
 * which keeps handles to the timers, tweens and listeners it started. Its outcome methods stop
 * that recorded work before the next question opens or the last life goes.
 */
#include "game/questions/QuestionScene.h"

#include <algorithm>

#include "game/Game.h"
#include "game/kit/Bomb.h"
#include "game/run/QuestionSequence.h"
#include "game/run/Run.h"
#include "game/services/SoundManager.h"
#include "game/shell/Hud.h"

namespace nog {

namespace {

// Keeps a scene's record of long-running work short: entries that have ended go.
template <class H, class Alive>
void addPruned(std::vector<H>& list, H h, Alive alive) {
  std::erase_if(list, [&](const H& x) { return !alive(x); });
  list.push_back(h);
}

}  // namespace

eng::TimerHandle LiveScene::after(double delayMs, std::function<void()> fn) {
  return repeat(delayMs, 1, [fn = std::move(fn)](int) { fn(); });
}

eng::TimerHandle LiveScene::every(double periodMs, eng::Timers::Callback cb) {
  return repeat(periodMs, 0, std::move(cb));
}

eng::TimerHandle LiveScene::repeat(double periodMs, int times, eng::Timers::Callback cb) {
  eng::Timers& t = game_.timers();
  auto h = t.start(periodMs, times, std::move(cb), owner());
  addPruned(timers_, h, [&t](eng::TimerHandle x) { return t.isActive(x); });
  return h;
}

eng::FrameHandle LiveScene::onFrame(std::function<void()> fn) {
  auto h = game_.rt.frames.add(std::move(fn), owner());
  frames_.push_back(h);
  return h;
}

eng::MotionHandle LiveScene::onMotion(std::function<void(const eng::MotionEvent&)> fn) {
  auto h = game_.rt.motion.addListener(std::move(fn), owner());
  motions_.push_back(h);
  return h;
}

eng::TweenHandle LiveScene::tween(const eng::Handle<eng::DisplayObject>& target, eng::TweenProps props,
                                  eng::TweenParams params) {
  eng::Tweens& t = game_.tweens();
  // No owner is passed here, so a tween whose target sits outside the scene group runs on after
  // the group goes, unless stopAll cancels it.
  auto h = t.to(target, props, std::move(params));
  addPruned(tweens_, h, [&t](eng::TweenHandle x) { return t.isActive(x); });
  return h;
}

std::shared_ptr<Bomb> LiveScene::bomb(int startCount, std::function<void()> onZero) {
  auto b = makeNewBomb(game_, startCount, std::move(onZero));
  eng::Handle<Bomb> h = b;
  stops_.push_back([h] {
    if (auto x = h.lock()) x->stopBomb();
  });
  return b;
}

std::shared_ptr<Bomb> LiveScene::bombTakingAllLives(int startCount) {
  // If the live side is gone when the count ends, the touch focus is still released but no life is
  // taken.
  std::weak_ptr<LiveScene> self = weak_from_this();
  return bomb(startCount, [&g = game_, self] {
    g.rt.touch.releaseAllFocus();
    if (auto live = self.lock()) live->loseAllLives();
  });
}

void LiveScene::onStop(std::function<void()> fn) {
  stops_.push_back(std::move(fn));
}

void LiveScene::onLeave(std::function<void()> fn) {
  game_.rt.frames.whenGone(eng::Handle<eng::DisplayObject>(group_), std::move(fn));
}

void LiveScene::stopAll() {
  for (auto h : timers_) game_.timers().cancel(h);
  for (auto h : tweens_) game_.tweens().cancel(h);
  for (auto h : frames_) game_.rt.frames.remove(h);
  for (auto h : motions_) game_.rt.motion.removeListener(h);
  // The lists are emptied, so a second stopAll has no old handles left to cancel. stops_ keeps its
  // entries, so those actions run again and must bear repeating, as when a last-life wrong is
  // followed later by right.
  timers_.clear(), tweens_.clear(), frames_.clear(), motions_.clear();
  // A stop may start nothing new here, but it may run code that records more stops.
  auto stops = stops_;
  // Walking the copy keeps the loop valid if a stop calls onStop and stops_ reallocates; the
  // newcomer waits for the next stopAll.
  for (auto& s : stops)
    if (s) s();
}

void LiveScene::lastLifeStop() {
  if (lastLifeStop_)
    lastLifeStop_();
  else
    stopAll();
}

void LiveScene::right() {
  stopAll();
  game_.soundmanager->playSound();
  game_.questionmanager->gotoNextQuestion();
}

// With right, Question6 would play the sound twice on the tenth catch, since each catch already
// plays it.
void LiveScene::advance() {
  stopAll();
  game_.questionmanager->gotoNextQuestion();
}

void LiveScene::wrong() {
  // loseLife opens the second-chance overlay at once when this was the last life, so the scene
  // has to be still before the call, not after.
  if (game_.run->getLives() == 1) lastLifeStop();
  game_.run->loseLife(1);
}

void LiveScene::loseAllLives() {
  lastLifeStop();
  game_.run->loseLife(game_.run->getLives());
}

QuestionScene::QuestionScene(Game& game, const QuestionTitle& title)
    : game_(game), group_(game.display().newGroup()) {
  eng::Display& d = game.display();
  live_ = std::make_shared<LiveScene>(game, group_);
  game.shownQuestion = live_;

  background_ = d.newImage(game.BG_NAME, game.BG_WIDTH, game.BG_HEIGHT);
  background_->x = game.WIDTH / 2, background_->y = game.HEIGHT / 2;
  background_->name = "background";
  group_->insert(background_);

  questionText_ = d.newText(title.text, game.TEXT, game.questionTextSize + title.sizeUp, title.wrapWidth,
                            eng::Align::Center);
  questionText_->anchorY = 0;
  questionText_->x = game.WIDTH / 2, questionText_->y = game.questionTitlePosition;
  questionText_->setFillColor(game.questionColour);
  questionText_->name = "question text";
  group_->insert(questionText_);
}

void QuestionScene::backgroundCostsALife() {
  background_->setTouchListener([live = live_](const eng::TouchEvent& e) {
    if (e.phase == eng::Phase::Press) live->wrong();
  });
}

void QuestionScene::insertBelowQuestionText(const eng::ObjectPtr& obj) {
  const auto& kids = group_->children();
  // With only the background and the title as children, the title is found at index 1, so the
  // object goes in there and the title moves to 2; the next object then lands at 2, above the
  // first. If the title is not a child, the object goes on top.
  size_t at = kids.size();
  for (size_t i = 0; i < kids.size(); ++i)
    if (kids[i] == questionText_) at = i;
  group_->insertAt(at, obj);
}

eng::GroupPtr QuestionScene::finish(std::initializer_list<eng::ObjectPtr> aboveHud) {
  group_->insert(game_.HUD);
  // Inserting a child again lifts it to the top: Question8 ends up as background, word, HUD, webs,
  // question text, bomb.
  for (const auto& obj : aboveHud) group_->insert(obj);
  game_.doMirrorMode();
  game_.hud->restartHelpWiggle();
  return group_;
}

}  // namespace nog
