// The share-fields screen, headless: the text Done returns through the
// gadget and the preview that shows it, Cancel, and how the screen follows
// changes of the person. (The title's count and Done waiting for a mark are
// the share-fields flow's.)
#include "../data/detail/ScreenStoreTest.h"

#include "ContactsDetails.h"
#include "CtDetailData.h"
#include "CtView.h"
#include "CtDetailViewBasicInfoItem.h"
#include "CtShareContactView.h"
#include "CtShareContactViewItem.h"
#include "PointerDriver.h"
#include "ScreenHarness.h"
#include "UiGadget.h"

using namespace ct::test;

namespace {

// Each test runs on a 360 by 640 screen over the store fixture, with the share screen and the
// gadget that hears its answer held as members.
class CtShareContactViewTest : public ScreenStoreTest {
protected:
	CtShareContactViewTest() : ScreenStoreTest(360, 640) {}
	void SetUp() override
	{
		ScreenStoreTest::SetUp();
		// English is set so that the expected labels and titles ("Home", "Studio", "Birthday", "2
		// selected") match the screen's strings.
		CtView::changeLanguage("en_US.UTF-8");
	}
	void TearDown() override
	{
		// The screen is dropped first, then the gadget, and only then the base fixture tears down
		// the store.
		m_screen.reset();
		m_gadget.reset();
		ScreenStoreTest::TearDown();
	}

	// The request may be null or point at a gadget that is already gone; later tests use both
	// cases.
	CtShareContactView* open(int personId, CtLaunchRequest* request)
	{
		auto* view = static_cast<CtShareContactView*>(createCtShareContactView(personId, request));
		EXPECT_TRUE(m_screen->push(view));
		return view;
	}
	// Opens the screen for a new caller: a gadget hears one answer.
	CtShareContactView* open(int personId)
	{
		// Each call makes a new gadget and replaces the one from the last call, so only the newest
		// gadget receives Done's answer.
		m_gadget = std::make_unique<ct::ug::UiGadget>("share-fields");
		m_request.ug = m_gadget->handle();
		return open(personId, &m_request);
	}

	static auto rows(CtShareContactView* view) { return ScreenHarness::rowsOf<CtShareContactViewItem>(view->getGenlist()); }
	// The field row whose value is `value`.
	static CtShareContactViewItem* rowOf(CtShareContactView* view, const std::string& value)
	{
		// The first row whose share value matches is returned. A multi-line value is matched as
		// one string: the address is "Springfield\n1 Main St & <Co>", with the locality before the
		// street.
		for (auto* row : rows(view))
			if (row->getShareValue() == value)
				return row;
		// The failure is recorded without stopping the test, and null is returned.
		ADD_FAILURE() << "no row " << value;
		return nullptr;
	}
	// A null row is skipped, because rowOf has already reported it.
	static void mark(CtShareContactViewItem* row) { if (row) ScreenHarness::selectItem(row->getElmObjectItem()); }
	static Evas_Object* titleButton(CtShareContactView* view, const char* part)
	{
		return elm_object_item_part_content_get(view->getNaviItem(), part);
	}
	static Evas_Object* done(CtShareContactView* view) { return titleButton(view, "title_right_btn"); }
	// Title, and whether Done can be pressed.
	static std::pair<std::string, bool> titleState(CtShareContactView* view)
	{
		// The title text is paired with whether Done is enabled, so one comparison checks both,
		// for example {"2 selected", true}.
		return {ScreenHarness::naviText(view), !ScreenHarness::isDisabled(done(view))};
	}
	static bool isChecked(CtShareContactViewItem* row)
	{
		// The check is reached through the row's icon layout. If either part is missing, the row
		// counts as unchecked.
		Evas_Object* layout = elm_object_item_part_content_get(row->getElmObjectItem(), "elm.icon.2");
		Evas_Object* check = layout ? elm_object_part_content_get(layout, "elm.swallow.content") : nullptr;
		return check && elm_check_state_get(check);
	}

