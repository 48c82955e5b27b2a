/*
 * Turns a row's TypeField and TypeMenu into what the type selector shows, and adds an optional
 * side button beside the entry.
 */
#include "CtInputViewTypedFieldItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtDrawnButton.h"

#include <cstring>

CtInputViewTypedFieldItem::CtInputViewTypedFieldItem(std::shared_ptr<CtData> data, contacts_record_h record,
		int addKind, CtInputViewItemCallbacks callbacks, const char* initialText)
	: CtInputViewFieldItem(std::move(data), record, addKind, std::move(callbacks), initialText)
{
}

std::vector<CtInputViewTypeSelector::Choice> CtInputViewTypedFieldItem::getTypeChoices()
{
	TypeField field = getTypeField();
	std::vector<CtInputViewTypeSelector::Choice> choices;
	// The record's own custom label, if addCurrentCustomChoice adds one, comes before the menu
	// types.
	addCurrentCustomChoice(choices, field.typeProperty, field.labelProperty, field.customType);
	for (int type : getTypeMenu()) {
		const char* name = field.typeName(type, nullptr);
		// A type without a name is offered with an empty label rather than skipped.
		choices.push_back({name ? name : "", type});
	}
	return choices;
}

std::string CtInputViewTypedFieldItem::getTypeLabel()
{
	TypeField field = getTypeField();
	// The custom label is passed for every type; per TypeField, typeName uses it for the custom
	// type.
	const char* label = field.typeName(m_data->getDataType(m_record, field.typeProperty),
			m_data->getDataTypeCustom(m_record, field.labelProperty));
	return label ? label : "";
}

Evas_Object* CtInputViewTypedFieldItem::getExtraContent(Evas_Object* genlist, const char* part)
{
	const char* iconFile = getSideButtonIcon();
	// Only the part elm.icon.3 gets the button, and only when the row names an icon and the
	// storage is not the profile-sharing one.
	if (!iconFile || strcmp(part, "elm.icon.3") != 0 || isProfileSharingStorage())
		return nullptr;
	Evas_Object* button = CtDrawnButton::create(genlist, "btn_with_swallow", __sideButtonClickedCb, this);
	WPRET_VM(!button, nullptr, "CtDrawnButton::create() failed");
	Evas_Object* icon = ctCommonCreateImage(button, "contacts/image_layout.edj", iconFile, "A03O004");
	CtDrawnButton::setIcon(button, icon);
	// The icon is hidden from the screen reader; the button carries the name.
	ctAccessHide(icon);
	ctAccessNameId(button, getSideButtonNameId(), CtAccessRole::Button);
	return button;
}

void CtInputViewTypedFieldItem::__sideButtonClickedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewTypedFieldItem*>(data)->onSideButtonClicked();
}
