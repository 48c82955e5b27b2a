#ifndef _CT_EVENT_DATE_POPUP_H_
#define _CT_EVENT_DATE_POPUP_H_

#include "WPopup.h"

#include <functional>
#include <memory>

class CtDatePicker;

// The date of a new event of a contact or the profile: day, month and year
// pickers (starting on today) and, where the country uses the lunar
// calendar, a button switching between the solar and the lunar calendar.
// Set hands over the date (YYYYMMDD), whether it is lunar and whether the
// month is a leap month.
class CtEventDatePopup : public app_assist::WPopup {
public:
	using SetCallback = std::function<void(int date, bool lunar, bool isLeapMonth)>;

	// `framed`: the pickers without the calendar button sit in a frame.
	CtEventDatePopup(bool lunarAllowed, bool framed, SetCallback onSet);

	// The date shown, as YYYYMMDD.
	int getDate() const;
	// The solar/lunar button; null where the lunar calendar is not used.
	Evas_Object* getCalendarButton() const;
	CtDatePicker* getPicker() const;

protected:
	~CtEventDatePopup() override = default;

private:
	Evas_Object* __createContent(Evas_Object* parent);
	void __set();

	bool m_lunarAllowed;
	bool m_framed;
	SetCallback m_onSet;
	std::weak_ptr<app_assist::WControl> m_picker;
};

#endif
