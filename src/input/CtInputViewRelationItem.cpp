/*
 * A relationship row of the contact form: the entry holds the related person's name, the type
 * comes from the relationship types with a custom label, and a side button asks the owner to pick
 * the person from the contacts.
 */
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
	// The type property, label property, custom type and the function that names a type, used by
	// the typed base row.
	return {_contacts_relationship.type, _contacts_relationship.label, CONTACTS_RELATIONSHIP_TYPE_CUSTOM, CtCommonGetRelationshipTypeStr};
}

CtInputViewTypedFieldItem::TypeMenu CtInputViewRelationItem::getTypeMenu() const
{
	// The menu lists the fixed relationship types with custom last.
	return {CONTACTS_RELATIONSHIP_TYPE_ASSISTANT, CONTACTS_RELATIONSHIP_TYPE_BROTHER, CONTACTS_RELATIONSHIP_TYPE_CHILD,
		CONTACTS_RELATIONSHIP_TYPE_DOMESTIC_PARTNER, CONTACTS_RELATIONSHIP_TYPE_FATHER, CONTACTS_RELATIONSHIP_TYPE_FRIEND,
		CONTACTS_RELATIONSHIP_TYPE_MANAGER, CONTACTS_RELATIONSHIP_TYPE_MOTHER, CONTACTS_RELATIONSHIP_TYPE_PARENT,
		CONTACTS_RELATIONSHIP_TYPE_PARTNER, CONTACTS_RELATIONSHIP_TYPE_REFERRED_BY, CONTACTS_RELATIONSHIP_TYPE_RELATIVE,
		CONTACTS_RELATIONSHIP_TYPE_SISTER, CONTACTS_RELATIONSHIP_TYPE_SPOUSE, CONTACTS_RELATIONSHIP_TYPE_CUSTOM};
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
	// Without an entry, the name is written to the record and the changed state updated directly.
	writeText(name);
	updateChangedState(name);
	notifyChanged();
}

void CtInputViewRelationItem::onSideButtonClicked()
{
	// With no callback set the button does nothing.
	if (m_contactSelectCallback)
		m_contactSelectCallback(this);
}
