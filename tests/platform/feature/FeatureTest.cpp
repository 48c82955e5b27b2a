/*
 * Checks that feature flags come from features.conf in the temporary data directory and from the
 * CONTACTS_FEATURES list. Both sources are read again on every query, and malformed lines or list
 * entries are skipped instead of failing the whole source.
 */
#include "csc_feature.h"

#include "FeatureFlags.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(Features, FlagsComeFromTheFileAndTheEnvironmentAreRereadAndBadLinesAreSkipped)
{
	ct::test::TempDataDir dir;
	EXPECT_FALSE(csc_feature_get_bool(CSC_FEATURE_CONTACTS_HIDE_ADDRESS_ROW));
	EXPECT_FALSE(csc_feature_get_bool(-1));
	std::string path = dir.file("features.conf");
	// Spaces around the sign, upper-case TRUE and a trailing comment are all expected to be
	// tolerated.
	std::ofstream(path, std::ios::trunc) << "# device configuration\n88=true\n12 = TRUE  # style two\n13=false\n";
	EXPECT_TRUE(csc_feature_get_bool(88) && csc_feature_get_bool(12) && !csc_feature_get_bool(13));
	// Same length, written right away: the change is still seen.
	std::ofstream(path, std::ios::trunc) << "# device configuration\n88=fals\n12 = TRUE  # style two\n13=true\n";
	// The unreadable value fals drops its line, so 88 is unset and reads false.
	EXPECT_TRUE(!csc_feature_get_bool(88) && csc_feature_get_bool(13));
	setenv("CONTACTS_FEATURES", "88, 12,,x7,-3", 1);
	// The entries x7 and -3 are skipped, so 7 stays off.
	EXPECT_TRUE(csc_feature_get_bool(88) && !csc_feature_get_bool(7));
	unsetenv("CONTACTS_FEATURES");
	std::remove(path.c_str());
	EXPECT_FALSE(csc_feature_get_bool(12));

	// Only 5, 6 and 7 survive. A line with no sign, an empty key, a non-numeric key, the value
	// maybe and a key too large for int are all dropped.
	EXPECT_EQ((std::map<int, bool>{ { 5, true }, { 6, false }, { 7, true } }), ct::feature::FeatureFlags::parseFile(
		"88\n=true\nabc=true\n12=maybe\n99999999999=true\n5=1\n6=0\n\n   # only a comment\n7=true"));
	// Duplicates collapse, and +3 and 4a are rejected.
	EXPECT_EQ((std::set<int>{ 1, 2 }), ct::feature::FeatureFlags::parseList(" 1,2 ,2, ,+3,4a"));
}
