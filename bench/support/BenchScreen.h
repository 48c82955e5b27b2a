// A headless window with a naviframe for the screen benchmarks, torn down
// with everything pushed on it.
#pragma once

#include "WNaviframe.h"
#include "WView.h"
#include "WWindow.h"

#include <Evas.h>

#include <functional>

namespace ct::bench {

class BenchScreen {
public:
	struct Timing {
		double pushed = -1.0;     // seconds from making the view until push returned
		double firstFrame = -1.0; // until the end of the first frame that showed it; -1 when none
	};

	BenchScreen(int width, int height);
	~BenchScreen();
	BenchScreen(const BenchScreen&) = delete;
	BenchScreen& operator=(const BenchScreen&) = delete;

	app_assist::WNaviframe* naviframe() { return m_naviframe; }
	Evas* canvas();

	// Makes a view, pushes it and runs the loop until the end of the first
	// rendered frame in which `listOf(view)` holds `rows` items or more (5 s
	// at the most); then destroys the view. The canvas draws on animation
	// ticks, so `pushed` shows the work itself.
	Timing timeToFirstFrame(const std::function<app_assist::WView*()>& make,
		const std::function<Evas_Object*(app_assist::WView*)>& listOf, unsigned rows);
	// Seconds from making a view until the end of the next rendered frame
	// after its push (5 s at the most); `shown(view)` then reads what it
	// needs before the view is destroyed.
	double timeToNextFrame(const std::function<app_assist::WView*()>& make,
		const std::function<void(app_assist::WView*)>& shown);

private:
	app_assist::WWindow m_window;
	app_assist::WNaviframe* m_naviframe = nullptr;
};

} // namespace ct::bench
