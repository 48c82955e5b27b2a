#include "LoopPump.h"

#include <Ecore.h>

namespace ct::test {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kQuietFramesForIdle = 3;

void renderPostCb(void* data, Evas*, void*)
{
	++*static_cast<int*>(data);
}

// A frame is quiet when nothing was drawn during it and the loop found time
// to run its idlers, so no timer, job or idler was still due. Counting
// frames rather than seconds matters on a busy machine: a process kept off
// the processor for longer than a few frames has not gone idle.
struct IdleProbe {
	int renders = 0;
	int rendersAtLastFrame = 0;
	int quietFrames = 0;
	bool idledSinceLastFrame = false;
	Ecore_Idler* idler = nullptr;

	static Eina_Bool idlerCb(void* data)
	{
		auto* probe = static_cast<IdleProbe*>(data);
		probe->idledSinceLastFrame = true;
		probe->idler = nullptr;
		return ECORE_CALLBACK_CANCEL;
	}
	static Eina_Bool frameCb(void* data)
	{
		auto* probe = static_cast<IdleProbe*>(data);
		bool quiet = probe->renders == probe->rendersAtLastFrame && probe->idledSinceLastFrame;
		probe->quietFrames = quiet ? probe->quietFrames + 1 : 0;
		probe->rendersAtLastFrame = probe->renders;
		probe->idledSinceLastFrame = false;
		if (!probe->idler)
			probe->idler = ecore_idler_add(idlerCb, probe);
		return ECORE_CALLBACK_RENEW;
	}
};

template <class Done>
bool runUntil(Done done, double maxSeconds)
{
	// The timer only makes sure a blocking iteration wakes up to check.
	Ecore_Timer* wake = ecore_timer_add(kFrame / 2, [](void*) { return Eina_Bool(ECORE_CALLBACK_RENEW); }, nullptr);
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
	IdleProbe probe;
	evas_event_callback_add(canvas, EVAS_CALLBACK_RENDER_POST, renderPostCb, &probe.renders);
	Ecore_Animator* frames = ecore_animator_add(IdleProbe::frameCb, &probe);
	bool idle = runUntil([&] { return probe.quietFrames >= kQuietFramesForIdle; }, maxSeconds);
	ecore_animator_del(frames);
	if (probe.idler)
		ecore_idler_del(probe.idler);
	evas_event_callback_del_full(canvas, EVAS_CALLBACK_RENDER_POST, renderPostCb, &probe.renders);
	return idle;
}

void LoopPump::frames(int frames) const
{
	int ticks = 0;
	Ecore_Animator* counter = ecore_animator_add([](void* data) {
		++*static_cast<int*>(data);
		return Eina_Bool(ECORE_CALLBACK_RENEW);
	}, &ticks);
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
