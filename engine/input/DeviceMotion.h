#pragma once
#include "engine/input/Motion.h"

namespace eng {

/// A reading whose acceleration (gravity included) is larger than this many g is a shake: the
/// same for a controller's accelerometer and a phone's sensors.
constexpr double kShakeG = 2.0;
/// Gravity that moved less than this (in g, along every axis) since the last fed reading is the
/// same tilt: sensor noise is not new input.
constexpr double kTiltStepG = 0.01;
/// One g in m/s^2.
constexpr double kStandardGravity = 9.80665;

/// One accelerometer reading as the motion events carry it. `ax, ay, az`: the acceleration
/// including gravity in m/s^2 along the device's natural axes, as a browser reports it (x to the
/// right and y to the top of the device held upright in its natural orientation, z out of the
/// screen; a device lying face up reads z = +9.81). `screenAngle`: how far the page is turned
/// from that orientation, counter-clockwise in degrees (0, 90, 180 or 270, as
/// screen.orientation.angle says). The event's gravity is along the screen as the player sees
/// it: x to the right, y to the top, z out of the screen, negative where gravity pulls (face up:
/// z = -1; tilted so that the right edge drops: x > 0). The shake flag is the caller's to set.
MotionEvent deviceGravity(double ax, double ay, double az, int screenAngle);

/// True when `g` differs from `fed` by kTiltStepG or more along some axis.
bool tiltMoved(const MotionEvent& g, const MotionEvent& fed);

}  // namespace eng
