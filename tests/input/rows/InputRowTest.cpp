// The edit form's rows, each appended to a plain list on a fresh store with
// its contact loaded for editing. The field rows' edges: the region's dashes
// in numbers, the entries' limits, stored texts that look like markup or are
// overlong, and the SIM contact's rows taking a text only when the card can
// store it, whatever is pasted. The event row: dates with and without year,
// and impossible stored dates (the lunar leap month is ControlPickersTest's).
// The type menus and the custom-label popup. Typing, emptying and deleting
// rows is done by a person in CreateFlow; typing to a SIM name's limit, with
// its counter and notice, in SimFlow; the sizes themselves are
// SimTextSizeTest's.
#include "../../data/input/InputTestStore.h"
#include "DatePickerProbe.h"

#include "ContactsCommon.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonTextUtil.h"
#include "CtDatePicker.h"
#include "CtInputData.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewGenlistItem.h"
#include "CtInputViewItemCallbacks.h"
#include "CtInputViewNoteItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewSimEmailItem.h"
#include "CtInputViewSimNameItem.h"
#include "CtInputViewSimTextSize.h"
#include "CtInputViewStatusItem.h"
#include "CtInputViewWebsiteItem.h"
#include "GenlistHostView.h"
#include "PointerDriver.h"
#include "ScreenHarness.h"

#include <glib.h>
#include <ui_extension.h>

#include <clocale>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace ct::test;

namespace {

using Strings = std::vector<std::string>;

// What the rows told their owner: how often they changed.
struct RowCalls {
	int changed = 0;

	CtInputViewItemCallbacks callbacks()
	{
		CtInputViewItemCallbacks out;
		out.changed = [this] { ++changed; };
		out.deleted = [](Elm_Object_Item*, bool, contacts_record_h) {};
		out.activated = [](Evas_Object*, Elm_Object_Item*) {};
		out.focus = [](bool) {};
		return out;
	}
};

class InputRowTest : public InputStoreTest {
protected:
	void SetUp() override
	{
		InputStoreTest::SetUp();
		// Texts as a person reads them, so that a missing translation shows.
		m_previousLocale = setlocale(LC_ALL, nullptr);
		setlocale(LC_ALL, "en_US.UTF-8");
		m_screen = std::make_unique<ScreenHarness>(360, 640);
		m_view = new GenlistHostView();
		ASSERT_TRUE(m_screen->push(m_view));
	}
	void TearDown() override
	{
		m_screen.reset();
		m_data.clear();
		setlocale(LC_ALL, m_previousLocale.c_str());
		InputStoreTest::TearDown();
	}

	// The stored contact loaded for editing (kept until the test ends).
	std::shared_ptr<CtInputData> edit(int contactId)
	{
		return m_data.emplace_back(std::make_shared<CtInputData>(readContact(contactId)));
	}
	std::shared_ptr<CtInputData> editNew() { return m_data.emplace_back(std::make_shared<CtInputData>(nullptr)); }
	// Appends the row to the list and pumps until it is drawn.
	Elm_Object_Item* show(CtInputViewGenlistItem* row)
	{
		Elm_Object_Item* item = elm_genlist_item_append(m_view->genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, row->getSelectCb(), nullptr);
		row->setElmObjectItem(item);
		row->attachToView(m_view);
		m_screen->pumpUntil([this, item] {
			Eina_List* realized = elm_genlist_realized_items_get(m_view->genlist);
			bool found = eina_list_data_find(realized, item) != nullptr;
			eina_list_free(realized);
			return found;
		});
		m_screen->pumpUntilIdle();
		return item;
	}
	static Evas_Object* entryOf(Elm_Object_Item* item)
	{
		Evas_Object* field = elm_object_item_part_content_get(item, "elm.icon.entry");
		Evas_Object* entry = field ? uxt_edit_field_layout_get_entry(field) : nullptr;
		if (!entry && field) {
			// A multi-line field sits first in a box beside the strut that sizes its row.
			Eina_List* children = elm_box_children_get(field);
			entry = children ? uxt_edit_field_layout_get_entry(static_cast<Evas_Object*>(eina_list_data_get(children))) : nullptr;
			eina_list_free(children);
		}
		return entry;
	}
	// Types `text` into `entry` as the keypad would (insert at the cursor), then pumps.
	void type(Evas_Object* entry, const char* text)
	{
		elm_entry_entry_insert(entry, ctCommonUtf8ToMarkup(text).c_str());
		m_screen->pumpUntilIdle();
	}
	// Sets the entry's whole text as a paste over everything would, then pumps.
	void replaceText(Evas_Object* entry, const char* text)
	{
		elm_entry_select_all(entry);
		type(entry, text);
	}
	static std::string tr(const char* id) { return ContactsCommon::translate(id); }

