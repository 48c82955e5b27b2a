/*
 * Binds a messenger row to its record: text and type go through m_data's messenger getters and
 * setters. The type field and menu tell the typed-field base which properties and choices to use.
 */
#include "CtInputViewMessengerItem.h"

#include "CtCommonRecordUtil.h"

Elm_Genlist_Item_Class* CtInputViewMessengerItem::getItemClassStatic()
{
	static Elm_Genlist_Item_Class* itc = createItemClass("input.3icon");
	return itc;
}

std::string CtInputViewMessengerItem::readText()
{
	const char* text = m_data->getMessengerMessenger(m_record);
	// A missing value reads as an empty string.
	return text ? text : "";
}

void CtInputViewMessengerItem::writeText(const char* text)
{
	m_data->setMessengerMessenger(m_record, text);
}

CtInputViewTypedFieldItem::TypeField CtInputViewMessengerItem::getTypeField() const
{
	// The two property IDs come with the custom type value and the function that names each type.
	return {_contacts_messenger.type, _contacts_messenger.label, CONTACTS_MESSENGER_TYPE_CUSTOM, CtCommonGetMessengerTypeStr};
}

CtInputViewTypedFieldItem::TypeMenu CtInputViewMessengerItem::getTypeMenu() const
{
	return {CONTACTS_MESSENGER_TYPE_AIM, CONTACTS_MESSENGER_TYPE_YAHOO, CONTACTS_MESSENGER_TYPE_SKYPE, CONTACTS_MESSENGER_TYPE_QQ,
		CONTACTS_MESSENGER_TYPE_GOOGLE, CONTACTS_MESSENGER_TYPE_ICQ, CONTACTS_MESSENGER_TYPE_JABBER, CONTACTS_MESSENGER_TYPE_CUSTOM};
}

void CtInputViewMessengerItem::writeType(int type, const char* label)
{
	m_data->setMessengerType(m_record, type, label);
}
