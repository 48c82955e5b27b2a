// A service call timed beside a hand-written bare-SQLite floor for the same
// work, alternately in the same loop so that the load of the machine weighs
// on both alike. Times are the thread's CPU time (the machine is shared;
// the wall-clock ratio is given as x_floor_wall). Counters: the floor's time
// (floor_us), the ratio (x_floor) and the statements each ran (statements,
// floor_statements).
#pragma once

#include "SqliteDatabase.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <functional>

namespace ct::bench {

inline double threadCpuSeconds()
{
	timespec ts {};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
	return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

// The benchmark's own time is the service's, the floor's goes into counters.
class SideBySide {
public:
	explicit SideBySide(benchmark::State& state) : m_state(state) {}

	void run(const std::function<void()>& service, const std::function<void()>& floor)
	{
		using Clock = std::chrono::steady_clock;
		int64_t before = ct::db::statementsStarted();
		auto start = Clock::now();
		double cpuStart = threadCpuSeconds();
		service();
		double serviceSeconds = threadCpuSeconds() - cpuStart;
		m_serviceWall += std::chrono::duration<double>(Clock::now() - start).count();
		m_statements = ct::db::statementsStarted() - before;
		before = ct::db::statementsStarted();
		start = Clock::now();
		cpuStart = threadCpuSeconds();
		floor();
		double floorSeconds = threadCpuSeconds() - cpuStart;
		m_floorWall += std::chrono::duration<double>(Clock::now() - start).count();
		m_floorStatements = ct::db::statementsStarted() - before;
		m_serviceTotal += serviceSeconds;
		m_floorTotal += floorSeconds;
		m_state.SetIterationTime(serviceSeconds);
	}

	~SideBySide()
	{
		if (m_floorTotal <= 0)
			return;
		double iterations = static_cast<double>(m_state.iterations());
		m_state.counters["floor_us"] = m_floorTotal / iterations * 1e6;
		m_state.counters["x_floor"] = m_serviceTotal / m_floorTotal;
		m_state.counters["x_floor_wall"] = m_serviceWall / m_floorWall;
		m_state.counters["statements"] = static_cast<double>(m_statements);
		m_state.counters["floor_statements"] = static_cast<double>(m_floorStatements);
	}

private:
	benchmark::State& m_state;
	double m_serviceTotal = 0;
	double m_floorTotal = 0;
	double m_serviceWall = 0;
	double m_floorWall = 0;
	int64_t m_statements = 0;
	int64_t m_floorStatements = 0;
};

} // namespace ct::bench
