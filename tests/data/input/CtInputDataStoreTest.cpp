// The editable contact against the store: loading from records and launch
// requests, storage choice, saving (atomic under write faults), SIM saving,
// groups, emergency number and change notification.
#include "CtInputData.h"
#include "CtCommonAddressbookUtil.h"
#include "InputTestStore.h"

#include "SqliteFaultInjector.h"

#include <fstream>

using namespace ct::test;

namespace {

// A stored phone contact "Ada Byron" with one mobile number; returns its id.
int storeAda()
{
	// Address book 0 is the phone's own storage, as the storage tests expect for contacts kept on
	// the phone.
	contacts_record_h contact = newContact(0, "Ada");
	contacts_record_set_str(childAt(contact, _contacts_contact.name, 0), _contacts_name.last, "Byron");
	addNumber(contact, "0101", CONTACTS_NUMBER_TYPE_CELL);
	return store(contact);
}

// The stored contact as "first|last|numbers|e-mails|notes|ringtone" (lists
// joined by commas), or "<gone>".
std::string snapshot(int contactId)
{
	contacts_record_h contact = readContact(contactId);
	// A contact that cannot be read, for example after its person was deleted, shows as "<gone>".
	if (!contact)
		return "<gone>";
	contacts_record_h name = childAt(contact, _contacts_contact.name, 0);
	std::string out = textOf(name, _contacts_name.first) + "|" + textOf(name, _contacts_name.last);
	const std::pair<unsigned int, unsigned int> lists[] = {{_contacts_contact.number, _contacts_number.number},
		{_contacts_contact.email, _contacts_email.email}, {_contacts_contact.note, _contacts_note.note}};
	for (const auto& [list, text] : lists) {
		out += "|";
		// childAt returns null past the last child, which ends the inner loop.
		for (int i = 0; contacts_record_h child = childAt(contact, list, i); ++i)
			out += (i ? "," : "") + textOf(child, text);
	}
	out += "|" + textOf(contact, _contacts_contact.ringtone_path);
	// The contact was read only to build the text, so it is destroyed together with its children.
	contacts_record_destroy(contact, true);
	return out;
}

// This takes ownership of the list: it frees the list nodes after counting, so callers pass a list
// fresh from one of the getXList calls.
size_t countOf(Eina_List* list)
{
	size_t count = eina_list_count(list);
	eina_list_free(list);
	return count;
}

// The contact's stored ringtone as "path|flag|position" ("<null>" path when none).
std::string ringtoneInfo(int contactId)
{
	char* path = nullptr;
	int flag = -1;
	long long position = -1;
	// The path comes back allocated and is freed below. The flag and position keep -1 if the call
	// fills nothing.
	contacts_utils_get_ringtone_info(CONTACTS_RINGTONE_KIND_CONTACT, contactId, &path, &flag, &position);
	std::string out = str(path) + "|" + std::to_string(flag) + "|" + std::to_string(position);
	free(path);
	return out;
}

int countContacts()
{
	int count = 0;
	contacts_db_get_count(_contacts_contact._uri, &count);
	return count;
}

// Runs save() with the Nth write failing, N = 1, 2, ... until it succeeds;
// every failed run must leave state() (read after a reopen) as it was.
template <typename Save, typename State>
void expectSavedDespiteWriteFaults(Save save, State state)
{
	// The state is taken once, so every failed attempt is compared against the same baseline.
	const std::string before = state();
	for (int n = 1; n < 50; ++n) {
		int err;
		{
			// The failure is armed only inside this scope, so the reopen and the state read below
			// run without faults.
			ct::db::ScopedWriteFailure failure(n);
			err = save();
		}
		// Reopening makes state() read what reached the database rather than anything held in the
		// open connection.
		reopenStore();
		if (err == 0)
			return;
		EXPECT_EQ(state(), before) << "write " << n << " error " << err;
	}
	// Reached only if all 49 attempts failed.
	ADD_FAILURE() << "never saved";
}

} // namespace

