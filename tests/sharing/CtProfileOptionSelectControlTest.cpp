// The shareable-field block without network (toggling it with network, and
// what each toggle records, is taken with the sharing screen).
#include "SharingScreenTest.h"

#include "CtContactsAgentMgr.h"
#include "CtProfileOptionItem.h"
#include "CtProfileOptionSelectControl.h"

using namespace ct::test;

// show builds the block into a plain list and requires exactly six rows. The control object only
// lives inside show.
class CtProfileOptionSelectControlTest : public SharingScreenTest {
protected:
	ListHostView* show(std::function<void()> onChanged = {})
	{
		auto* view = new ListHostView();
		EXPECT_TRUE(m_screen->push(view));
		CtProfileOptionSelectControl control;
		control.setOnChanged(std::move(onChanged));
		EXPECT_EQ(6, control.append(view->genlist));
		m_screen->pumpUntilIdle();
		return view;
	}
	static std::vector<CtProfileOptionItem*> options(ListHostView* view)
	{
		return ScreenHarness::rowsOf<CtProfileOptionItem>(view->genlist);
	}
};

// With e-mail stored on and network off, selecting the e-mail row and toggling the organization
// check each fail. Both stored values and both checks stay as they were, and each attempt gives
// one notice, two in all.
TEST_F(CtProfileOptionSelectControlTest, ToggleWithoutNetworkKeepsOldStateAndShowsANotice)
{
	CtContactsAgentMgr::getInstance()->setProfileProperty(CT_PROFILE_PROPERTY_EMAIL, true);
	ListHostView* view = show();
	setNetwork(false);
	ScreenHarness::selectItem(options(view)[0]->getElmObjectItem());
	EXPECT_TRUE(toggle(options(view)[1]->getCheck()));
	m_screen->pumpUntilIdle();
	EXPECT_TRUE(CtContactsAgentMgr::getInstance()->getProfileProperty(CT_PROFILE_PROPERTY_EMAIL));
	EXPECT_FALSE(CtContactsAgentMgr::getInstance()->getProfileProperty(CT_PROFILE_PROPERTY_ORGANIZATION));
	EXPECT_TRUE(isOn(options(view)[0]->getCheck()));
	EXPECT_FALSE(isOn(options(view)[1]->getCheck()));
	ASSERT_EQ(2u, ScreenHarness::notices().size());
}
