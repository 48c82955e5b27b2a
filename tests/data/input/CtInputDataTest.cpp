// The editable contact. In memory: type tables, next types, name splits and
// composed texts, addresses, bad texts. Against the store: loading from
// records and launch requests, storage choice, saving (atomic under write
// faults), SIM saving, groups, emergency number and change notification.
#include "CtInputData.h"
#include "CtCommonAddressbookUtil.h"
#include "InputTestStore.h"

#include "SqliteFaultInjector.h"

#include <glib.h>

#include <fstream>

using namespace ct::test;
using namespace CtDataType;

namespace {

// Fixture that gives each test a fresh editable contact built from a null record, which makes it a
// new, unsaved contact, on the store that InputStoreTest opens with SIM 1 on and SIM 2 off.
class CtInputDataFieldsTest : public InputStoreTest {
protected:
	void SetUp() override
	{
		// The base set-up runs first so the store and the SIM power values exist before the data
		// object reads them in its constructor.
		InputStoreTest::SetUp();
		m_data = std::make_unique<CtInputData>(nullptr);
	}
	void TearDown() override
	{
		// The data object is released before the base tear-down closes the store and the
		// preference and vconf stores that the object was built against.
		m_data.reset();
		InputStoreTest::TearDown();
	}

	// "prefix|first|middle|last|suffix" of the edited name.
	std::string nameParts()
	{
		// Each unset part is rendered by str as "<null>", which is how the expectations below tell
		// an absent part from an empty one.
		return str(m_data->getPrefixName()) + "|" + str(m_data->getFirstName()) + "|" + str(m_data->getMiddleName())
			+ "|" + str(m_data->getLastName()) + "|" + str(m_data->getSuffixName());
	}

	// Held by pointer so that TearDown decides when the object is destroyed.
	std::unique_ptr<CtInputData> m_data;
};

// A stored phone contact "Ada Byron" with one mobile number; returns its id.
int storeAda()
{
	// Address book 0 puts the contact in phone storage, and newContact already gives it a name
	// child holding the first name.
	contacts_record_h contact = newContact(0, "Ada");
	// Sets the last name on that existing name child instead of adding a second one.
	contacts_record_set_str(childAt(contact, _contacts_contact.name, 0), _contacts_name.last, "Byron");
	addNumber(contact, "0101", CONTACTS_NUMBER_TYPE_CELL);
	return store(contact);
}

// The stored contact as "first|last|numbers|e-mails|notes|ringtone" (lists
// joined by commas), or "<gone>".
std::string snapshot(int contactId)
{
	// readContact gives null when the get fails, for instance after the person was deleted, and
	// that case is reported as "<gone>".
	contacts_record_h contact = readContact(contactId);
	if (!contact)
		return "<gone>";
	contacts_record_h name = childAt(contact, _contacts_contact.name, 0);
	std::string out = textOf(name, _contacts_name.first) + "|" + textOf(name, _contacts_name.last);
	// Each pair is a child list of the contact and the text property read from each child in that
	// list, covering numbers, e-mails and notes in that order.
	const std::pair<unsigned int, unsigned int> lists[] = {{_contacts_contact.number, _contacts_number.number},
		{_contacts_contact.email, _contacts_email.email}, {_contacts_contact.note, _contacts_note.note}};
	for (const auto& [list, text] : lists) {
		out += "|";
		// Walks the children until childAt gives null, so two numbers "0101" and "0202" render as
		// "0101,0202" and an empty list leaves an empty field between the bars.
		for (int i = 0; contacts_record_h child = childAt(contact, list, i); ++i)
			out += (i ? "," : "") + textOf(child, text);
	}
	// The ringtone comes last, so "Ada|Byron|0101|||" means no e-mails, no notes and no ringtone.
	out += "|" + textOf(contact, _contacts_contact.ringtone_path);
	// Destroys the record together with its children, because readContact handed over a fresh
	// record.
	contacts_record_destroy(contact, true);
	return out;
}

// Takes ownership of a list returned by a getter. It counts the nodes, then frees only the nodes
// and leaves the records to their owner.
size_t countOf(Eina_List* list)
{
	size_t count = eina_list_count(list);
	eina_list_free(list);
	return count;
}

// The contact's stored ringtone as "path|flag|position" ("<null>" path when none).
std::string ringtoneInfo(int contactId)
{
	// The -1 starting values make an output that the call never wrote show up as -1 in the result
	// string.
	char* path = nullptr;
	int flag = -1;
	long long position = -1;
	contacts_utils_get_ringtone_info(CONTACTS_RINGTONE_KIND_CONTACT, contactId, &path, &flag, &position);
	std::string out = str(path) + "|" + std::to_string(flag) + "|" + std::to_string(position);
	// The path is allocated by the ringtone call and freed here after it has been copied into the
	// result.
	free(path);
	return out;
}

int countContacts()
{
	// The count stays 0 if the query fails.
	int count = 0;
	contacts_db_get_count(_contacts_contact._uri, &count);
	return count;
}

// Runs save() with the Nth write failing, N = 1, 2, ... until it succeeds;
// every failed run must leave state() (read after a reopen) as it was.
template <typename Save, typename State>
void expectSavedDespiteWriteFaults(Save save, State state)
{
	// The state is captured once, before any attempt, so every failed run is compared with the
	// same untouched baseline.
	const std::string before = state();
	// The loop stops at 49 attempts. If the save needs k writes, runs 1 to k fail and run k+1 is
	// the first to succeed.
	for (int n = 1; n < 50; ++n) {
		int err;
		{
			// The failure is scoped to this block, so reopenStore and state() below run without
			// any injected fault.
			ct::db::ScopedWriteFailure failure(n);
			err = save();
		}
		// Reopening makes state() read what reached the database instead of anything kept by the
		// old connection.
		reopenStore();
		if (err == 0)
			return;
		// Each failed run must leave state() exactly as it was, meaning a save that fails part-way
		// writes nothing.
		EXPECT_EQ(state(), before) << "write " << n << " error " << err;
	}
	ADD_FAILURE() << "never saved";
}

} // namespace

