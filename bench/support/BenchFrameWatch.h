// When a window stopped changing: the end of the last drawn frame that
// changed what the window shows, counted from a start the benchmark marks (a
// finger's tap), in wall-clock and process CPU time. Frames are compared by
// their pixels (the buffer engine redraws the whole window every frame).
#pragma once

#include <Ecore.h>
#include <Ecore_Evas.h>
#include <Evas.h>

#include <cstdint>
#include <vector>

namespace ct::bench {

class BenchFrameWatch {
public:
	struct Settled {
		double wall = -1.0; // seconds from start() to the end of the last changed frame; -1 when none changed
		double cpu = -1.0;  // process CPU seconds over the same span
		int frames = 0;     // changed frames after start()
	};

	explicit BenchFrameWatch(Evas_Object* window);
	~BenchFrameWatch();
	BenchFrameWatch(const BenchFrameWatch&) = delete;
	BenchFrameWatch& operator=(const BenchFrameWatch&) = delete;

	void start();
	// Runs the main loop until no frame changed the window for `quiet`
	// seconds (at most `maxSeconds` after start()).
	Settled settle(double quiet = 1.0, double maxSeconds = 8.0);

private:
	static void __renderPostCb(void* data, Evas* canvas, void* eventInfo);
	static void __compareJobCb(void* data);
	// Pixels that differ from the last kept frame; keeps the new one.
	int __changedPixels();

	Evas* m_canvas;
	Ecore_Evas* m_ecoreEvas;
	Ecore_Job* m_compareJob = nullptr;
	std::vector<uint32_t> m_lastPixels;
	int m_minChangedPixels;
	double m_startWall = 0;
	double m_startCpu = 0;
	double m_frameWall = 0;
	double m_frameCpu = 0;
	double m_lastWall = -1;
	double m_lastCpu = -1;
	int m_frames = 0;
};

} // namespace ct::bench
