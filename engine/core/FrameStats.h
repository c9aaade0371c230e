#pragma once
#include <string>
#include <vector>

namespace eng {

/// The p-th percentile (0..100) of `samples`, interpolating between neighbours; 0 when empty.
double percentile(std::vector<double> samples, double p);

/// "frames N, median X ms, 99th percentile Y ms, max Z ms" for whole frames in milliseconds,
/// followed by "; work median X ms, 99th percentile Y ms, max Z ms" for the work of the same
/// frames (update, draw and present without the wait for the display) when `workMs` is given.
/// The first `warmUp` frames of both are left out (while there are more).
std::string frameStatsLine(const std::vector<double>& frameMs, const std::vector<double>* workMs = nullptr,
                           size_t warmUp = 0);

/// Frame times of a run, kept by its host while statistics are asked for.
struct FrameStats {
  std::vector<double> frameMs;  ///< update + draw + present of each frame
  std::vector<double> workMs;   ///< the same without the wait for the display's refresh

  void add(double frame, double work) {
    frameMs.push_back(frame);
    workMs.push_back(work);
  }
  /// frameStatsLine of both series.
  std::string line(size_t warmUp = 0) const { return frameStatsLine(frameMs, &workMs, warmUp); }
};

}  // namespace eng
