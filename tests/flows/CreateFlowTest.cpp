// A new contact made on the phone from the host's list, as a person makes it.
#include "CtAccessReader.h"
#include "FormFlow.h"
#include "PersonStore.h"
#include "SqliteFaultInjector.h"

#include <vconf.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace ct::test {
namespace {

using testing::HasSubstr;

// Form helpers for a new contact, plus a reader for the date popup that finds its three spinners
// under the popup's title, tells them apart by their text, and turns them with the mouse wheel.
class CreateFlow : public FormFlow {
protected:
	// Turns the spinners of the open date popup, as read on screen, to the
	// date given (the popup opens on today). The wheel turned downwards
	// lowers a spinner.
	void pickDate(int year, int month, int day)
	{
		// The spinners are found relative to this title, so the popup must be drawn before
		// anything is read.
		ASSERT_TRUE(hands().waitFor(tr("IDS_ST_BODY_SET_DATE"))) << seenText();
		// The year first: the day a month has depends on it.
		for (Field field : { Field::Year, Field::Month, Field::Day }) {
			// The spinners are read again for each field, because turning one can change what the
			// others show.
			std::vector<DrawnText> shown = __spinnerTexts();
			// Exactly three texts must lie under the title; any other count means the popup is not
			// laid out as expected.
			ASSERT_EQ(shown.size(), 3u) << seenText();
			for (const DrawnText& t : shown) {
				if (__fieldOf(t.text) != field)
					continue;
				// A month is drawn as its name, while a day or a year is drawn as digits; for
				// example, a month shown as "Sep" with 7 wanted gives a wheel turn of 9 - 7 = 2.
				int now = field == Field::Month ? __monthNumber(t.text) : std::atoi(t.text.c_str());
				int wanted = field == Field::Year ? year : field == Field::Month ? month : day;
				hands().wheel(t.centreX(), t.centreY(), now - wanted);
			}
		}
	}
	// The order of the fields, left to right, as the popup draws them.
	std::string fieldOrder()
	{
		// Each spinner, read left to right, adds one letter, so a popup drawing day, month and
		// year in that order gives "dmy".
		std::string order;
		for (const DrawnText& t : __spinnerTexts())
			order += "dmy"[static_cast<int>(__fieldOf(t.text))];
		return order;
	}

private:
	// Day, Month and Year are declared in this order because fieldOrder indexes "dmy" with their
	// values.
	enum class Field { Day, Month, Year };
	// A month shows its name, a year is past any day of a month.
	static Field __fieldOf(const std::string& text)
	{
		// For example, "Jul" is a month, a four-digit year is above 31 and so is a year, and "5"
		// is a day. This relies on the day being drawn without a leading zero-padded form above
		// 31, which cannot happen.
		return __monthNumber(text) ? Field::Month : std::atoi(text.c_str()) > 31 ? Field::Year : Field::Day;
	}
	// The date's fields as drawn, left to right, under the title between
	// their arrows.
	std::vector<DrawnText> __spinnerTexts()
	{
		// If the title is not found, every text is rejected and the result is empty.
		auto title = screen().find(tr("IDS_ST_BODY_SET_DATE"));
		std::vector<DrawnText> shown;
		for (const DrawnText& t : screen().seen())
			if (title && t.y > title->y + title->h && t.y < title->y + title->h + 100 && t.text != "\u25B2" &&
				t.text != "\u25BC")
				shown.push_back(t);
		std::sort(shown.begin(), shown.end(), [](const DrawnText& a, const DrawnText& b) { return a.x < b.x; });
		return shown;
	}
	static int __monthNumber(const std::string& name)
	{
		// These are English three-letter names, so months are recognised only in an English
		// layout.
		const char* const names[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
		for (int i = 0; i < 12; ++i)
			if (name == names[i])
				return i + 1;
		// 0 stands for "not a month name"; __fieldOf relies on this to fall through to day or
		// year.
		return 0;
	}
};

TEST_F(CreateFlow, EveryFieldTypedIsStoredAndShownOnTheDetailScreen)
{
	// The form is opened with the phone as its storage.
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	typeInto(tr("IDS_PB_BODY_PHONE_NUMBER_ABB"), "+44 7700 900777");
	// The typing that follows relies on the newly added row taking the focus.
	addRow(tr("IDS_PB_BUTTON_PHONE"));
	hands().type("030 1234567");
	addRow(tr("IDS_PB_BUTTON_EMAIL_ABB3"));
	hands().type("zoe@example.com");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_MORE")));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_EVENT_HEG_BIRTHDAY_ABB"))) << seenText();
	pickDate(1990, 7, 4);
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_SK_SET")));
	// A day off: the date shown in its row opens the popup again.
	ASSERT_TRUE(hands().tapText("July 4, 1990")) << seenText();
	pickDate(1990, 7, 5);
	shot("create-1-date");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_SK_SET")));
	// The picture left of the name.
	hands().tap(64, 126);
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_FROM_GALLERY_ABB2"))) << seenText();
	ASSERT_TRUE(hands().tapText("portrait-3.png")) << seenText();
	// The gallery list must close and the form must settle before the screenshot is taken.
	ASSERT_TRUE(hands().waitUntilGone("portrait-3.png")) << seenText();
	hands().pump().untilIdle();
	shot("create-2-form");

	saveAndWaitForDetail("Zoë Adler");
	shot("create-3-detail");
	for (const char* shown : { "+44 7700 900777", "030 1234567", "zoe@example.com", "Jul 5, 1990" })
		EXPECT_TRUE(hands().scrollTo(shown, TextMatch::Exact, 180, 500)) << shown << " is not on the detail screen\n" << seenText();
	std::string card = storedCard("Zoë Adler");
	// The first number typed is stored as the preferred mobile number, and the added one as a work
	// voice number; the birthday is written as year-month-day.
	EXPECT_THAT(card, HasSubstr("TEL;TYPE=CELL,PREF:+44 7700 900777\n"));
	EXPECT_THAT(card, HasSubstr("TEL;TYPE=WORK,VOICE:030 1234567\n"));
	EXPECT_THAT(card, HasSubstr("EMAIL;TYPE=INTERNET,HOME,PREF:zoe@example.com\n"));
	EXPECT_THAT(card, HasSubstr("BDAY:1990-07-05\n"));
	EXPECT_THAT(card, HasSubstr("PHOTO;"));
}

