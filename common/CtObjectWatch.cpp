/*
 * Ties a pointer to an Evas object to that object's lifetime. watch() adds a DEL callback with
 * this watch as its data, and listen() adds further event callbacks. __detach() removes each of
 * them by its exact callback and data. When the object is deleted, __delCb forgets it first and
 * only then runs the gone callback, so that callback may reuse or destroy the watch.
 */
#include "CtObjectWatch.h"

CtObjectWatch::~CtObjectWatch()
{
	__detach();
}

void CtObjectWatch::watch(Evas_Object* obj, GoneCallback onGone)
{
	__detach();
	m_obj = obj;
	// No gone callback is kept without an object to watch.
	m_onGone = obj ? std::move(onGone) : nullptr;
	if (m_obj)
		evas_object_event_callback_add(m_obj, EVAS_CALLBACK_DEL, __delCb, this);
}

void CtObjectWatch::listen(Evas_Callback_Type type, EventCallback callback)
{
	if (!m_obj || !callback)
		return;
	// Each listener lives in its own heap block, so its address, used as the callback data, stays
	// valid when the vector grows.
	m_listeners.push_back(std::make_unique<Listener>(Listener{type, std::move(callback)}));
	evas_object_event_callback_add(m_obj, type, __eventCb, m_listeners.back().get());
}

void CtObjectWatch::__detach()
{
	if (m_obj) {
		evas_object_event_callback_del_full(m_obj, EVAS_CALLBACK_DEL, __delCb, this);
		for (const auto& listener : m_listeners)
			evas_object_event_callback_del_full(m_obj, listener->type, __eventCb, listener.get());
	}
	m_obj = nullptr;
	m_onGone = nullptr;
	m_listeners.clear();
}

void CtObjectWatch::__delCb(void* data, Evas*, Evas_Object*, void*)
{
	auto* self = static_cast<CtObjectWatch*>(data);
	// The callback may destroy the watch or watch something else.
	GoneCallback onGone = std::move(self->m_onGone);
	self->__detach();
	if (onGone)
		onGone();
}

void CtObjectWatch::__eventCb(void* data, Evas*, Evas_Object*, void* eventInfo)
{
	// Copied, since the callback may end the watch that holds it.
	EventCallback callback = static_cast<Listener*>(data)->callback;
	callback(eventInfo);
}
