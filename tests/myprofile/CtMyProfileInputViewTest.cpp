// The profile editor: a save that fails in the store keeping the form and
// what was typed, callers' gadgets, pictures, the gallery and the status
// row. Its title, Back and the rows the wizard adds are walked in
// MyProfileFlow; the event date popup is the contact form's.
#include "../sharing/SharingScreenTest.h"

#include "CtCommonTextUtil.h"
#include "CtContactsAgentMgr.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewMsisdnItem.h"
#include "CtInputViewMultiImageItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewStatusItem.h"
#include "CtProfileSettingKeys.h"
#include "CtMyProfileInputView.h"
#include "PointerDriver.h"
#include "SqliteFaultInjector.h"
#include "UiGadget.h"

#include <velmora_log_manager.h>

using namespace ct::test;

namespace {

std::string storedFirstName()
{
	contacts_list_h list = nullptr;
	int id = 0;
	if (contacts_db_get_all_records(_contacts_my_profile._uri, 0, 0, &list) == CONTACTS_ERROR_NONE) {
		contacts_record_h profile = nullptr;
		if (contacts_list_get_current_record_p(list, &profile) == CONTACTS_ERROR_NONE && profile)
			contacts_record_get_int(profile, _contacts_my_profile.id, &id);
		contacts_list_destroy(list, true);
	}
	contacts_record_h profile = nullptr, name = nullptr;
	if (id < 1 || contacts_db_get_record(_contacts_my_profile._uri, id, &profile) != CONTACTS_ERROR_NONE)
		return "";
	char* text = nullptr;
	std::string first;
	if (contacts_record_get_child_record_at_p(profile, _contacts_my_profile.name, 0, &name) == CONTACTS_ERROR_NONE
			&& contacts_record_get_str_p(name, _contacts_name.first, &text) == CONTACTS_ERROR_NONE && text)
		first = text;
	contacts_record_destroy(profile, true);
	return first;
}

} // namespace

class CtMyProfileInputViewTest : public SharingScreenTest {
protected:
	CtMyProfileInputView* show(CtMyProfileInputView* view)
	{
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}
	CtMyProfileInputView* showEditor() { return show(new CtMyProfileInputView(nullptr, nullptr)); }

	static Evas_Object* nameEntry(CtMyProfileInputView* view)
	{
		auto rows = ScreenHarness::rowsOf<CtInputViewBasicInfoItem>(view->getGenlist());
		return rows.empty() ? nullptr : rows[0]->getFieldEntry(CtInputViewBasicInfoItem::NAME);
	}
	void type(Evas_Object* entry, const char* text)
	{
		elm_entry_entry_insert(entry, ctCommonUtf8ToMarkup(text).c_str());
		m_screen->pumpUntilIdle();
	}
	// The rows of the popup's list, as texts.
	std::vector<std::string> popupRows()
	{
		std::vector<std::string> texts;
		std::vector<Evas_Object*> lists = m_screen->findWidgets("Elm_Genlist");
		if (lists.empty())
			return texts;
		for (Elm_Object_Item* item : ScreenHarness::genlistItems(lists.front()))
			texts.push_back(ScreenHarness::itemText(item, "elm.text.main.left"));
		return texts;
	}
	void choosePopupRow(size_t index)
	{
		std::vector<Evas_Object*> lists = m_screen->findWidgets("Elm_Genlist");
		ASSERT_FALSE(lists.empty());
		std::vector<Elm_Object_Item*> items = ScreenHarness::genlistItems(lists.front());
		ASSERT_LT(index, items.size());
		ScreenHarness::selectItem(items[index]);
		m_screen->pumpUntilIdle();
	}
};

TEST_F(CtMyProfileInputViewTest, FailedSaveKeepsTheFormAndTheTypedText)
{
	struct Case {
		bool stored;
		ctRegistryKey signal;
	};
	for (const Case& c : {Case{false, CT_REGISTRY_KEY_CONTACT_DATA_CHANGED}, Case{true, CT_REGISTRY_KEY_PROFILE_SAVED}}) {
		SCOPED_TRACE(c.stored ? "update" : "insert");
		removeProfiles();
		preference_remove_all();
		ScreenHarness::clearNotices();
		if (c.stored)
			storeProfile(newProfile("Ann"));
		CtMyProfileInputView* view = showEditor();
		Evas_Object* entry = nameEntry(view);
		elm_entry_cursor_end_set(entry);
		type(entry, c.stored ? "e" : "Bo");
		const std::string typed = c.stored ? "Anne" : "Bo";
		SignalRecorder signals;
		size_t updates = usage("CT13").size();

		{
			ct::db::ScopedWriteFailure full(1);
			EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
			m_screen->pumpUntilIdle();
		}
		EXPECT_EQ(1, m_screen->viewCount());
		EXPECT_EQ((std::vector<std::string>{"Not enough storage space."}), ScreenHarness::notices());
		EXPECT_EQ(typed, CtInputViewGenlistItem::getEntryUtf8(nameEntry(view)));
		EXPECT_FALSE(ScreenHarness::isDisabled(m_screen->findButton("Cancel")));
		EXPECT_EQ(c.stored ? "Ann" : "", storedFirstName());
		EXPECT_TRUE(signals.signals.empty());
		EXPECT_EQ(updates, usage("CT13").size());

		EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
		m_screen->pumpUntilIdle();
		EXPECT_EQ(0, m_screen->viewCount());
		EXPECT_EQ(typed, storedFirstName());
		EXPECT_EQ(1, profileCount());
		EXPECT_EQ(1, signals.count(c.signal));
		bool hasInfo = false;
		EXPECT_EQ(0, preference_get_boolean("has_myprofile_info", &hasInfo));
		EXPECT_TRUE(hasInfo);
		EXPECT_EQ(updates + 1, usage("CT13").size());
	}
}

