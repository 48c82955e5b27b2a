/*
 * Builds the caller-id picture shown in the name rows and keeps its screen-reader button in step
 * with it. create() puts either the contact's masked image or a default image into the layout.
 * When the picture is touchable and has a click callback, it also adds a transparent drawn button
 * whose accessible name follows the image and the person's name. The click callback and its data
 * are stored on that button as object data, so __accessButtonClickedCb can replay the same signal
 * callback the touch area uses. rename() finds the button again under the layout's "elm.icon"
 * part.
 */
#include "CtInputViewCallerIdPicture.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtDrawnButton.h"

#include <vconf.h>

#include <cstdlib>

namespace {

const char* const kDefaultImageKey = "db/deco-contact-image-editor/contact_default_image_path";

// The setting's path is tried first; an unset, empty or unloadable path falls back to the theme's
// image. The string from vconf_get_str is freed here whether it was used or not.
Evas_Object* createDefaultImage(Evas_Object* parent)
{
	Evas_Object* image = nullptr;
	char* custom = vconf_get_str(kDefaultImageKey);
	if (custom && *custom)
		image = ctCommonCreateImage(parent, custom, nullptr);
	free(custom);
	return image ? image : ctCommonCreateImage(parent, "contacts/image_layout.edj", "contacts_caller_id_default_05.png");
}

const char* const kClickedCbKey = "ct.picture.clicked.cb";
const char* const kClickedDataKey = "ct.picture.clicked.data";

// With no picture, the button offers to add one; with a picture, it names the person once a name
// is typed, and otherwise reads as a plain picture.
std::string accessName(const char* imagePath, const std::string& personName)
{
	if (!imagePath || !*imagePath)
		return ContactsCommon::translate("IDS_PB_ACCESS_ADD_PICTURE");
	if (personName.empty())
		return ContactsCommon::translate("IDS_PB_ACCESS_PICTURE");
	return ctAccessText("IDS_PB_ACCESS_PICTURE_OF_PS", personName);
}

} // namespace

Evas_Object* CtInputViewCallerIdPicture::create(Evas_Object* parent, const char* imagePath,
		const std::string& personName, bool touchable, Edje_Signal_Cb clickedCb, void* data)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, "contacts/contacts.edj", "layout/basicInfo/callerId");
	WPRET_VM(!layout, nullptr, "layout is NULL");
	Evas_Object* image = imagePath && *imagePath ? ctCommonCreateMaskImageForCallerId(layout, imagePath, kSize)
												 : createDefaultImage(layout);
	if (image)
		elm_object_part_content_set(layout, "elm.swallow.content", image);
	// The image itself is hidden from the screen reader, which reads the button laid over the
	// layout instead.
	ctAccessHide(image);
	elm_object_signal_emit(layout, touchable ? "enable" : "disable", "touch_area");
	// A picture that cannot be tapped gets no button, and the whole layout is hidden from the
	// screen reader.
	if (!touchable || !clickedCb) {
		ctAccessHide(layout);
		return layout;
	}
	elm_object_signal_callback_add(layout, "mouse,clicked,*", "touch_area", clickedCb, data);
	// A finger taps the touch area over it; a screen reader activates this
	// button, which the person does not see. It leaves the focus to the name
	// beside it, which the form focuses as it opens (a row hands the focus
	// to its first focusable part).
	Evas_Object* button =
			CtDrawnButton::create(layout, "transparent", __accessButtonClickedCb, layout, CtDrawnButton::Focus::Left);
	WPRET_VM(!button, layout, "CtDrawnButton::create() failed");
	ctAccessName(button, accessName(imagePath, personName), CtAccessRole::Button);
	// The callback and data travel on the button itself, because the button's own click handler
	// receives only the layout as its data.
	evas_object_data_set(button, kClickedCbKey, reinterpret_cast<void*>(clickedCb));
	evas_object_data_set(button, kClickedDataKey, data);
	elm_object_part_content_set(layout, "elm.icon", button);
	return layout;
}

void CtInputViewCallerIdPicture::rename(Evas_Object* picture, const char* imagePath, const std::string& personName)
{
	if (Evas_Object* button = picture ? elm_object_part_content_get(picture, "elm.icon") : nullptr)
		ctAccessName(button, accessName(imagePath, personName));
}

void CtInputViewCallerIdPicture::__accessButtonClickedCb(void* data, Evas_Object* obj, void*)
{
	// Replays the touch area's signal callback with the stored data, the layout and a click
	// emission, so the screen-reader path reaches the same handler as a tap.
	auto clickedCb = reinterpret_cast<Edje_Signal_Cb>(evas_object_data_get(obj, kClickedCbKey));
	if (clickedCb)
		clickedCb(evas_object_data_get(obj, kClickedDataKey), static_cast<Evas_Object*>(data), "mouse,clicked,1",
			"touch_area");
}
