#pragma once

#include <string>

namespace cw::bench {

// Benchmarks come in pairs named "<Figure>/Subject" and "<Figure>/Baseline". After the run every
// figure is printed with both times, the ratio Subject / Baseline and its target.
void setRatioTarget(const std::string& figure, double maxRatio);

// A figure that is no time (memory, say), printed after the run with its limit: met when it is
// at most the limit. A figure given again keeps its largest value.
void reportLimit(const std::string& figure, double value, double limit, const std::string& unit);

} // namespace cw::bench
