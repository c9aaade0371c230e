/*
 * Picks the host for a run from the options, headless or a window, and returns it owned by `host`,
 * with a plain pointer to its concrete type beside it.
 */
#include "engine/sdl/DesktopHost.h"

#include <cstdio>

#include "engine/core/RealClock.h"
#include "engine/sdl/PixmanRenderer.h"

namespace eng {

DesktopHost openDesktopHost(const Options& opt, const std::string& title) {
  DesktopHost out;
  if (opt.headless) {
    auto h = std::make_unique<HeadlessHost>(opt.wallClock.value_or(RealClock().wallSeconds()),
                                            PixmanRenderer::offscreen(opt.screenW, opt.screenH));
    h->setQuitAfter(opt.quitAfterMs);
    // Taken before the move empties `h`; valid only while `host` keeps the object.
    out.headless = h.get();
    out.host = std::move(h);
  } else {
    auto w = std::make_unique<Window>(title, opt.screenW, opt.screenH, opt.drawing);
    if (!w->ok()) {
      std::fprintf(stderr, "no window could be opened; try --headless\n");
      // `host` is still empty here, so callers must check it before use.
      return out;
    }
    w->setQuitAfter(opt.quitAfterMs);
    out.window = w.get();
    out.host = std::move(w);
  }
  out.host->keepStats(opt.stats);
  return out;
}

}  // namespace eng
