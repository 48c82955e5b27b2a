// The pickers the edit form starts, answered by stand-in applications
// through the app-control router: pictures (copied once per pick, bad
// answers ignored), the ringtone, groups (Base64 id lists), the event date
// in the lunar calendar, and answers after the form closed. The form is
// pushed on a fresh store and its rows read back by kind.
#include "../../data/input/InputTestStore.h"
#include "DatePickerProbe.h"

#include "AppControlRouter.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "CtInputView.h"
#include "CtInputViewAddressItem.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewControl.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewGroupsItem.h"
#include "CtInputViewImportantFieldsItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewRelationItem.h"
#include "CtInputViewRingtoneItem.h"
#include "CtRegistryMgr.h"
#include "CtView.h"
#include "PointerDriver.h"
#include "ScreenHarness.h"

#include <Edje.h>
#include <app_preference.h>
#include <glib.h>
#include <vconf.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <typeinfo>

using namespace ct::test;
namespace fs = std::filesystem;

namespace {

using Extras = std::map<std::string, std::string>;

// The error_code overload ends the iteration quietly instead of throwing, so a folder that does
// not exist gives an empty list.
std::vector<std::string> filesIn(const fs::path& folder)
{
	std::vector<std::string> files;
	std::error_code ec;
	for (const auto& entry : fs::directory_iterator(folder, ec))
		files.push_back(entry.path().string());
	return files;
}

// The ids' bytes, then `tail`, in Base64.
std::string base64Ids(const std::vector<int32_t>& ids, const std::string& tail = "")
{
	// Each id contributes its four bytes in host order. The output length is 4*ceil(n/3): one id
	// (4 bytes) gives 8 characters; one id plus a byte (5 bytes) also gives 8.
	std::string bytes(reinterpret_cast<const char*>(ids.data()), ids.size() * sizeof(int32_t));
	bytes += tail;
	gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
	std::string out = text;
	g_free(text);
	return out;
}

std::string kindOf(CtInputViewGenlistItem* row)
{
	// Only exact dynamic types match, so a class derived from one of these is reported as "other".
	// `row` must not be null.
	const std::pair<const std::type_info&, const char*> kinds[] = {
		{ typeid(CtInputViewBasicInfoItem), "basic" }, { typeid(CtInputViewNumberItem), "number" },
		{ typeid(CtInputViewAddressItem), "address" }, { typeid(CtInputViewEventItem), "event" },
		{ typeid(CtInputViewRelationItem), "relationship" }, { typeid(CtInputViewRingtoneItem), "ringtone" },
		{ typeid(CtInputViewGroupsItem), "groups" }, { typeid(CtInputViewImportantFieldsItem), "buttons" },
	};
	for (const auto& kind : kinds)
		if (typeid(*row) == kind.first)
			return kind.second;
	return "other";
}

class ControlPickersTest : public InputStoreTest {
protected:
	void SetUp() override
	{
		InputStoreTest::SetUp();
		// Saved after the base SetUp and restored in TearDown, because changeLanguage below
		// changes the process locale.
		m_previousLocale = setlocale(LC_ALL, nullptr);
		CtView::changeLanguage("en_US.UTF-8");
		// Power saving is off and the country is GB, so lunar dates stay hidden unless a test sets
		// another country.
		preference_set_boolean("hide_storage_popup", true);
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
		vconf_set_str("db/csc/country_iso", "GB");
		// Cleared so that lastExtra reads only launches made by this test.
		ct::appcontrol::clearLaunches();
		m_screen = std::make_unique<ScreenHarness>(360, 640);
		// If the variable is unset, the pictures are paths under the root that do not exist.
		const char* res = getenv("CONTACTS_RES_DIR");
		m_pictures[0] = std::string(res ? res : "") + "/images/contacts_ic_linked.png";
		m_pictures[1] = std::string(res ? res : "") + "/images/contacts_ic_ringtone.png";
	}
	void TearDown() override
	{
		// The screen and the form on it go first. Then the handlers are unregistered and the
		// stored replies dropped. The locale is restored last, before the base teardown.
		m_screen.reset();
		m_registrations.clear();
		m_received.clear();
		setlocale(LC_ALL, m_previousLocale.c_str());
		InputStoreTest::TearDown();
	}

