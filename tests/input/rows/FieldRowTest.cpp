// The field rows' edges: the region's dashes in numbers, the entries'
// limits, stored texts that look like markup or are overlong, and the SIM
// contact's rows taking a text only when the card can store it, whatever is
// pasted. Typing, emptying and deleting rows is done by a person in
// CreateFlow; typing to a SIM name's limit, with its counter and notice, in
// SimFlow; the sizes themselves are SimTextSizeTest's.
#include "InputRowTestSupport.h"

#include "CtCommonAddressbookUtil.h"
#include "CtInputViewNoteItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewSimEmailItem.h"
#include "CtInputViewSimNameItem.h"
#include "CtInputViewSimTextSize.h"
#include "CtInputViewStatusItem.h"
#include "CtInputViewWebsiteItem.h"

#include <glib.h>

#include <fstream>
#include <tuple>

using namespace ct::test;

namespace {

contacts_record_h nth(Eina_List* list, int index = 0)
{
	contacts_record_h record = static_cast<contacts_record_h>(eina_list_nth(list, index));
	eina_list_free(list);
	return record;
}

using FieldRowTest = InputRowTest;

} // namespace

TEST_F(FieldRowTest, DigitsGetTheRegionsDashesUntilALetterIsTypedAndAgainOnceEmptied)
{
	vconf_set_str("db/menu_widget/regionformat", "en_US.UTF-8");
	auto data = editNew();
	contacts_record_h number = data->addNumber("");
	auto* row = new CtInputViewNumberItem(data, number, 0, m_calls.callbacks(), nullptr);
	Evas_Object* entry = entryOf(show(row));
	ASSERT_NE(nullptr, entry);

	for (const char* digit : {"6", "5", "0", "2", "5", "3", "0", "0", "0", "0"})
		type(entry, digit);
	EXPECT_EQ("650-253-0000 650-253-0000 12", CtInputViewGenlistItem::getEntryUtf8(entry) + " "
			+ data->getNumberNumber(number) + " " + std::to_string(elm_entry_cursor_pos_get(entry)));

	type(entry, "p");
	EXPECT_FALSE(row->isFormatting());
	type(entry, "1");
	EXPECT_EQ("650-253-0000p1", std::string(data->getNumberNumber(number)));

	replaceText(entry, "");
	EXPECT_TRUE(row->isFormatting());
	type(entry, "6502530000");
	EXPECT_EQ("650-253-0000", std::string(data->getNumberNumber(number)));
	EXPECT_TRUE(!row->getIsEmpty() && row->getIsChanged());
}

TEST_F(FieldRowTest, CursorStaysOnTheSameDigitWhenDashesMove)
{
	// {before, cursor, after, cursor after}; two Arabic-Indic digits are two characters.
	const std::tuple<const char*, int, const char*, int> cases[] = {{"6502530000", 10, "650-253-0000", 12},
		{"650-2530", 5, "650-2530", 5}, {"65012", 3, "650-12", 3}, {"(650) 253", 6, "650253", 3}, {"", 0, "", 0},
		{"\xd9\xa1\xd9\xa2" "3", 2, "123", 2}};
	for (const auto& [from, cursor, to, expected] : cases)
		EXPECT_EQ(expected, CtInputViewNumberItem::mapCursor(from, cursor, to)) << from;
	// Only one letter typed into the number stops the dashes.
	for (const auto& [after, inserted] : {std::pair{"65a0", true}, {"650\xc3\xa9", true}, {"6501", false},
			 {"+650", false}, {"65ab0", false}, {"65", false}})
		EXPECT_EQ(inserted, CtInputViewNumberItem::insertedNonDialChar("650", after)) << after;
}

TEST_F(FieldRowTest, EntriesStopAtTheirLimitWithOneNoticeAndAPasteOf100KbIsCutOnACharacter)
{
	auto data = editNew();
	auto* note = new CtInputViewNoteItem(data, data->addNote(""), 0, m_calls.callbacks(), nullptr);
	auto* website = new CtInputViewWebsiteItem(data, data->addWebsite(""), 0, m_calls.callbacks(), nullptr);
	auto* status = new CtInputViewStatusItem(data, nullptr, 0, m_calls.callbacks(), nullptr);
	Evas_Object* noteEntry = entryOf(show(note));
	Evas_Object* websiteEntry = entryOf(show(website));
	Evas_Object* statusEntry = entryOf(show(status));
	ASSERT_TRUE(noteEntry && websiteEntry && statusEntry);
	ScreenHarness::clearNotices();

	type(noteEntry, std::string(999, 'n').c_str());
	type(noteEntry, "\xe2\x82\xac"); // the 1000th character, three bytes
	type(noteEntry, "x");
	type(noteEntry, "y");
	type(websiteEntry, std::string(1001, 'w').c_str());
	EXPECT_EQ(std::string(999, 'n') + "\xe2\x82\xac", std::string(data->getNote(note->getRecord())));
	EXPECT_EQ(std::string(1000, 'w'), std::string(data->getWebsiteWebsite(website->getRecord())));
	// Each row tells once within 3.5 s.
	EXPECT_EQ(2u, ScreenHarness::notices().size());
	type(statusEntry, std::string(70, 's').c_str());
	EXPECT_EQ(std::string(60, 's'), CtInputViewGenlistItem::getEntryUtf8(statusEntry));

	// 100 KB of two-byte characters pasted over the text: 1000 whole characters stay.
	std::string paste;
	while (paste.size() < 100 * 1024)
		paste += "\xc3\xa9";
	replaceText(websiteEntry, paste.c_str());
	std::string stored = data->getWebsiteWebsite(website->getRecord());
	EXPECT_EQ(2000u, stored.size());
	EXPECT_EQ(paste.substr(0, 2000), stored);
}

