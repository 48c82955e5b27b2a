#pragma once

#include "CtDetailDataBase.h"

#include <ctime>
#include <string>

// The date of an event record as every screen shows it: the stored date in
// the region's format, and for a lunar date "(Lunar)" and the solar day it
// next falls on, so a person need not work it out.
class CtEventDateText {
public:
	// The solar day a lunar month and day next fall on, on or after `today`
	// (a solar date). A leap month that a year lacks falls on the ordinary
	// month of that number; a 30th in a month of 29 days on the 29th.
	struct NextSolarDay {
		bool found = false;
		int year = 0;
		int month = 0;
		int day = 0;
		bool withoutLeapMonth = false;
		bool onTheTwentyNinth = false;
	};
	static NextSolarDay nextSolarDay(int lunarMonth, int lunarDay, bool leapMonth, const struct tm& today);

	// The whole text on one line: "Aug 15, 1990(Lunar) · next Sep 25, 2026".
	// "" when the stored date is not a calendar date.
	static std::string of(CtDetailDataBase* data, contacts_record_h event);
	static std::string of(CtDetailDataBase* data, contacts_record_h event, const struct tm& today);

	// Its two parts: the stored date, and for a lunar one when it next falls
	// ("" for a solar date).
	static std::string storedDate(CtDetailDataBase* data, contacts_record_h event);
	static std::string nextDate(CtDetailDataBase* data, contacts_record_h event, const struct tm& today);
	static struct tm today();
};
