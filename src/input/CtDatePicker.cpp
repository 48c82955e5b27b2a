/*
 * Builds day, month and optional year spinners in the region's date order, either bare or inside a
 * popup layout with a solar/lunar switch. Each spinner change keeps the day within its month,
 * refreshes the lunar leap flag and then runs the owner's callback; setDate silences that callback
 * while it writes. The calendar button converts the shown date with the platform's Chinese lunar
 * routines. Dates travel as struct tm at noon.
 */
#include "CtDatePicker.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "RegionDateFormat.h"

#include <ui_extension.h>

#include <string>

namespace {

constexpr int kFirstYear = 1902;
constexpr int kLastYear = 2037;
constexpr int kLeapYear = 2000; // the day of a date without year may be 29 February
constexpr int kSpinnerWidth = 84;

// The month's name in the user's language ("Jan", ...).
std::string monthName(int month, const char* format = "%b")
{
	// Any year serves here: only the month goes into the name.
	struct tm tm = {};
	tm.tm_year = 100;
	tm.tm_mon = month - 1;
	tm.tm_mday = 1;
	char name[64] = {0};
	strftime(name, sizeof(name), format, &tm);
	return name;
}

int clamp(int value, int min, int max)
{
	return value < min ? min : value > max ? max : value;
}

bool hasLeapMonth(const struct tm& lunar)
{
	return uxt_util_is_leap_month_possible(UXT_CALENDAR_LUNAR_CHINESE, &lunar) == 1;
}

} // namespace

CtDatePicker::CtDatePicker(const struct tm& date, bool withYear)
	: m_start(date), m_withYear(withYear)
{
}

void CtDatePicker::setCalendarSwitch(bool lunar, bool leapMonth)
{
	// The switch needs the frame's button slot, so it also makes the picker framed.
	m_framed = m_calendarSwitch = true;
	m_lunar = lunar;
	// A stored leap flag holds only where that year has the leap month.
	m_leapMonth = lunar && leapMonth && hasLeapMonth(withWeekDays(m_start));
}

int CtDatePicker::daysInMonth(int year, int month)
{
	static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	// 2000 is a leap year and 1900 is not; a month outside 1 to 12 is clamped first, so 13 reads
	// as December.
	bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
	month = clamp(month, 1, 12);
	return month == 2 && leap ? 29 : days[month - 1];
}

struct tm CtDatePicker::today()
{
	time_t now = time(nullptr);
	struct tm tm = {};
	localtime_r(&now, &tm);
	return withWeekDays(tm);
}

struct tm CtDatePicker::withWeekDays(struct tm date)
{
	// Noon keeps a daylight-saving shift from moving the date to another day; tm_isdst -1 lets
	// mktime find the offset itself.
	date.tm_hour = 12;
	date.tm_min = date.tm_sec = 0;
	date.tm_isdst = -1;
	// mktime fills tm_wday and tm_yday and normalizes fields that overflow, such as day 32.
	mktime(&date);
	return date;
}

Evas_Object* CtDatePicker::onCreate(Evas_Object* parent, void*)
{
	Evas_Object* frame = m_framed ? ctCommonCreateLayout(parent, "contacts/contacts.edj", "popup_input_date") : nullptr;
	if (m_framed && !frame)
		WERROR("ctCommonCreateLayout() is fail");
	Evas_Object* spinners = __createSpinners(frame ? frame : parent);
	// Runs after the spinners exist, so the start date is clamped into their ranges and shown
	// without the changed callback.
	setDate(m_start);
	return frame ? __createFrame(frame, spinners) : spinners;
}

