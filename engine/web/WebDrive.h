#pragma once
#include <string>

#include "engine/fake/ScriptRunner.h"

namespace eng {

class Runtime;
class VirtualClock;

/// In builds for tests, the page played as the headless driver plays the game: on a virtual
/// clock that only the commands move (`wait MS`, `tap`, `drag`, `shake`, `tilt`, `type`, `dump`
/// and the rest of the driver's script language). The page's tests send one line at a time
/// through the page's nogCommand and read the answer, "ok" or "fail <why>", as a controller
/// reads the driver's; between commands the page only draws what the runtime shows.
class WebDrive {
 public:
  WebDrive(Runtime& rt, VirtualClock& clock, ScriptHooks hooks);
  WebDrive(const WebDrive&) = delete;
  WebDrive& operator=(const WebDrive&) = delete;

  /// Runs one script line; "ok" or "fail <why>".
  std::string command(const std::string& line);

 private:
  ScriptRunner runner_;
};

}  // namespace eng
