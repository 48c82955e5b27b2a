// The event row: dates with and without year, and impossible stored dates
// (the lunar leap month is ControlPickersTest's).
#include "InputRowTestSupport.h"

#include "CtDatePicker.h"

#include "CtInputViewEventItem.h"
#include "DatePickerProbe.h"

#include <ui_extension.h>

using namespace ct::test;

namespace {

// Adds one event to the contact. The date is an integer: 20230315 carries a year, and 315 is 15
// March with no year. Calendar type and leap flag default to 0 and false; the last test passes 1
// and true.
contacts_record_h addEvent(contacts_record_h contact, int date, int type, int calendar = 0, bool leap = false)
{
	contacts_record_h event = addChild(contact, _contacts_contact.event, _contacts_event._uri);
	contacts_record_set_int(event, _contacts_event.date, date);
	contacts_record_set_int(event, _contacts_event.type, type);
	contacts_record_set_int(event, _contacts_event.calendar_type, calendar);
	contacts_record_set_bool(event, _contacts_event.is_leap_month, leap);
	return event;
}

class EventRowTest : public InputRowTest {
protected:
	// Fixes the region and country before every test so the date labels read as in "March 15,
	// 2023". The second test switches the country to KR, where the popup offers the lunar button.
	void SetUp() override
	{
		InputRowTest::SetUp();
		vconf_set_str(VCONFKEY_REGIONFORMAT, "en_US.UTF-8");
		vconf_set_int(VCONFKEY_REGIONFORMAT_TIME1224, 1);
		vconf_set_str(VCONFKEY_CSC_COUNTRY_ISO, "US");
	}
	// Shows one row per stored event of the contact.
	std::vector<CtInputViewEventItem*> showEvents(int contactId)
	{
		// Kept in the fixture so a test can read a row's stored event back after the popup has set
		// it.
		m_data = edit(contactId);
		Eina_List* events = m_data->getEventList();
		void* record;
		std::vector<CtInputViewEventItem*> rows;
		// EINA_LIST_FREE frees each list node as it walks, leaving events empty; it does not free
		// the records it hands out.
		EINA_LIST_FREE(events, record) {
			auto event = static_cast<contacts_record_h>(record);
			// The row's label argument is the stored integer as text, for example "20230315". The
			// shared flag starts false, and the changed and deleted calls are counted by m_calls.
			rows.push_back(new CtInputViewEventItem(m_data, event, std::to_string(m_data->getEventEvent(event)).c_str(),
					std::make_shared<bool>(false), m_calls.callbacks(), [] {}));
			show(rows.back());
		}
		return rows;
	}

	std::shared_ptr<CtInputData> m_data;
};

} // namespace

// One event with a year and one without. The yearless one opens its popup on the current year,
// gets a day clamped to the month, and saves with the year that was picked.
TEST_F(EventRowTest, DatesShowWithTheYearOrDayAndMonthOnlyAndThePopupOpensOnThisYearWithoutYear)
{
	contacts_record_h contact = newContact(0, "Ada");
	addEvent(contact, 20230315, CONTACTS_EVENT_TYPE_BIRTH);
	addEvent(contact, 315, CONTACTS_EVENT_TYPE_ANNIVERSARY);
	auto rows = showEvents(store(contact));
	ASSERT_EQ(2u, rows.size());
	EXPECT_EQ("March 15, 2023", ScreenHarness::buttonLabel(rows[0]->getDateButton()));
	EXPECT_EQ("March 15", ScreenHarness::buttonLabel(rows[1]->getDateButton()));

	ASSERT_TRUE(ScreenHarness::click(rows[1]->getDateButton()));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(std::to_string(CtDatePicker::today().tm_year + 1900) + "-3-15", shownPickerDate(*m_screen));
	EXPECT_EQ(nullptr, m_screen->findButton(tr("IDS_PB_ACBUTTON_SOLAR_ABB"))) << "no lunar calendar here";

	// 1984 is a leap year, so asking for 30 February clamps the day to 29.
	turnPicker(*m_screen, 1984, 2, 30);
	EXPECT_EQ("1984-2-29", shownPickerDate(*m_screen)) << "no 30 February";
	// The day follows a later change of the month too.
	turnPicker(*m_screen, 0, 3, 31);
	turnPicker(*m_screen, 0, 2, 0);
	EXPECT_EQ("1984-2-29", shownPickerDate(*m_screen));
	ASSERT_TRUE(ScreenHarness::click(m_screen->findButton(tr("IDS_PB_SK_SET"))));
	m_screen->pumpUntilIdle();
	// After Set, the stored integer gains the year (19840229), the label shows it, and exactly one
	// changed call is counted.
	EXPECT_EQ(19840229, m_data->getEventEvent(rows[1]->getRecord()));
	EXPECT_EQ("February 29, 1984", ScreenHarness::buttonLabel(rows[1]->getDateButton()));
	EXPECT_TRUE(rows[1]->getIsChanged());
	EXPECT_EQ(1, m_calls.changed);
}