Evas_Object* CtDatePicker::__createSpinners(Evas_Object* parent)
{
	Evas_Object* box = elm_box_add(parent);
	elm_box_horizontal_set(box, EINA_TRUE);
	elm_box_padding_set(box, ELM_SCALE_SIZE(8), 0);
	evas_object_size_hint_weight_set(box, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(box, EVAS_HINT_FILL, EVAS_HINT_FILL);
	// The spinners stand in the order the region writes a date.
	for (char field : ct::i18n::dateFieldOrder()) {
		if (field == 'd') {
			m_day = __addSpinner(box, 1, 31, 1);
			ctAccessNameId(m_day, "IDS_PB_ACCESS_DAY");
		} else if (field == 'm') {
			m_month = __addSpinner(box, 1, 12, 1);
			ctAccessNameId(m_month, "IDS_PB_ACCESS_MONTH");
			std::vector<std::string> spoken;
			for (int month = 1; month <= 12; ++month) {
				elm_spinner_special_value_add(m_month, month, monthName(month).c_str());
				spoken.push_back(monthName(month, "%B"));
			}
			ctAccessReadSpinnerNames(m_month, 1, std::move(spoken));
		} else if (field == 'y' && m_withYear) {
			m_year = __addSpinner(box, kFirstYear, kLastYear, kFirstYear);
			ctAccessNameId(m_year, "IDS_PB_ACCESS_YEAR");
		}
	}
	evas_object_show(box);
	return box;
}

Evas_Object* CtDatePicker::__createFrame(Evas_Object* frame, Evas_Object* spinners)
{
	elm_object_part_content_set(frame, "elm.swallow.content", spinners);
	if (m_calendarSwitch) {
		m_calendarButton = uxt_button_add(frame, "on_gradient_bg");
		evas_object_smart_callback_add(m_calendarButton, "clicked", __calendarClickedCb, this);
		elm_object_part_content_set(frame, "elm.button", m_calendarButton);
		__updateCalendarButton();
	}
	return frame;
}

Evas_Object* CtDatePicker::__addSpinner(Evas_Object* box, int min, int max, int value)
{
	Evas_Object* spinner = elm_spinner_add(box);
	// Arrows above and under the value: each a finger wide and high.
	elm_object_style_set(spinner, "vertical");
	elm_spinner_min_max_set(spinner, min, max);
	elm_spinner_step_set(spinner, 1);
	elm_spinner_wrap_set(spinner, EINA_TRUE);
	elm_spinner_label_format_set(spinner, "%.0f");
	elm_spinner_value_set(spinner, value);
	evas_object_size_hint_min_set(spinner, ELM_SCALE_SIZE(kSpinnerWidth), 0);
	evas_object_size_hint_weight_set(spinner, EVAS_HINT_EXPAND, 0.0);
	evas_object_size_hint_align_set(spinner, EVAS_HINT_FILL, 0.5);
	evas_object_smart_callback_add(spinner, "changed", __spinnerChangedCb, this);
	elm_box_pack_end(box, spinner);
	evas_object_show(spinner);
	ctAccessHideInside(spinner);
	return spinner;
}

struct tm CtDatePicker::getDate() const
{
	struct tm date = {};
	// Before create() there are no spinners, so the stored start date is returned as given.
	if (!m_day || !m_month)
		return m_start;
	// Without a year spinner tm_year is -1900, which is year 0; the week days are not filled.
	date.tm_year = m_year ? static_cast<int>(elm_spinner_value_get(m_year)) - 1900 : -1900;
	date.tm_mon = static_cast<int>(elm_spinner_value_get(m_month)) - 1;
	date.tm_mday = static_cast<int>(elm_spinner_value_get(m_day));
	date.tm_hour = 12;
	return date;
}

int CtDatePicker::dateNumber(const struct tm& date)
{
	// 15 March 1990 (tm_year 90, tm_mon 2) gives 19900000 + 300 + 15 = 19900315; a date without
	// year gives 315.
	return (date.tm_year + 1900) * 10000 + (date.tm_mon + 1) * 100 + date.tm_mday;
}

void CtDatePicker::setDate(const struct tm& date)
{
	m_start = date;
	WPRET_M(!m_day || !m_month, "picker is not created");
	// Without a year the day is checked against the leap year 2000, so 29 February stays possible.
	int year = m_year ? clamp(date.tm_year + 1900, kFirstYear, kLastYear) : kLeapYear;
	int month = clamp(date.tm_mon + 1, 1, 12);
	for (Evas_Object* spinner : {m_day, m_month, m_year})
		if (spinner)
			evas_object_smart_callback_del_full(spinner, "changed", __spinnerChangedCb, this);
	if (m_year)
		elm_spinner_value_set(m_year, year);
	elm_spinner_value_set(m_month, month);
	// The day is cut to the month's last day: 31 April 2023 shows as 30 April.
	elm_spinner_value_set(m_day, clamp(date.tm_mday, 1, daysInMonth(year, month)));
	for (Evas_Object* spinner : {m_day, m_month, m_year})
		if (spinner)
			evas_object_smart_callback_add(spinner, "changed", __spinnerChangedCb, this);
}

// No 31 February: the day follows the month and the year; a lunar month may be a leap one.
void CtDatePicker::__onSpinnerChanged()
{
	struct tm date = getDate();
	// 31 January turned to February 2023 gives lastDay 28, so setDate writes 28 February without
	// re-entering this method.
	int lastDay = daysInMonth(m_year ? date.tm_year + 1900 : kLeapYear, date.tm_mon + 1);
	if (date.tm_mday > lastDay) {
		date.tm_mday = lastDay;
		setDate(date);
	}
	if (m_lunar)
		m_leapMonth = hasLeapMonth(date);
	if (m_changed)
		m_changed();
}

void CtDatePicker::__switchCalendar()
{
	// The platform conversion needs the week and year days that withWeekDays fills in.
	struct tm shown = withWeekDays(getDate());
	struct tm converted = {};
	int err;
	if (m_lunar) {
		err = uxt_util_convert_lunar_time_to_gregorian_time(UXT_CALENDAR_LUNAR_CHINESE, &shown, m_leapMonth,
				&converted);
	} else {
		int leap = 0;
		// Converting to lunar reports whether the result falls in a leap month; that becomes the
		// flag for the shown lunar date.
		err = uxt_util_convert_gregorian_time_to_lunar_time(UXT_CALENDAR_LUNAR_CHINESE, &shown, &converted, &leap);
		if (err == UXT_ERROR_NONE)
			m_leapMonth = leap == 1;
	}
	// On a failed conversion the calendar, the flag and the shown date all stay as they were.
	if (err != UXT_ERROR_NONE) {
		WFAILED(m_lunar ? "uxt_util_convert_lunar_time_to_gregorian_time"
				: "uxt_util_convert_gregorian_time_to_lunar_time", err);
		return;
	}
	// Flipped before setDate, which skips the changed callback, so a switch is not reported as a
	// change.
	m_lunar = !m_lunar;
	setDate(converted);
	__updateCalendarButton();
}

// The button names the calendar the spinners show.
void CtDatePicker::__updateCalendarButton()
{
	if (m_calendarButton)
		elm_object_domain_translatable_text_set(m_calendarButton, "contacts",
				m_lunar ? "IDS_PB_ACBUTTON_LUNAR_ABB" : "IDS_PB_ACBUTTON_SOLAR_ABB");
}

void CtDatePicker::__spinnerChangedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtDatePicker*>(data)->__onSpinnerChanged();
}

void CtDatePicker::__calendarClickedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtDatePicker*>(data)->__switchCalendar();
}
