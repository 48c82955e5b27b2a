/*
 * Checks CtEventDateText. nextSolarDay takes a lunar month and day with a leap flag and finds the
 * first solar date on or after a given day. `of` renders an event row's text from a stored
 * person's detail data. solarDay builds the struct tm dates that both take, and ymd prints a
 * result as year-month-day, or "none" when nothing was found, so results compare as strings. The
 * second test stores a person through the RowTest fixture and builds its expected text from the
 * same time formatter and translations the row uses.
 */
#include "RowTestSupport.h"

#include "CtCommonRecordUtil.h"
#include "CtEventDateText.h"

using namespace ct::test;

namespace {

// Only year, month and day are set and nothing normalises them, so solarDay(2026, 2, 30) reaches
// nextSolarDay with tm_mon 1 and tm_mday 30 as given.
struct tm solarDay(int year, int month, int day)
{
	struct tm date = {};
	date.tm_year = year - 1900;
	date.tm_mon = month - 1;
	date.tm_mday = day;
	return date;
}

std::string ymd(const CtEventDateText::NextSolarDay& next)
{
	char text[16];
	snprintf(text, sizeof(text), "%04d-%02d-%02d", next.year, next.month, next.day);
	// A result with found false compares only as the word none, so its other fields never matter
	// to the cases.
	return next.found ? text : "none";
}

using EventDateTextTest = RowTest;

} // namespace

// Mid-autumn (8/15), the new year (1/1), the leap sixth month of 2025 and the
// leap fourth of 2020, as the published calendars give them.
TEST(LunarNextSolarDayTest, KnownDatesOverSeveralYearsIncludingLeapMonths)
{
	// Each case gives the lunar month, day and leap flag, the starting day, the expected solar
	// date, and whether the result must report that the year had no such leap month or that day 30
	// moved to the 29th.
	struct Case { int month, day; bool leap; struct tm today; const char* next; bool withoutLeap, on29th; } cases[] = {
		{ 8, 15, false, solarDay(2024, 1, 1), "2024-09-17", false, false },
		{ 8, 15, false, solarDay(2024, 9, 18), "2025-10-06", false, false },
		{ 8, 15, false, solarDay(2026, 1, 10), "2026-09-25", false, false },
		{ 8, 15, false, solarDay(2026, 9, 25), "2026-09-25", false, false }, // today counts
		{ 8, 15, false, solarDay(2026, 9, 26), "2027-09-15", false, false },
		{ 1, 1, false, solarDay(2025, 12, 31), "2026-02-17", false, false },
		{ 1, 1, false, solarDay(2027, 12, 1), "2028-01-26", false, false },
		{ 6, 1, true, solarDay(2025, 7, 1), "2025-07-25", false, false },
		{ 4, 1, true, solarDay(2020, 1, 1), "2020-05-23", false, false },
		// The years after have no such leap month: the ordinary one is meant.
		{ 4, 1, true, solarDay(2020, 7, 1), "2021-05-12", true, false },
		// The twelfth month of the lunar year 2025 has 29 days.
		{ 12, 30, false, solarDay(2026, 1, 10), "2026-02-16", false, true },
	};
	for (const Case& c : cases) {
		// The trace names the expected date and the starting day, so a failing case can be told
		// apart from the others.
		SCOPED_TRACE(testing::Message() << c.next << " from " << c.today.tm_year + 1900 << "-" << c.today.tm_mon + 1 << "-" << c.today.tm_mday);
		CtEventDateText::NextSolarDay next = CtEventDateText::nextSolarDay(c.month, c.day, c.leap, c.today);
		EXPECT_EQ(c.next, ymd(next));
		EXPECT_EQ(c.withoutLeap, next.withoutLeapMonth);
		EXPECT_EQ(c.on29th, next.onTheTwentyNinth);
	}
	// Month 13, day 31 and a starting day of February 30 each give no result.
	EXPECT_FALSE(CtEventDateText::nextSolarDay(13, 1, false, solarDay(2026, 1, 1)).found);
	EXPECT_FALSE(CtEventDateText::nextSolarDay(8, 31, false, solarDay(2026, 1, 1)).found);
	EXPECT_FALSE(CtEventDateText::nextSolarDay(8, 15, false, solarDay(2026, 2, 30)).found);
}

TEST_F(EventDateTextTest, LunarEventsSayWhenTheyNextFallAndSolarOnesStayAsTheyWere)
{
	contacts_record_h contact = newContact(0, "Mei");
	// Three events, read back by shown in this order: two lunar birthdays, the second passing
	// true, and a dated event with no calendar type set.
	addEvent(contact, 19900815, CONTACTS_EVENT_TYPE_BIRTH, CONTACTS_EVENT_CALENDAR_TYPE_LUNAR);
	addEvent(contact, 19840601, CONTACTS_EVENT_TYPE_BIRTH, CONTACTS_EVENT_CALENDAR_TYPE_LUNAR, true);
	// With no calendar type set, this event's expected text is the plain date alone.
	contacts_record_h solar = addChild(contact, _contacts_contact.event, _contacts_event._uri);
	contacts_record_set_int(solar, _contacts_event.date, 19900815);
	CtDetailData* data = load(storePerson(contact));
	struct tm today = solarDay(2026, 1, 10);
	auto shown = [&](int index) { return CtEventDateText::of(data, nth(data->getEventList(), index), today); };
	auto on = [&](int y, int m, int d) { return CtCommonGetDatetimeStr(data->getTimeFormatter(), y, m, d); };
	// Puts the date where the translation has %s, or after a space when it has none, so the
	// expectation holds for either form of translation.
	auto said = [](const char* id, const std::string& date) {
		std::string text = ContactsCommon::translate(id);
		size_t at = text.find("%s");
		return at == std::string::npos ? text + " " + date : text.replace(at, 2, date);
	};
	// The lunar mark in parentheses followed by the separator that comes before the next-date
	// phrase.
	std::string lunar = "(" + std::string(ContactsCommon::translate("IDS_PB_SBODY_LUNAR_M_STATUS")) + ") \xC2\xB7 ";

	// Lunar 8/15 from 2026-01-10 next falls on 2026-09-25, the same date the first test expects.
	EXPECT_EQ(on(1990, 8, 15) + lunar + said("IDS_PB_SBODY_NEXT_PS", on(2026, 9, 25)), shown(0));
	// The second birthday's month has no leap counterpart in 2026, so the text uses the
	// no-leap-month wording.
	EXPECT_EQ(on(1984, 6, 1) + lunar + said("IDS_PB_SBODY_NEXT_PS_NO_LEAP_MONTH", on(2026, 7, 14)), shown(1));
	EXPECT_EQ(on(1990, 8, 15), shown(2));
}
