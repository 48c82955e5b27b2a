// Small arithmetic the benchmarks share for their figures.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace ct::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from, Clock::time_point to)
{
	return std::chrono::duration<double>(to - from).count();
}

// The middle value (the upper one of an even count); 0 for none.
inline double median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace ct::bench
