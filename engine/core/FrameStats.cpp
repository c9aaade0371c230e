/*
 * Condenses recorded frame times, and optionally work times, into one line of median, 99th
 * percentile and maximum.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // A fractional rank, interpolated between its neighbours: for 10, 20, 30, 40 and p = 50 it is
  // 1.5, giving 25.
  double pos = std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(v.size() - 1);
  size_t lo = static_cast<size_t>(std::floor(pos));
  size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}

std::string frameStatsLine(const std::vector<double>& allMs, const std::vector<double>* allWork,
                           size_t warmUp) {
  auto after = [warmUp](const std::vector<double>& v) {
    // A run no longer than the warm-up keeps all its frames, so that it still yields figures.
    return v.size() > warmUp ? std::vector<double>(v.begin() + static_cast<long>(warmUp), v.end()) : v;
  };
  auto most = [](const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
  };
  const std::vector<double> ms = after(allMs);
  char buf[256];
  int n = std::snprintf(buf, sizeof buf, "frames %zu, median %.3f ms, 99th percentile %.3f ms, max %.3f ms",
                        ms.size(), percentile(ms, 50), percentile(ms, 99), most(ms));
  // snprintf returns the length it wanted to write; only when that fitted is there room at buf + n
  // for the work part.
  if (allWork && n > 0 && static_cast<size_t>(n) < sizeof buf) {
    const std::vector<double> work = after(*allWork);
    std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n),
                  "; work median %.3f ms, 99th percentile %.3f ms, max %.3f ms", percentile(work, 50),
                  percentile(work, 99), most(work));
  }
  return buf;
}

}  // namespace eng
