// The edit form's list as the widgets show its rules: the listing of long
// contacts in two steps, the add buttons and the add-field popup.
#include "ControlTestSupport.h"

#include "CtInputViewImportantFieldsItem.h"
#include "CtCommonAddressbookUtil.h"
#include "CtLightTheme.h"
#include "PointerDriver.h"

#include <ui_extension.h>
#include <vconf.h>

#include <functional>

using namespace ct::test;

namespace {

using Kinds = std::vector<std::string>;

int storeWithNumbers(int count)
{
	contacts_record_h contact = newContact(0, "Ada");
	for (int i = 0; i < count; ++i)
		addText(contact, _contacts_contact.number, _contacts_number._uri, _contacts_number.number,
				("0101000" + std::to_string(i)).c_str());
	return store(contact);
}

using CtInputViewControlTest = InputControlTest;

} // namespace

// Where the listing splits is the model's; the list shows the first screen at once.
TEST_F(CtInputViewControlTest, StoredContactsOfMoreThanTenRecordsListTheFirstScreenInThePushAndTheRestAfter)
{
	const int count = CtInputViewControl::kDeferredAppendThreshold + 1;
	open(storeWithNumbers(count), nullptr, false);
	ASSERT_NE(nullptr, control());
	// The rows come with the list's first layout: counted as the first frame shows them.
	struct FirstFrame {
		size_t rows = 0;
		bool appending = false;
		std::function<void()> look;
	} first;
	first.look = [this, &first] {
		if (first.rows == 0 && (first.rows = kinds().size()) > 0)
			first.appending = control()->isAppending();
	};
	auto onFrame = [](void* data, Evas*, void*) { static_cast<FirstFrame*>(data)->look(); };
	Evas* canvas = evas_object_evas_get(genlist());
	evas_event_callback_add(canvas, EVAS_CALLBACK_RENDER_POST, onFrame, &first);
	m_screen->pumpUntil([&first] { return first.rows > 0; }, 20.0);
	evas_event_callback_del_full(canvas, EVAS_CALLBACK_RENDER_POST, onFrame, &first);
	EXPECT_TRUE(first.appending);
	EXPECT_EQ(1 + CtInputViewControl::kFirstScreenRows, first.rows);
	m_screen->pumpUntil([this] { return !control()->isAppending(); }, 20.0);
	m_screen->pumpUntilIdle();
	Kinds expected{ "basic" };
	expected.insert(expected.end(), count, "number");
	expected.insert(expected.end(), { "groups", "storage", "buttons" });
	EXPECT_EQ(expected, kinds()) << "the rest once the screen shows";
	EXPECT_TRUE(uxt_scroller_is_auto_scroll_enabled(genlist())) << "on after a listing in two steps";
	EXPECT_FALSE(control()->getIsChanged());
}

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

