#pragma once

#include <string>

namespace cw::bench {

// Benchmarks come in pairs named "<Figure>/Subject" and "<Figure>/Baseline". After the run every
// figure is printed with both times, the ratio Subject / Baseline and its target.
void setRatioTarget(const std::string& figure, double maxRatio);

} // namespace cw::bench
