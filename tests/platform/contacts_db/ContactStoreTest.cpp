/*
 * Tests the store's contact path: inserting and reading back after a reopen, partial child updates
 * that keep child ids, display-name fallback and order, error codes for bad input, upgrades of
 * older schemas, connection counting, and refusal of files that are not stores. Each test opens
 * its own ConnectedStore, and reopen makes later reads come from the file.
 */
#include "ContactsTestSupport.h"

using namespace ct::test;

TEST(ContactStore, InsertedContactKeepsEveryChildAndHugeQuotedTextsAndUpdatesChangeOnlyTheirChildren)
{
	ConnectedStore store;
	RecordPtr contact = makeContact({ "Anna", "Lopez", { "+1 555 0100", "0200" }, { "anna@example.com" } });
	addChild(contact.get(), _contacts_contact.nickname, _contacts_nickname._uri);
	contacts_record_h event = addChild(contact.get(), _contacts_contact.event, _contacts_event._uri);
	contacts_record_set_int(event, _contacts_event.date, 19800229);
	contacts_record_set_bool(event, _contacts_event.is_leap_month, true);
	// The note has quotes, SQL-like text, over 3 MiB of 'n' (3 << 20) and non-ASCII letters, which
	// must all survive intact.
	const std::string note = "it's 100% \"quoted\"; DROP TABLE contacts;--" + std::string(3 << 20, 'n') + "ünï";
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_record_set_str(addChild(contact.get(), _contacts_contact.note,
		_contacts_note._uri), _contacts_note.note, note.c_str()));
	int id = insertRecord(contact.get());
	store.reopen();
	RecordPtr read = getRecord(_contacts_contact._uri, id);
	ASSERT_TRUE(read);
	EXPECT_EQ("Anna Lopez", strOf(read.get(), _contacts_contact.display_name));
	EXPECT_EQ((std::vector<std::string>{ "+1 555 0100", "0200" }), texts(read.get(), _contacts_contact.number, _contacts_number.number));
	EXPECT_EQ(std::vector<std::string>{ "anna@example.com" }, texts(read.get(), _contacts_contact.email, _contacts_email.email));
	contacts_record_h number = childAt(read.get(), _contacts_contact.number);
	// The cleaned number drops the spaces: "+1 555 0100" becomes "+15550100".
	EXPECT_EQ("+15550100", strOf(number, _contacts_number.cleaned_number));
	EXPECT_EQ(id, intOf(number, _contacts_number.contact_id));
	event = childAt(read.get(), _contacts_contact.event);
	// 29 February 1980 is a valid leap day, and the flag must round-trip with it.
	EXPECT_TRUE(intOf(event, _contacts_event.date) == 19800229 && boolOf(event, _contacts_event.is_leap_month));
	EXPECT_TRUE(note == strOf(childAt(read.get(), _contacts_contact.note), _contacts_note.note));

	// firstId is used to check that editing a child in place keeps its row id.
	int firstId = intOf(number, _contacts_number.id);
	contacts_record_set_str(number, _contacts_number.number, "11");
	contacts_record_h second = childAt(read.get(), _contacts_contact.number, 1);
	// The child is detached and then destroyed, because removal leaves the record owned by the
	// caller.
	contacts_record_remove_child_record(read.get(), _contacts_contact.number, second);
	contacts_record_destroy(second, true);
	contacts_record_set_str(addChild(read.get(), _contacts_contact.number, _contacts_number._uri), _contacts_number.number, "4");
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(read.get()));
	// Saving the same record twice does not duplicate the new child.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(read.get()));
	store.reopen();
	read = getRecord(_contacts_contact._uri, id);
	// The first number is edited, the second removed and the new one appended, giving "11" then
	// "4".
	EXPECT_EQ((std::vector<std::string>{ "11", "4" }), texts(read.get(), _contacts_contact.number, _contacts_number.number));
	EXPECT_EQ(firstId, intOf(childAt(read.get(), _contacts_contact.number), _contacts_number.id));
	EXPECT_TRUE(note == strOf(childAt(read.get(), _contacts_contact.note), _contacts_note.note));
}

TEST(ContactStore, DisplayNameFallsBackAndFollowsTheNameOrder)
{
	ConnectedStore store;
	int named = insertContact({ "Jae", "Kim" });
	// With no name, the display name falls back to the number and then to the email.
	int numberOnly = insertContact({ "", "", { "0101234" } });
	int emailOnly = insertContact({ "", "", {}, { "x@y.z" } });
	EXPECT_EQ("0101234", strOf(getRecord(_contacts_contact._uri, numberOnly).get(), _contacts_contact.display_name));
	EXPECT_EQ("x@y.z", strOf(getRecord(_contacts_contact._uri, emailOnly).get(), _contacts_contact.display_name));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_setting_set_name_display_order(CONTACTS_NAME_DISPLAY_ORDER_LASTFIRST));
	// 7 is not a valid order value.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_setting_set_name_display_order(static_cast<contacts_name_display_order_e>(7)));
	store.reopen();
	RecordPtr person = getRecord(_contacts_person._uri, personOf(named));
	EXPECT_EQ("Kim Jae", strOf(person.get(), _contacts_person.display_name));
	// The index is the first letter of the last-first name: "Kim Jae" gives "K".
	EXPECT_EQ("K", strOf(person.get(), _contacts_person.display_name_index));
}

