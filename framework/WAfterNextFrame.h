// Runs a function once, soon after the canvas of an object has drawn its
// next frame: from the main loop (an animator tick), not inside the
// drawing, so that it may change what is drawn. Screens use it to show
// their first rows at once and build the rest after them. It is dropped
// unrun when the object or the owner dies, or the waiter is destroyed first.
#pragma once

#include "WNextFrame.h"
#include "WUiTimer.h"

#include <functional>
#include <memory>

namespace app_assist {

class WControl;

class WAfterNextFrame {
public:
	WAfterNextFrame(Evas_Object* object, WControl* owner, std::function<void()> callback);
	~WAfterNextFrame();
	WAfterNextFrame(const WAfterNextFrame&) = delete;
	WAfterNextFrame& operator=(const WAfterNextFrame&) = delete;

	bool isPending() const { return m_drawn.isPending() || WUiTimer::isAlive(m_tick); }

private:
	void __onDrawn();

	WNextFrame m_drawn;
	WControl* m_owner;
	WUiTimerHandle m_tick;
	std::function<void()> m_callback;
};

} // namespace app_assist
