// The edit form's add buttons on a storage that takes no new fields. What the
// add-field popup offers is the form model's, opening it with the keypad up
// CreateFlow's; the rows made after the first screen are used in EditFlow.
#include "ControlTestSupport.h"

#include "CtInputViewImportantFieldsItem.h"
#include "CtCommonAddressbookUtil.h"
#include "PointerDriver.h"

#include <vconf.h>

using namespace ct::test;

namespace {

using Kinds = std::vector<std::string>;

using CtInputViewControlTest = InputControlTest;

} // namespace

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
