// Every row kind of the edit form in one picture, for review, and the rows
// that only show what the owner picked (ringtone, groups, add-field
// entries, the profile's number, the emergency rows).
#include "InputRowTestSupport.h"

#include "CtInputViewAddressItem.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewEmailItem.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewGroupsItem.h"
#include "CtInputViewImportantFieldsItem.h"
#include "CtInputViewImportantSubItem.h"
#include "CtInputViewMessengerItem.h"
#include "CtInputViewMsisdnItem.h"
#include "CtInputViewMultiImageItem.h"
#include "CtMyProfileInputData.h"
#include "CtInputViewNoteItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewRelationItem.h"
#include "CtInputViewRingtoneItem.h"
#include "CtInputViewStatusItem.h"
#include "CtInputViewWebsiteItem.h"
#include "CtPrimaryInputViewNameItem.h"
#include "CtPrimaryInputViewNumberItem.h"
#include "UsageLog.h"

#include <filesystem>

using namespace ct::test;

namespace {

// Returns the list's first record, or null for an empty list, and frees only the list nodes.
contacts_record_h first(Eina_List* list)
{
	auto record = static_cast<contacts_record_h>(eina_list_data_get(list));
	eina_list_free(list);
	return record;
}

// A contact with a value in every field.
int storeFullContact(int groupId)
{
	// Every field gets a value, so each row kind in the picture has text to draw.
	contacts_record_h contact = newContact(0, "Ada");
	contacts_record_h name = childAt(contact, _contacts_contact.name, 0);
	contacts_record_set_str(name, _contacts_name.last, "Lovelace");
	contacts_record_set_str(name, _contacts_name.phonetic_first, "Ei-da");
	addText(contact, _contacts_contact.nickname, _contacts_nickname._uri, _contacts_nickname.name, "Countess");
	contacts_record_h company = addText(contact, _contacts_contact.company, _contacts_company._uri,
			_contacts_company.name, "Analytical Engines");
	contacts_record_set_str(company, _contacts_company.job_title, "Programmer");
	addNumber(contact, "020-7946-0018", CONTACTS_NUMBER_TYPE_CELL);
	addEmail(contact, "ada@example.com");
	contacts_record_h address = addText(contact, _contacts_contact.address, _contacts_address._uri,
			_contacts_address.street, "12 St James's Square");
	contacts_record_set_int(address, _contacts_address.type, CONTACTS_ADDRESS_TYPE_HOME);
	contacts_record_h messenger = addText(contact, _contacts_contact.messenger, _contacts_messenger._uri,
			_contacts_messenger.im_id, "ada.l");
	contacts_record_set_int(messenger, _contacts_messenger.type, CONTACTS_MESSENGER_TYPE_SKYPE);
	addText(contact, _contacts_contact.url, _contacts_url._uri, _contacts_url.url, "www.example.com/ada");
	contacts_record_h relation = addText(contact, _contacts_contact.relationship, _contacts_relationship._uri,
			_contacts_relationship.name, "Charles Babbage");
	contacts_record_set_int(relation, _contacts_relationship.type, CONTACTS_RELATIONSHIP_TYPE_FRIEND);
	contacts_record_h event = addChild(contact, _contacts_contact.event, _contacts_event._uri);
	contacts_record_set_int(event, _contacts_event.date, 18151210);
	contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
	addText(contact, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "First programmer");
	// The ringtone row shows only the file's stem, "Over the horizon", with no directory or
	// extension.
	contacts_record_set_str(contact, _contacts_contact.ringtone_path, "/usr/share/sounds/Over the horizon.ogg");
	// Ties the contact to the group so the groups row lists "Friends" and reports groupId.
	contacts_record_h relationGroup = addChild(contact, _contacts_contact.group_relation, _contacts_group_relation._uri);
	contacts_record_set_int(relationGroup, _contacts_group_relation.group_id, groupId);
	return store(contact);
}

class FormRowsShotTest : public InputRowTest {
protected:
	// Builds a row of any kind with the forwarded arguments and appends it to the host view. It
	// returns the row as its own type so tests can call that kind's getters.
	template <class Row, class... Args>
	Row* add(Args&&... args)
	{
		auto* row = new Row(std::forward<Args>(args)...);
		m_view->append(row);
		return row;
	}
	std::string text(CtInputViewGenlistItem* row, const char* part)
	{
		return ScreenHarness::itemText(row->getElmObjectItem(), part);
	}
};

} // namespace

