/*
 * Draws the profile row of the person list and reports when it is chosen. The genlist calls
 * __getTextCb and __getContentCb with the item as data. With a stored name the row shows that name
 * above the translated "My profile" label; without one the label alone takes the top line and the
 * bottom line stays empty.
 */
#include "MyProfileListItem.h"

#include "ContactsCommon.h"
#include "CtAccess.h"

#include <algorithm>
#include <cstring>

namespace ct::demo {

namespace {

constexpr int kPictureSize = 48;

std::string oneLine(std::string text)
{
	// Control characters (0 to 31) become spaces so the name stays on one line; bytes above 127
	// are left alone, which keeps UTF-8 intact.
	std::replace_if(text.begin(), text.end(), [](char c) { return c >= 0 && c < ' '; }, ' ');
	return text;
}

} // namespace

MyProfileListItem::MyProfileListItem(ProfileSummary profile, std::function<void()> onSelect)
	: m_profile(std::move(profile))
	, m_onSelect(std::move(onSelect))
{
}

Elm_Genlist_Item_Class* MyProfileListItem::getItemClassStatic()
{
	// Built once and shared by every profile row; the genlist keeps the pointer, so it must stay
	// static.
	static Elm_Genlist_Item_Class itc = [] {
		Elm_Genlist_Item_Class c = {};
		c.version = ELM_GENLIST_ITEM_CLASS_VERSION;
		c.item_style = "2line.top";
		c.func.text_get = __getTextCb;
		c.func.content_get = __getContentCb;
		return c;
	}();
	return &itc;
}

void MyProfileListItem::onSelect(Elm_Object_Item* item)
{
	// Deselected at once, so the row keeps no highlight and can be chosen again.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	if (m_onSelect)
		m_onSelect();
}

char* MyProfileListItem::__getTextCb(void* data, Evas_Object*, const char* part)
{
	auto* self = static_cast<MyProfileListItem*>(data);
	const char* myProfile = ContactsCommon::translate("IDS_PB_HEADER_MY_PROFILE");
	if (strcmp(part, "elm.text.main.left.top") == 0) {
		std::string name = self->m_profile.name.empty() ? myProfile : oneLine(self->m_profile.name);
		return elm_entry_utf8_to_markup(name.c_str());
	}
	if (strcmp(part, "elm.text.sub.left.bottom") == 0 && !self->m_profile.name.empty())
		return elm_entry_utf8_to_markup(myProfile);
	return nullptr;
}

Evas_Object* MyProfileListItem::__getContentCb(void* data, Evas_Object* obj, const char* part)
{
	auto* self = static_cast<MyProfileListItem*>(data);
	if (strcmp(part, "elm.swallow.icon") != 0)
		return nullptr;
	const std::string& own = self->m_profile.picturePath;
	std::string path = own.empty() ? ContactsCommon::getAppImagePath("contacts_caller_id_default_02.png") : own;
	Evas_Object* image = elm_image_add(obj);
	// A picture that cannot be loaded leaves the slot empty instead of showing a blank image.
	if (!elm_image_file_set(image, path.c_str(), nullptr)) {
		evas_object_del(image);
		return nullptr;
	}
	elm_image_aspect_fixed_set(image, EINA_TRUE);
	evas_object_size_hint_min_set(image, ELM_SCALE_SIZE(kPictureSize), ELM_SCALE_SIZE(kPictureSize));
	evas_object_size_hint_max_set(image, ELM_SCALE_SIZE(kPictureSize), ELM_SCALE_SIZE(kPictureSize));
	ctAccessHide(image);
	return image;
}

} // namespace ct::demo
