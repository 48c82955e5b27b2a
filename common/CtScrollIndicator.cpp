#include "CtScrollIndicator.h"

#include <Elementary.h>

namespace {

// Long enough to see where the list stopped.
const double kLingerSeconds = 0.6;

} // namespace

void CtScrollIndicator::attach(Evas_Object* scroller)
{
	if (scroller)
		new CtScrollIndicator(scroller);
}

CtScrollIndicator::CtScrollIndicator(Evas_Object* scroller)
	: m_scroller(scroller)
{
	elm_object_style_set(m_scroller, "screen");
	elm_scroller_policy_set(m_scroller, ELM_SCROLLER_POLICY_OFF, ELM_SCROLLER_POLICY_OFF);
	for (const Signal& s : __signals())
		evas_object_smart_callback_add(m_scroller, s.name, s.callback, this);
	evas_object_event_callback_add(m_scroller, EVAS_CALLBACK_DEL, __delCb, this);
}

// The list is being deleted: it still scrolls while it clears its rows.
CtScrollIndicator::~CtScrollIndicator()
{
	for (const Signal& s : __signals())
		evas_object_smart_callback_del_full(m_scroller, s.name, s.callback, this);
	app_assist::WUiTimer::destroy(m_hideTimer);
}

// Not "scroll": rows added or grown below move the list's offset too.
const std::vector<CtScrollIndicator::Signal>& CtScrollIndicator::__signals()
{
	static const std::vector<Signal> all = {
		{ "scroll,drag,start", [](void* data, Evas_Object*, void*) { __self(data).__moving(&Moving::dragged, true); } },
		{ "scroll,drag,stop", [](void* data, Evas_Object*, void*) { __self(data).__moving(&Moving::dragged, false); } },
		{ "scroll,anim,start", [](void* data, Evas_Object*, void*) { __self(data).__moving(&Moving::gliding, true); } },
		{ "scroll,anim,stop", [](void* data, Evas_Object*, void*) { __self(data).__moving(&Moving::gliding, false); } },
	};
	return all;
}

// A finger let go may set the list gliding: the bar goes once both are over.
void CtScrollIndicator::__moving(bool Moving::*how, bool moving)
{
	m_moving.*how = moving;
	app_assist::WUiTimer::destroy(m_hideTimer);
	if (m_moving.dragged || m_moving.gliding) {
		elm_scroller_policy_set(m_scroller, ELM_SCROLLER_POLICY_OFF, ELM_SCROLLER_POLICY_AUTO);
		return;
	}
	m_hideTimer = app_assist::WUiTimer::addTimer(kLingerSeconds, [this](void*) {
		elm_scroller_policy_set(m_scroller, ELM_SCROLLER_POLICY_OFF, ELM_SCROLLER_POLICY_OFF);
		return false;
	}, nullptr, m_scroller);
}

CtScrollIndicator& CtScrollIndicator::__self(void* data)
{
	return *static_cast<CtScrollIndicator*>(data);
}

void CtScrollIndicator::__delCb(void* data, Evas*, Evas_Object*, void*)
{
	delete static_cast<CtScrollIndicator*>(data);
}
