#include "CtInputViewEntryChain.h"

#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewFieldItem.h"
#include "CtPrimaryInputViewNameItem.h"

#include <algorithm>

namespace {

// The entries of a row, top to bottom (the basic info row has several).
std::vector<Evas_Object*> entriesOf(CtInputViewGenlistItem* row)
{
	std::vector<Evas_Object*> entries;
	if (auto* basic = dynamic_cast<CtInputViewBasicInfoItem*>(row)) {
		for (int i = 0; i < CtInputViewBasicInfoItem::FIELD_COUNT; ++i)
			if (Evas_Object* entry = basic->getFieldEntry(static_cast<CtInputViewBasicInfoItem::Field>(i)))
				entries.push_back(entry);
	} else if (auto* field = dynamic_cast<CtInputViewFieldItem*>(row)) {
		if (field->getEntry())
			entries.push_back(field->getEntry());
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
	std::vector<Evas_Object*> entries = entriesOf(rowOf(item));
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
		std::vector<Evas_Object*> own = entriesOf(rowOf(item));
		auto self = std::find(own.begin(), own.end(), entry);
		if (self != own.end() && ++self != own.end()) {
			elm_object_focus_set(*self, EINA_TRUE);
			return nullptr;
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
		for (Evas_Object* entry : entriesOf(rowOf(item))) {
			if (!elm_entry_single_line_get(entry))
				continue;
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
		for (Evas_Object* entry : entriesOf(rowOf(item))) {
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
