// One person for the detail screens. Loading: a rich linked person, persons
// that do not exist, GAL entries and the stored writes. Change detection:
// which database changes reach the detail data's listener.
#include "CtDetailData.h"
#include "DetailTestStore.h"

#include "SqliteFaultInjector.h"

#include <glib.h>

#include <cstdio>
#include <fstream>

using namespace ct::test;

namespace {

// Returns the record held by the given list node; a null list gives null.
contacts_record_h first(Eina_List* list)
{
	return static_cast<contacts_record_h>(eina_list_data_get(list));
}

// Collects number texts in list order, so the checks below also verify merge order across linked
// contacts.
std::vector<std::string> numbersOf(CtDetailData& data)
{
	std::vector<std::string> out;
	for (Eina_List* l = data.getNumberList(); l; l = eina_list_next(l))
		out.push_back(data.getNumber(first(l)));
	return out;
}

using CtDetailDataLoadTest = StoreTest;

// The watched person joins Alpha and Beta. Stranger's contact is the control whose changes must
// not notify. The short settle(0.3) lets setup notifications pass before the listener is attached,
// so counts start at zero.
class CtDetailDataChangeTest : public StoreTest {
protected:
	void SetUp() override
	{
		StoreTest::SetUp();
		m_contactA = store(newContact(0, "Alpha"));
		m_contactB = store(newContact(0, "Beta"));
		m_personId = linkContacts({m_contactA, m_contactB});
		m_otherPerson = addSimplePerson("Stranger", &m_otherContact);
		settle(0.3);
		m_data = std::make_unique<CtDetailData>(m_personId);
		m_data->attachListener(&m_listener);
	}
	void TearDown() override
	{
		m_data.reset();
		StoreTest::TearDown();
	}

	// Pumps until more than `before` calls have arrived (up to 2 s), then settles again so late
	// duplicates are caught. Returns the total for an exact comparison.
	size_t callsAfterSettling(size_t before = 0)
	{
		pumpUntil([this, before] { return m_listener.uris.size() > before; }, 2.0);
		settle();
		return m_listener.uris.size();
	}

	RecordingListener m_listener;
	std::unique_ptr<CtDetailData> m_data;
	SignalRecorder m_signals;
	int m_contactA = 0, m_contactB = 0, m_personId = 0, m_otherPerson = 0, m_otherContact = 0;
};

} // namespace

