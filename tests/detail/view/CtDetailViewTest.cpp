// The contact detail screen, headless: which rows a person gets and in what
// order, how the screen follows changes of the person, the favourite star,
// power saving and the call-block list, and what bad requests give.
#include "../../data/detail/ScreenStoreTest.h"
#include "TestPictures.h"
#include "FailingAllocation.h"

#include "ContactsCommon.h"
#include "ContactsDetails.h"
#include "CtDetailData.h"
#include "CtDetailView.h"
#include "CtDetailViewGenlistItem.h"
#include "CtDetailViewNumberItem.h"
#include "CtCommonRecordUtil.h"
#include "CtRegistryMgr.h"
#include "ScreenHarness.h"
#include "StoreDamage.h"

#include <phone_misc.h>
#include <vconf.h>

#include <cstdio>

using namespace ct::test;

namespace {

// Fixture for the whole detail screen, built on the store and screen harness of ScreenStoreTest.
class CtDetailViewTest : public ScreenStoreTest {
protected:
	void SetUp() override
	{
		// Power saving is turned off before the base SetUp, so every test starts with it off
		// whatever an earlier test left.
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
		ScreenStoreTest::SetUp();
	}

	// Creates the screen through the factory, pushes it and waits until its rows are built, so
	// tests read a complete list. A failure of either step is recorded, and the view is returned
	// anyway.
	CtDetailView* show(int personId, CtLaunchRequest* launch = nullptr)
	{
		auto* view = static_cast<CtDetailView*>(createCtDetailView(personId, launch));
		EXPECT_TRUE(m_screen->push(view));
		EXPECT_TRUE(m_screen->pumpUntil([view] { return !view->isBuildingRows(); }));
		return view;
	}

	// The item type of every row in list order, so whole layouts compare in one expectation.
	static std::vector<int> kinds(CtDetailView* view)
	{
		std::vector<int> types;
		for (auto* row : ScreenHarness::rowsOf<CtDetailViewGenlistItem>(view->getGenlist()))
			types.push_back(row->getItemType());
		return types;
	}

	static std::vector<CtDetailViewGenlistItem*> rowsOfKind(CtDetailView* view, int kind)
	{
		return ScreenHarness::rowsWhere<CtDetailViewGenlistItem>(view->getGenlist(),
				[kind](CtDetailViewGenlistItem* row) { return row->getItemType() == kind; });
	}

	// The star is the icon.favorite part of the layout in the title's right button; null when
	// there is no such layout.
	static Evas_Object* favoriteCheck(CtDetailView* view)
	{
		Evas_Object* layout = elm_object_item_part_content_get(view->getNaviItem(), "title_right_btn");
		return layout ? elm_object_part_content_get(layout, "icon.favorite") : nullptr;
	}

	// Emits a click on the check's event part and processes it at once, without waiting for the
	// main loop.
	static void tap(Evas_Object* check)
	{
		elm_layout_signal_emit(check, "mouse,clicked,1", "event");
		edje_object_message_signal_process(elm_layout_edje_get(check));
	}

	// A person with a picture, 2 numbers, an e-mail, 2 addresses, a note,
	// an event, a web site and a ringtone.
	int storeRichPerson()
	{
		contacts_record_h contact = newContact(0, "Mina");
		addNumber(contact, "010-1111-2222", CONTACTS_NUMBER_TYPE_CELL);
		addNumber(contact, "02-333-4444", CONTACTS_NUMBER_TYPE_HOME);
		addEmail(contact, "mina@example.com");
		for (const char* street : {"1 Main St", "2 Side St"})
			addText(contact, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, street);
		addText(contact, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "Met at the fair");
		contacts_record_h event = addChild(contact, _contacts_contact.event, _contacts_event._uri);
		contacts_record_set_int(event, _contacts_event.date, 19900315);
		contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
		addText(contact, _contacts_contact.url, _contacts_url._uri, _contacts_url.url, "example.com");
		std::string ringtone = m_dir.file("Over_the_horizon.ogg");
		// Creates an empty file, so the stored ringtone path names a file that exists.
		fclose(fopen(ringtone.c_str(), "w"));
		contacts_record_set_str(contact, _contacts_contact.ringtone_path, ringtone.c_str());
		// Stored without a place in the picture order, as an edit form stores it.
		addImage(contact, writePicture("mina.png").c_str());
		return personOf(store(contact));
	}