// The date popup stands its fields in the order the region writes a date.
TEST_F(CreateFlow, TheDatePopupFollowsTheRegionsOrderOfDayMonthAndYear)
{
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	// Each region is paired with the order, left to right, in which its date fields are expected.
	for (auto [region, order] : { std::pair { "de_DE.UTF-8", "dmy" }, { "en_US.UTF-8", "mdy" }, { "ja_JP.UTF-8", "ymd" } }) {
		SCOPED_TRACE(region);
		vconf_set_str(VCONFKEY_REGIONFORMAT, region);
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_MORE")));
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_EVENT_HEG_BIRTHDAY_ABB"))) << seenText();
		ASSERT_TRUE(hands().waitFor(tr("IDS_ST_BODY_SET_DATE"))) << seenText();
		EXPECT_EQ(order, fieldOrder()) << seenText();
		// The popup is cancelled and must be gone before the next region's popup opens, so only
		// one popup is read at a time.
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CANCEL")));
		ASSERT_TRUE(hands().waitUntilGone(tr("IDS_ST_BODY_SET_DATE"))) << seenText();
	}
	// The region is set back to en_US, because the date parsing and month names used elsewhere
	// assume English.
	vconf_set_str(VCONFKEY_REGIONFORMAT, "en_US.UTF-8");
}

TEST_F(CreateFlow, TheExpandedNameGrowsItsRowSoEveryPartCanBeTyped)
{
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	auto name = screen().find(tr("IDS_PB_BODY_NAME"));
	ASSERT_TRUE(name) << seenText();
	// The expand button right of the name.
	hands().tap(323, name->centreY());
	// A field tapped at once keeps the focus the expanded name would take.
	typeInto(tr("IDS_PB_BODY_PHONE_NUMBER_ABB"), "0301234");
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BODY_NAME_SUFFIX_ABB"))) << seenText();
	hands().pump().untilIdle();
	// The "5" must land in the number field, giving "03012345", which shows the focus stayed where
	// it was tapped.
	hands().type("5");
	EXPECT_EQ("03012345", screen().focusedEntryText().value_or("")) << seenText();
	hands().pump().untilIdle();
	shot("expanded-name");
	// Each name part, and the number below them, must be drawn in full once the rows have grown.
	for (const char* part : { "IDS_PB_BODY_TITLE_M_NAMEPREFIX", "IDS_PB_OPT_FIRST_NAME", "IDS_PB_BODY_MIDDLE_NAME_ABB",
			 "IDS_PB_BODY_LAST_NAME_ABB", "IDS_PB_BODY_NAME_SUFFIX_ABB" })
		EXPECT_TRUE(seenWhole(tr(part))) << tr(part) << " is not seen whole\n" << seenText();
	EXPECT_TRUE(seenWhole("03012345")) << seenText();
	typeInto(tr("IDS_PB_BODY_TITLE_M_NAMEPREFIX"), "Dr");
	typeInto(tr("IDS_PB_OPT_FIRST_NAME"), "Zoë");
	typeInto(tr("IDS_PB_BODY_LAST_NAME_ABB"), "Adler");
	typeInto(tr("IDS_PB_BODY_NAME_SUFFIX_ABB"), "PhD");
	shot("expanded-name-typed");
	saveAndWaitForDetail("Dr Zoë Adler, PhD");
	// The parts are stored in the N field in this order: last name, first name, an empty middle
	// name, prefix, then suffix.
	EXPECT_THAT(storedCard("Dr Zoë Adler, PhD"), HasSubstr("N:Adler;Zoë;;Dr;PhD\n"));
}

