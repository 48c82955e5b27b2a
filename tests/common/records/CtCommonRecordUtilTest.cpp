// The common record and address-book helpers over a real contacts store.
#include "../CommonTestSupport.h"

#include "ContactsCommon.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonRecordUtil.h"

#include <cstring>

using namespace ct::test;

namespace {

using CtCommonRecordUtilTest = StoreTest;

// Expected labels are written as string ids and translated here, so the comparisons do not depend
// on the locale.
std::string tr(const char* id)
{
	return ContactsCommon::translate(id);
}

} // namespace

// Book names, ids and SIM books are the naming test's.
TEST_F(CtCommonRecordUtilTest, AddressBookLookupsAnswerNamesProvidersWritableAndSimContacts)
{
	// A read-only book under account 7 with provider "Corp". Its contacts are what the writable
	// list has to leave out.
	int readOnly = addAddressbook("corp", CONTACTS_ADDRESS_BOOK_MODE_READONLY, 7, "Corp");

	char* provider = nullptr;
	char* user = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE, ctCommonGetProviderNameByAddressbookId(readOnly, &provider, &user));
	EXPECT_STREQ("Corp", take(provider).get());
	EXPECT_STREQ("user@example.com", take(user).get());
	EXPECT_EQ("", ctCommonGetAccountIconPathByAddressbookId(readOnly));

	int roContact = store(newContact(readOnly, "Ro"));
	int phoneContact = store(newContact(0, "Ph"));
	int other = store(newContact(0, "Ph2"));
	// The person links one read-only contact and two phone-book contacts. With a second argument
	// of 0, the writable list holds the two phone contacts. With 1, it holds only `phoneContact`.
	// The list is released with `ctCommonDestroyRecordList`.
	int personId = linkContacts({roContact, phoneContact, other});
	Eina_List* writable = ctCommonGetWritableContactList(personId, 0);
	EXPECT_EQ(2u, eina_list_count(writable));
	ctCommonDestroyRecordList(writable);
	writable = ctCommonGetWritableContactList(personId, 1);
	ASSERT_EQ(1u, eina_list_count(writable));
	int id = 0;
	contacts_record_get_int(static_cast<contacts_record_h>(eina_list_data_get(writable)), _contacts_contact.id, &id);
	EXPECT_EQ(phoneContact, id);
	ctCommonDestroyRecordList(writable);
	// A person whose only contact is read-only gives a null list, not an empty one.
	EXPECT_EQ(nullptr, ctCommonGetWritableContactList(personOf(store(newContact(readOnly, "Only"))), 0));

	// A SIM contact is a single-person contact in a SIM book.
	int sim = addAddressbook(CONTACTS_SIM1_ADDRESS_BOOK_NAME, 0, 0, CONTACTS_SIM1_PROVIDER_NAME);
	int simContact = store(newContact(sim, "Sim"));
	// A SIM contact needs both a SIM book and a one-contact person. A phone-only person, id 0, and
	// a SIM contact linked to a phone contact all answer false.
	EXPECT_TRUE(ctCommonIsSimContact(personOf(simContact)));
	EXPECT_FALSE(ctCommonIsSimContact(personOf(store(newContact(0, "Lone")))));
	EXPECT_FALSE(ctCommonIsSimContact(0));
	EXPECT_FALSE(ctCommonIsSimContact(linkContacts({simContact, store(newContact(0, "Phone"))})));
}

TEST_F(CtCommonRecordUtilTest, GroupNamesUseSystemNamesOnceEach)
{
	int exchange = addAddressbook("eas", 0, 9, "Exchange");
	int hikers = addGroup(0, "Hikers", nullptr);
	// The family group is stored as "ignored" but carries the system id "family". The EAS default
	// group is found by its "contacts" system id in the Exchange book, and the phone book (0) has
	// none.
	int family = addGroup(0, "ignored", "family");
	int easDefault = addGroup(exchange, "Contacts", "contacts");
	EXPECT_EQ(easDefault, ctCommonGetEasDefaultGroupId(exchange));
	EXPECT_EQ(0, ctCommonGetEasDefaultGroupId(0));

	// Contact a is in Hikers and family, and b is in Hikers. Each group name appears once across
	// the linked person, so the result is "Hikers, " plus the translated family name.
	int a = store(newContact(0, "A"));
	int b = store(newContact(0, "B"));
	contacts_group_add_contact(hikers, a);
	contacts_group_add_contact(family, a);
	contacts_group_add_contact(hikers, b);
	int personId = linkContacts({a, b});
	Eina_List* contacts = ctCommonGetContactsList(personId);
	EXPECT_EQ("Hikers, " + ctCommonGetDisplayGroupName("family"), ctCommonGetGroupNames(contacts));
	ctCommonDestroyRecordList(contacts);
	// A null list gives "". An unknown system id is shown as given, and a null system id gives "".
	EXPECT_EQ("", ctCommonGetGroupNames(nullptr));
	EXPECT_EQ("custom_sys", ctCommonGetDisplayGroupName("custom_sys"));
	EXPECT_EQ("", ctCommonGetDisplayGroupName(nullptr));
}

