/*
 * Builds a popup whose content is a date picker starting on today. Where lunar dates are allowed
 * the picker gets a solar/lunar switch; otherwise it gets a framed look. Set reads the picker and
 * hands the date, the calendar type and the leap-month flag to the callback given at construction.
 * Cancel only closes the popup.
 */
#include "CtMyProfileDatePopup.h"

#include "ContactsDebug.h"
#include "CtDatePicker.h"

CtMyProfileDatePopup::CtMyProfileDatePopup(bool lunarAllowed, SetCallback onSet)
	: m_lunarAllowed(lunarAllowed), m_onSet(std::move(onSet))
{
	setTextTranslatable("contacts");
	setTitle("IDS_ST_BODY_SET_DATE");
	setContent([this](Evas_Object* parent) { return __createContent(parent); });
	addButton("IDS_PB_BUTTON_CANCEL", nullptr);
	addButton("IDS_PB_SK_SET", [this](bool*) { __set(); });
}

Evas_Object* CtMyProfileDatePopup::__createContent(Evas_Object* parent)
{
	auto* picker = new CtDatePicker(CtDatePicker::today());
	if (m_lunarAllowed)
		picker->setCalendarSwitch();
	else
		picker->setFramed();
	// The picker is held weakly because the popup does not own it. Once the picker is gone,
	// getDate falls back to today and the other getters give null or false.
	m_picker = picker->getWeakPtr();
	picker->create(parent, nullptr);
	return picker->getEvasObj();
}

CtDatePicker* CtMyProfileDatePopup::getPicker() const
{
	return static_cast<CtDatePicker*>(m_picker.lock().get());
}

Evas_Object* CtMyProfileDatePopup::getCalendarButton() const
{
	CtDatePicker* picker = getPicker();
	return picker ? picker->getCalendarButton() : nullptr;
}

int CtMyProfileDatePopup::getDate() const
{
	CtDatePicker* picker = getPicker();
	return CtDatePicker::dateNumber(picker ? picker->getDate() : CtDatePicker::today());
}

void CtMyProfileDatePopup::__set()
{
	WPRET_M(!m_onSet, "data is NULL");
	CtDatePicker* picker = getPicker();
	m_onSet(getDate(), picker && picker->isLunar() ? 1 : 0, picker && picker->isLeapMonth());
}
