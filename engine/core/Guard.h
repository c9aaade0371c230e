#pragma once
#include <exception>
#include <string>
#include <utility>

#include "engine/core/EventLog.h"

namespace eng {

/// The one error guard around every callback: any exception ends the callback, is logged as one
/// plain console line and as an `error` event, and the program goes on.
template <class F>
void guarded(EventLog& log, const char* where, F&& f) noexcept {
  try {
    std::forward<F>(f)();
  } catch (const std::exception& e) {
    std::string msg = std::string("error in ") + where + ": " + e.what();
    log.log(msg);
    log.event("error", msg);
  } catch (...) {
    std::string msg = std::string("error in ") + where + ": unknown exception";
    log.log(msg);
    log.event("error", msg);
  }
}

}  // namespace eng
