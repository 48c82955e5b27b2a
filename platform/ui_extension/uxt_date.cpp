// Locale date texts from ICU's pattern generator.
#include "ui_extension.h"

#include "ContactsDebug.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// "de_DE.UTF-8" or "en_US@euro" name the locale "de_DE" / "en_US".
icu::Locale localeOf(const char* region)
{
	std::string name = region && *region ? region : "en_US";
	size_t cut = name.find_first_of(".@");
	if (cut != std::string::npos)
		name.resize(cut);
	return icu::Locale(name.c_str());
}

const char* skeletonOf(int format)
{
	switch (format) {
	case UXT_DATE_FORMAT_DATE_WITHOUT_YEAR:
		return "MMMMd";
	case UXT_DATE_FORMAT_DATE_WITH_YEAR:
		return "yMMMMd";
	default:
		return nullptr;
	}
}

bool bestPattern(const icu::Locale& locale, const char* skeleton, icu::UnicodeString* out)
{
	UErrorCode status = U_ZERO_ERROR;
	std::unique_ptr<icu::DateTimePatternGenerator> generator(
		icu::DateTimePatternGenerator::createInstance(locale, status));
	if (U_FAILURE(status) || !generator) {
		WFAILED("icu::DateTimePatternGenerator::createInstance", status);
		return false;
	}
	*out = generator->getBestPattern(icu::UnicodeString(skeleton), status);
	return U_SUCCESS(status);
}

} // namespace

char* uxt_util_get_date_time_text_by_locale(const char* region, const struct tm* date, int format)
{
	WPRET_VM(!date, nullptr, "Invalid param : date");
	const char* skeleton = skeletonOf(format);
	WPRET_VM(!skeleton, nullptr, "unsupported date format %d", format);
	icu::Locale locale = localeOf(region);
	icu::UnicodeString pattern;
	if (!bestPattern(locale, skeleton, &pattern))
		return nullptr;
	UErrorCode status = U_ZERO_ERROR;
	icu::SimpleDateFormat formatter(pattern, locale, status);
	formatter.setTimeZone(*icu::TimeZone::getGMT());
	std::unique_ptr<icu::Calendar> calendar(
		icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("en_US@calendar=gregorian"), status));
	if (U_FAILURE(status) || !calendar) {
		WFAILED("icu::SimpleDateFormat", status);
		return nullptr;
	}
	calendar->clear();
	// Dates without a year (year part 0) still need a year where 29 February exists.
	int year = date->tm_year + 1900 > 0 ? date->tm_year + 1900 : 2000;
	calendar->set(year, date->tm_mon, date->tm_mday, 12, 0, 0);
	UDate when = calendar->getTime(status);
	icu::UnicodeString text;
	formatter.format(when, text);
	std::string utf8;
	text.toUTF8String(utf8);
	return strdup(utf8.c_str());
}