	std::string writePicture(const char* name)
	{
		// A 320 by 320 picture in two bands, written into the test directory.
		return writeBandedPicture(m_screen->win(), m_dir.file(name), 320, 320, 0xFF3C78B4, 0xFFE8A33C);
	}
};

// A request without a person gives the quiet screen of no person, which takes the keys.
TEST_F(CtDetailViewTest, TheFactoryShowsThePersonTheRequestNamesUnlessAnIdIsGiven)
{
	const std::string first = std::to_string(addSimplePerson("First"));
	const std::string second = std::to_string(addSimplePerson("Second"));
	// The title: empty for the screen of no person.
	struct Case { int givenId; const char* operation; std::map<std::string, std::string> extras; std::string title; };
	// Without an operation, ct_person_id outranks person_id. The view operation reads only
	// APP_CONTROL_DATA_ID. Pick, text that is not a number, and ids beyond the int range name no
	// person. An id given directly beats every extra.
	const Case cases[] = {
		{0, nullptr, {{"person_id", first}, {"ct_person_id", second}}, "Second"},
		{0, APP_CONTROL_OPERATION_DEFAULT, {{"person_id", first}}, "First"},
		{0, APP_CONTROL_OPERATION_VIEW, {{APP_CONTROL_DATA_ID, second}, {"person_id", first}}, "Second"},
		{0, APP_CONTROL_OPERATION_VIEW, {{"person_id", first}}, ""},
		{0, APP_CONTROL_OPERATION_PICK, {{"person_id", first}}, ""},
		{0, nullptr, {{"person_id", "twelve"}}, ""},
		// Out of range, not the person its low 32 bits name.
		{0, nullptr, {{"person_id", std::to_string((1LL << 32) + std::stoi(first))}}, ""},
		{std::stoi(first), nullptr, {{"ct_person_id", second}}, "First"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.title + " " + (c.operation ? c.operation : "none"));
		Request owned = request(c.operation, c.extras);
		CtLaunchRequest launch;
		launch.appControl = owned.get();
		CtDetailView* view = show(c.givenId, &launch);
		// The screen of no person reports id 0 and the unknown translation as its title.
		EXPECT_EQ(c.title.empty() ? 0 : std::stoi(c.title == "First" ? first : second), view->getPersoinId());
		EXPECT_EQ(c.title.empty() ? ContactsCommon::translate("IDS_LOGS_MBODY_UNKNOWN") : c.title, ScreenHarness::naviText(view));
		// A pick screen is closed with the more key and two back keys; every other screen is
		// popped directly.
		if (c.operation && c.operation == std::string(APP_CONTROL_OPERATION_PICK)) {
			m_screen->sendMoreKey();
			m_screen->sendBackKey();
			m_screen->sendBackKey();
		} else {
			view->popOut();
		}
		// Each case must leave the stack empty before the next one pushes its screen.
		ASSERT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
	}
	// No directory entry, or a screen the host made but never pushed, ends quietly.
	ASSERT_TRUE(m_screen->push(createCtDetailViewForGalSearch(nullptr)));
	// Destroyed without ever being pushed, so the back key that follows must close only the
	// directory screen.
	createCtDetailView(addSimplePerson("Unpushed"), nullptr)->destroy();
	m_screen->sendBackKey();
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
}

TEST_F(CtDetailViewTest, RowsFollowTheKindOrder)
{
	CtDetailView* view = show(storeRichPerson());
	// Rows follow a fixed order of kinds, not the order the fields were added: the picture, added
	// last, comes first. The video call row follows the numbers, and the link row ends the list.
	const std::vector<int> expected = {DETAIL_ITEM_MULTI_IMAGE, DETAIL_ITEM_NUMBER, DETAIL_ITEM_NUMBER,
		DETAIL_ITEM_VIDEO_CALL, DETAIL_ITEM_EMAIL, DETAIL_ITEM_ADDRESS, DETAIL_ITEM_ADDRESS, DETAIL_ITEM_WEBSITE,
		DETAIL_ITEM_EVENT, DETAIL_ITEM_NOTE, DETAIL_ITEM_RINGTONE, DETAIL_ITEM_LINK};
	EXPECT_EQ(expected, kinds(view));
	// The picture stored without a place in the order is found.
	char* picture = view->getDetailData()->getImagePath(1);
	EXPECT_NE(nullptr, picture);
	// The returned path is allocated and released here with free.
	free(picture);
	// Two addresses make rows of different heights.
	EXPECT_FALSE(view->isCompactLayout());
	EXPECT_FALSE(elm_genlist_homogeneous_get(view->getGenlist()));
	// An ordinary contact has the favourite star.
	EXPECT_NE(nullptr, favoriteCheck(view));

	// A SIM contact gets no picture and no star; one address and one note keep
	// every row the same height.
	int sim = addAddressbook(CONTACTS_SIM1_ADDRESS_BOOK_NAME, 0, 0, CONTACTS_SIM1_PROVIDER_NAME);
	contacts_record_h simContact = newContact(sim, "Taxi");
	addNumber(simContact, "+44 20 7946 0000", CONTACTS_NUMBER_TYPE_CELL);
	contacts_record_set_str(simContact, _contacts_contact.ringtone_path, "/opt/ringtones/Bell.ogg");
	view = show(personOf(store(simContact)));
	EXPECT_TRUE(view->isSimContactView());
	// A SIM contact with a ringtone path still gets only number, video call and link rows.
	EXPECT_EQ((std::vector<int>{DETAIL_ITEM_NUMBER, DETAIL_ITEM_VIDEO_CALL, DETAIL_ITEM_LINK}), kinds(view));
	EXPECT_EQ(nullptr, favoriteCheck(view));
	contacts_record_h plain = newContact(0, "Quiet");
	addText(plain, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "no numbers");
	addText(plain, _contacts_contact.address, _contacts_address._uri, _contacts_address.street, "3 Quiet Lane");
	view = show(personOf(store(plain)));
	// A contact without numbers gets no video call row.
	EXPECT_EQ((std::vector<int>{DETAIL_ITEM_MULTI_IMAGE, DETAIL_ITEM_ADDRESS, DETAIL_ITEM_NOTE, DETAIL_ITEM_LINK}), kinds(view));
	EXPECT_TRUE(elm_genlist_homogeneous_get(view->getGenlist()));
}

TEST_F(CtDetailViewTest, ChangesRebuildAtOnceAndOnceMoreAfterTheCoalescingPeriod)
{
	int contactId = 0;
	int personId = addSimplePerson("Burst", &contactId);
	CtDetailView* view = show(personId);
	// Timing starts at the first write, so the check below can tell whether the ten writes fitted
	// in the coalescing period.
	double firstChange = ecore_time_get();
	for (int i = 0; i < 10; ++i) {
		// Ten numbers are written 0.1 s apart, about 1 s of changes in all.
		addNumberToStoredContact(contactId, ("010-555-00" + std::to_string(10 + i)).c_str());
		m_screen->pumpFor(0.1);
	}
	// A busy machine may have taken longer than the 2 s period for the writes.
	if (ecore_time_get() - firstChange < 2.0) {
		// Only the first change rebuilds at once; the nine after it fall inside the period and
		// wait.
		EXPECT_EQ(1, view->getRebuildCount());
	}
	// One more rebuild after the period takes in every waiting change, giving one number row per
	// write.
	ASSERT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() >= 2; }));
	ASSERT_TRUE(m_screen->pumpUntil([view] { return !view->isBuildingRows(); }));
	EXPECT_EQ(10u, rowsOfKind(view, DETAIL_ITEM_NUMBER).size());
	int rebuilds = view->getRebuildCount();
	// Pumping past another full period with no writes must bring no further rebuild.
	m_screen->pumpFor(2.2);
	EXPECT_EQ(rebuilds, view->getRebuildCount());
}

