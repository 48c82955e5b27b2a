/*
 * In every iteration, times the bare list and then the screen on one BenchScreen, keeping the
 * first-frame and push times of both, and reports their medians and the ratio of the first-frame
 * medians as counters.
 */
#include "BenchFirstFrame.h"

#include "BenchBareListView.h"
#include "BenchFigures.h"

#include <vector>

namespace ct::bench {

void measureFirstFrameAgainstBare(benchmark::State& state, BenchScreen& screen,
	const std::function<app_assist::WView*()>& make, const std::function<Evas_Object*(app_assist::WView*)>& listOf,
	unsigned rows, const std::string& name)
{
	std::vector<double> shown, bare, shownPushed, barePushed;
	for (auto _ : state) {
		BenchScreen::Timing bareTiming = screen.timeToFirstFrame([rows] { return new BenchBareListView(rows); }, listOf, rows);
		BenchScreen::Timing timing = screen.timeToFirstFrame(make, listOf, rows);
		// A negative first frame means no frame reached the row count; the loop stops and the
		// medians cover only the iterations already kept.
		if (bareTiming.firstFrame < 0 || timing.firstFrame < 0) {
			state.SkipWithError(("no frame with " + std::to_string(rows) + " rows was rendered").c_str());
			break;
		}
		bare.push_back(bareTiming.firstFrame);
		shown.push_back(timing.firstFrame);
		barePushed.push_back(bareTiming.pushed);
		shownPushed.push_back(timing.pushed);
		// SetIterationTime only takes effect when the benchmark uses manual time.
		state.SetIterationTime(timing.firstFrame);
	}
	state.counters[name + "_median_ms"] = median(shown) * 1000;
	state.counters["bare_median_ms"] = median(bare) * 1000;
	// The canvas draws on animation ticks: the push times show the work itself.
	state.counters[name + "_push_ms"] = median(shownPushed) * 1000;
	state.counters["bare_push_ms"] = median(barePushed) * 1000;
	// Example: a screen median of 30 ms and a bare median of 20 ms give 1.5; a bare median of 0
	// gives 0.
	state.counters["ratio"] = median(bare) > 0 ? median(shown) / median(bare) : 0;
}

} // namespace ct::bench