	// Presses Done and returns the text the gadget received ("" for none).
	std::string pressDone(CtShareContactView* view)
	{
		// Done must close every view and leave exactly one result. The shared text is read under
		// the "person_info" key.
		EXPECT_TRUE(ScreenHarness::click(done(view)));
		EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
		EXPECT_EQ(1u, m_gadget->results().size());
		return m_gadget->results().empty() ? "" : m_gadget->resultValue(0, "person_info");
	}

	// Mina: two numbers, an e-mail, an address, a work web site, a birthday and a note.
	int storeMina(int* contactId = nullptr)
	{
		// Mina has seven field rows: a cell number, a number with the custom label "Studio", an
		// e-mail, a work address, a work web site, a birthday and a note.
		contacts_record_h contact = newContact(0, "Mina");
		addNumber(contact, "010-1111-2222", CONTACTS_NUMBER_TYPE_CELL);
		addNumber(contact, "02-333-4444", CONTACTS_NUMBER_TYPE_CUSTOM, "Studio");
		addEmail(contact, "mina@example.com");
		contacts_record_h address = addText(contact, _contacts_contact.address, _contacts_address._uri,
				_contacts_address.street, "1 Main St & <Co>");
		contacts_record_set_str(address, _contacts_address.locality, "Springfield");
		contacts_record_set_int(address, _contacts_address.type, CONTACTS_ADDRESS_TYPE_WORK);
		contacts_record_set_int(addText(contact, _contacts_contact.url, _contacts_url._uri, _contacts_url.url,
				"mina.example.com"), _contacts_url.type, CONTACTS_URL_TYPE_WORK);
		contacts_record_h event = addChild(contact, _contacts_contact.event, _contacts_event._uri);
		// The date is stored as the integer 19900315. Only the year "1990" is looked for in the
		// shared text, not a formatted date.
		contacts_record_set_int(event, _contacts_event.date, 19900315);
		contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
		addText(contact, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, "Met at the fair");
		// store gives the contact id, which is passed out when asked for. The screen is opened
		// with the person id from personOf.
		int id = store(contact);
		if (contactId)
			*contactId = id;
		return personOf(id);
	}

	std::unique_ptr<ct::ug::UiGadget> m_gadget;
	// The request is a member, so the pointer handed to the screen stays valid for as long as the
	// screen is open.
	CtLaunchRequest m_request;
};

// The birthday row is found by its kind rather than by its value, because its value is a formatted
// date.
TEST_F(CtShareContactViewTest, DoneReturnsTheNameAndEachMarkedFieldAsLines)
{
	CtShareContactView* view = open(storeMina());
	// Marked in reverse: the text keeps the list order, as plain text without
	// markup escapes or markup line breaks.
	mark(ScreenHarness::rowsWhere<CtShareContactViewItem>(view->getGenlist(),
		[](CtShareContactViewItem* row) { return row->getKind() == _contacts_event._uri; }).at(0));
	for (const char* value : {"Springfield\n1 Main St & <Co>", "mina@example.com", "02-333-4444"})
		mark(rowOf(view, value));
	std::string preview = view->getPreviewText();
	std::string text = pressDone(view);
	EXPECT_EQ(preview, text);
	// Position 0 means the text starts with this exact prefix: name, Studio number, Home e-mail,
	// Work address, Birthday. It is in list order, not marking order, and "&" and "<Co>" appear
	// raw.
	EXPECT_EQ(0u, text.find("Mina\nStudio\n02-333-4444\nHome\nmina@example.com\nWork\nSpringfield\n1 Main St & <Co>\nBirthday\n")) << text;
	EXPECT_NE(std::string::npos, text.find("1990"));
	EXPECT_TRUE(m_gadget->isDestroyRequested());
}

TEST_F(CtShareContactViewTest, CancelTheBackKeyOrThePersonDeletedReturnNothingAndCloseTheGadget)
{
	// Each way of leaving gets its own stored Mina and a new gadget, so results from one round
	// cannot leak into the next.
	for (const char* how : {"cancel", "back", "deleted"}) {
		SCOPED_TRACE(how);
		int personId = storeMina();
		CtShareContactView* view = open(personId);
		mark(rowOf(view, "010-1111-2222"));
		// The pointer is compared as a std::string so that the texts are compared, not the
		// addresses of the literals.
		if (how == std::string("cancel"))
			EXPECT_TRUE(ScreenHarness::click(titleButton(view, "title_left_btn")));
		else if (how == std::string("back"))
			m_screen->sendBackKey();
		else
			ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, personId));
		// Deleting the shown person must close the screen in the same way as Cancel and the back
		// key do.
		EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
		EXPECT_TRUE(m_gadget->results().empty());
		EXPECT_TRUE(m_gadget->isDestroyRequested());
	}
}