TEST(CtDataTypeTables, NumberAndMessengerPositionsBothWays)
{
	// Past the tables the type is the index itself; the jabber row sits on the custom one.
	EXPECT_EQ(numberTypeByIndex(-3), -3);
	// A negative index is also past the table, so it comes back unchanged.
	EXPECT_EQ(messengerTypeByIndex(-1), -1);
	EXPECT_EQ(messengerTypeByIndex(5, CONTACTS_MESSENGER_TYPE_JABBER), 9);

	// Custom bit first, cell before voice; unknown bits are custom.
	const std::pair<int, int> numberIndexes[] = {{1 | 64, 9}, {64 | 8, 2}, {10, 4}, {12, 3}, {8, 2}, {18, 7},
		{20, 6}, {16, 2}, {128, 8}, {1 << 29, 5}, {2, 4}, {4, 3}, {0, 9}, {1 << 12, 9}};
	// For example, 65 = 1|64 carries the bit with value 1 and lands on 9 despite also having 64,
	// while 72 = 64|8 lands on 2. Both 0 and 1<<12 fall to 9.
	for (const auto& [type, index] : numberIndexes)
		EXPECT_EQ(numberIndexByType(type), index) << type;
	EXPECT_EQ(numberIndexByType(8, 9), 9); // the profile's rule for plain voice and fax
	// The seven listed types map to positions 0 to 6, and every other type, including 0 and 11,
	// falls to 7.
	const std::pair<int, int> messengerIndexes[] = {{1, 0}, {2, 5}, {4, 2}, {6, 6}, {7, 1}, {8, 4}, {10, 3},
		{3, 7}, {5, 7}, {9, 7}, {0, 7}, {11, 7}};
	for (const auto& [type, index] : messengerIndexes)
		EXPECT_EQ(messengerIndexByType(type), index) << type;
	// With 7 passed as the second argument, type 2 gives 7 instead of the 5 it gives above.
	EXPECT_EQ(messengerIndexByType(2, 7), 7);
}

TEST(CtDataTypeTables, NextTypes)
{
	std::vector<int> allRelationships;
	// All types from 1 to 14 are taken here, and the expected next relationship type is then 14
	// rather than a free one.
	for (int t = 1; t <= 14; ++t)
		allRelationships.push_back(t);
	// With these six messenger types taken, the next one is 9 by default, or 1 when the custom
	// type is passed as the second argument.
	const std::vector<int> sixMessengers = {7, 4, 10, 8, 2, 6};
	// {what the helper gives, what it should give}
	const std::pair<int, int> cases[] = {{nextNumberType({}), 64}, {nextNumberType({64, 12, 10}), 1 << 29},
		{nextNumberType({64, 12, 10, 1 << 29, 20, 18, 128}), 0}, {nextNumberType({64, 12, 10, 1 << 29, 20, 18}), 128},
		{nextHomeWorkType({}), 2}, {nextHomeWorkType({2 | 1}), 4}, {nextHomeWorkType({6}), 0},
		{nextEventType({}), 2}, {nextEventType({2}), 3}, {nextEventType({3, 2}), 0}, {nextEventType({3}), 2},
		{nextRelationshipType({}), 1}, {nextRelationshipType({1, 2, 0, 15, -4}), 3},
		{nextRelationshipType(allRelationships), 14}, {nextMessengerType({}), 7}, {nextMessengerType({7, 4}), 10},
		{nextMessengerType(sixMessengers), 9}, {nextMessengerType(sixMessengers, CONTACTS_MESSENGER_TYPE_CUSTOM), 1},
		{nextMessengerType({7, 4, 10, 8, 9, 6}, kContactMessengerMenu), 2}};
	// Traced from the cases: numbers go 64 first, then 1<<29 once 64, 12 and 10 are taken, then 0
	// when nothing is left. A lone event 3 gives 2. Relationship values 0, 15 and -4 are ignored,
	// so 1 and 2 taken gives 3.
	for (size_t i = 0; i < std::size(cases); ++i)
		EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}

TEST_F(CtInputDataFieldsTest, AddedChildrenTakeTheNextFreeType)
{
	for (const char* n : {"1", "2", "3"})
		m_data->addNumber(n);
	// The first three numbers used up 64, 12 and 10, so the fourth gets the next free type, 1<<29,
	// matching the nextNumberType case.
	contacts_record_h fourth = m_data->addNumber("4");
	EXPECT_EQ(m_data->getDataType(fourth, _contacts_number.type), 1 << 29);

	// {e-mail added, next e-mail, event added, next event, relationship added, messenger added, next address}
	EXPECT_EQ((std::vector<int>{2, 4, 2, 3, 1, 7, 2}), (std::vector<int>{
		m_data->getDataType(m_data->addEmail("a@x"), _contacts_email.type), m_data->getNextEmailType(),
		m_data->getDataType(m_data->addEvent(20010203), _contacts_event.type), m_data->getNextEventType(),
		m_data->getDataType(m_data->addRelationship("Bo"), _contacts_relationship.type),
		m_data->getDataType(m_data->addMessenger("im"), _contacts_messenger.type), m_data->getNextAddressType()}));

	// Removing the fourth frees its type, so 1<<29 is proposed again.
	EXPECT_EQ(m_data->removeNumber(fourth), 0);
	EXPECT_EQ(m_data->getNextNumberType(), 1 << 29);
	// A null child is refused with a non-zero result.
	EXPECT_NE(m_data->removeNumber(nullptr), 0);
}

