// The accessibility interface of the toolkit is part of its beta API.
#define EFL_BETA_API_SUPPORT
#define EFL_ACCESS_OBJECT_PROTECTED
#include "CtAccess.h"

#include "ContactsCommon.h"
#include "CtCommonTextUtil.h"

namespace {

Efl_Access_Role toolkitRole(CtAccessRole role)
{
	switch (role) {
	case CtAccessRole::Button: return EFL_ACCESS_ROLE_PUSH_BUTTON;
	case CtAccessRole::Toggle: return EFL_ACCESS_ROLE_TOGGLE_BUTTON;
	case CtAccessRole::Image: return EFL_ACCESS_ROLE_IMAGE;
	case CtAccessRole::Label: return EFL_ACCESS_ROLE_LABEL;
	case CtAccessRole::Entry: return EFL_ACCESS_ROLE_ENTRY;
	case CtAccessRole::MenuItem: return EFL_ACCESS_ROLE_MENU_ITEM;
	case CtAccessRole::PopupMenu: return EFL_ACCESS_ROLE_POPUP_MENU;
	case CtAccessRole::Notification: return EFL_ACCESS_ROLE_NOTIFICATION;
	case CtAccessRole::Heading: return EFL_ACCESS_ROLE_HEADING;
	case CtAccessRole::ComboBox: return EFL_ACCESS_ROLE_COMBO_BOX;
	case CtAccessRole::Keep: break;
	}
	return EFL_ACCESS_ROLE_INVALID;
}

void nameObject(Eo* obj, const std::string& name, CtAccessRole role)
{
	if (!obj || !efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		return;
	efl_access_object_i18n_name_set(obj, name.c_str());
	if (role != CtAccessRole::Keep)
		efl_access_object_role_set(obj, toolkitRole(role));
}

} // namespace

void ctAccessName(Evas_Object* obj, const std::string& name, CtAccessRole role)
{
	nameObject(obj, name, role);
}

void ctAccessNameItem(Elm_Object_Item* item, const std::string& name, CtAccessRole role)
{
	nameObject(item, name, role);
}

void ctAccessNameId(Evas_Object* obj, const char* textId, CtAccessRole role)
{
	if (textId)
		nameObject(obj, ContactsCommon::translate(textId), role);
}

void ctAccessSetRole(Evas_Object* obj, CtAccessRole role)
{
	if (obj && role != CtAccessRole::Keep && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_role_set(obj, toolkitRole(role));
}

void ctAccessDescribe(Evas_Object* obj, const std::string& description)
{
	if (obj && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_description_set(obj, description.empty() ? nullptr : description.c_str());
}

void ctAccessHide(Evas_Object* obj)
{
	if (obj && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_access_type_set(obj, EFL_ACCESS_TYPE_DISABLED);
}

void ctAccessHideInside(Evas_Object* obj)
{
	if (!obj || !efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		return;
	Eina_List* children = efl_access_object_access_children_get(obj);
	void* child = nullptr;
	EINA_LIST_FREE(children, child)
		efl_access_object_access_type_set(static_cast<Eo*>(child), EFL_ACCESS_TYPE_DISABLED);
}

void ctAccessPassOver(Elm_Object_Item* item)
{
	if (item && efl_isa(item, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_access_type_set(item, EFL_ACCESS_TYPE_SKIPPED);
}

std::string ctAccessGetName(Eo* obj)
{
	const char* name = obj && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN) ? efl_access_object_i18n_name_get(obj) : nullptr;
	return name ? name : "";
}

std::string ctAccessText(const char* textId, const std::string& value)
{
	return ctCommonTranslateWithName(textId, value);
}