using CtInputDataStoreTest = InputStoreTest;

TEST_F(CtInputDataStoreTest, InsertedContactIsStoredUnlinkedWithItsRingtoneAndCustomTypes)
{
	// A second "Ada Byron" is stored first so that automatic linking would have something to join
	// the new contact to.
	int first = personOf(storeAda());
	int id = 0;
	{
		CtInputData data(nullptr);
		data.setFullName("Ada Byron");
		data.addNumber("0101");
		data.setRingtone("/snd/bell.ogg", "2500");
		// Type -1 with a label stores a custom type; these read back as 1 for numbers and e-mails
		// and 15 for relationships.
		data.setNumberType(data.getDefaultNumber(), -1, "Boat");
		data.setEmailType(data.addEmail("a@x"), -1, "Club");
		data.setRelationshipType(data.addRelationship("Bo"), -1, "Mentor");
		ASSERT_EQ(data.insertContact(&id), 0);
	}
	reopenStore();
	// Link mode "ignore once": the store must not join it to the other Ada.
	EXPECT_NE(personOf(id), first);
	// The notes field is empty and the ringtone path is stored on the contact itself.
	EXPECT_EQ(snapshot(id), "Ada|Byron|0101|a@x||/snd/bell.ogg");
	// The ringtone position "2500" is stored as the number 2500 with flag 1.
	EXPECT_EQ(ringtoneInfo(id), "/snd/bell.ogg|1|2500");

	CtInputData loaded(readContact(id));
	std::vector<std::string> types;
	const std::pair<Eina_List*, std::pair<unsigned int, unsigned int>> kinds[] = {
		{loaded.getNumberList(), {_contacts_number.type, _contacts_number.label}},
		{loaded.getEmailList(), {_contacts_email.type, _contacts_email.label}},
		{loaded.getRelationshipList(), {_contacts_relationship.type, _contacts_relationship.label}}};
	for (const auto& [list, properties] : kinds) {
		auto record = static_cast<contacts_record_h>(eina_list_data_get(list));
		types.push_back(std::to_string(loaded.getDataType(record, properties.first)) + ":"
			+ str(loaded.getDataTypeCustom(record, properties.second)));
		eina_list_free(list);
	}
	EXPECT_EQ(types, (std::vector<std::string>{"1:Boat", "1:Club", "15:Mentor"}));
}

TEST_F(CtInputDataStoreTest, LaunchRequestsLoadThePersonOfTheirIdAndBadOrMissingIdsGiveANewContact)
{
	int person = personOf(storeAda());
	// Deleting the person makes its id stale, so every id in the list points at nothing. The list
	// also holds an empty id, non-numbers, a partial number and an id too large for int.
	ASSERT_EQ(contacts_db_delete_record(_contacts_person._uri, person), 0);
	for (const std::string& badId : {std::string(), std::string("abc"), std::string("12abc"),
			 std::string("99999999999999"), std::to_string(person)}) {
		CtInputData data(nullptr, request(APP_CONTROL_OPERATION_EDIT, {{APP_CONTROL_DATA_ID, badId}}).get());
		EXPECT_EQ(data.getContactId(), 0) << badId;
		EXPECT_EQ(data.getFullName(), "") << badId;
	}
	CtInputData data(nullptr, request(APP_CONTROL_OPERATION_PICK, {{"name", "Nobody"}}).get());
	// A pick request reads no "name" key, so the result has neither an id nor a name.
	EXPECT_EQ(data.getContactId() + data.getFullName().size(), 0u);
	EXPECT_EQ(CtInputData(nullptr, nullptr).getContactId(), 0);

	// A good id loads the person's contact with the request's extras.
	int id = storeAda();
	// The person's stored number 0101 is kept and the request's 0202 is added, which gives two
	// numbers.
	CtInputData edit(nullptr, request(APP_CONTROL_OPERATION_EDIT, {{APP_CONTROL_DATA_ID, std::to_string(personOf(id))},
		{APP_CONTROL_DATA_PHONE, "0202"}}).get());
	EXPECT_EQ(edit.getContactId(), id);
	EXPECT_EQ(edit.getFullName(), "Ada Byron");
	EXPECT_EQ(countOf(edit.getNumberList()), 2u);
}

