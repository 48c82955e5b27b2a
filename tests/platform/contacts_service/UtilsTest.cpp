/*
 * Checks contacts_utils_strstr, which returns the byte offset of a case-insensitive match and sets
 * its byte length, and the ringtone info kept per kind and id across a reopen.
 */
#include "../contacts_db/ContactsTestSupport.h"

using namespace ct::test;

TEST(Utils, StrstrFindsMultiByteMatchesIgnoringCase)
{
	int len = -1;
	EXPECT_EQ(0, contacts_utils_strstr("Anna", "an", &len));
	EXPECT_EQ(2, len);
	// "Maria " is 6 bytes, and "ÁBEL" is 5 because Á takes two bytes in UTF-8.
	EXPECT_EQ(6, contacts_utils_strstr("Maria ÁBEL", "ábel", &len));
	EXPECT_EQ(5, len); // "ÁBEL" is 5 bytes
	// Each Hangul syllable takes 3 bytes, so the match starts at byte 9 and 9 - 6 is 3.
	EXPECT_EQ(3, contacts_utils_strstr("김철수 김영희", " 김영", &len) - 6);
	// No match gives -1 and a length of 0. Null text, an empty pattern, bad bytes or a null length
	// also give -1.
	EXPECT_EQ(-1, contacts_utils_strstr("Anna", "x", &len));
	EXPECT_EQ(0, len);
	EXPECT_EQ(-1, contacts_utils_strstr(nullptr, "x", &len));
	EXPECT_EQ(-1, contacts_utils_strstr("Anna", "", &len));
	EXPECT_EQ(-1, contacts_utils_strstr("bad \xff", "a", &len));
	EXPECT_EQ(-1, contacts_utils_strstr("Anna", "a", nullptr));
}

TEST(Utils, RingtoneInfoIsPerKindAndIdAndBadOnesAreRefused)
{
	ConnectedStore store;
	char* path = nullptr;
	int flag = 0;
	long long position = 0;
	// The position exceeds 32 bits and must survive the reopen.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_utils_set_ringtone_info(1, 5, "/music/a.mp3", 1, 12345678901LL));
	store.reopen();
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_utils_get_ringtone_info(1, 5, &path, &flag, &position));
	EXPECT_EQ("/music/a.mp3 1 12345678901", std::string(path) + " " + std::to_string(flag) + " " + std::to_string(position));
	free(path);
	// The same id under kind 0 has no entry.
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_utils_get_ringtone_info(0, 5, &path, &flag, &position));
	// Setting a null path clears the entry.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_utils_set_ringtone_info(1, 5, nullptr, 0, 0));
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_utils_get_ringtone_info(1, 5, &path, &flag, &position));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_utils_set_ringtone_info(1, -1, "/x", 1, 0));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_utils_get_ringtone_info(7, 1, &path, &flag, &position));
}