TEST_F(CreateFlow, BackAsksFirstCancelKeepsTheTextDiscardLeavesWithoutStoring)
{
	// The count is taken first, so discarding can be checked to store nothing.
	int persons = storedPersonCount();
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	// Untouched, Done does nothing.
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	EXPECT_TRUE(screen().shows(tr("IDS_PB_BODY_NAME"))) << seenText();
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	hands().pressBack();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_DISCARD_CHANGES_ABB"))) << seenText();
	shot("discard-question");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CANCEL"))) << seenText();
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_HEADER_DISCARD_CHANGES_ABB"))) << seenText();
	EXPECT_TRUE(screen().shows("Zoë Adler")) << seenText();

	hands().pressBack();
	// Back asks again, and Discard returns to the list, which is recognised by its Create button.
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_DISCARD_ABB"))) << seenText();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	EXPECT_FALSE(screen().shows("Zoë Adler")) << seenText();
	EXPECT_EQ(persons, storedPersonCount());
}

// A save the full disk refuses keeps the form, what was typed and what was
// stored; the next Done stores it.
TEST_F(CreateFlow, ASaveRefusedByAFullDiskKeepsTheTypedFormForAnotherTry)
{
	int persons = storedPersonCount();
	// The first pass creates a new contact and the second edits Anna; each is refused once and
	// then saved.
	for (bool edit : {false, true}) {
		SCOPED_TRACE(edit ? "edit" : "create");
		const std::string typed = edit ? "Anna Müller Jr" : "Zoë Adler";
		if (edit) {
			openEditFromDetail("Anna Müller");
			typeInto("Anna Müller", " Jr");
		} else {
			openNewContact(tr("IDS_PB_OPT_DEVICE"));
			typeInto(tr("IDS_PB_BODY_NAME"), typed);
		}
		{
			// The write failure lasts only as long as this block, so the later Done in
			// saveAndWaitForDetail can succeed.
			ct::db::ScopedWriteFailure full(1);
			ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
			EXPECT_TRUE(hands().waitFor(tr("IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE"))) << seenText();
		}
		EXPECT_TRUE(screen().shows(typed)) << seenText();
		// After the refusal, nothing has been stored: an edit has not renamed Anna yet, and a
		// create has added no person.
		if (edit)
			EXPECT_EQ(0, store::personNamed(typed));
		else
			EXPECT_EQ(persons, storedPersonCount());
		saveAndWaitForDetail(typed);
		EXPECT_GT(store::personNamed(typed), 0);
		hands().pressBack();
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	}
	// Only the create added a person; the edit renamed Anna, so her old name is gone.
	EXPECT_EQ(0, store::personNamed("Anna Müller"));
	EXPECT_EQ(persons + 1, storedPersonCount());
}

