/*
 * Checks event date formatting. A formatter is built for a Year setting and a locale, then turns a
 * yyyymmdd integer into text. With an empty locale the region comes from the vconf region setting,
 * falling back to en_US.
 */
#include "RegionDateFormat.h"
#include "utils_i18n.h"
#include "vconf.h"

#include "TempDataDir.h"

#include <gtest/gtest.h>

using namespace ct::i18n;

namespace {

// Destroys the formatter after one use, and returns a marker that no expected text equals when
// creation fails.
std::string eventText(Year year, const char* locale, int yyyymmdd)
{
	i18n_udate_h formatter = createEventDateFormatter(year, locale);
	if (!formatter)
		return "<no formatter>";
	std::string text = formatEventDate(formatter, yyyymmdd);
	i18n_udate_destroy(formatter);
	return text;
}

} // namespace

TEST(DateFormat, EventDatesFollowTheLocaleFromSettingsKeepTheLeapDayAndImpossibleDatesGiveNothing)
{
	ct::test::TempDataDir dir;
	// The value 229 with Year::Hidden means month 02, day 29 with no year, so the leap day is
	// accepted. The year 2023 has no Feb 29. Month 13, day 0, April 31 and a negative value all
	// format to empty text.
	const struct { Year year; const char* locale; int date; const char* text; } cases[] = {
		{ Year::Shown, "en_US.UTF-8", 19850307, "Mar 7, 1985" }, { Year::Hidden, "en_US", 19850307, "Mar 7" },
		{ Year::Hidden, "de_DE", 19850307, "7. März" }, { Year::Hidden, "en_US", 229, "Feb 29" },
		{ Year::Shown, "en_US", 20240229, "Feb 29, 2024" }, { Year::Shown, "en_US", 19020101, "Jan 1, 1902" },
		{ Year::Shown, "en_US", 20230229, "" }, { Year::Shown, "en_US", 19851301, "" }, { Year::Shown, "en_US", 19850400, "" },
		{ Year::Shown, "en_US", 19850431, "" }, { Year::Shown, "en_US", -5, "" } };
	for (const auto& c : cases)
		EXPECT_EQ(c.text, eventText(c.year, c.locale, c.date)) << c.locale << " " << c.date;
	// A null formatter yields empty text instead of failing.
	EXPECT_EQ("", formatEventDate(nullptr, 19850307));

	// The region comes from the settings, en_US when they hold none that works.
	EXPECT_EQ("en_US", regionFormat());
	ASSERT_EQ(0, vconf_set_str(VCONFKEY_REGIONFORMAT, "de_DE.UTF-8"));
	EXPECT_EQ("de_DE", regionFormat());
	// The empty locale takes the region just stored in the settings.
	EXPECT_EQ("7. März", eventText(Year::Hidden, "", 19850307));
	// A string that is no locale name falls back to en_US.
	ASSERT_EQ(0, vconf_set_str(VCONFKEY_REGIONFORMAT, "'; DROP TABLE x; --"));
	EXPECT_EQ("en_US", regionFormat());
	// An integer stored under the region key also falls back.
	ASSERT_EQ(0, vconf_set_int(VCONFKEY_REGIONFORMAT, 5));
	EXPECT_EQ("en_US", regionFormat());
}
