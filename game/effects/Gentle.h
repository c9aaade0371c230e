#pragma once

/// How the screen effects play while the player's "Reduce flashing" setting is on
/// (`Game::reduceFlashing()`): no full-screen white flash, and no full-screen change of
/// brightness more often than three times a second. Everything else about an effect (its sound,
/// the shake, the flying heart, the timing of what the player must do) stays as it is.
///
/// - The bomb's explosion: a soft warm glow fades in and out instead of the white flash.
/// - The lost-life flash fades in instead of appearing at once, and a second one within
///   kFlashIntervalMs of the last is left out (the heart still flies).
/// - The rainbow cover changes colour at most every kColourChangeMs, each change lasting as long.
/// - A flickering light (`Flicker`) drifts within kFlickerSpread of its resting alpha, taking a new
///   direction at most every kFlickerMs.
namespace nog::gentle {

/// Shortest time from the start of one gentle full-screen flash to the start of the next.
inline constexpr double kFlashIntervalMs = 1000;
/// How long a gentle flash takes to fade in.
inline constexpr double kFadeInMs = 150;
/// Shortest time between two colour changes of the rainbow cover, and the length of each change.
inline constexpr double kColourChangeMs = 1000;
/// Shortest time between two steps of a flickering light, and the length of each step.
inline constexpr double kFlickerMs = 400;
/// The share of a flicker's swing away from its resting alpha that remains.
inline constexpr double kFlickerSpread = 0.25;

/// True when `intervalMs` has passed from `lastMs` (negative: nothing yet) to `nowMs`. A
/// millisecond short still counts, as the timers that drive the effects fire on frame boundaries.
inline bool elapsed(double lastMs, double nowMs, double intervalMs) {
  return lastMs < 0 || nowMs - lastMs >= intervalMs - 1;
}

}  // namespace nog::gentle
