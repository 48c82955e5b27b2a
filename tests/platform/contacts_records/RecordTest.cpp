/*
 * Checks that records and filters refuse what does not fit them: a property of another view or of
 * another type, a null handle or out pointer, an unknown view name, text with bad bytes or over
 * the allowed size, and filters whose conditions and operators do not alternate or do not match
 * the query's view. Accepted calls are shown alongside, such as clearing a string with null.
 */
#include "../contacts_db/ContactsTestSupport.h"

using ct::test::newRecord;
using ct::test::RecordPtr;

TEST(ContactsRecord, BadTypesViewsTextsAndHandlesAreRefused)
{
	RecordPtr person = newRecord(_contacts_person._uri);
	char* text = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_set_str(person.get(), _contacts_person.ringtone_path, "/a.ogg"));
	// get_str hands back text that the caller frees.
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_get_str(person.get(), _contacts_person.ringtone_path, &text));
	EXPECT_STREQ("/a.ogg", text);
	free(text);
	// Setting null clears the string, and get_str_p then gives null, which is not freed.
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_set_str(person.get(), _contacts_person.ringtone_path, nullptr));
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_get_str_p(person.get(), _contacts_person.ringtone_path, &text));
	EXPECT_EQ(nullptr, text);

	int value = 7;
	long long big = 0;
	// The display name is a string, so reading it as an int fails.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_get_int(person.get(), _contacts_person.display_name, &value));
	// A contact property on a person record is refused, and so is an id that is no property of the
	// view.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_set_int(person.get(), _contacts_contact.id, 1));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_set_str(person.get(), 0xdeadbeef, "x"));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_get_int(nullptr, _contacts_person.id, &value));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_get_int(person.get(), _contacts_person.id, nullptr));
	// The id is an int, so reading it as a long long fails.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_get_lli(person.get(), _contacts_person.id, &big));

	// r starts non-null so the test can see create clear it on failure.
	contacts_record_h r = reinterpret_cast<contacts_record_h>(0x1);
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_create("no.such.view", &r));
	EXPECT_EQ(nullptr, r);
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_create(nullptr, &r));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_destroy(nullptr, true));
	RecordPtr name = newRecord(_contacts_name._uri);
	// Text that the test itself labels as bad utf8 is refused.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_set_str(name.get(), _contacts_name.first, "bad \xC3\x28 utf8"));
	// Text of 17 MiB is refused, while 2 MiB, after the resize, is accepted.
	std::string huge(17 * 1024 * 1024, 'a');
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_record_set_str(name.get(), _contacts_name.first, huge.c_str()));
	huge.resize(2 * 1024 * 1024);
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_set_str(name.get(), _contacts_name.first, huge.c_str()));
}

TEST(ContactsFilter, ConditionsAndOperatorsMustAlternate)
{
	contacts_filter_h filter = nullptr;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_filter_create(_contacts_person._uri, &filter));
	// A filter cannot start with an operator.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_filter_add_operator(filter, CONTACTS_FILTER_OPERATOR_AND));
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_filter_add_str(filter, _contacts_person.display_name, CONTACTS_MATCH_CONTAINS, "a"));
	// A second condition with no operator in between is refused.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_filter_add_bool(filter, _contacts_person.is_favorite, true));
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_filter_add_operator(filter, CONTACTS_FILTER_OPERATOR_OR));
	// After the OR, a wrong-type condition, an other-view condition, null text and bad text are
	// each refused without taking the slot, so the bool condition still fits afterwards.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_filter_add_int(filter, _contacts_person.display_name, CONTACTS_MATCH_EQUAL, 1));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_filter_add_int(filter, _contacts_contact.id, CONTACTS_MATCH_EQUAL, 1));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_filter_add_str(filter, _contacts_person.display_name, CONTACTS_MATCH_CONTAINS, nullptr));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_filter_add_str(filter, _contacts_person.display_name, CONTACTS_MATCH_CONTAINS, "\xff"));
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_filter_add_bool(filter, _contacts_person.is_favorite, true));

	contacts_query_h query = nullptr;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_query_create(_contacts_contact._uri, &query));
	// On a contact query, a person filter, a person sort property, a child-list property used as a
	// sort, and a projection holding a person property are all refused.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_query_set_filter(query, filter));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_query_set_sort(query, _contacts_person.display_name, true));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_query_set_sort(query, _contacts_contact.number, true));
	unsigned int projection[] = { _contacts_contact.id, _contacts_person.id };
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_query_set_projection(query, projection, 2));
	contacts_query_destroy(query);
	contacts_filter_destroy(filter);
}
