// The user's own profile screens, headless. Its detail screen: the rows and
// their order for the sharing states, changes and deletion of the profile,
// the share button and the more menu, power saving too. Its editor: a save
// that fails in the store keeping the form and what was typed, and callers'
// gadgets. The editor's title, Back, the status, a picture put in a free
// place and the rows the wizard adds are walked in MyProfileFlow; removing a
// picture is the profile data's.
#include "../sharing/SharingScreenTest.h"
#include "StoreDamage.h"

#include "ContactsDetails.h"
#include "CtCommonTextUtil.h"
#include "CtDetailViewGenlistItem.h"
#include "CtDetailViewNumberItem.h"
#include "CtEsuAgentMgr.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtMyProfileDetailData.h"
#include "CtMyProfileDetailView.h"
#include "CtMyProfileInputData.h"
#include "CtMyProfileInputView.h"
#include "CtProfileSettingKeys.h"
#include "CtProfileSharingView.h"
#include "CtRegistryMgr.h"
#include "SqliteFaultInjector.h"
#include "UiGadget.h"

using namespace ct::test;
namespace appcontrol = ct::appcontrol;

namespace {

Evas_Object* openMenu(ScreenHarness& screen)
{
	auto menus = screen.findWidgets("Elm_Ctxpopup");
	return menus.empty() ? nullptr : menus.front();
}

// The stored profile's first name, read as a new editor would.
std::string storedFirstName()
{
	CtMyProfileInputData stored;
	const char* first = stored.getFirstName();
	return first ? first : "";
}

std::string tr(const char* id) { return ContactsCommon::translate(id); }

} // namespace

class CtMyProfileDetailViewTest : public SharingScreenTest {
protected:
	void SetUp() override
	{
		SharingScreenTest::SetUp();
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
		setenv("CONTACTS_FEATURES", "13", 1);
		m_shareTarget = appcontrol::registerOperationHandler(APP_CONTROL_OPERATION_SHARE,
			[](app_control_h, const appcontrol::Reply&) { return 0; });
	}
	void TearDown() override
	{
		unsetenv("CONTACTS_FEATURES");
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
		SharingScreenTest::TearDown();
	}

	CtMyProfileDetailView* show()
	{
		auto* view = static_cast<CtMyProfileDetailView*>(createCtMyProfileDetailView());
		EXPECT_TRUE(m_screen->push(view));
		return view;
	}

	static std::vector<int> kinds(CtMyProfileDetailView* view)
	{
		std::vector<int> out;
		for (auto* row : ScreenHarness::rowsOf<CtDetailViewGenlistItem>(view->getGenlist()))
			out.push_back(row->getItemType());
		return out;
	}

	static void setSharing(int signUpStatus, bool sharingOn)
	{
		preference_set_int(CT_PREF_EASY_SIGNUP_STATUS, signUpStatus);
		preference_set_boolean(CT_PREF_PROFILE_SHARING_STATUS, sharingOn);
	}

	// A profile with a status, its own number after another one, and one
	// field of every other kind; `addresses` addresses.
	static int storeRichProfile(int addresses = 1)
	{
		contacts_record_h profile = newProfile("Ines");
		contacts_record_set_str(profile, _contacts_my_profile_ex.status, "On holiday");
		addProfileNumber(profile, "010-2222-3333");
		addProfileNumber(profile, "010-1111-0000", true);
		contacts_record_h email = addText(profile, _contacts_my_profile.email, _contacts_email._uri,
			_contacts_email.email, "ines@example.com");
		contacts_record_set_int(email, _contacts_email.type, CONTACTS_EMAIL_TYPE_HOME);
		addText(profile, _contacts_my_profile.note, _contacts_note._uri, _contacts_note.note, "Allergic to cats");
		for (int i = 0; i < addresses; ++i)
			addText(profile, _contacts_my_profile.address, _contacts_address._uri, _contacts_address.street,
				i ? "2 Side St" : "1 Main St");
		contacts_record_h event = addChild(profile, _contacts_my_profile.event, _contacts_event._uri);
		contacts_record_set_int(event, _contacts_event.date, 19900315);
		contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
		addText(profile, _contacts_my_profile.relationship, _contacts_relationship._uri, _contacts_relationship.name,
			"Tomas");
		addText(profile, _contacts_my_profile.url, _contacts_url._uri, _contacts_url.url, "ines.example.org");
		addText(profile, _contacts_my_profile.messenger, _contacts_messenger._uri, _contacts_messenger.im_id,
			"ines.chat");
		return storeProfile(profile);
	}

