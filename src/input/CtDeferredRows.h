#ifndef _CT_DEFERRED_ROWS_H_
#define _CT_DEFERRED_ROWS_H_

#include "WAfterNextFrame.h"
#include "WUiTimer.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

namespace app_assist {
class WControl;
}

// The rows of a long form made in two steps, in the order they were added:
// those of the first screen at once, the rest after the first frame is
// drawn, a little at a time. Every row a list is given costs
// the making of its fields before anything is drawn, so the screen shows
// first and the rows below it follow. What is still pending is dropped with
// this object (the owner's idler goes with the owner, too).
class CtDeferredRows {
public:
	using Step = std::function<void()>;

	// `firstScreenSteps`: how many steps make what the first frame shows.
	explicit CtDeferredRows(size_t firstScreenSteps);
	~CtDeferredRows();
	CtDeferredRows(const CtDeferredRows&) = delete;
	CtDeferredRows& operator=(const CtDeferredRows&) = delete;

	void add(Step step);
	// Runs the first steps now and the rest once `shown`, a part of
	// `owner`, has been drawn.
	void start(app_assist::WControl* owner, Evas_Object* shown);
	// Runs every pending step now: for whatever reads all the rows (a save).
	void finish();
	bool isPending() const { return !m_steps.empty(); }

private:
	bool __runFor(double seconds);
	void __startIdler(app_assist::WControl* owner);

	std::deque<Step> m_steps;
	size_t m_firstScreenSteps;
	std::unique_ptr<app_assist::WAfterNextFrame> m_afterFirstFrame;
	app_assist::WUiTimerHandle m_idler;
};

#endif