TEST_F(CtDetailViewTest, APersonThatCannotBeReadWholeIsANoticeNotPartOfThePerson)
{
	int personId = storeRichPerson();
	// The connection is closed while the numbers table in the database file is damaged and then
	// reopened, so reading the person fails partway.
	contacts_disconnect();
	ASSERT_TRUE(damageTable(m_dir.file("contacts.db"), "numbers"));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	auto* view = static_cast<CtDetailView*>(createCtDetailView(personId, nullptr));
	ASSERT_TRUE(m_screen->push(view));
	EXPECT_TRUE(kinds(view).empty()) << "no name and links without the numbers";
	std::vector<std::string> shown;
	// Every label on screen is collected, and the notice must be the only one.
	for (Evas_Object* label : m_screen->findWidgets("Elm_Label"))
		shown.push_back(elm_object_text_get(label) ? elm_object_text_get(label) : "");
	EXPECT_EQ(std::vector<std::string>{ContactsCommon::translate("IDS_PB_BODY_THIS_CONTACT_CANNOT_BE_READ_NOW")}, shown);
	// The screen stays on top with the notice instead of closing.
	EXPECT_EQ(view, m_screen->topView());
}

TEST_F(CtDetailViewTest, DeletingThePersonWhileItsRowsAreAddedClosesTheScreen)
{
	int other = storeRichPerson();
	auto* view = static_cast<CtDetailView*>(createCtDetailView(other, nullptr));
	// Pushed on the naviframe directly, without show's wait for rows, so the rows are still being
	// added when the person is deleted.
	ASSERT_TRUE(m_screen->naviframe()->push(view));
	ASSERT_TRUE(view->isBuildingRows());
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, other));
	// The screen closes itself once it finds the person gone.
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
}