TEST_F(CtInputDataStoreTest, AddAndSocialRequestsApplyTheirExtras)
{
	// The name is split by the full-name rules, so Brewster becomes the middle name.
	CtInputData data(nullptr, request(APP_CONTROL_OPERATION_ADD, {{APP_CONTROL_DATA_PHONE, "555"},
		{APP_CONTROL_DATA_EMAIL, "a@x"}, {APP_CONTROL_DATA_URL, "w.org"},
		{APP_CONTROL_DATA_NAME, "Grace Brewster Hopper"}}).get());
	Eina_List* sites = data.getWebsiteList();
	EXPECT_EQ(str(data.getNumberNumber(data.getDefaultNumber())) + "|" + str(data.getEmailEmail(data.getDefaultEmail()))
		+ "|" + str(data.getMiddleName()) + "|" + str(data.getWebsiteWebsite(static_cast<contacts_record_h>(eina_list_data_get(sites)))),
		"555|a@x|Brewster|w.org");
	EXPECT_EQ(countOf(sites), 1u);

	// A social add reads only the social keys, so the plain phone and name are ignored.
	CtInputData fromSocial(nullptr, request(APP_CONTROL_OPERATION_SOCIAL_ADD, {{APP_CONTROL_DATA_SOCIAL_PHONE,
		"777"}, {APP_CONTROL_DATA_PHONE, "ignored"}, {APP_CONTROL_DATA_NAME, "ignored"}}).get());
	EXPECT_EQ(countOf(fromSocial.getNumberList()), 1u);
	EXPECT_EQ(str(fromSocial.getNumberNumber(fromSocial.getDefaultNumber())) + "|" + fromSocial.getFullName(), "777|");

	int id = storeAda();
	// A social edit takes the person id from its item-id key and adds the social e-mail to the
	// loaded contact.
	CtInputData edited(nullptr, request(APP_CONTROL_OPERATION_SOCIAL_EDIT, {{APP_CONTROL_DATA_SOCIAL_ITEM_ID,
		std::to_string(personOf(id))}, {APP_CONTROL_DATA_SOCIAL_EMAIL, "ada@x"}}).get());
	EXPECT_EQ(std::to_string(edited.getContactId()) + str(edited.getEmailEmail(edited.getDefaultEmail())), std::to_string(id) + "ada@x");
}

