#include "CtScrollIndicator.h"

#include <Elementary.h>

namespace {

// Long enough to see where the list stopped.
const double kLingerSeconds = 0.6;

struct Signal {
	const char* name;
	Evas_Smart_Cb callback;
};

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
	// Not "scroll": rows added or grown below move the list's offset too.
	for (const Signal& s : { Signal { "scroll,anim,start", __movedCb }, Signal { "scroll,drag,start", __dragStartCb },
			 Signal { "scroll,drag,stop", __stoppedCb }, Signal { "scroll,anim,stop", __stoppedCb } })
		evas_object_smart_callback_add(m_scroller, s.name, s.callback, this);
	evas_object_event_callback_add(m_scroller, EVAS_CALLBACK_DEL, __delCb, this);
}

CtScrollIndicator::~CtScrollIndicator()
{
	app_assist::WUiTimer::destroy(m_hideTimer);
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