// Another application's gadget is ended after a save and keeps its screen
// until the gadget goes; the contacts application's own gadget just pops.
TEST_F(CtMyProfileInputViewTest, AGadgetOfAnotherApplicationIsEndedAfterTheSaveAndThePopRefused)
{
	for (const char* caller : {"org.velmora.settings", "contacts-details"}) {
		SCOPED_TRACE(caller);
		const bool other = strcmp(caller, "contacts-details") != 0;
		removeProfiles();
		ct::ug::UiGadget gadget("myprofile-edit");
		CtLaunchRequest launch{gadget.handle(), nullptr, caller};
		CtMyProfileInputView* view = show(new CtMyProfileInputView(nullptr, &launch));
		Evas_Object* entry = nameEntry(view);
		type(entry, "Bo");

		EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
		m_screen->pumpUntilIdle();
		EXPECT_EQ("Bo", storedFirstName());
		EXPECT_EQ(other, gadget.isDestroyRequested());
		EXPECT_EQ(other ? 1 : 0, m_screen->viewCount());
		if (!other)
			continue;
		// Back before the gadget goes ends it again, and the screen stays.
		m_screen->sendBackKey();
		m_screen->pumpUntilIdle();
		EXPECT_EQ(1, m_screen->viewCount());
		EXPECT_EQ("Bo", storedFirstName());
		view->destroy();
		m_screen->pumpUntilIdle();
	}
}

TEST_F(CtMyProfileInputViewTest, PicturesGoToTheTappedPlaceAndCanBeRemoved)
{
	std::vector<std::string> replies = {writePicture("red.png", 220, 40, 40), writePicture("blue.png", 40, 60, 220)};
	size_t next = 0;
	ct::appcontrol::Registration gallery = ct::appcontrol::registerAppHandler(GALLERY_APP_ID,
		[&](app_control_h, const ct::appcontrol::Reply& reply) {
			app_control_h data = nullptr;
			app_control_create(&data);
			const char* selected[] = {replies[next++ % replies.size()].c_str()};
			app_control_add_extra_data_array(data, APP_CONTROL_DATA_SELECTED, selected, 1);
			reply(data, APP_CONTROL_RESULT_SUCCEEDED);
			app_control_destroy(data);
			return 0;
		});
	CtMyProfileInputView* view = showEditor();
	auto tap = [&](int order, size_t action) {
		auto rows = ScreenHarness::rowsOf<CtInputViewMultiImageItem>(view->getGenlist());
		ASSERT_EQ(1u, rows.size());
		rows[0]->tapPicture(order);
		m_screen->pumpUntilIdle();
		std::vector<std::string> actions = popupRows();
		EXPECT_EQ(view->getInputData()->getImagePath(order) ? 4u : 3u, actions.size()) << order;
		ASSERT_LT(action, actions.size());
		int before = view->getInputData()->getImageCount();
		choosePopupRow(action);
		EXPECT_TRUE(m_screen->pumpUntil([&] { return view->getInputData()->getImageCount() != before; }));
	};
	auto path = [&](int order) {
		const char* stored = view->getInputData()->getImagePath(order);
		return std::string(stored ? stored : "");
	};
	const std::vector<std::string> withRemove = {"From Gallery", "Take picture", "From preset styles", "Remove"};
	tap(1, 0);
	EXPECT_EQ(1, view->getInputData()->getImageCount());
	EXPECT_FALSE(ScreenHarness::isDisabled(view->getDoneButton())) << "a picture alone can be saved";
	tap(2, 0);
	EXPECT_EQ(replies[1], path(2));
	auto rows = ScreenHarness::rowsOf<CtInputViewMultiImageItem>(view->getGenlist());
	rows[0]->tapPicture(1);
	m_screen->pumpUntilIdle();
	EXPECT_EQ(withRemove, popupRows());
	choosePopupRow(3);
	EXPECT_EQ(1, view->getInputData()->getImageCount());
	EXPECT_EQ(replies[1], path(1)) << "the pictures after a removed one move up";

	EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(0, m_screen->viewCount());
	std::vector<std::string> extras;
	for (const ct::usagelog::Record& record : usage("CT13"))
		extras.push_back(record.extra);
	EXPECT_EQ((std::vector<std::string>{"Update", "Update multi image"}), extras);
	auto status = usage("CT23");
	ASSERT_EQ(1u, status.size());
	EXPECT_EQ("1 image", status[0].extra);
	EXPECT_EQ(USAGE_LOG_STATUS_URI, status[0].uri);
}

