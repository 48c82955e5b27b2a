// The more menu of the detail screen: which entries a person gets, the
// delete and hide questions, linking, and what happens when the
// person changes elsewhere while the menu or a popup is open.
#include "DetailActionsTest.h"

#include "CtContactPickerView.h"
#include "CtContactsAgentUtil.h"
#include "CtDetailPersonActions.h"
#include "SqliteFaultInjector.h"

using namespace ct::test;

namespace {

// Reads the ids saved in the share preference and frees the array it returns.
std::vector<int> sharedWith()
{
	int* ids = nullptr;
	int count = CtContactsAgentUtil::getPreferenceSelectedContactsList(&ids);
	// A negative count is treated as zero, so the vector is built from an empty range instead of
	// an invalid one.
	std::vector<int> list(ids, ids + std::max(count, 0));
	free(ids);
	return list;
}

// True only when the person can be fetched and its handle is then destroyed without error.
bool personExists(int personId)
{
	contacts_record_h person = nullptr;
	if (contacts_db_get_record(_contacts_person._uri, personId, &person) != CONTACTS_ERROR_NONE)
		return false;
	return contacts_record_destroy(person, true) == CONTACTS_ERROR_NONE;
}

// Menu and button text are string ids; tests compare them after translating them.
constexpr const char* EDIT = "IDS_PB_OPT_EDIT";
constexpr const char* DELETE = "IDS_PB_BUTTON_DELETE_ABB4";
constexpr const char* HIDE = "IDS_PB_OPT_HIDE";
constexpr const char* SHARE = "IDS_PB_OPT_SHARE";
constexpr const char* SET_DEFAULT = "IDS_PB_OPT_SET_DEFAULT_CONTACT_INFO_ABB";
constexpr const char* LINK = "IDS_PB_TMBODY_LINK_CONTACTS";
constexpr const char* MANAGE = "IDS_PB_OPT_MANAGE_LINKED_CONTACTS_ABB2";

} // namespace

TEST_F(DetailActionsTest, MenuEntriesFollowTheStoragesAndTheLinkedContacts)
{
	// books lists the address book of each linked contact, and named is passed to person with
	// them.
	struct Case { const char* what; std::vector<Book> books; int named; Strings entries; };
	// A single phone contact offers linking but not managing, three names add set-default, social
	// only gives just hide and link, a read-only account loses edit, and SIM loses link.
	const Case cases[] = {
		{"phone", {PHONE}, 1, {EDIT, DELETE, SHARE, LINK}},
		{"3 linked, 3 names", {PHONE, ACCOUNT, PHONE}, 3, {EDIT, DELETE, SHARE, SET_DEFAULT, MANAGE}},
		{"2 linked, 1 name", {PHONE, ACCOUNT}, 1, {EDIT, DELETE, SHARE, MANAGE}},
		{"social only", {SOCIAL}, 1, {HIDE, LINK}},
		{"social and phone", {SOCIAL, PHONE}, 1, {EDIT, DELETE, SHARE, MANAGE}},
		{"read-only account", {READ_ONLY}, 1, {DELETE, SHARE, LINK}},
		{"read-only SIM", {SIM}, 1, {EDIT, DELETE, SHARE}},
	};
	for (const Case& c : cases) {
		// Labels any failure in this iteration with the case name.
		SCOPED_TRACE(c.what);
		show(person(c.books, c.named));
		EXPECT_EQ(translated(c.entries), openMenu());
		// The more key again closes the menu; a third press opens it once.
		m_screen->sendMoreKey();
		m_screen->pumpUntilIdle();
		EXPECT_EQ(nullptr, menu());
		// Closes the screen so the next case starts with no views.
		closeAll();
	}
}

