/*
 * A detail row for one event date. The date is stored as one integer whose digits split as year,
 * month and day. hasCalendarDate rejects impossible dates, and only valid dates are shown or
 * copied. A lunar calendar type switches the item style and text parts, and allows any day up to
 * 30. The shown text is the stored date plus, when CtEventDateText gives one, the next date on a
 * second line.
 */
#include "CtDetailViewEventItem.h"

#include "ContactsDebug.h"
#include "CtCommonRecordUtil.h"
#include "CtEventDateText.h"

#include <cstring>

namespace {

const int kMaxLunarDay = 30;

bool isLeapYear(int year)
{
	return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of a solar month; a February without a year has its 29th.
int daysInMonth(int year, int month)
{
	// Indexed by month - 1; hasCalendarDate checks that the month is 1 to 12 before calling.
	static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	// Year 0 means no year is stored, so February keeps its 29th.
	if (month == 2 && year != 0 && !isLeapYear(year))
		return 28;
	return days[month - 1];
}

} // namespace

bool CtDetailViewEventItem::hasCalendarDate(CtDetailDataBase* data, contacts_record_h record)
{
	WPRET_VM(!data || !record, false, "Invalid param : data or record");
	int date = data->getEvent(record);
	// For example, 20240229 splits into 2024, 2 and 29 and is valid, since 2024 is a leap year.
	// 20230229 fails because February 2023 has 28 days. 229 gives year 0 and stays valid.
	int year = date / 10000;
	int month = date / 100 % 100;
	int day = date % 100;
	// A calendar type of 1 counts as lunar here and in isLunar.
	bool lunar = data->getCalendarType(record) == 1;
	bool valid = date > 0 && month >= 1 && month <= 12 && day >= 1
		&& day <= (lunar ? kMaxLunarDay : daysInMonth(year, month));
	if (!valid)
		WERROR("Invalid date(mon=%d,day=%d)", month, day);
	return valid;
}

CtDetailViewEventItem::CtDetailViewEventItem(CtDetailDataBase* data, contacts_record_h record)
	: CtDetailViewGenlistItem(data), m_record(record)
{
}

std::string CtDetailViewEventItem::getCopyText()
{
	if (!hasCalendarDate(getData(), m_record))
		return std::string();
	return CtEventDateText::of(getData(), m_record);
}

bool CtDetailViewEventItem::isLunar()
{
	return getData()->getCalendarType(m_record) == 1;
}

const char* CtDetailViewEventItem::getItemStyle()
{
	// The style and both part names all depend on the same isLunar check, so the parts always
	// match the style in use.
	return isLunar() ? "detail/multiline_main.sub" : "detail/2line.bottom";
}

const char* CtDetailViewEventItem::labelPart()
{
	return isLunar() ? "elm.text.sub" : "elm.text.sub.left.top";
}

const char* CtDetailViewEventItem::datePart()
{
	return isLunar() ? "elm.text.multiline" : "elm.text.main.left.bottom";
}

std::string CtDetailViewEventItem::getText(const char* part)
{
	if (strcmp(part, labelPart()) == 0) {
		int type = getData()->getDataType(m_record, _contacts_event.type);
		return typeLabel(CtCommonGetEventTypeStr(m_record, type));
	}
	// Any part other than the date part, and any invalid date, gives an empty string.
	if (strcmp(part, datePart()) != 0 || !hasCalendarDate(getData(), m_record))
		return std::string();
	std::string date = toMarkup(CtEventDateText::storedDate(getData(), m_record).c_str());
	// The next date is computed from today's date, so the second line changes with the day the row
	// is drawn.
	std::string next = CtEventDateText::nextDate(getData(), m_record, CtEventDateText::today());
	if (!next.empty())
		date += "<br/>" + toMarkup(next.c_str());
	return highlightMain(date);
}

Evas_Object* CtDetailViewEventItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "copy.text.area") == 0)
		return createCopyArea(genlist, datePart());
	return nullptr;
}

void CtDetailViewEventItem::onSelect(Elm_Object_Item* item)
{
	// A tap only clears the selection; this row has no tap action.
	elm_genlist_item_selected_set(item, EINA_FALSE);
}
