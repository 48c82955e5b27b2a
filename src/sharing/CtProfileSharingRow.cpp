/*
 * A generic genlist row. Its texts and contents come from callbacks keyed by part name, and the
 * genlist callbacks look them up each time the item is realized, so updating the item re-runs them
 * and the row shows the current state. append links the row to its item. Selection goes through
 * onSelect to the optional handler. A content's switch or radio gets an accessibility name built
 * from all the row's texts.
 */
#include "CtProfileSharingRow.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"

#include <cstdlib>
#include <cstring>

namespace {

// Translates the id and converts the result to markup, so characters such as < and & show as
// typed. An empty id gives an empty string without being translated.
std::string shownText(const std::string& text)
{
	if (text.empty())
		return "";
	char* markup = elm_entry_utf8_to_markup(ContactsCommon::translate(text.c_str()));
	std::string out = markup ? markup : "";
	// The buffer from elm_entry_utf8_to_markup is released with free after it is copied.
	free(markup);
	return out;
}

// A switch or radio is the content itself; other controls sit in a holder
// layout that gives them their size.
Evas_Object* controlIn(Evas_Object* content)
{
	// Null content stays null. A layout holds its control in elm.swallow.content; any other widget
	// is returned as it is.
	const char* type = content ? elm_object_widget_type_get(content) : nullptr;
	if (!type || strcmp(type, "Elm_Layout") != 0)
		return content;
	return elm_object_part_content_get(content, "elm.swallow.content");
}

} // namespace

CtProfileSharingRow::CtProfileSharingRow(const char* style)
	: m_style(style ? style : "1line")
{
}

void CtProfileSharingRow::setText(const char* part, TextSource source)
{
	// A null part is ignored, and a second source for the same part replaces the first.
	if (part)
		m_texts[part] = std::move(source);
}

void CtProfileSharingRow::setTextId(const char* part, const char* textId)
{
	std::string id = textId ? textId : "";
	// The id is copied into the lambda, so the caller's string need not outlive the row.
	setText(part, [id] { return id; });
}

void CtProfileSharingRow::setContent(const char* part, ContentSource source)
{
	if (part)
		m_contents[part] = std::move(source);
}

void CtProfileSharingRow::setSelectHandler(SelectHandler handler)
{
	m_onSelect = std::move(handler);
}

CtProfileSharingRow* CtProfileSharingRow::append(Evas_Object* genlist, CtProfileSharingRow* row)
{
	WPRET_VM(!row, nullptr, "Invalid param : row");
	// On every failure the row is deleted, so a caller that passes ownership never has to clean
	// up.
	if (!genlist) {
		WERROR("Invalid param : genlist");
		delete row;
		return nullptr;
	}
	Elm_Object_Item* item = elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr,
		ELM_GENLIST_ITEM_NONE, row->getSelectCb(), nullptr);
	if (!item) {
		WERROR("elm_genlist_item_append() failed");
		delete row;
		return nullptr;
	}
	row->setElmObjectItem(item);
	// A row without a handler cannot be selected.
	if (row->isDisplayOnly())
		elm_genlist_item_select_mode_set(item, ELM_OBJECT_SELECT_MODE_DISPLAY_ONLY);
	return row;
}

Evas_Object* CtProfileSharingRow::createSwitch(Evas_Object* parent, bool on, Evas_Smart_Cb changedCb, void* data)
{
	Evas_Object* check = elm_check_add(parent);
	WPRET_VM(!check, nullptr, "elm_check_add() is fail");
	elm_object_style_set(check, "on&off");
	elm_check_state_set(check, on ? EINA_TRUE : EINA_FALSE);
	elm_object_signal_emit(check, "elm,event,pass,enabled", "elm");
	evas_object_propagate_events_set(check, EINA_FALSE);
	if (changedCb)
		evas_object_smart_callback_add(check, "changed", changedCb, data);
	return check;
}

