#ifndef _CT_SCROLL_INDICATOR_H_
#define _CT_SCROLL_INDICATOR_H_

#include "WUiTimer.h"

#include <Evas.h>

#include <vector>

// A list's scroll bar shown only while the list moves and a moment after, as
// phone lists show theirs: a bar standing still tells a person nothing, and
// one shown while a long form still adds its rows below jumps with each.
class CtScrollIndicator {
public:
	// Gives `scroller`, a genlist or a scroller, the screens' list look
	// (after its theme is set); lives as long as it.
	static void attach(Evas_Object* scroller);

	CtScrollIndicator(const CtScrollIndicator&) = delete;
	CtScrollIndicator& operator=(const CtScrollIndicator&) = delete;

private:
	struct Signal {
		const char* name;
		Evas_Smart_Cb callback;
	};
	struct Moving {
		bool dragged = false;
		bool gliding = false;
	};

	explicit CtScrollIndicator(Evas_Object* scroller);
	~CtScrollIndicator();

	static const std::vector<Signal>& __signals();
	static CtScrollIndicator& __self(void* data);
	static void __delCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	void __moving(bool Moving::*how, bool moving);

	Evas_Object* m_scroller;
	Moving m_moving;
	app_assist::WUiTimerHandle m_hideTimer;
};

#endif
