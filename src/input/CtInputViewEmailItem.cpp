/*
 * Binds an e-mail row of the edit form to its record. The entry's text is read from and written to
 * the record's e-mail address. The type selector works on the e-mail type and label properties and
 * offers home, work, other and a custom label.
 */
#include "CtInputViewEmailItem.h"

#include "CtCommonRecordUtil.h"

Elm_Genlist_Item_Class* CtInputViewEmailItem::getItemClassStatic()
{
	static Elm_Genlist_Item_Class* itc = createItemClass("input.3icon");
	return itc;
}

std::string CtInputViewEmailItem::readText()
{
	const char* text = m_data->getEmailEmail(m_record);
	// A null address reads as an empty string, so the entry is never given null.
	return text ? text : "";
}

void CtInputViewEmailItem::writeText(const char* text)
{
	m_data->setEmailEmail(m_record, text);
}

CtInputViewTypedFieldItem::TypeField CtInputViewEmailItem::getTypeField() const
{
	return {_contacts_email.type, _contacts_email.label, CONTACTS_EMAIL_TYPE_CUSTOM, CtCommonGetEmailTypeStr};
}

CtInputViewTypedFieldItem::TypeMenu CtInputViewEmailItem::getTypeMenu() const
{
	return {CONTACTS_EMAIL_TYPE_HOME, CONTACTS_EMAIL_TYPE_WORK, CONTACTS_EMAIL_TYPE_OTHER, CONTACTS_EMAIL_TYPE_CUSTOM};
}

void CtInputViewEmailItem::writeType(int type, const char* label)
{
	m_data->setEmailType(m_record, type, label);
}

void CtInputViewEmailItem::onTextChanged(Evas_Object* entry)
{
	CtInputViewFieldItem::onTextChanged(entry);
	// The base handling runs first, and then the guide is updated for the new text.
	showGuideWhenEmpty(entry);
}