TEST(ContactStore, BadIdsHandlesAndViewsGiveErrorsNotCrashes)
{
	ConnectedStore store;
	contacts_record_h r = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_db_get_record(_contacts_contact._uri, 12345, &r));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_get_record("nope", 1, &r));
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_db_delete_record(_contacts_person._uri, 999));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_update_record(nullptr));
	// A contact in a missing address book, a person (only made by linking),
	// a child record alone (saved with its parent), a contact that is gone.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_insert_record(makeContact({ "A", "", {}, {}, 77 }).get(), nullptr));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_insert_record(newRecord(_contacts_person._uri).get(), nullptr));
	RecordPtr ghost = makeContact({ "G", "" });
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
		contacts_db_insert_record(childAt(ghost.get(), _contacts_contact.name), nullptr));
	// Id 4242 names no stored contact.
	contacts_record_set_int(ghost.get(), _contacts_contact.id, 4242);
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_db_update_record(ghost.get()));
	// None of the rejected inserts left a contact behind.
	EXPECT_EQ(0, countOf(_contacts_contact._uri));
}

TEST(ContactStore, StoresOfEarlierSchemasAreUpgradedKeepingTheirContacts)
{
	// What stores written before social profiles, before the picture flag and before kept vCard properties look like.
	for (const char* downgrade : { "DROP TABLE profiles; UPDATE meta SET value = 'contacts-service/1' WHERE key = 'schema';",
			 "DROP VIEW images_v; UPDATE meta SET value = 'contacts-service/2' WHERE key = 'schema';",
			 "DROP TABLE vcard_properties; UPDATE meta SET value = 'contacts-service/4' WHERE key = 'schema';" }) {
		// A fresh store is used for each downgrade.
		ConnectedStore store;
		int id = insertContact({ "Old", "", { "555" }, {}, 0, "old.png" });
		store.execOnFile(downgrade);
		RecordPtr contact = getRecord(_contacts_contact._uri, id);
		EXPECT_EQ("Old", strOf(contact.get(), _contacts_contact.display_name)) << downgrade;
		EXPECT_EQ(1, intOf(childAt(contact.get(), _contacts_contact.image), _contacts_image_ex.extension_flag)) << downgrade;
		contacts_record_set_str(addChild(contact.get(), _contacts_contact.profile, _contacts_profile._uri),
			_contacts_profile.uri, "fb://profile/1");
		contacts_record_set_str(addChild(contact.get(), _contacts_contact.vcard_property, _contacts_vcard_property._uri),
			_contacts_vcard_property.name, "X-KEPT");
		EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(contact.get()));
		contact = getRecord(_contacts_contact._uri, id);
		EXPECT_EQ(1, childCount(contact.get(), _contacts_contact.profile)) << downgrade;
		EXPECT_EQ(1, childCount(contact.get(), _contacts_contact.vcard_property)) << downgrade;
	}
}

TEST(ContactStore, CallsWithoutAConnectionAndGarbageForeignOrUnreachableDatabasesFail)
{
	TempDataDir dir;
	contacts_record_h r = nullptr;
	int version = 0;
	// Without a connection, every call returns CONTACTS_ERROR_DB.
	EXPECT_EQ(CONTACTS_ERROR_DB, contacts_db_get_record(_contacts_contact._uri, 1, &r));
	EXPECT_EQ(CONTACTS_ERROR_DB, contacts_disconnect());
	EXPECT_EQ(CONTACTS_ERROR_DB, contacts_db_get_current_version(&version));
	// Connections are counted: the second disconnect closes.
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_disconnect());
	// One disconnect after two connects still leaves a working connection.
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_current_version(&version));
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_disconnect());
	EXPECT_EQ(CONTACTS_ERROR_DB, contacts_db_get_current_version(&version));

	// An 8192-byte junk file and an empty file are both refused and left byte for byte as they
	// were.
	for (const std::string& content : {std::string(8192, 'x'), std::string()}) {
		std::ofstream(dir.file("contacts.db"), std::ios::binary) << content;
		EXPECT_EQ(CONTACTS_ERROR_DB, contacts_connect());
		EXPECT_EQ(content, fileBytes(dir.file("contacts.db")));
	}

	TempDataDir other;
	{
		ct::db::Database foreign;
		// This is a valid SQLite file holding an unrelated table.
		ASSERT_EQ(SQLITE_OK, foreign.open(other.file("contacts.db")));
		foreign.exec("CREATE TABLE mine(x); INSERT INTO mine VALUES (42);");
	}
	EXPECT_EQ(CONTACTS_ERROR_DB, contacts_connect());
	// Exactly one table and its row 42 remain, so the refused connect left the file alone.
	EXPECT_EQ("1 42|\n", rowsOf(other.file("contacts.db"), "SELECT (SELECT count(*) FROM sqlite_master) || ' ' || x FROM mine"));

	std::ofstream(other.file("plain")) << "x";
	// The data directory would sit under a regular file, so it cannot be created.
	setenv("CONTACTS_DATA_DIR", other.file("plain/sub").c_str(), 1);
	EXPECT_NE(CONTACTS_ERROR_NONE, contacts_connect());
	// Resets the data directory to one that exists.
	setenv("CONTACTS_DATA_DIR", other.path().c_str(), 1);
}