TEST_F(CtInputDataFieldsTest, FullNameSplitsFromTheBackAndPhoneticNameFromTheFront)
{
	// The prefix set before goes with the old name.
	m_data->setPrefixName("Dr.");
	// {typed, "prefix|first|middle|last|suffix", shown}
	const std::tuple<const char*, const char*, const char*> splits[] = {{"Anna Maria Lopez Diaz, Jr. PhD", "<null>|Anna Maria|Lopez|Diaz|Jr. PhD", "Anna Maria Lopez Diaz, Jr. PhD"},
		{",Jr", "<null>|<null>|<null>|<null>|Jr", "Jr"}, {"  Kim   Lee  ", "<null>|Kim|<null>|Lee|<null>", "Kim Lee"},
		{"Cher, a, b", "<null>|Cher|<null>|<null>|a, b", "Cher, a, b"}};
	// In the first case, text after the first comma becomes the suffix "Jr. PhD". The rest splits
	// from the back: Diaz is last, Lopez is middle and "Anna Maria" is first. The earlier prefix
	// is cleared. Later, extra spaces collapse, "Kim Lee" has no middle, and only the first comma
	// splits "Cher, a, b".
	for (const auto& [full, parts, shown] : splits) {
		ASSERT_EQ(m_data->setFullName(full), 0);
		EXPECT_EQ(nameParts() + " / " + m_data->getFullName(), std::string(parts) + " / " + shown) << full;
	}
	// A null name record or a null text is refused with -1.
	EXPECT_EQ(m_data->separateFullName(nullptr, "x"), -1);
	EXPECT_EQ(m_data->separateFullName(childAt(m_data->getContactRecord(), _contacts_contact.name, 0), nullptr), -1);

	const std::pair<const char*, const char*> phonetics[] = {{"Ho Yun Jae Min", "Ho|Yun|Jae Min"},
		{"Ho Yun", "Ho|<null>|Yun"}, {"Ho", "Ho|<null>|<null>"}};
	// The phonetic name splits from the front: the first word is first, the second is middle, and
	// the rest is last. With two words the second word goes to last instead, as in "Ho Yun".
	for (const auto& [full, parts] : phonetics) {
		ASSERT_EQ(m_data->setPhoneticFullName(full), 0);
		EXPECT_EQ(str(m_data->getPhoneticFirstName()) + "|" + str(m_data->getPhoneticMiddleName()) + "|"
				+ str(m_data->getPhoneticLastName()), parts);
		EXPECT_EQ(m_data->getPhoneticFullName(), full);
	}
	// A null phonetic name clears it, and the composed phonetic name is then empty.
	m_data->setPhoneticFullName(nullptr);
	EXPECT_EQ(m_data->getPhoneticFullName(), "");
	EXPECT_EQ(m_data->separatePhoneticFullName(nullptr, "x"), -1);
}

TEST_F(CtInputDataFieldsTest, LongAndInvalidTextsAreCutOrRefused)
{
	// 1020 letters, a space, multi-byte text and " tail" make 1032 bytes, with the multi-byte text
	// sitting around the 1024-byte limit the checks use.
	std::string longName = std::string(1020, 'a') + " \xC3\xA9\xC3\xA9\xC3\xA9 tail";
	ASSERT_EQ(m_data->setFullName(longName.c_str()), 0);
	std::string full = m_data->getFullName();
	// The cut keeps the text under 1024 bytes, does not split a multi-byte character, and drops
	// the tail.
	EXPECT_LT(full.size(), 1024u);
	EXPECT_TRUE(g_utf8_validate(full.c_str(), -1, nullptr));
	EXPECT_EQ(full.find("tail"), std::string::npos);

	m_data->setFullName("Dr Kept Name, Sr");
	// Text that is not valid UTF-8 is refused with a non-zero result, both for the name and for
	// the phonetic name.
	EXPECT_NE(m_data->setFullName("Bad\xFF" "Name"), 0);
	EXPECT_NE(m_data->setPhoneticFullName("\xC3"), 0);
	EXPECT_EQ(m_data->getFullName(), "Dr Kept Name, Sr"); // nothing half-applied
	contacts_record_h number = m_data->addNumber("123");
	// An invalid number is refused and the old text "123" is kept.
	EXPECT_NE(m_data->setNumberNumber(number, "1\xFE"), 0);
	EXPECT_EQ(str(m_data->getNumberNumber(number)), "123");
	// A null number returns 0 but leaves the text unchanged.
	EXPECT_EQ(m_data->setNumberNumber(number, nullptr), 0);
	EXPECT_EQ(str(m_data->getNumberNumber(number)), "123");
}

