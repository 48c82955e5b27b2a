/*
 * Tests number dash formatting by region, and finding the region code from the region format and
 * then the country setting.
 */
#include "ContactsCommon.h"
#include "../CommonTestSupport.h"

#include <vconf.h>

#include <fstream>
#include <tuple>
#include <sys/stat.h>

TEST(ContactsCommon, NumberDashesFollowTheRegion)
{
	// Known formats get dashes; what the region does not know stays as typed.
	const std::tuple<const char*, const char*, const char*> cases[] = {{"2015550123", "US", "201-555-0123"},
		{"+12015550123", "US", "+1-201-555-0123"}, {"0212345678", "KR", "02-1234-5678"}, {"*123#", "US", "*123#"},
		{"hello", "US", "hello"}, {nullptr, "US", ""}, {"2015550123", nullptr, "2015550123"}};
	// Each case is a number, a region and the expected text: a null number gives "" and a null
	// region leaves the number as it is. A failure names the number.
	for (const auto& [number, region, dashed] : cases)
		EXPECT_EQ(dashed, ContactsCommon::addNumberDashesForRegion(number, region)) << (number ? number : "null");
	std::string huge(100000, '5');
	// 100000 digits must give at most 1024 characters.
	EXPECT_LE(ContactsCommon::addNumberDashesForRegion(huge.c_str(), "US").size(), 1024u);

	EXPECT_EQ("2015550123", ContactsCommon::removeNumberDashes("201-555-0123"));
	EXPECT_EQ("", ContactsCommon::removeNumberDashes(nullptr));
}

TEST(ContactsCommon, RegionComesFromTheRegionFormatThenTheCountry)
{
	ct::test::TempDataDir dir;
	// With a fresh data dir the region is US.
	EXPECT_EQ("US", ContactsCommon::getRegionCode());
	ASSERT_EQ(0, vconf_set_str(VCONFKEY_REGIONFORMAT, "ko_KR.UTF-8"));
	EXPECT_EQ("KR", ContactsCommon::getRegionCode());
	EXPECT_EQ("010-1234-5678", ContactsCommon::addNumberDashes("01012345678"));
	// "C" carries no region, so the country setting "de" is used, uppercased to DE.
	ASSERT_EQ(0, vconf_set_str(VCONFKEY_REGIONFORMAT, "C"));
	ASSERT_EQ(0, vconf_set_str(VCONFKEY_CSC_COUNTRY_ISO, "de"));
	EXPECT_EQ("DE", ContactsCommon::getRegionCode());
}
