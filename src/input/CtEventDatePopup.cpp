/*
 * Builds a date popup whose content is a CtDatePicker, made only when the popup creates its
 * content, and reports the picked date through the callback given at construction when Set is
 * pressed. The picker is held only through a weak pointer, so each getter checks it and falls back
 * to today or to null once the picker is gone.
 */
#include "CtEventDatePopup.h"

#include "ContactsDebug.h"
#include "CtDatePicker.h"

CtEventDatePopup::CtEventDatePopup(bool lunarAllowed, bool framed, SetCallback onSet)
	: m_lunarAllowed(lunarAllowed), m_framed(framed), m_onSet(std::move(onSet))
{
	setTextTranslatable("contacts");
	setTitle("IDS_ST_BODY_SET_DATE");
	setContent([this](Evas_Object* parent) { return __createContent(parent); });
	addButton("IDS_PB_BUTTON_CANCEL", nullptr);
	addButton("IDS_PB_SK_SET", [this](bool*) { __set(); });
}

Evas_Object* CtEventDatePopup::__createContent(Evas_Object* parent)
{
	auto* picker = new CtDatePicker(CtDatePicker::today());
	// The calendar switch wins over the frame: when lunar is allowed, `framed` is ignored.
	if (m_lunarAllowed)
		picker->setCalendarSwitch();
	else if (m_framed)
		picker->setFramed();
	m_picker = picker->getWeakPtr();
	picker->create(parent, nullptr);
	return picker->getEvasObj();
}

CtDatePicker* CtEventDatePopup::getPicker() const
{
	return static_cast<CtDatePicker*>(m_picker.lock().get());
}

Evas_Object* CtEventDatePopup::getCalendarButton() const
{
	CtDatePicker* picker = getPicker();
	return picker ? picker->getCalendarButton() : nullptr;
}

int CtEventDatePopup::getDate() const
{
	CtDatePicker* picker = getPicker();
	return CtDatePicker::dateNumber(picker ? picker->getDate() : CtDatePicker::today());
}

void CtEventDatePopup::__set()
{
	WPRET_M(!m_onSet, "data is NULL");
	CtDatePicker* picker = getPicker();
	m_onSet(getDate(), picker && picker->isLunar(), picker && picker->isLeapMonth());
}
