/*
 * Tests the contacts bin. Deleting a person moves it into a bin entry, and restoring the entry
 * brings it back identical, ids and pictures included, across reopen and after upgrades from
 * earlier bin formats. Further tests cover rows whose ids were reused meanwhile, SIM entries that
 * can only go back to a card with room, batch restore and delete, undoing link and unlink, and
 * purges that leave no trace in any store file. Helpers list the bin's entry ids, find a person's
 * entry and contacts, and measure bytes used per table or per folder.
 */
#include "PersonDump.h"
#include "RandomPersons.h"

#include "vconf.h"

#include <map>
#include <tuple>

using namespace ct::test;
namespace fs = std::filesystem;

namespace {

std::vector<int> binEntries()
{
	contacts_list_h list = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_all_records(_contacts_deleted_person._uri, 0, 0, &list));
	// The owner frees the list when the function returns, after its records were read.
	ListPtr owner(list);
	std::vector<int> ids;
	for (contacts_record_h r : recordsOf(list))
		ids.push_back(intOf(r, _contacts_deleted_person.id));
	return ids;
}

int entryOf(int person)
{
	int entry = 0;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_bin_get_entry_of_person(person, &entry)) << person;
	return entry;
}

std::vector<int> contactsOf(int person)
{
	QueryOwner q(_contacts_simple_contact._uri);
	contacts_filter_add_int(q.filter, _contacts_simple_contact.person_id, CONTACTS_MATCH_EQUAL, person);
	return q.run(_contacts_simple_contact.id);
}

// The bytes each table and index of the store takes on its pages, the
// search index's own tables left out.
std::map<std::string, int64_t> storedBytes(const std::string& storeFile)
{
	ct::db::Database db;
	EXPECT_EQ(SQLITE_OK, db.open(storeFile, ct::db::OpenMode::ReadOnly));
	// Sums used bytes (page size minus unused) per table and index from dbstat. Virtual tables are
	// dropped, and so are tables whose name starts with a virtual table's name and an underscore;
	// the underscore is escaped so LIKE takes it literally.
	ct::db::Statement st(db.handle(),
		"SELECT s.name, sum(s.pgsize - s.unused) FROM dbstat s JOIN sqlite_schema m ON m.name = s.name "
		"WHERE m.type IN ('table', 'index') AND coalesce(m.sql, '') NOT LIKE 'CREATE VIRTUAL%' "
		"AND NOT EXISTS (SELECT 1 FROM sqlite_schema v WHERE v.sql LIKE 'CREATE VIRTUAL%' "
		"AND m.tbl_name LIKE v.name || '\\_%' ESCAPE '\\') GROUP BY s.name");
	std::map<std::string, int64_t> bytes;
	while (st.step() == SQLITE_ROW)
		bytes[st.columnText(0)] = st.columnInt64(1);
	return bytes;
}

int64_t bytesUnder(const std::string& folder)
{
	int64_t bytes = 0;
	for (const fs::directory_entry& file : fs::recursive_directory_iterator(folder))
		bytes += file.is_regular_file() ? static_cast<int64_t>(file.file_size()) : 0;
	return bytes;
}

} // namespace

