// The edit form's list as the widgets show its rules: the add buttons and the
// add-field popup. Where a long contact's listing splits is the form model's;
// the rows made after the first screen are used by a person in EditFlow.
#include "ControlTestSupport.h"

#include "CtInputViewImportantFieldsItem.h"
#include "CtCommonAddressbookUtil.h"
#include "CtLightTheme.h"
#include "PointerDriver.h"

#include <vconf.h>

using namespace ct::test;

namespace {

using Kinds = std::vector<std::string>;

using CtInputViewControlTest = InputControlTest;

} // namespace

// The popup shows the model's entries once the keypad is down, the ringtone off while power saving.
TEST_F(CtInputViewControlTest, MoreButtonWhileTheKeypadIsUpOpensThePopupOnceItIsDown)
{
	vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1);
	open(0);
	m_screen->raiseKeypad();
	ASSERT_TRUE(ScreenHarness::click(addButton(CtInputViewImportantFieldsItem::MORE)));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(nullptr, popupList());
	m_screen->lowerKeypad();
	ASSERT_EQ(11u, popupRows().size());
	EXPECT_EQ(std::make_pair(tr("IDS_PB_OPT_RINGTONE"), true), popupRows().back());
}

// Its fields are the sharer's, read-only: the add buttons add nothing.
TEST_F(CtInputViewControlTest, ProfileSharingStorageIsNeverEmptyAndTakesNoNewFields)
{
	int sharing = addAddressbook("profile-sharing", 0, 9, tr("IDS_PB_MBODY_PROFILE_SHARING").c_str());
	char* name = ctCommonGetAddressBookName(sharing);
	preference_set_string("input_base_addressbook", name ? name : "");
	free(name);
	open(0);
	EXPECT_FALSE(ScreenHarness::isDisabled(m_view->getDoneButton()));
	PointerDriver hands(m_screen->win());
	size_t rows = kinds().size();
	ASSERT_TRUE(hands.tapText(tr("IDS_PB_BUTTON_EMAIL_ABB3")));
	EXPECT_EQ(rows, kinds().size());
	for (int button : { CtInputViewImportantFieldsItem::PHONE, CtInputViewImportantFieldsItem::NOTE,
			 CtInputViewImportantFieldsItem::MORE })
		EXPECT_TRUE(ScreenHarness::isDisabled(addButton(button))) << button;
}

// A theme chosen while the form is open can leave out the form's own look;
// the next field the person adds brings it back.
TEST_F(CtInputViewControlTest, AFieldAddedAfterAThemeChangeBringsTheFormsLookBack)
{
	open(0);
	CtLightTheme::remove();
	m_screen->pumpUntilIdle();
	PointerDriver hands(m_screen->win());
	ASSERT_TRUE(hands.tapText(tr("IDS_PB_BUTTON_PHONE")));
	EXPECT_TRUE(CtLightTheme::isApplied());
	EXPECT_EQ((Kinds{ "basic", "number", "number", "buttons" }), kinds());
	CtLightTheme::apply();
}

