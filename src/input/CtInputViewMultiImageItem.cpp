/*
 * Shows a contact's pictures as one list row whose look follows the picture count: an invitation
 * for none, the main picture with its places for one, and a reorder button added for more.
 * __createPart makes the parts from the count, and keepMeasured keeps them for the measuring pass.
 * update() switches the item class or refreshes the item, and the parts are then made anew.
 * Picture buttons carry a Slot with an order, and taps go through tapPicture, which drops them in
 * power-saving mode or for the profile-sharing address book.
 */
#include "CtInputViewMultiImageItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtDrawnButton.h"

#include <vconf.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char* const kPowerSavingKey = "db/setting/psmode";

Evas_Object* pictureOrPlaceholder(Evas_Object* parent, const char* path)
{
	// No path gives null, so a caller can put in a default image.
	if (!path || !*path)
		return nullptr;
	Evas_Object* image = elm_image_add(parent);
	elm_image_file_set(image, path, nullptr);
	elm_image_aspect_fixed_set(image, EINA_TRUE);
	// Keeps the aspect ratio and fills the whole area, cropping what overflows.
	elm_image_fill_outside_set(image, EINA_TRUE);
	return image;
}

} // namespace

CtInputViewMultiImageItem::CtInputViewMultiImageItem(std::shared_ptr<CtData> data,
		std::function<void(int order)> pictureClicked, std::function<void()> reorderClicked, bool large)
	: m_data(std::move(data)), m_pictureClicked(std::move(pictureClicked)),
	  m_reorderClicked(std::move(reorderClicked)), m_large(large)
{
	for (int order = 0; order <= kMaxPictures; ++order)
		m_slots[order] = {this, order};
}

CtInputViewMultiImageItem::~CtInputViewMultiImageItem() = default;

// The area's look for its pictures: the invitation alone, the picture and
// its places, or those and the reorder button (each with its own height).
Elm_Genlist_Item_Class* CtInputViewMultiImageItem::getItemClassStatic()
{
	int count = getPictureCount();
	if (m_large) {
		static Elm_Genlist_Item_Class* add = createItemClass("input.multi.image.z1.add");
		static Elm_Genlist_Item_Class* places = createItemClass("input.multi.image.z1");
		static Elm_Genlist_Item_Class* reorder = createItemClass("input.multi.image.z1.reorder");
		// A count of 0 gives the add class, 1 the places class, and 2 or more the reorder class;
		// each size has its own three classes, made once.
		return count == 0 ? add : count == 1 ? places : reorder;
	}
	static Elm_Genlist_Item_Class* add = createItemClass("input.multi.image.add");
	static Elm_Genlist_Item_Class* places = createItemClass("input.multi.image");
	static Elm_Genlist_Item_Class* reorder = createItemClass("input.multi.image.reorder");
	return count == 0 ? add : count == 1 ? places : reorder;
}

void CtInputViewMultiImageItem::update()
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_M(!item, "getElmObjectItem() is NULL");
	Elm_Genlist_Item_Class* itc = getItemClassStatic();
	// Kept contents are dropped first, so the refreshed item builds parts for the new count.
	forgetMeasured();
	// The class changes when the count crosses between 0, 1 and more; otherwise the item is only
	// updated.
	if (elm_genlist_item_item_class_get(item) != itc)
		elm_genlist_item_item_class_update(item, itc);
	else
		elm_genlist_item_update(item);
	// Called directly to resend the look signals after the update.
	onSetElmObjectItem(item);
}

bool CtInputViewMultiImageItem::isPowerSaving() const
{
	int mode = 0;
	// A failed read counts as not saving.
	return vconf_get_int(kPowerSavingKey, &mode) == 0 && mode != 0;
}

bool CtInputViewMultiImageItem::tapsAllowed() const
{
	const char* name = m_data->getAddressbookName();
	// The profile-sharing address book is recognised by comparing its name with the translated
	// string.
	bool sharing = name && strcmp(name, translate("IDS_PB_MBODY_PROFILE_SHARING")) == 0;
	return !isPowerSaving() && !sharing;
}

int CtInputViewMultiImageItem::getPictureCount() const
{
	int count = m_data->getImageCount();
	// Clamped into 0..kMaxPictures, so a negative count reads as 0.
	return count < 0 ? 0 : count > kMaxPictures ? kMaxPictures : count;
}