// A marked field removed elsewhere leaves the count.
TEST_F(CtShareContactViewTest, OnlyChangesOfTheShownPersonRebuildAndMarksOfRemainingFieldsStay)
{
	int contactId = 0;
	int personId = storeMina(&contactId);
	int otherContactId = 0;
	addSimplePerson("Other", &otherContactId);
	CtShareContactView* view = open(personId);
	mark(rowOf(view, "02-333-4444"));
	mark(rowOf(view, "Met at the fair"));

	// The other person's change is made first. After the first rebuild and idle, exactly one
	// rebuild has happened, so only Mina's change caused one.
	addNumberToStoredContact(otherContactId, "030-000-0000");
	addNumberToStoredContact(contactId, "010-9999-0000");
	ASSERT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() > 0; }));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(1, view->getRebuildCount());
	// There are eight field rows: Mina's seven plus the new number. The name row has another type
	// and is not counted.
	EXPECT_EQ(8u, rows(view).size());
	EXPECT_TRUE(rowOf(view, "Met at the fair")->isMarked());
	EXPECT_TRUE(isChecked(rowOf(view, "02-333-4444")));
	EXPECT_FALSE(isChecked(rowOf(view, "010-1111-2222")));
	EXPECT_EQ(std::make_pair(std::string("2 selected"), true), titleState(view));
	// A note is shared without a label line. The Studio number keeps its custom label.
	EXPECT_EQ("Mina\nStudio\n02-333-4444\nMet at the fair\n", view->getPreviewText());

	// The stored contact is read back, its note child is removed and destroyed, and the contact is
	// updated and freed, as another program would do it.
	contacts_record_h contact = nullptr;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(_contacts_contact._uri, contactId, &contact));
	contacts_record_h note = nullptr;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_record_get_child_record_at_p(contact, _contacts_contact.note, 0, &note));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_record_remove_child_record(contact, _contacts_contact.note, note));
	contacts_record_destroy(note, true);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(contact));
	contacts_record_destroy(contact, true);
	// The second rebuild drops the removed note's mark, so the title goes from 2 to 1 selected and
	// Done stays enabled.
	ASSERT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() > 1; }));
	EXPECT_EQ(std::make_pair(std::string("1 selected"), true), titleState(view));
	EXPECT_EQ("Mina\nStudio\n02-333-4444\n", pressDone(view));
}

