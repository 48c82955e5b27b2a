// The accessibility interface of the toolkit is part of its beta API.
#define EFL_BETA_API_SUPPORT
#include "WToastPopup.h"

#include "ContactsDebug.h"
#include "efl_extension.h"

namespace app_assist {

// A duration of zero or below falls back to kDefaultSeconds, and a null text becomes empty.
WToastPopup::WToastPopup(const char* text, double seconds)
	: m_toastText(text ? text : "")
	, m_seconds(seconds > 0 ? seconds : kDefaultSeconds)
{
}

WToastPopup::~WToastPopup() = default;

const char* WToastPopup::getClassName()
{
	return "WToastPopup";
}

Evas_Object* WToastPopup::onCreate(Evas_Object* parent, void*)
{
	Evas_Object* top = elm_object_top_widget_get(parent);
	Evas_Object* popup = elm_popup_add(top ? top : parent);
	WPRET_VM(!popup, nullptr, "elm_popup_add() failed");
	elm_object_style_set(popup, "toast");
	// Shown at the bottom of the window.
	elm_popup_orient_set(popup, ELM_POPUP_ORIENT_BOTTOM);
	evas_object_size_hint_weight_set(popup, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	setPartText(popup, nullptr, m_toastText);
	// Announced as it appears; the reader stays where the person is.
	efl_access_object_role_set(popup, EFL_ACCESS_ROLE_NOTIFICATION);
	if (const char* shown = elm_object_text_get(popup))
		efl_access_object_i18n_name_set(popup, shown);
	// The popup hides after m_seconds and raises timeout, which destroys the control.
	elm_popup_timeout_set(popup, m_seconds);
	evas_object_smart_callback_add(popup, "timeout", __timeoutCb, this);
	// Tapping outside or pressing back closes it early through the same callback.
	evas_object_smart_callback_add(popup, "block,clicked", __timeoutCb, this);
	eext_object_event_callback_add(popup, EEXT_CALLBACK_BACK, __timeoutCb, this);
	evas_object_show(popup);
	return popup;
}

void WToastPopup::__timeoutCb(void* data, Evas_Object*, void*)
{
	auto* self = static_cast<WToastPopup*>(data);
	// Stops a second destroy when timeout and another closing event arrive close together.
	if (!self->isDestroying())
		self->destroy();
}

} // namespace app_assist