// With a picture all five places show: the empty ones take the next picture.
int CtInputViewMultiImageItem::getPlaceCount() const
{
	return getPictureCount() > 0 ? kMaxPictures : 0;
}

namespace {

const char* const kLookKey = "ct_multi_image_look";

// The row's own drawing: the parent of what it holds.
Evas_Object* rowViewOf(Elm_Object_Item* item)
{
	// The first part present gives the row's view as its smart parent; null when none is shown
	// yet.
	for (const char* part : {"elm.icon.default", "elm.icon.add", "elm.icon.1"})
		if (Evas_Object* content = elm_object_item_part_content_get(item, part))
			return evas_object_smart_parent_get(content);
	return nullptr;
}

} // namespace

void CtInputViewMultiImageItem::onSetElmObjectItem(Elm_Object_Item* item)
{
	// A row drawn anew shows the background and an enabled button. Each
	// signal has the list measure the row, and the rows after it, again:
	// only a change of look is sent.
	bool hidden = getPictureCount() == 0;
	bool disabled = isPowerSaving();
	// Value 1 is added for no pictures and 2 for saving; e.g. no pictures in saving mode gives 3.
	intptr_t look = (hidden ? 1 : 0) | (disabled ? 2 : 0);
	Evas_Object* view = rowViewOf(item);
	// A view drawn anew reads 0, which matches its default look, so no signal is sent for it.
	if (view && reinterpret_cast<intptr_t>(evas_object_data_get(view, kLookKey)) == look)
		return;
	elm_object_item_signal_emit(item, hidden ? "hide,bg" : "show,bg", "");
	elm_object_item_signal_emit(item, disabled ? "button,disable" : "button,enable", "");
	// With no view the signals still go out, but nothing is stored, so they are sent again next
	// time.
	if (view)
		evas_object_data_set(view, kLookKey, reinterpret_cast<void*>(look));
}

Evas_Object* CtInputViewMultiImageItem::getContent(Evas_Object* genlist, const char* part)
{
	// Made to measure the row, the parts are shown as they are.
	return keepMeasured(genlist, part, __createPart(genlist, part));
}

Evas_Object* CtInputViewMultiImageItem::__createPart(Evas_Object* genlist, const char* part)
{
	int count = getPictureCount();
	if (strcmp(part, "elm.icon.default") == 0)
		return count > 0 ? __createMainPicture(genlist) : nullptr;
	if (strcmp(part, "elm.icon.add") == 0)
		return count == 0 ? __createInvitation(genlist) : nullptr;
	if (strcmp(part, "elm.button") == 0)
		return count > 1 ? __createReorderButton(genlist) : nullptr;
	// Place parts run from elm.icon.1 to elm.icon.N; with no pictures there are none. Any other
	// part gives null.
	for (int order = 1; order <= getPlaceCount(); ++order)
		if (strcmp(part, ("elm.icon." + std::to_string(order)).c_str()) == 0)
			return __createPlace(genlist, order);
	return nullptr;
}

Evas_Object* CtInputViewMultiImageItem::__createMainPicture(Evas_Object* genlist)
{
	Evas_Object* layout = ctCommonCreateLayout(genlist, "contacts/detail_layout.edj", "layout/default_image");
	WPRET_VM(!layout, nullptr, "layout is NULL");
	// The main picture is picture 1, and its button uses slot 1.
	const char* path = m_data->getImagePath(1);
	// A small picture gets the low-resolution layout and a mask image.
	bool low = path && ctCommonIsLowSizeImage(genlist, path);
	Evas_Object* area = ctCommonCreateLayout(layout, "contacts/detail_layout.edj",
			low ? "layout/detail/contact_image/low_resolution" : "layout/detail/contact_image");
	Evas_Object* image = low ? ctCommonCreateMaskImageForLowSizeImage(area, path) : pictureOrPlaceholder(area, path);
	// The image is set only when both the area and the image exist; the area is set in the layout
	// either way.
	if (area && image)
		elm_object_part_content_set(area, "elm.swallow.content", image);
	elm_object_part_content_set(layout, "elm.swallow.content", area);
	// The picture is hidden from accessibility; the button over it names the action.
	ctAccessHide(area);
	Evas_Object* button = CtDrawnButton::create(layout, "transparent", __pictureClickedCb, &m_slots[1]);
	ctAccessNameId(button, "IDS_PB_BUTTON_CHANGE_PICTURE_ABB", CtAccessRole::Button);
	elm_object_part_content_set(layout, "elm.icon", button);
	return layout;
}

