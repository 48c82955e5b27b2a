#include "LoopPump.h"

#include <Ecore.h>

namespace ct::test {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kQuietFramesForIdle = 3;

Eina_Bool wakeCb(void*)
{
	return ECORE_CALLBACK_RENEW;
}

void renderPostCb(void* data, Evas*, void*)
{
	++*static_cast<int*>(data);
}

Eina_Bool frameCountCb(void* data)
{
	++*static_cast<int*>(data);
	return ECORE_CALLBACK_RENEW;
}

template <class Done>
bool runUntil(Done done, double maxSeconds)
{
	// The timer only makes sure a blocking iteration wakes up to check.
	Ecore_Timer* wake = ecore_timer_add(kFrame / 2, wakeCb, nullptr);
	double deadline = ecore_time_get() + maxSeconds;
	bool reached = false;
	while (!(reached = done()) && ecore_time_get() < deadline)
		ecore_main_loop_iterate_may_block(EINA_TRUE);
	ecore_timer_del(wake);
	return reached;
}

} // namespace

bool LoopPump::untilIdle(double maxSeconds) const
{
	if (!m_win) {
		frames(kQuietFramesForIdle);
		return true;
	}
	Evas* canvas = evas_object_evas_get(m_win);
	int renders = 0;
	evas_event_callback_add(canvas, EVAS_CALLBACK_RENDER_POST, renderPostCb, &renders);
	int seenRenders = -1;
	double quietSince = ecore_time_get();
	bool idle = runUntil([&] {
		if (renders != seenRenders) {
			seenRenders = renders;
			quietSince = ecore_time_get();
		}
		return ecore_time_get() - quietSince >= kQuietFramesForIdle * kFrame;
	}, maxSeconds);
	evas_event_callback_del_full(canvas, EVAS_CALLBACK_RENDER_POST, renderPostCb, &renders);
	return idle;
}

void LoopPump::frames(int frames) const
{
	int ticks = 0;
	Ecore_Animator* counter = ecore_animator_add(frameCountCb, &ticks);
	runUntil([&] { return ticks >= frames; }, frames * kFrame * 10 + 1.0);
	ecore_animator_del(counter);
}

void LoopPump::forSeconds(double seconds) const
{
	double end = ecore_time_get() + seconds;
	runUntil([&] { return ecore_time_get() >= end; }, seconds + 1.0);
}

bool LoopPump::until(const std::function<bool()>& done, double maxSeconds) const
{
	runUntil(done, maxSeconds);
	return done();
}

} // namespace ct::test
