/*
 * Reads and writes the two best times in the settings, and resets the counters that live only in
 * memory.
 */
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

// Stores without comparing; the caller must first check that the time beats the old one.
void GameTracker::setBestTime(int seconds) {
  game_.settings->saveVar(keys::BestTime, seconds);
}

void GameTracker::setBestTimeMirror(int seconds) {
  game_.settings->saveVar(keys::BestTimeMirror, seconds);
}

void GameTracker::resetData() {
  lives_ = game_.testingMode ? 1000 : 5;
  time_ = 0;
  game_.seedRandom();
}

}  // namespace nog