TEST_F(CreateFlow, ATapBesideTheStorageQuestionLeavesItAndKeepsTheFormOnThePhone)
{
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB"))) << seenText();
	// These two taps land above and below the storage popup, outside it.
	hands().tap(180, 20);
	hands().tap(180, 620);
	shot("storage-question-tapped-beside");
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB"))) << seenText();
	EXPECT_TRUE(screen().shows(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	saveAndWaitForDetail("Zoë Adler");
	// The form left open is a phone contact, and it stores exactly one name.
	EXPECT_EQ(1, storedChildCount("Zoë Adler", _contacts_contact.name));
}

TEST_F(CreateFlow, AnEmergencyContactRenamedFromANameInUseIsStoredWithItsEmergencyNumber)
{
	// As the emergency settings open the form: no storage question, the phone.
	ASSERT_TRUE(app().openScreen("emergency-contact"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BODY_NAME"))) << seenText();
	// The name takes the keyboard at once, as on any new contact.
	ASSERT_TRUE(hands().pump().until([&] { return screen().focusedEntryText().has_value(); }, 30)) << seenText();
	hands().pump().untilIdle();
	hands().type("Anna Müller");
	EXPECT_EQ("Anna Müller", screen().focusedEntryText().value_or("")) << seenText();
	typeInto(tr("IDS_PB_BODY_PHONE_NUMBER_ABB"), "+44 7700 900123");
	shot("emergency-contact");
	// A name already in use: Rename takes the keyboard back to the name.
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_RENAME_ABB4"))) << seenText();
	ASSERT_TRUE(hands().pump().until([&] { return screen().focusedEntryText() == std::string("Anna Müller"); }, 30))
			<< screen().focusedEntryText().value_or("<none>") << "\n" << seenText();
	hands().type(" Jr");
	EXPECT_TRUE(hands().waitFor("Anna Müller Jr")) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	// The number is stored on the renamed contact, and it is counted as one emergency number.
	EXPECT_THAT(storedCard("Anna Müller Jr"), HasSubstr(":+44 7700 900123\n"));
	EXPECT_EQ(1, storedEmergencyNumbers("Anna Müller Jr"));
}

TEST_F(CreateFlow, AnExistingContactPickedWhileTypingItsNameIsEditedWithoutTheEmptyRows)
{
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_MORE")));
	// An empty address row is added before the name is typed, so the test can check it is not
	// carried over.
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BODY_ADDRESS_ABB2"))) << seenText();
	typeInto(tr("IDS_PB_BODY_NAME"), "Hann");
	// Typing part of the name brings up a matching stored person; picking her and choosing Update
	// opens her edit form.
	ASSERT_TRUE(hands().waitFor("Hannah Schmidt")) << "no prediction\n" << seenText();
	shot("prediction");
	ASSERT_TRUE(hands().tapText("Hannah Schmidt")) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_ST_BUTTON_UPDATE_ABB4"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_OPT_EDIT"))) << seenText();
	EXPECT_TRUE(hands().waitFor("+49 89 9999 0000")) << seenText();
	shot("prediction-picked");
	// The address row added earlier must not follow into her form, so Done stores no address and
	// keeps her two numbers.
	EXPECT_FALSE(hands().scrollTo(tr("IDS_PB_BODY_ADDRESS_ABB2"))) << "the empty address row came along\n" << seenText();

	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	EXPECT_EQ(0, storedChildCount("Hannah Schmidt", _contacts_contact.address));
	EXPECT_EQ(2, storedChildCount("Hannah Schmidt", _contacts_contact.number));
}

TEST_F(CreateFlow, RowsLeftEmptyAreNotStored)
{
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	// The first number row (Mobile) is left untouched; the added row gets the only number; the
	// e-mail and address rows stay empty.
	addRow(tr("IDS_PB_BUTTON_PHONE"));
	hands().type("030 1234567");
	addRow(tr("IDS_PB_BUTTON_EMAIL_ABB3"));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_MORE")));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BODY_ADDRESS_ABB2"))) << seenText();
	shot("empty-rows");

	saveAndWaitForDetail("Zoë Adler");
	shot("empty-rows-detail");
	EXPECT_TRUE(screen().shows("030 1234567")) << seenText();
	// The first number row (Mobile), the e-mail and the address were left empty.
	for (const char* label : { "IDS_PB_OPT_MOBILE", "IDS_PB_OPT_HOME_ABB2" })
		EXPECT_FALSE(hands().scrollTo(tr(label), TextMatch::Exact, 180, 500)) << seenText();
	// As the only stored number, the work number becomes the preferred one.
	EXPECT_THAT(storedCard("Zoë Adler"), HasSubstr("TEL;TYPE=WORK,VOICE,PREF:030 1234567\n"));
	EXPECT_EQ(1, storedChildCount("Zoë Adler", _contacts_contact.number));
	EXPECT_EQ(0, storedChildCount("Zoë Adler", _contacts_contact.email));
	EXPECT_EQ(0, storedChildCount("Zoë Adler", _contacts_contact.address));
}