// Stored dates that cannot be real show the set-date label, and the popup opens on the nearest
// real day instead.
TEST_F(EventRowTest, ImpossibleStoredDatesShowSetDateAndThePopupOpensOnTheNearestRealDay)
{
	vconf_set_str(VCONFKEY_CSC_COUNTRY_ISO, "KR");
	contacts_record_h contact = newContact(0, "Ada");
	addEvent(contact, 0, CONTACTS_EVENT_TYPE_OTHER);
	addEvent(contact, 20230230, CONTACTS_EVENT_TYPE_OTHER);
	// 2024 has no leap month: the stored leap flag cannot hold.
	addEvent(contact, 20240505, CONTACTS_EVENT_TYPE_ANNIVERSARY, 1, true);
	auto rows = showEvents(store(contact));
	ASSERT_EQ(3u, rows.size());
	EXPECT_EQ(tr("IDS_ST_BODY_SET_DATE"), ScreenHarness::buttonLabel(rows[0]->getDateButton()));
	// A date without a year opens on this year; 29 February on a year that has it.
	int leapYear = CtDatePicker::today().tm_year + 1900;
	// Steps back from this year to the latest year whose February has 29 days. For example, from
	// 2025 it stops at 2024.
	while (CtDatePicker::daysInMonth(leapYear, 2) < 29)
		--leapYear;
	const std::string year = std::to_string(CtDatePicker::today().tm_year + 1900);
	// Worked starts: 0 and -1 open on 1 January of this year. 20230230 clamps to 28 February,
	// while 20240231 clamps to 29 February because 2024 is a leap year. 18000101 opens on
	// 1902-1-1.
	const std::pair<int, std::string> starts[] = {{0, year + "-1-1"}, {315, year + "-3-15"},
		{229, std::to_string(leapYear) + "-2-29"}, {20230230, "2023-2-28"}, {20240231, "2024-2-29"},
		{18000101, "1902-1-1"}, {-1, year + "-1-1"}};
	for (const auto& [stored, start] : starts) {
		struct tm tm = CtInputViewEventItem::popupStartDate(stored);
		EXPECT_EQ(start, std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-"
				+ std::to_string(tm.tm_mday)) << stored;
	}

	// Pressing Set without changing anything keeps the date and calendar type 1, but the stored
	// leap flag comes back false.
	ASSERT_TRUE(ScreenHarness::click(rows[2]->getDateButton()));
	m_screen->pumpUntilIdle();
	ASSERT_NE(nullptr, m_screen->findButton(tr("IDS_PB_ACBUTTON_LUNAR_ABB")));
	ASSERT_TRUE(ScreenHarness::click(m_screen->findButton(tr("IDS_PB_SK_SET"))));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(20240505, m_data->getEventEvent(rows[2]->getRecord()));
	EXPECT_EQ(1, m_data->getCalendarType(rows[2]->getRecord()));
	EXPECT_FALSE(m_data->getIsLeapMonth(rows[2]->getRecord()));
}