// Ann (phone book, rich) linked with Bob's contact of a second account.
TEST_F(CtDetailDataLoadTest, RichLinkedPersonLoadsEveryFieldOverAllContactsInOrder)
{
	// The second address book is where Bob's contact lives, so the person spans two books.
	int account = addAddressbook("work@example.com", 0, 3, "Exchange");
	contacts_record_h ann = newContact(0, "Ann");
	contacts_record_h name = nullptr;
	// The name child added by newContact is fetched to add the phonetic first and last names used
	// by the extra name fields.
	contacts_record_get_child_record_at_p(ann, _contacts_contact.name, 0, &name);
	contacts_record_set_str(name, _contacts_name.phonetic_first, "An");
	contacts_record_set_str(name, _contacts_name.phonetic_last, "Lee");
	addText(ann, _contacts_contact.nickname, _contacts_nickname._uri, _contacts_nickname.name, "Annie");
	contacts_record_h company = addText(ann, _contacts_contact.company, _contacts_company._uri, _contacts_company.name, "Acme");
	contacts_record_set_str(company, _contacts_company.department, "Sales");
	contacts_record_set_str(company, _contacts_company.job_title, "Manager");
	addNumber(ann, "111", CONTACTS_NUMBER_TYPE_CELL);
	addNumber(ann, "222", CONTACTS_NUMBER_TYPE_CUSTOM, "Boat");
	addEmail(ann, "ann@example.com");
	contacts_record_h home = addText(ann, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, "1 Main St");
	contacts_record_set_str(home, _contacts_address.locality, "Springfield");
	contacts_record_set_str(home, _contacts_address.country, "USA");
	addText(ann, _contacts_contact.messenger, _contacts_messenger._uri, _contacts_messenger.im_id, "ann.im");
	addText(ann, _contacts_contact.url, _contacts_url._uri, _contacts_url.url, "https://ann.example.com");
	addText(ann, _contacts_contact.relationship, _contacts_relationship._uri, _contacts_relationship.name, "Carl");
	// A lunar birthday in a leap month; the test checks only the leap flag.
	contacts_record_h birthday = addChild(ann, _contacts_contact.event, _contacts_event._uri);
	contacts_record_set_int(birthday, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
	contacts_record_set_int(birthday, _contacts_event.date, 19800102);
	contacts_record_set_int(birthday, _contacts_event.calendar_type, CONTACTS_EVENT_CALENDAR_TYPE_LUNAR);
	contacts_record_set_bool(birthday, _contacts_event.is_leap_month, true);
	addText(ann, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "likes tea");
	// Image order 1 here and order 2 on Bob's contact; getImagePath finds images by this order.
	addImage(ann, "/images/ann1.jpg", 1);
	int annContact = store(ann);

	contacts_record_h other = newContact(account, "Bob");
	addNumber(other, "333", CONTACTS_NUMBER_TYPE_HOME);
	addEmail(other, "bob@example.com");
	addImage(other, "/images/ann2.jpg", 2);
	// The returned person is Ann's, since linking merges into the first contact's person.
	int personId = linkContacts({annContact, store(other)});
	// Only Ann's contact joins "Climbers"; the person still lists that group.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_group_add_contact(addGroup(0, "Climbers"), annContact));

	CtDetailData data(personId);
	// Worked result: company "Acme" plus department "Sales", then ", Manager". Nickname "Annie"
	// and phonetic "An Lee" form extra name 1, and both joined with a comma form extra name 2.
	EXPECT_EQ("Acme Sales, Manager|Annie|An Lee|An Lee, Annie", str(data.getCompany()) + "|" + str(data.getExtraName1First())
		+ "|" + str(data.getExtraName1Second()) + "|" + str(data.getExtraName2()));
	// Ann's numbers precede Bob's, in link order.
	EXPECT_EQ((std::vector<std::string>{"111", "222", "333"}), numbersOf(data));

	// The second number is "222", stored with the custom type and the label "Boat".
	contacts_record_h custom = static_cast<contacts_record_h>(eina_list_nth(data.getNumberList(), 1));
	EXPECT_EQ(std::to_string(CONTACTS_NUMBER_TYPE_CUSTOM) + " Boat",
		std::to_string(data.getDataType(custom, _contacts_number.type)) + " " + str(data.getDataTypeCustom(custom, _contacts_number.label)));
	// The address text puts locality, street and country on separate lines.
	char address[1024] = {0};
	data.getAddress(first(data.getAddressList()), address, sizeof(address));
	EXPECT_STREQ("Springfield\n1 Main St\nUSA", address);
	// An 8-byte buffer keeps 7 characters and the terminator, so the text is cut to "Springf".
	char small[8] = {0};
	data.getAddress(first(data.getAddressList()), small, sizeof(small));
	EXPECT_STREQ("Springf", small);

	contacts_record_h event = first(data.getEventList());
	EXPECT_EQ((std::vector<std::string>{"ann@example.com", "ann.im", "https://ann.example.com", "Carl", "likes tea"}),
		(std::vector<std::string>{data.getEmail(first(data.getEmailList())), data.getMessenger(first(data.getMessengerList())),
			data.getUrl(first(data.getUrlList())), data.getRelationship(first(data.getRelationshipList())),
			data.getNote(first(data.getNoteList()))}));
	EXPECT_TRUE(data.getIsLeapMonth(event)); // the date and calendar are shown by the event row
	// One contact, email, name and image from each linked contact: two of each.
	EXPECT_EQ((std::vector<unsigned>(4, 2)), (std::vector<unsigned>{eina_list_count(data.getContactsList()),
		eina_list_count(data.getEmailList()), eina_list_count(data.getNameList()), eina_list_count(data.getImageList())}));

	// The returned path is a heap copy freed by the unique_ptr. Orders 0, 3 and 6 belong to no
	// image.
	std::unique_ptr<char, decltype(&free)> second(data.getImagePath(2), free);
	EXPECT_STREQ("/images/ann2.jpg", second.get());
	for (int order : {0, 3, 6})
		EXPECT_EQ(nullptr, data.getImagePath(order)) << order;
	EXPECT_EQ("Climbers", data.getGroupNames());
	// Neither book is read-only, Facebook or SIM.
	EXPECT_FALSE(data.getReadOnlyMode() || data.getFacebookMode() || data.isSimContact());
}

TEST_F(CtDetailDataLoadTest, AMissingPersonGivesAnEmptyObject)
{
	int contactId = 0;
	int deleted = addSimplePerson("Gone", &contactId);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, deleted));

	// Zero, negative, deleted and never-used ids must all yield the same empty object.
	for (int personId : {0, -7, deleted, 999999}) {
		CtDetailData data(personId);
		for (const void* empty : {(const void*)data.getDisplayName(), (const void*)data.getContactsList(),
				 (const void*)data.getNumberList(), (const void*)data.getImageList(), (const void*)data.getImagePath(1),
				 (const void*)data.getContactsWithoutFacebook(), (const void*)data.getVcardStream()})
			EXPECT_EQ(nullptr, empty) << personId;
		EXPECT_EQ((std::vector<int>{0, 0, 0}), (std::vector<int>{data.getPersonId(), data.getDefaultImageId(),
			data.getNameContactId()}));
		EXPECT_EQ("", data.getGroupNames());
		EXPECT_FALSE(data.isFavorite() || data.isCurrentPersonValid() || data.isSimContact());
		// An empty object reports read-only and Facebook mode as true.
		EXPECT_TRUE(data.getReadOnlyMode() && data.getFacebookMode());
		// Setters on an empty object do nothing, so it still reports not favorite.
		data.setFavorite(true);
		data.setRingtone("/x.ogg");
		EXPECT_FALSE(data.isFavorite());
	}
}

