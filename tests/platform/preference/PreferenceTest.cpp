/*
 * Checks the typed preference store through closing and reopening. A missing key returns NO_KEY
 * and leaves the output untouched. An injected write failure reports NO_SPACE and keeps the
 * earlier values. Removing a single key and removing all keys are both checked against the
 * reopened file.
 */
#include "app_preference.h"

#include "../vconf/StoreTestSupport.h"
#include "SqliteFaultInjector.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

namespace {

// Returns a marker when the read fails. Otherwise it copies the value and then frees the returned
// buffer.
std::string getString(const char* key)
{
	char* value = nullptr;
	if (preference_get_string(key, &value) != PREFERENCE_ERROR_NONE)
		return "<missing>";
	std::string copy = value;
	free(value);
	return copy;
}

// Starts at true so that a call which never writes the flag shows up as existing.
bool exists(const char* key)
{
	bool result = true;
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_is_existing(key, &result));
	return result;
}

} // namespace

TEST(Preference, TypedValuesSurviveReopenAFailedWriteKeepsTheStoreAndRemovalRemoves)
{
	ct::test::TempDataDir dir;
	ct::test::EcoreScope ecore;
	// Closing first makes the next call open the store inside this test's temporary directory.
	preference_close_store();
	bool flag = true;
	int number = 5;
	double real = 0;
	EXPECT_EQ(PREFERENCE_ERROR_NO_KEY, preference_get_boolean(PREFERENCE_KEY_HIDE_STORAGE_POPUP, &flag));
	// The failed read must not overwrite the caller's variable.
	EXPECT_TRUE(flag);
	EXPECT_EQ(PREFERENCE_ERROR_NO_KEY, preference_remove(PREFERENCE_KEY_HAS_MYPROFILE_INFO));

	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_boolean(PREFERENCE_KEY_HIDE_STORAGE_POPUP, true));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "SIM1"));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_int("count", -42));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_double("ratio", 2.5));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string("empty", ""));
	{
		// While this object is in scope, set, remove_all and remove all report NO_SPACE. After
		// reopening, the earlier values are still there.
		ct::db::ScopedWriteFailure diskFull(1);
		EXPECT_EQ(PREFERENCE_ERROR_NO_SPACE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "SIM2"));
		EXPECT_EQ(PREFERENCE_ERROR_NO_SPACE, preference_remove_all());
		EXPECT_EQ(PREFERENCE_ERROR_NO_SPACE, preference_remove("count"));
	}
	// Reopening forces the reads to come from the file, not from memory.
	preference_close_store();
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_get_boolean(PREFERENCE_KEY_HIDE_STORAGE_POPUP, &flag));
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_get_int("count", &number));
	EXPECT_EQ(PREFERENCE_ERROR_NONE, preference_get_double("ratio", &real));
	EXPECT_TRUE(flag && number == -42 && real == 2.5) << flag << " " << number << " " << real;
	// The empty string round-trips as empty, distinct from the missing marker.
	EXPECT_EQ("SIM1|", getString(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK) + "|" + getString("empty"));
	// A value of another type is an invalid request, not a conversion.
	EXPECT_EQ(PREFERENCE_ERROR_INVALID_PARAMETER, preference_get_int(PREFERENCE_KEY_HIDE_STORAGE_POPUP, &number));

	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_remove("count"));
	EXPECT_FALSE(exists("count"));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_remove_all());
	// Closing after remove_all makes the existence checks read the emptied file.
	preference_close_store();
	EXPECT_FALSE(exists(PREFERENCE_KEY_HIDE_STORAGE_POPUP));
	EXPECT_FALSE(exists("ratio"));
	preference_close_store();
}
