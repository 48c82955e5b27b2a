/*
 * Checks that writes are all-or-nothing when storage fills. expectAtomic dumps every table through
 * a second connection, then reruns an operation with its nth write failing, for n = 1, 2 and so
 * on. Each failed run must return a disk-full error and leave the dump unchanged, until a run
 * succeeds and changes the dump. A success leaves the store changed, so the next expectAtomic call
 * compares against that state. The two tests drive contact, link, ringtone, delete, setting, group
 * and profile writes through it.
 */
#include "ContactsTestSupport.h"
#include "SqliteFaultInjector.h"

using namespace ct::test;

namespace {

// Every row of every table, read through a second connection.
std::string dump(const std::string& path)
{
	std::string out;
	std::istringstream tables(rowsOf(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
	for (std::string table; std::getline(tables, table);) {
		// Each row line ends in a separator, as "1 42|" shows in the store test, and pop_back
		// strips it from the table name.
		table.pop_back();
		// The name is double-quoted so any table name forms a valid statement.
		out += "[" + table + "]\n" + rowsOf(path, "SELECT * FROM \"" + table + "\"");
	}
	return out;
}

// Runs op with the Nth write failing, for N = 1, 2, ... until op succeeds;
// every failed run must leave the database exactly as it was.
void expectAtomic(const ConnectedStore& store, const std::function<int()>& op)
{
	std::string path = store.dir().file("contacts.db");
	std::string before = dump(path);
	// The runs are capped at 400; reaching the cap ends in FAIL.
	for (int n = 1; n < 400; ++n) {
		int err;
		{
			// The failure lives only in this scope, so the dump afterwards reads without injected
			// faults.
			ct::db::ScopedWriteFailure failure(n);
			err = op();
		}
		if (err == CONTACTS_ERROR_NONE) {
			// A success that changed nothing means the fault point was never reached.
			EXPECT_NE(before, dump(path)) << "succeeded without writing at n=" << n;
			return;
		}
		EXPECT_EQ(CONTACTS_ERROR_FILE_NO_SPACE, err) << "n=" << n;
		// ASSERT stops the test at the first partial write, since later runs would start from a
		// damaged store.
		ASSERT_EQ(before, dump(path)) << "partial write at n=" << n;
	}
	FAIL() << "the write never succeeded";
}

} // namespace

TEST(Atomicity, InsertUpdateDeleteAndLinkLoseNothingWhenTheDiskFills)
{
	ConnectedStore store;
	// This contact's person is the link target later.
	int keep = insertContact({ "Keep", "Me", { "42" } });

	RecordPtr contact = makeContact({ "Big", "Contact", { "1", "2", "3", "4", "5", "6" }, { "a@b", "c@d", "e@f" } });
	// Ten URLs add many rows, giving the insert many writes that can fail.
	for (int i = 0; i < 10; ++i)
		contacts_record_set_str(addChild(contact.get(), _contacts_contact.url, _contacts_url._uri), _contacts_url.url,
			("http://x/" + std::to_string(i)).c_str());
	expectAtomic(store, [&]() { return contacts_db_insert_record(contact.get(), nullptr); });
	// The id is read only after the run that succeeded has set it on the record.
	int id = intOf(contact.get(), _contacts_contact.id);
	ASSERT_GT(id, 0);

	RecordPtr stored = getRecord(_contacts_contact._uri, id);
	contacts_record_set_str(childAt(stored.get(), _contacts_contact.number, 0), _contacts_number.number, "changed");
	contacts_record_h number = childAt(stored.get(), _contacts_contact.number, 1);
	contacts_record_remove_child_record(stored.get(), _contacts_contact.number, number);
	contacts_record_destroy(number, true);
	contacts_record_set_str(addChild(stored.get(), _contacts_contact.email, _contacts_email._uri), _contacts_email.email, "new@x");
	expectAtomic(store, [&]() { return contacts_db_update_record(stored.get()); });
	RecordPtr reread = getRecord(_contacts_contact._uri, id);
	// Six numbers less one removed gives 5; three emails plus one gives 4.
	EXPECT_EQ(5, childCount(reread.get(), _contacts_contact.number));
	EXPECT_EQ(4, childCount(reread.get(), _contacts_contact.email));

	int base = personOf(keep);
	expectAtomic(store, [&]() { return contacts_person_link_person(base, personOf(id)); });
	expectAtomic(store, [&]() { return contacts_utils_set_ringtone_info(1, id, "/r.ogg", 1, 30); });
	// The deleted person holds both linked contacts, so no contact is left.
	expectAtomic(store, [&]() { return contacts_db_delete_record(_contacts_person._uri, base); });
	EXPECT_EQ(0, countOf(_contacts_contact._uri));
}

TEST(Atomicity, ProfileGroupAndSettingWritesLoseNothingWhenTheDiskFills)
{
	ConnectedStore store;
	insertContact({ "Ann", "Lee", { "1" } });
	insertContact({ "Bo", "Kim", { "2" } });
	expectAtomic(store, []() { return contacts_setting_set_name_display_order(CONTACTS_NAME_DISPLAY_ORDER_LASTFIRST); });

	RecordPtr group = newRecord(_contacts_group._uri);
	contacts_record_set_str(group.get(), _contacts_group.name, "Team");
	expectAtomic(store, [&]() { return contacts_db_insert_record(group.get(), nullptr); });
	int groupId = intOf(group.get(), _contacts_group.id);
	// Contact id 1 is added to the group.
	expectAtomic(store, [&]() { return contacts_group_add_contact(groupId, 1); });
	expectAtomic(store, [&]() { return contacts_db_delete_record(_contacts_group._uri, groupId); });

	RecordPtr profile = newRecord(_contacts_my_profile._uri);
	contacts_record_set_str(addChild(profile.get(), _contacts_my_profile.name, _contacts_name._uri), _contacts_name.first, "Me");
	contacts_record_set_str(profile.get(), _contacts_my_profile_ex.status, "Here");
	expectAtomic(store, [&]() { return contacts_db_insert_record(profile.get(), nullptr); });
	EXPECT_EQ(1, countOf(_contacts_my_profile._uri));
}
