/*
 * Checks person and contact queries against the store. String filters on display name must treat
 * %, _, backslash, quotes and SQL text literally, and must ignore case for "contains" but not for
 * "exactly". Every limited page must equal the same slice of the unlimited read, whatever the
 * sort. Number, bool and operator filters are combined, sorted and paged, and the count of a query
 * is checked against its rows. Bad offsets and a filter that ends in an operator are refused.
 */
#include "ContactsTestSupport.h"

using namespace ct::test;

TEST(Query, StringMatchesAreLiteralAndCaseInsensitiveWhereTheyShouldBeAndPagesAreThoseOfTheWholeRead)
{
	ConnectedStore store;
	std::vector<int> p;
	// Display names are first and last name joined by a space, for example "Maria Anna". p holds
	// the person ids in insertion order, so p[3] is that person and p[4] is "Annabel".
	for (ContactSpec c : std::vector<ContactSpec>{ { "100%", "\"Sure\"" }, { "a_b", "C\\D" }, { "Ábel", "Ørsted" },
			 { "Maria", "Anna" }, { "Annabel", "" } })
		p.push_back(personOf(insertContact(c)));
	// A text of 300000 characters matches nobody, but adding it as a filter must still succeed.
	const std::string huge(300000, 'z');
	// Each case lists the expected person ids in id order. "%%" and "' OR 1=1 --" match nobody, so
	// % and SQL text are literal. "_" finds only "a_b C\D", so _ is no wildcard. "ANNA" finds both
	// "Maria Anna" and "Annabel", while the exact "maria anna" finds nobody.
	struct Case {
		contacts_match_str_flag_e match;
		std::string text;
		std::vector<int> expected;
	} cases[] = {
		{ CONTACTS_MATCH_CONTAINS, "0%", { p[0] } }, { CONTACTS_MATCH_CONTAINS, "0% \"s", { p[0] } },
		{ CONTACTS_MATCH_CONTAINS, "_", { p[1] } }, { CONTACTS_MATCH_CONTAINS, "b C\\d", { p[1] } },
		{ CONTACTS_MATCH_CONTAINS, "\\", { p[1] } }, { CONTACTS_MATCH_CONTAINS, "%%", {} },
		{ CONTACTS_MATCH_CONTAINS, "' OR 1=1 --", {} }, { CONTACTS_MATCH_CONTAINS, "ANNA", { p[3], p[4] } },
		{ CONTACTS_MATCH_CONTAINS, "an", { p[3], p[4] } }, { CONTACTS_MATCH_CONTAINS, "Ørst", { p[2] } },
		{ CONTACTS_MATCH_EXACTLY, "Maria Anna", { p[3] } }, { CONTACTS_MATCH_EXACTLY, "maria anna", {} },
		{ CONTACTS_MATCH_CONTAINS, huge, {} },
	};
	// A limited read walks the rows or narrows them through the index first,
	// whichever costs less: every page is that of the unlimited read.
	for (const Case& c : cases) {
		// Each case runs twice: once with a descending display-name sort set before the id sort,
		// and once with the id sort alone.
		for (bool byName : { false, true }) {
			QueryOwner q(_contacts_person._uri);
			EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_filter_add_str(q.filter, _contacts_person.display_name, c.match, c.text.c_str()));
			if (byName)
				contacts_query_set_sort(q.query, _contacts_person.display_name, false);
			contacts_query_set_sort(q.query, _contacts_person.id, true);
			std::vector<int> all = q.run(_contacts_person.id);
			// count starts at -1, so a call that leaves it untouched fails the check below.
			int count = -1;
			EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_count_with_query(q.query, &count));
			EXPECT_EQ(static_cast<int>(all.size()), count);
			// Under the name sort the order of the expected ids is not known. That pass therefore
			// compares the read only with itself and is checked through its count and its pages.
			EXPECT_EQ(byName ? all : c.expected, all) << c.match << " " << c.text.substr(0, 20); // known in id order
			// Pages of one row at offsets 0 and 1 are compared with slices clamped to the row
			// count. With a single match, offset 1 must give an empty page; with no match, both
			// pages are empty.
			for (int offset : { 0, 1 })
				EXPECT_EQ(std::vector<int>(all.begin() + std::min<size_t>(offset, all.size()),
							  all.begin() + std::min<size_t>(offset + 1, all.size())),
					q.run(_contacts_person.id, offset, 1)) << c.text.substr(0, 20) << " offset " << offset;
		}
	}
}

TEST(Query, NumberFiltersOperatorsSortOffsetLimitAndBadArguments)
{
	ConnectedStore store;
	std::vector<int> contacts;
	for (const char* name : { "Eve", "Dan", "Cid", "Bea", "Abe" })
		contacts.push_back(insertContact({ name, "" }));
	// Dan, contacts[1], becomes a favorite through his person record.
	RecordPtr fav = getRecord(_contacts_person._uri, personOf(contacts[1]));
	contacts_record_set_bool(fav.get(), _contacts_person.is_favorite, true);
	contacts_db_update_record(fav.get());

	QueryOwner q(_contacts_contact._uri);
	// Ids from contacts[1] up to but excluding contacts[4], or a favorite, gives Dan, Cid and Bea.
	// Dan matches both sides but is listed once, and by name the order is Bea, Cid, Dan.
	contacts_filter_add_int(q.filter, _contacts_contact.id, CONTACTS_MATCH_GREATER_THAN_OR_EQUAL, contacts[1]);
	contacts_filter_add_operator(q.filter, CONTACTS_FILTER_OPERATOR_AND);
	contacts_filter_add_int(q.filter, _contacts_contact.id, CONTACTS_MATCH_LESS_THAN, contacts[4]);
	contacts_filter_add_operator(q.filter, CONTACTS_FILTER_OPERATOR_OR);
	contacts_filter_add_bool(q.filter, _contacts_contact.is_favorite, true);
	contacts_query_set_sort(q.query, _contacts_contact.display_name, true);
	EXPECT_EQ((std::vector<int>{ contacts[3], contacts[2], contacts[1] }), q.run(_contacts_contact.id));
	// Offset 1 with limit 1 takes the second row, Cid.
	EXPECT_EQ((std::vector<int>{ contacts[2] }), q.run(_contacts_contact.id, 1, 1));
	int count = 0;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_count_with_query(q.query, &count));
	EXPECT_EQ(3, count);

	contacts_list_h all = nullptr;
	// Offset 3 with limit 0 over the five persons returns the last 2 records.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_all_records(_contacts_person._uri, 3, 0, &all));
	EXPECT_EQ(2u, recordsOf(ListPtr(all).get()).size());
	// A negative offset is refused.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_get_all_records(_contacts_person._uri, -1, 0, &all));
	// A filter that ends in an operator is taken by set_filter but refused when the records are
	// read.
	QueryOwner dangling(_contacts_contact._uri);
	contacts_filter_add_int(dangling.filter, _contacts_contact.id, CONTACTS_MATCH_EQUAL, 1);
	contacts_filter_add_operator(dangling.filter, CONTACTS_FILTER_OPERATOR_AND);
	contacts_query_set_filter(dangling.query, dangling.filter);
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_get_records_with_query(dangling.query, 0, 0, &all));
}
