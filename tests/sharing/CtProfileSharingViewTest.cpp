// The profile-sharing settings: rows and their state at opening, the switch
// with and without SIM and network, the processing popup until the agent
// confirms, and the preview of what a contact receives (the share-with
// button is walked in MyProfileFlow).
#include "SharingScreenTest.h"

#include "CtContactsAgentMgr.h"
#include "CtContactsAgentUtil.h"
#include "CtEsuAgentMgr.h"
#include "CtLoadingPopup.h"
#include "CtProfileOptionItem.h"
#include "CtProfileSettingKeys.h"
#include "CtProfileSharingPreviewItem.h"
#include "CtProfileSharingView.h"
#include "CtRegistryMgr.h"
#include "WToastPopup.h"

using namespace ct::test;

class CtProfileSharingViewTest : public SharingScreenTest {
protected:
	CtProfileSharingView* show()
	{
		auto* view = new CtProfileSharingView();
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}
	void close(CtProfileSharingView* view)
	{
		view->popOut();
		m_screen->pumpUntilIdle();
	}
	static CtProfileSharingRow* row(CtProfileSharingView* view, int index)
	{
		return rows(view->getGenlist()).at(index);
	}
	// How many rows are disabled, and whether the switch (row 0) is one of them.
	static std::pair<size_t, bool> disabledRows(CtProfileSharingView* view)
	{
		std::vector<Elm_Object_Item*> all = ScreenHarness::genlistItems(view->getGenlist());
		size_t count = std::count_if(all.begin(), all.end(), [](Elm_Object_Item* it) { return elm_object_item_disabled_get(it); });
		return {count, !all.empty() && elm_object_item_disabled_get(all[0])};
	}
	static bool onlySwitchEnabled(CtProfileSharingView* view)
	{
		return disabledRows(view) == std::make_pair(ScreenHarness::genlistItems(view->getGenlist()).size() - 1, false);
	}
	static void storeSharing(bool on) { preference_set_boolean(CT_PREF_PROFILE_SHARING_STATUS, on); }
};

// Sharing stored on but no network opens off, the stored choice kept, and
// follows the network while open; while off, the share-with area and the
// profile types do nothing.
TEST_F(CtProfileSharingViewTest, WithoutNetworkTheSwitchIsOffAndEveryOtherRowDisabledUntilItComesBack)
{
	storeSharing(true);
	setNetwork(false);
	CtProfileSharingView* view = show();
	EXPECT_FALSE(isOn(view->getModeCheck()));
	EXPECT_TRUE(onlySwitchEnabled(view));
	ScreenHarness::click(row(view, 3)->getControl("elm.icon.2"));
	ScreenHarness::selectItem(row(view, 4)->getElmObjectItem());
	m_screen->pumpUntilIdle();
	EXPECT_EQ(1, m_screen->viewCount());
	EXPECT_EQ(0, CtContactsAgentUtil::getPreferenceProfileType());
	EXPECT_TRUE(CtEsuAgentMgr::getInstance()->getProfileSharingStatus());

	setNetwork(true);
	m_screen->pumpUntilIdle();
	EXPECT_TRUE(isOn(view->getModeCheck()));
	EXPECT_EQ(std::make_pair(size_t(0), false), disabledRows(view));
	setNetwork(false);
	m_screen->pumpUntilIdle();
	EXPECT_FALSE(isOn(view->getModeCheck()));
	EXPECT_TRUE(onlySwitchEnabled(view));
}

// The row and the switch end in the same refusal; the row flips the switch first.
TEST_F(CtProfileSharingViewTest, SwitchRefusedWithoutSimOrNetworkLeavesEverythingUnchanged)
{
	for (bool sim : {false, true}) {
		SCOPED_TRACE(sim);
		setSimInserted(sim);
		setNetwork(!sim);
		CtProfileSharingView* view = show();
		size_t logged = ct::usagelog::records().size();
		if (!sim)
			ScreenHarness::selectItem(view->getModeRow()->getElmObjectItem());
		else
			EXPECT_TRUE(toggle(view->getModeCheck()));
		m_screen->pumpUntilIdle();
		EXPECT_FALSE(isOn(view->getModeCheck()));
		EXPECT_FALSE(CtEsuAgentMgr::getInstance()->getProfileSharingStatus());
		EXPECT_EQ(logged, ct::usagelog::records().size());
		// Without a SIM a question, without network a toast.
		ASSERT_NE(nullptr, view->getPopup());
		EXPECT_EQ(sim, dynamic_cast<app_assist::WToastPopup*>(view->getPopup()) != nullptr);
		EXPECT_TRUE(onlySwitchEnabled(view));
		close(view);
	}
}

