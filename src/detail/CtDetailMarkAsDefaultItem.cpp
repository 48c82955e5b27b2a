/*
 * One row of a genlist for choosing a default entry: either a group index header or an entry with
 * one or two texts, a contact thumbnail and a radio button. The row's style decides which text
 * parts getText fills, and the genlist reaches the row through the static callbacks. All radios
 * join the shared group radio, and both a tap on the row and a change of its radio report the row
 * through onSelected.
 */
#include "CtDetailMarkAsDefaultItem.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* const kProfileSharingId = "IDS_PB_MBODY_PROFILE_SHARING";
const char* const kUnknownId = "IDS_LOGS_MBODY_UNKNOWN";
constexpr int kThumbnailSize = 48;

// The translated text as markup; "Unknown" for an empty one.
std::string shownText(const std::string& text)
{
	// Converted to markup so characters such as '<' in a name show as text.
	const char* translated = ContactsCommon::translate(text.empty() ? kUnknownId : text.c_str());
	char* markup = elm_entry_utf8_to_markup(translated);
	std::string out = markup ? markup : "";
	free(markup);
	return out;
}

} // namespace

CtDetailMarkAsDefaultItem::CtDetailMarkAsDefaultItem(const Entry& entry, Evas_Object* groupRadio,
		std::function<void(CtDetailMarkAsDefaultItem*)> onSelected)
	: m_entry(entry), m_groupRadio(groupRadio), m_onSelected(std::move(onSelected))
{
}

const char* CtDetailMarkAsDefaultItem::getItemStyle() const
{
	if (m_entry.kind == Kind::GroupIndex)
		return "group_index";
	// A picture row whose second text is the profile sharing id shows one line.
	if (m_entry.kind == Kind::Picture && m_entry.text2 == kProfileSharingId)
		return "1line";
	return "2line.top";
}

Elm_Genlist_Item_Class* CtDetailMarkAsDefaultItem::getItemClassNew()
{
	Elm_Genlist_Item_Class* itc = elm_genlist_item_class_new();
	WPRET_VM(!itc, nullptr, "elm_genlist_item_class_new() is fail");
	itc->item_style = getItemStyle();
	itc->func.text_get = __textGetCb;
	itc->func.content_get = __contentGetCb;
	return itc;
}

std::string CtDetailMarkAsDefaultItem::getText(const char* part) const
{
	if (!part)
		return "";
	// The group index and one-line styles fill only "elm.text", with the first text.
	bool oneLine = strcmp(getItemStyle(), "2line.top") != 0;
	if (oneLine)
		return strcmp(part, "elm.text") ? "" : shownText(m_entry.text1);
	if (!strcmp(part, "elm.text.main.left.top"))
		return shownText(m_entry.text1);
	if (!strcmp(part, "elm.text.sub.left.bottom"))
		return shownText(m_entry.text2);
	return "";
}

Evas_Object* CtDetailMarkAsDefaultItem::__getContent(Evas_Object* genlist, const char* part)
{
	if (m_entry.kind == Kind::GroupIndex || !part)
		return nullptr;
	// A name's row shows its contact's picture too: it tells the contacts apart.
	if (!strcmp(part, "elm.swallow.icon"))
		return __createThumbnail(genlist);
	if (!strcmp(part, "elm.swallow.end"))
		return __createRadio(genlist);
	return nullptr;
}

Evas_Object* CtDetailMarkAsDefaultItem::__createThumbnail(Evas_Object* parent)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, "contacts/detail_layout.edj", "list/A/contact/thumbnail");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	// A missing path or a failed masked image falls back to the default thumbnail.
	Evas_Object* image = m_entry.path.empty()
		? nullptr : ctCommonCreateMaskImageForCallerId(layout, m_entry.path.c_str(), kThumbnailSize);
	if (!image)
		image = ctCommonCreateImage(layout, "contacts/image_layout.edj", "contacts_caller_id_default_02.png");
	if (image)
		elm_object_part_content_set(layout, "elm.swallow.content", image);
	ctAccessHide(layout);
	return layout;
}

Evas_Object* CtDetailMarkAsDefaultItem::__createRadio(Evas_Object* parent)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, "contacts/detail_layout.edj", "list/C/type.2");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	Evas_Object* radio = elm_radio_add(layout);
	elm_object_style_set(radio, "default");
	// The entry's index is the radio's value; taking the group's current value makes the chosen
	// row show checked.
	elm_radio_state_value_set(radio, m_entry.index);
	if (m_groupRadio) {
		elm_radio_group_add(radio, m_groupRadio);
		elm_radio_value_set(radio, elm_radio_value_get(m_groupRadio));
	}
	// A tap on the radio stays with it instead of also selecting the row; its "changed" callback
	// reports the choice.
	evas_object_propagate_events_set(radio, EINA_FALSE);
	evas_object_smart_callback_add(radio, "changed", __radioChangedCb, this);
	std::string name = ContactsCommon::translate(m_entry.text1.empty() ? kUnknownId : m_entry.text1.c_str());
	if (!m_entry.text2.empty())
		name += std::string(", ") + ContactsCommon::translate(m_entry.text2.c_str());
	ctAccessName(radio, name);
	// The item is passed over so a screen reader reads the named radio, the first text or
	// "Unknown" plus any second text.
	ctAccessPassOver(getElmObjectItem());
	elm_object_part_content_set(layout, "elm.swallow.content", radio);
	return layout;
}

void CtDetailMarkAsDefaultItem::onSelect(Elm_Object_Item* item)
{
	// Deselected at once so the row does not stay highlighted; header rows report nothing.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	if (m_entry.kind != Kind::GroupIndex && m_onSelected)
		m_onSelected(this);
}

char* CtDetailMarkAsDefaultItem::__textGetCb(void* data, Evas_Object*, const char* part)
{
	std::string text = static_cast<CtDetailMarkAsDefaultItem*>(data)->getText(part);
	// A copy the genlist takes over; an empty text leaves the part empty.
	return text.empty() ? nullptr : strdup(text.c_str());
}

Evas_Object* CtDetailMarkAsDefaultItem::__contentGetCb(void* data, Evas_Object* obj, const char* part)
{
	return static_cast<CtDetailMarkAsDefaultItem*>(data)->__getContent(obj, part);
}

void CtDetailMarkAsDefaultItem::__radioChangedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	auto* row = static_cast<CtDetailMarkAsDefaultItem*>(data);
	if (row->m_onSelected)
		row->m_onSelected(row);
}