// The first rows come with the screen and the rest once it is drawn; a
// rebuild keeps the mark of a row that is still to come, and counts it.
TEST_F(CtShareContactViewTest, RowsBeyondTheFirstFrameFollowAndKeepTheirMarks)
{
	// The thirty numbers run from 0100000100 to 0100000129, more than fit in the first frame.
	contacts_record_h contact = newContact(0, "Many");
	for (int i = 0; i < 30; ++i)
		addNumber(contact, ("0100000" + std::to_string(100 + i)).c_str(), CONTACTS_NUMBER_TYPE_CELL);
	int contactId = store(contact);
	CtShareContactView* view = open(personOf(contactId));
	ASSERT_TRUE(m_screen->pumpUntil([view] { return !view->isAddingRows(); }));
	ASSERT_EQ(30u, rows(view).size());
	// The last number is marked, a row that a rebuild will only add again later.
	mark(rowOf(view, "0100000129"));

	// The title and preview are read before the rows finish adding again. The mark of the row that
	// is not yet back is already counted.
	addNumberToStoredContact(contactId, "010-9999-0000");
	ASSERT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() > 0; }));
	EXPECT_EQ(std::make_pair(std::string("1 selected"), true), titleState(view));
	EXPECT_EQ("Many\nMobile\n0100000129\n", view->getPreviewText());
	ASSERT_TRUE(m_screen->pumpUntil([view] { return !view->isAddingRows(); }));
	EXPECT_EQ(31u, rows(view).size());
	EXPECT_TRUE(rowOf(view, "0100000129")->isMarked());
	EXPECT_EQ("Many\nMobile\n0100000129\n", pressDone(view));
}

TEST_F(CtShareContactViewTest, AChangeArrivingWithAFavouriteTapIsNotLost)
{
	int contactId = 0;
	int personId = storeMina(&contactId);
	CtShareContactView* view = open(personId);
	mark(rowOf(view, "mina@example.com"));
	// Running to idle draws the name row, so its favourite star has a real size and position.
	m_screen->pumpUntilIdle();
	auto* name = ScreenHarness::rowsOf<CtDetailViewBasicInfoItem>(view->getGenlist()).at(0);
	Evas_Object* star = name->getFavoriteIcon();
	ASSERT_NE(nullptr, star);
	Evas_Coord x, y, w, h;
	evas_object_geometry_get(star, &x, &y, &w, &h);
	// The tap does not settle, so the favourite's change notification is still unheard when the
	// number is added next.
	PointerDriver(m_screen->win()).tap(x + w / 2, y + h / 2, PointerDriver::Settle::No);
	ASSERT_TRUE(name->isFavorite());
	// Another program adds a number before the tap's notification is heard.
	addNumberToStoredContact(contactId, "010-9999-0000");

	// The screen counts as caught up once it has rebuilt and shows eight rows, the new number
	// included.
	ASSERT_TRUE(m_screen->pumpUntil([view] { return view->getRebuildCount() > 0 && rows(view).size() == 8; }));
	EXPECT_TRUE(CtDetailData(personId).isFavorite());
	EXPECT_TRUE(rowOf(view, "mina@example.com")->isMarked());
	EXPECT_EQ(std::make_pair(std::string("1 selected"), true), titleState(view));
}

TEST_F(CtShareContactViewTest, MissingPersonsAndMissingRequestsGiveQuietScreens)
{
	// None of these ids is stored. Each gives an empty list, "0 selected", a disabled Done and
	// empty text.
	for (int personId : {0, -4, 9999}) {
		CtShareContactView* view = open(personId);
		EXPECT_TRUE(rows(view).empty()) << personId;
		EXPECT_EQ(std::make_pair(std::string("0 selected"), false), titleState(view));
		EXPECT_EQ("", view->composeText());
		view->popOut();
		m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; });
	}

	// Without a request the text has nobody to go to; the screen still closes.
	CtShareContactView* view = open(storeMina(), nullptr);
	mark(rowOf(view, "mina@example.com"));
	EXPECT_TRUE(ScreenHarness::click(done(view)));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
	EXPECT_TRUE(m_gadget->results().empty());
	// A gadget that is gone already is not an error for the screen.
	CtLaunchRequest stale;
	// The handle is copied before the gadget is destroyed, which leaves the request pointing at a
	// gadget that no longer exists.
	stale.ug = m_gadget->handle();
	m_gadget.reset();
	view = open(storeMina(), &stale);
	mark(rows(view).at(0));
	EXPECT_TRUE(ScreenHarness::click(done(view)));
	EXPECT_TRUE(m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; }));
}

} // namespace