	std::unique_ptr<ScreenHarness> m_screen;
	GenlistHostView* m_view = nullptr;
	RowCalls m_calls;
	std::vector<std::shared_ptr<CtInputData>> m_data;
	std::string m_previousLocale;
};

contacts_record_h nth(Eina_List* list, int index = 0)
{
	contacts_record_h record = static_cast<contacts_record_h>(eina_list_nth(list, index));
	eina_list_free(list);
	return record;
}

using FieldRowTest = InputRowTest;

class EventRowTest : public InputRowTest {
protected:
	void SetUp() override
	{
		InputRowTest::SetUp();
		vconf_set_str(VCONFKEY_REGIONFORMAT, "en_US.UTF-8");
		vconf_set_int(VCONFKEY_REGIONFORMAT_TIME1224, 1);
		vconf_set_str(VCONFKEY_CSC_COUNTRY_ISO, "US");
	}
	// Shows one row per stored event of the contact.
	std::vector<CtInputViewEventItem*> showEvents(int contactId)
	{
		m_data = edit(contactId);
		Eina_List* events = m_data->getEventList();
		void* record;
		std::vector<CtInputViewEventItem*> rows;
		EINA_LIST_FREE(events, record) {
			auto event = static_cast<contacts_record_h>(record);
			rows.push_back(new CtInputViewEventItem(m_data, event, std::to_string(m_data->getEventEvent(event)).c_str(),
					std::make_shared<bool>(false), m_calls.callbacks(), [] {}));
			show(rows.back());
		}
		return rows;
	}

	std::shared_ptr<CtInputData> m_data;
};

class TypePopupTest : public InputRowTest {
protected:
	// A stored contact with one number of `type` (and `label`); the row is shown.
	CtInputViewNumberItem* showNumber(int type, const char* label = nullptr)
	{
		contacts_record_h contact = newContact(0, "Ada");
		addNumber(contact, "0101", type, label);
		m_data = edit(store(contact));
		Eina_List* numbers = m_data->getNumberList();
		m_number = static_cast<contacts_record_h>(eina_list_data_get(numbers));
		eina_list_free(numbers);
		auto* row = new CtInputViewNumberItem(m_data, m_number, 0, m_calls.callbacks(), "0101");
		show(row);
		return row;
	}
	Evas_Object* popupEntry()
	{
		for (Evas_Object* entry : m_screen->findWidgets("Elm_Entry"))
			if (evas_object_visible_get(entry) && elm_entry_editable_get(entry))
				return entry;
		return nullptr;
	}
	// Taps the type the row shows, then `label` in the list it opens.
	bool chooseMenu(const std::string& shownType, const std::string& label)
	{
		PointerDriver hands(m_screen->win());
		return hands.tapText(shownType) && hands.waitFor(label) && hands.tapText(label);
	}
	std::string numberLabel() { return str(m_data->getDataTypeCustom(m_number, _contacts_number.label)); }
	int numberType() { return m_data->getDataType(m_number, _contacts_number.type); }

