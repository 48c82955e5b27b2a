/*
 * Defines the input-row fixture's helpers. A row is appended to the host view's genlist, bound to
 * its item and view, and returned only once the genlist has realized it. Set-up switches to a
 * UTF-8 English locale and pushes a 360×640 screen holding the host view. Tear-down drops the
 * screen, then the loaded contacts, then restores the locale. Typing and replacing insert
 * markup-escaped text and pump until idle, so the row's handlers have run before a test checks
 * them.
 */
#include "InputRowTestSupport.h"

#include "CtCommonTextUtil.h"

#include <ui_extension.h>

#include <clocale>

namespace ct::test {

Elm_Object_Item* InputRowHostView::append(CtInputViewGenlistItem* row)
{
	Elm_Object_Item* item = elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr, ELM_GENLIST_ITEM_NONE,
			row->getSelectCb(), nullptr);
	row->setElmObjectItem(item);
	row->attachToView(this);
	return item;
}

CtInputViewItemCallbacks RowCalls::callbacks()
{
	CtInputViewItemCallbacks out;
	// Each change a row reports adds one to the counter; the other callbacks do nothing.
	out.changed = [this] { ++changed; };
	out.deleted = [](Elm_Object_Item*, bool, contacts_record_h) {};
	out.activated = [](Evas_Object*, Elm_Object_Item*) {};
	out.focus = [](bool) {};
	return out;
}

void InputRowTest::SetUp()
{
	InputStoreTest::SetUp();
	// Texts as a person reads them, so that a missing translation shows.
	m_previousLocale = setlocale(LC_ALL, nullptr);
	setlocale(LC_ALL, "en_US.UTF-8");
	m_screen = std::make_unique<ScreenHarness>(360, 640);
	m_view = new InputRowHostView();
	ASSERT_TRUE(m_screen->push(m_view));
}

void InputRowTest::TearDown()
{
	m_screen.reset();
	m_data.clear();
	setlocale(LC_ALL, m_previousLocale.c_str());
	InputStoreTest::TearDown();
}

std::shared_ptr<CtInputData> InputRowTest::edit(int contactId)
{
	// Each loaded contact stays in m_data until tear-down, and the same pointer is returned to the
	// test.
	return m_data.emplace_back(std::make_shared<CtInputData>(readContact(contactId)));
}

std::shared_ptr<CtInputData> InputRowTest::editNew()
{
	return m_data.emplace_back(std::make_shared<CtInputData>(nullptr));
}

Elm_Object_Item* InputRowTest::show(CtInputViewGenlistItem* row)
{
	Elm_Object_Item* item = m_view->append(row);
	// The item's part contents exist only once the genlist realizes it. The realized list is a new
	// list on each poll and is freed here.
	m_screen->pumpUntil([this, item] {
		Eina_List* realized = elm_genlist_realized_items_get(m_view->genlist);
		bool found = eina_list_data_find(realized, item) != nullptr;
		eina_list_free(realized);
		return found;
	});
	m_screen->pumpUntilIdle();
	return item;
}

Evas_Object* InputRowTest::entryOf(Elm_Object_Item* item, const char* part)
{
	Evas_Object* field = content(item, part);
	Evas_Object* entry = field ? uxt_edit_field_layout_get_entry(field) : nullptr;
	if (!entry && field) {
		// A multi-line field sits first in a box beside the strut that sizes its row.
		Eina_List* children = elm_box_children_get(field);
		entry = children ? uxt_edit_field_layout_get_entry(static_cast<Evas_Object*>(eina_list_data_get(children))) : nullptr;
		eina_list_free(children);
	}
	return entry;
}

void InputRowTest::type(Evas_Object* entry, const char* text)
{
	elm_entry_entry_insert(entry, ctCommonUtf8ToMarkup(text).c_str());
	m_screen->pumpUntilIdle();
}

void InputRowTest::replaceText(Evas_Object* entry, const char* text)
{
	// Selecting everything first makes the insert replace the whole text, so an empty text empties
	// the entry.
	elm_entry_select_all(entry);
	elm_entry_entry_insert(entry, ctCommonUtf8ToMarkup(text).c_str());
	m_screen->pumpUntilIdle();
}

bool InputRowTest::chooseMenu(Evas_Object* hoversel, const std::string& label)
{
	ScreenHarness::click(hoversel);
	m_screen->pumpUntilIdle();
	// Returns false when no button with this label shows after the menu opens; otherwise it
	// reports whether the click fired.
	Evas_Object* button = m_screen->findButton(label);
	if (!button)
		return false;
	bool fired = ScreenHarness::click(button);
	m_screen->pumpUntilIdle();
	return fired;
}

} // namespace ct::test
