#include "game/run/gametracker.h"

#include "game/Game.h"
#include "game/store/SettingKeys.h"
#include "game/store/settings.h"

namespace nog {

int GameTracker::getBestTime() {
  return wholeNumber(game_.settings->loadNumber(keys::BestTime, 0));
}

int GameTracker::getBestTimeMirror() {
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

void GameTracker::setBestTime(int seconds) {
  game_.settings->update(keys::BestTime, unlessBetterStored(seconds));
}

void GameTracker::setBestTimeMirror(int seconds) {
  game_.settings->update(keys::BestTimeMirror, unlessBetterStored(seconds));
}

void GameTracker::resetData() {
  lives_ = game_.testingMode ? 1000 : 5;
  time_ = 0;
  game_.seedRandom();
}

}  // namespace nog