TEST_F(FormRowsShotTest, EveryRowKindOfTheFormInOnePicture)
{
	vconf_set_str(VCONFKEY_REGIONFORMAT, "en_US.UTF-8");
	// One tall window of the phone's width, so that every row is drawn.
	m_screen = std::make_unique<ScreenHarness>(360, 1780);
	m_view = new InputRowHostView();
	ASSERT_TRUE(m_screen->push(m_view));
	int groupId = addGroup(0, "Friends");
	auto data = edit(storeFullContact(groupId));
	auto calls = m_calls.callbacks();
	// Shared with the event row, starting true.
	auto birthday = std::make_shared<bool>(true);

	// No name entry pointer, empty callbacks and launch type 0.
	add<CtInputViewBasicInfoItem>(data, nullptr, CtInputViewBasicInfoItem::Callbacks{}, 0);
	// Each first() call fetches a fresh list, so the number row here and the MSISDN row below both
	// get the contact's first number.
	add<CtInputViewNumberItem>(data, first(data->getNumberList()), 0, calls, "020-7946-0018");
	add<CtInputViewEmailItem>(data, first(data->getEmailList()), 0, calls, "ada@example.com");
	add<CtInputViewNoteItem>(data, first(data->getNoteList()), 0, calls, "First programmer");
	add<CtInputViewAddressItem>(data, first(data->getAddressList()), 0, calls, "12 St James's Square");
	add<CtInputViewEventItem>(data, first(data->getEventList()), "18151210", birthday, calls, nullptr);
	add<CtInputViewRelationItem>(data, first(data->getRelationshipList()), 0, calls, "Charles Babbage");
	add<CtInputViewWebsiteItem>(data, first(data->getWebsiteList()), 0, calls, "www.example.com/ada");
	add<CtInputViewMessengerItem>(data, first(data->getMessengerList()), 0, calls, "ada.l");
	add<CtInputViewStatusItem>(data, nullptr, 0, calls, nullptr);
	auto* ringtone = add<CtInputViewRingtoneItem>(data, calls, nullptr);
	auto* groups = add<CtInputViewGroupsItem>(data, nullptr);
	// Four empty callbacks.
	add<CtInputViewImportantFieldsItem>(std::array<std::function<void()>, 4>{});
	add<CtInputViewImportantSubItem>(3, CtInputViewImportantSubItem::Mode::Contact);
	add<CtInputViewMsisdnItem>(data, first(data->getNumberList()));
	add<CtPrimaryInputViewNameItem>(data, CtPrimaryInputViewNameItem::Callbacks{}, 0);
	// A new number record holding "112" for the primary number row.
	add<CtPrimaryInputViewNumberItem>(data, data->addNumber("112"), calls, "112");
	// Profile data built from null, so the image row is drawn without a picture.
	add<CtInputViewMultiImageItem>(std::make_shared<CtMyProfileInputData>(nullptr), nullptr, nullptr);
	m_screen->pumpUntilIdle();

	EXPECT_EQ("Over the horizon", text(ringtone, "elm.text.main.left.bottom"));
	EXPECT_EQ((std::vector<int>{groupId}), groups->getGroupIds());
	EXPECT_EQ("Friends", text(groups, "elm.text.main.left.bottom"));
	// Uses CONTACTS_TEST_BIN_DIR when it is set and /tmp otherwise. create_directories does not
	// fail when the folder already exists.
	std::string dir = std::string(getenv("CONTACTS_TEST_BIN_DIR") ? getenv("CONTACTS_TEST_BIN_DIR") : "/tmp")
		+ "/test-output/input";
	std::filesystem::create_directories(dir);
	EXPECT_TRUE(m_screen->savePng(dir + "/form_rows.png"));
}

// Selecting the row calls its selection callback once. Its delete icon reports one deletion
// holding text and clears the stored ringtone.
TEST_F(FormRowsShotTest, RingtoneDeleteGoesBackToTheDefaultAndCountsAsChanged)
{
	contacts_record_h contact = newContact(0, "Ada");
	// Shown as "Bell": the directory and extension are dropped.
	contacts_record_set_str(contact, _contacts_contact.ringtone_path, "/sounds/Bell.ogg");
	auto data = edit(store(contact));
	int selections = 0;
	auto* row = add<CtInputViewRingtoneItem>(data, m_calls.callbacks(), [&selections] { ++selections; });
	m_screen->pumpUntilIdle();
	EXPECT_EQ("Bell", row->getRingtoneName());
	ScreenHarness::selectItem(row->getElmObjectItem());
	EXPECT_EQ(1, selections);
	// The delete button sits in the item's "elm.icon.2" content.
	ASSERT_TRUE(ScreenHarness::click(content(row->getElmObjectItem(), "elm.icon.2")));
	m_screen->pumpUntilIdle();
	ASSERT_EQ(1u, m_calls.deleted.size());
	EXPECT_TRUE(m_calls.deleted[0].heldText);
	// Either a null or an empty ringtone counts as back to the default.
	EXPECT_EQ(nullptr, data->getRingtone() && *data->getRingtone() ? data->getRingtone() : nullptr);
}

// The emergency number row formats digits with the region's dashes and writes a usage-log record.
// The emergency name row stores what is typed as the full name.
TEST_F(FormRowsShotTest, EmergencyNumberRowFormatsAndLogsItsUse)
{
	vconf_set_str(VCONFKEY_REGIONFORMAT, "en_US.UTF-8");
	auto data = editNew();
	contacts_record_h number = data->addNumber("");
	auto* row = add<CtPrimaryInputViewNumberItem>(data, number, m_calls.callbacks(), nullptr);
	m_screen->pumpUntilIdle();
	ASSERT_NE(nullptr, row->getEntry());
	// This number row offers no type selector.
	EXPECT_EQ(nullptr, row->getHoverselObj());
	type(row->getEntry(), "6502530000");
	EXPECT_STREQ("650-253-0000", data->getNumberNumber(number));
	bool logged = false;
	// Any usage-log record with feature "0041" counts as the logged use.
	for (const ct::usagelog::Record& record : ct::usagelog::records())
		logged |= record.feature == "0041";
	EXPECT_TRUE(logged);

	// The name row starts empty, and typing "Mum" sets the full name and marks the row changed.
	auto* name = add<CtPrimaryInputViewNameItem>(data, CtPrimaryInputViewNameItem::Callbacks{}, 0);
	m_screen->pumpUntilIdle();
	EXPECT_TRUE(name->getIsEmpty());
	type(name->getEntry(), "Mum");
	EXPECT_EQ("Mum", data->getFullName());
	EXPECT_TRUE(name->getIsChanged());
}
