// contacts-ctl vcard from another process (every field coming back is the round-trip test's).
#include "VcardTestSupport.h"

using namespace ct::test;

TEST(VcardCtl, ExportsAPersonImportsItBackAndReportsWhatItSkippedCutOrRefused)
{
	// Skips the test when contactsCtlPath() comes back empty.
	if (contactsCtlPath().empty())
		GTEST_SKIP() << "CONTACTS_TEST_BIN_DIR is not set";
	ConnectedStore store;
	int id = insertContact({ "Ánna", "O'Neil", { "+1 555 0100" } });
	int backup = insertBook("Backup");
	std::string printed, out, file = store.dir().file("anna.vcf");
	// The export printed to stdout and the export written to a file must be the same bytes.
	ASSERT_EQ(0, runContactsCtl("vcard export " + std::to_string(personOf(id)), &printed));
	ASSERT_EQ(0, runContactsCtl("vcard export " + std::to_string(personOf(id)) + " " + file));
	EXPECT_EQ(printed, fileBytes(file));
	EXPECT_EQ(0u, printed.find("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ánna O'Neil\r\n"));
	ASSERT_EQ(0, runContactsCtl("vcard import " + file + " book=" + std::to_string(backup), &out));
	// The imported copy takes the next contact id, reads the same as the original, and lands in
	// the backup book.
	EXPECT_EQ(describe(*getRecord(_contacts_contact._uri, id)), describe(*getRecord(_contacts_contact._uri, id + 1)));
	EXPECT_EQ(backup, intOf(getRecord(_contacts_contact._uri, id + 1).get(), _contacts_contact.address_book_id));

	// What an import skipped, cut or refused is told as the import report words it (the import test's).
	std::ofstream(file, std::ios::binary) << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bad\r\nBDAY:soon\r\nEND:VCARD\r\n"
										  << "BEGIN:VCARD\r\nVERSION:3.0\r\nX-ONLY:this\r\nEND:VCARD\r\n";
	EXPECT_EQ(1, runContactsCtl("vcard import " + file, &out)) << "a refused card fails the import";
	EXPECT_EQ("1 card imported into address book 0, 1 card refused, 1 field skipped:\n"
			  "refused card 2 (line 6): the card holds no contact data\n"
			  "skipped card 1 (line 1, Bad): BDAY (line 4): 'soon' is not a date\n",
		out);
	// Exit codes: 1 for a missing file, 3 for exporting person 42, and 2 for a book argument that
	// is not a number.
	for (auto [args, exit] : { std::pair{ "vcard import " + store.dir().file("none.vcf"), 1 }, { "vcard export 42", 3 },
			 { "vcard import a.vcf book=x", 2 } })
		EXPECT_EQ(exit, runContactsCtl(args)) << args;
	// The three persons are the original, its copy and the "Bad" card.
	EXPECT_EQ(3, countOf(_contacts_person._uri));
}
