#include "engine/web/WebMotion.h"

#include <emscripten.h>

#include <string>

#include "engine/core/EventLog.h"
#include "engine/input/DeviceMotion.h"
#include "engine/runtime/Runtime.h"

namespace eng {

namespace {

// The page keeps the readings between frames in Module.nogMotion: the latest one, the largest
// acceleration since the last frame and the screen's angle, and the sensors' state (0 nothing
// heard yet, 1 readings, 2 refused, 3 no sensor).
EM_JS(void, nog_motion_listen, (), {
  var m = Module.nogMotion = {x : 0, y : 0, z : 0, angle : 0, peak : 0, fresh : false, state : 0};
  function angle() {
    if (screen.orientation && typeof screen.orientation.angle == "number") return screen.orientation.angle;
    return typeof window.orientation == "number" ? window.orientation : 0;
  }
  function listen() {
    addEventListener(
        "devicemotion", function(e) {
          var g = e.accelerationIncludingGravity;
          if (!g || g.x == null || g.y == null || g.z == null) {
            // No values: no sensor, unless the player has still to agree.
            m.empty = true;
            if (m.state == 0 && !m.asking) m.state = 3;
            return;
          }
          m.state = 1;
          m.x = g.x, m.y = g.y, m.z = g.z, m.angle = angle(), m.fresh = true;
          m.peak = Math.max(m.peak, Math.sqrt(g.x * g.x + g.y * g.y + g.z * g.z));
        });
  }
  if (typeof DeviceMotionEvent == "undefined") {
    m.state = 3;
    return;
  }
  // Where the browser asks the player first, the readings start once they agree.
  listen();
  if (typeof DeviceMotionEvent.requestPermission != "function") return;
  m.asking = true;
  // The browser asks only from inside a gesture: the first tap.
  function ask() {
    removeEventListener("touchend", ask, true);
    removeEventListener("click", ask, true);
    DeviceMotionEvent.requestPermission()
        .then(function(answer) {
          m.asking = false;
          if (answer != "granted")
            m.state = 2;
          else if (m.state == 0 && m.empty)
            m.state = 3;
        })
        .catch(function() { m.asking = false, m.state = 2; });
  }
  addEventListener("touchend", ask, true);
  addEventListener("click", ask, true);
});

/// The page's readings since the last call into `out`: x, y, z (m/s^2), the screen's angle, the
/// largest acceleration, whether a reading came, and the sensors' state.
EM_JS(void, nog_motion_take, (double* out), {
  var m = Module.nogMotion;
  var v = [ m.x, m.y, m.z, m.angle, m.peak, m.fresh ? 1 : 0, m.state ];
  for (var i = 0; i < v.length; i++) HEAPF64[(out >> 3) + i] = v[i];
  m.peak = 0, m.fresh = false;
});

}  // namespace

WebMotion::WebMotion(EventLog& log) : log_(log) {
  nog_motion_listen();
}

void WebMotion::feed(Runtime& rt) {
  double r[7];
  nog_motion_take(r);
  const int state = static_cast<int>(r[6]);
  if ((state == 2 || state == 3) && !told_) {
    told_ = true;
    log_.log(std::string(state == 2 ? "motion sensors refused" : "no motion sensors") +
             ": shake with Space or S, tilt with the arrow keys");
  }
  if (r[5] == 0) return;
  const MotionEvent g = deviceGravity(r[0], r[1], r[2], static_cast<int>(r[3]));
  // The largest push since the last frame decides the shake: a quick jolt may fall between two.
  const double peakG = r[4] / kStandardGravity;
  if (peakG > kShakeG && !rt.textInput.active()) rt.input.shake();
  if (tiltMoved(g, fed_)) {
    fed_ = g;
    rt.input.tilt(g.xGravity, g.yGravity, g.zGravity);
  }
}

}  // namespace eng
