// Loading one person for the detail screens: a rich linked person, persons
// that do not exist, GAL entries and the stored writes.
#include "CtDetailData.h"
#include "DetailTestStore.h"

#include "SqliteFaultInjector.h"

#include <glib.h>

#include <cstdio>
#include <fstream>

using namespace ct::test;

namespace {

contacts_record_h first(Eina_List* list)
{
	// The record held by a list node; eina_list_data_get gives null for a null list.
	return static_cast<contacts_record_h>(eina_list_data_get(list));
}

std::vector<std::string> numbersOf(CtDetailData& data)
{
	// Walks the number list in its stored order, so comparisons also check how the numbers of
	// linked contacts are merged.
	std::vector<std::string> out;
	for (Eina_List* l = data.getNumberList(); l; l = eina_list_next(l))
		out.push_back(data.getNumber(first(l)));
	return out;
}

class CtDetailDataLoadTest : public StoreTest {
protected:
	// Ann (phone book, rich) linked with Bob's contact of a second account.
	int addRichLinkedPerson(int* annContact, int* otherContact)
	{
		// The second contact goes into a separate address book, so the person spans two books.
		int account = addAddressbook("work@example.com", 0, 3, "Exchange");
		contacts_record_h ann = newContact(0, "Ann");
		contacts_record_h name = nullptr;
		// newContact already added the name child; it is fetched here to add the phonetic parts
		// that feed the extra names.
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
		contacts_record_h address = addText(ann, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, "1 Main St");
		contacts_record_set_str(address, _contacts_address.locality, "Springfield");
		contacts_record_set_str(address, _contacts_address.country, "USA");
		addText(ann, _contacts_contact.messenger, _contacts_messenger._uri, _contacts_messenger.im_id, "ann.im");
		addText(ann, _contacts_contact.url, _contacts_url._uri, _contacts_url.url, "https://ann.example.com");
		addText(ann, _contacts_contact.relationship, _contacts_relationship._uri, _contacts_relationship.name, "Carl");
		// A lunar birthday in a leap month; only the leap flag is checked, because the event row
		// shows the date and calendar.
		contacts_record_h event = addChild(ann, _contacts_contact.event, _contacts_event._uri);
		contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
		contacts_record_set_int(event, _contacts_event.date, 19800102);
		contacts_record_set_int(event, _contacts_event.calendar_type, CONTACTS_EVENT_CALENDAR_TYPE_LUNAR);
		contacts_record_set_bool(event, _contacts_event.is_leap_month, true);
		addText(ann, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "likes tea");
		// Ann's image has order 1 and Bob's has order 2, which getImagePath looks up below.
		addImage(ann, "/images/ann1.jpg", 1);
		*annContact = store(ann);

		contacts_record_h other = newContact(account, "Bob");
		addNumber(other, "333", CONTACTS_NUMBER_TYPE_HOME);
		addEmail(other, "bob@example.com");
		addImage(other, "/images/ann2.jpg", 2);
		*otherContact = store(other);
		// linkContacts merges into the first contact's person, so the returned id is Ann's person.
		return linkContacts({*annContact, *otherContact});
	}
};

} // namespace

TEST_F(CtDetailDataLoadTest, RichLinkedPersonLoadsEveryFieldOverAllContactsInOrder)
{
	int annContact = 0, otherContact = 0;
	int personId = addRichLinkedPerson(&annContact, &otherContact);
	// Only Ann's contact is put in the group, yet the person reports the group name.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_group_add_contact(addGroup(0, "Climbers"), annContact));

	CtDetailData data(personId);
	// Traced: company "Acme Sales, Manager" is the name and department joined by a space, then the
	// job title after a comma. Extra name 1 is the nickname "Annie" and the phonetic "An Lee".
	// Extra name 2 joins the two as "An Lee, Annie".
	EXPECT_EQ("Acme Sales, Manager|Annie|An Lee|An Lee, Annie", str(data.getCompany()) + "|" + str(data.getExtraName1First())
		+ "|" + str(data.getExtraName1Second()) + "|" + str(data.getExtraName2()));
	// Ann's two numbers come first, then Bob's, following the order in which the contacts were
	// linked.
	EXPECT_EQ((std::vector<std::string>{"111", "222", "333"}), numbersOf(data));

	// Index 1 is "222", the custom type whose label "Boat" getDataTypeCustom returns.
	contacts_record_h custom = static_cast<contacts_record_h>(eina_list_nth(data.getNumberList(), 1));
	EXPECT_EQ(std::to_string(CONTACTS_NUMBER_TYPE_CUSTOM) + " Boat",
		std::to_string(data.getDataType(custom, _contacts_number.type)) + " " + str(data.getDataTypeCustom(custom, _contacts_number.label)));
	// The address is formatted as locality, street and country on separate lines.
	char address[1024] = {0};
	data.getAddress(first(data.getAddressList()), address, sizeof(address));
	EXPECT_STREQ("Springfield\n1 Main St\nUSA", address);
	// With an 8-byte buffer the text is cut to 7 characters plus the terminator: "Springf".
	char small[8] = {0};
	data.getAddress(first(data.getAddressList()), small, sizeof(small));
	EXPECT_STREQ("Springf", small);

	contacts_record_h event = first(data.getEventList());
	EXPECT_EQ((std::vector<std::string>{"ann@example.com", "ann.im", "https://ann.example.com", "Carl", "likes tea"}),
		(std::vector<std::string>{data.getEmail(first(data.getEmailList())), data.getMessenger(first(data.getMessengerList())),
			data.getUrl(first(data.getUrlList())), data.getRelationship(first(data.getRelationshipList())),
			data.getNote(first(data.getNoteList()))}));
	EXPECT_TRUE(data.getIsLeapMonth(event)); // the date and calendar are shown by the event row
	// Each list holds one entry per contact: two contacts, two emails, two names, two images.
	EXPECT_EQ((std::vector<unsigned>(4, 2)), (std::vector<unsigned>{eina_list_count(data.getContactsList()),
		eina_list_count(data.getEmailList()), eina_list_count(data.getNameList()), eina_list_count(data.getImageList())}));

	// getImagePath returns a heap copy that the caller frees. Order 2 is Bob's image; orders 0, 3
	// and 6 match no image and give null.
	std::unique_ptr<char, decltype(&free)> second(data.getImagePath(2), free);
	EXPECT_STREQ("/images/ann2.jpg", second.get());
	for (int order : {0, 3, 6})
		EXPECT_EQ(nullptr, data.getImagePath(order)) << order;
	EXPECT_EQ("Climbers", data.getGroupNames());
	EXPECT_FALSE(data.getReadOnlyMode() || data.getFacebookMode() || data.isSimContact());
}

