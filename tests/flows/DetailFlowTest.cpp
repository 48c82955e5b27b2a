// A person's detail screen, reached and used as a person does from the list.
#include "HostFlow.h"
#include "LogSink.h"
#include "PersonStore.h"
#include "SqliteFaultInjector.h"

#include <algorithm>
#include <cstring>

#include <contacts.h>
#include <vconf.h>

namespace ct::test {
namespace {

const char* const kChloe = "Chloé Dubois";
const char* const kChloesNumber = "+33 1 42 68 53 00";

// A number as dialled: without the blanks and dashes that only format it.
std::string dialled(std::string number)
{
	number.erase(std::remove_if(number.begin(), number.end(), [](char c) { return c == ' ' || c == '-'; }), number.end());
	return number;
}

// Gives the demo contact of `name` a note of `text`.
void addNote(const char* name, const std::string& text)
{
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	contacts_list_h list = nullptr;
	contacts_filter_create(_contacts_contact._uri, &filter);
	contacts_filter_add_str(filter, _contacts_contact.display_name, CONTACTS_MATCH_EXACTLY, name);
	contacts_query_create(_contacts_contact._uri, &query);
	contacts_query_set_filter(query, filter);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_records_with_query(query, 0, 1, &list));
	contacts_record_h contact = nullptr;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_list_get_current_record_p(list, &contact));
	contacts_record_h note = nullptr;
	contacts_record_create(_contacts_note._uri, &note);
	contacts_record_set_str(note, _contacts_note.note, text.c_str());
	contacts_record_add_child_record(contact, _contacts_contact.note, note);
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(contact));
	contacts_list_destroy(list, true);
	contacts_query_destroy(query);
	contacts_filter_destroy(filter);
}

TEST_F(HostFlow, CallMessageCopyAndShareFromTheDetailScreen)
{
	ct::log::clear();
	ASSERT_TRUE(openPerson(kChloe)) << seenText();
	std::vector<Box> actions = buttonsBeside(kChloesNumber);
	ASSERT_EQ(2u, actions.size()) << seenText();

	// One tap, one call; the message button answers at once, notice or not.
	hands().tap(actions[0].centreX(), actions[0].centreY());
	EXPECT_TRUE(hands().waitFor(std::string("Call: tel:") + kChloesNumber)) << seenText();
	hands().tap(actions[1].centreX(), actions[1].centreY());
	EXPECT_TRUE(hands().waitFor(std::string("Message: ") + kChloesNumber)) << seenText();
	shot("detail-message-notice");
	EXPECT_EQ(std::vector<std::string>({std::string("Call: tel:") + kChloesNumber, std::string("Message: ") + kChloesNumber}),
		notices());
	EXPECT_EQ(std::vector<std::string>{"Contacts_detail"}, store::usageExtras("PH01"));
	EXPECT_EQ(std::vector<std::string>{"Contacts_detail"}, store::usageExtras("PH03"));
	EXPECT_FALSE(ct::log::contains("unknown theme colour"));

	ASSERT_TRUE(hands().longPressText(kChloesNumber)) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_OPT_VIEW_COPY"))) << seenText();
	shot("detail-copy-popup");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_VIEW_COPY")));
	EXPECT_TRUE(hands().waitUntilGone(tr("IDS_PB_OPT_VIEW_COPY"))) << seenText();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_TPOP_COPIED_TO_CLIPBOARD"))) << seenText();
	EXPECT_EQ(kChloesNumber, clipboardText());

	// The share target gets the stored person as a card, or her fields as text.
	struct Share {
		const char* entryId;
		const char* caption;
		const char* shotName;
	};
	const Share shares[] = {
		{"IDS_PB_OPT_VCARD_HVCF_ABB", "This contact would be sent as a vCard.", "detail-shared-as-card"},
		{"IDS_PB_OPT_TEXT", "This text would be sent.", "detail-shared-as-text"},
	};
	for (const auto& [entryId, caption, shotName] : shares) {
		ASSERT_TRUE(hands().waitFor(kChloe)) << seenText();
		ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_SHARE"));
		ASSERT_TRUE(hands().waitFor(tr(entryId))) << seenText();
		shot("detail-share-as");
		ASSERT_TRUE(hands().tapText(tr(entryId)));
		ASSERT_TRUE(hands().waitFor(caption)) << seenText();
		EXPECT_TRUE(screen().shows(kChloe, TextMatch::Contains)) << seenText();
		EXPECT_TRUE(screen().shows(kChloesNumber, TextMatch::Contains)) << seenText();
		shot(shotName);
		hands().pressBack();
	}
}