TEST(Bin, ThousandRandomPersonsComeBackExactlyWithTheirIdsAndPictures)
{
	ConnectedStore store;
	// A fixed seed, so every run makes the same 1000 persons.
	RandomPersons random(4711, store.dir().path());
	std::map<int, std::string> before;
	for (int i = 0; i < 1000; ++i) {
		int person = random.make();
		before[person] = dumpPerson(person);
	}
	ASSERT_FALSE(HasFailure());
	std::map<std::string, int64_t> rowBytesBefore = storedBytes(store.dir().file("contacts.db"));
	int64_t pictureBytes = bytesUnder(store.dir().file("images"));
	int linked = 0;
	for (auto& [person, dump] : before) {
		std::vector<int> contacts = contactsOf(person);
		// linked counts persons with more than one contact. Single-contact persons with an odd id
		// are deleted through their contact, all others through the person.
		linked += contacts.size() > 1;
		// A person goes through its view, a single contact's by that contact.
		int err = contacts.size() == 1 && person % 2 ? contacts_db_delete_record(_contacts_contact._uri, contacts[0])
													 : contacts_db_delete_record(_contacts_person._uri, person);
		ASSERT_EQ(CONTACTS_ERROR_NONE, err) << person;
	}
	EXPECT_GT(linked, 100);
	for (const char* uri : { _contacts_person._uri, _contacts_contact._uri, _contacts_number._uri, _contacts_email._uri,
			 _contacts_image._uri, _contacts_emergency._uri, _contacts_group_relation._uri })
		EXPECT_EQ(0, countOf(uri)) << uri;
	// Every table that held the persons is empty, and there is one bin entry per person.
	EXPECT_EQ(1000u, binEntries().size());
	// The bin takes no more room than the rows it took (with their indexes)
	// and their pictures.
	std::map<std::string, int64_t> rowBytesAfter = storedBytes(store.dir().file("contacts.db"));
	int64_t deletedRowBytes = 0;
	for (const auto& [table, bytes] : rowBytesBefore)
		deletedRowBytes += std::max<int64_t>(0, bytes - rowBytesAfter[table]);
	EXPECT_GT(deletedRowBytes, 0);
	EXPECT_LE(rowBytesAfter["deleted_persons"], deletedRowBytes);
	EXPECT_LE(bytesUnder(store.dir().file("bin")), pictureBytes);
	RecordPtr entry = getRecord(_contacts_deleted_person._uri, entryOf(before.begin()->first));
	EXPECT_GT(intOf(entry.get(), _contacts_deleted_person.deleted_time), 0);

	// A picture file removed while its person is in the bin comes back too;
	// so do the pictures of entries kept in a folder each, as they once were.
	fs::remove_all(store.dir().file("images"));
	std::string bin = store.dir().file("bin");
	std::map<std::string, size_t> owners;
	// The listing is copied into a vector first, so renaming files does not disturb the iteration.
	// owner is the file name up to its first '_'. Owners get indexes in the order they are first
	// seen, and files of even-indexed owners move into a folder of their own: e.g. "12_a.jpg" of
	// the first owner becomes bin/12/a.jpg, while the second owner's files stay in place.
	for (const fs::directory_entry& file : std::vector<fs::directory_entry>(fs::directory_iterator(bin), {})) {
		std::string name = file.path().filename().string();
		std::string owner = name.substr(0, name.find('_'));
		if (owners.emplace(owner, owners.size()).first->second % 2)
			continue;
		fs::create_directories(bin + "/" + owner);
		fs::rename(file.path(), bin + "/" + owner + "/" + name.substr(owner.size() + 1));
	}
	EXPECT_GT(owners.size(), 100u);
	std::vector<int> entries = binEntries();
	// Reopening must not change the list of entries.
	store.reopen();
	EXPECT_EQ(entries, binEntries());
	for (auto& [person, dump] : before) {
		int restored = 0;
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_restore(entryOf(person), &restored));
		EXPECT_EQ(person, restored);
		EXPECT_EQ(dump, dumpPerson(person));
		// The loop stops at the first failing person to keep the output short.
		if (HasFailure())
			break;
	}
	EXPECT_TRUE(binEntries().empty());
	EXPECT_TRUE(filesHolding(store.dir().file("bin")).empty());
	// With the bin empty, entry 1 no longer exists.
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_bin_restore(1, nullptr));
	// Entry ids are never given twice, though the last ones left the bin.
	int person = before.begin()->first;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
	// The next entry id follows the last one given even though that entry left the bin; after
	// another reopen, restore and delete it is last+2.
	EXPECT_EQ(entries.back() + 1, entryOf(person));
	store.reopen();
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_restore(entryOf(person), nullptr));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
	EXPECT_EQ(entries.back() + 2, entryOf(person));
}

