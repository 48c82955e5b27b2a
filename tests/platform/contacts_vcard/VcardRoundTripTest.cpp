/*
 * Checks that what the store exports as a vCard imports back to the same contact. A contact filled
 * with every field kind is exported from its person and imported into another address book. My
 * profile is exported and read back as a contact. A card whose lines were kept as written is
 * exported, edited and read again. Contacts are compared with describe, which leaves out ids,
 * owners, times and kept lines, and each test opens its own ConnectedStore.
 */
#include "VcardTestSupport.h"

#include "ContactsVcardImport.h"

using namespace ct::test;
using ct::contacts::ContactsVcardImport;
using ct::contacts::VcardImportReport;

TEST(VcardRoundTrip, EveryFieldOfAPersonComesBackEqualInAnotherAddressBook)
{
	ConnectedStore store;
	RecordPtr contact = newRecord(_contacts_contact._uri);
	fillRich(contact.get(), store.dir());
	int id = insertRecord(contact.get());
	RecordPtr stored = getRecord(_contacts_contact._uri, id);
	// Importing into a second book shows that groups and book ids follow the target book.
	int backup = insertBook("Backup");

	std::string text = personVcard(personOf(id));
	VcardImportReport report = ContactsVcardImport::importText(text, backup);
	ASSERT_EQ(CONTACTS_ERROR_NONE, report.error) << report.errorText;
	ASSERT_EQ(1u, report.contactIds.size());
	EXPECT_TRUE(report.refused.empty());
	// The imported contact is read after reopening the store.
	store.reopen();
	RecordPtr imported = getRecord(_contacts_contact._uri, report.contactIds[0]);
	EXPECT_EQ(describe(*stored), describe(*imported));
	EXPECT_EQ(backup, intOf(imported.get(), _contacts_contact.address_book_id));
	// The groups were made in the other address book, under the same names.
	std::vector<std::string> groups = texts(imported.get(), _contacts_contact.group_relation, _contacts_group_relation.name);
	std::sort(groups.begin(), groups.end());
	EXPECT_EQ((std::vector<std::string>{ "Family", "Work, Team" }), groups);
	// Four groups in all: the two fillRich made in book 0 and the two the import made in Backup.
	EXPECT_EQ(4, countOf(_contacts_group._uri));
	// The pictures are copies of their own in the data folder.
	for (int i = 0; i < 2; ++i)
		EXPECT_EQ(0u, strOf(childAt(imported.get(), _contacts_contact.image, i), _contacts_image.path)
			.find(store.dir().file("images/vcard_")));

	// Importing the same card again reuses the groups of its name.
	report = ContactsVcardImport::importText(text, backup);
	ASSERT_EQ(1u, report.contactIds.size());
	EXPECT_EQ(describe(*stored), describe(*getRecord(_contacts_contact._uri, report.contactIds[0])));
	// A second import adds a contact but no groups, so the count stays at four.
	EXPECT_EQ(4, countOf(_contacts_group._uri));
}

TEST(VcardRoundTrip, MyProfileComesBackEqualAsAContact)
{
	ConnectedStore store;
	RecordPtr profile = newRecord(_contacts_my_profile._uri);
	fillRich(profile.get(), store.dir());
	contacts_record_set_str(profile.get(), _contacts_my_profile_ex.status, "Out, walking; back soon");
	int id = insertRecord(profile.get());
	RecordPtr stored = getRecord(_contacts_my_profile._uri, id);
	char* stream = nullptr;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_vcard_make_from_my_profile(stored.get(), &stream));
	std::string text = stream;
	free(stream);
	// The status holds a comma and a semicolon, which the export must escape as written here.
	EXPECT_NE(std::string::npos, text.find("\r\nX-STATUS:Out\\, walking\\; back soon\r\n"));

	VcardImportReport report = ContactsVcardImport::importText(text, 0);
	ASSERT_EQ(1u, report.contactIds.size());
	RecordPtr imported = getRecord(_contacts_contact._uri, report.contactIds[0]);
	// Only children are compared, since a profile record and a contact record hold different
	// properties of their own.
	EXPECT_EQ(describe(*stored, true), describe(*imported, true));
}

TEST(VcardRoundTrip, WhatACardKeptAsWrittenGoesOutAgainWhileItStillHolds)
{
	ConnectedStore store;
	// FN differs from what the name fields would give, ORG has three parts, TEL has a type name of
	// its own, and item1 groups a custom property with its label.
	std::string text = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dr. Anna (Nan) Lee\r\nN:Lee;Anna;;Dr.;\r\n"
					   "ORG:Acme;Sales;EMEA\r\nTEL;TYPE=Boat:555\r\nGEO:35.65;139.69\r\n"
					   "item1.X-CUSTOM;X-P=\"a:b\":one\\, two\r\nitem1.X-ABLabel:Tag\r\nBDAY:--0203\r\nEND:VCARD\r\n";
	VcardImportReport report = ContactsVcardImport::importText(text, 0);
	ASSERT_EQ(1u, report.contactIds.size());
	store.reopen();
	int id = report.contactIds[0];
	std::string out = personVcard(personOf(id));
	// The export gives item1 to the number for its Boat label, so the kept X-CUSTOM group moves to
	// item2.
	for (const char* line : { "FN:Dr. Anna (Nan) Lee\r\n", "ORG:Acme;Sales;EMEA\r\n", "GEO:35.65;139.69\r\n",
			 "item2.X-CUSTOM;X-P=\"a:b\":one\\, two\r\n", "item2.X-ABLABEL:Tag\r\n", "item1.TEL;TYPE=PREF:555\r\n",
			 "item1.X-ABLabel:Boat\r\n", "BDAY:--0203\r\n" })
		EXPECT_NE(std::string::npos, out.find(line)) << line << " in\n" << out;

	// The same card again gives the same contact; an edit of the name and
	// the company writes them from the fields, the kept lines stay.
	report = ContactsVcardImport::importText(out, 0);
	ASSERT_EQ(1u, report.contactIds.size());
	RecordPtr first = getRecord(_contacts_contact._uri, id);
	EXPECT_EQ(describe(*first), describe(*getRecord(_contacts_contact._uri, report.contactIds[0])));
	contacts_record_set_str(childAt(first.get(), _contacts_contact.name), _contacts_name.first, "Ann");
	contacts_record_set_str(childAt(first.get(), _contacts_contact.company), _contacts_company.name, "Acme Ltd");
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(first.get()));
	out = personVcard(personOf(id));
	// After the edit, FN and ORG are written from the fields: the nickname in parentheses is gone
	// and the department's ';' is escaped. GEO, which neither field touches, still goes out.
	for (const char* line : { "FN:Dr. Ann Lee\r\n", "ORG:Acme Ltd;Sales\\;EMEA\r\n", "GEO:35.65;139.69\r\n" })
		EXPECT_NE(std::string::npos, out.find(line)) << line << " in\n" << out;

	// A department holding a ';' is what the fields write: read again, it
	// is the same contact, with no ORG kept beside it.
	report = ContactsVcardImport::importText(out, 0);
	ASSERT_EQ(1u, report.contactIds.size());
	RecordPtr again = getRecord(_contacts_contact._uri, report.contactIds[0]);
	EXPECT_EQ(describe(*getRecord(_contacts_contact._uri, id)), describe(*again));
	std::vector<std::string> kept = texts(again.get(), _contacts_contact.vcard_property, _contacts_vcard_property.name);
	// ORG must not appear among the names of the kept properties.
	EXPECT_EQ(kept.end(), std::find(kept.begin(), kept.end(), "ORG"));
}
