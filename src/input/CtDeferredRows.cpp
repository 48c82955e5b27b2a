#include "CtDeferredRows.h"

#include <Ecore.h>

#include <utility>

namespace {

// Work per call once the screen shows: the loop stays free for a tap while
// the rows below the first screen are made.
const double kWorkPerCall = 0.012;

} // namespace

CtDeferredRows::CtDeferredRows(size_t firstScreenSteps)
	: m_firstScreenSteps(firstScreenSteps)
{
}

CtDeferredRows::~CtDeferredRows()
{
	app_assist::WUiTimer::destroy(m_idler);
}

void CtDeferredRows::add(Step step)
{
	m_steps.push_back(std::move(step));
}

void CtDeferredRows::start(app_assist::WControl* owner, Evas_Object* shown)
{
	for (size_t i = 0; i < m_firstScreenSteps && !m_steps.empty(); ++i) {
		Step step = std::move(m_steps.front());
		m_steps.pop_front();
		step();
	}
	if (m_steps.empty())
		return;
	// An idle loop does not mean a drawn screen: the canvas draws on the
	// animator's tick, and the loop may idle before it.
	if (shown) {
		m_afterFirstFrame = std::make_unique<app_assist::WAfterNextFrame>(shown, owner, [this, owner] {
			__startIdler(owner);
		});
		return;
	}
	__startIdler(owner);
}

void CtDeferredRows::__startIdler(app_assist::WControl* owner)
{
	m_idler = app_assist::WUiTimer::addIdler([this](void*) { return __runFor(kWorkPerCall); }, nullptr, owner);
	if (!app_assist::WUiTimer::isAlive(m_idler))
		finish();
}

void CtDeferredRows::finish()
{
	m_afterFirstFrame.reset();
	app_assist::WUiTimer::destroy(m_idler);
	while (!m_steps.empty()) {
		Step step = std::move(m_steps.front());
		m_steps.pop_front();
		step();
	}
}

bool CtDeferredRows::__runFor(double seconds)
{
	double end = ecore_time_get() + seconds;
	do {
		Step step = std::move(m_steps.front());
		m_steps.pop_front();
		step();
	} while (!m_steps.empty() && ecore_time_get() < end);
	return !m_steps.empty();
}