Evas_Object* CtProfileSharingRow::createRadio(Evas_Object* parent, Evas_Object* group, int state)
{
	Evas_Object* radio = elm_radio_add(parent);
	WPRET_VM(!radio, nullptr, "elm_radio_add() is fail");
	elm_radio_state_value_set(radio, state);
	if (group) {
		elm_radio_group_add(radio, group);
		// A new radio takes the group's current value, so it shows as chosen when its state equals
		// that value.
		elm_radio_value_set(radio, elm_radio_value_get(group));
	}
	elm_object_signal_emit(radio, "elm,event,pass,enabled", "elm");
	return radio;
}

Evas_Object* CtProfileSharingRow::createRadioGroup(Evas_Object* genlist, int value)
{
	// The group is a hidden radio with state -1, so no row's state matches the group itself. It is
	// also stored on the genlist under "radioGroup".
	Evas_Object* group = elm_radio_add(genlist);
	elm_object_style_set(group, "default");
	elm_radio_state_value_set(group, -1);
	elm_radio_value_set(group, value);
	evas_object_hide(group);
	evas_object_data_set(genlist, "radioGroup", group);
	return group;
}

std::string CtProfileSharingRow::getText(const char* part) const
{
	if (!part)
		return "";
	auto it = m_texts.find(part);
	// A missing part or an empty source gives an empty string.
	return it == m_texts.end() || !it->second ? "" : shownText(it->second());
}

Evas_Object* CtProfileSharingRow::getControl(const char* part) const
{
	Elm_Object_Item* item = getElmObjectItem();
	// Null while the item is not realized, because the item then has no part content.
	return controlIn(item && part ? elm_object_item_part_content_get(item, part) : nullptr);
}

Elm_Genlist_Item_Class* CtProfileSharingRow::getItemClassNew()
{
	Elm_Genlist_Item_Class* itc = elm_genlist_item_class_new();
	WPRET_VM(!itc, nullptr, "elm_genlist_item_class_new() is fail");
	// item_style points into m_style, so the row must outlive every use of this class.
	itc->item_style = m_style.c_str();
	itc->func.text_get = __textGetCb;
	itc->func.content_get = __contentGetCb;
	return itc;
}

void CtProfileSharingRow::onSelect(Elm_Object_Item* item)
{
	// Unselected at once so the same row can be tapped again.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	if (m_onSelect)
		m_onSelect(this);
}

char* CtProfileSharingRow::__textGetCb(void* data, Evas_Object*, const char* part)
{
	std::string text = static_cast<CtProfileSharingRow*>(data)->getText(part);
	// An empty text returns nullptr so the part stays blank. Otherwise a strdup copy is returned,
	// because the genlist frees returned strings.
	return text.empty() ? nullptr : strdup(text.c_str());
}

Evas_Object* CtProfileSharingRow::__contentGetCb(void* data, Evas_Object* obj, const char* part)
{
	auto* row = static_cast<CtProfileSharingRow*>(data);
	if (!part)
		return nullptr;
	auto it = row->m_contents.find(part);
	Evas_Object* content = it == row->m_contents.end() || !it->second ? nullptr : it->second(obj);
	// The row's switch or radio is read with the row's texts as its name.
	if (Evas_Object* control = controlIn(content)) {
		ctAccessName(control, row->__accessName());
		ctAccessPassOver(row->getElmObjectItem());
	}
	return content;
}

std::string CtProfileSharingRow::__accessName() const
{
	std::string name;
	// The map iterates in part-name order, so for example "elm.text.main.left.top" comes before
	// "elm.text.sub.left.bottom". The non-empty texts are translated and joined with ", ", without
	// markup conversion.
	for (const auto& [part, source] : m_texts) {
		std::string text = source ? source() : std::string();
		if (!text.empty())
			name += (name.empty() ? "" : ", ") + std::string(ContactsCommon::translate(text.c_str()));
	}
	return name;
}