TEST_F(CtInputDataStoreTest, OwnKeysOfTheContactsApplication)
{
	int id = storeAda();
	std::string person = std::to_string(personOf(id));
	auto plain = request(nullptr, {{"person_id", person}, {"ct_num", "0303"}, {"ct_address", "1 Main St"},
		{"ct_phonetic_name", "A Da"}, {"name", "Ada King"}});
	// The contacts application's own keys add a number (0101 plus 0303), an address, a phonetic
	// name and a replacement full name.
	CtInputData data(nullptr, plain.get());
	EXPECT_EQ(data.getContactId(), id);
	EXPECT_EQ(data.getFullName() + "|" + data.getPhoneticFullName(), "Ada King|A Da");
	EXPECT_EQ((std::vector<size_t>{countOf(data.getNumberList()), countOf(data.getAddressList())}), (std::vector<size_t>{2, 1}));

	// Types 21 to 23 on a stored contact take no numbers, e-mails or sites; on a new one they do.
	CtInputData limited(nullptr, request(APP_CONTROL_OPERATION_DEFAULT, {{"person_id", person}, {"type", "22"},
		{"ct_num", "0303"}, {"ct_email", "x@y"}}).get());
	// Type 22 on a stored person drops the request's number and e-mail, so only 0101 remains and
	// there is no e-mail.
	EXPECT_EQ(limited.getInputType(), 22);
	EXPECT_EQ(countOf(limited.getNumberList()), 1u);
	EXPECT_EQ(limited.getDefaultEmail(), nullptr);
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
	int shown = store(newContact(readOnly, "Shown"));
	int writable = store(newContact(0, "Writable"));
	// Linking makes one person of both contacts; the type-112 load below picks the read-only one.
	int person = linkContacts({shown, writable});
	auto imagePath = [](int contactId) {
		contacts_record_h contact = readContact(contactId);
		std::string path = textOf(childAt(contact, _contacts_contact.image, 0), _contacts_image.path);
		contacts_record_destroy(contact, true);
		return path;
	};
	{
		CtInputData data(nullptr, request(nullptr, {{"person_id", std::to_string(person)}, {"type", "112"}}).get());
		ASSERT_EQ(data.getContactId(), shown);
		// The picture is shown on the loaded contact but is stored on the writable contact. The
		// first-name change still goes to the contact that was loaded.
		ASSERT_EQ(data.setImage(nullptr, "/pics/p.jpg", 0), 0);
		EXPECT_EQ(str(data.getImagePath()), "/pics/p.jpg");
		data.setFirstName("Shown Again");
		ASSERT_EQ(data.updateContact(), 0);
	}
	reopenStore();
	EXPECT_EQ((std::vector<std::string>{imagePath(shown), imagePath(writable), snapshot(shown), snapshot(writable)}),
		(std::vector<std::string>{"", "/pics/p.jpg", "Shown Again|||||", "Writable|||||"}));
}

TEST_F(CtInputDataStoreTest, GoogleStorageJoinsItsDefaultGroupOnceAndGroupNamesShowTheEmergencyGroup)
{
	int google = addAddressbook("g@example.com", 0, 7, "Google");
	int other = addAddressbook("o@example.com", 0, 7, "Other");
	int myContacts = addGroup(google, "My Contacts", "contacts");
	addGroup(other, "Theirs", "contacts");
	CtInputData data(nullptr);
	// An account that is not Google joins none of its groups.
	data.setAddressbookInfo(other);
	std::vector<int> groups;
	data.getAllGroupsId(groups);
	EXPECT_TRUE(groups.empty());
	EXPECT_EQ(str(data.getAddressbookName()), "Other");
	data.setAddressbookInfo(google);
	// Setting the Google account twice still joins its default group only once.
	data.setAddressbookInfo(google);
	data.getAllGroupsId(groups);
	EXPECT_EQ(groups, std::vector<int>{myContacts});
	// The groups are cleared so that the group-name checks below start from none.
	data.removeAllGroups();

	int friends = addGroup(0, "Friends");
	int emergency = addGroup(0, "Emergency", "emergency");
	int twin = addGroup(0, "Friends");
	for (int group : {friends, emergency, twin})
		data.addGroupRelation(group);
	data.updateGroupsName();
	EXPECT_TRUE(data.isInEmergencyGroup());
	// The two "Friends" groups give one name, and the emergency group shows its display name.
	EXPECT_EQ(data.getGroupsName(), "Friends, " + ctCommonGetDisplayGroupName("emergency"));
	groups.clear();
	data.getAllGroupsId(groups);
	// The ids come back in the reverse order of the relations that were added.
	EXPECT_EQ(groups, (std::vector<int>{twin, emergency, friends}));
}