	// Pushes the form for `contactId` (0: a new contact), pumped until idle.
	void open(int contactId)
	{
		// `m_view` is only a raw pointer. `m_viewAlive` expires once the form is destroyed, which
		// makes control(), genlist() and close() yield null or do nothing.
		m_view = new CtInputView(contactId > 0 ? readContact(contactId) : nullptr);
		m_viewAlive = m_view->getWeakPtr();
		EXPECT_TRUE(m_screen->push(m_view));
		// A new contact's form puts the focus on the name entry (keypad up) a
		// moment after it is shown; the tests start once that has happened.
		if (contactId <= 0 && m_screen->pumpUntil([this] { return m_screen->isKeypadShown(); }, 1.0)) {
			control()->hideInputPanel();
			m_screen->lowerKeypad();
		}
	}
	CtInputViewControl* control() const
	{
		// Null after the form is gone, so helpers called later read nothing rather than a freed
		// view.
		return m_view && !m_viewAlive.expired() ? dynamic_cast<CtInputViewControl*>(m_view->getInputControl()) : nullptr;
	}
	void close()
	{
		if (m_view && !m_viewAlive.expired())
			m_view->destroy();
		m_view = nullptr;
		// Pumping lets the destruction and any pending pops finish before the test goes on.
		m_screen->pumpUntilIdle();
	}
	Evas_Object* genlist() const { return control() ? control()->getGenlist() : nullptr; }
	// "basic", "number", "event", ... in list order ("other" for kinds no test reads).
	std::vector<std::string> kinds() const
	{
		std::vector<std::string> out;
		for (CtInputViewGenlistItem* row : ScreenHarness::rowsOf<CtInputViewGenlistItem>(genlist()))
			out.push_back(kindOf(row));
		return out;
	}
	CtInputViewGenlistItem* rowAt(const std::string& kind) const
	{
		for (CtInputViewGenlistItem* row : ScreenHarness::rowsOf<CtInputViewGenlistItem>(genlist()))
			if (kindOf(row) == kind)
				return row;
		return nullptr;
	}
	// rowAt is called twice: once for the null check and once to fetch the item.
	Elm_Object_Item* itemAt(const std::string& kind) const { return rowAt(kind) ? rowAt(kind)->getElmObjectItem() : nullptr; }
	Evas_Object* popupList() const
	{
		// Whichever visible genlist is not the form's own is taken to be the open popup's list.
		for (Evas_Object* list : m_screen->findWidgets("Elm_Genlist"))
			if (list != genlist() && evas_object_visible_get(list))
				return list;
		return nullptr;
	}
	size_t popupRowCount() const { return ScreenHarness::genlistItems(popupList()).size(); }
	bool choosePopupRow(const std::string& label)
	{
		for (Elm_Object_Item* item : ScreenHarness::genlistItems(popupList())) {
			// Popup rows put their label in either of two text parts, depending on their style.
			if (ScreenHarness::itemText(item, "elm.text.main.left") == label
					|| ScreenHarness::itemText(item, "elm.text.main.left.top") == label) {
				ScreenHarness::selectItem(item);
				m_screen->pumpUntilIdle();
				return true;
			}
		}
		// On a miss, the failure is recorded with the row count, which helps tell a late popup
		// from a wrong label.
		ADD_FAILURE() << "no \"" << label << "\" among the popup's " << popupRowCount() << " rows";
		return false;
	}
	static std::string tr(const char* id) { return ContactsCommon::translate(id); }

