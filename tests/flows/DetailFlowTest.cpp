// A person's detail screen, reached and used as a person does from the list.
#include "HostFlow.h"

#include <contacts.h>

namespace ct::test {
namespace {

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

TEST_F(HostFlow, TappingAPersonOpensTheirDetailAndBackReturnsToTheList)
{
	ASSERT_TRUE(hands().tapText("Emma Johansson"));
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	EXPECT_TRUE(hands().waitFor("Emma Johansson")) << seenText();
	hands().pressBack();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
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
