// The input rows' fixture: a fresh store, a pushed view holding a plain
// genlist that the rows are appended to, the contact loaded for editing and a
// count of the changes the rows tell their owner.
#pragma once

#include "../../data/input/InputTestStore.h"

#include "ContactsCommon.h"
#include "CtCommonTextUtil.h"
#include "CtInputData.h"
#include "CtInputViewGenlistItem.h"
#include "CtInputViewItemCallbacks.h"
#include "GenlistHostView.h"
#include "ScreenHarness.h"

#include <ui_extension.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

namespace ct::test {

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

} // namespace ct::test
