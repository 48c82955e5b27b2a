// The first-frame benchmark of a list screen: each iteration times a bare
// list of as many rows (BenchBareListView) and then the screen, both pushed
// on the same BenchScreen, and the iteration's time is the screen's.
#pragma once

#include "BenchScreen.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace ct::bench {

// Counters: `<name>_median_ms` and `bare_median_ms` until the first frame
// with `rows` rows, `<name>_push_ms` and `bare_push_ms` until the push
// returned, and `ratio` of the first-frame medians.
void measureFirstFrameAgainstBare(benchmark::State& state, BenchScreen& screen,
	const std::function<app_assist::WView*()>& make, const std::function<Evas_Object*(app_assist::WView*)>& listOf,
	unsigned rows, const std::string& name);

} // namespace ct::bench
