// The date picker's solar/lunar switch: both ways of the conversion, the
// leap month kept or dropped, and no switch unless asked for. A day past the
// month's end is turned back in EventRowTest.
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

TEST_F(DatePickerTest, CalendarSwitchConvertsBothWaysAndKeepsOnlyARealLeapMonth)
{
	auto* plain = show(new CtDatePicker(dateOf(2023, 3, 22)));
	EXPECT_EQ(nullptr, plain->getCalendarButton());
	EXPECT_EQ("2023-3-22 solar", shown(plain));

	// 22 March 2023 is the first day of the leap second month of the lunar year 2023.
	auto* picker = new CtDatePicker(dateOf(2023, 3, 22));
	picker->setCalendarSwitch();
	show(picker);
	Evas_Object* button = picker->getCalendarButton();
	ASSERT_NE(nullptr, button);
	struct Step {
		const char* label;
		const char* shown;
	};
	for (const Step& step : {Step{"Solar", "2023-3-22 solar"}, Step{"Lunar", "2023-2-1 lunar leap"},
			Step{"Solar", "2023-3-22 solar"}, Step{"Lunar", "2023-2-1 lunar leap"}}) {
		EXPECT_EQ(step.label, ScreenHarness::buttonLabel(button));
		EXPECT_EQ(step.shown, shown(picker));
		ScreenHarness::click(button);
	}
	ScreenHarness::click(button);
	turnMonth(picker, 3);
	EXPECT_EQ("2023-3-1 lunar", shown(picker)) << "the lunar year 2023 has no leap third month";
	turnMonth(picker, 2);
	EXPECT_EQ("2023-2-1 lunar leap", shown(picker));

	auto* stored = new CtDatePicker(dateOf(2024, 5, 5));
	stored->setCalendarSwitch(true, true);
	show(stored);
	EXPECT_EQ("Lunar", ScreenHarness::buttonLabel(stored->getCalendarButton()));
	EXPECT_EQ("2024-5-5 lunar", shown(stored)) << "2024 has no leap fifth month";
}