// A messenger id and a related person's name show under their types, and a
// long press copies them.
TEST_F(HostFlow, AMessengerIdAndARelatedPersonAreShownUnderTheirTypesAndCopied)
{
	const struct {
		const char* person;
		const char* type;
		const char* text;
	} rows[] = {{"Diego Fernández", "Hangouts", "diego.fdz"}, {"Иван Петров", "IDS_PB_OPT_SPOUSE", "Мария Петрова"}};
	for (const auto& [person, type, text] : rows) {
		ASSERT_TRUE(openPerson(person)) << seenText();
		ASSERT_TRUE(hands().scrollTo(text)) << seenText();
		auto shown = screen().find(text);
		auto label = screen().find(strncmp(type, "IDS_", 4) == 0 ? tr(type) : type);
		ASSERT_TRUE(label) << type << "\n" << seenText();
		EXPECT_LT(label->y, shown->y) << "the type stands over the text\n" << seenText();
		ASSERT_TRUE(hands().longPressText(text)) << seenText();
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_VIEW_COPY"))) << seenText();
		EXPECT_TRUE(hands().waitFor(tr("IDS_PB_TPOP_COPIED_TO_CLIPBOARD"))) << seenText();
		// (The clipboard is not read back: the toolkit's buffer engine frees
		// a second read in one process twice. The row draws the text it copies.)
		hands().pressBack();
		ASSERT_TRUE(hands().waitUntilGone(text)) << seenText();
	}
}

// Emma is three linked contacts: Undo brings back the same person, the same
// contacts and their fields.
TEST_F(HostFlow, DeletingFromTheMoreMenuTakesThePersonOffTheListAndUndoBringsHerBack)
{
	const char* emma = "Emma Johansson";
	int personId = store::personNamed(emma);
	ASSERT_GT(personId, 0);
	std::vector<int> contacts = store::contactsOf(personId);
	std::vector<std::string> numbers = store::numbersOf(personId);
	ASSERT_EQ(3u, contacts.size());
	ASSERT_TRUE(openPerson(emma)) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_BUTTON_DELETE_ABB4"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_POP_THIS_CONTACT_AND_ALL_ITS_LINKED_CONTACTS_WILL_BE_DELETED"))) << seenText();
	ASSERT_TRUE(tapLast(tr("IDS_PB_BUTTON_DELETE_ABB4")));

	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	ASSERT_TRUE(hands().waitFor("Emma Johansson deleted")) << seenText();
	shot("detail-deleted-undo-toast");
	EXPECT_EQ(0, store::personNamed(emma));
	EXPECT_TRUE(screen().shows("Anna Müller")) << seenText();
	EXPECT_FALSE(screen().shows(emma)) << seenText();

	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_UNDO"))) << seenText();
	ASSERT_TRUE(hands().waitFor(emma)) << seenText();
	EXPECT_FALSE(screen().shows(tr("IDS_PB_BUTTON_UNDO"))) << seenText();
	EXPECT_EQ(personId, store::personNamed(emma));
	EXPECT_EQ(contacts, store::contactsOf(personId));
	EXPECT_EQ(numbers, store::numbersOf(personId));
	ASSERT_TRUE(openPerson(emma)) << seenText();
	EXPECT_TRUE(hands().waitFor("+46 8 123 456 78")) << seenText();
}

