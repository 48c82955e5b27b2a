/*
 * Binds a postal address to a typed-field row: its text and type are read and written through
 * CtData, the type menu offers home, work, other and custom, and the map button hands the record
 * to the location callback the owner set.
 */
#include "CtInputViewAddressItem.h"

#include "CtCommonRecordUtil.h"

#include <csc_feature.h>

// Built once, on the first call; the feature flag that picks the style is not read again
// afterwards.
Elm_Genlist_Item_Class* CtInputViewAddressItem::getItemClassStatic()
{
	// The field has the row's width under its type and buttons: a street
	// name is shown whole at a large text size.
	static Elm_Genlist_Item_Class* itc = createItemClass(csc_feature_get_bool(CSC_FEATURE_CONTACTS_ADDRESS_INPUT_STYLE_2) ? "input.address.2" : "input.address");
	return itc;
}

std::string CtInputViewAddressItem::readText()
{
	// The buffer is zero-filled, so the result is empty when the getter writes nothing.
	char buffer[4096] = {};
	m_data->getAddressAddress(m_record, buffer, sizeof(buffer));
	return buffer;
}

void CtInputViewAddressItem::writeText(const char* text)
{
	m_data->setAddressAddress(m_record, text);
}

CtInputViewTypedFieldItem::TypeField CtInputViewAddressItem::getTypeField() const
{
	// The type property, the label property used for the custom type, the value that marks a
	// custom type, and the function that names a type.
	return {_contacts_address.type, _contacts_address.label, CONTACTS_ADDRESS_TYPE_CUSTOM, CtCommonGetAddressTypeStr};
}

CtInputViewTypedFieldItem::TypeMenu CtInputViewAddressItem::getTypeMenu() const
{
	return {CONTACTS_ADDRESS_TYPE_HOME, CONTACTS_ADDRESS_TYPE_WORK, CONTACTS_ADDRESS_TYPE_OTHER, CONTACTS_ADDRESS_TYPE_CUSTOM};
}

void CtInputViewAddressItem::writeType(int type, const char* label)
{
	m_data->setAddressType(m_record, type, label);
}

void CtInputViewAddressItem::onSideButtonClicked()
{
	// Without a callback the map button does nothing.
	if (m_locationCallback)
		m_locationCallback(m_record);
}
