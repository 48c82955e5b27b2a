/*
 * Shows one messenger or relationship record as a two-line row. m_kind picks the getter, the type
 * table and the item type for every method. The main line is the copy text escaped as markup, and
 * a tap only clears the highlight.
 */
#include "CtDetailViewTypedTextItem.h"

#include "CtCommonRecordUtil.h"

#include <cstring>

CtDetailViewTypedTextItem::CtDetailViewTypedTextItem(CtDetailDataBase* data, contacts_record_h record, Kind kind)
	: CtDetailViewGenlistItem(data), m_record(record), m_kind(kind)
{
}

std::string CtDetailViewTypedTextItem::getCopyText()
{
	// A null value from either getter becomes an empty string, so getText then shows an empty main
	// line.
	const char* value = m_kind == MESSENGER ? getData()->getMessenger(m_record) : getData()->getRelationship(m_record);
	return value ? value : "";
}

int CtDetailViewTypedTextItem::getItemType()
{
	return m_kind == MESSENGER ? DETAIL_ITEM_MESSENGER : DETAIL_ITEM_RELATION;
}

std::string CtDetailViewTypedTextItem::getText(const char* part)
{
	if (strcmp(part, "elm.text.sub.left.top") == 0) {
		// The label comes from the record's own type field, _contacts_messenger.type for a
		// messenger and _contacts_relationship.type otherwise.
		if (m_kind == MESSENGER)
			return typeLabel(CtCommonGetMessengerTypeStr(m_record, getData()->getDataType(m_record, _contacts_messenger.type)));
		return typeLabel(CtCommonGetRelationshipTypeStr(m_record, getData()->getDataType(m_record, _contacts_relationship.type)));
	}
	if (strcmp(part, "elm.text.main.left.bottom") == 0)
		return highlightMain(toMarkup(getCopyText().c_str()));
	return std::string();
}

Evas_Object* CtDetailViewTypedTextItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "copy.text.area") == 0)
		return createCopyArea(genlist, "elm.text.main.left.bottom");
	return nullptr;
}

void CtDetailViewTypedTextItem::onSelect(Elm_Object_Item* item)
{
	// No action follows: the row can only be read and copied.
	elm_genlist_item_selected_set(item, EINA_FALSE);
}