TEST_F(CtDetailViewTest, FavouriteTapsSettleIntoOneSignalAndTheStarFollowsChangesMadeElsewhere)
{
	int personId = addSimplePerson("Star");
	CtDetailView* view = show(personId);
	ASSERT_NE(nullptr, favoriteCheck(view));
	EXPECT_FALSE(elm_check_state_get(favoriteCheck(view)));
	// Records the registry signals sent from here on.
	SignalRecorder signals;

	// The first tap makes the person a favourite in the store.
	tap(favoriteCheck(view));
	EXPECT_TRUE(m_screen->pumpUntil([&] { return CtDetailData(personId).isFavorite(); }));
	double secondTap = ecore_time_get();
	// A second tap inside the settling time undoes the first, and no signal goes out until 0.7 s
	// pass without a tap.
	tap(favoriteCheck(view));
	m_screen->pumpFor(0.5);
	// Unless a busy machine let the 0.7 s settling time pass meanwhile.
	if (ecore_time_get() - secondTap < 0.7) {
		EXPECT_EQ(0, signals.count(CT_REGISTRY_KEY_FAVORITE_CHANGED));
	}
	ASSERT_TRUE(m_screen->pumpUntil([&] { return signals.count(CT_REGISTRY_KEY_FAVORITE_CHANGED) > 0; }));
	m_screen->pumpFor(0.5);
	// Two taps give one signal, the store ends as not a favourite, and the screen's own change
	// brings no rebuild.
	EXPECT_EQ(1, signals.count(CT_REGISTRY_KEY_FAVORITE_CHANGED));
	EXPECT_EQ(0, view->getRebuildCount());
	EXPECT_FALSE(CtDetailData(personId).isFavorite());

	// Made a favourite elsewhere (another screen, another process): the star
	// shows it after the rebuild, so the next tap takes the star away.
	CtDetailData(personId).setFavorite(true);
	// A change made outside the screen rebuilds it exactly once.
	ASSERT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() == 1; }));
	ASSERT_NE(nullptr, favoriteCheck(view));
	EXPECT_TRUE(elm_check_state_get(favoriteCheck(view)));
	tap(favoriteCheck(view));
	m_screen->pumpUntilIdle();
	// After the rebuild the star and the store agree, so one tap turns both off.
	EXPECT_FALSE(elm_check_state_get(favoriteCheck(view)));
	EXPECT_FALSE(CtDetailData(personId).isFavorite());
}