TEST_F(CtDetailDataLoadTest, AMissingPersonGivesAnEmptyObject)
{
	int contactId = 0;
	int deleted = addSimplePerson("Gone", &contactId);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, deleted));

	// A zero id, a negative id, a deleted person and an id never used all give the same empty
	// object.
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
		// The empty object reports both read-only and Facebook mode.
		EXPECT_TRUE(data.getReadOnlyMode() && data.getFacebookMode());
		// Writes on an empty object are ignored: it still reports not favorite.
		data.setFavorite(true);
		data.setRingtone("/x.ogg");
		EXPECT_FALSE(data.isFavorite());
	}
}

TEST_F(CtDetailDataLoadTest, FavoriteAndRingtoneWritesPersistAndAFailedWriteKeepsTheStore)
{
	std::string tone = m_dir.file("tone.ogg");
	// The file must exist, because loading clears a ringtone whose file is gone.
	std::ofstream(tone) << "ogg";
	int personId = addSimplePerson("Fav");
	{
		CtDetailData data(personId);
		EXPECT_FALSE(data.isFavorite());
		data.setFavorite(true);
		data.setRingtone(tone.c_str());
	}
	// Reopening the store shows the values came from the database, not from a cache.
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
		// While `full` is alive, database writes fail. Both setters must then leave the object's
		// state as it was: still favorite, no ringtone.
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
	// Read straight from the store: no ringtone is stored. So the clearing at load was written,
	// and the failed "/other.ogg" write was not.
	contacts_record_get_str_p(person, _contacts_person.ringtone_path, &ringtone);
	EXPECT_EQ(nullptr, ringtone);
	contacts_record_destroy(person, true);
	CtDetailData reread(personId);
	EXPECT_TRUE(reread.isFavorite());
}

// What a directory entry shows is the detail screen's (CtDetailViewTest).
TEST_F(CtDetailDataLoadTest, GalEntryBuildsTypedRecordsFromAnyBytesAndStoresNothing)
{
	// The newline in the name becomes a space in the display name. The three number fields and the
	// email each become a typed record.
	CtGalSearchData full = {nullptr, "/gal/pic.jpg", "Gail\nSmith", "100", "200", "300", "gail@corp.com", "Corp"};
	{
		CtDetailData data(&full);
		EXPECT_EQ(-2, data.getPersonId());
		EXPECT_STREQ("Gail Smith", data.getDisplayName());
		std::vector<int> types;
		for (Eina_List* l = data.getNumberList(); l; l = eina_list_next(l))
			types.push_back(data.getDataType(first(l), _contacts_number.type));
		types.push_back(data.getDataType(first(data.getEmailList()), _contacts_email.type));
		// Types come in list order: the three numbers, then the email.
		EXPECT_EQ((std::vector<int>{4, 64, 2, 4}), types);
	}
	// Whatever bytes the entry carries, only the number "200" survives as a number. No email list
	// is built, and the name and company still come out as valid UTF-8.
	CtGalSearchData broken = {nullptr, nullptr, "Bad\xff name", "\xfe\xff", "200", nullptr, "\xc3", "Co\xffrp"};
	CtDetailData data(&broken);
	EXPECT_EQ((std::vector<std::string>{"200"}), numbersOf(data));
	EXPECT_EQ(nullptr, data.getEmailList());
	ASSERT_NE(nullptr, data.getDisplayName());
	EXPECT_TRUE(g_utf8_validate(data.getDisplayName(), -1, nullptr));
	EXPECT_TRUE(g_utf8_validate(data.getCompany(), -1, nullptr));
	// An all-null entry gives no numbers. A null entry pointer still reports person id -2.
	CtGalSearchData empty = {};
	EXPECT_EQ(nullptr, CtDetailData(&empty).getNumberList());
	EXPECT_EQ(-2, CtDetailData(static_cast<const CtGalSearchData*>(nullptr)).getPersonId());
	// Building GAL details stores nothing: the contact count stays 0.
	int count = -1;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_count(_contacts_contact._uri, &count));
	EXPECT_EQ(0, count);
}