TEST_F(CtDetailDataLoadTest, FavoriteAndRingtoneWritesPersistAndAFailedWriteKeepsTheStore)
{
	std::string tone = m_dir.file("tone.ogg");
	// A real file is needed, because loading drops a ringtone whose file no longer exists.
	std::ofstream(tone) << "ogg";
	int personId = addSimplePerson("Fav");
	{
		CtDetailData data(personId);
		EXPECT_FALSE(data.isFavorite());
		data.setFavorite(true);
		data.setRingtone(tone.c_str());
	}
	// After reopening, favorite and ringtone can only come from the stored person.
	reopenStore();
	{
		CtDetailData data(personId);
		EXPECT_TRUE(data.isFavorite());
		EXPECT_STREQ(tone.c_str(), data.getRingtonePath());
	}

	// Loading clears a ringtone whose file is gone; then the disk fills up.
	std::remove(tone.c_str());
	CtDetailData data(personId);
	EXPECT_EQ(nullptr, data.getRingtonePath());
	{
		// With database writes failing in this scope, both setters must keep the object as it was:
		// favorite true, ringtone null.
		ct::db::ScopedWriteFailure full(1);
		data.setFavorite(false);
		data.setRingtone("/other.ogg");
	}
	EXPECT_TRUE(data.isFavorite());
	EXPECT_EQ(nullptr, data.getRingtonePath());
	reopenStore();
	contacts_record_h person = nullptr;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(_contacts_person._uri, personId, &person));
	char* ringtone = nullptr;
	// The stored ringtone is null, so the load-time clearing was saved and the failed "/other.ogg"
	// write was not.
	contacts_record_get_str_p(person, _contacts_person.ringtone_path, &ringtone);
	EXPECT_EQ(nullptr, ringtone);
	contacts_record_destroy(person, true);
	// A fresh load confirms the failed unfavorite did not reach the store.
	CtDetailData reread(personId);
	EXPECT_TRUE(reread.isFavorite());
}

// What a directory entry shows is the detail screen's (CtDetailViewTest).
TEST_F(CtDetailDataLoadTest, GalEntryBuildsTypedRecordsFromAnyBytesAndStoresNothing)
{
	// The display name turns the newline into a space, giving "Gail Smith". Three numbers and one
	// email are built as typed records.
	CtGalSearchData full = {nullptr, "/gal/pic.jpg", "Gail\nSmith", "100", "200", "300", "gail@corp.com", "Corp"};
	{
		CtDetailData data(&full);
		EXPECT_EQ(-2, data.getPersonId());
		EXPECT_STREQ("Gail Smith", data.getDisplayName());
		std::vector<int> types;
		for (Eina_List* l = data.getNumberList(); l; l = eina_list_next(l))
			types.push_back(data.getDataType(first(l), _contacts_number.type));
		types.push_back(data.getDataType(first(data.getEmailList()), _contacts_email.type));
		// Number types in list order, then the email's type.
		EXPECT_EQ((std::vector<int>{4, 64, 2, 4}), types);
	}
	// Only the number "200" survives this entry, no email list is built, and the name and company
	// are still valid UTF-8 whatever bytes came in.
	CtGalSearchData broken = {nullptr, nullptr, "Bad\xff name", "\xfe\xff", "200", nullptr, "\xc3", "Co\xffrp"};
	CtDetailData data(&broken);
	EXPECT_EQ((std::vector<std::string>{"200"}), numbersOf(data));
	EXPECT_EQ(nullptr, data.getEmailList());
	ASSERT_NE(nullptr, data.getDisplayName());
	EXPECT_TRUE(g_utf8_validate(data.getDisplayName(), -1, nullptr));
	EXPECT_TRUE(g_utf8_validate(data.getCompany(), -1, nullptr));
	CtGalSearchData empty = {};
	// An entry with every field null gives no numbers. A null entry pointer still yields person id
	// -2.
	EXPECT_EQ(nullptr, CtDetailData(&empty).getNumberList());
	EXPECT_EQ(-2, CtDetailData(static_cast<const CtGalSearchData*>(nullptr)).getPersonId());
	// Nothing from the GAL entries was written: the store holds no contacts.
	int count = -1;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_count(_contacts_contact._uri, &count));
	EXPECT_EQ(0, count);
}

