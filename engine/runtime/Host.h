#pragma once
#include "engine/core/Clock.h"
#include "engine/core/FrameStats.h"

namespace eng {

class Runtime;

/// A platform's frame loop around one Runtime: the window, the headless driver, the browser. The
/// host owns the clock the program reads and what the runtime draws into, and feeds its platform's
/// input through the runtime's InputFeed, the one way in. Made first and destroyed last: it
/// outlives the runtime and every texture its display holds.
///
/// A new platform writes a host (and its services) and nothing else: the application builds its
/// runtime on clock(), then calls start(), frame() for as long as it returns true, and stop().
class Host {
 public:
  virtual ~Host() = default;

  /// False when the host could not open what it draws into (it has said why on the console).
  virtual bool ok() const = 0;
  /// The one clock of the program; valid from construction.
  virtual const Clock& clock() const = 0;
  /// Hands the runtime what it draws into and the platform's input. Once, before the first frame;
  /// the runtime must outlive the frames and stop().
  virtual void start(Runtime& rt) = 0;
  /// One frame: the platform's pending input, the runtime's step, the drawing and presenting of
  /// what changed, and the wait for the next frame where the host paces itself. False once the run
  /// has ended (the window closed, the quit time passed); no further frame is run then.
  virtual bool frame() = 0;
  /// After the last frame.
  virtual void stop() {}

  /// Keep frame times from now on (off by default, so that a long session does not grow).
  void keepStats(bool on) { keepStats_ = on; }
  /// The frame times kept so far.
  const FrameStats& stats() const { return stats_; }
  /// Forgets them: what is kept from now on measures what comes next.
  void clearStats() { stats_ = {}; }

 protected:
  bool keepStats_ = false;
  FrameStats stats_;
};

/// start(), frames until one ends the run, stop(): the loop of platforms that let a program loop
/// (the browser calls frame() itself, from its animation frames).
inline void runFrames(Host& host, Runtime& rt) {
  host.start(rt);
  while (host.frame()) {
  }
  host.stop();
}

}  // namespace eng
