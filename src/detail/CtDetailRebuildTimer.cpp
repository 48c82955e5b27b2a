/*
 * Implements CtDetailRebuildTimer's quiet period as a WUiTimer owned by m_owner, whose callback
 * reports and clears the counted changes.
 */
#include "CtDetailRebuildTimer.h"

CtDetailRebuildTimer::CtDetailRebuildTimer(app_assist::WControl* owner, double quietSeconds)
	: m_owner(owner), m_quietSeconds(quietSeconds)
{
}

void CtDetailRebuildTimer::startQuietPeriod(std::function<void(bool changed)> onEnd)
{
	m_timer = app_assist::WUiTimer::addTimer(m_quietSeconds, [this, onEnd = std::move(onEnd)](void*) {
		// The handle is reset and the count cleared before onEnd runs, so inside onEnd
		// isQuietPeriod reads false and onEnd can open the next quiet period.
		m_timer.reset();
		bool changed = m_pendingChangeCount > 0;
		m_pendingChangeCount = 0;
		onEnd(changed);
		return false;
	}, nullptr, m_owner);
}
