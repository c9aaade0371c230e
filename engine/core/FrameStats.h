#pragma once
#include <string>
#include <vector>

namespace eng {

/// The p-th percentile (0..100) of `samples`, interpolating between neighbours; 0 when empty.
double percentile(std::vector<double> samples, double p);

/// "frames N, median X ms, 99th percentile Y ms" for per-frame times in milliseconds.
std::string frameStatsLine(const std::vector<double>& frameMs);

}  // namespace eng
