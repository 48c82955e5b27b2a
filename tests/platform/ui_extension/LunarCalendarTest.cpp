/*
 * Checks two ui_extension utilities. The first is date text by region for formats 6 and 7. The
 * second is Chinese lunar conversion both ways: known dates, a leap month, refusal of impossible
 * input, and a round trip of every day from 1902 through 2037 plus two dates outside that range.
 */
#include "ui_extension.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int kLunar = UXT_CALENDAR_LUNAR_CHINESE;

// Builds a struct tm from calendar numbers, applying its year-1900 and month-1 offsets. All other
// fields are zero.
struct tm makeDate(int year, int month, int day)
{
	struct tm date = {};
	date.tm_year = year - 1900;
	date.tm_mon = month - 1;
	date.tm_mday = day;
	return date;
}

// Writes the date without zero padding, such as 2023-1-22, to match the expected strings.
std::string ymd(const struct tm& t)
{
	return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday);
}

} // namespace

TEST(DateText, FormatsSixAndSevenFollowTheRegionAndKeepTheLeapDay)
{
	// Format 6 omits the year and format 7 includes it. Year 0 with Feb 29 still gives the leap
	// day. A null region gives the English text. Format 3 gives no text, shown as (null).
	// Alternating locales checks that cached formatters are keyed by both locale and format.
	const struct { const char* region; int y, m, d, format; const char* text; } cases[] = {
		{ "en_US.UTF-8", 2023, 1, 22, 7, "January 22, 2023" }, { "de_DE.UTF-8", 2024, 2, 10, 6, "10. Februar" },
		{ "en_US", 0, 2, 29, 6, "February 29" }, { nullptr, 2025, 1, 29, 7, "January 29, 2025" },
		{ "en_US", 2025, 1, 29, 3, "(null)" },
		// Formatters are kept per locale and format.
		{ "de_DE", 2023, 1, 22, 7, "22. Januar 2023" }, { "en_US", 2024, 2, 10, 6, "February 10" } };
	for (const auto& c : cases) {
		struct tm date = makeDate(c.y, c.m, c.d);
		char* text = uxt_util_get_date_time_text_by_locale(c.region, &date, c.format);
		EXPECT_EQ(c.text, std::string(text ? text : "(null)")) << c.region << " " << c.format;
		free(text);
	}
	// A null date yields no text.
	EXPECT_EQ(uxt_util_get_date_time_text_by_locale("en_US", nullptr, 7), nullptr);
}