// Unlinking one of Emma's contacts says so, and Undo links it back into her.
TEST_F(HostFlow, UndoPutsAnUnlinkedContactBackIntoThePerson)
{
	const char* emma = "Emma Johansson";
	int personId = store::personNamed(emma);
	std::vector<int> contacts = store::contactsOf(personId);
	ASSERT_EQ(3u, contacts.size());
	ASSERT_TRUE(openPerson(emma)) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_MANAGE_LINKED_CONTACTS_ABB2"));
	ASSERT_TRUE(hands().waitFor("Emma J.")) << seenText();
	ASSERT_TRUE(hands().tapText("Emma J."));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_TPOP_CONTACT_UNLINKED"))) << seenText();
	ASSERT_TRUE(hands().waitUntilGone("Emma J.")) << seenText();
	EXPECT_EQ(2u, store::contactsOf(personId).size());

	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_UNDO"))) << seenText();
	ASSERT_TRUE(hands().waitFor("Emma J.")) << seenText();
	EXPECT_EQ(contacts, store::contactsOf(personId));
	EXPECT_EQ(0, store::personNamed("Emma J."));
}

// A SIM person whose card was switched off since is asked about, and kept on
// the phone when the person says so.
TEST_F(HostFlow, UndoingTheDeleteOfASimPersonWithoutItsCardAsksToKeepItOnThePhone)
{
	const char* taxi = "Taxi";
	int personId = store::personNamed(taxi);
	ASSERT_GT(personId, 0);
	ASSERT_TRUE(openPerson(taxi)) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_BUTTON_DELETE_ABB4"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_POP_THIS_CONTACT_WILL_BE_DELETED"))) << seenText();
	ASSERT_TRUE(tapLast(tr("IDS_PB_BUTTON_DELETE_ABB4")));
	ASSERT_TRUE(hands().waitFor("Taxi deleted")) << seenText();
	ASSERT_EQ(0, vconf_set_int("db/telephony/sim_power_state1", 0));

	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_UNDO"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_SIM_CARD_NOT_AVAILABLE"))) << seenText();
	shot("detail-undo-sim-missing");
	EXPECT_EQ(0, store::personNamed(taxi));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_KEEP_ON_PHONE"))) << seenText();
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_HEADER_SIM_CARD_NOT_AVAILABLE"))) << seenText();
	ASSERT_TRUE(hands().scrollTo(taxi)) << seenText();
	EXPECT_EQ(personId, store::personNamed(taxi));
	EXPECT_EQ(std::vector<std::string>{"+44 20 7946 0000"}, store::numbersOf(personId));
}

// The more menu hangs from the ⋯ button, whether tapped or opened with the
// more key.
TEST_F(HostFlow, MoreMenuOpensUnderTheMoreButton)
{
	ASSERT_TRUE(openPerson(kChloe)) << seenText();
	std::optional<Box> more = moreButton();
	ASSERT_TRUE(more);
	for (bool byKey : {false, true}) {
		if (byKey)
			hands().pressMore();
		else
			hands().tap(more->centreX(), more->centreY());
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_OPT_EDIT"))) << seenText();
		std::optional<DrawnText> first = screen().find(tr("IDS_PB_OPT_EDIT"));
		EXPECT_GE(first->y, more->y + more->h) << "key " << byKey;
		EXPECT_LT(first->y, more->y + more->h + 60) << "key " << byKey;
		EXPECT_GT(first->x + first->w, more->x - 200) << "key " << byKey;
		shot(byKey ? "detail-more-menu-by-key" : "detail-more-menu");
		hands().pressBack();
		ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_OPT_EDIT"))) << seenText();
	}
}

// Where each row's texts lie, the numbers themselves aside.
std::vector<std::pair<std::string, int>> rowTops(const DrawnTexts& screen)
{
	std::vector<std::pair<std::string, int>> tops;
	for (const DrawnText& t : screen.seen()) {
		if (t.text.rfind("+", 0) != 0)
			tops.emplace_back(t.text, t.y);
	}
	return tops;
}

