// The accessibility interface of the toolkit is part of its beta API.
#define EFL_BETA_API_SUPPORT
#define EFL_ACCESS_OBJECT_PROTECTED
#include "StatusToast.h"

#include "ContactsDebug.h"

#include <Elementary.h>

#include <cstdlib>

namespace ct::notification {

StatusToast& StatusToast::instance()
{
	// Never destroyed: window callbacks may point here until the process ends.
	static auto* toast = new StatusToast;
	return *toast;
}

void StatusToast::setWindow(Evas_Object* win)
{
	if (win == m_window)
		return;
	__removePopup();
	__forgetWindow();
	if (!win)
		return;
	m_window = win;
	evas_object_event_callback_add(win, EVAS_CALLBACK_DEL, &StatusToast::__onWindowDelCb, this);
}

namespace {

// The notification carries the text: its label would read it a second time.
void hideInsideFromReader(Eo* obj)
{
	Eina_List* children = efl_access_object_access_children_get(obj);
	void* child = nullptr;
	EINA_LIST_FREE(children, child)
		efl_access_object_access_type_set(static_cast<Eo*>(child), EFL_ACCESS_TYPE_DISABLED);
}

} // namespace

bool StatusToast::show(const std::string& text)
{
	if (!m_window)
		return false;
	__removePopup();
	char* markup = elm_entry_utf8_to_markup(text.c_str());
	Evas_Object* popup = elm_popup_add(m_window);
	if (!popup) {
		WERROR("elm_popup_add() failed");
		free(markup);
		return false;
	}
	elm_object_style_set(popup, "toast");
	// Low on the window, yet above the bar of buttons screens keep at the
	// bottom edge (Next, Share), which stays in sight.
	elm_popup_align_set(popup, 0.5, kVerticalAlign);
	elm_object_text_set(popup, markup ? markup : "");
	free(markup);
	// A screen reader announces a notification as it appears, without
	// moving the reader away from where the person is.
	efl_access_object_role_set(popup, EFL_ACCESS_ROLE_NOTIFICATION);
	efl_access_object_i18n_name_set(popup, text.c_str());
	hideInsideFromReader(popup);
	elm_popup_timeout_set(popup, kTimeout);
	// A status message is the system's, over the application: taps go on to
	// the screen below, as if it were not there.
	elm_popup_allow_events_set(popup, EINA_TRUE);
	evas_object_smart_callback_add(popup, "timeout", &StatusToast::__onTimeoutCb, this);
	evas_object_event_callback_add(popup, EVAS_CALLBACK_DEL, &StatusToast::__onPopupDelCb, this);
	evas_object_show(popup);
	m_popup = popup;
	return true;
}

void StatusToast::__forgetWindow()
{
	if (m_window)
		evas_object_event_callback_del_full(m_window, EVAS_CALLBACK_DEL, &StatusToast::__onWindowDelCb, this);
	m_window = nullptr;
}

void StatusToast::__removePopup()
{
	Evas_Object* popup = m_popup;
	m_popup = nullptr;
	if (!popup)
		return;
	evas_object_event_callback_del_full(popup, EVAS_CALLBACK_DEL, &StatusToast::__onPopupDelCb, this);
	evas_object_del(popup);
}

void StatusToast::__onWindowDelCb(void* data, Evas*, Evas_Object*, void*)
{
	auto* self = static_cast<StatusToast*>(data);
	// The popup is the window's child and goes with it.
	self->m_window = nullptr;
}

void StatusToast::__onPopupDelCb(void* data, Evas*, Evas_Object* obj, void*)
{
	auto* self = static_cast<StatusToast*>(data);
	if (self->m_popup == obj)
		self->m_popup = nullptr;
}

void StatusToast::__onTimeoutCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<StatusToast*>(data);
	if (self->m_popup == obj)
		self->__removePopup();
	else
		evas_object_del(obj);
}

} // namespace ct::notification
