/*
 * Looks up a medal's limit by its settings key and grades a run by trying the time medals from
 * best to worst.
 */
#include "game/run/Medals.h"

#include "game/store/Settings.h"

namespace nog::medalmanager {

std::optional<int> getMedalTime(std::string_view key) {
  const std::string wanted = storedKey(key);
  for (const Medal& m : medals)
    if (storedKey(m.key) == wanted) return m.seconds;
  return std::nullopt;
}

char timeMedal(int seconds) {
  // 130 seconds still gives A, 131 gives B.
  for (char letter : {'S', 'A', 'B', 'C', 'D'})
    if (seconds <= *getMedalTime(std::string("Rank") + letter)) return letter;
  return 'Z';
}

}  // namespace nog::medalmanager
