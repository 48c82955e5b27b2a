/*
 * Builds the one-line date text for an event record: the stored yyyymmdd value in the region's
 * format, a lunar marker, and for a lunar date the next solar day its month and day fall on.
 * nextSolarDay converts today to a lunar year and tries that year and its neighbours through
 * inLunarYear, which calls the lunar-to-Gregorian conversion and falls back to the ordinary month
 * or to the 29th. of() joins storedDate and nextDate and limits the result in bytes, cutting only
 * between characters. Today is passed in, and only the two-argument of() reads the clock, through
 * today().
 */
#include "CtEventDateText.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonRecordUtil.h"

#include <ui_extension.h>

#include <algorithm>

namespace {

// Stored years below this are shown as this year; a stored year of 0 leaves the year out.
const int kMinYear = 1902;
// The whole text stays below this many bytes: of() cuts it to at most 255.
const size_t kMaxDateBytes = 256;

// A struct tm holding a lunar date in the usual layout, with years since 1900 and months from 0,
// and every other field zero. For example, 2026, 8, 15 gives tm_year 126, tm_mon 7 and tm_mday 15.
struct tm lunarTm(int year, int month, int day)
{
	struct tm date = {};
	date.tm_year = year - 1900;
	date.tm_mon = month - 1;
	date.tm_mday = day;
	return date;
}

// True only when the Chinese lunar conversion returns UXT_ERROR_NONE; `leap` selects the leap
// month of that number.
bool toSolar(int lunarYear, int month, int day, bool leap, struct tm* solar)
{
	struct tm lunar = lunarTm(lunarYear, month, day);
	return uxt_util_convert_lunar_time_to_gregorian_time(UXT_CALENDAR_LUNAR_CHINESE, &lunar, leap ? 1 : 0, solar)
		== UXT_ERROR_NONE;
}

// The solar day of a lunar month and day in one lunar year, stepping back to
// the ordinary month and to the 29th where that year lacks what was asked.
CtEventDateText::NextSolarDay inLunarYear(int lunarYear, int month, int day, bool leap)
{
	CtEventDateText::NextSolarDay next;
	struct tm solar = {};
	// Asking for the 1st of the leap month shows whether this lunar year has that leap month at
	// all. If it does not, the ordinary month is used and withoutLeapMonth records this for the
	// text.
	bool leapKept = leap && toSolar(lunarYear, month, 1, true, &solar);
	next.withoutLeapMonth = leap && !leapKept;
	if (toSolar(lunarYear, month, day, leapKept, &solar)) {
		next.found = true;
	} else if (day == 30 && toSolar(lunarYear, month, 29, leapKept, &solar)) {
		next.found = true;
		next.onTheTwentyNinth = true;
	}
	// These are copied even when nothing was found; callers read them only when found is true.
	next.year = solar.tm_year + 1900;
	next.month = solar.tm_mon + 1;
	next.day = solar.tm_mday;
	return next;
}

// The longest prefix of at most `bytes` bytes that ends between characters.
size_t wholeCharactersWithin(const std::string& text, size_t bytes)
{
	// Steps back over UTF-8 continuation bytes (10xxxxxx) so that text[bytes] starts a character
	// and the prefix ends on a whole one. It needs bytes < text.size(); of() calls it only when
	// the text has at least 256 bytes, and passes 255.
	while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
		--bytes;
	return bytes;
}

int dayKey(int year, int month, int day)
{
	// Packs a date into one comparable number: 2026-09-25 becomes 20260925. Later days give larger
	// keys because month and day stay below 100.
	return year * 10000 + month * 100 + day;
}

std::string nextSolarText(CtDetailDataBase* data, const CtEventDateText::NextSolarDay& next)
{
	std::string date = CtCommonGetDatetimeStr(data->getTimeFormatter(), next.year, next.month, next.day);
	// A missing leap month is reported ahead of the 29th fallback when both apply.
	const char* id = next.withoutLeapMonth ? "IDS_PB_SBODY_NEXT_PS_NO_LEAP_MONTH"
		: next.onTheTwentyNinth            ? "IDS_PB_SBODY_NEXT_PS_ON_THE_29TH"
						   : "IDS_PB_SBODY_NEXT_PS";
	std::string text = ContactsCommon::translate(id);
	size_t at = text.find("%s");
	// The date replaces the translation's %s; a translation without one gets the date appended
	// after a space.
	return at == std::string::npos ? text + " " + date : text.replace(at, 2, date);
}

} // namespace