	void standIn(const std::string& appId)
	{
		// The handler keeps each request's reply and returns 0. The registration lives until
		// TearDown clears `m_registrations`.
		m_registrations.push_back(ct::appcontrol::registerAppHandler(appId,
				[this, appId](app_control_h, const ct::appcontrol::Reply& reply) {
					m_received[appId].push_back(reply);
					return 0;
				}));
	}
	// Answers the newest request to `appId` with `extras` (one-element arrays
	// for keys in `arrays`) and `result`, then pumps.
	void answer(const std::string& appId, const Extras& extras, const std::vector<std::string>& arrays = {},
			app_control_result_e result = APP_CONTROL_RESULT_SUCCEEDED)
	{
		// A failed ASSERT here only ends this helper; the calling test carries on.
		ASSERT_FALSE(m_received[appId].empty()) << appId << " got no request";
		app_control_h reply = nullptr;
		app_control_create(&reply);
		for (const auto& [key, value] : extras) {
			const char* values[] = { value.c_str() };
			// A key listed in `arrays` goes out as a one-element array: {selected: "/p.png"}
			// becomes ["/p.png"]. Every other key is a plain string.
			if (std::find(arrays.begin(), arrays.end(), key) != arrays.end())
				app_control_add_extra_data_array(reply, key.c_str(), values, 1);
			else
				app_control_add_extra_data(reply, key.c_str(), value.c_str());
		}
		// Always replies to the newest request, so each new pick must be launched before it is
		// answered.
		m_received[appId].back()(reply, result);
		app_control_destroy(reply);
		m_screen->pumpUntilIdle();
	}
	void tapPicture()
	{
		Evas_Object* picture = elm_object_item_part_content_get(itemAt("basic"), "elm.icon");
		ASSERT_NE(nullptr, picture);
		elm_layout_signal_emit(picture, "mouse,clicked,1", "touch_area");
		// Processing the edje messages delivers the click now instead of on a later frame.
		edje_object_message_signal_process(elm_layout_edje_get(picture));
		// A loaded machine may show the popup a few frames late.
		m_screen->pumpUntil([this] { return popupList() != nullptr; }, 2.0);
		m_screen->pumpUntilIdle();
	}
	// Taps the more button as a person would and chooses `textId`. Entries
	// of new rows take the focus when first shown; while the keypad is up
	// the popup waits for it to go down, so the tap is made with the keypad
	// down (as the tap itself would do) and the keypad is lowered again when
	// an entry took the focus meanwhile.
	void chooseFromMore(const char* textId)
	{
		// Each try lowers the keypad first. The more button is tapped only if no popup is open
		// yet, for at most three tries.
		for (int tries = 0; tries < 3 && !popupList(); ++tries) {
			control()->hideInputPanel();
			m_screen->lowerKeypad();
			if (!popupList())
				PointerDriver(m_screen->win()).tapText(tr("IDS_PB_BUTTON_MORE"));
			m_screen->pumpUntilIdle();
		}
		ASSERT_TRUE(choosePopupRow(tr(textId)));
	}
	// An empty string stands for no picture set.
	std::string imagePath() const { return m_view->getData()->getImagePath() ? m_view->getData()->getImagePath() : ""; }
	std::vector<int> groupIds() const
	{
		std::vector<int> ids;
		m_view->getData()->getAllGroupsId(ids);
		// Sorted, so comparisons do not depend on the form's order.
		std::sort(ids.begin(), ids.end());
		return ids;
	}
	std::string lastExtra(const char* key) const
	{
		// Reads an extra of the most recent launch of any kind, or an empty string if nothing was
		// launched.
		return ct::appcontrol::launches().empty() ? "" : ct::appcontrol::launches().back().extra(key);
	}
	void select(const char* kind)
	{
		ScreenHarness::selectItem(itemAt(kind));
		m_screen->pumpUntilIdle();
	}
	// Asks the gallery for a picture and answers with `extras`.
	void pickPicture(const Extras& extras)
	{
		tapPicture();
		ASSERT_TRUE(choosePopupRow(tr("IDS_PB_OPT_FROM_GALLERY_ABB2")));
		// The selected path is sent as an array.
		answer(GALLERY_APP_ID, extras, { APP_CONTROL_DATA_SELECTED });
	}
	std::string ringtone() const { return str(m_view->getData()->getRingtone()); }

	std::unique_ptr<ScreenHarness> m_screen;
	CtInputView* m_view = nullptr;
	std::weak_ptr<app_assist::WControl> m_viewAlive;
	// The answers to each stand-in's requests (what was sent is in appcontrol::launches()).
	std::map<std::string, std::vector<ct::appcontrol::Reply>> m_received;
	std::vector<ct::appcontrol::Registration> m_registrations;
	std::string m_previousLocale;
	std::string m_pictures[2];
};

} // namespace

