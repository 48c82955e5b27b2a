// Edit from the detail screen's menu for a linked person: the tabbed form,
// Done writing nothing when one page fails its emergency check, leaving, and
// changes of the person from elsewhere. Saving a tab is DetailFlow's.
#include "DetailActionsTest.h"

#include "CtEditTabView.h"
#include "CtInputView.h"
#include "CtInputViewNumberItem.h"

using namespace ct::test;

namespace {

// Translation id of the more menu's Edit entry; choose() compares its translation with each menu
// label.
constexpr const char* EDIT = "IDS_PB_OPT_EDIT";

// One flag per tab, in tab order, for whether that tab's page exists yet. Tests wait until it
// equals an all-true vector because pages can be built after the tab view is already on screen.
std::vector<bool> builtPages(CtEditTabView* view)
{
	std::vector<bool> built;
	for (int i = 0; i < view->getTabCount(); ++i)
		built.push_back(view->isPageBuilt(i));
	return built;
}

// Reads the contact's first number from the store itself, so a check sees what was written and not
// what the form shows. Returns "(no contact)" when the record can't be read and "" when it has no
// number.
std::string numberOf(int contactId)
{
	contacts_record_h contact = nullptr;
	if (contacts_db_get_record(_contacts_contact._uri, contactId, &contact) != CONTACTS_ERROR_NONE)
		return "(no contact)";
	contacts_record_h number = nullptr;
	char* text = nullptr;
	if (contacts_record_get_child_record_at_p(contact, _contacts_contact.number, 0, &number) == CONTACTS_ERROR_NONE)
		contacts_record_get_str_p(number, _contacts_number.number, &text);
	std::string value = text ? text : "";
	// The _p getters return pointers into the record, so the text is copied into value before the
	// record and its children are freed here.
	contacts_record_destroy(contact, true);
	return value;
}

} // namespace

class EditFromDetailTest : public DetailActionsTest {
protected:
	// Pushes the detail screen, chooses Edit and returns the top view as a tab view. The result is
	// null, with a failed expectation, when Edit put something else on top.
	CtEditTabView* openTabs(int personId)
	{
		show(personId);
		EXPECT_TRUE(choose(EDIT));
		auto* tabs = dynamic_cast<CtEditTabView*>(m_screen->topView());
		EXPECT_NE(nullptr, tabs);
		return tabs;
	}
};

// Traced: 4 linked contacts give 4 tabs that share the toolbar (expand mode), 5 make the toolbar
// scroll, and 12 are capped at 10 tabs. Every contact is named, since named equals linked.
TEST_F(EditFromDetailTest, TabsOnePerLinkedContactUpToTenExpandingUpToFour)
{
	struct Case { int linked; int tabs; Elm_Toolbar_Shrink_Mode mode; };
	for (const Case& c : {Case{4, 4, ELM_TOOLBAR_SHRINK_EXPAND},
			 Case{5, 5, ELM_TOOLBAR_SHRINK_SCROLL}, Case{12, 10, ELM_TOOLBAR_SHRINK_SCROLL}}) {
		SCOPED_TRACE(c.linked);
		CtEditTabView* tabs = openTabs(person(std::vector<Book>(c.linked, PHONE), c.linked));
		ASSERT_NE(nullptr, tabs);
		ASSERT_EQ(c.tabs, tabs->getTabCount());
		EXPECT_EQ(c.mode, elm_toolbar_shrink_mode_get(tabs->getToolbar()));
		EXPECT_TRUE(m_screen->pumpUntil([&] { return builtPages(tabs) == std::vector<bool>(c.tabs, true); }));
		for (int i = 0; i < c.tabs; ++i)
			EXPECT_NE(nullptr, tabs->getPage(i)) << i;
		// Each case starts its own detail screen, so the screens of the previous case are closed
		// first.
		closeAll();
	}
}

