// Runs the main loop of a test program on behalf of one window: until it has
// drawn its last frame, for a number of frames, or until a condition holds.
#pragma once

#include <Evas.h>

#include <functional>

namespace ct::test {

class LoopPump {
public:
	// `win` may be null for all but untilIdle().
	explicit LoopPump(Evas_Object* win) : m_win(win) {}

	// Runs the main loop until nothing was drawn for a few frames (at most
	// `maxSeconds`). Returns false when it never settled.
	bool untilIdle(double maxSeconds = 3.0) const;
	// Runs the main loop for `frames` animation frames.
	void frames(int frames) const;
	void forSeconds(double seconds) const;
	// Runs the main loop until `done` holds (at most `maxSeconds`); returns
	// whether it holds.
	bool until(const std::function<bool()>& done, double maxSeconds = 5.0) const;

private:
	Evas_Object* m_win;
};

} // namespace ct::test
