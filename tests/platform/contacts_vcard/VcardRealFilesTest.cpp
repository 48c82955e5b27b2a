// vCard files that other address books wrote (real/, origins in real/SOURCES.tsv).
#include "VcardTestSupport.h"

#include "ContactsVcardImport.h"
#include "ContactsVcardLexer.h"

using namespace ct::test;
using ct::contacts::ContactsVcardImport;
using ct::contacts::ContactsVcardLexer;
using ct::contacts::VcardImportReport;

// Imports every .vcf file under real/ and checks each file as a whole, then compares chosen cards
// with lines of their stored contact or their re-exported vCard. The test is skipped when the
// environment does not name the source folder.
TEST(VcardRealFiles, EveryCardOfEveryFileIsImportedAndWhatAPersonLooksAtComesInAndGoesOutAgain)
{
	const char* sources = getenv("CONTACTS_TEST_SOURCE_DIR");
	if (!sources)
		GTEST_SKIP() << "CONTACTS_TEST_SOURCE_DIR is not set";
	// Per file: a card, and lines of its stored contact or its exported vCard.
	const std::map<std::string, std::pair<size_t, std::vector<std::string>>> looks = {
		{ "25-fk-v3Utf16Bom.vcf", { 1, // UTF-16 with a byte-order mark
			{ "display_name=WSF KMS\n", "FN:KMS Außenstelle\r\n", "N:KMS;WSF;;;\r\n", "email=blablö@blub.com\n",
				"number=03443-303776\n", "  label=homeFax\n  number=03443-333440\n", "name=KMS Außenstelle\n" } } },
		{ "05-ez-John_Doe_IPHONE.vcf", { 0, // CR CR LF
			{ "display_name=Mr. John Richter,James Doe, Sr.\n", "FN:Mr. John Richter James Doe Sr.\r\n",
				"type=72\n  is_default=1\n  number=905-555-1234\n", "number=905-111-1234\n", "date=20120606\n",
				"PHOTO;ENCODING=b;TYPE=JPEG:" } } },
		{ "11-ez-gmail-single.vcf", { 0,
			{ "label=GRAND_CENTRAL\n  number=555 555 2222\n", "label=CustomAdrType\n", "im_id=123456789\n",
				"type=15\n  label=CustomRelationship\n  name=MyCustom\n", "label=PROFILE\n  url=http://TheProfile.com\n" } } },
		{ "13-ez-outlook-2003.vcf", { 0,
			{ "note=This is the note field!!\nSecond line\n\nThird line is empty\n", "KEY;TYPE=X509;ENCODING=b:MIIDITCC",
				"FN:John Doe III\r\n", "name=Company, The\n  department=TheDepartment\n" } } },
		{ "29-kc-vcard5.vcf", { 0,
			{ "name=KDE\n  department=Edutainment\n  role=Developer\n  logo=file ", "GEO:19.283333;166.616669\r\n",
				"CLASS:CONFIDENTIAL\r\n", "type=3\n  date=19820707\n", "type=14\n  name=femal clown\n",
				"date=19550719\n", "SOUND;ENCODING=b:UklGR", "FN:Mustermann\\, Heiko\r\n", "messenger:\n  im_id=122334455\n",
				"  location=223 2nd stage\n", "X-KADDRESSBOOK-X-PROFESSION:Clown\r\n" } } },
		{ "35-an-v21_complicated.vcf", { 0,
			{ "FN:Joe Due\r\n", "ORG:Gump Shrimp Co.;Sales Dept.\\;Manager;Fish keeper\r\n",
				"note=Now's the time for all folk to come", "type=4096\n  number=0322222222\n", "X-ATTRIBUTE:Some String\r\n" } } },
	};
	// files counts the .vcf files seen and looked counts those that have an entry in looks. Both
	// are checked at the end, so a missing or renamed file fails.
	size_t files = 0, looked = 0;
	for (const auto& entry : std::filesystem::directory_iterator(std::string(sources) + "/platform/contacts_vcard/real")) {
		if (entry.path().extension() != ".vcf")
			continue;
		++files;
		// Each file gets its own connected store, so the contacts and ids of one file never mix
		// with another's.
		ConnectedStore store;
		std::string path = entry.path().string(), name = entry.path().filename().string();
		// Every file goes into address book 0. An import error stops the test, while a refused
		// card only fails the expectation.
		VcardImportReport report = ContactsVcardImport::importFile(path, 0);
		ASSERT_EQ(CONTACTS_ERROR_NONE, report.error) << path << ": " << report.errorText;
		EXPECT_TRUE(report.refused.empty()) << path << ": " << report.refused.front();
		// Every card that countCards finds must have become a contact.
		EXPECT_EQ(ContactsVcardLexer::countCards(fileBytes(path)), report.contactIds.size()) << path;
		// Only the photo that its file cuts short is left out.
		EXPECT_EQ(name == "01-ez-John_Doe_ANDROID.vcf" ? 1u : 0u, report.skipped.size()) << path;
		// ++looked is never zero, so it only counts the match. The number in looks picks which
		// contact of the file is examined.
		if (auto look = looks.find(name); look != looks.end() && ++looked) {
			ASSERT_GT(report.contactIds.size(), look->second.first) << name;
			RecordPtr contact = getRecord(_contacts_contact._uri, report.contactIds[look->second.first]);
			// The stored fields, the display name and the person's exported vCard are joined into
			// one text, so an expected line may come from any of them.
			expectHas(describe(*contact) + "display_name=" + strOf(contact.get(), _contacts_contact.display_name) + "\n"
					+ personVcard(intOf(contact.get(), _contacts_contact.person_id)), look->second.second, name);
		}
	}
	// The folder must hold exactly 18 vCard files.
	EXPECT_EQ(18u, files);
	EXPECT_EQ(looks.size(), looked);
}
