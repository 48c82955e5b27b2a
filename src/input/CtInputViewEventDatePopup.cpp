/*
 * A popup with a date picker that starts at today, plus Cancel and Set buttons. Set passes the
 * picker's date number, lunar flag and leap-month flag to the callback given at construction.
 */
#include "CtInputViewEventDatePopup.h"

#include "ContactsDebug.h"
#include "CtDatePicker.h"

CtInputViewEventDatePopup::CtInputViewEventDatePopup(bool lunarSupported, SetCallback onSet)
	: m_isLunarSupported(lunarSupported), m_onSet(std::move(onSet))
{
	setTextTranslatable("contacts");
	setTitle("IDS_ST_BODY_SET_DATE");
	setContent([this](Evas_Object* parent) { return __createPicker(parent); });
	addButton("IDS_PB_BUTTON_CANCEL", nullptr);
	addButton("IDS_PB_SK_SET", [this](bool*) { __onSet(); });
}

Evas_Object* CtInputViewEventDatePopup::__createPicker(Evas_Object* parent)
{
	auto* picker = new CtDatePicker(CtDatePicker::today());
	if (m_isLunarSupported)
		picker->setCalendarSwitch();
	picker->create(parent, nullptr);
	// Kept as a weak pointer, so __onSet finds null and does nothing once the picker is gone.
	m_picker = picker->getWeakPtr();
	return picker->getEvasObj();
}

void CtInputViewEventDatePopup::__onSet()
{
	auto* picker = static_cast<CtDatePicker*>(m_picker.lock().get());
	WPRET_M(!picker, "picker is NULL");
	if (m_onSet)
		m_onSet(picker->getDateNumber(), picker->isLunar(), picker->isLeapMonth());
}
