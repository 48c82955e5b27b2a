#include "CtInputViewRelationItem.h"

#include "CtCommonRecordUtil.h"

Elm_Genlist_Item_Class* CtInputViewRelationItem::getItemClassStatic()
{
	static Elm_Genlist_Item_Class* itc = createItemClass("input.3icon.2");
	return itc;
}

std::string CtInputViewRelationItem::readText()
{
	const char* text = m_data->getRelationshipRelationship(m_record);
	return text ? text : "";
}

void CtInputViewRelationItem::writeText(const char* text)
{
	m_data->setRelationshipRelationship(m_record, text);
}

CtInputViewTypedFieldItem::TypeField CtInputViewRelationItem::getTypeField() const
{
	return {_contacts_relationship.type, _contacts_relationship.label, CONTACTS_RELATIONSHIP_TYPE_CUSTOM, CtCommonGetRelationshipTypeStr};
}

CtInputViewTypedFieldItem::TypeMenu CtInputViewRelationItem::getTypeMenu() const
{
	return {{"IDS_PB_OPT_ASSISTANT_M_CONTACTS", 1}, {"IDS_PB_OPT_BROTHER", 2}, {"IDS_PB_OPT_CHILD", 3}, {"IDS_PB_OPT_DOMESTIC_PARTNER_ABB2", 4}, {"IDS_PB_OPT_FATHER", 5}, {"IDS_PB_OPT_FRIEND", 6}, {"IDS_PB_OPT_MANAGER", 7}, {"IDS_PB_OPT_MOTHER", 8}, {"IDS_PB_OPT_PARENT", 9}, {"IDS_PB_OPT_PARTNER", 10}, {"IDS_PB_OPT_REFERRED_BY_ABB", 11}, {"IDS_PB_OPT_RELATIVE", 12}, {"IDS_PB_OPT_SISTER", 13}, {"IDS_PB_OPT_SPOUSE", 14}, {"IDS_PB_OPT_CUSTOM", 15}};
}

void CtInputViewRelationItem::writeType(int type, const char* label)
{
	m_data->setRelationshipType(m_record, type, label);
}

void CtInputViewRelationItem::setRelationName(const char* name)
{
	Evas_Object* entry = getEntry();
	if (entry) {
		setEntryText(entry, name ? name : "");
		return; // the entry's change event writes it
	}
	writeText(name);
	updateChangedState(name);
	notifyChanged();
}

void CtInputViewRelationItem::onSideButtonClicked()
{
	if (m_contactSelectCallback)
		m_contactSelectCallback(this);
}
