/*
 * Gives a plain layout themed as a button the clicking of a button. create attaches a
 * CtDrawnButton to the layout as object data and deletes it when the layout is deleted. The static
 * helpers find that object again through __of. An edje "elm,action,click" signal, a screen
 * reader's activation and, with Focus::Taken, Return, KP_Enter or space all reach __click. __click
 * calls the current callback unless the button is disabled or has no callback. Text is either
 * plain or a translation id, and the accessible name is kept in step with it.
 */
#include "CtDrawnButton.h"

#include "ContactsDebug.h"
#include "CtAccess.h"

#include <cstring>
#include <string>

namespace {

const char* const kDrawnButtonKey = "ct_drawn_button";
const char* const kIconPart = "elm.swallow.content";

// The theme hides or shows the label area through these signals, so an empty label takes no space.
void showText(Evas_Object* button, bool shown)
{
	elm_layout_signal_emit(button, shown ? "elm,state,text,visible" : "elm,state,text,hidden", "elm");
}

bool isActivationKey(const char* key)
{
	return key && (!strcmp(key, "Return") || !strcmp(key, "KP_Enter") || !strcmp(key, "space"));
}

} // namespace

CtDrawnButton::CtDrawnButton(Evas_Object* button, Evas_Smart_Cb clickedCb, void* data)
	: m_button(button), m_clickedCb(clickedCb), m_data(data)
{
}

Evas_Object* CtDrawnButton::create(Evas_Object* parent, const char* style, Evas_Smart_Cb clickedCb, void* data,
		Focus focus)
{
	WPRET_VM(!parent || !style, nullptr, "Invalid param : parent or style");
	Evas_Object* button = elm_layout_add(parent);
	WPRET_VM(!button, nullptr, "elm_layout_add() is fail");
	if (!elm_layout_theme_set(button, "button", "base", style)) {
		WERROR("no button theme %s", style);
		evas_object_del(button);
		return nullptr;
	}
	// Owned by the layout and freed by __delCb on its EVAS_CALLBACK_DEL.
	auto* self = new CtDrawnButton(button, clickedCb, data);
	evas_object_data_set(button, kDrawnButtonKey, self);
	evas_object_event_callback_add(button, EVAS_CALLBACK_DEL, __delCb, self);
	elm_layout_signal_callback_add(button, "elm,action,click", "elm", __tappedCb, self);
	ctAccessSetRole(button, CtAccessRole::Button);
	ctAccessDrawnControl(button, std::string(), [self] { self->__click(); });
	// Only Focus::Taken makes the layout focusable and listens for activation keys.
	if (focus == Focus::Taken) {
		elm_object_focus_allow_set(button, EINA_TRUE);
		elm_object_event_callback_add(button, __keyCb, self);
	}
	evas_object_size_hint_weight_set(button, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(button, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_show(button);
	return button;
}

bool CtDrawnButton::rebind(Evas_Object* button, Evas_Smart_Cb clickedCb, void* data)
{
	// Works only on layouts made by create, which carry the data key; anything else returns false.
	CtDrawnButton* self = __of(button);
	if (!self)
		return false;
	self->m_clickedCb = clickedCb;
	self->m_data = data;
	return true;
}

void CtDrawnButton::setIcon(Evas_Object* button, Evas_Object* icon)
{
	WPRET_M(!__of(button), "not a drawn button");
	elm_object_part_content_set(button, kIconPart, icon);
	elm_layout_signal_emit(button, icon ? "elm,state,icon,visible" : "elm,state,icon,hidden", "elm");
}

void CtDrawnButton::setText(Evas_Object* button, const char* text)
{
	CtDrawnButton* self = __of(button);
	WPRET_M(!self, "not a drawn button");
	// Clearing the id stops __languageChangedCb from replacing this plain text's accessible name
	// with a translation.
	self->m_textId.clear();
	elm_object_part_text_set(button, "elm.text", text);
	showText(button, text && *text);
	ctAccessName(button, text ? text : "");
}

void CtDrawnButton::setTranslatableText(Evas_Object* button, const char* domain, const char* textId)
{
	CtDrawnButton* self = __of(button);
	WPRET_M(!self, "not a drawn button");
	// The language handler is added only while no text id is stored.
	if (self->m_textId.empty())
		evas_object_smart_callback_add(button, "language,changed", __languageChangedCb, self);
	self->m_textId = textId ? textId : "";
	elm_object_domain_translatable_part_text_set(button, "elm.text", domain, textId);
	showText(button, textId && *textId);
	ctAccessNameId(button, textId);
}

CtDrawnButton* CtDrawnButton::__of(Evas_Object* button)
{
	return button ? static_cast<CtDrawnButton*>(evas_object_data_get(button, kDrawnButtonKey)) : nullptr;
}

void CtDrawnButton::__click()
{
	// Disabled buttons ignore every click path here, not only taps.
	if (elm_object_disabled_get(m_button) || !m_clickedCb)
		return;
	m_clickedCb(m_data, m_button, nullptr);
}

void CtDrawnButton::__tappedCb(void* data, Evas_Object*, const char*, const char*)
{
	static_cast<CtDrawnButton*>(data)->__click();
}

Eina_Bool CtDrawnButton::__keyCb(void* data, Evas_Object* obj, Evas_Object* src, Evas_Callback_Type type, void* event)
{
	// Ignores key events that bubble up from child objects.
	if (type != EVAS_CALLBACK_KEY_DOWN || src != obj)
		return EINA_FALSE;
	auto* key = static_cast<Evas_Event_Key_Down*>(event);
	if ((key->event_flags & EVAS_EVENT_FLAG_ON_HOLD) || !isActivationKey(key->key))
		return EINA_FALSE;
	// Marking the event ON_HOLD and returning EINA_TRUE consumes it, so it is not handled a second
	// time further along.
	key->event_flags = static_cast<Evas_Event_Flags>(key->event_flags | EVAS_EVENT_FLAG_ON_HOLD);
	static_cast<CtDrawnButton*>(data)->__click();
	return EINA_TRUE;
}

void CtDrawnButton::__languageChangedCb(void* data, Evas_Object*, void*)
{
	auto* self = static_cast<CtDrawnButton*>(data);
	// Elementary translates the visible label itself; only the accessible name needs the id
	// translated again.
	if (!self->m_textId.empty())
		ctAccessNameId(self->m_button, self->m_textId.c_str());
}

void CtDrawnButton::__delCb(void* data, Evas*, Evas_Object* obj, void*)
{
	// The data key is removed before the object is freed, so __of can no longer return the freed
	// pointer.
	evas_object_data_del(obj, kDrawnButtonKey);
	delete static_cast<CtDrawnButton*>(data);
}
