// Locale date texts from ICU's pattern generator.
#include "ui_extension.h"

#include "ContactsDebug.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

struct Formatter {
	std::string locale;
	int format;
	std::unique_ptr<icu::SimpleDateFormat> formatter;
};

// Making a pattern generator and a formatter costs many times a format, and
// a form formats a date for each event row it shows and for the row's delete
// mark: the few locale and format pairs of a session are kept, per thread.
const icu::SimpleDateFormat* formatterFor(const icu::Locale& locale, int format)
{
	constexpr size_t kKept = 8;
	thread_local std::vector<Formatter> kept;
	for (const Formatter& f : kept)
		if (f.format == format && f.locale == locale.getName())
			return f.formatter.get();
	icu::UnicodeString pattern;
	if (!bestPattern(locale, skeletonOf(format), &pattern))
		return nullptr;
	UErrorCode status = U_ZERO_ERROR;
	auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
	if (U_FAILURE(status)) {
		WFAILED("icu::SimpleDateFormat", status);
		return nullptr;
	}
	formatter->setTimeZone(*icu::TimeZone::getGMT());
	if (kept.size() == kKept)
		kept.erase(kept.begin());
	kept.push_back({locale.getName(), format, std::move(formatter)});
	return kept.back().formatter.get();
}

// Noon GMT of the day, in the Gregorian calendar whatever the locale's.
bool gregorianNoon(const struct tm* date, UDate* when)
{
	UErrorCode status = U_ZERO_ERROR;
	thread_local std::unique_ptr<icu::Calendar> calendar(
		icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("en_US@calendar=gregorian"), status));
	if (U_FAILURE(status) || !calendar) {
		WFAILED("icu::Calendar::createInstance", status);
		return false;
	}
	calendar->clear();
	// Dates without a year (year part 0) still need a year where 29 February exists.
	int year = date->tm_year + 1900 > 0 ? date->tm_year + 1900 : 2000;
	calendar->set(year, date->tm_mon, date->tm_mday, 12, 0, 0);
	*when = calendar->getTime(status);
	return U_SUCCESS(status);
}

} // namespace

char* uxt_util_get_date_time_text_by_locale(const char* region, const struct tm* date, int format)
{
	WPRET_VM(!date, nullptr, "Invalid param : date");
	WPRET_VM(!skeletonOf(format), nullptr, "unsupported date format %d", format);
	const icu::SimpleDateFormat* formatter = formatterFor(localeOf(region), format);
	UDate when = 0;
	if (!formatter || !gregorianNoon(date, &when))
		return nullptr;
	icu::UnicodeString text;
	formatter->format(when, text);
	std::string utf8;
	text.toUTF8String(utf8);
	return strdup(utf8.c_str());
}
