#pragma once

namespace eng {

/// The easing curves (Robert Penner's equations), as functions of progress t in [0, 1].
enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack, InOutBack, OutCirc, InOutElastic };

/// Eased progress; 0 at t = 0 and 1 at t = 1 for every curve.
double ease(Easing e, double t);

}  // namespace eng
