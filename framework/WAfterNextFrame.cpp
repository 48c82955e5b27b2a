#include "WAfterNextFrame.h"

#include <utility>

namespace app_assist {

WAfterNextFrame::WAfterNextFrame(Evas_Object* object, WControl* owner, std::function<void()> callback)
	: m_drawn(object, [this] { __onDrawn(); }), m_owner(owner), m_callback(std::move(callback))
{
}

WAfterNextFrame::~WAfterNextFrame()
{
	WUiTimer::destroy(m_tick);
}

void WAfterNextFrame::__onDrawn()
{
	m_tick = WUiTimer::addAnimator([this](void*) {
		// The callback may destroy the waiter: nothing of it is used afterwards.
		std::function<void()> callback = std::move(m_callback);
		callback();
		return false;
	}, nullptr, m_owner);
}

} // namespace app_assist