TEST_F(CtInputDataFieldsTest, CompanyAndAddressTexts)
{
	m_data->setCompany("Acme");
	contacts_record_h company = childAt(m_data->getContactRecord(), _contacts_contact.company, 0);
	contacts_record_set_str(company, _contacts_company.department, "Labs");
	// The composed company is the name and the department joined by a space.
	EXPECT_EQ(m_data->getCompany(), "Acme Labs");
	m_data->setCompany("");
	// The department is written again after setCompany. With an empty company name, only the
	// department shows.
	contacts_record_set_str(company, _contacts_company.department, "Labs");
	EXPECT_EQ(m_data->getCompany(), "Labs");
	// Setting "Acme" gives "Acme" alone, so setCompany replaces the department as well as the
	// name.
	m_data->setCompany("Acme");
	EXPECT_EQ(m_data->getCompany(), "Acme");

	contacts_record_h address = m_data->addAddress("1 Main St");
	contacts_record_set_str(address, _contacts_address.postal_code, "12345");
	contacts_record_set_str(address, _contacts_address.country, "Utopia");
	char buffer[64];
	ASSERT_EQ(m_data->getAddressAddress(address, buffer, sizeof(buffer)), 0);
	// The composed address is the postal code, the street and the country, joined by newlines.
	EXPECT_STREQ(buffer, "12345\n1 Main St\nUtopia");
	// A buffer of 8 bytes holds the first 7 characters plus the terminator.
	ASSERT_EQ(m_data->getAddressAddress(address, buffer, 8), 0);
	EXPECT_STREQ(buffer, "12345\n1");
	// Setting the address replaces the whole composed text, so the postal code and the country no
	// longer appear.
	m_data->setAddressAddress(address, "Elsewhere");
	ASSERT_EQ(m_data->getAddressAddress(address, buffer, sizeof(buffer)), 0);
	EXPECT_STREQ(buffer, "Elsewhere");
	// A null buffer is refused with a non-zero result.
	EXPECT_NE(m_data->getAddressAddress(address, nullptr, 10), 0);
}

// Pictures chosen and removed in the form are checked with the form's pickers.
TEST_F(CtInputDataFieldsTest, EmptyPicturePathAndUnknownCalendarAreRefused)
{
	// An empty path returns 0 but creates no image record.
	EXPECT_EQ(m_data->setImage(nullptr, "", 0), 0);
	EXPECT_EQ(m_data->getImageRecord(), nullptr);
	contacts_record_h event = m_data->addEvent(19991231);
	// Calendar type 7 is not taken, so the event reads back 0.
	m_data->setCalendarType(event, 7);
	EXPECT_EQ(m_data->getCalendarType(event), 0);
	// A null event reads as 0.
	EXPECT_EQ(m_data->getEventEvent(nullptr), 0);
}

using CtInputDataStoreTest = InputStoreTest;

TEST_F(CtInputDataStoreTest, InsertedContactIsStoredUnlinkedWithItsRingtoneAndCustomTypes)
{
	// A person that is already stored under the same name, used to check that the insert below is
	// not linked into it.
	int first = personOf(storeAda());
	int id = 0;
	{
		CtInputData data(nullptr);
		data.setFullName("Ada Byron");
		data.addNumber("0101");
		data.setRingtone("/snd/bell.ogg", "2500");
		// Type -1 with a label stores a custom type. It reads back as 1 for numbers and e-mails
		// and as 15 for relationships, each with its label.
		data.setNumberType(data.getDefaultNumber(), -1, "Boat");
		data.setEmailType(data.addEmail("a@x"), -1, "Club");
		data.setRelationshipType(data.addRelationship("Bo"), -1, "Mentor");
		// The insert happens inside a block so the data object is gone before the store is
		// reopened.
		ASSERT_EQ(data.insertContact(&id), 0);
	}
	reopenStore();
	// Link mode "ignore once": the store must not join it to the other Ada.
	EXPECT_NE(personOf(id), first);
	// The snapshot carries no relationship, and it shows the ringtone path stored on the contact.
	EXPECT_EQ(snapshot(id), "Ada|Byron|0101|a@x||/snd/bell.ogg");
	// The ringtone info gets flag 1 and the position parsed from the string "2500".
	EXPECT_EQ(ringtoneInfo(id), "/snd/bell.ogg|1|2500");

	CtInputData loaded(readContact(id));
	std::vector<std::string> types;
	const std::pair<Eina_List*, std::pair<unsigned int, unsigned int>> kinds[] = {
		{loaded.getNumberList(), {_contacts_number.type, _contacts_number.label}},
		{loaded.getEmailList(), {_contacts_email.type, _contacts_email.label}},
		{loaded.getRelationshipList(), {_contacts_relationship.type, _contacts_relationship.label}}};
	for (const auto& [list, properties] : kinds) {
		// Reads the first record of each list and formats it as "type:label".
		auto record = static_cast<contacts_record_h>(eina_list_data_get(list));
		types.push_back(std::to_string(loaded.getDataType(record, properties.first)) + ":"
			+ str(loaded.getDataTypeCustom(record, properties.second)));
		// Only the list nodes are freed, because the records belong to the loaded object.
		eina_list_free(list);
	}
	EXPECT_EQ(types, (std::vector<std::string>{"1:Boat", "1:Club", "15:Mentor"}));
}