	std::shared_ptr<CtInputData> m_data;
	contacts_record_h m_number = nullptr;
};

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

TEST_F(EventRowTest, DatesShowWithTheYearOrDayAndMonthOnlyAndThePopupOpensOnThisYearWithoutYear)
{
	contacts_record_h contact = newContact(0, "Ada");
	addEvent(contact, 20230315, CONTACTS_EVENT_TYPE_BIRTH);
	addEvent(contact, 315, CONTACTS_EVENT_TYPE_ANNIVERSARY);
	auto rows = showEvents(store(contact));
	ASSERT_EQ(2u, rows.size());
	EXPECT_EQ("March 15, 2023", ScreenHarness::buttonLabel(rows[0]->getDateButton()));
	EXPECT_EQ("March 15", ScreenHarness::buttonLabel(rows[1]->getDateButton()));

	ASSERT_TRUE(m_screen->tap(rows[1]->getDateButton()));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(std::to_string(CtDatePicker::today().tm_year + 1900) + "-3-15", shownPickerDate(*m_screen));
	EXPECT_EQ(nullptr, m_screen->findButton(tr("IDS_PB_ACBUTTON_SOLAR_ABB"))) << "no lunar calendar here";

	turnPicker(*m_screen, 1984, 2, 30);
	EXPECT_EQ("1984-2-29", shownPickerDate(*m_screen)) << "no 30 February";
	// The day follows a later change of the month too.
	turnPicker(*m_screen, 0, 3, 31);
	turnPicker(*m_screen, 0, 2, 0);
	EXPECT_EQ("1984-2-29", shownPickerDate(*m_screen));
	ASSERT_TRUE(ScreenHarness::click(m_screen->findButton(tr("IDS_PB_SK_SET"))));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(19840229, m_data->getEventEvent(rows[1]->getRecord()));
	EXPECT_EQ("February 29, 1984", ScreenHarness::buttonLabel(rows[1]->getDateButton()));
	EXPECT_TRUE(rows[1]->getIsChanged());
	EXPECT_EQ(1, m_calls.changed);
}

TEST_F(EventRowTest, ImpossibleStoredDatesShowSetDateAndThePopupOpensOnTheNearestRealDay)
{
	vconf_set_str(VCONFKEY_CSC_COUNTRY_ISO, "KR");
	contacts_record_h contact = newContact(0, "Ada");
	addEvent(contact, 0, CONTACTS_EVENT_TYPE_OTHER);
	addEvent(contact, 20230230, CONTACTS_EVENT_TYPE_OTHER);
	// 2024 has no leap month: the stored leap flag cannot hold.
	addEvent(contact, 20240505, CONTACTS_EVENT_TYPE_ANNIVERSARY, 1, true);
	auto rows = showEvents(store(contact));
	ASSERT_EQ(3u, rows.size());
	EXPECT_EQ(tr("IDS_ST_BODY_SET_DATE"), ScreenHarness::buttonLabel(rows[0]->getDateButton()));
	// A date without a year opens on this year; 29 February on a year that has it.
	int leapYear = CtDatePicker::today().tm_year + 1900;
	while (CtDatePicker::daysInMonth(leapYear, 2) < 29)
		--leapYear;
	const std::string year = std::to_string(CtDatePicker::today().tm_year + 1900);
	const std::pair<int, std::string> starts[] = {{0, year + "-1-1"}, {315, year + "-3-15"},
		{229, std::to_string(leapYear) + "-2-29"}, {20230230, "2023-2-28"}, {20240231, "2024-2-29"},
		{18000101, "1902-1-1"}, {-1, year + "-1-1"}};
	for (const auto& [stored, start] : starts) {
		struct tm tm = CtInputViewEventItem::popupStartDate(stored);
		EXPECT_EQ(start, std::to_string(tm.tm_year + 1900) + "-" + std::to_string(tm.tm_mon + 1) + "-"
				+ std::to_string(tm.tm_mday)) << stored;
	}

	ASSERT_TRUE(m_screen->tap(rows[2]->getDateButton()));
	m_screen->pumpUntilIdle();
	ASSERT_NE(nullptr, m_screen->findButton(tr("IDS_PB_ACBUTTON_LUNAR_ABB")));
	ASSERT_TRUE(ScreenHarness::click(m_screen->findButton(tr("IDS_PB_SK_SET"))));
	m_screen->pumpUntilIdle();
	EXPECT_EQ(20240505, m_data->getEventEvent(rows[2]->getRecord()));
	EXPECT_EQ(1, m_data->getCalendarType(rows[2]->getRecord()));
	EXPECT_FALSE(m_data->getIsLeapMonth(rows[2]->getRecord()));
}

TEST_F(TypePopupTest, CustomLabelIsTrimmedAndCutAtItsLimitWhileCancelOrBlanksKeepThePreviousType)
{
	CtInputViewNumberItem* row = showNumber(CONTACTS_NUMBER_TYPE_CELL);
	auto create = [this] { return m_screen->findButton(tr("IDS_PB_SK_CREATE_ABB")); };
	auto tap = [this](Evas_Object* button) {
		ASSERT_TRUE(ScreenHarness::click(button));
		m_screen->pumpUntilIdle();
	};
	// Cancel, and blanks only (Create is enabled by one), keep the type.
	for (const char* blanks : {"", "   "}) {
		ASSERT_TRUE(chooseMenu(tr("IDS_PB_OPT_MOBILE"), tr("IDS_PB_OPT_CUSTOM")));
		ASSERT_NE(nullptr, popupEntry());
		type(popupEntry(), blanks);
		EXPECT_EQ(!*blanks, ScreenHarness::isDisabled(create()));
		tap(*blanks ? create() : m_screen->findButton(tr("IDS_PB_BUTTON_CANCEL")));
		EXPECT_EQ(nullptr, create());
		EXPECT_EQ(CONTACTS_NUMBER_TYPE_CELL, numberType());
		EXPECT_FALSE(row->getIsChanged());
	}

	// A word in blanks is stored as the word, markup-like signs too (a label
	// typed and shown is EditFlow's).
	ASSERT_TRUE(chooseMenu(tr("IDS_PB_OPT_MOBILE"), tr("IDS_PB_OPT_CUSTOM")));
	type(popupEntry(), "  Boat <&>  ");
	tap(create());
	EXPECT_EQ(std::to_string(CONTACTS_NUMBER_TYPE_CUSTOM) + " Boat <&>", std::to_string(numberType()) + " " + numberLabel());
	EXPECT_TRUE(row->getIsChanged());

	// A long label stops at the limit with one notice; Return saves it.
	ASSERT_TRUE(chooseMenu("Boat <&>", tr("IDS_PB_OPT_CUSTOM")));
	Evas_Object* entry = popupEntry();
	ASSERT_NE(nullptr, entry);
	ScreenHarness::clearNotices();
	replaceText(entry, std::string(1200, 'x').c_str());
	type(entry, "y");
	EXPECT_EQ(1000u, CtInputViewGenlistItem::getEntryUtf8(entry).size());
	EXPECT_EQ((Strings{tr("IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED")}), ScreenHarness::notices());
	evas_object_smart_callback_call(entry, "activated", nullptr);
	m_screen->pumpUntilIdle();
	EXPECT_EQ(std::string(1000, 'x'), numberLabel());
	EXPECT_EQ(nullptr, create());
}
