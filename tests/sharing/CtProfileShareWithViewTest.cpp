// The share-with screen: when the contacts picker opens, and the setting
// button of selected contacts with sharing on and off (choosing a level is
// walked in MyProfileFlow).
#include "SharingScreenTest.h"

#include "CtContactsAgentMgr.h"
#include "CtContactsAgentUtil.h"
#include "CtEsuAgentMgr.h"
#include "CtProfileSettingKeys.h"
#include "CtProfileShareWithView.h"

using namespace ct::test;

class CtProfileShareWithViewTest : public SharingScreenTest {
protected:
	CtProfileShareWithView* show()
	{
		auto* view = new CtProfileShareWithView();
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}
	static CtProfileSharingRow* rowOf(CtProfileShareWithView* view, int level)
	{
		return rows(view->getGenlist()).at(level - 1);
	}
	void choose(CtProfileShareWithView* view, int level)
	{
		ScreenHarness::selectItem(rowOf(view, level)->getElmObjectItem());
		m_screen->pumpUntilIdle();
	}
};

// While sharing is off the setting of selected contacts is a dimmed image.
TEST_F(CtProfileShareWithViewTest, FirstChoiceOfSelectedContactsOpensThePickerLaterOnlyTheButtonDoes)
{
	CtProfileShareWithView* view = show();
	EXPECT_FALSE(ScreenHarness::isDrawnButton(rowOf(view, 3)->getControl("elm.icon.2")));
	view->popOut();
	m_screen->pumpUntilIdle();

	CtEsuAgentMgr::getInstance()->setProfileSharingStatus(true);
	view = show();
	choose(view, 3);
	ASSERT_EQ(1u, ct::appcontrol::launches().size());
	ct::appcontrol::LaunchRecord launch = ct::appcontrol::launches().back();
	EXPECT_EQ((std::vector<std::string>{CONTACTS_LIST_APP_ID, "65"}), (std::vector<std::string>{launch.appId, launch.extra("type")}));
	EXPECT_EQ(APP_CONTROL_LAUNCH_MODE_GROUP, launch.launchMode);
	EXPECT_FALSE(launch.replyRequested);

	// The picker's list reaches the agent, which marks it chosen.
	int ids[] = {4, 7};
	CtContactsAgentMgr::getInstance()->setPermittedList(ids, 2);
	choose(view, 1);
	choose(view, 3);
	EXPECT_EQ(1u, ct::appcontrol::launches().size());

	Evas_Object* button = rowOf(view, 3)->getControl("elm.icon.2");
	ASSERT_NE(nullptr, button);
	EXPECT_TRUE(ScreenHarness::isDrawnButton(button));
	EXPECT_TRUE(ScreenHarness::click(button));
	EXPECT_EQ(2u, ct::appcontrol::launches().size());
}
