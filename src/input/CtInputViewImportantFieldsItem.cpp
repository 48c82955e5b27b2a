/*
 * A row of add buttons for the edit list, one per Button value. The buttons are built in parts
 * elm.icon.1 to elm.icon.4 from a fixed table of part, label and icon. Each button's callback data
 * is a Slot holding the row and its index, so a single static handler runs the function that
 * matches the index. A button is disabled when its own flag or the profile-sharing flag is set;
 * the setters update a shown button through its watch.
 */
#include "CtInputViewImportantFieldsItem.h"

#include "ContactsDebug.h"
#include "CtCommonWidgetUtil.h"
#include "CtDrawnButton.h"

#include <cstring>

namespace {

struct ButtonInfo {
	const char* part;
	const char* textId;
	const char* icon;
};

const ButtonInfo kButtons[] = {
	{"elm.icon.1", "IDS_PB_BUTTON_PHONE", "contacts_circle_btn_ic_call.png"},
	{"elm.icon.2", "IDS_PB_BUTTON_EMAIL_ABB3", "contacts_circle_btn_ic_email.png"},
	{"elm.icon.3", "IDS_PB_BUTTON_NOTES", "contacts_circle_btn_ic_note.png"},
	{"elm.icon.4", "IDS_PB_BUTTON_MORE", "contacts_circle_btn_ic_more.png"},
};

} // namespace

CtInputViewImportantFieldsItem::CtInputViewImportantFieldsItem(std::array<std::function<void()>, BUTTON_COUNT> pressed)
	: m_pressed(std::move(pressed))
{
	for (int i = 0; i < BUTTON_COUNT; ++i)
		m_slots[i] = {this, static_cast<Button>(i)};
}

Elm_Genlist_Item_Class* CtInputViewImportantFieldsItem::getItemClassStatic()
{
	static Elm_Genlist_Item_Class* itc = createItemClass("input.4icon");
	return itc;
}

void CtInputViewImportantFieldsItem::setButtonDisabled(Button button, bool disabled)
{
	// Stored even while no button is shown, so the next getContent applies it.
	m_disabled[button] = disabled;
	if (m_buttons[button])
		elm_object_disabled_set(m_buttons[button].get(), isButtonDisabled(button) ? EINA_TRUE : EINA_FALSE);
}

void CtInputViewImportantFieldsItem::setProfileSharing(bool sharing)
{
	m_profileSharing = sharing;
	// Re-applies every stored flag, so each shown button picks up the new sharing state.
	for (int i = 0; i < BUTTON_COUNT; ++i)
		setButtonDisabled(static_cast<Button>(i), m_disabled[i]);
}

Evas_Object* CtInputViewImportantFieldsItem::getContent(Evas_Object* genlist, const char* part)
{
	for (int i = 0; i < BUTTON_COUNT; ++i) {
		if (strcmp(part, kButtons[i].part) != 0)
			continue;
		Evas_Object* button = CtDrawnButton::create(genlist, "circle", __clickedCb, &m_slots[i]);
		WPRET_VM(!button, nullptr, "CtDrawnButton::create() failed");
		CtDrawnButton::setTranslatableText(button, "contacts", kButtons[i].textId);
		CtDrawnButton::setIcon(button, ctCommonCreateImage(button, "contacts/image_layout.edj", kButtons[i].icon, "F032L3"));
		elm_object_disabled_set(button, isButtonDisabled(static_cast<Button>(i)) ? EINA_TRUE : EINA_FALSE);
		// Watched so setButtonDisabled can reach the button while it exists.
		m_buttons[i].watch(button);
		// Made to measure the row, the button is shown as it is.
		return keepMeasured(genlist, part, button);
	}
	return nullptr;
}

void CtInputViewImportantFieldsItem::__clickedCb(void* data, Evas_Object*, void*)
{
	auto* slot = static_cast<Slot*>(data);
	// An empty function leaves the press without effect.
	if (slot->row->m_pressed[slot->button])
		slot->row->m_pressed[slot->button]();
}
