/*
 * Maps progress to eased progress with one stateless formula per curve, once the two ends are
 * clamped.
 */
#include "engine/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace eng {

double ease(Easing e, double t) {
  // Unclamped, the elastic curve would start near 0.00008, and OutCirc would take the root of a
  // negative number below 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  constexpr double s = 1.70158;  // the customary overshoot of the back curves
  switch (e) {
    case Easing::Linear:
      return t;
    case Easing::InQuad:
      return t * t;
    case Easing::OutQuad:
      return t * (2 - t);
    case Easing::InOutQuad:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Easing::InBack:
      return t * t * ((s + 1) * t - s);
    case Easing::OutBack: {
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Easing::InOutBack: {
      double s2 = s * 1.525;
      double u = t * 2;
      if (u < 1) return 0.5 * (u * u * ((s2 + 1) * u - s2));
      // Here t = 0.75 gives u = -0.5 and a result near 1.1, past the target.
      u -= 2;
      return 0.5 * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Easing::OutCirc: {
      double u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Easing::InOutElastic: {
      // Period 0.45 and amplitude 1, as in the classic in-out elastic.
      double p = 0.3 * 1.5, a = 1, sh = p / 4;
      double u = t * 2;
      // The quarter-period shift sh makes the sine -1 at t = 0.5, so both halves meet at 0.5.
      if (u < 1) {
        u -= 1;
        return -0.5 * (a * std::pow(2, 10 * u) * std::sin((u - sh) * (2 * std::numbers::pi) / p));
      }
      u -= 1;
      return a * std::pow(2, -10 * u) * std::sin((u - sh) * (2 * std::numbers::pi) / p) * 0.5 + 1;
    }
  }
  return t;
}

}  // namespace eng
