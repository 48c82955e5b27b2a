// Runs the main loop of a test program on behalf of one window: until it has
// drawn its last frame, for a number of frames, or until a condition holds.
#pragma once

#include <Evas.h>

#include <functional>

namespace ct::test {

// Whether an action runs the loop until the window is idle afterwards (No:
// the person acts again at once, before the screen has done what follows).
enum class Settle { Yes, No };

class LoopPump {
public:
	// `win` may be null for all but untilIdle().
	explicit LoopPump(Evas_Object* win) : m_win(win) {}

	// How long untilIdle() waits at most: a screen normally settles in a
	// fraction of this, a busy machine's sanitizer build in a few seconds.
	static constexpr double kIdleSeconds = 10.0;

	// Runs the main loop until a few frames in a row drew nothing and left it
	// time for its idlers (at most `maxSeconds`). Returns false when it never
	// settled.
	bool untilIdle(double maxSeconds = kIdleSeconds) const;
	// Runs the main loop for `frames` animation frames.
	void frames(int frames) const;
	void forSeconds(double seconds) const;
	// Runs the main loop until `done` holds (at most `maxSeconds`, a bound for
	// a busy machine, not a timing check); returns whether it holds.
	bool until(const std::function<bool()>& done, double maxSeconds = 20.0) const;

private:
	Evas_Object* m_win;
};

} // namespace ct::test