	// Runs `action` and waits until the screen it pushes has slid in (a
	// screen is popped only then), briefly when none is `expected`.
	// Returns whether one came.
	bool pushedBy(const std::function<void()>& action, bool expected = true)
	{
		bool slidIn = false;
		int before = m_screen->viewCount();
		Evas_Object* naviframe = m_screen->naviframe()->getEvasObj();
		Evas_Smart_Cb onSlidIn = [](void* data, Evas_Object*, void*) { *static_cast<bool*>(data) = true; };
		evas_object_smart_callback_add(naviframe, "transition,finished", onSlidIn, &slidIn);
		action();
		bool pushed = m_screen->pumpUntil([&] { return slidIn; }, expected ? 5.0 : 0.5);
		evas_object_smart_callback_del_full(naviframe, "transition,finished", onSlidIn, &slidIn);
		m_screen->pumpUntilIdle();
		return pushed && m_screen->viewCount() > before;
	}

	appcontrol::Registration m_shareTarget;
};

TEST_F(CtMyProfileDetailViewTest, RowsFollowTheFixedOrderForEachSharingState)
{
	const std::vector<int> fields = {DETAIL_ITEM_NUMBER, DETAIL_ITEM_NUMBER, DETAIL_ITEM_EMAIL, DETAIL_ITEM_NOTE,
		DETAIL_ITEM_ADDRESS, DETAIL_ITEM_EVENT, DETAIL_ITEM_RELATION, DETAIL_ITEM_WEBSITE, DETAIL_ITEM_MESSENGER};
	const int image = DETAIL_ITEM_PROFILE_MULTI_IMAGE, sharing = DETAIL_ITEM_PROFILE_SHARING;
	// {sign-up status, sharing, addresses, the rows above the fields, all rows of one height}
	struct Case {
		int signUp;
		bool sharing;
		int addresses;
		std::vector<int> head;
		bool homogeneous;
	} cases[] = {{0, false, 1, {image}, true}, {1, false, 1, {image, sharing}, true},
		{1, true, 2, {image, sharing, DETAIL_ITEM_STATUS}, false}};
	for (const Case& c : cases) {
		SCOPED_TRACE(&c - cases);
		removeProfiles();
		setSharing(c.signUp, c.sharing);
		int id = storeRichProfile(c.addresses);
		CtMyProfileDetailView* view = show();
		std::vector<int> expected = c.head;
		expected.insert(expected.end(), fields.begin(), fields.end());
		if (c.addresses == 2)
			expected.insert(std::find(expected.begin(), expected.end(), DETAIL_ITEM_ADDRESS), DETAIL_ITEM_ADDRESS);
		EXPECT_EQ(expected, kinds(view));
		EXPECT_EQ(id, view->getPersoinId());
		// The profile's own number comes first.
		auto numbers = ScreenHarness::rowsOf<CtDetailViewNumberItem>(view->getGenlist());
		ASSERT_EQ(2u, numbers.size());
		EXPECT_EQ("010-1111-0000", numbers[0]->getCopyText());
		EXPECT_EQ(c.homogeneous, bool(elm_genlist_homogeneous_get(view->getGenlist())));
		// Share sends the profile as a contact.
		appcontrol::clearLaunches();
		ASSERT_TRUE(ScreenHarness::click(view->getShareButton()));
		m_screen->pumpUntilIdle();
		auto launches = appcontrol::launches();
		ASSERT_EQ(1u, launches.size());
		EXPECT_EQ(std::to_string(id) + " my_profile", launches[0].extra(APP_CONTROL_DATA_ID) + " " + launches[0].extra(APP_CONTROL_DATA_TYPE));
		if (c.sharing)
			m_screen->pumpUntil([view] { return view->getRebuildCount() > 0; }, 1.0);
		view->popOut();
		ASSERT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
	}

	// No stored profile: the picture area alone, and nothing to share.
	removeProfiles();
	setSharing(0, false);
	m_screen->pumpFor(0.7);
	CtMyProfileDetailView* empty = show();
	EXPECT_EQ(std::vector<int>{DETAIL_ITEM_PROFILE_MULTI_IMAGE}, kinds(empty));
	EXPECT_EQ(tr("IDS_LOGS_MBODY_UNKNOWN"), ScreenHarness::naviText(empty));
	EXPECT_TRUE(ScreenHarness::isDisabled(empty->getShareButton()));
	// It stays open for the profile that is stored next.
	storeRichProfile();
	ASSERT_TRUE(m_screen->pumpUntil([empty] { return ScreenHarness::naviText(empty) == "Ines"; }));
	EXPECT_EQ(1, m_screen->viewCount());
	EXPECT_FALSE(ScreenHarness::isDisabled(empty->getShareButton()));
}