TEST_F(CtDetailViewTest, ADirectoryEntryShowsItsPictureAndNoStar)
{
	std::string picture = writePicture("gal.png");
	// The two numbers and the e-mail give the number, number and e-mail rows expected below.
	CtGalSearchData gal = {nullptr, picture.c_str(), "Gal Person", "0201234567", nullptr, "02 555 0188",
		"gal@example.com", "Corp"};
	auto* view = static_cast<CtDetailView*>(createCtDetailViewForGalSearch(&gal));
	ASSERT_TRUE(m_screen->push(view));
	auto pictures = rowsOfKind(view, DETAIL_ITEM_MULTI_IMAGE);
	ASSERT_EQ(1u, pictures.size());
	// The picture row's copy text is the path of its picture.
	EXPECT_EQ(picture, pictures[0]->getCopyText());
	EXPECT_EQ(nullptr, favoriteCheck(view));
	EXPECT_EQ("Gal Person", ScreenHarness::naviText(view));
	EXPECT_EQ((std::vector<int> {DETAIL_ITEM_MULTI_IMAGE, DETAIL_ITEM_NUMBER, DETAIL_ITEM_NUMBER, DETAIL_ITEM_EMAIL}), kinds(view));
	// A directory entry has no more menu: the key opens nothing.
	m_screen->sendMoreKey();
	m_screen->pumpUntilIdle();
	EXPECT_EQ(view, m_screen->topView());
}

TEST_F(CtDetailViewTest, EventsShowTheirDatesWithOrWithoutYearMarkLunarOnesAndLeaveOutNoCalendarDates)
{
	// Each event is a date as yyyymmdd, a type and a calendar type; calendar 1 is the lunar one,
	// as its expected text shows.
	struct Event { int date, type, calendar; };
	// No year, month 7, day 0; February 30; a month 13: no calendar dates.
	const Event events[] = {{19900315, CONTACTS_EVENT_TYPE_BIRTH, 0}, {700, CONTACTS_EVENT_TYPE_OTHER, 0},
		{19900230, CONTACTS_EVENT_TYPE_OTHER, 0}, {20011315, CONTACTS_EVENT_TYPE_OTHER, 0},
		{229, CONTACTS_EVENT_TYPE_ANNIVERSARY, 0}, {18000101, CONTACTS_EVENT_TYPE_OTHER, 0},
		{20010815, CONTACTS_EVENT_TYPE_OTHER, 1}};
	contacts_record_h contact = newContact(0, "Dates");
	for (const Event& e : events) {
		contacts_record_h event = addChild(contact, _contacts_contact.event, _contacts_event._uri);
		contacts_record_set_int(event, _contacts_event.date, e.date);
		contacts_record_set_int(event, _contacts_event.type, e.type);
		contacts_record_set_int(event, _contacts_event.calendar_type, e.calendar);
	}
	CtDetailView* view = show(personOf(store(contact)));
	std::vector<std::string> shown;
	// A lunar date says on a second line when it next falls.
	for (auto* row : rowsOfKind(view, DETAIL_ITEM_EVENT)) {
		// A row's date is in the main part, or in the multiline part when the main one is empty;
		// only the text before the first <br/> is kept.
		std::string text = ScreenHarness::itemText(row->getElmObjectItem(), "elm.text.main.left.bottom");
		if (text.empty())
			text = ScreenHarness::itemText(row->getElmObjectItem(), "elm.text.multiline");
		shown.push_back(text.substr(0, text.find("<br/>")));
	}
	CtDetailData* data = view->getDetailData();
	// Seven events give four rows: 1990-03-15, February 29 through the formatter without year,
	// 1800-01-01 shown as 1902-01-01, and the lunar 2001-08-15 with its mark.
	auto full = [data](int y, int m, int d) { return CtCommonGetDatetimeStr(data->getTimeFormatter(), y, m, d); };
	// February 29 without a year is a day some years have; years before 1902 show as 1902.
	EXPECT_EQ((std::vector<std::string>{full(1990, 3, 15),
				  CtCommonGetDatetimeStr(data->getTimeFormatterWithoutYear(), 0, 2, 29), full(1902, 1, 1),
				  full(2001, 8, 15) + "(" + ContactsCommon::translate("IDS_PB_SBODY_LUNAR_M_STATUS") + ")"}),
			shown);
}

