// A service call timed beside a hand-written bare-SQLite floor for the same
// work, alternately in the same loop so that the load of the machine weighs
// on both alike. Times are the thread's CPU time (the machine is shared;
// the wall-clock ratio is given as x_floor_wall). The figures are medians
// over the rounds, so that a round slowed by another process does not move
// them. Counters: the floor's median time (floor_us), the service's over
// the floor's median (x_floor), the rounds (30 at least for a figure
// worth quoting) and the statements each ran (statements,
// floor_statements).
#pragma once

#include "SqliteDatabase.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace ct::bench {

inline double threadCpuSeconds()
{
	timespec ts {};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
	return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

inline double median(std::vector<double> values)
{
	if (values.empty())
		return 0;
	size_t mid = values.size() / 2;
	std::nth_element(values.begin(), values.begin() + mid, values.end());
	double upper = values[mid];
	if (values.size() % 2)
		return upper;
	return (upper + *std::max_element(values.begin(), values.begin() + mid)) / 2;
}

// The benchmark's own time is the service's, the floor's goes into counters.
class SideBySide {
public:
	explicit SideBySide(benchmark::State& state) : m_state(state) {}

	void run(const std::function<void()>& service, const std::function<void()>& floor)
	{
		Round serviceRound = measure(service);
		Round floorRound = measure(floor);
		m_statements = serviceRound.statements;
		m_floorStatements = floorRound.statements;
		m_service.push_back(serviceRound.cpu);
		m_serviceWall.push_back(serviceRound.wall);
		m_floor.push_back(floorRound.cpu);
		m_floorWall.push_back(floorRound.wall);
		m_state.SetIterationTime(serviceRound.cpu);
	}

	~SideBySide()
	{
		double floor = median(m_floor), floorWall = median(m_floorWall);
		if (floor <= 0 || floorWall <= 0)
			return;
		m_state.counters["floor_us"] = floor * 1e6;
		m_state.counters["x_floor"] = median(m_service) / floor;
		m_state.counters["x_floor_wall"] = median(m_serviceWall) / floorWall;
		m_state.counters["rounds"] = static_cast<double>(m_floor.size());
		m_state.counters["statements"] = static_cast<double>(m_statements);
		m_state.counters["floor_statements"] = static_cast<double>(m_floorStatements);
	}

private:
	struct Round {
		double cpu = 0;
		double wall = 0;
		int64_t statements = 0;
	};

	static Round measure(const std::function<void()>& work)
	{
		using Clock = std::chrono::steady_clock;
		Round round;
		int64_t before = ct::db::statementsStarted();
		auto start = Clock::now();
		double cpuStart = threadCpuSeconds();
		work();
		round.cpu = threadCpuSeconds() - cpuStart;
		round.wall = std::chrono::duration<double>(Clock::now() - start).count();
		round.statements = ct::db::statementsStarted() - before;
		return round;
	}

	benchmark::State& m_state;
	std::vector<double> m_service, m_serviceWall, m_floor, m_floorWall;
	int64_t m_statements = 0;
	int64_t m_floorStatements = 0;
};

} // namespace ct::bench