TEST_F(CreateFlow, NotesAndAddressesGrowTheirRowsToTheirText)
{
	const std::string note = "Met at the harbour\nLikes sailing\nCall after six\nAllergic to nuts\nOwes me a book";
	const std::string address = "Flat 3\n12 Harbour Road\nKingston\nJamaica";
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	addRow(tr("IDS_PB_BUTTON_NOTES"));
	hands().type(note);
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_MORE")));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BODY_ADDRESS_ABB2"))) << seenText();
	// Typing waits until the new address row holds the focus with an empty text.
	ASSERT_TRUE(hands().pump().until([&] { return screen().focusedEntryText() == std::string(); })) << seenText();
	hands().type(address);
	shot("long-note-and-address");
	// The note, the address and the phone button below them must each be scrolled to and drawn
	// uncut.
	for (const std::string& text : { note, address, tr("IDS_PB_BUTTON_PHONE") }) {
		ASSERT_TRUE(hands().scrollTo(text)) << seenText();
		EXPECT_TRUE(seenWhole(text)) << text << " is cut\n" << seenText();
	}

	// The address's type sits above its field and still opens its list.
	ASSERT_TRUE(hands().scrollTo(address)) << seenText();
	std::optional<DrawnText> shownAddress = screen().find(address);
	std::optional<DrawnText> type = screen().find(tr("IDS_PB_OPT_HOME_ABB2"));
	// The type label must be drawn above the address field; tapping it opens the list of types,
	// and Work is then chosen.
	ASSERT_TRUE(shownAddress && type && type->y < shownAddress->y) << seenText();
	hands().tap(type->centreX(), type->centreY());
	ASSERT_TRUE(hands().pump().until([this] { return !typeListChoices().empty(); })) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_WORK"))) << seenText();
	EXPECT_TRUE(hands().pump().until([this] { return typeListChoices().empty() && screen().shows(tr("IDS_PB_OPT_WORK")); })) << seenText();

	// The note's name beside it takes a tap to its field.
	ASSERT_TRUE(hands().scrollTo(note)) << seenText();
	std::optional<DrawnText> shownNote = screen().find(note);
	ASSERT_TRUE(shownNote) << seenText();
	std::optional<DrawnText> label;
	// The Notes label is looked for to the left of the note field, within its height and up to 8
	// px above its top.
	for (const DrawnText& text : screen().seen())
		if (text.text == tr("IDS_PB_BUTTON_NOTES") && text.x < shownNote->x && text.y >= shownNote->y - 8
				&& text.y < shownNote->y + shownNote->h)
			label = text;
	ASSERT_TRUE(label) << seenText();
	// Tapping the label moves the focus into the note field, which holds the full note.
	hands().tap(label->centreX(), label->centreY());
	EXPECT_TRUE(hands().pump().until([&] { return screen().focusedEntryText() == note; })) << seenText();
}

// The language is changed in the settings while the form is open.
TEST_F(CreateFlow, ALanguageChosenWhileTheFormIsOpenRelabelsItAndKeepsWhatWasTyped)
{
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	const char* const relabelled[] = {"IDS_TPLATFORM_ACBUTTON_DONE_ABB", "IDS_PB_BODY_PHONE_NUMBER_ABB", "IDS_PB_BUTTON_NOTES",
		"IDS_PB_OPT_MOBILE"};
	std::vector<std::string> english;
	// The English labels are kept before the switch, to compare each with its German label.
	for (const char* id : relabelled)
		english.push_back(tr(id));

	ASSERT_EQ(0, vconf_set_str(VCONFKEY_LANGSET, "de_DE.UTF-8"));
	// The setting's change reaches the application on its main loop.
	ASSERT_TRUE(hands().pump().until([&] { return tr(relabelled[0]) != english[0]; }));
	for (size_t i = 0; i < english.size(); ++i) {
		const std::string german = tr(relabelled[i]);
		// Each label must differ in German, be drawn in German, and no longer be drawn in English.
		ASSERT_NE(english[i], german) << relabelled[i];
		EXPECT_TRUE(hands().waitFor(german)) << german << "\n" << seenText();
		EXPECT_FALSE(screen().shows(english[i])) << seenText();
	}
	EXPECT_TRUE(screen().shows("Zoë Adler")) << seenText();
	// A screen reader reads the drawn buttons in German too.
	const std::string read = CtAccessReader::readAloud(window());
	for (const char* id : {"IDS_TPLATFORM_ACBUTTON_DONE_ABB", "IDS_TPLATFORM_ACBUTTON_CANCEL_ABB", "IDS_PB_BUTTON_NOTES"})
		EXPECT_THAT(read, HasSubstr(tr(id))) << read;
	shot("form-in-german");
	// English is restored, and the labels are waited for until they come back, so later tests see
	// English.
	vconf_set_str(VCONFKEY_LANGSET, "en_US.UTF-8");
	EXPECT_TRUE(hands().waitFor(english[0])) << seenText();
	// The phone field, not tapped yet, shows its grey guide in English again.
	EXPECT_TRUE(hands().waitFor(english[1])) << seenText();
}

} // namespace
} // namespace ct::test
