#ifndef _CT_DETAIL_REBUILD_TIMER_H_
#define _CT_DETAIL_REBUILD_TIMER_H_

#include "WUiTimer.h"

#include <functional>

namespace app_assist {
class WControl;
}

// How a detail screen follows changes of what it shows: a change rebuilds
// the list at once and opens a quiet period, in which further changes are
// only counted; its end tells whether any came, for one more rebuild. It
// also keeps the screen's rebuild count and whether the screen is closing.
class CtDetailRebuildTimer {
public:
	// The timer belongs to `owner` and ends with it.
	CtDetailRebuildTimer(app_assist::WControl* owner, double quietSeconds);

	// Opens a quiet period; at its end `onEnd(changed)` is called, `changed`
	// telling whether a change was counted meanwhile (the count starts over).
	void startQuietPeriod(std::function<void(bool changed)> onEnd);
	bool isQuietPeriod() const { return app_assist::WUiTimer::isAlive(m_timer); }
	void countChange() { ++m_pendingChangeCount; }

	void countRebuild() { ++m_rebuildCount; }
	int getRebuildCount() const { return m_rebuildCount; }

	// A closing screen rebuilds no more.
	void markClosing() { m_isClosing = true; }
	bool isClosing() const { return m_isClosing; }

private:
	app_assist::WControl* m_owner;
	double m_quietSeconds;
	app_assist::WUiTimerHandle m_timer;
	int m_pendingChangeCount = 0;
	int m_rebuildCount = 0;
	bool m_isClosing = false;
};

#endif