TEST_F(CtDetailViewTest, AnAllocationFailureWhileLoadingThePersonLeavesNoSettingsListenerBehind)
{
	int personId = addSimplePerson("Spare");
	// The listener count before the attempt, so the test checks for no change instead of an
	// absolute number.
	size_t listeners = CtRegistryMgr::getInstance()->getVconfListenerCount(VCONFKEY_SETAPPL_PSMODE);
	// The next allocation of exactly sizeof(CtDetailData) throws, so creating the screen fails
	// while loading the person.
	failNextAllocationOf(sizeof(CtDetailData));
	EXPECT_THROW(createCtDetailView(personId, nullptr), std::bad_alloc);
	// Passing 0 turns the injected failure off again.
	failNextAllocationOf(0);
	EXPECT_EQ(listeners, CtRegistryMgr::getInstance()->getVconfListenerCount(VCONFKEY_SETAPPL_PSMODE));
	// A change of the setting reaches no half-built screen.
	vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1);
	// The pump lets any listener still registered for the setting run before the setting is put
	// back.
	m_screen->pumpUntilIdle();
	vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);

	CtDetailView* view = show(personId);
	EXPECT_EQ("Spare", ScreenHarness::naviText(view));
	// A screen built normally adds exactly one listener.
	EXPECT_EQ(listeners + 1, CtRegistryMgr::getInstance()->getVconfListenerCount(VCONFKEY_SETAPPL_PSMODE));
}

TEST_F(CtDetailViewTest, PowerSavingAndTheBlockListMarkRowsWithoutARebuild)
{
	// Power saving is on before the screen is built.
	vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1);
	CtDetailView* view = show(storeRichPerson());
	auto disabled = [view] {
		std::vector<int> kinds;
		for (auto* row : ScreenHarness::rowsOf<CtDetailViewGenlistItem>(view->getGenlist()))
			if (elm_object_item_disabled_get(row->getElmObjectItem()))
				kinds.push_back(row->getItemType());
		return kinds;
	};
	// With power saving on, the video call, e-mail and both address rows are disabled, while the
	// numbers and the other rows stay enabled.
	EXPECT_EQ((std::vector<int>{DETAIL_ITEM_VIDEO_CALL, DETAIL_ITEM_EMAIL, DETAIL_ITEM_ADDRESS, DETAIL_ITEM_ADDRESS}),
		disabled());
	vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
	// Turning power saving off enables them again on the same screen.
	EXPECT_TRUE(m_screen->pumpUntil([&] { return disabled().empty(); }));

	// The rebuild count is noted here, and none of the block list changes below may raise it.
	int rebuilds = view->getRebuildCount();
	auto numbers = ScreenHarness::rowsOf<CtDetailViewNumberItem>(view->getGenlist());
	ASSERT_EQ(2u, numbers.size());
	EXPECT_FALSE(numbers[0]->isBlocked());
	phone_misc_h blockList = nullptr;
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_connect(&blockList));
	// Blocking the digits of the number stored as 010-1111-2222 marks that row alone.
	ASSERT_EQ(PHONE_MISC_ERROR_NONE, phone_misc_block_add(blockList, PHONE_MISC_BLOCK_TYPE_CALL, "01011112222"));
	auto blockMark = [&] {
		m_screen->pumpUntilIdle();
		return elm_object_item_part_content_get(numbers[0]->getElmObjectItem(), "elm.icon.left.bottom");
	};
	// The screen picks up the block list change by itself; the loop only waits for it.
	EXPECT_TRUE(m_screen->pumpUntil([&] { return numbers[0]->isBlocked(); }));
	// blockMark pumps first, so the row is redrawn before its icon part is read.
	EXPECT_NE(nullptr, blockMark());
	EXPECT_FALSE(numbers[1]->isBlocked());
	phone_misc_block_remove(blockList, PHONE_MISC_BLOCK_TYPE_CALL, "01011112222");
	EXPECT_TRUE(m_screen->pumpUntil([&] { return !numbers[0]->isBlocked(); }));
	EXPECT_EQ(nullptr, blockMark());
	// Both the mark and its removal came without a rebuild.
	EXPECT_EQ(rebuilds, view->getRebuildCount());
	phone_misc_disconnect(blockList);
}

} // namespace