TEST_F(ControlPickersTest, EachPickedPictureReplacesTheCopyOfTheOneBeforeAndBadAnswersChangeNothing)
{
	standIn(GALLERY_APP_ID);
	open(0);
	tapPicture();
	// Without a picture, the popup offers three rows; once a picture is set, remove is added
	// (four).
	EXPECT_EQ(3u, popupRowCount());
	for (const std::string& picture : m_pictures) {
		// Each pick must make the form point at its own copy of the picture, and the request must
		// be a caller-id set-as.
		pickPicture({ { APP_CONTROL_DATA_SELECTED, picture } });
		EXPECT_EQ("callerid", lastExtra("setas-type"));
		EXPECT_EQ(control()->getCopiedImagePath(), imagePath());
	}
	fs::path folder = fs::path(imagePath()).parent_path();
	// After two picks, the folder holds only the copy of the second one.
	EXPECT_EQ((std::vector<std::string>{ imagePath() }), filesIn(folder)) << "one copy: the second";
	EXPECT_TRUE(control()->getIsChanged()) << "a picture alone is a change";

	// Written one folder up, so this file never counts among the copies in `folder`.
	std::string notPicture = (folder.parent_path() / "notes.png").string();
	std::ofstream(notPicture) << "not a picture";
	std::string kept = imagePath();
	// Three bad answers: no selected key, a file that does not exist, and a file that is not a
	// picture. Each must keep the current copy and leave one file.
	for (const std::string& bad : { std::string(), std::string("/no/such/picture.png"), notPicture }) {
		SCOPED_TRACE(bad);
		tapPicture();
		EXPECT_EQ(4u, popupRowCount()) << "remove is offered";
		ASSERT_TRUE(choosePopupRow(tr("IDS_PB_OPT_FROM_GALLERY_ABB2")));
		answer(GALLERY_APP_ID, bad.empty() ? Extras{} : Extras{ { APP_CONTROL_DATA_SELECTED, bad } }, { APP_CONTROL_DATA_SELECTED });
		EXPECT_EQ(kept, imagePath());
		EXPECT_EQ(1u, filesIn(folder).size());
	}

	tapPicture();
	ASSERT_TRUE(choosePopupRow(tr("IDS_PB_OPT_REMOVE")));
	EXPECT_EQ("", imagePath());
	EXPECT_TRUE(filesIn(folder).empty()) << "the removed copy is not left behind";

	// A form closed without saving leaves no copy; a saved one keeps it.
	for (bool save : { false, true }) {
		SCOPED_TRACE(save);
		pickPicture({ { APP_CONTROL_DATA_SELECTED, m_pictures[0] } });
		std::string copy = imagePath();
		if (save) {
			auto* basic = static_cast<CtInputViewBasicInfoItem*>(rowAt("basic"));
			// A name is entered so the form has something to save.
			elm_entry_entry_insert(basic->getFieldEntry(CtInputViewBasicInfoItem::NAME), "Ada");
			m_screen->pumpUntilIdle();
			ASSERT_TRUE(ScreenHarness::click(m_view->getDoneButton()));
			m_screen->pumpUntilIdle();
		}
		close();
		EXPECT_EQ(save, fs::exists(copy));
		if (!save)
			open(0);
	}
}

TEST_F(ControlPickersTest, RingtoneAnswersSetOrClearTheRingtoneAndKeepTheRow)
{
	standIn(RINGTONE_PICKER_APP_ID);
	const std::string a = "/usr/share/sounds/ringtones/a.ogg";
	contacts_record_h contact = newContact(0, "Ada");
	contacts_record_set_str(contact, _contacts_contact.ringtone_path, a.c_str());
	// The stored contact starts with ringtone `a`.
	open(store(contact));
	// {answer, result, ringtone after it}: empty and backed-out answers keep it.
	struct Case {
		Extras extras;
		app_control_result_e result;
		std::string ringtone;
	} cases[] = { { {}, APP_CONTROL_RESULT_SUCCEEDED, a }, { { { "result", "default" } }, APP_CONTROL_RESULT_CANCELED, a },
		{ { { "result", "default" } }, APP_CONTROL_RESULT_FAILED, a },
		{ { { "result", "default" } }, APP_CONTROL_RESULT_SUCCEEDED, "<null>" } };
	for (const Case& c : cases) {
		select("ringtone");
		// The picker is told the current ringtone through "marked_mode".
		EXPECT_EQ(a, lastExtra("marked_mode"));
		answer(RINGTONE_PICKER_APP_ID, c.extras, {}, c.result);
		// `&c - cases` prints the case's index.
		EXPECT_EQ(c.ringtone, ringtone()) << &c - cases;
		// The form counts as changed only when the ringtone differs from `a`.
		EXPECT_EQ(c.ringtone != a, control()->getIsChanged()) << &c - cases;
	}
	ASSERT_NE(nullptr, itemAt("ringtone")) << "the row stays";
}