// The bins of tags 6 (snapshots in the entry rows, an AUTOINCREMENT id, two
// indexes) and 7 (snapshots in a table of their own, the next id in meta):
// their entries come back whole, pictures too, and ids go on after theirs.
TEST(Bin, EntriesOfEarlierBinFormsComeBackAfterTheUpgrade)
{
	// Each script rewrites the current bin into an earlier form. Form 6 raises the AUTOINCREMENT
	// sequence by 5, and form 7 stores max(id)+5 as bin_entry in meta. The next entry must then be
	// last+6 in both.
	const char* forms[] = { R"SQL(
CREATE TABLE bin_6(id INTEGER PRIMARY KEY AUTOINCREMENT, person_id INTEGER, display_name TEXT,
	image_thumbnail_path TEXT, link_count INTEGER DEFAULT 0, addressbook_ids TEXT, deleted_time INTEGER DEFAULT 0,
	contact_ids TEXT, folder TEXT, snapshot BLOB);
INSERT INTO bin_6 SELECT * FROM deleted_persons;
DROP TABLE deleted_persons; DELETE FROM meta WHERE key = 'bin_entry';
ALTER TABLE bin_6 RENAME TO deleted_persons;
UPDATE sqlite_sequence SET seq = seq + 5 WHERE name = 'deleted_persons';
CREATE INDEX deleted_persons_person ON deleted_persons(person_id);
CREATE INDEX deleted_persons_time ON deleted_persons(deleted_time);
UPDATE meta SET value = 'contacts-service/6' WHERE key = 'schema';)SQL",
		R"SQL(
CREATE TABLE deleted_person_rows(id INTEGER PRIMARY KEY, snapshot BLOB);
INSERT INTO deleted_person_rows SELECT id, snapshot FROM deleted_persons;
CREATE TABLE bin_7(id INTEGER PRIMARY KEY, person_id INTEGER, display_name TEXT, image_thumbnail_path TEXT,
	link_count INTEGER DEFAULT 0, addressbook_ids TEXT, deleted_time INTEGER DEFAULT 0, contact_ids TEXT, folder TEXT);
INSERT INTO bin_7 SELECT id, person_id, display_name, image_thumbnail_path, link_count, addressbook_ids,
	deleted_time, contact_ids, folder FROM deleted_persons;
DROP TABLE deleted_persons;
ALTER TABLE bin_7 RENAME TO deleted_persons;
INSERT OR REPLACE INTO meta(key, value) SELECT 'bin_entry', max(id) + 5 FROM deleted_persons;
UPDATE meta SET value = 'contacts-service/7' WHERE key = 'schema';)SQL" };
	for (const char* form : forms) {
		ConnectedStore store;
		// A fresh store and a fixed seed for each form.
		RandomPersons random(11, store.dir().path());
		std::map<int, std::string> before;
		for (int i = 0; i < 20; ++i) {
			int person = random.make();
			before[person] = dumpPerson(person);
		}
		for (auto& [person, dump] : before)
			ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
		std::vector<int> entries = binEntries();
		store.execOnFile(form);
		// The upgraded file must list the same entries as before the rewrite.
		EXPECT_EQ(entries, binEntries());
		for (auto& [person, dump] : before) {
			ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_restore(entryOf(person), nullptr));
			EXPECT_EQ(dump, dumpPerson(person));
		}
		int person = before.begin()->first;
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
		EXPECT_EQ(entries.back() + 6, entryOf(person));
	}
}

