// What reads and writes cost the database, and that the shortcuts store
// exactly what the long way would.
#include "ContactsTestSupport.h"

using namespace ct::test;

namespace {

// Counts the statements the database layer starts while fn runs, as the difference of its counter
// before and after.
int64_t statementsOf(const std::function<void()>& fn)
{
	int64_t before = ct::db::statementsStarted();
	fn();
	return ct::db::statementsStarted() - before;
}

RecordPtr richContact(int group)
{
	// Builds a contact with three numbers, two emails, a picture path and the given group. The
	// second email is then made the default, and a note, nickname, event and company are added as
	// children.
	RecordPtr c = makeContact({ "Ada", "Lovelace", { "111", "222", "333" }, { "ada@x.org", "ada@y.org" }, 0, "/p/a.jpg", { group } });
	contacts_record_set_str(c.get(), _contacts_contact.ringtone_path, "/r/ring.ogg");
	contacts_record_set_str(c.get(), _contacts_contact.vibration, "buzz");
	contacts_record_set_bool(c.get(), _contacts_contact.is_favorite, true);
	contacts_record_set_bool(childAt(c.get(), _contacts_contact.email, 1), _contacts_email.is_default, true);
	contacts_record_set_str(addChild(c.get(), _contacts_contact.note, _contacts_note._uri), _contacts_note.note, "n");
	contacts_record_set_str(addChild(c.get(), _contacts_contact.nickname, _contacts_nickname._uri),
		_contacts_nickname.name, "Countess");
	contacts_record_set_int(addChild(c.get(), _contacts_contact.event, _contacts_event._uri), _contacts_event.date,
		18151210);
	contacts_record_set_str(addChild(c.get(), _contacts_contact.company, _contacts_company._uri),
		_contacts_company.name, "Engine");
	return c;
}

} // namespace

TEST(StoreCost, ARecordAndAllItsChildrenAreReadInOneStatementInIdOrder)
{
	ConnectedStore store;
	int group = insertGroup("Friends");
	int id = insertRecord(richContact(group).get());
	int person = personOf(id);
	RecordPtr contact, personRecord;
	// The contact with all its children takes a single statement, and so does its person.
	EXPECT_EQ(1, statementsOf([&] { contact = getRecord(_contacts_contact._uri, id); }));
	EXPECT_EQ(1, statementsOf([&] { personRecord = getRecord(_contacts_person._uri, person); }));
	EXPECT_EQ("Ada Lovelace", strOf(personRecord.get(), _contacts_person.display_name));

	// A profile with the same id as the contact has only its own children.
	RecordPtr profile = newRecord(_contacts_my_profile._uri);
	contacts_record_set_str(addChild(profile.get(), _contacts_my_profile.number, _contacts_number._uri),
		_contacts_number.number, "999");
	// My-profile ids are counted apart from contact ids, so the first profile gets the same id as
	// the contact. Its numbers are "999" alone, not the contact's three.
	int profileId = insertRecord(profile.get());
	ASSERT_EQ(id, profileId);
	EXPECT_EQ(std::vector<std::string>{ "999" },
		texts(getRecord(_contacts_my_profile._uri, profileId).get(), _contacts_my_profile.number, _contacts_number.number));

	// Children left behind without their contact do not make it exist.
	store.execOnFile("INSERT INTO numbers(contact_id, owner, number) VALUES (777, 0, '5')");
	// none must stay null when no contact row exists for id 777, even though a numbers row names
	// it.
	contacts_record_h none = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_db_get_record(_contacts_contact._uri, 777, &none));
	EXPECT_EQ(nullptr, none);
}

TEST(StoreCost, ListedContactsComeWholeInOneReadUnlessOnlySomePropertiesAreAsked)
{
	ConnectedStore store;
	int group = insertGroup("Friends");
	int rich = insertRecord(richContact(group).get());
	int plain = insertContact({ "Bob", "", { "444", "555" } });
	insertContact({ "Cyd", "" });
	QueryOwner q(_contacts_contact._uri);
	// Only rich and plain pass the filter, and the descending id sort puts plain first.
	contacts_filter_add_int(q.filter, _contacts_contact.id, CONTACTS_MATCH_LESS_THAN_OR_EQUAL, plain);
	contacts_query_set_filter(q.query, q.filter);
	contacts_query_set_sort(q.query, _contacts_contact.id, false);
	ListPtr list;
	// The rows and then every child of them, in one read transaction.
	EXPECT_GE(4, statementsOf([&] { list = queryRecords(q.query); }));
	std::vector<contacts_record_h> listed = recordsOf(list.get());
	ASSERT_EQ(2u, listed.size());
	EXPECT_EQ((std::vector<std::string>{ "444", "555" }), texts(listed[0], _contacts_contact.number, _contacts_number.number));
	// The rich contact, listed[1], must read the same through the list as through a single get.
	const std::string whole = recordText(*getRecord(_contacts_contact._uri, rich), {});
	EXPECT_EQ(whole, recordText(*listed[1], {}));
	// A page of the list holds the children of its own rows only.
	ListPtr page = queryRecords(q.query, 1, 1);
	EXPECT_EQ(whole, recordText(*recordsOf(page.get()).at(0), {}));
	// With a projection of id and display name only, no number children are read.
	unsigned names[] = { _contacts_contact.id, _contacts_contact.display_name };
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_query_set_projection(q.query, names, 2));
	ListPtr projected = queryRecords(q.query, 0, 1);
	EXPECT_EQ(0, childCount(recordsOf(projected.get()).at(0), _contacts_contact.number));
}