TEST_F(CtInputDataStoreTest, BaseStorageComesFromThePreferenceWithSimPowerChecksExceptForEmergencyContacts)
{
	// The SIM configuration declares two SIMs and gives SIM 2 a nine-character name limit; the
	// reopen makes the store read it.
	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\n[SIM2]\nname_max=9\n";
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
	for (const Choice& c : choices) {
		// The preference and power states are set before each object is built, because the storage
		// is chosen at construction. Traces: a SIM whose power is off, an account that no longer
		// exists and an empty preference all fall back to 0, with SIM number 0 and limit 0.
		preference_set_string("input_base_addressbook", c.preference);
		vconf_set_int("db/telephony/sim_power_state1", c.power1);
		vconf_set_int("db/telephony/sim_power_state2", c.power2);
		CtInputData data(nullptr);
		EXPECT_EQ((std::vector<int>{data.getAddressbookId(), data.getSimNo(), data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_NAME)}),
			(std::vector<int>{c.expected, c.simNo, c.nameMax})) << c.preference << " " << c.power1 << c.power2;
	}

	// An emergency contact (type 126) stays on the phone whatever is chosen.
	CtInputData emergency(nullptr, request(nullptr, {{"type", "126"}}).get());
	// Type 126 keeps address book 0 even after an account is set explicitly.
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
	// A SIM contact with exactly two numbers keeps only the second one, 222, and its second
	// e-mail, b@x, becomes the default.
	CtInputData data(two);
	EXPECT_EQ(data.getSimNo(), 1);
	ASSERT_EQ(countOf(data.getNumberList()), 1u);
	EXPECT_EQ(str(data.getNumberNumber(data.getDefaultNumber())) + " " + str(data.getEmailEmail(data.getDefaultEmail())), "222 b@x");

	contacts_record_h three = newContact(sim1, "Other");
	for (int i = 0; i < 3; ++i)
		addNumber(three, "333", CONTACTS_NUMBER_TYPE_CELL);
	// With three numbers none are dropped.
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
	// A limit of 0 for the name and the number falls back to 20. An e-mail limit of 0 stays 0.
	EXPECT_EQ((std::vector<int>{20, 20, 0}), (std::vector<int>{data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_NAME),
		data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_NUMBER), data.getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_EMAIL)}));

	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\nemail_max=0\n";
	reopenStore();
	data.setAddressbookInfo(ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME));
	data.setFullName("Mail Less");
	data.addNumber("12");
	data.addEmail("dropped@x");
	int id = 0;
	// With an e-mail limit of 0 the SIM insert stores the name and number but drops the e-mail.
	ASSERT_EQ(data.insertSIMContact(&id), 0);
	EXPECT_EQ(snapshot(id), "Mail Less||12|||");
}

TEST_F(CtInputDataStoreTest, RingtoneInfoIsWrittenOnlyWhenItChanged)
{
	int id = storeAda();
	// Each edit loads the stored contact, applies the change and updates it, so every check reads
	// the result of a full load and save.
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
	// An edit that changes nothing still writes the ringtone info again, because the stored flag
	// no longer matches.
	edit([](CtInputData&) {});
	EXPECT_EQ(ringtoneInfo(id), "/snd/a.ogg|1|10");
	// A position that is no position starts the ringtone from its beginning.
	for (const char* position : {"-5", "x7"}) {
		// A negative or non-numeric position is stored as 0.
		edit([position](CtInputData& d) { d.setRingtone("/snd/b.ogg", position); });
		EXPECT_EQ(ringtoneInfo(id), "/snd/b.ogg|1|0") << position;
	}
	// Clearing the ringtone leaves no stored path, and the contact's ringtone field becomes empty.
	edit([](CtInputData& d) { d.setRingtone(nullptr); });
	EXPECT_EQ(ringtoneInfo(id).rfind("<null>|", 0), 0u);
	EXPECT_EQ(snapshot(id), "Ada|Byron|0101|||");
}