CtEventDateText::NextSolarDay CtEventDateText::nextSolarDay(
	int lunarMonth, int lunarDay, bool leapMonth, const struct tm& today)
{
	NextSolarDay none;
	// An out-of-range month or day returns found = false without calling the conversion.
	WPRET_VM(lunarMonth < 1 || lunarMonth > 12 || lunarDay < 1 || lunarDay > 30, none,
		"Invalid lunar date(mon=%d,day=%d)", lunarMonth, lunarDay);
	struct tm todayLunar = {};
	int ignored = 0;
	// Today's lunar year decides which lunar years are tried; the leap flag for today is not used.
	WPRET_VM(uxt_util_convert_gregorian_time_to_lunar_time(UXT_CALENDAR_LUNAR_CHINESE, &today, &todayLunar, &ignored)
			!= UXT_ERROR_NONE,
		none, "today is not a solar date");
	int todayKey = dayKey(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
	// The lunar year that began before today may still hold the day.
	for (int year = todayLunar.tm_year + 1900 - 1; year <= todayLunar.tm_year + 1900 + 1; ++year) {
		NextSolarDay next = inLunarYear(year, lunarMonth, lunarDay, leapMonth);
		// Today itself counts as the next day, since the keys are compared with >=.
		if (next.found && dayKey(next.year, next.month, next.day) >= todayKey)
			return next;
	}
	return none;
}

struct tm CtEventDateText::today()
{
	time_t now = time(nullptr);
	struct tm today = {};
	// Local time, so "today" follows the device's time zone.
	localtime_r(&now, &today);
	return today;
}

std::string CtEventDateText::of(CtDetailDataBase* data, contacts_record_h event)
{
	return of(data, event, today());
}

std::string CtEventDateText::of(CtDetailDataBase* data, contacts_record_h event, const struct tm& today)
{
	std::string text = storedDate(data, event);
	// A record whose stored date could not be shown gets no next date either.
	std::string next = text.empty() ? std::string() : nextDate(data, event, today);
	if (!next.empty())
		text += " \xC2\xB7 " + next;
	// The text is cut only when it reaches 256 bytes, to at most 255 bytes ending on a whole
	// character.
	if (text.size() >= kMaxDateBytes)
		text.resize(wholeCharactersWithin(text, kMaxDateBytes - 1));
	return text;
}

std::string CtEventDateText::storedDate(CtDetailDataBase* data, contacts_record_h event)
{
	WPRET_VM(!data || !event, std::string(), "Invalid param : data or event");
	int date = data->getEvent(event);
	// The stored value is yyyymmdd: 19900815 gives year 1990, month 8 and day 15. Any value below
	// 10000 gives year 0.
	int year = date / 10000;
	int month = date / 100 % 100;
	int day = date % 100;
	// Only the ranges are checked, so day 31 passes for any month.
	if (month < 1 || month > 12 || day < 1 || day > 31) {
		WERROR("Invalid date(mon=%d,day=%d)", month, day);
		return std::string();
	}
	// Year 0 uses the formatter without a year; a year from 1 to 1901 is shown as 1902.
	std::string text = year == 0
		? CtCommonGetDatetimeStr(data->getTimeFormatterWithoutYear(), year, month, day)
		: CtCommonGetDatetimeStr(data->getTimeFormatter(), std::max(year, kMinYear), month, day);
	// Calendar type 1 is the lunar case, the same test nextDate uses.
	if (data->getCalendarType(event) == 1)
		text += std::string("(") + ContactsCommon::translate("IDS_PB_SBODY_LUNAR_M_STATUS") + ")";
	return text;
}

std::string CtEventDateText::nextDate(CtDetailDataBase* data, contacts_record_h event, const struct tm& today)
{
	WPRET_VM(!data || !event, std::string(), "Invalid param : data or event");
	if (data->getCalendarType(event) != 1)
		return std::string();
	int date = data->getEvent(event);
	// The stored year of a lunar date is not used; only month, day and the leap flag decide the
	// next occurrence.
	NextSolarDay next = nextSolarDay(date / 100 % 100, date % 100, data->getIsLeapMonth(event), today);
	return next.found ? nextSolarText(data, next) : std::string();
}