TEST(Bin, RowsWhoseIdsWereTakenSinceComeBackWithNewIds)
{
	ConnectedStore store;
	int kept = insertContact({ "Kept", "", { "0100" } });
	int deleted = insertContact({ "Gone", "Fornow", { "0101", "0102" }, { "g@example.org" } });
	int person = personOf(deleted);
	// The deleted contact has two numbers and an email; its rows are now free ids.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
	// The new contact's records take the ids the deleted ones had.
	int taker = insertContact({ "Taker", "", { "0201", "0202" }, { "t@example.org" } });
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_restore(entryOf(person), nullptr));
	for (auto [id, name, numbers] : { std::tuple{ kept, "Kept", 1 }, { deleted, "Gone Fornow", 2 }, { taker, "Taker", 2 } }) {
		RecordPtr contact = getRecord(_contacts_contact._uri, id);
		EXPECT_EQ(name + std::to_string(numbers),
			strOf(contact.get(), _contacts_contact.display_name) + std::to_string(childCount(contact.get(), _contacts_contact.number)));
	}
	// 1 + 2 + 2 numbers and one name per contact: nothing was lost or doubled when the restored
	// rows had to take new ids.
	EXPECT_EQ(5, countOf(_contacts_number._uri));
	EXPECT_EQ(3, countOf(_contacts_name._uri));
}

TEST(Bin, SimContactGoesBackToItsCardOnlyWhenTheCardIsThereWithRoom)
{
	ConnectedStore store;
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 1);
	QueryOwner books(_contacts_address_book._uri);
	contacts_filter_add_str(books.filter, _contacts_address_book.name, CONTACTS_MATCH_EXACTLY, CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	// The SIM1 address book is found by its name while the SIM is powered.
	int sim = books.run(_contacts_address_book.id).at(0);
	int id = 0;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_sim_insert(makeContact({ "Simone", "", { "0101" }, {}, sim }).get(), &id));
	int person = personOf(id);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_sim_delete(person));
	int entry = entryOf(person);

	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 0);
	// With the SIM off, the entry cannot be restored.
	EXPECT_EQ(CONTACTS_ERROR_SIM_UNAVAILABLE, contacts_bin_restore(entry, nullptr));
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 1);
	int unused = 0;
	contacts_sim_get_unused_field_count(0, CONTACTS_SIM_FIELD_NAME, &unused);
	// Fills every free name slot on the card, so there is no room for the SIM person.
	for (int i = 0; i < unused; ++i)
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_sim_insert(makeContact({ "F" + std::to_string(i), "", {}, {}, sim }).get(), nullptr));
	EXPECT_EQ(CONTACTS_ERROR_SIM_UNAVAILABLE, contacts_bin_restore(entry, nullptr));
	// Only the filler persons exist, so the refused restore added nothing, and the entry is kept.
	EXPECT_EQ(0, countOf(_contacts_person._uri) - unused) << "nothing was restored";
	EXPECT_EQ(entry, entryOf(person));

	// Several entries in one write: what can come back does, the SIM person
	// stays in the bin, an entry gone is told; exactly the entries named go.
	std::vector<int> phone;
	for (const char* name : { "Paula", "Pia", "Petra" }) {
		phone.push_back(personOf(insertContact({ name, "", { "0202" } })));
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, phone.back()));
	}
	int before = 0, after = 0;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_current_version(&before));
	// Two phone entries, the SIM entry and an id that does not exist, restored in one call.
	const int batch[] = { entryOf(phone[0]), entry, entryOf(phone[1]), 999999 };
	int results[4] = {};
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_restore_entries(batch, 4, 0, results));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_current_version(&after));
	EXPECT_EQ(before + 1, after) << "one write";
	// Results come back per entry in input order, and the store version moved by one.
	EXPECT_EQ((std::vector<int>{ CONTACTS_ERROR_NONE, CONTACTS_ERROR_SIM_UNAVAILABLE, CONTACTS_ERROR_NONE, CONTACTS_ERROR_NO_DATA }),
		std::vector<int>(results, results + 4));
	EXPECT_EQ(unused + 2, countOf(_contacts_person._uri)) << "Paula and Pia";
	EXPECT_EQ(entry, entryOf(person));
	int deleted = 0;
	const int gone[] = { entryOf(phone[2]), batch[0] };
	// batch[0] was already restored, so only one of the two named entries is deleted.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_delete_entries(gone, 2, &deleted));
	EXPECT_EQ(1, deleted);
	EXPECT_EQ(std::vector<int> { entry }, binEntries());

	// Restoring on the phone moves the contact off the card, and a later delete and restore keeps
	// it in address book 0.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_restore_on_phone(entry, nullptr));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_restore(entryOf(person), nullptr));
	EXPECT_EQ(0, intOf(getRecord(_contacts_contact._uri, id).get(), _contacts_contact.address_book_id))
		<< "a contact moved to the phone stays there";
}