TEST_F(CtInputDataStoreTest, LaunchRequestsLoadThePersonOfTheirIdAndBadOrMissingIdsGiveANewContact)
{
	int person = personOf(storeAda());
	// Deleting the person makes its id stale; that id is the last one tried below.
	ASSERT_EQ(contacts_db_delete_record(_contacts_person._uri, person), 0);
	// The ids tried are empty, not numeric, numeric with trailing text, too large for an int, and
	// the deleted person. Each one must give a new contact with id 0 and an empty name.
	for (const std::string& badId : {std::string(), std::string("abc"), std::string("12abc"),
			 std::string("99999999999999"), std::to_string(person)}) {
		CtInputData data(nullptr, request(APP_CONTROL_OPERATION_EDIT, {{APP_CONTROL_DATA_ID, badId}}).get());
		EXPECT_EQ(data.getContactId(), 0) << badId;
		EXPECT_EQ(data.getFullName(), "") << badId;
	}
	// A pick request that carries only a "name" key also gives a new, empty contact.
	CtInputData data(nullptr, request(APP_CONTROL_OPERATION_PICK, {{"name", "Nobody"}}).get());
	EXPECT_EQ(data.getContactId() + data.getFullName().size(), 0u);
	EXPECT_EQ(CtInputData(nullptr, nullptr).getContactId(), 0);

	// A good id loads the person's contact with the request's extras.
	int id = storeAda();
	// The phone extra is added to the loaded contact, so it holds 0101 and 0202.
	CtInputData edit(nullptr, request(APP_CONTROL_OPERATION_EDIT, {{APP_CONTROL_DATA_ID, std::to_string(personOf(id))},
		{APP_CONTROL_DATA_PHONE, "0202"}}).get());
	EXPECT_EQ(edit.getContactId(), id);
	EXPECT_EQ(edit.getFullName(), "Ada Byron");
	EXPECT_EQ(countOf(edit.getNumberList()), 2u);
}

TEST_F(CtInputDataStoreTest, AddAndSocialRequestsApplyTheirExtras)
{
	// Each extra of an add request fills its field, and the name "Grace Brewster Hopper" splits
	// with "Brewster" as the middle name.
	CtInputData data(nullptr, request(APP_CONTROL_OPERATION_ADD, {{APP_CONTROL_DATA_PHONE, "555"},
		{APP_CONTROL_DATA_EMAIL, "a@x"}, {APP_CONTROL_DATA_URL, "w.org"},
		{APP_CONTROL_DATA_NAME, "Grace Brewster Hopper"}}).get());
	Eina_List* sites = data.getWebsiteList();
	EXPECT_EQ(str(data.getNumberNumber(data.getDefaultNumber())) + "|" + str(data.getEmailEmail(data.getDefaultEmail()))
		+ "|" + str(data.getMiddleName()) + "|" + str(data.getWebsiteWebsite(static_cast<contacts_record_h>(eina_list_data_get(sites)))),
		"555|a@x|Brewster|w.org");
	EXPECT_EQ(countOf(sites), 1u);

	// A social add takes only the social phone key; the plain phone and name keys are ignored,
	// leaving one number and an empty name.
	CtInputData fromSocial(nullptr, request(APP_CONTROL_OPERATION_SOCIAL_ADD, {{APP_CONTROL_DATA_SOCIAL_PHONE,
		"777"}, {APP_CONTROL_DATA_PHONE, "ignored"}, {APP_CONTROL_DATA_NAME, "ignored"}}).get());
	EXPECT_EQ(countOf(fromSocial.getNumberList()), 1u);
	EXPECT_EQ(str(fromSocial.getNumberNumber(fromSocial.getDefaultNumber())) + "|" + fromSocial.getFullName(), "777|");

	int id = storeAda();
	// A social edit loads the person through the social item id and applies the social e-mail to
	// it.
	CtInputData edited(nullptr, request(APP_CONTROL_OPERATION_SOCIAL_EDIT, {{APP_CONTROL_DATA_SOCIAL_ITEM_ID,
		std::to_string(personOf(id))}, {APP_CONTROL_DATA_SOCIAL_EMAIL, "ada@x"}}).get());
	EXPECT_EQ(std::to_string(edited.getContactId()) + str(edited.getEmailEmail(edited.getDefaultEmail())), std::to_string(id) + "ada@x");
}

TEST_F(CtInputDataStoreTest, OwnKeysOfTheContactsApplication)
{
	int id = storeAda();
	std::string person = std::to_string(personOf(id));
	// The request has no operation, only the application's own keys.
	auto plain = request(nullptr, {{"person_id", person}, {"ct_num", "0303"}, {"ct_address", "1 Main St"},
		{"ct_phonetic_name", "A Da"}, {"name", "Ada King"}});
	// The "name" key replaces Ada Byron with Ada King, "ct_num" adds a second number and
	// "ct_address" adds one address.
	CtInputData data(nullptr, plain.get());
	EXPECT_EQ(data.getContactId(), id);
	EXPECT_EQ(data.getFullName() + "|" + data.getPhoneticFullName(), "Ada King|A Da");
	EXPECT_EQ((std::vector<size_t>{countOf(data.getNumberList()), countOf(data.getAddressList())}), (std::vector<size_t>{2, 1}));

	// Types 21 to 23 on a stored contact take no numbers, e-mails or sites; on a new one they do.
	CtInputData limited(nullptr, request(APP_CONTROL_OPERATION_DEFAULT, {{"person_id", person}, {"type", "22"},
		{"ct_num", "0303"}, {"ct_email", "x@y"}}).get());
	// Type 22 on a stored contact keeps the single stored number and takes no e-mail.
	EXPECT_EQ(limited.getInputType(), 22);
	EXPECT_EQ(countOf(limited.getNumberList()), 1u);
	EXPECT_EQ(limited.getDefaultEmail(), nullptr);
	// On a new contact, type 21 does take the number.
	CtInputData created(nullptr, request(nullptr, {{"type", "21"}, {"ct_num", "0404"}}).get());
	EXPECT_EQ(str(created.getNumberNumber(created.getDefaultNumber())), "0404");

	// A person id passed by the caller wins over the request's.
	EXPECT_EQ(CtInputData(nullptr, plain.get(), 424242).getContactId(), 0);
}