// Without changes, the back key and Cancel leave at once.
TEST_F(EditFromDetailTest, PersonUnlinkedOrDeletedElsewhereWhileTheTabsAreOpenAndLeavingWithoutChanges)
{
	std::vector<int> contacts;
	int id = person({PHONE, ACCOUNT, PHONE}, 3, &contacts);
	CtEditTabView* tabs = openTabs(id);
	ASSERT_NE(nullptr, tabs);
	// contacts[2] is the third contact, from the phone book; the unlink runs in another process so
	// the screens only learn of it from the store's change notice.
	ASSERT_TRUE(changeFromAnotherProcess([&] { return contacts_person_unlink_contact(id, contacts[2], nullptr); }));
	// Gives the change notice time to reach the open screens before the checks.
	m_screen->pumpFor(0.7);
	EXPECT_EQ(tabs, m_screen->topView());
	// The third page, whose contact was just unlinked, still gets built.
	EXPECT_TRUE(m_screen->pumpUntil([tabs] { return tabs->isPageBuilt(2); }));
	EXPECT_TRUE(clickPopupButton("IDS_TPLATFORM_ACBUTTON_DONE_ABB"));
	// Done leaves only the detail screen below.
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 1; }));

	// Both ways of leaving a form without changes, in turn.
	for (bool useCancel : {false, true}) {
		ASSERT_TRUE(choose(EDIT));
		// The back key first takes down the keypad the form may have raised.
		m_screen->lowerKeypad();
		if (useCancel)
			ASSERT_TRUE(clickPopupButton("IDS_TPLATFORM_ACBUTTON_CANCEL_ABB"));
		else
			m_screen->sendBackKey();
		EXPECT_TRUE(m_screen->pumpUntil([&] { return m_screen->viewCount() == 1; })) << useCancel;
		EXPECT_EQ(nullptr, popup());
		EXPECT_STREQ("CtDetailView", m_screen->topView()->getClassName());
	}
	// More pressed while the form still slides away opens a menu that stays.
	ASSERT_TRUE(choose(EDIT));
	m_screen->lowerKeypad();
	// Settle::No sends the key without waiting for the pop to finish, so the next Edit is chosen
	// while the old form is still sliding away.
	m_screen->sendBackKey(Settle::No);
	ASSERT_TRUE(choose(EDIT));
	tabs = dynamic_cast<CtEditTabView*>(m_screen->topView());
	ASSERT_NE(nullptr, tabs);
	// Deleting the person elsewhere closes every screen, the detail screen included.
	ASSERT_TRUE(changeFromAnotherProcess([id] { return contacts_db_delete_record(_contacts_person._uri, id); }));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
}

TEST_F(EditFromDetailTest, OnePageFailingTheEmergencyCheckWritesNothingAndLeavingAsksOnce)
{
	int emergency = addGroup(0, "Emergency", "emergency");
	contacts_record_h withNumber = newContact(0, "Has number");
	addNumber(withNumber, "010-1234", CONTACTS_NUMBER_TYPE_CELL);
	// Only this contact has a number; the second joins the Emergency group without one, so only
	// its page fails the check.
	int first = store(withNumber);
	int second = store(newContact(0, "No number"));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_group_add_contact(emergency, second));
	CtEditTabView* tabs = openTabs(linkContacts({first, second}));
	ASSERT_NE(nullptr, tabs);
	// Every page is checked, so every page is built first.
	ASSERT_TRUE(m_screen->pumpUntil([tabs] { return builtPages(tabs) == std::vector<bool>(2, true); }));
	m_screen->pumpUntilIdle();
	// The first page's list sits in its layout's content part and holds the page's input rows.
	Evas_Object* list = elm_object_part_content_get(tabs->getPage(0)->getLayout(), "elm.swallow.content");
	auto numbers = ScreenHarness::rowsOf<CtInputViewNumberItem>(list);
	ASSERT_FALSE(numbers.empty());
	// Appending "9" to the first page's number makes a real change there, while the stored number
	// must stay "010-1234".
	elm_entry_entry_insert(numbers[0]->getEntry(), "9");
	m_screen->pumpUntilIdle();
	ASSERT_TRUE(clickPopupButton("IDS_TPLATFORM_ACBUTTON_DONE_ABB"));
	// Done answers with a notice; the form stays on top.
	EXPECT_TRUE(m_screen->pumpUntil([] { return !ScreenHarness::notices().empty(); }));
	EXPECT_EQ(tabs, m_screen->topView());
	EXPECT_EQ(translated({"IDS_PB_TPOP_UNABLE_TO_SAVE_CONTACT_AS_EMERGENCY_CONTACT_NO_PHONE_NUMBER_ENTERED"}),
			ScreenHarness::notices());
	// The store is reopened so the following read comes from what is stored.
	reopenStore();
	// The first page passes the check on its own, yet its changed number is not written.
	EXPECT_EQ("010-1234", numberOf(first));

	// Leaving asks once for all pages; Cancel keeps the form working.
	m_screen->lowerKeypad();
	m_screen->sendBackKey();
	m_screen->pumpUntilIdle();
	EXPECT_EQ(ContactsCommon::translate("IDS_PB_POP_ALL_CHANGES_WILL_BE_DISCARDED"), popupText());
	EXPECT_TRUE(clickPopupButton("IDS_PB_BUTTON_CANCEL"));
	EXPECT_EQ(tabs, m_screen->topView());
	// The form's own Cancel asks the same question; Discard then leaves to the detail screen.
	ASSERT_TRUE(clickPopupButton("IDS_TPLATFORM_ACBUTTON_CANCEL_ABB"));
	EXPECT_TRUE(clickPopupButton("IDS_PB_BUTTON_DISCARD_ABB"));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 1; }));
	// Leaving by Discard writes nothing either.
	EXPECT_EQ("010-1234", numberOf(first));
}
