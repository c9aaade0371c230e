#include "game/run/Run.h"

#include "game/Game.h"
#include "game/run/QuestionSequence.h"
#include "game/services/SoundManager.h"
#include "game/shell/SecondChanceOverlay.h"
#include "game/store/SettingKeys.h"
#include "game/store/Settings.h"

namespace nog {

Run::Run(Game& game) : game_(game), referenceMs_(game.rt.clock.millis()) {}

Run::~Run() {
  game_.rt.frames.remove(tick_);
}

void Run::beginRun(bool mirror) {
  game_.wantsMirrorMode = mirror;
  resetGameComponents();
  setKeepsRecords(true);
  startMainTimer();
  if (view_) view_->showHUD();
}

void Run::startRunAt(int question, bool mirror) {
  game_.questionmanager->init();
  beginRun(mirror);
  setKeepsRecords(false);
  game_.questionmanager->startAt(question);
}

void Run::endRun() {
  stopMainTimer();
  if (view_) view_->hideHUD();
}

void Run::startMainTimer() {
  if (tick_) return;
  tick_ = game_.rt.frames.add([this] { tick(); });
}

void Run::stopMainTimer() {
  if (!tick_) return;
  game_.rt.frames.remove(tick_);
  tick_ = {};
}

void Run::tick() {
  double now = game_.rt.clock.millis();
  // The remainder beyond a second is dropped: the reference moves to now, not by 1000.
  if (now - referenceMs_ >= 1000) {
    updateTime(1);
    if (view_) view_->showTime(time_);
    referenceMs_ = now;
  }
}

void Run::resetGameComponents() {
  resetData();
  if (view_) {
    view_->showTime(time_);
    view_->showLives(lives_);
  }
}

void Run::loseLife(int lives) {
  if (lives_ <= 0) return;
  updateLives(-lives);
  if (view_) view_->showLives(lives_);
  game_.soundmanager->playSound("incorrect");
  if (lives_ <= 0) {
    stopMainTimer();
    if (game_.config.SIMULATOR) {
      onSecondChance(false);
    } else {
      // One overlay at a time: a question that takes a life again while it is open (one that
      // skipped its last-life stop) does not stack a second one on it.
      if (!secondChance_)
        secondChance_ = SecondChanceOverlay::create(
            game_, [this](SecondChance choice) { onSecondChance(choice == SecondChance::Yes); });
    }
    return;
  }
  // A run that has lost a life may come to the second chance: its pictures load from now on (a
  // run without a mistake never holds them).
  SecondChanceOverlay::prepare(game_);
  if (view_) view_->showLifeLost();
}

void Run::onSecondChance(bool yes) {
  if (yes) {
    useRevive();
    startMainTimer();
    if (view_) view_->showLives(lives_);
    game_.questionmanager->reloadCurrentQuestion();
  } else {
    if (view_) view_->hideHUD();
    resetGameComponents();
    game_.gotoScene("gameover");
  }
}

int Run::getBestTime() {
  return wholeNumber(game_.settings->loadNumber(keys::BestTime, 0));
}

int Run::getBestTimeMirror() {
  return wholeNumber(game_.settings->loadNumber(keys::BestTimeMirror, 0));
}

namespace {

// The report card stores a time only when it beats the stored one; this also holds where the
// stored time could not be read yet (a store another process holds) and is compared once it is.
std::function<Value(const Value&)> unlessBetterStored(int seconds) {
  return [seconds](const Value& stored) {
    const int best = stored.isNumber() ? wholeNumber(stored.number()) : 0;
    return best != 0 && best <= seconds ? stored : Value(seconds);
  };
}

}  // namespace

void Run::setBestTime(int seconds) {
  game_.settings->update(keys::BestTime, unlessBetterStored(seconds));
}

void Run::setBestTimeMirror(int seconds) {
  game_.settings->update(keys::BestTimeMirror, unlessBetterStored(seconds));
}

void Run::resetData() {
  lives_ = game_.config.testingMode ? 1000 : 5;
  time_ = 0;
  game_.seedRandom();
}

}  // namespace nog
