// Small arithmetic the benchmarks share for their figures.
#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace ct::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from, Clock::time_point to)
{
	return std::chrono::duration<double>(to - from).count();
}

// CPU time of the whole process (every thread), in seconds: what a screen
// costs, whatever else the shared machine is doing.
inline double processCpuSeconds()
{
	timespec ts {};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
	return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// The middle value (the upper one of an even count); 0 for none.
inline double median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace ct::bench
