#include "app_preference.h"

#include "../vconf/StoreTestSupport.h"
#include "SqliteFaultInjector.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Preference : public testing::Test {
protected:
	void SetUp() override { preference_close_store(); }
	void TearDown() override { preference_close_store(); }

	ct::test::TempDataDir m_dir;
	ct::test::EcoreScope m_ecore;
};

std::string getString(const char* key)
{
	char* value = nullptr;
	if (preference_get_string(key, &value) != PREFERENCE_ERROR_NONE)
		return "<missing>";
	std::string copy = value;
	free(value);
	return copy;
}

bool exists(const char* key)
{
	bool result = true;
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_is_existing(key, &result));
	return result;
}

} // namespace

TEST_F(Preference, MissingKeysAreMissingAndTypedValuesSurviveReopenButNotRemoval)
{
	bool flag = true;
	int number = 5;
	double real = 0;
	EXPECT_FALSE(exists(PREFERENCE_KEY_HIDE_STORAGE_POPUP));
	EXPECT_EQ(PREFERENCE_ERROR_NO_KEY, preference_get_boolean(PREFERENCE_KEY_HIDE_STORAGE_POPUP, &flag));
	EXPECT_TRUE(flag);
	EXPECT_EQ(PREFERENCE_ERROR_NO_KEY, preference_get_int("count", &number));
	EXPECT_EQ(5, number);
	EXPECT_EQ(PREFERENCE_ERROR_NO_KEY, preference_remove(PREFERENCE_KEY_HAS_MYPROFILE_INFO));

	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_boolean(PREFERENCE_KEY_HIDE_STORAGE_POPUP, true));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "SIM1"));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_int("count", -42));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_double("ratio", 2.5));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string("empty", ""));
	preference_close_store();
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_get_boolean(PREFERENCE_KEY_HIDE_STORAGE_POPUP, &flag));
	EXPECT_TRUE(flag);
	EXPECT_EQ("SIM1", getString(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK));
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_get_int("count", &number));
	EXPECT_EQ(-42, number);
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_get_double("ratio", &real));
	EXPECT_DOUBLE_EQ(2.5, real);
	EXPECT_EQ("", getString("empty"));
	// A value of another type is an invalid request, not a conversion.
	EXPECT_EQ(PREFERENCE_ERROR_INVALID_PARAMETER, preference_get_int(PREFERENCE_KEY_HIDE_STORAGE_POPUP, &number));
	EXPECT_EQ(PREFERENCE_ERROR_INVALID_PARAMETER, preference_get_boolean("count", &flag));

	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_remove("count"));
	EXPECT_FALSE(exists("count"));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_remove_all());
	preference_close_store();
	EXPECT_FALSE(exists(PREFERENCE_KEY_HIDE_STORAGE_POPUP));
	EXPECT_FALSE(exists("ratio"));
}

TEST_F(Preference, FailedWriteKeepsTheStoreAsItWas)
{
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "phone"));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_boolean(PREFERENCE_KEY_HAS_MYPROFILE_INFO, true));
	{
		ct::db::ScopedWriteFailure diskFull(1);
		EXPECT_EQ(PREFERENCE_ERROR_NO_SPACE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "SIM2"));
		EXPECT_EQ(PREFERENCE_ERROR_NO_SPACE, preference_remove_all());
		EXPECT_EQ(PREFERENCE_ERROR_NO_SPACE, preference_remove(PREFERENCE_KEY_HAS_MYPROFILE_INFO));
	}
	preference_close_store();
	EXPECT_EQ("phone", getString(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK));
	EXPECT_TRUE(exists(PREFERENCE_KEY_HAS_MYPROFILE_INFO));
}