// A confirmation that comes after the screen closed is ignored.
TEST_F(CtProfileSharingViewTest, ProcessingPopupStaysUntilTheAgentConfirms)
{
	CtProfileSharingView* view = show();
	ASSERT_TRUE(toggle(view->getModeCheck(), Settle::No));
	// The agent's confirmation is still pending.
	m_screen->pumpUntil([view] { return view->getPopup(); });
	auto* popup = dynamic_cast<CtLoadingPopup*>(view->getPopup());
	ASSERT_NE(nullptr, popup);
	EXPECT_TRUE(CtEsuAgentMgr::getInstance()->getProfileSharingStatus());

	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_PROFILE_SHARING_STATE, 2);
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_FAVORITE_CHANGED, 0);
	// The back key straight to the canvas, without running the loop.
	Evas* canvas = evas_object_evas_get(m_screen->win());
	evas_event_feed_key_down(canvas, "Escape", "Escape", nullptr, nullptr, 1, nullptr);
	evas_event_feed_key_up(canvas, "Escape", "Escape", nullptr, nullptr, 2, nullptr);
	EXPECT_EQ(popup, view->getPopup());
	EXPECT_EQ(1, m_screen->viewCount());

	m_screen->pumpUntilIdle();
	EXPECT_EQ(nullptr, view->getPopup());
	EXPECT_TRUE(isOn(view->getModeCheck()));
	EXPECT_EQ(std::make_pair(size_t(0), false), disabledRows(view));

	ASSERT_TRUE(toggle(view->getModeCheck(), Settle::No));
	m_screen->pumpUntil([view] { return view->getPopup(); });
	EXPECT_NE(nullptr, dynamic_cast<CtLoadingPopup*>(view->getPopup()));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(nullptr, view->getPopup());
	EXPECT_FALSE(isOn(view->getModeCheck()));
	EXPECT_FALSE(CtEsuAgentMgr::getInstance()->getProfileSharingStatus());
	EXPECT_TRUE(onlySwitchEnabled(view));

	ASSERT_TRUE(toggle(view->getModeCheck()));
	close(view);
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_PROFILE_SHARING_STATE, 0);
	setNetwork(false);
	m_screen->pumpUntilIdle();
	EXPECT_TRUE(CtEsuAgentMgr::getInstance()->getProfileSharingStatus());
}

TEST_F(CtProfileSharingViewTest, PreviewShowsOnlyTheFieldsChosenAndFollowsTheSwitchesAndEditsElsewhere)
{
	contacts_record_h profile = newProfile("Robin");
	contacts_record_set_str(profile, _contacts_my_profile_ex.status, "Out hiking");
	addText(profile, _contacts_my_profile.email, _contacts_email._uri, _contacts_email.email, "robin@example.org");
	addText(profile, _contacts_my_profile.company, _contacts_company._uri, _contacts_company.name, "Acme");
	int id = storeProfile(profile);
	storeSharing(true);
	CtContactsAgentMgr::getInstance()->setProfileProperty(CT_PROFILE_PROPERTY_ORGANIZATION, true);
	CtProfileSharingView* view = show();
	CtProfileSharingPreviewItem* preview = view->getPreviewRow();
	ASSERT_NE(nullptr, preview);
	EXPECT_EQ("Robin", preview->getName());
	EXPECT_EQ((std::vector<std::string>{"Out hiking", "Acme"}), preview->getLines());

	auto options = ScreenHarness::rowsOf<CtProfileOptionItem>(view->getGenlist());
	ASSERT_EQ(4u, options.size());
	ScreenHarness::selectItem(options[CT_PROFILE_PROPERTY_EMAIL]->getElmObjectItem());
	EXPECT_TRUE(toggle(options[CT_PROFILE_PROPERTY_ORGANIZATION]->getCheck()));
	m_screen->pumpUntilIdle();
	EXPECT_EQ((std::vector<std::string>{"Out hiking", "robin@example.org"}), preview->getLines());
	EXPECT_NE(std::string::npos, preview->getText("elm.text.multiline").find("robin@example.org"));
	EXPECT_TRUE(isOn(options[CT_PROFILE_PROPERTY_EMAIL]->getCheck()));
	// A shared field without a value adds nothing.
	ScreenHarness::selectItem(options[CT_PROFILE_PROPERTY_BIRTHDAY]->getElmObjectItem());
	m_screen->pumpUntilIdle();
	EXPECT_EQ(2u, preview->getLines().size());

	// The profile edited elsewhere.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(_contacts_my_profile._uri, id, &profile));
	contacts_record_set_str(profile, _contacts_my_profile_ex.status, "Back soon");
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(profile));
	contacts_record_destroy(profile, true);
	EXPECT_TRUE(m_screen->pumpUntil([preview] { return !preview->getLines().empty() && preview->getLines()[0] == "Back soon"; }));
}
