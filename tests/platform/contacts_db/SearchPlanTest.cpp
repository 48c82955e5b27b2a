// Whichever plan a limited "contains" read takes (name order or trigram index), it
// gives the page of the unlimited read.
#include "ContactsTestSupport.h"

using namespace ct::test;

namespace {

// 600 persons sort first ("Aaron ..."), 300 between, and 40 "Zoë ..." last.
void insertPeople()
{
	contacts_list_h list = nullptr;
	contacts_list_create(&list);
	ListPtr owner(list);
	// Inserts the display names "Aaron K1000" to "Aaron K1599", "Mia Q1000" to "Mia Q1299" and
	// "Zoë Ann0" to "Zoë Ann39" in one call; owner holds the list.
	for (int i = 0; i < 600; ++i)
		contacts_list_add(list, makeContact({ "Aaron", "K" + std::to_string(1000 + i) }).release());
	for (int i = 0; i < 300; ++i)
		contacts_list_add(list, makeContact({ "Mia", "Q" + std::to_string(1000 + i) }).release());
	for (int i = 0; i < 40; ++i)
		contacts_list_add(list, makeContact({ "Zoë", "Ann" + std::to_string(i) }).release());
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_insert_records(list, nullptr, nullptr));
}

} // namespace

TEST(SearchPlan, EveryPlanGivesThePageOfTheUnlimitedRead)
{
	ConnectedStore store;
	insertPeople();
	// This display name holds a quote and "Zoë", so "Zoë" matches 41 persons and "e\"d Z" matches
	// only this one.
	insertContact({ "Quote\"d", "Zoë" });
	// When set is false only the id sort applies; the id sort is set after every other sort.
	struct Sort {
		bool set;
		unsigned prop;
		bool ascending;
	} sorts[] = { { true, _contacts_person.display_name, true }, { true, _contacts_person.display_name, false },
		{ false, 0, true }, { true, _contacts_person.id, false } };
	// Match counts range from 600 for "aaron", through 100 for "q10" (Q1000 to Q1099) and "Mia
	// Q12" (Q1200 to Q1299), down to one and none.
	for (const char* text : { "aaron", "Zoë", "ZOË", "K1003", "q10", "e\"d Z", "qxz", "Mia Q12" }) {
		for (const Sort& sort : sorts) {
			for (int offset : { 0, 7, 35 }) {
				QueryOwner q(_contacts_person._uri);
				contacts_filter_add_str(q.filter, _contacts_person.display_name, CONTACTS_MATCH_CONTAINS, text);
				if (sort.set)
					contacts_query_set_sort(q.query, sort.prop, sort.ascending);
				contacts_query_set_sort(q.query, _contacts_person.id, true);
				std::vector<int> all = q.run(_contacts_person.id);
				int count = -1;
				EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_count_with_query(q.query, &count));
				EXPECT_EQ(static_cast<int>(all.size()), count) << text;
				// Offsets 7 and 35 run past the end of the single-row and empty results, where the
				// expected page is empty.
				std::vector<int> expected(all.begin() + std::min<size_t>(offset, all.size()),
					all.begin() + std::min<size_t>(offset + 10, all.size()));
				EXPECT_EQ(expected, q.run(_contacts_person.id, offset, 10))
					<< text << " sort " << sort.prop << (sort.ascending ? " asc" : " desc") << " offset " << offset;
			}
		}
	}
}
