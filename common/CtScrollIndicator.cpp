#include "CtScrollIndicator.h"

#include <Elementary.h>

#include <vector>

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
	: m_scroller(scroller), m_shown(true)
{
	elm_object_style_set(m_scroller, "screen");
	__show(false);
	for (const Signal& s : signals())
		evas_object_smart_callback_add(m_scroller, s.name, s.callback, this);
	evas_object_event_callback_add(m_scroller, EVAS_CALLBACK_DEL, __delCb, this);
}

// The list is being deleted: it still scrolls while it clears its rows.
CtScrollIndicator::~CtScrollIndicator()
{
	for (const Signal& s : signals())
		evas_object_smart_callback_del_full(m_scroller, s.name, s.callback, this);
	app_assist::WUiTimer::destroy(m_hideTimer);
}

// Not "scroll": rows added or grown below move the list's offset too.
const std::vector<CtScrollIndicator::Signal>& CtScrollIndicator::signals()
{
	static const std::vector<Signal> all = { { "scroll,anim,start", __movedCb }, { "scroll,drag,start", __dragStartCb },
		{ "scroll,drag,stop", __stoppedCb }, { "scroll,anim,stop", __stoppedCb } };
	return all;
}

void CtScrollIndicator::__movedCb(void* data, Evas_Object*, void*)
{
	auto* self = static_cast<CtScrollIndicator*>(data);
	self->__show(true);
	if (!self->m_dragging)
		self->__hideLater();
}

void CtScrollIndicator::__dragStartCb(void* data, Evas_Object*, void*)
{
	auto* self = static_cast<CtScrollIndicator*>(data);
	self->m_dragging = true;
	app_assist::WUiTimer::destroy(self->m_hideTimer);
	self->__show(true);
}

void CtScrollIndicator::__stoppedCb(void* data, Evas_Object*, void*)
{
	auto* self = static_cast<CtScrollIndicator*>(data);
	self->m_dragging = false;
	self->__hideLater();
}

void CtScrollIndicator::__delCb(void* data, Evas*, Evas_Object*, void*)
{
	delete static_cast<CtScrollIndicator*>(data);
}

void CtScrollIndicator::__show(bool shown)
{
	if (shown == m_shown)
		return;
	m_shown = shown;
	elm_scroller_policy_set(m_scroller, ELM_SCROLLER_POLICY_OFF, shown ? ELM_SCROLLER_POLICY_AUTO : ELM_SCROLLER_POLICY_OFF);
}

void CtScrollIndicator::__hideLater()
{
	app_assist::WUiTimer::destroy(m_hideTimer);
	m_hideTimer = app_assist::WUiTimer::addTimer(kLingerSeconds, [this](void*) {
		__show(false);
		return false;
	}, nullptr, m_scroller);
}
