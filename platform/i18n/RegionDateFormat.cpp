/*
 * Reads the region format from vconf, turns it into a locale name, and builds event-date
 * formatters, date field orders and formatted event dates from it. regionFormat is the locale that
 * createEventDateFormatter and dateFieldOrder use whenever their locale argument is empty, and any
 * failure to read or check the key gives en_US. An event date travels as a YYYYMMDD integer:
 * formatEventDate splits it, eventDayToUdate turns the day into noon UTC, and a formatter that
 * createEventDateFormatter made in UTC prints it, so the shown day matches the stored one.
 */
#include "RegionDateFormat.h"

#include "ContactsDebug.h"
#include "vconf.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace ct::i18n {
namespace {

const char* const kDefaultRegion = "en_US";
// A leap year standing in for "no year".
const int kYearlessYear = 2000;

// Letters, digits, '_', '-' and '@=' for ICU keywords; anything else is garbage.
bool isPlausibleLocale(const std::string& name)
{
	// The first character must be a letter, and names longer than 64 characters are refused:
	// "en_US" passes, while "" and "1en" give false.
	if (name.empty() || name.size() > 64 || !isalpha((unsigned char)name[0]))
		return false;
	for (char c : name) {
		if (!isalnum((unsigned char)c) && c != '_' && c != '-' && c != '@' && c != '=' && c != ';')
			return false;
	}
	return true;
}

} // namespace

std::string regionFormat()
{
	char* value = vconf_get_str(VCONFKEY_REGIONFORMAT);
	if (!value) {
		WWARNING("vconf_get_str(%s) failed; using %s", VCONFKEY_REGIONFORMAT, kDefaultRegion);
		return kDefaultRegion;
	}
	std::string name(value);
	free(value);
	// The suffix is cut before the check because '.' is not an allowed character: "de_DE.UTF-8"
	// becomes "de_DE".
	size_t dot = name.find('.');
	if (dot != std::string::npos)
		name.erase(dot);
	if (!isPlausibleLocale(name)) {
		WERROR("bad region format '%s'; using %s", name.c_str(), kDefaultRegion);
		return kDefaultRegion;
	}
	return name;
}

i18n_udate_h createEventDateFormatter(Year year, const std::string& locale)
{
	std::string name = locale.empty() ? regionFormat() : locale;
	const char* skeleton = year == Year::Shown ? "yMMMd" : "MMMd";
	i18n_udate_h formatter = nullptr;
	// The zone is fixed to "UTC" because eventDayToUdate gives noon UTC; any other zone could show
	// a different day.
	int err = i18n_udate_create_from_skeleton(skeleton, name.c_str(), "UTC", &formatter);
	if (err != I18N_ERROR_NONE) {
		WFAILED("i18n_udate_create_from_skeleton", err);
		return nullptr;
	}
	return formatter;
}

std::string dateFieldOrder(const std::string& locale)
{
	const std::string fallback = "dmy";
	std::string name = locale.empty() ? regionFormat() : locale;
	UErrorCode status = U_ZERO_ERROR;
	std::unique_ptr<icu::DateTimePatternGenerator> generator(
		icu::DateTimePatternGenerator::createInstance(icu::Locale(name.c_str()), status));
	if (U_FAILURE(status) || !generator) {
		WFAILED("icu::DateTimePatternGenerator::createInstance", status);
		return fallback;
	}
	icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString("yMMMd"), status);
	if (U_FAILURE(status)) {
		WFAILED("icu::DateTimePatternGenerator::getBestPattern", status);
		return fallback;
	}
	std::string order;
	bool quoted = false;
	// Text between single quotes is literal and skipped; d, M or L, and y become 'd', 'm' and 'y',
	// and each is kept only the first time it appears. For en_US the pattern "MMM d, y" gives
	// "mdy".
	for (int32_t i = 0; i < pattern.length(); ++i) {
		char16_t c = pattern.charAt(i);
		if (c == u'\'') {
			quoted = !quoted;
			continue;
		}
		// An escaped quote ('') toggles quoted twice, so it leaves the quoted state as it was.
		char field = quoted ? 0 : c == u'd' ? 'd' : (c == u'M' || c == u'L') ? 'm' : c == u'y' ? 'y' : 0;
		if (field && order.find(field) == std::string::npos)
			order += field;
	}
	// A pattern that lacks one of the three fields gives fewer than three letters and falls back
	// to "dmy".
	return order.size() == 3 ? order : fallback;
}

bool eventDayToUdate(int year, int month, int day, i18n_udate* out)
{
	// This is only a coarse range check. A day past the month's end, such as 31 April, is caught
	// by getTime because the calendar is not lenient.
	if (!out || year < 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
		WERROR("Invalid date(year=%d,mon=%d,day=%d)", year, month, day);
		return false;
	}
	UErrorCode status = U_ZERO_ERROR;
	icu::GregorianCalendar calendar(icu::TimeZone::getGMT()->clone(), status);
	calendar.setLenient(false);
	// clear() resets every field so that only the values set below count; months are zero-based,
	// hence month - 1.
	calendar.clear();
	// Year 0 becomes 2000, so 29 February of a yearless event is still a valid day.
	calendar.set(year == 0 ? kYearlessYear : year, month - 1, day, 12, 0, 0);
	UDate date = calendar.getTime(status);
	if (U_FAILURE(status)) {
		WERROR("Invalid date(year=%d,mon=%d,day=%d)", year, month, day);
		return false;
	}
	*out = date;
	return true;
}

std::string formatEventDate(i18n_udate_h formatter, int yyyymmdd)
{
	WPRET_VM(!formatter, std::string(), "Invalid param : formatter");
	WPRET_VM(yyyymmdd < 0, std::string(), "Invalid param : date %d", yyyymmdd);
	i18n_udate date = 0;
	// For example, 19850429 gives year 1985, month 4, day 29, while 429 gives year 0 (no year), 29
	// April.
	if (!eventDayToUdate(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100, &date))
		return {};
	char* text = nullptr;
	int err = i18n_udate_format_date_utf8(formatter, date, &text);
	if (err != I18N_ERROR_NONE) {
		WFAILED("i18n_udate_format_date_utf8", err);
		return {};
	}
	// text comes from strdup inside the formatter call, so it is released with free() once copied.
	std::string out(text);
	free(text);
	return out;
}

} // namespace ct::i18n
