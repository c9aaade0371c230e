#pragma once
#include <memory>
#include <string>

#include "engine/core/Options.h"
#include "engine/fake/HeadlessHost.h"
#include "engine/sdl/Window.h"

namespace eng {

/// The host a desktop program runs on, as its options choose: with --headless the headless
/// driver, offscreen on the CPU compositor and a virtual clock started at --wall-clock (or now);
/// else the window. Exactly one of `headless` and `window` is set while `host` is.
struct DesktopHost {
  std::unique_ptr<Host> host;  ///< null when no window could be opened (a line has said so)
  HeadlessHost* headless = nullptr;
  Window* window = nullptr;
};

/// Opens the host for `opt` (its screen, drawing, quit time and statistics); the window is titled
/// `title`.
DesktopHost openDesktopHost(const Options& opt, const std::string& title);

}  // namespace eng
