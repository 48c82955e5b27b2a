#include "CtInputViewEntryChain.h"

#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewFieldItem.h"
#include "CtPrimaryInputViewNameItem.h"

#include <algorithm>

namespace {

enum class Drawn { Make, Skip, Mark };

// The entries of a row, top to bottom (the basic info row has several). A
// field still only drawn is made (Make), left out (Skip) or stands as a
// null (Mark).
std::vector<Evas_Object*> entriesOf(CtInputViewGenlistItem* row, Drawn drawn)
{
	std::vector<Evas_Object*> entries;
	if (auto* basic = dynamic_cast<CtInputViewBasicInfoItem*>(row)) {
		for (int i = 0; i < CtInputViewBasicInfoItem::FIELD_COUNT; ++i) {
			auto field = static_cast<CtInputViewBasicInfoItem::Field>(i);
			if (Evas_Object* entry = drawn == Drawn::Make ? basic->getFieldEntry(field) : basic->getMadeFieldEntry(field))
				entries.push_back(entry);
			else if (drawn == Drawn::Mark && basic->hasFieldEntry(field))
				entries.push_back(nullptr);
		}
	} else if (auto* field = dynamic_cast<CtInputViewFieldItem*>(row)) {
		if (Evas_Object* entry = drawn == Drawn::Make ? field->getEntry() : field->getMadeEntry())
			entries.push_back(entry);
		else if (drawn == Drawn::Mark && field->hasEntry())
			entries.push_back(nullptr);
	} else if (auto* name = dynamic_cast<CtPrimaryInputViewNameItem*>(row)) {
		if (name->getEntry())
			entries.push_back(name->getEntry());
	}
	return entries;
}

// Whether a row that shows no entry now has one while on screen.
bool hasEntryWhenShown(CtInputViewGenlistItem* row)
{
	return dynamic_cast<CtInputViewFieldItem*>(row) || dynamic_cast<CtInputViewBasicInfoItem*>(row)
			|| dynamic_cast<CtPrimaryInputViewNameItem*>(row);
}

} // namespace

CtInputViewGenlistItem* CtInputViewEntryChain::rowOf(Elm_Object_Item* item)
{
	if (!item)
		return nullptr;
	auto* base = static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item));
	return dynamic_cast<CtInputViewGenlistItem*>(base);
}

bool CtInputViewEntryChain::focusFirstEntry(Elm_Object_Item* item)
{
	if (auto* field = dynamic_cast<CtInputViewFieldItem*>(rowOf(item)))
		return field->focusEntry();
	std::vector<Evas_Object*> entries = entriesOf(rowOf(item), Drawn::Make);
	if (entries.empty())
		return false;
	elm_object_focus_set(entries.front(), EINA_TRUE);
	elm_entry_cursor_end_set(entries.front());
	return true;
}

Elm_Object_Item* CtInputViewEntryChain::activateNext(Evas_Object* entry, Elm_Object_Item* item) const
{
	auto at = std::find(m_items.begin(), m_items.end(), item);
	if (at != m_items.end()) {
		// An entry of the same row below this one comes first.
		std::vector<Evas_Object*> own = entriesOf(rowOf(item), Drawn::Mark);
		auto self = std::find(own.begin(), own.end(), entry);
		if (self != own.end() && ++self != own.end()) {
			size_t next = self - own.begin();
			// A field below still only drawn is made to take the focus.
			if (!own[next])
				own = entriesOf(rowOf(item), Drawn::Make);
			if (next < own.size() && own[next]) {
				elm_object_focus_set(own[next], EINA_TRUE);
				return nullptr;
			}
		}
		for (++at; at != m_items.end(); ++at) {
			if (focusFirstEntry(*at))
				return nullptr;
			// The list makes a row's fields only while it is on screen: a
			// row below is brought in and takes the focus once made.
			if (hasEntryWhenShown(rowOf(*at))) {
				elm_genlist_item_show(*at, ELM_GENLIST_ITEM_SCROLLTO_IN);
				return *at;
			}
		}
	}
	elm_entry_input_panel_hide(entry);
	elm_object_focus_set(entry, EINA_FALSE);
	return nullptr;
}

void CtInputViewEntryChain::updateReturnKeys(Elm_Object_Item* except) const
{
	Evas_Object* last = nullptr;
	for (Elm_Object_Item* item : m_items) {
		if (item == except)
			continue;
		// A field only drawn is one line; it reads its key once made.
		for (Evas_Object* entry : entriesOf(rowOf(item), Drawn::Mark)) {
			if (entry && !elm_entry_single_line_get(entry))
				continue;
			if (entry)
				elm_entry_input_panel_return_key_type_set(entry, ELM_INPUT_PANEL_RETURN_KEY_TYPE_NEXT);
			last = entry;
		}
	}
	if (last)
		elm_entry_input_panel_return_key_type_set(last, ELM_INPUT_PANEL_RETURN_KEY_TYPE_DONE);
}

void CtInputViewEntryChain::hideKeypad() const
{
	for (Elm_Object_Item* item : m_items) {
		for (Evas_Object* entry : entriesOf(rowOf(item), Drawn::Skip)) {
			if (elm_object_focus_get(entry)) {
				elm_entry_input_panel_hide(entry);
				elm_object_focus_set(entry, EINA_FALSE);
				return;
			}
		}
	}
}

void CtInputViewEntryChain::closeHoversels() const
{
	for (Elm_Object_Item* item : m_items) {
		CtInputViewGenlistItem* row = rowOf(item);
		if (Evas_Object* hoversel = row ? row->getHoverselObj() : nullptr)
			elm_hoversel_hover_end(hoversel);
	}
}