// Type 112 edits the person's display contact.
TEST_F(CtInputDataStoreTest, PrimaryEditOfALinkedPersonPutsThePictureOnItsWritableContact)
{
	// The display contact lives in a read-only account; the phone contact linked to it can be written.
	int readOnly = addAddressbook("ro@example.com", CONTACTS_ADDRESS_BOOK_MODE_READONLY, 9, "Social");
	// Stored in the read-only address book.
	int shown = store(newContact(readOnly, "Shown"));
	int writable = store(newContact(0, "Writable"));
	// Linking puts both contacts under one person, and that person is what the request names.
	int person = linkContacts({shown, writable});
	// Reads the path of the contact's first image. textOf gives "" when the contact has no image.
	auto imagePath = [](int contactId) {
		contacts_record_h contact = readContact(contactId);
		std::string path = textOf(childAt(contact, _contacts_contact.image, 0), _contacts_image.path);
		contacts_record_destroy(contact, true);
		return path;
	};
	{
		CtInputData data(nullptr, request(nullptr, {{"person_id", std::to_string(person)}, {"type", "112"}}).get());
		// Type 112 loads the contact in the read-only book.
		ASSERT_EQ(data.getContactId(), shown);
		ASSERT_EQ(data.setImage(nullptr, "/pics/p.jpg", 0), 0);
		EXPECT_EQ(str(data.getImagePath()), "/pics/p.jpg");
		data.setFirstName("Shown Again");
		ASSERT_EQ(data.updateContact(), 0);
	}
	reopenStore();
	// The picture lands on the writable linked contact, while the first-name edit stays on the
	// shown contact and the writable one keeps its name.
	EXPECT_EQ((std::vector<std::string>{imagePath(shown), imagePath(writable), snapshot(shown), snapshot(writable)}),
		(std::vector<std::string>{"", "/pics/p.jpg", "Shown Again|||||", "Writable|||||"}));
}

TEST_F(CtInputDataStoreTest, GoogleStorageJoinsItsDefaultGroupOnceAndGroupNamesShowTheEmergencyGroup)
{
	int google = addAddressbook("g@example.com", 0, 7, "Google");
	int other = addAddressbook("o@example.com", 0, 7, "Other");
	// The group in the Google-named book whose third argument is "contacts" is the one a Google
	// storage joins.
	int myContacts = addGroup(google, "My Contacts", "contacts");
	addGroup(other, "Theirs", "contacts");
	CtInputData data(nullptr);
	// Another book with a similar group joins nothing, and its name is still reported.
	data.setAddressbookInfo(other);
	std::vector<int> groups;
	data.getAllGroupsId(groups);
	EXPECT_TRUE(groups.empty());
	EXPECT_EQ(str(data.getAddressbookName()), "Other");
	data.setAddressbookInfo(google);
	// Choosing the same book twice joins its group only once.
	data.setAddressbookInfo(google);
	data.getAllGroupsId(groups);
	EXPECT_EQ(groups, std::vector<int>{myContacts});
	// Clears the groups before the name checks.
	data.removeAllGroups();

	int friends = addGroup(0, "Friends");
	int emergency = addGroup(0, "Emergency", "emergency");
	// A second group with the same name as "Friends".
	int twin = addGroup(0, "Friends");
	for (int group : {friends, emergency, twin})
		data.addGroupRelation(group);
	// The duplicated name is shown once, and the emergency group is shown by its display name.
	data.updateGroupsName();
	EXPECT_TRUE(data.isInEmergencyGroup());
	EXPECT_EQ(data.getGroupsName(), "Friends, " + ctCommonGetDisplayGroupName("emergency"));
	groups.clear();
	data.getAllGroupsId(groups);
	// Ids come back in the reverse of the order they were added.
	EXPECT_EQ(groups, (std::vector<int>{twin, emergency, friends}));
}