TEST_F(CtMyProfileDetailViewTest, AProfileThatCannotBeReadIsANoticeNotAnEmptyProfile)
{
	storeRichProfile();
	contacts_disconnect();
	ASSERT_TRUE(damageTable(m_dir.file("contacts.db"), "numbers"));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	CtMyProfileDetailView* view = show();
	EXPECT_EQ(nullptr, view->getGenlist());
	std::vector<std::string> shown;
	for (Evas_Object* label : m_screen->findWidgets("Elm_Label"))
		shown.push_back(elm_object_text_get(label) ? elm_object_text_get(label) : "");
	EXPECT_EQ(std::vector<std::string>{tr("IDS_PB_BODY_YOUR_PROFILE_CANNOT_BE_READ_NOW")}, shown);
}

// How changes are coalesced is the detail screens' (CtDetailViewTest).
TEST_F(CtMyProfileDetailViewTest, ChangesAndTheSharingStateRebuildAndDeletionClosesTheScreen)
{
	int id = storeRichProfile();
	CtMyProfileDetailView* view = show();
	// A change rebuilds at once, the next one after the quiet period.
	size_t numbers = 2;
	for (const char* number : {"010-5555-0001", "010-5555-0002"}) {
		contacts_record_h profile = nullptr;
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(_contacts_my_profile._uri, id, &profile));
		addProfileNumber(profile, number);
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(profile));
		contacts_record_destroy(profile, true);
		EXPECT_TRUE(m_screen->pumpUntil([&] { return ScreenHarness::rowsOf<CtDetailViewNumberItem>(view->getGenlist()).size() == numbers + 1; }));
		++numbers;
	}
	// The sharing state changing elsewhere rebuilds for its values 0 and 2 only.
	int rebuilds = view->getRebuildCount();
	for (int value : {1, 0, 2})
		CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_PROFILE_SHARING_STATE, value);
	EXPECT_EQ(rebuilds + 2, view->getRebuildCount());
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_my_profile._uri, id));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
}

