/*
 * Checks the vCard import. A file of mixed cards is stored card by card, with a report of counts,
 * skipped fields and refused cards, each placed by card number and line. Files that cannot be
 * imported store nothing and give the reason. A write failure at any point stores no card, group
 * or picture. Imported photos become files under images, and categories become group relations.
 */
#include "VcardTestSupport.h"

#include "ContactsVcardImport.h"
#include "SqliteFaultInjector.h"

using namespace ct::test;
using ct::contacts::ContactsVcardImport;
using ct::contacts::VcardImportReport;

namespace {

std::string pngCard(const std::string& name)
{
	// A card whose photo bytes are kPng followed by 200 filler bytes, with one category.
	return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nPHOTO;ENCODING=b;TYPE=PNG:"
		+ base64(kPng + std::string(200, '\x11')) + "\r\nCATEGORIES:Imported\r\nEND:VCARD\r\n";
}

std::string plainCard(const std::string& name) { return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nEND:VCARD\r\n"; }

size_t filesIn(const std::string& folder) { return filesHolding(folder).size(); }

} // namespace

TEST(VcardImport, StoresEveryCardWithSomethingAndNamesSkippedFieldsAndRefusedCards)
{
	ConnectedStore store;
	std::string path = store.dir().file("mixed.vcf");
	std::ofstream(path, std::ios::binary) << plainCard("Anna") << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bad date\r\n"
		<< "BDAY:yesterday\r\nEND:VCARD\r\n" << pngCard("Bert") << "BEGIN:VCARD\r\nVERSION:3.0\r\nX-A:b\r\nEND:VCARD\r\n"
		<< "BEGIN:VCARD\r\nFN:Cut off\r\n";
	VcardImportReport report = ContactsVcardImport::importFile(path, 0);
	ASSERT_EQ(CONTACTS_ERROR_NONE, report.error) << report.errorText;
	EXPECT_EQ(5, report.cards);
	EXPECT_EQ((std::vector<std::string>{ "card 2 (line 5, Bad date): BDAY (line 8): 'yesterday' is not a date",
				  "card 5 (line 20, Cut off): END:VCARD (line 21): no END:VCARD (the file ends inside the card); the lines "
				  "before are read" }),
		report.skipped);
	EXPECT_EQ((std::vector<std::string>{ "card 4 (line 16): the card holds no contact data" }), report.refused);
	// Only the refused card has no id, so Bert, the third card, has the third id.
	ASSERT_EQ(4u, report.contactIds.size());
	store.reopen();
	EXPECT_EQ(4, countOf(_contacts_person._uri));
	RecordPtr bert = getRecord(_contacts_contact._uri, report.contactIds[2]);
	EXPECT_EQ("Bert", strOf(bert.get(), _contacts_contact.display_name));
	std::string picture = strOf(childAt(bert.get(), _contacts_contact.image), _contacts_image.path);
	// The picture file holds exactly the decoded photo bytes.
	EXPECT_EQ(kPng + std::string(200, '\x11'), fileBytes(picture));
	EXPECT_EQ((std::vector<std::string>{ "Imported" }),
		texts(bert.get(), _contacts_contact.group_relation, _contacts_group_relation.name));
}

TEST(VcardImport, FilesThatCannotBeImportedStoreNothingAndSayWhy)
{
	ConnectedStore store;
	int readOnly = insertBook("Server", CONTACTS_ADDRESS_BOOK_MODE_READONLY);
	int sim = insertBook(CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	std::string good = store.dir().file("good.vcf");
	std::ofstream(good, std::ios::binary) << plainCard("Anna");
	std::string garbage = store.dir().file("garbage.bin");
	std::ofstream(garbage, std::ios::binary) << std::string("\x00\x01\xFF not a card\n", 16);
	std::string huge = store.dir().file("huge.vcf");
	{
		std::ofstream out(huge, std::ios::binary);
		// Writes kMaxCards * 2 + 1 cards with no VERSION lines; the report gives that count,
		// 100001, against the limit of 50000.
		for (size_t i = 0; i <= ContactsVcardImport::kMaxCards * 2; ++i)
			out << "BEGIN:VCARD\r\nFN:P" << i << "\r\nEND:VCARD\r\n";
	}
	// The empty why used for the directory matches any error text, since find("") gives 0.
	const struct {
		std::string path;
		int book;
		int error;
		const char* why;
	} cases[] = {
		{ store.dir().file("missing.vcf"), 0, CONTACTS_ERROR_INVALID_PARAMETER, "No such file" },
		{ store.dir().path(), 0, CONTACTS_ERROR_INVALID_PARAMETER, "" },
		{ garbage, 0, CONTACTS_ERROR_INVALID_PARAMETER, "the file holds no vCard" },
		{ huge, 0, CONTACTS_ERROR_INVALID_PARAMETER, "the file holds 100001 cards; at most 50000 are imported at once" },
		{ good, 99, CONTACTS_ERROR_INVALID_PARAMETER, "there is no address book 99" },
		{ good, readOnly, CONTACTS_ERROR_PERMISSION_DENIED, "is read-only" },
		{ good, sim, CONTACTS_ERROR_NOT_SUPPORTED, "is a SIM card" },
	};
	for (const auto& c : cases) {
		VcardImportReport report = ContactsVcardImport::importFile(c.path, c.book);
		EXPECT_EQ(c.error, report.error) << c.path;
		EXPECT_NE(std::string::npos, report.errorText.find(c.why)) << report.errorText;
		EXPECT_TRUE(report.contactIds.empty());
	}
	EXPECT_EQ(0, countOf(_contacts_contact._uri));
}

TEST(VcardImport, AFullDiskStoresNoCardAndLeavesNoPictureBehind)
{
	ConnectedStore store;
	std::string text = pngCard("Anna") + plainCard("Bert") + pngCard("Carl");
	// The failure scope is set with n from 1 upwards until the import gets through. Every run that
	// fails must leave no contact, group or picture file.
	for (int n = 1; n < 400; ++n) {
		VcardImportReport report;
		{
			ct::db::ScopedWriteFailure failure(n);
			report = ContactsVcardImport::importText(text, 0);
		}
		if (report.error == CONTACTS_ERROR_NONE) {
			EXPECT_EQ(3u, report.contactIds.size());
			// Two pictures come from the two png cards.
			EXPECT_EQ(2u, filesIn(store.dir().file("images")));
			return;
		}
		EXPECT_EQ(CONTACTS_ERROR_FILE_NO_SPACE, report.error) << "n=" << n;
		EXPECT_EQ("nothing was stored: not enough storage space", report.errorText);
		ASSERT_EQ(0, countOf(_contacts_contact._uri)) << "n=" << n;
		ASSERT_EQ(0, countOf(_contacts_group._uri)) << "n=" << n;
		ASSERT_EQ(0u, filesIn(store.dir().file("images"))) << "n=" << n;
	}
	// This line is reached only when all 399 runs fail.
	FAIL() << "the import never succeeded";
}