TEST_F(CtInputDataStoreTest, BaseStorageComesFromThePreferenceWithSimPowerChecksExceptForEmergencyContacts)
{
	// SIM 1 has no limits written, while SIM 2 has a name limit of 9.
	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\n[SIM2]\nname_max=9\n";
	// Reopening makes the store read the new SIM file.
	reopenStore();
	int account = addAddressbook("work@example.com", 0, 7, "Exchange");
	int sim1 = ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	int sim2 = ctCommonGetAddressBookId(CONTACTS_SIM2_ADDRESS_BOOK_NAME);
	ASSERT_GT(sim1, 0);
	ASSERT_GT(sim2, 0);
	// {chosen last time, SIM 1 power, SIM 2 power, storage of a new contact, its SIM number, its name length}
	struct Choice {
		const char* preference;
		int power1, power2, expected, simNo, nameMax;
	} choices[] = {{"work@example.com", 1, 0, account, 0, 0}, {CONTACTS_SIM1_ADDRESS_BOOK_NAME, 1, 0, sim1, 1, 14},
		{CONTACTS_SIM2_ADDRESS_BOOK_NAME, 1, 0, 0, 0, 0}, {CONTACTS_SIM2_ADDRESS_BOOK_NAME, 0, 1, sim2, 2, 9},
		{CONTACTS_SIM1_ADDRESS_BOOK_NAME, 0, 1, 0, 0, 0}, {"gone@example.com", 1, 1, 0, 0, 0}, {"", 1, 1, 0, 0, 0}};
	// The chosen storage is used only when it can be reached. SIM 1 or SIM 2 needs its power on,
	// otherwise it falls back to 0. An unknown or empty choice also gives 0. SIM 1 reports a name
	// length of 14, and SIM 2 reports 9 from the file.
	for (const Choice& c : choices) {
		preference_set_string("input_base_addressbook", c.preference);
		vconf_set_int("db/telephony/sim_power_state1", c.power1);
		vconf_set_int("db/telephony/sim_power_state2", c.power2);
		CtInputData data(nullptr);
		EXPECT_EQ((std::vector<int>{data.getAddressbookId(), data.getSimNo(), data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_NAME)}),
			(std::vector<int>{c.expected, c.simNo, c.nameMax})) << c.preference << " " << c.power1 << c.power2;
	}

	// An emergency contact (type 126) stays on the phone whatever is chosen.
	CtInputData emergency(nullptr, request(nullptr, {{"type", "126"}}).get());
	// An emergency contact ignores another storage and stays on 0.
	emergency.setAddressbookInfo(account);
	EXPECT_EQ(emergency.getAddressbookId(), 0);
}

TEST_F(CtInputDataStoreTest, SimContactKeepsTheSecondOfExactlyTwoNumbers)
{
	// A new contact goes to the SIM chosen last time.
	preference_set_string("input_base_addressbook", CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	int sim1 = ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	contacts_record_h two = newContact(sim1, "Two");
	addNumber(two, "111", CONTACTS_NUMBER_TYPE_CELL);
	addNumber(two, "222", CONTACTS_NUMBER_TYPE_CELL);
	addEmail(two, "a@x");
	addEmail(two, "b@x");
	// A contact in SIM 1 that has exactly two numbers and two e-mails keeps only the second of
	// each, "222" and "b@x".
	CtInputData data(two);
	EXPECT_EQ(data.getSimNo(), 1);
	ASSERT_EQ(countOf(data.getNumberList()), 1u);
	EXPECT_EQ(str(data.getNumberNumber(data.getDefaultNumber())) + " " + str(data.getEmailEmail(data.getDefaultEmail())), "222 b@x");

	contacts_record_h three = newContact(sim1, "Other");
	for (int i = 0; i < 3; ++i)
		addNumber(three, "333", CONTACTS_NUMBER_TYPE_CELL);
	// With three numbers, all three are kept.
	EXPECT_EQ(countOf(CtInputData(three).getNumberList()), 3u);
	preference_set_string("input_base_addressbook", "");
	contacts_record_h phone = newContact(0, "Phone");
	addNumber(phone, "1", CONTACTS_NUMBER_TYPE_CELL);
	addNumber(phone, "2", CONTACTS_NUMBER_TYPE_CELL);
	// A phone contact keeps both of its two numbers.
	EXPECT_EQ(countOf(CtInputData(phone).getNumberList()), 2u);
}

TEST_F(CtInputDataStoreTest, SimWithoutTextLimitsGetsTheDefaultLengthAndStoresNoEmail)
{
	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\nname_max=0\nnumber_max=0\nemail_max=0\n";
	reopenStore();
	CtInputData data(nullptr);
	data.setAddressbookInfo(ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME));
	// Limits of 0 give 20 for the name and the number, but 0 for e-mail.
	EXPECT_EQ((std::vector<int>{20, 20, 0}), (std::vector<int>{data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_NAME),
		data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_NUMBER), data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_EMAIL)}));

	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\nemail_max=0\n";
	reopenStore();
	// The storage is chosen again after the reopen so the new SIM file takes effect.
	data.setAddressbookInfo(ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME));
	data.setFullName("Mail Less");
	data.addNumber("12");
	data.addEmail("dropped@x");
	int id = 0;
	// The SIM insert stores the name and the number but drops the e-mail, since e-mail has a limit
	// of 0.
	ASSERT_EQ(data.insertSIMContact(&id), 0);
	EXPECT_EQ(snapshot(id), "Mail Less||12|||");
}

TEST_F(CtInputDataStoreTest, RingtoneInfoIsWrittenOnlyWhenItChanged)
{
	int id = storeAda();
	// Each edit loads the stored contact, applies one change and saves it.
	auto edit = [id](auto change) {
		CtInputData data(readContact(id));
		change(data);
		EXPECT_EQ(data.updateContact(), 0);
	};
	edit([](CtInputData& d) { d.setRingtone("/snd/a.ogg", "10"); });
	EXPECT_EQ(ringtoneInfo(id), "/snd/a.ogg|1|10");

	// Someone else clears the stored flag; an edit that keeps the ringtone
	// (same path, position read back at load) still notices it.
	contacts_utils_set_ringtone_info(CONTACTS_RINGTONE_KIND_CONTACT, id, "/snd/a.ogg", 0, 10);
	// An edit that changes nothing still rewrites flag 1, because the stored flag differed from
	// it.
	edit([](CtInputData&) {});
	EXPECT_EQ(ringtoneInfo(id), "/snd/a.ogg|1|10");
	// A position that is no position starts the ringtone from its beginning.
	for (const char* position : {"-5", "x7"}) {
		// The positions "-5" and "x7" are both stored as 0.
		edit([position](CtInputData& d) { d.setRingtone("/snd/b.ogg", position); });
		EXPECT_EQ(ringtoneInfo(id), "/snd/b.ogg|1|0") << position;
	}
	// A null ringtone clears the stored ringtone info and the contact's ringtone path.
	edit([](CtInputData& d) { d.setRingtone(nullptr); });
	EXPECT_EQ(ringtoneInfo(id).rfind("<null>|", 0), 0u);
	EXPECT_EQ(snapshot(id), "Ada|Byron|0101|||");
}

