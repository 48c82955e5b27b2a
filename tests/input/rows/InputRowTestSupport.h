// The input rows' fixture: a fresh store, a pushed view holding a plain
// genlist that the rows are appended to, the contact loaded for editing and a
// recorder of what the rows ask of their owner.
#pragma once

#include "../../data/input/InputTestStore.h"

#include "ContactsCommon.h"
#include "CtInputData.h"
#include "CtInputViewGenlistItem.h"
#include "CtInputViewItemCallbacks.h"
#include "GenlistHostView.h"
#include "ScreenHarness.h"

#include <memory>
#include <string>
#include <vector>

namespace ct::test {

using Strings = std::vector<std::string>;

class InputRowHostView : public GenlistHostView {
public:
	Elm_Object_Item* append(CtInputViewGenlistItem* row);
};

// What the rows told their owner: how often they changed.
struct RowCalls {
	int changed = 0;

	CtInputViewItemCallbacks callbacks();
};

class InputRowTest : public InputStoreTest {
protected:
	void SetUp() override;
	void TearDown() override;

	// The stored contact loaded for editing (kept until the test ends).
	std::shared_ptr<CtInputData> edit(int contactId);
	std::shared_ptr<CtInputData> editNew();
	Elm_Object_Item* show(CtInputViewGenlistItem* row);
	static Evas_Object* content(Elm_Object_Item* item, const char* part)
	{
		return elm_object_item_part_content_get(item, part);
	}
	static Evas_Object* entryOf(Elm_Object_Item* item, const char* part = "elm.icon.entry");
	// Types `text` into `entry` as the keypad would (insert at the cursor), then pumps.
	void type(Evas_Object* entry, const char* text);
	// Sets the entry's whole text as a paste over everything would, then pumps.
	void replaceText(Evas_Object* entry, const char* text);
	static std::string tr(const char* id) { return ContactsCommon::translate(id); }
	bool chooseMenu(Evas_Object* hoversel, const std::string& label);

	std::unique_ptr<ScreenHarness> m_screen;
	InputRowHostView* m_view = nullptr;
	RowCalls m_calls;
	std::vector<std::shared_ptr<CtInputData>> m_data;
	std::string m_previousLocale;
};

} // namespace ct::test