// The more menu opens with the keypad up; its profile sharing is greyed
// while power saving (which rows it greys is CtDetailViewTest's), asks to
// sign up first, and opens once signed up.
TEST_F(CtMyProfileDetailViewTest, MoreMenuWorksWithTheKeypadUpAndReachesProfileSharing)
{
	storeRichProfile();
	app_control_result_e signUpAnswer = APP_CONTROL_RESULT_CANCELED;
	int signUps = 0;
	auto signUp = appcontrol::registerAppHandler(CtEsuAgentMgr::kSignUpAppId,
		[&](app_control_h, const appcontrol::Reply& reply) {
			++signUps;
			reply(nullptr, signUpAnswer);
			return 0;
		});
	CtMyProfileDetailView* view = show();
	ASSERT_EQ(nullptr, view->getProfileSharingItem());
	const std::string sharing = tr("IDS_PB_OPT_PROFILE_SHARING_ABB");
	struct Step {
		bool powerSaving, signsUp;
		int signUps;
	} steps[] = {{true, true, 0}, {false, false, 1}, {false, true, 2}};
	for (const Step& s : steps) {
		SCOPED_TRACE(&s - steps);
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, s.powerSaving);
		EXPECT_TRUE(m_screen->pumpUntil([&] { return view->isPowerSaving() == s.powerSaving; }));
		signUpAnswer = s.signsUp ? APP_CONTROL_RESULT_SUCCEEDED : APP_CONTROL_RESULT_CANCELED;
		m_screen->raiseKeypad();
		m_screen->sendMoreKey();
		Evas_Object* menu = openMenu(*m_screen);
		ASSERT_NE(nullptr, menu);
		// The entries' labels, " (off)" after a disabled one.
		std::vector<std::string> labels;
		Elm_Object_Item* sharingItem = nullptr;
		for (Elm_Object_Item* it = elm_ctxpopup_first_item_get(menu); it; it = elm_ctxpopup_item_next_get(it)) {
			labels.push_back(std::string(elm_object_item_text_get(it)) + (elm_object_item_disabled_get(it) ? " (off)" : ""));
			sharingItem = sharing == elm_object_item_text_get(it) ? it : sharingItem;
		}
		EXPECT_EQ((std::vector<std::string>{tr("IDS_PB_OPT_EDIT"), sharing + (s.powerSaving ? " (off)" : "")}), labels);
		m_screen->lowerKeypad();
		bool opens = s.signsUp && !s.powerSaving;
		EXPECT_EQ(opens, pushedBy([&] { elm_ctxpopup_item_selected_set(sharingItem, EINA_TRUE); }, opens));
		EXPECT_EQ(s.signUps, signUps);
		if (s.powerSaving) {
			m_screen->sendBackKey();
			EXPECT_TRUE(m_screen->pumpUntil([this] { return openMenu(*m_screen) == nullptr; }));
		}
		ASSERT_EQ(opens ? 2 : 1, m_screen->viewCount());
	}
	EXPECT_NE(nullptr, dynamic_cast<CtProfileSharingView*>(m_screen->topView()));
	// Back on the profile, its sharing row shows the state.
	m_screen->topView()->popOut();
	ASSERT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 1; }));
	EXPECT_NE(nullptr, view->getProfileSharingItem());
}

class CtMyProfileInputViewTest : public SharingScreenTest {
protected:
	CtMyProfileInputView* show(CtMyProfileInputView* view)
	{
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}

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
};

TEST_F(CtMyProfileInputViewTest, FailedSaveKeepsTheFormAndTheTypedText)
{
	for (auto [stored, signal] : {std::pair{false, CT_REGISTRY_KEY_CONTACT_DATA_CHANGED}, {true, CT_REGISTRY_KEY_PROFILE_SAVED}}) {
		SCOPED_TRACE(stored ? "update" : "insert");
		removeProfiles();
		preference_remove_all();
		ScreenHarness::clearNotices();
		if (stored)
			storeProfile(newProfile("Ann"));
		CtMyProfileInputView* view = show(new CtMyProfileInputView(nullptr, nullptr));
		Evas_Object* entry = nameEntry(view);
		elm_entry_cursor_end_set(entry);
		type(entry, stored ? "e" : "Bo");
		const std::string typed = stored ? "Anne" : "Bo";
		SignalRecorder signals;

		{
			ct::db::ScopedWriteFailure full(1);
			EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
			m_screen->pumpUntilIdle();
		}
		EXPECT_EQ((std::vector<std::string>{"Not enough storage space."}), ScreenHarness::notices());
		EXPECT_EQ(typed + "|" + (stored ? "Ann" : ""), CtInputViewGenlistItem::getEntryUtf8(nameEntry(view)) + "|" + storedFirstName());
		EXPECT_TRUE(m_screen->viewCount() == 1 && signals.signals.empty());
		EXPECT_FALSE(ScreenHarness::isDisabled(m_screen->findButton("Cancel")));

		EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
		m_screen->pumpUntilIdle();
		EXPECT_EQ(typed, storedFirstName());
		EXPECT_EQ((std::vector<int>{0, 1, 1}), (std::vector<int>{m_screen->viewCount(), profileCount(), signals.count(signal)}));
		bool hasInfo = false;
		EXPECT_TRUE(preference_get_boolean("has_myprofile_info", &hasInfo) == 0 && hasInfo);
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
		type(nameEntry(view), "Bo");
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