// The screen refreshed after an edit lays its rows out as the first one
// did, picture and all, however often it is refreshed.
TEST_F(HostFlow, AfterEditsTheDetailScreenKeepsItsLayout)
{
	const char* anna = "Anna Müller";
	ASSERT_TRUE(openPerson(anna)) << seenText();
	auto firstLayout = rowTops(screen());
	for (const char* digit : {"1", "2"}) {
		std::string number = store::numbersOf(store::personNamed(anna)).at(0);
		ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_EDIT")) << seenText();
		ASSERT_TRUE(hands().waitFor(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
		hands().pump().untilIdle();
		ASSERT_TRUE(hands().tapText(number)) << seenText();
		hands().pressKey("End");
		hands().type(digit);
		ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB")));
		ASSERT_TRUE(hands().waitUntilGone(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
		std::string typed = store::numbersOf(store::personNamed(anna)).at(0);
		ASSERT_EQ(dialled(number) + digit, dialled(typed));
		// A second edit soon after the first is shown when the screen's quiet spell ends.
		ASSERT_TRUE(hands().waitFor(typed)) << seenText();
		hands().pump().untilIdle();
		EXPECT_EQ(firstLayout, rowTops(screen())) << "after typing " << digit << "\n" << seenText();
	}
	shot("detail-after-edits");
}

TEST_F(HostFlow, EditingALinkedPersonInTabsSavesTheChangedContact)
{
	const char* emma = "Emma Johansson";
	ASSERT_TRUE(openPerson(emma)) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_EDIT"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	// One tab per linked contact; the second one holds the work number.
	std::vector<DrawnText> tabs;
	for (const DrawnText& t : screen().seen()) {
		if (t.y < 100 && t.text == "Device")
			tabs.push_back(t);
	}
	ASSERT_EQ(3u, tabs.size()) << seenText();
	hands().pump().untilIdle();
	shot("edit-tabs");
	hands().tap(tabs[1].centreX(), tabs[1].centreY());
	ASSERT_TRUE(hands().waitFor("+46 8 555 000 11")) << seenText();
	hands().pump().untilIdle();
	ASSERT_TRUE(hands().tapText("+46 8 555 000 11"));
	hands().pressKey("End");
	hands().type("9");
	shot("edit-tabs-second");
	{
		// A full disk refuses the save: the tabs stay, with what was typed.
		ct::db::ScopedWriteFailure full(1);
		ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB")));
		EXPECT_TRUE(hands().waitFor(tr("IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE"))) << seenText();
	}
	EXPECT_EQ("+46855500011", dialled(store::numbersOf(store::personNamed(emma)).at(1)));
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();

	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	std::vector<std::string> numbers = store::numbersOf(store::personNamed(emma));
	ASSERT_EQ(2u, numbers.size());
	EXPECT_EQ("+46 8 123 456 78", numbers[0]);
	EXPECT_EQ("+468555000119", dialled(numbers[1]));
	EXPECT_TRUE(hands().waitFor(numbers[1])) << seenText();
	shot("edit-tabs-saved");
}

// A note of a megabyte opens like a short one, showing its start; the rest
// is read on a screen of its own.
TEST_F(HostFlow, ALongNoteShowsItsStartAndReadMoreShowsTheRest)
{
	std::string note = "Logbook\n";
	for (int line = 1; line <= 12; ++line)
		note += "Day " + std::to_string(line) + ": calm sea.\n";
	note += "Whale sighted off the bow\n";
	while (note.size() < 1024 * 1024)
		note += "Wind from the west, steady. ";
	addNote("Emma Johansson", note);
	hands().pump().untilIdle(); // the list's own reading of the change
	ASSERT_TRUE(hands().tapText("Emma Johansson"));
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	ASSERT_TRUE(hands().scrollTo(tr("IDS_PB_BUTTON_READ_MORE"), TextMatch::Contains)) << seenText();
	EXPECT_FALSE(screen().shows("Whale sighted", TextMatch::Contains)) << "the row shows ten lines";
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_READ_MORE"), TextMatch::Contains));
	EXPECT_TRUE(hands().waitFor("Whale sighted", TextMatch::Contains)) << seenText();
	shot("long-note-reader");
	hands().pressBack();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_READ_MORE"), TextMatch::Contains)) << seenText();
}

} // namespace
} // namespace ct::test
