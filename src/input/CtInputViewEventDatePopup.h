#ifndef _CT_INPUT_VIEW_EVENT_DATE_POPUP_H_
#define _CT_INPUT_VIEW_EVENT_DATE_POPUP_H_

#include "WPopup.h"

#include <functional>
#include <memory>

// The "Set date" popup of a new event: a date picker starting today, with
// the solar/lunar switch where the lunar calendar is used. Set hands the
// turned date (yyyymmdd) to the form.
class CtInputViewEventDatePopup : public app_assist::WPopup {
public:
	using SetCallback = std::function<void(int date, bool lunar, bool leapMonth)>;

	CtInputViewEventDatePopup(bool lunarSupported, SetCallback onSet);

private:
	Evas_Object* __createPicker(Evas_Object* parent);
	void __onSet();

	bool m_isLunarSupported;
	SetCallback m_onSet;
	std::weak_ptr<app_assist::WControl> m_picker;
};

#endif