TEST_F(DetailActionsTest, DeleteQuestionSaysWhatHappensToSyncedAndReadOnlyContacts)
{
	struct Case { std::vector<Book> books; const char* text; };
	// The text depends on the books: phone only is plain, one synced account warns about sync, and
	// a synced link warns about linked contacts. A read-only account can only be hidden, and two
	// read-only ones warn about deleting or hiding.
	const Case cases[] = {
		{{PHONE}, "IDS_PB_POP_THIS_CONTACT_WILL_BE_DELETED"},
		{{ACCOUNT}, "IDS_PB_POP_WHEN_SYNC_IS_ENABLED_THIS_CONTACT_WILL_BE_DELETED_FROM_ANY_SYNCED_ACCOUNTS_IT_IS_SAVED_IN"},
		{{PHONE, ACCOUNT}, "IDS_PB_POP_WHEN_SYNC_IS_ENABLED_THIS_CONTACT_AND_ALL_ITS_LINKED_CONTACTS_IN_OTHER_SYNCED_ACCOUNTS_WILL_BE_DELETED"},
		{{READ_ONLY}, "IDS_PB_POP_YOU_CANNOT_DELETE_CONTACTS_FROM_READ_ONLY_ACCOUNTS_BUT_YOU_CAN_HIDE_THEM_IN_CONTACTS"},
		{{READ_ONLY, READ_ONLY}, "IDS_PB_POP_WHEN_SYNC_IS_ENABLED_THIS_CONTACT_AND_ALL_ITS_LINKED_CONTACTS_IN_OTHER_SYNCED_ACCOUNTS_WILL_BE_DELETED_OR_HIDDEN_IF_THE_INFORMATION_MSG"},
		// Read-only but on the device: nothing is synced.
		{{SIM}, "IDS_PB_POP_THIS_CONTACT_WILL_BE_DELETED"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		int id = person(c.books);
		show(id);
		ASSERT_TRUE(choose(DELETE));
		// Title and body are compared together so that a failure shows both.
		EXPECT_EQ((Strings{ContactsCommon::translate(DELETE), ContactsCommon::translate(c.text)}),
				(Strings{popupText("title,text"), popupText()}));
		// Cancel must close the question and leave the person stored.
		EXPECT_TRUE(clickPopupButton("IDS_PB_BUTTON_CANCEL"));
		EXPECT_EQ(nullptr, popup());
		EXPECT_TRUE(personExists(id));
		closeAll();
	}
}

TEST_F(DetailActionsTest, DeletingRemovesThePersonFromStoreAndShareListAndClosesTheScreen)
{
	// This person stays in the share list, so each case checks that only the deleted id is
	// dropped.
	int kept = person({PHONE});
	struct Case { const char* what; std::vector<Book> books; const char* entry; const char* button; };
	const Case cases[] = {
		{"linked", {PHONE, ACCOUNT}, DELETE, DELETE},
		{"social", {SOCIAL}, HIDE, HIDE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		int id = person(c.books);
		// Both ids are in the share list before the delete.
		ASSERT_TRUE(CtContactsAgentUtil::setPreferenceSelectedContactsList(std::vector<int>{kept, id}.data(), 2));
		SignalRecorder signals;
		show(id);
		ASSERT_TRUE(choose(c.entry));
		ASSERT_TRUE(clickPopupButton(c.button));
		EXPECT_FALSE(personExists(id));
		EXPECT_EQ(std::vector<int>{kept}, sharedWith());
		// Exactly one person-deleted signal with this id is expected, not zero and not two.
		EXPECT_EQ(1, std::count(signals.signals.begin(), signals.signals.end(), std::make_pair(CT_REGISTRY_KEY_PERSON_DELETED, id)));
		// After a successful delete the screen closes by itself.
		EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
		// A successful delete shows no notice.
		EXPECT_TRUE(ScreenHarness::notices().empty());
	}
	EXPECT_TRUE(personExists(kept));
}

TEST_F(DetailActionsTest, FailedDeleteKeepsPersonAndScreenAndSaysSo)
{
	// Two phone contacts linked into one person, both named.
	int id = person({PHONE, PHONE}, 2);
	ASSERT_TRUE(CtContactsAgentUtil::setPreferenceSelectedContactsList(&id, 1));
	CtDetailView* view = show(id);
	SignalRecorder signals;
	ASSERT_TRUE(choose(DELETE));
	{
		// The write failure is active only while the Delete button is pressed; leaving the block
		// ends it before the checks.
		ct::db::ScopedWriteFailure diskFull(1);
		ASSERT_TRUE(clickPopupButton(DELETE));
	}
	// The failed delete still closes the question.
	EXPECT_EQ(nullptr, m_screen->findButton(ContactsCommon::translate(DELETE)));
	EXPECT_EQ(translated({"IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE"}), ScreenHarness::notices());
	reopenStore();
	EXPECT_TRUE(personExists(id));
	// After some time passes, the screen must still be on top and must not have closed.
	m_screen->pumpFor(0.7);
	EXPECT_EQ(view, m_screen->topView());
	// Both linked contacts are still loaded in the screen's data.
	EXPECT_EQ(2u, eina_list_count(view->getDetailData()->getContactsList()));
	EXPECT_EQ(std::vector<int>{id}, sharedWith());
	EXPECT_EQ(0, signals.count(CT_REGISTRY_KEY_PERSON_DELETED));

	// The same question again deletes.
	ASSERT_TRUE(choose(DELETE));
	ASSERT_TRUE(clickPopupButton(DELETE));
	EXPECT_FALSE(personExists(id));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
}

TEST_F(DetailActionsTest, LinkAsksThePickerForTheRoomLeftOfTenContacts)
{
	// The room is ten minus the linked count, never below zero: 1 gives 9, 10 and 12 give 0, and
	// -1 gives 10 with a linked count of 0.
	for (auto [linked, max] : {std::pair{1, "9"}, {10, "0"}, {12, "0"}, {-1, "10"}}) {
		// The request is owned by the test and destroyed after its extras are read.
		app_control_h request = CtDetailPersonActions(42).createLinkRequest(linked);
		ASSERT_NE(nullptr, request);
		Strings extras;
		for (const char* key : {"ct_selected_person_id", "ct_max", "person_linked_count"}) {
			char* value = nullptr;
			app_control_get_extra_data(request, key, &value);
			// A missing extra is recorded as an empty string so that the comparison still runs.
			extras.push_back(value ? value : "");
			free(value);
		}
		app_control_destroy(request);
		EXPECT_EQ((Strings{"42", max, std::to_string(std::max(linked, 0))}), extras) << linked;
	}

	int id = person({PHONE});
	show(id);
	ASSERT_TRUE(choose(LINK));
	auto* picker = dynamic_cast<CtContactPickerView*>(m_screen->topView());
	ASSERT_NE(nullptr, picker);
	// A single phone contact leaves room for nine more in the picker, which is opened for this
	// person.
	EXPECT_EQ((std::vector<int>{131, id, 9}), (std::vector<int>{picker->getLaunchType(), picker->getBasePersonId(), picker->getMaxCount()}));
}

TEST_F(DetailActionsTest, ChangesFromElsewhereCloseTheOpenMenuOrPopupSafely)
{
	// Deleted while the menu is open: the screen closes with its menu.
	int gone = person({PHONE});
	show(gone);
	ASSERT_FALSE(openMenu().empty());
	// The person is deleted by another process while the menu is open.
	ASSERT_TRUE(changeFromAnotherProcess([gone] { return contacts_db_delete_record(_contacts_person._uri, gone); }));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));

	// Unlinked while the delete question is open: the question goes, the
	// screen shows the person that is left, whose menu offers linking.
	std::vector<int> contacts;
	// contacts receives the ids of the two linked contacts; the second one is unlinked below.
	int id = person({PHONE, PHONE}, 2, &contacts);
	CtDetailView* view = show(id);
	ASSERT_TRUE(choose(DELETE));
	ASSERT_NE(nullptr, popup());
	ASSERT_TRUE(changeFromAnotherProcess([&] { return contacts_person_unlink_contact(id, contacts[1], nullptr); }));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return popup() == nullptr; }));
	// The menu is read only after the screen has rebuilt and finished building its rows.
	EXPECT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() > 0 && !view->isBuildingRows(); }));
	// One contact is left, so the menu matches the single-phone case.
	EXPECT_EQ(translated({EDIT, DELETE, SHARE, LINK}), openMenu());
	// The more key closes the menu before the screen is closed.
	m_screen->sendMoreKey();
	closeAll();

	// A linked contact's address book removed while the share popup is open.
	int withAccount = person({PHONE, ACCOUNT});
	view = show(withAccount);
	ASSERT_TRUE(choose(SHARE));
	// The account book's id is copied so the lambda can capture it by value.
	const int account = m_books[ACCOUNT];
	ASSERT_TRUE(changeFromAnotherProcess([account] { return contacts_db_delete_record(_contacts_address_book._uri, account); }));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return popup() == nullptr; }));
	EXPECT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() > 0 && !view->isBuildingRows(); }));
	// Removing the book leaves only the phone contact, so the delete question becomes the plain
	// one.
	EXPECT_EQ(1u, eina_list_count(view->getDetailData()->getContactsList()));
	ASSERT_TRUE(choose(DELETE));
	EXPECT_EQ(ContactsCommon::translate("IDS_PB_POP_THIS_CONTACT_WILL_BE_DELETED"), popupText());
}