TEST_F(ControlPickersTest, GroupAnswersAreBase64IdListsAndBadOnesChangeNothing)
{
	standIn(CONTACTS_LIST_APP_ID);
	int family = addGroup(0, "Family");
	int work = addGroup(0, "Work");
	int gone = addGroup(0, "Gone");
	// `gone` is deleted before the contact is made, so its id names no group.
	contacts_db_delete_record(_contacts_group._uri, gone);
	int id = store(newContact(0, "Ada"));
	contacts_group_add_contact(family, id);
	contacts_group_add_contact(work, id);
	open(id);
	struct Case {
		const char* name;
		Extras extras;
		std::vector<int> expected;
		app_control_result_e result = APP_CONTROL_RESULT_SUCCEEDED;
	} cases[] = {
		{ "length not a multiple of 4", { { "group_id_list", "AAAAAAA" } }, { family, work } },
		{ "a whole id and a byte", { { "group_id_list", base64Ids({ work }, "\x7f") } }, { family, work } },
		{ "not Base64", { { "group_id_list", "!!!!" } }, { family, work } },
		{ "a deleted group", { { "group_id_list", base64Ids({ gone }) } }, { family, work } },
		{ "backed out", {}, { family, work }, APP_CONTROL_RESULT_CANCELED },
		{ "one group", { { "group_id_list", base64Ids({ work, gone }) } }, { work } },
		{ "no key", {}, {} },
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		select("groups");
		// Type "36" is the request for the group picker.
		EXPECT_EQ("36", lastExtra("type"));
		std::vector<int> ids = groupIds();
		// Only lengths are compared. Two ids (8 bytes) give 12 characters, one id gives 8, and no
		// ids give an empty list.
		EXPECT_EQ(base64Ids({ ids.begin(), ids.end() }).size(), lastExtra("selected_group_id_list").size());
		answer(CONTACTS_LIST_APP_ID, c.extras, {}, c.result);
		EXPECT_EQ(c.expected, groupIds());
		EXPECT_NE(nullptr, itemAt("groups"));
	}
}

TEST_F(ControlPickersTest, LunarEventInALeapMonthIsStoredWithItsLeapFlag)
{
	// With the country set to KR, the date picker offers lunar and solar buttons.
	vconf_set_str(VCONFKEY_CSC_COUNTRY_ISO, "KR");
	open(0);
	chooseFromMore("IDS_PB_OPT_EVENT_HEG_BIRTHDAY_ABB");
	turnPicker(*m_screen, 2023, 3, 22);
	// 22 March 2023 is the first day of the leap second month of the lunar
	// year 2023: the calendar button converts there, back and there again.
	for (const char* shown : { "2023-2-1", "2023-3-22", "2023-2-1" }) {
		// Each pass clicks whichever of the two calendar buttons is showing.
		const char* label = m_screen->findButton(tr("IDS_PB_ACBUTTON_SOLAR_ABB")) ? "IDS_PB_ACBUTTON_SOLAR_ABB" : "IDS_PB_ACBUTTON_LUNAR_ABB";
		ASSERT_TRUE(ScreenHarness::click(m_screen->findButton(tr(label))));
		m_screen->pumpUntilIdle();
		EXPECT_EQ(shown, shownPickerDate(*m_screen));
	}
	// The lunar button showing is taken as the picker ending in its lunar state before Set is
	// pressed.
	ASSERT_NE(nullptr, m_screen->findButton(tr("IDS_PB_ACBUTTON_LUNAR_ABB")));
	ASSERT_TRUE(ScreenHarness::click(m_screen->findButton(tr("IDS_PB_SK_SET"))));
	m_screen->pumpUntilIdle();

	// The form holds one event row, added among the new contact's rows.
	EXPECT_EQ((std::vector<std::string>{ "basic", "number", "event", "buttons" }), kinds());
	contacts_record_h event = static_cast<contacts_record_h>(eina_list_data_get(m_view->getData()->getEventList()));
	ASSERT_NE(nullptr, event);
	// The stored date is the lunar one, as yyyymmdd (20230201, not the solar 20230322), with
	// calendar type 1 and the leap flag set.
	EXPECT_EQ((std::vector<int>{20230201, 1, 1}), (std::vector<int>{m_view->getData()->getEventEvent(event),
		m_view->getData()->getCalendarType(event), m_view->getData()->getIsLeapMonth(event)}));
}

