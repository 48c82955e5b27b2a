// The date picker's solar/lunar switch: both ways of the conversion, the
// leap month kept or dropped, and no switch unless asked for. A day past the
// month's end, and a stored leap flag that cannot hold, are EventRowTest's.
#include "InputRowTestSupport.h"

#include "CtDatePicker.h"

using namespace ct::test;

namespace {

struct tm dateOf(int year, int month, int day)
{
	struct tm date = {};
	date.tm_year = year - 1900;
	date.tm_mon = month - 1;
	date.tm_mday = day;
	return CtDatePicker::withWeekDays(date);
}

class DatePickerTest : public InputRowTest {
protected:
	CtDatePicker* show(CtDatePicker* picker)
	{
		EXPECT_TRUE(picker->create(m_view->getEvasObj(), nullptr));
		m_pickers.push_back(picker->getWeakPtr());
		return picker;
	}
	void TearDown() override
	{
		for (const auto& picker : m_pickers)
			if (auto alive = picker.lock())
				alive->destroy();
		InputRowTest::TearDown();
	}
	// "YYYY-M-D lunar leap" as the picker holds it.
	static std::string shown(const CtDatePicker* picker)
	{
		struct tm date = picker->getDate();
		return std::to_string(date.tm_year + 1900) + "-" + std::to_string(date.tm_mon + 1) + "-"
				+ std::to_string(date.tm_mday) + (picker->isLunar() ? " lunar" : " solar")
				+ (picker->isLeapMonth() ? " leap" : "");
	}
	static void turnMonth(CtDatePicker* picker, int month)
	{
		elm_spinner_value_set(picker->getMonthSpinner(), month);
		evas_object_smart_callback_call(picker->getMonthSpinner(), "changed", nullptr);
	}

	std::vector<std::weak_ptr<app_assist::WControl>> m_pickers;
};

} // namespace

// 22 March 2023 is the first day of the leap second month of the lunar year
// 2023, which has no leap third month.
TEST_F(DatePickerTest, CalendarSwitchConvertsBothWaysAndKeepsOnlyARealLeapMonth)
{
	auto* plain = show(new CtDatePicker(dateOf(2023, 3, 22)));
	EXPECT_EQ(nullptr, plain->getCalendarButton());
	auto* picker = new CtDatePicker(dateOf(2023, 3, 22));
	picker->setCalendarSwitch();
	show(picker);
	Evas_Object* button = picker->getCalendarButton();
	ASSERT_NE(nullptr, button);
	for (const char* step : {"Solar 2023-3-22 solar", "Lunar 2023-2-1 lunar leap", "Solar 2023-3-22 solar"}) {
		EXPECT_EQ(step, ScreenHarness::buttonLabel(button) + " " + shown(picker));
		ScreenHarness::click(button);
	}
	turnMonth(picker, 3);
	EXPECT_EQ("2023-3-1 lunar", shown(picker));
	turnMonth(picker, 2);
	EXPECT_EQ("2023-2-1 lunar leap", shown(picker));
}
