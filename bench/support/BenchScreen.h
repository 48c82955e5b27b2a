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
	// What it took a pushed view to be drawn for the first time.
	struct FirstFrame {
		double cpu = -1.0;  // process CPU seconds from the factory call to the end of that frame; -1 when none
		double wall = -1.0; // the same in wall-clock seconds (frames wait for animation ticks)
		unsigned rows = 0;  // list rows drawn in it, or texts drawn for a screen without a list
	};
	using ListOf = std::function<Evas_Object*(app_assist::WView*)>;

	BenchScreen(int width, int height);
	~BenchScreen();
	BenchScreen(const BenchScreen&) = delete;
	BenchScreen& operator=(const BenchScreen&) = delete;

	app_assist::WNaviframe* naviframe() { return m_naviframe; }
	Evas_Object* window() { return m_window.getEvasObj(); }
	Evas* canvas();

	// Makes a view, pushes it and runs the loop until the end of its first
	// frame: the first drawn frame in which `listOf(view)` shows `rows` rows
	// (at least one), or with `listOf` empty the first frame drawn after the
	// push (5 s at the most); then destroys the view.
	FirstFrame firstFrame(const std::function<app_assist::WView*()>& make, const ListOf& listOf, unsigned rows = 1);
	// The rows (or, without a list, the texts) a made view shows once it
	// has settled: what its first frame should show.
	unsigned settledRows(const std::function<app_assist::WView*()>& make, const ListOf& listOf);

private:
	app_assist::WWindow m_window;
	app_assist::WNaviframe* m_naviframe = nullptr;
};

} // namespace ct::bench
