/*
 * These tests check WUiTimer timers, animators and idlers, each tied to an owner: a control or an
 * Evas object. Each call returns a weak handle that expires when the callback is cancelled, when
 * its owner ends, or when input is null. They also check WNextFrame, which runs a callback once
 * after the next drawn frame of its object and drops it if the waiter or the object goes first.
 */
#include "ScreenHarness.h"
#include "TestViews.h"

#include "WNextFrame.h"
#include "WUiTimer.h"

using namespace ct::test;
using app_assist::WUiTimer;
using app_assist::WUiTimerHandle;

namespace {

// Counts its calls and asks for no more.
bool countCb(void* data)
{
	++*static_cast<int*>(data);
	// Returning false ends the callback after one call, so no counter passes 1.
	return false;
}

using UiTimer = ViewTest;

} // namespace

// That callbacks repeat while they return true the screens show: the detail
// screen adds its rows from an animator, the picture view its pages from an idler.
TEST_F(UiTimer, DestroyCancelsTimersDieWithTheirOwnerACallbackMayDestroyEitherAndNullInputIsRefused)
{
	auto* view = pushView("v");
	int cancelled = 0, orphaned = 0, byObject = 0; // none may fire
	WUiTimerHandle handle = WUiTimer::addTimer(0.05, countCb, &cancelled, view);
	WUiTimer::destroy(handle);
	// The handle has already expired, so the second destroy has nothing to act on.
	WUiTimer::destroy(handle); // expired: ignored
	EXPECT_TRUE(handle.expired());

	WUiTimerHandle owned = WUiTimer::addTimer(0.05, countCb, &orphaned, view);
	// This animator's owner is the view's layout object rather than the view. Destroying the view
	// ends the layout, and the animator with it.
	WUiTimerHandle ownedByObject = WUiTimer::addAnimator(countCb, &byObject, view->layout);
	view->destroy();
	EXPECT_TRUE(owned.expired());
	EXPECT_TRUE(ownedByObject.expired());
	screen.pumpFor(0.2);
	// Pumping for 0.2 seconds, well past the 0.05 second delays, shows that none of the three
	// callbacks ever ran.
	EXPECT_EQ((std::vector<int>{0, 0, 0}), (std::vector<int>{cancelled, orphaned, byObject}));

	// The cast picks the control-owner overload. A null owner gives back an already expired
	// handle.
	EXPECT_TRUE(WUiTimer::addTimer(0.01, countCb, &cancelled, static_cast<app_assist::WControl*>(nullptr)).expired());
	EXPECT_TRUE(WUiTimer::addIdler(nullptr, nullptr, static_cast<Evas_Object*>(nullptr)).expired());

	// A callback may destroy its owner or itself.
	view = pushView("w");
	auto alive = view->getWeakPtr();
	int fired = 0;
	WUiTimer::addTimer(0.01, [&](void*) {
		++fired;
		view->destroy();
		// The owner was destroyed inside this call, so the request to repeat must not lead to a
		// second call.
		return true; // ignored: the owner is gone
	}, nullptr, view);
	int selfFired = 0;
	Evas_Object* holder = evas_object_rectangle_add(evas_object_evas_get(screen.win()));
	// self is captured by reference, so the callback sees the handle assigned after addAnimator
	// returns.
	WUiTimerHandle self = WUiTimer::addAnimator([&](void*) {
		++selfFired;
		WUiTimer::destroy(self);
		return true;
	}, nullptr, holder);
	EXPECT_TRUE(screen.pumpUntil([&] { return fired > 0 && selfFired > 0; }));
	// The extra 0.1 seconds would show any repeat. Both counts must stay at exactly 1.
	screen.pumpFor(0.1);
	EXPECT_TRUE(alive.expired());
	EXPECT_EQ(std::make_pair(1, 1), std::make_pair(fired, selfFired));
	evas_object_del(holder);
}

TEST_F(UiTimer, NextFrameRunsOnceAfterADrawnFrameAndIsDroppedWithItsObject)
{
	Evas* canvas = evas_object_evas_get(screen.win());
	int frames = 0;
	Evas_Event_Cb countFrame = [](void* data, Evas*, void*) { ++*static_cast<int*>(data); };
	// Registered at BEFORE priority, this counter runs ahead of other render-post callbacks, so
	// frames already includes the drawn frame when the waiters run. Both are expected to record 1.
	evas_event_callback_priority_add(canvas, EVAS_CALLBACK_RENDER_POST, EVAS_CALLBACK_PRIORITY_BEFORE, countFrame, &frames);
	Evas_Object* box = evas_object_rectangle_add(canvas);
	// The box is given a size and shown so that it is part of a drawn frame.
	evas_object_resize(box, 40, 40);
	evas_object_show(box);

	std::vector<int> seenAt; // frames drawn when each waiter ran
	auto once = std::make_unique<app_assist::WNextFrame>(box, [&] { seenAt.push_back(frames); });
	std::unique_ptr<app_assist::WNextFrame> selfDestroying;
	selfDestroying = std::make_unique<app_assist::WNextFrame>(box, [&] {
		seenAt.push_back(frames);
		selfDestroying.reset();
	});
	auto dropped = std::make_unique<app_assist::WNextFrame>(box, [&] { seenAt.push_back(-1); });
	// Resetting this waiter before any frame means its -1 must never appear.
	dropped.reset();
	EXPECT_TRUE(once->isPending());
	EXPECT_TRUE(seenAt.empty());
	EXPECT_TRUE(screen.pumpUntil([&] { return seenAt.size() >= 2; }));
	// Three more frames show that neither waiter runs a second time.
	screen.pumpFrames(3);
	EXPECT_EQ((std::vector<int>{1, 1}), seenAt);
	EXPECT_FALSE(once->isPending());
	EXPECT_EQ(nullptr, selfDestroying);

	auto orphan = std::make_unique<app_assist::WNextFrame>(box, [&] { seenAt.push_back(-2); });
	// Deleting the object drops its pending waiter, and seenAt stays at two entries.
	evas_object_del(box);
	EXPECT_FALSE(orphan->isPending());
	screen.pumpFrames(3);
	EXPECT_EQ(2u, seenAt.size());
	// frames is a local variable, so the counter must be removed before the test returns.
	evas_event_callback_del_full(canvas, EVAS_CALLBACK_RENDER_POST, countFrame, &frames);

	EXPECT_FALSE(app_assist::WNextFrame(nullptr, [] {}).isPending());
}