// The form keeps no field focused while the gallery runs for a picture: the
// gallery's answer, or the form coming back on top without one, ends that.
TEST_F(CtMyProfileInputViewTest, NoFieldTakesTheFocusWhileTheGalleryRuns)
{
	// A screen of the gallery over the form, which may close without answering.
	class GalleryScreen : public app_assist::WView {
	protected:
		Evas_Object* onCreate(Evas_Object* parent, void*) override { return elm_bg_add(parent); }
	};
	ct::appcontrol::Reply pending;
	bool withScreen = false;
	ct::appcontrol::Registration gallery = ct::appcontrol::registerAppHandler(GALLERY_APP_ID,
		[&](app_control_h, const ct::appcontrol::Reply& reply) {
			pending = reply;
			if (withScreen)
				m_screen->naviframe()->push(new GalleryScreen());
			return 0;
		});
	CtMyProfileInputView* view = showEditor();
	PointerDriver hands(m_screen->win());
	auto tapName = [&] {
		Evas_Coord x = 0, y = 0, w = 0, h = 0;
		evas_object_geometry_get(nameEntry(view), &x, &y, &w, &h);
		hands.tap(x + w / 2, y + h / 2);
		return hands.screen().focusedEntry() == nameEntry(view);
	};
	auto openGallery = [&] {
		auto rows = ScreenHarness::rowsOf<CtInputViewMultiImageItem>(view->getGenlist());
		ASSERT_EQ(1u, rows.size());
		rows[0]->tapPicture(1);
		m_screen->pumpUntilIdle();
		choosePopupRow(0);
		ASSERT_TRUE(pending.isPending());
	};
	ASSERT_NO_FATAL_FAILURE(openGallery());
	EXPECT_FALSE(tapName()) << "the gallery runs";
	pending(nullptr, APP_CONTROL_RESULT_CANCELED);
	m_screen->pumpUntilIdle();
	EXPECT_TRUE(tapName()) << "the gallery answered";

	withScreen = true;
	ASSERT_NO_FATAL_FAILURE(openGallery());
	m_screen->sendBackKey();
	ASSERT_TRUE(m_screen->pumpUntil([&] { return m_screen->topView() == view; }));
	m_screen->pumpUntilIdle();
	EXPECT_TRUE(tapName()) << "the gallery's screen closed without an answer";
}

TEST_F(CtMyProfileInputViewTest, StatusRowAndSyncFollowEasySignUpAndTheOwnNumberStandsApart)
{
	contacts_record_h profile = newProfile("Ann");
	addProfileNumber(profile, "01012345678", true, "sim_card_number");
	addProfileNumber(profile, "0209999");
	storeProfile(profile);
	struct Case {
		bool signUp;
		bool statusRow;
		size_t syncs;
	};
	for (const Case& c : {Case{false, false, 0}, Case{true, true, 2}}) {
		SCOPED_TRACE(c.signUp);
		if (c.signUp)
			setenv("CONTACTS_FEATURES", "13", 1);
		preference_set_int(CT_PREF_EASY_SIGNUP_STATUS, c.signUp ? 1 : 0);
		CtContactsAgentMgr::getInstance()->clearSyncRequests();
		CtMyProfileInputView* view = showEditor();
		EXPECT_EQ(1u, ScreenHarness::rowsOf<CtInputViewMsisdnItem>(view->getGenlist()).size());
		auto numbers = ScreenHarness::rowsOf<CtInputViewNumberItem>(view->getGenlist());
		ASSERT_EQ(1u, numbers.size()) << "the own number is not among the numbers";
		EXPECT_EQ("0209999", CtInputViewGenlistItem::getEntryUtf8(numbers[0]->getEntry()));
		auto status = ScreenHarness::rowsOf<CtInputViewStatusItem>(view->getGenlist());
		ASSERT_EQ(c.statusRow ? 1u : 0u, status.size());
		if (c.statusRow) {
			type(status[0]->getEntry(), "On holiday");
		}
		EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
		m_screen->pumpUntilIdle();
		EXPECT_EQ(0, m_screen->viewCount());
		EXPECT_EQ(c.syncs, CtContactsAgentMgr::getInstance()->getSyncRequests().size());
		auto updates = usage("CT13");
		EXPECT_EQ(c.statusRow ? 1 : 0, std::count_if(updates.begin(), updates.end(),
			[](const ct::usagelog::Record& r) { return r.extra == "Update status message"; }));
		unsetenv("CONTACTS_FEATURES");
	}
}
