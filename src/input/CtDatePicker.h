#ifndef _CT_DATE_PICKER_H_
#define _CT_DATE_PICKER_H_

#include "WControl.h"

#include <ctime>
#include <functional>

// Day, month and year spinners for the date popups (the toolkit's datetime
// needs an input module that not every system has). The day never passes the
// month's last day; the year field can be left out for dates without a year.
// In a popup frame the picker can offer a button switching the shown date
// between the solar and the lunar calendar (with the lunar leap months).
class CtDatePicker : public app_assist::WControl {
public:
	CtDatePicker(const struct tm& date, bool withYear = true);

	// Before create(): the spinners sit in the date popup's frame.
	void setFramed() { m_framed = true; }
	// Before create(): framed, with the calendar switch; `date` given to the
	// constructor is a lunar one when `lunar` (in the leap month when
	// `leapMonth` and that year has one).
	void setCalendarSwitch(bool lunar = false, bool leapMonth = false);

	// The shown date; its year is 0 (tm_year -1900) when the year is left out.
	struct tm getDate() const;
	// The shown date as YYYYMMDD.
	int getDateNumber() const { return dateNumber(getDate()); }
	// Shows `date` without running the changed callback.
	void setDate(const struct tm& date);
	bool hasYear() const { return m_withYear; }
	// Runs after each change made on the spinners.
	void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }

	// The calendar of the shown date; solar without the switch.
	bool isLunar() const { return m_lunar; }
	// Whether the shown lunar month is a leap month (never for a solar date).
	bool isLeapMonth() const { return m_lunar && m_leapMonth; }
	// Null without the switch (or before create()).
	Evas_Object* getCalendarButton() const { return m_calendarButton; }

	Evas_Object* getDaySpinner() const { return m_day; }
	Evas_Object* getMonthSpinner() const { return m_month; }
	// Null when the year is left out.
	Evas_Object* getYearSpinner() const { return m_year; }

	static int daysInMonth(int year, int month);
	// `date` as YYYYMMDD, the way events are stored.
	static int dateNumber(const struct tm& date);
	// Today at noon, week and year days filled in.
	static struct tm today();
	// `date` at noon with its week and year days filled in (the lunar conversion needs them).
	static struct tm withWeekDays(struct tm date);

protected:
	~CtDatePicker() override = default;
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;

private:
	Evas_Object* __createSpinners(Evas_Object* parent);
	Evas_Object* __createFrame(Evas_Object* parent, Evas_Object* spinners);
	Evas_Object* __addSpinner(Evas_Object* box, int min, int max, int value);
	void __onSpinnerChanged();
	void __switchCalendar();
	void __updateCalendarButton();
	static void __spinnerChangedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __calendarClickedCb(void* data, Evas_Object* obj, void* eventInfo);

	struct tm m_start;
	bool m_withYear;
	bool m_framed = false;
	bool m_calendarSwitch = false;
	bool m_lunar = false;
	bool m_leapMonth = false;
	std::function<void()> m_changed;
	Evas_Object* m_day = nullptr;
	Evas_Object* m_month = nullptr;
	Evas_Object* m_year = nullptr;
	Evas_Object* m_calendarButton = nullptr;
};

#endif
