/*
 * Keeps at most one undo notice per application. show() finds the window of the given object,
 * destroys the notice already shown, and creates a popup that its Undo button or its timer ends.
 * The shown notice is tracked by a weak pointer, so getShown() returns null once the notice is
 * destroyed or being destroyed. showForLastLink() reads the store's undo token before showing and
 * captures it by value in the undo action.
 */
#include "CtUndoToast.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"

#include <contacts.h>

#include <cstdlib>
#include <memory>

namespace {

// Low on the window, where status notices show, above the buttons that
// screens keep at the bottom edge.
constexpr double kVerticalAlign = 0.8;

// Weak, so tracking the notice does not extend its lifetime.
std::weak_ptr<app_assist::WControl>& shownToast()
{
	static std::weak_ptr<app_assist::WControl> shown;
	return shown;
}

} // namespace

CtUndoToast::CtUndoToast(std::string text, UndoAction undo)
	: m_text(std::move(text))
	, m_undo(std::move(undo))
{
}

CtUndoToast::~CtUndoToast() = default;

CtUndoToast* CtUndoToast::show(Evas_Object* anyObject, const std::string& text, UndoAction undo)
{
	Evas_Object* window = anyObject ? elm_object_top_widget_get(anyObject) : nullptr;
	WPRET_VM(!window, nullptr, "* Critical * no window for the undo notice");
	// The previous notice is destroyed before the new one is made, so no more than one is shown.
	if (CtUndoToast* before = getShown())
		before->destroy();
	auto* toast = new CtUndoToast(text, std::move(undo));
	// When creation fails, nothing is tracked and null is returned.
	if (!toast->create(window, nullptr))
		return nullptr;
	shownToast() = toast->getWeakPtr();
	return toast;
}

CtUndoToast* CtUndoToast::showForLastLink(Evas_Object* anyObject, const char* textId)
{
	int token = 0;
	// The token is read at once, before a later link can change it.
	int err = contacts_person_get_link_undo_token(&token);
	WPRET_VM(err != CONTACTS_ERROR_NONE, nullptr, "contacts_person_get_link_undo_token() Failed(%d)", err);
	return show(anyObject, ContactsCommon::translate(textId), [token](Evas_Object*) {
		int err = contacts_person_undo_link(token);
		if (err == CONTACTS_ERROR_NONE)
			return;
		WWARNING("contacts_person_undo_link() Failed(%d)", err);
		// A failed undo is logged and reported to the person by a notice.
		ctCommonPostNotice("IDS_PB_TPOP_UNABLE_TO_UNDO_CONTACTS_CHANGED_SINCE");
	});
}

CtUndoToast* CtUndoToast::getShown()
{
	std::shared_ptr<app_assist::WControl> shown = shownToast().lock();
	return shown && !shown->isDestroying() ? static_cast<CtUndoToast*>(shown.get()) : nullptr;
}

Evas_Object* CtUndoToast::onCreate(Evas_Object* parent, void*)
{
	Evas_Object* popup = elm_popup_add(parent);
	WPRET_VM(!popup, nullptr, "elm_popup_add() failed");
	elm_object_style_set(popup, "toast");
	elm_popup_align_set(popup, 0.5, kVerticalAlign);
	// Events pass through to the screen below, except on the notice itself.
	elm_popup_allow_events_set(popup, EINA_TRUE);
	// The text becomes markup so that characters such as < and & show as typed; a null result
	// shows as empty text.
	char* markup = elm_entry_utf8_to_markup(m_text.c_str());
	elm_object_text_set(popup, markup ? markup : "");
	free(markup);
	ctAccessName(popup, m_text, CtAccessRole::Notification);

	Evas_Object* undo = elm_button_add(popup);
	elm_object_style_set(undo, "popup");
	elm_object_text_set(undo, ContactsCommon::translate("IDS_PB_BUTTON_UNDO"));
	evas_object_smart_callback_add(undo, "clicked", __undoClickedCb, this);
	elm_object_part_content_set(popup, "button1", undo);

	// Returning false makes the timer end after its one run.
	m_timer = app_assist::WUiTimer::addTimer(kSeconds, [this](void*) {
		destroy();
		return false;
	}, nullptr, this);
	evas_object_show(popup);
	return popup;
}

void CtUndoToast::__undoClickedCb(void* data, Evas_Object* obj, void*)
{
	WHIT();
	auto* self = static_cast<CtUndoToast*>(data);
	// A tap that arrives while the notice is being torn down does nothing.
	if (self->isDestroying())
		return;
	// The action and the window are taken before destroy(), which may free this; the action then
	// runs once, with the notice already gone.
	UndoAction undo = std::move(self->m_undo);
	Evas_Object* window = elm_object_top_widget_get(obj);
	self->destroy();
	if (undo)
		undo(window);
}