TEST_F(ControlPickersTest, AnswersArrivingAfterTheFormClosedChangeNothing)
{
	// One request is left pending with each of the three pickers: the ringtone, the groups and the
	// gallery.
	for (const char* app : { RINGTONE_PICKER_APP_ID, GALLERY_APP_ID, CONTACTS_LIST_APP_ID })
		standIn(app);
	int id = store(newContact(0, "Ada"));
	open(id);
	chooseFromMore("IDS_PB_OPT_RINGTONE");
	select("groups");
	tapPicture();
	ASSERT_TRUE(choosePopupRow(tr("IDS_PB_OPT_FROM_GALLERY_ABB2")));
	close();
	// All three replies come in after close() destroyed the form.
	answer(RINGTONE_PICKER_APP_ID, { { "result", "/usr/share/sounds/ringtones/b.ogg" } });
	answer(CONTACTS_LIST_APP_ID, { { "group_id_list", "" } });
	answer(GALLERY_APP_ID, { { APP_CONTROL_DATA_SELECTED, m_pictures[0] } }, { APP_CONTROL_DATA_SELECTED });
	contacts_record_h stored = readContact(id);
	// The stored contact must keep an empty ringtone.
	EXPECT_EQ("", textOf(stored, _contacts_contact.ringtone_path));
	contacts_record_destroy(stored, true);
}

TEST_F(ControlPickersTest, RelationshipPersonAndMapAddressAreWrittenIntoTheirRows)
{
	standIn(MAPS_APP_ID);
	int annabella = store(newContact(0, "Annabella"));
	contacts_record_h contact = newContact(0, "Ada");
	addText(contact, _contacts_contact.relationship, _contacts_relationship._uri, _contacts_relationship.name, "Mother");
	addText(contact, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, "St James's Square");
	open(store(contact));

	// Tapping the relationship row's icon opens the person picker the form pushes.
	ASSERT_TRUE(m_screen->tap(elm_object_item_part_content_get(itemAt("relationship"), "elm.icon.3")));
	m_screen->pumpUntilIdle();
	// The picker the form pushed tells the person and closes.
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_RELATIONSHIP_PERSON, personOf(annabella));
	if (m_screen->topView() != m_view)
		m_screen->topView()->destroy();
	m_screen->pumpUntilIdle();
	contacts_record_h relation = static_cast<contacts_record_h>(eina_list_data_get(m_view->getData()->getRelationshipList()));
	// A second signal with another id must not change the row that was already filled.
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_RELATIONSHIP_PERSON, personOf(annabella) + 1000);
	EXPECT_EQ("Annabella", textOf(relation, _contacts_relationship.name)) << "and no row waits for a person any more";

	elm_genlist_item_show(itemAt("address"), ELM_GENLIST_ITEM_SCROLLTO_TOP);
	m_screen->pumpUntilIdle();
	ASSERT_TRUE(m_screen->tap(elm_object_item_part_content_get(itemAt("address"), "elm.icon.3")));
	m_screen->pumpUntilIdle();
	// The street goes to the maps request escaped, with the apostrophe as "&apos;".
	EXPECT_EQ("St James&apos;s Square", lastExtra("searchByName"));
	// An answer without a selected address leaves the street unchanged.
	answer(MAPS_APP_ID, {});
	contacts_record_h record = static_cast<contacts_record_h>(eina_list_data_get(m_view->getData()->getAddressList()));
	EXPECT_EQ("St James's Square", textOf(record, _contacts_address.street)) << "an empty answer";
	ASSERT_TRUE(m_screen->tap(elm_object_item_part_content_get(itemAt("address"), "elm.icon.3")));
	m_screen->pumpUntilIdle();
	answer(MAPS_APP_ID, { { APP_CONTROL_DATA_SELECTED, "10 Downing Street" } }, { APP_CONTROL_DATA_SELECTED });
	char address[256] = {};
	// The row's address is read back into a fixed buffer.
	m_view->getData()->getAddressAddress(record, address, sizeof(address));
	EXPECT_STREQ("10 Downing Street", address);
	EXPECT_TRUE(control()->getIsChanged());
}