TEST_F(CtInputDataStoreTest, FailedSavesLeaveTheStoredContactAsItWas)
{
	int id = storeAda();
	expectSavedDespiteWriteFaults([id] {
		CtInputData data(readContact(id));
		data.setLastName("Lovelace");
		data.addNumber("0202");
		return data.updateContact();
	}, [id] { return snapshot(id); });
	// The retried update lands once: the new last name plus both numbers.
	EXPECT_EQ(snapshot(id), "Ada|Lovelace|0101,0202|||");

	// The ringtone is written after the contact: an update whose ringtone
	// write failed must not report success.
	expectSavedDespiteWriteFaults([id] {
		CtInputData data(readContact(id));
		data.setRingtone("/snd/new.ogg", "7");
		return data.updateContact();
	}, [id] { return ringtoneInfo(id); });
	EXPECT_EQ(ringtoneInfo(id), "/snd/new.ogg|1|7");

	// An insert either stores the contact and reports success, or stores nothing.
	int count = countContacts();
	// The contact count serves as the state, so a failed insert must leave the count unchanged.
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
	contacts_record_get_int(childAt(contact, _contacts_contact.number, 0), _contacts_number.id, &numberId);
	contacts_record_destroy(contact, true);
	contacts_record_h emergency = nullptr;
	// The emergency record ties the person to the id of its stored number, with value 1.
	contacts_record_create(_contacts_emergency._uri, &emergency);
	contacts_record_set_int(emergency, _contacts_emergency.person_id, personOf(id));
	contacts_record_set_int(emergency, _contacts_emergency.number_id, numberId);
	contacts_record_set_int(emergency, _contacts_emergency.value, 1);
	ASSERT_EQ(contacts_db_insert_record(emergency, nullptr), 0);
	contacts_record_destroy(emergency, true);

	CtInputData data(readContact(id));
	// The emergency number comes back as a separate record holding the stored text.
	contacts_record_h copy = data.getEmergencyNumber();
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(textOf(copy, _contacts_number.number), "0101");

	// The copy's text reaches the stored number on update; asking again
	// keeps the handle and the edit.
	contacts_record_set_str(copy, _contacts_number.number, "0999");
	// A second call returns the same handle, not a fresh copy, so the edit survives until
	// updateContact writes it to the stored number.
	EXPECT_EQ(data.getEmergencyNumber(), copy);
	EXPECT_EQ(textOf(copy, _contacts_number.number), "0999");
	ASSERT_EQ(data.updateContact(), 0);
	reopenStore();
	EXPECT_EQ(snapshot(id), "Ada|Byron|0999|||");

	// A new contact has no status record.
	EXPECT_EQ(CtInputData(nullptr).getStatus(), nullptr);
}

TEST_F(CtInputDataStoreTest, DeletedFlagFollowsChangesFromAnotherProcess)
{
	int id = storeAda();
	CtInputData data(readContact(id));
	RecordingListener listener;
	// A null listener is ignored and does not replace the listener already attached.
	data.attachListener(&listener);
	data.attachListener(nullptr); // ignored

	// An update elsewhere is heard but is no deletion.
	addNumberToStoredContact(id, "0303");
	// pumpUntil runs the event loop until the listener has heard the change. An added number is a
	// change, not a deletion.
	ASSERT_TRUE(pumpUntil([&] { return !listener.uris.empty(); }));
	EXPECT_FALSE(data.checkChangedTypeIsDeleted());

	// Another process (the command-line tool) deletes the person.
	const char* binDir = getenv("CONTACTS_TEST_BIN_DIR");
	ASSERT_NE(binDir, nullptr);
	// The deletion comes from a separate process, so it reaches this object only through the
	// store's change notification.
	ASSERT_EQ(std::system((std::string(binDir) + "/tools/contacts-ctl contacts delete "
		+ std::to_string(personOf(id))).c_str()), 0);
	EXPECT_TRUE(pumpUntil([&] { return data.checkChangedTypeIsDeleted(); }));
	EXPECT_GE(listener.uris.size(), 2u);
	// The last notification heard is for the contact view.
	EXPECT_EQ(listener.uris.back(), _contacts_contact._uri);
	data.detachListener();
}