TEST_F(CtDetailDataChangeTest, EachChangeOfThePersonNotifiesOnce)
{
	// Changing Beta, the non-first linked contact, still notifies once with the person URI.
	addNumberToStoredContact(m_contactB, "777");
	EXPECT_EQ(1u, callsAfterSettling());
	EXPECT_EQ(_contacts_person._uri, m_listener.uris.front());
	// The remembered version moved on: an unrelated change stays quiet now.
	addNumberToStoredContact(m_otherContact, "888");
	// A plain settle is enough here, since no notification should arrive.
	settle();
	EXPECT_EQ(1u, m_listener.uris.size());

	// Switch the name to whichever linked contact is not the current source; the reload must pick
	// it up.
	int other = m_data->getNameContactId() == m_contactA ? m_contactB : m_contactA;
	ASSERT_EQ(CONTACTS_ERROR_NONE,
		contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, m_personId, other));
	EXPECT_EQ(2u, callsAfterSettling(1));
	EXPECT_EQ(other, m_data->getNameContactId());

	// The moved contact is not among the remembered ones: only the person's
	// change marker tells that the person changed.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(m_personId, m_otherPerson));
	// Linking Stranger's person in is reported once more: three in total.
	EXPECT_EQ(3u, callsAfterSettling(2));
}

TEST_F(CtDetailDataChangeTest, UnrelatedContactsAndPhoneLogChangesDoNotNotify)
{
	contacts_record_h log = nullptr;
	contacts_record_create(_contacts_phone_log._uri, &log);
	contacts_record_set_str(log, _contacts_phone_log.address, "555");
	contacts_record_set_int(log, _contacts_phone_log.log_type, CONTACTS_PLOG_TYPE_VOICE_INCOMING);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_insert_record(log, nullptr));
	contacts_record_destroy(log, true);
	// The phone-log signal shows the log insert was handled before the contact changes follow;
	// none of them may reach the listener.
	EXPECT_TRUE(pumpUntil([this] { return m_signals.count(CT_REGISTRY_KEY_PHONELOG_CHANGED) == 1; }));
	addNumberToStoredContact(m_otherContact, "555");
	addSimplePerson("Newcomer");
	// Deleting an unrelated person is also silent.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, m_otherPerson));
	settle(1.0);
	EXPECT_TRUE(m_listener.uris.empty());
}

TEST_F(CtDetailDataChangeTest, ListenerMayDeleteTheDataInsideItsCallback)
{
	// The listener deletes the data object inside its own callback. Exactly one call must be
	// recorded, and later changes reach nobody.
	m_listener.onChange = [this] { m_data.reset(); };
	addNumberToStoredContact(m_contactA, "123");
	EXPECT_EQ(1u, callsAfterSettling());
	EXPECT_EQ(nullptr, m_data);
	addNumberToStoredContact(m_contactA, "456");
	settle();
	EXPECT_EQ(1u, m_listener.uris.size());
}

TEST_F(CtDetailDataChangeTest, GalEntryMissingPersonNullAndDetachedListenersHearNothing)
{
	// A null attach keeps m_listener attached: it still hears the first change below, until
	// detachListener.
	m_data->attachListener(nullptr);
	CtGalSearchData entry = {nullptr, nullptr, "Gal", "1", nullptr, nullptr, nullptr, nullptr};
	CtDetailData gal(&entry);
	RecordingListener galListener;
	gal.attachListener(&galListener);
	// Person id 0 is no person, so this object watches nothing.
	CtDetailData nobody(0);
	RecordingListener nobodyListener;
	nobody.attachListener(&nobodyListener);

	addNumberToStoredContact(m_contactA, "2");
	EXPECT_EQ(1u, callsAfterSettling());
	EXPECT_TRUE(galListener.uris.empty());
	EXPECT_TRUE(nobodyListener.uris.empty());
	// After detaching, the next change leaves the count at one.
	m_data->detachListener();
	addNumberToStoredContact(m_contactA, "321");
	settle();
	EXPECT_EQ(1u, m_listener.uris.size());
}
