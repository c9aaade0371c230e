#pragma once

namespace nog {

/// The lantern's rest test, made at every flicker tick: true when it turns at most 5 degrees a
/// second and its angle, wrapped to within half a turn of upright (365 is 5, 355 is -5), lies
/// within 10 degrees of upright, both ends included.
bool lanternIsCalm(double angularDegreesPerSecond, double rotationDegrees);

}  // namespace nog