TEST(LunarCalendar, NewYearsEveAndThe2023LeapMonthConvertBothWaysAndImpossibleDatesAreRefused)
{
	// 2023-3-22 lies in the leap second month. 2023-2-20 has the same lunar numbers without the
	// leap flag, so only the flag tells them apart.
	const struct { int y, m, d; const char* lunar; int leap; } cases[] = { { 2023, 1, 22, "2023-1-1", 0 },
		{ 2023, 1, 21, "2022-12-30", 0 }, { 2023, 3, 22, "2023-2-1", 1 }, { 2023, 2, 20, "2023-2-1", 0 } };
	for (const auto& c : cases) {
		struct tm solar = makeDate(c.y, c.m, c.d), lunar = {}, back = {};
		int leap = -1;
		ASSERT_EQ(uxt_util_convert_gregorian_time_to_lunar_time(kLunar, &solar, &lunar, &leap), 0);
		EXPECT_EQ(c.lunar + std::string("/") + std::to_string(c.leap), ymd(lunar) + "/" + std::to_string(leap)) << ymd(solar);
		// The flag is passed back in explicitly, since the lunar date alone is ambiguous.
		ASSERT_EQ(uxt_util_convert_lunar_time_to_gregorian_time(kLunar, &lunar, c.leap, &back), 0);
		EXPECT_EQ(ymd(solar), ymd(back));
	}
	struct tm second = makeDate(2023, 2, 1), third = makeDate(2023, 3, 1), out = {};
	// In 2023 only the second lunar month can be a leap month.
	EXPECT_EQ(uxt_util_is_leap_month_possible(kLunar, &second), 1);
	EXPECT_EQ(uxt_util_is_leap_month_possible(kLunar, &third), 0);

	int leap = 0;
	struct tm feb30 = makeDate(2023, 2, 30), day31 = makeDate(2023, 1, 31), badMonth = makeDate(2023, 13, 1);
	EXPECT_LT(uxt_util_convert_gregorian_time_to_lunar_time(kLunar, &feb30, &out, &leap), 0);
	EXPECT_LT(uxt_util_convert_gregorian_time_to_lunar_time(UXT_CALENDAR_SOLAR, &second, &out, &leap), 0);
	EXPECT_LT(uxt_util_convert_gregorian_time_to_lunar_time(kLunar, nullptr, &out, &leap), 0);
	EXPECT_LT(uxt_util_convert_gregorian_time_to_lunar_time(kLunar, &second, nullptr, &leap), 0);
	// A null leap pointer is accepted; only the dates are required.
	EXPECT_EQ(uxt_util_convert_gregorian_time_to_lunar_time(kLunar, &second, &out, nullptr), 0);
	// Asking for a leap third month in 2023 is refused.
	EXPECT_LT(uxt_util_convert_lunar_time_to_gregorian_time(kLunar, &third, 1, &out), 0);
	// Lunar day 31 is refused because lunar days run only from 1 to 30.
	EXPECT_LT(uxt_util_convert_lunar_time_to_gregorian_time(kLunar, &day31, 0, &out), 0);
	EXPECT_LT(uxt_util_is_leap_month_possible(kLunar, &badMonth), 0);
	EXPECT_LT(uxt_util_is_leap_month_possible(kLunar, nullptr), 0);
}

TEST(LunarCalendar, EveryDayFrom1902To2037AndDaysOutsideTheTableRoundTrip)
{
	int checked = 0, leapDays = 0;
	// ASSERT inside the lambda only leaves the lambda, so the loop below checks HasFatalFailure to
	// stop at the first failing day.
	auto roundTrip = [&](const struct tm& solar) {
		struct tm lunar = {}, back = {};
		int leap = 0;
		ASSERT_EQ(uxt_util_convert_gregorian_time_to_lunar_time(kLunar, &solar, &lunar, &leap), 0);
		ASSERT_EQ(uxt_util_convert_lunar_time_to_gregorian_time(kLunar, &lunar, leap, &back), 0) << ymd(solar);
		ASSERT_EQ(ymd(solar), ymd(back));
		ASSERT_TRUE(lunar.tm_mday >= 1 && lunar.tm_mday <= 30);
		ASSERT_TRUE(!leap || uxt_util_is_leap_month_possible(kLunar, &lunar) == 1) << ymd(solar);
		leapDays += leap;
		++checked;
	};
	struct tm first = makeDate(1902, 1, 1), last = makeDate(2037, 12, 31), solar;
	// Stepping 86400 seconds through timegm and gmtime_r stays in UTC, so no daylight-saving shift
	// can skip or repeat a day.
	for (time_t t = timegm(&first), end = timegm(&last); t <= end && !testing::Test::HasFatalFailure(); t += 86400)
		roundTrip(*gmtime_r(&t, &solar));
	// The span is 136 years: 136 times 365 is 49640, plus 34 leap years from 1904 to 2036, gives
	// 49674 days.
	EXPECT_EQ(checked, 49674);
	// About 50 leap months in 136 years, each 29 or 30 days.
	EXPECT_TRUE(leapDays > 45 * 29 && leapDays < 55 * 30) << leapDays;
	// Dates outside the 1902 to 2037 range must still round-trip.
	roundTrip(makeDate(1850, 6, 15));
	roundTrip(makeDate(2150, 6, 15));
}