TEST_F(CtInputDataStoreTest, FailedSavesLeaveTheStoredContactAsItWas)
{
	int id = storeAda();
	// Changes the last name and adds a number. The final snapshot must show both changes after the
	// first successful run.
	expectSavedDespiteWriteFaults([id] {
		CtInputData data(readContact(id));
		data.setLastName("Lovelace");
		data.addNumber("0202");
		return data.updateContact();
	}, [id] { return snapshot(id); });
	EXPECT_EQ(snapshot(id), "Ada|Lovelace|0101,0202|||");

	// The ringtone is written after the contact: an update whose ringtone
	// write failed must not report success.
	expectSavedDespiteWriteFaults([id] {
		// The ringtone info is checked as the state, so a failed ringtone write must be reported
		// as a failure.
		CtInputData data(readContact(id));
		data.setRingtone("/snd/new.ogg", "7");
		return data.updateContact();
	}, [id] { return ringtoneInfo(id); });
	EXPECT_EQ(ringtoneInfo(id), "/snd/new.ogg|1|7");

	// An insert either stores the contact and reports success, or stores nothing.
	int count = countContacts();
	// The contact count is the state here, so a failed insert must not leave a contact behind.
	expectSavedDespiteWriteFaults([] {
		CtInputData data(nullptr);
		data.setFullName("New One");
		data.setRingtone("/snd/r.ogg", "5");
		int newId = 0;
		return data.insertContact(&newId);
	}, [] { return std::to_string(countContacts()); });
	EXPECT_EQ(countContacts(), count + 1);
}

TEST_F(CtInputDataStoreTest, AnEditedEmergencyNumberReachesTheStoredNumber)
{
	int id = storeAda();
	contacts_record_h contact = readContact(id);
	int numberId = 0;
	// Reads the id of the stored number, which the emergency record below refers to.
	contacts_record_get_int(childAt(contact, _contacts_contact.number, 0), _contacts_number.id, &numberId);
	contacts_record_destroy(contact, true);
	contacts_record_h emergency = nullptr;
	contacts_record_create(_contacts_emergency._uri, &emergency);
	contacts_record_set_int(emergency, _contacts_emergency.person_id, personOf(id));
	contacts_record_set_int(emergency, _contacts_emergency.number_id, numberId);
	// Marks that number as the person's emergency number.
	contacts_record_set_int(emergency, _contacts_emergency.value, 1);
	ASSERT_EQ(contacts_db_insert_record(emergency, nullptr), 0);
	contacts_record_destroy(emergency, true);

	CtInputData data(readContact(id));
	// Gives an editable record holding the emergency number's text.
	contacts_record_h copy = data.getEmergencyNumber();
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(textOf(copy, _contacts_number.number), "0101");

	// The copy's text reaches the stored number on update; asking again
	// keeps the handle and the edit.
	contacts_record_set_str(copy, _contacts_number.number, "0999");
	// Asking again returns the same handle, not a fresh copy, so the edit to it survives.
	EXPECT_EQ(data.getEmergencyNumber(), copy);
	EXPECT_EQ(textOf(copy, _contacts_number.number), "0999");
	// The update writes the copy's text into the stored number, replacing 0101 with 0999.
	ASSERT_EQ(data.updateContact(), 0);
	reopenStore();
	EXPECT_EQ(snapshot(id), "Ada|Byron|0999|||");

	// A new contact has no status.
	EXPECT_EQ(CtInputData(nullptr).getStatus(), nullptr);
}

TEST_F(CtInputDataStoreTest, DeletedFlagFollowsChangesFromAnotherProcess)
{
	int id = storeAda();
	CtInputData data(readContact(id));
	RecordingListener listener;
	// Attaching a null listener is ignored, so the recording listener stays attached.
	data.attachListener(&listener);
	data.attachListener(nullptr); // ignored

	// An update elsewhere is heard but is no deletion.
	addNumberToStoredContact(id, "0303");
	// Pumps events until the listener has heard the update made from outside.
	ASSERT_TRUE(pumpUntil([&] { return !listener.uris.empty(); }));
	EXPECT_FALSE(data.checkChangedTypeIsDeleted());

	// Another process (the command-line tool) deletes the person.
	const char* binDir = getenv("CONTACTS_TEST_BIN_DIR");
	// The directory of the command-line tool comes from the environment.
	ASSERT_NE(binDir, nullptr);
	// The person is deleted by a separate process, so the change reaches this object only through
	// notification.
	ASSERT_EQ(std::system((std::string(binDir) + "/tools/contacts-ctl contacts delete "
		+ std::to_string(personOf(id))).c_str()), 0);
	EXPECT_TRUE(pumpUntil([&] { return data.checkChangedTypeIsDeleted(); }));
	// At least the update and the deletion were heard, and the last notice is about contacts.
	EXPECT_GE(listener.uris.size(), 2u);
	EXPECT_EQ(listener.uris.back(), _contacts_contact._uri);
	// Detaches before the data object is destroyed.
	data.detachListener();
}