TEST(Bin, LinkAndUnlinkAreUndoneToTheSamePersonsUntilTheyChange)
{
	ConnectedStore store;
	RandomPersons random(99, store.dir().path());
	int base = 0, other = 0;
	// Makes persons until one has at least two contacts, so a contact can be unlinked from it.
	while (contactsOf(base).size() < 2)
		base = random.make();
	other = random.make();
	std::string baseBefore = dumpPerson(base), otherBefore = dumpPerson(other);

	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(base, other));
	int token = 0;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_get_link_undo_token(&token));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_undo_link(token));
	EXPECT_EQ(baseBefore, dumpPerson(base));
	EXPECT_EQ(otherBefore, dumpPerson(other));
	// A token already used is refused.
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_person_undo_link(token)) << "an undo is used once";

	int unlinked = 0;
	int moved = contactsOf(base).back();
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_unlink_contact(base, moved, &unlinked));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_get_link_undo_token(&token));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_undo_link(token));
	EXPECT_EQ(baseBefore, dumpPerson(base));
	// The undo of the unlink put the contact back in base, and the person the unlink made is gone.
	EXPECT_EQ("no person " + std::to_string(unlinked), dumpPerson(unlinked));

	// Persons changed since the link: the undo is refused and changes nothing.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(base, other));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_get_link_undo_token(&token));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, base));
	// base was deleted after the link, so the undo is refused; other, merged into base by the
	// link, is not brought back.
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_person_undo_link(token));
	EXPECT_EQ("no person " + std::to_string(other), dumpPerson(other));
}

TEST(Bin, PurgedPersonsLeaveNothingInAnyStoreFile)
{
	ConnectedStore store;
	RandomPersons random(7, store.dir().path());
	for (int i = 0; i < 30; ++i)
		random.make();
	const std::string pictureBytes = "a picture only Quentin Zebulon has";
	std::string picture = store.dir().file("images/quentin.jpg");
	std::ofstream(picture) << pictureBytes;
	const struct {
		std::string name;
		std::string number;
		bool expire; // else deleted now
	} cases[] = { { "Quentinexpired", "+4917012345671", true }, { "Quentindeletednow", "+4917012345672", false } };
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		// Each case's person uses the shared picture file, so its bytes must also vanish from the
		// bin.
		int person = personOf(insertContact({ c.name, "Zebulon", { c.number }, { c.name + "@example.org" }, 0, picture }));
		for (int i = 0; i < 5; ++i)
			random.make();
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
		store.reopen();
		ASSERT_FALSE(filesHolding(store.dir().path(), c.name).empty()) << "the bin holds the person";
		int purged = -1;
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_bin_purge(30, &purged));
		// The entry was just made, so a purge of entries older than 30 days removes none.
		EXPECT_EQ(0, purged);
		int err = CONTACTS_ERROR_NONE;
		if (c.expire)
			store.execOnFile("UPDATE deleted_persons SET deleted_time = deleted_time - 31 * 86400");
		else
			err = contacts_db_delete_record(_contacts_deleted_person._uri, entryOf(person));
		ASSERT_EQ(CONTACTS_ERROR_NONE, err);
		EXPECT_TRUE(binEntries().empty());
		// No file under the store may still hold the name, the number or the picture bytes.
		for (const std::string& needle : { c.name, c.number, pictureBytes })
			EXPECT_EQ(std::vector<std::string>(), filesHolding(store.dir().path(), needle)) << needle;
		EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_bin_restore(1, nullptr));
		// The picture is written again for the next case.
		std::ofstream(picture) << pictureBytes;
	}
	// Only the 30 + 10 random persons remain.
	EXPECT_EQ(30 + 10, countOf(_contacts_person._uri));
}