TEST_F(FieldRowTest, MarkupAndOverlongStoredTextsAreShownAndKeptAsStored)
{
	contacts_record_h contact = newContact(0, "Ada");
	addNumber(contact, "<b>0101&amp;", CONTACTS_NUMBER_TYPE_CELL);
	std::string longNote(3000, 'L');
	addText(contact, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, longNote.c_str());
	int contactId = store(contact);
	auto data = edit(contactId);
	contacts_record_h number = nth(data->getNumberList());
	contacts_record_h note = nth(data->getNoteList());
	auto* numberRow = new CtInputViewNumberItem(data, number, 0, m_calls.callbacks(), data->getNumberNumber(number));
	auto* noteRow = new CtInputViewNoteItem(data, note, 0, m_calls.callbacks(), data->getNote(note));
	Evas_Object* numberEntry = entryOf(show(numberRow));
	Evas_Object* noteEntry = entryOf(show(noteRow));

	EXPECT_EQ("<b>0101&amp;", CtInputViewGenlistItem::getEntryUtf8(numberEntry));
	EXPECT_EQ(longNote, CtInputViewGenlistItem::getEntryUtf8(noteEntry));
	EXPECT_EQ(0, m_calls.changed);
	EXPECT_FALSE(numberRow->getIsChanged() || noteRow->getIsChanged());

	// A letter typed at the end of the markup-like number keeps it as typed.
	elm_entry_cursor_end_set(numberEntry);
	type(numberEntry, "<");
	ASSERT_EQ(CONTACTS_ERROR_NONE, data->updateContact());
	reopenStore();
	contacts_record_h saved = readContact(contactId);
	EXPECT_EQ("<b>0101&amp;<", textOf(childAt(saved, _contacts_contact.number, 0), _contacts_number.number));
	EXPECT_EQ(longNote, textOf(childAt(saved, _contacts_contact.note, 0), _contacts_note.note));
	contacts_record_destroy(saved, true);
}

TEST_F(FieldRowTest, PastedTextsTheCardCannotHoldAreRefusedAndNeverStored)
{
	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\nname_max=14\nnumber_max=4\nemail_max=14\n";
	auto data = editNew();
	data->setAddressbookInfo(ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME));
	auto* name = new CtInputViewSimNameItem(data, m_calls.callbacks().changed, nullptr);
	auto* email = new CtInputViewSimEmailItem(data, data->addEmail(""), m_calls.callbacks().changed, nullptr);
	Evas_Object* nameEntry = entryOf(show(name));
	Evas_Object* emailEntry = entryOf(show(email));
	ASSERT_TRUE(nameEntry && emailEntry);
	auto text = [](Evas_Object* entry) { return CtInputViewGenlistItem::getEntryUtf8(entry); };

	// {pasted, the notice}: the e-mail keeps what it had.
	const std::pair<std::string, const char*> refused[] = {{"Ann\xf0\x9f\x98\x80", "IDS_MUSIC_POP_INVALID_CHARACTER"},
		{"Abcdefghijklmno", "IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED"}};
	for (const auto& [paste, notice] : refused) {
		replaceText(emailEntry, "Ab");
		ScreenHarness::clearNotices();
		replaceText(emailEntry, paste.c_str());
		EXPECT_EQ("Ab", text(emailEntry)) << paste;
		EXPECT_STREQ("Ab", data->getEmailEmail(email->getRecord())) << paste;
		EXPECT_EQ(Strings{tr(notice)}, ScreenHarness::notices()) << paste;
		EXPECT_EQ("12 of 14 left", ScreenHarness::itemText(email->getElmObjectItem(), "elm.text.sub")) << paste;
	}

	// A megabyte, broken UTF-8 and stray bytes pasted over the name.
	for (const std::string& paste : {std::string(1 << 20, 'a'), std::string("\xc3\x28\xff\xfe"),
			std::string("\xe2\x82"), std::string(1 << 19, '\x80')}) {
		replaceText(nameEntry, "Ann");
		replaceText(nameEntry, paste.c_str());
		std::string shown = text(nameEntry);
		EXPECT_TRUE(g_utf8_validate(shown.c_str(), -1, nullptr));
		for (const std::string& kept : {shown, data->getFullName()}) {
			int size = CtInputViewSimTextSize::getUcs2CodeSize(kept.c_str());
			EXPECT_TRUE(size >= 0 && size <= 14) << size;
		}
	}
}