Evas_Object* CtInputViewMultiImageItem::__createInvitation(Evas_Object* genlist)
{
	bool saving = isPowerSaving();
	Evas_Object* layout = ctCommonCreateLayout(genlist, "contacts/contacts.edj",
			saving ? "layout/myprofile/add_photo/ups" : "layout/myprofile/add_photo/default");
	WPRET_VM(!layout, nullptr, "layout is NULL");
	Evas_Object* button = CtDrawnButton::create(layout, "btn_with_swallow", __pictureClickedCb, &m_slots[1]);
	CtDrawnButton::setIcon(button, ctCommonCreateImage(button, "contacts/image_layout.edj",
			"contacts_caller_id_default_02.png"));
	ctAccessNameId(button, "IDS_PB_ACCESS_ADD_PICTURE", CtAccessRole::Button);
	// In saving mode the invitation uses the other layout group and its button is disabled.
	elm_object_disabled_set(button, saving ? EINA_TRUE : EINA_FALSE);
	elm_object_part_content_set(layout, "myprofile_add_photo", button);
	elm_object_domain_translatable_part_text_set(layout, "elm.text", "contacts",
			"IDS_PB_NPBODY_ADD_PICTURES_TO_EXPRESS_YOURSELF");
	return layout;
}

Evas_Object* CtInputViewMultiImageItem::__createPlace(Evas_Object* genlist, int order)
{
	Evas_Object* layout = ctCommonCreateLayout(genlist, "contacts/contacts.edj", "layout/myprofile/photo");
	WPRET_VM(!layout, nullptr, "layout is NULL");
	Evas_Object* image = pictureOrPlaceholder(layout, m_data->getImagePath(order));
	if (!image)
		image = ctCommonCreateImage(layout, "contacts/image_layout.edj", "contacts_caller_id_default_02.png");
	if (image)
		elm_object_part_content_set(layout, "elm.swallow.content", image);
	ctAccessHide(image);
	// Only places from 2 on get a button; picture 1 is tapped through the main picture.
	if (order > 1) {
		Evas_Object* button = CtDrawnButton::create(layout, "transparent", __pictureClickedCb, &m_slots[order]);
		ctAccessNameId(button, "IDS_PB_ACCESS_PICTURE", CtAccessRole::Button);
		elm_object_part_content_set(layout, "elm.icon", button);
	}
	return layout;
}

Evas_Object* CtInputViewMultiImageItem::__createReorderButton(Evas_Object* genlist)
{
	// The row itself is the callback data here, not a slot.
	Evas_Object* button = CtDrawnButton::create(genlist, "on_gradient_bg", __reorderButtonClickedCb, this);
	WPRET_VM(!button, nullptr, "CtDrawnButton::create() failed");
	CtDrawnButton::setTranslatableText(button, "contacts", "IDS_PB_ACBUTTON_REORDER");
	elm_object_disabled_set(button, isPowerSaving() ? EINA_TRUE : EINA_FALSE);
	return button;
}

void CtInputViewMultiImageItem::tapPicture(int order)
{
	// Out-of-range orders and taps that are not allowed are dropped before the callback.
	if (order < 1 || order > kMaxPictures || !tapsAllowed())
		return;
	if (m_pictureClicked)
		m_pictureClicked(order);
}

void CtInputViewMultiImageItem::__pictureClickedCb(void* data, Evas_Object*, void*)
{
	auto* slot = static_cast<Slot*>(data);
	slot->row->tapPicture(slot->order);
}

void CtInputViewMultiImageItem::__reorderButtonClickedCb(void* data, Evas_Object*, void*)
{
	auto* self = static_cast<CtInputViewMultiImageItem*>(data);
	// Only power saving is checked here; tapsAllowed's sharing check applies to picture taps.
	if (self->m_reorderClicked && !self->isPowerSaving())
		self->m_reorderClicked();
}