TEST_F(CtCommonRecordUtilTest, CompanyNewlinesAndShareText)
{
	contacts_record_h contact = newContact(0, "Dana");
	addText(contact, _contacts_contact.company, _contacts_company._uri, _contacts_company.job_title, "Chief");
	addNumber(contact, "0101", CONTACTS_NUMBER_TYPE_CELL);
	addEmail(contact, "dana@example.com");
	int personId = personOf(store(contact));

	Eina_List* contacts = ctCommonGetContactsList(personId);
	// The only company field set is the job title, and it is what comes back. A null list gives
	// null.
	EXPECT_STREQ("Chief", take(CtCommonGetCompany(contacts)).get());
	ctCommonDestroyRecordList(contacts);
	EXPECT_EQ(nullptr, CtCommonGetCompany(nullptr));

	// Both `\n` and `\r` become spaces, so "a\nb\r\nc" comes back as "a b  c" with two spaces.
	EXPECT_STREQ("a b  c", take(ctCommonRemoveNewline("a\nb\r\nc")).get());
	EXPECT_EQ(nullptr, ctCommonRemoveNewline(nullptr));

	// The share text is the name, number and email joined by newlines. Person 0 gives null.
	EXPECT_STREQ("Dana\n0101\ndana@example.com", take(CtCommonGetShareText(personId)).get());
	EXPECT_EQ(nullptr, CtCommonGetShareText(0));
}

TEST_F(CtCommonRecordUtilTest, TypeLabelsCombineBitsAndFallBackForUnknownAndCustomTypes)
{
	// Voice is implied, fax combines with home or work, unknown types are "Other".
	const std::pair<int, const char*> numbers[] = {{CONTACTS_NUMBER_TYPE_CELL | CONTACTS_NUMBER_TYPE_VOICE,
		"IDS_PB_OPT_MOBILE"}, {CONTACTS_NUMBER_TYPE_FAX | CONTACTS_NUMBER_TYPE_HOME, "IDS_PB_OPT_FAX_HHOME_ABB"},
		{CONTACTS_NUMBER_TYPE_MODEM, "IDS_PB_OPT_OTHER"}};
	// Each combined type must map to the translated label listed above, with an empty custom
	// label.
	for (const auto& [type, id] : numbers)
		EXPECT_EQ(tr(id), CtCommonGetNumberTypeStr(type, "")) << type;
	EXPECT_STREQ("Boat", CtCommonGetNumberTypeStr(CONTACTS_NUMBER_TYPE_CUSTOM, "Boat"));
	contacts_record_h number = nullptr;
	contacts_record_create(_contacts_number._uri, &number);
	contacts_record_set_str(number, _contacts_number.label, "Yacht");
	// The record overload reads the label stored in the number record. A null record gives the
	// translated Custom label instead.
	EXPECT_STREQ("Yacht", CtCommonGetNumberTypeStr(number, CONTACTS_NUMBER_TYPE_CUSTOM));
	contacts_record_destroy(number, true);
	EXPECT_EQ(tr("IDS_PB_OPT_CUSTOM"), CtCommonGetNumberTypeStr(static_cast<contacts_record_h>(nullptr), 1));

	// Types past a kind's table are "Other"; a custom type shows its label.
	for (int outOfRange : {99, -4}) {
		EXPECT_EQ(tr("IDS_PB_OPT_OTHER"), CtCommonGetMessengerTypeStr(outOfRange, nullptr));
		EXPECT_EQ(tr("IDS_PB_OPT_OTHER"), CtCommonGetRelationshipTypeStr(outOfRange, nullptr));
	}
	EXPECT_STREQ("Cabin", CtCommonGetAddressTypeStr(CONTACTS_ADDRESS_TYPE_CUSTOM, "Cabin"));
}

TEST_F(CtCommonRecordUtilTest, UnknownIdsNullRecordsAndBadTextsGiveEmptyAnswers)
{
	// Each lookup on an unknown book (-7 or 4242) answers empty: false, a negative code, a null
	// name, an empty path or group id 0. The user out-parameter stays null.
	for (int id : {-7, 4242}) {
		EXPECT_FALSE(ctCommonIsSimAddressbook(id));
		char* provider = nullptr;
		char* user = nullptr;
		EXPECT_LT(ctCommonGetProviderNameByAddressbookId(id, &provider, &user), 0);
		EXPECT_EQ(user, nullptr);
		EXPECT_EQ(take(ctCommonGetAddressBookName(id)), nullptr);
		EXPECT_EQ(ctCommonGetAccountIconPathByAddressbookId(id), "");
		EXPECT_EQ(ctCommonGetEasDefaultGroupId(id), 0);
	}
	// An unknown name, an invalid UTF-8 name, a 200000-byte name and null all map to -1.
	for (const std::string& name : {std::string("nobody"), std::string("bad\xff\xfe"), std::string(200000, 'b')})
		EXPECT_EQ(ctCommonGetAddressBookId(name.c_str()), -1);
	EXPECT_EQ(ctCommonGetAddressBookId(nullptr), -1);
	// Person ids 0, -3 and 99999 give null lists.
	for (int personId : {0, -3, 99999}) {
		EXPECT_EQ(ctCommonGetContactsList(personId), nullptr);
		EXPECT_EQ(ctCommonGetWritableContactList(personId, 0), nullptr);
	}
	ctCommonDestroyRecordList(nullptr);
	EXPECT_EQ(CtCommonGetChildDataList(nullptr, _contacts_contact.number), nullptr);
	// A `\r` followed by an invalid byte still gives a non-null one-line text with no `\n` left in
	// it.
	CText oneLine = take(ctCommonRemoveNewline("a\nb\r\xff"));
	ASSERT_NE(oneLine, nullptr);
	EXPECT_EQ(std::string(oneLine.get()).find('\n'), std::string::npos);
}