TEST(StoreCost, ANewContactAndItsPersonHoldWhatARecomputationGives)
{
	ConnectedStore store;
	int group = insertGroup("Friends");
	int id = insertRecord(richContact(group).get());
	int person = personOf(id);
	// These columns change with every write, so they are left out of the row texts to let the rows
	// compare across the update.
	const std::set<std::string> moving = { "changed_ver", "changed_time" };
	auto rowOf = [&](const char* table, int rowId) {
		return rowsOf(store.dir().file("contacts.db"), table + (" WHERE id = " + std::to_string(rowId)), moving);
	};
	// The rows as the insert stored them.
	std::string personRow = rowOf("SELECT * FROM persons", person), contactRow = rowOf("SELECT * FROM contacts", id);
	RecordPtr stored = getRecord(_contacts_contact._uri, id);
	// The second email keeps its default and the first does not, as richContact set them.
	EXPECT_FALSE(boolOf(childAt(stored.get(), _contacts_contact.email, 0), _contacts_email.is_default));
	EXPECT_TRUE(boolOf(childAt(stored.get(), _contacts_contact.email, 1), _contacts_email.is_default));
	EXPECT_EQ(id, intOf(getRecord(_contacts_person._uri, person).get(), _contacts_person.display_contact_id));

	// An update without changes recomputes both rows the long way.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(stored.get()));
	EXPECT_EQ(personRow, rowOf("SELECT * FROM persons", person));
	EXPECT_EQ(contactRow, rowOf("SELECT * FROM contacts", id));
	// Row columns are joined by '|'. The display name is followed by "A", and ringtone, picture
	// and vibration stand side by side.
	EXPECT_NE(std::string::npos, personRow.find("Ada Lovelace|A|")) << personRow;
	EXPECT_NE(std::string::npos, personRow.find("/r/ring.ogg|/p/a.jpg|buzz|")) << personRow;
}

TEST(StoreCost, APersonNamesItsContactEvenWhenTheIdSequenceWasTamperedWith)
{
	ConnectedStore store;
	// Three contacts first, so the sequence has moved past 0 before it is reset.
	for (const char* name : { "A", "B", "C" })
		insertContact({ name, "" });
	// The SQLite AUTOINCREMENT counter of contacts is first set back to 0 and then removed. Each
	// time, the person of the next contact must name that contact's id.
	for (const char* sql : { "UPDATE sqlite_sequence SET seq = 0 WHERE name = 'contacts'",
			 "DELETE FROM sqlite_sequence WHERE name = 'contacts'" }) {
		store.execOnFile(sql);
		int id = insertContact({ "D", "" });
		EXPECT_EQ(id, intOf(getRecord(_contacts_person._uri, personOf(id)).get(), _contacts_person.display_contact_id))
			<< sql;
	}
}

TEST(StoreCost, AContactWriteStoresOneChangeKeyAndStillReachesEveryContactView)
{
	// The ecore scope must exist so that change callbacks are delivered at
	// ecore_main_loop_iterate.
	EcoreScope ecore;
	ConnectedStore store;
	ChangedViews calls;
	// The group and my-profile views are watched as well, to show that a contact write does not
	// reach them.
	const char* watched[] = { _contacts_person._uri, _contacts_simple_contact._uri, _contacts_number._uri,
		_contacts_group_relation._uri, _contacts_group._uri, _contacts_my_profile._uri };
	for (const char* uri : watched)
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_add_changed_cb(uri, ChangedViews::cb, &calls));
	int version = 0;
	int id = insertContact({ "Key", "", { "1" } });
	contacts_db_get_current_version(&version);
	// A contact write leaves a single view_versions row for its version, however many views it
	// touches.
	EXPECT_EQ("1|\n", rowsOf(store.dir().file("contacts.db"), "SELECT count(*) FROM view_versions WHERE version = "
		+ std::to_string(version)));
	ecore_main_loop_iterate();
	// Each of the four contact views is called back once; the group and my-profile views are not
	// called.
	EXPECT_EQ((std::multiset<std::string>{ _contacts_person._uri, _contacts_simple_contact._uri, _contacts_number._uri,
		_contacts_group_relation._uri }), calls.uris);
	calls.uris.clear();
	// The group insert adds the group view to the next delivery, which again holds each view once.
	insertGroup("Work");
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_contact._uri, id));
	ecore_main_loop_iterate();
	EXPECT_EQ((std::multiset<std::string>{ _contacts_person._uri, _contacts_simple_contact._uri, _contacts_number._uri,
		_contacts_group_relation._uri, _contacts_group._uri }), calls.uris);
	for (const char* uri : watched)
		contacts_db_remove_changed_cb(uri, ChangedViews::cb, &calls);
}
