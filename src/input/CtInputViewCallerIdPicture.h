#ifndef _CT_INPUT_VIEW_CALLER_ID_PICTURE_H_
#define _CT_INPUT_VIEW_CALLER_ID_PICTURE_H_

#include <Elementary.h>

#include <string>

// The picture of the name rows: the contact's picture cut to the caller-id
// square, or the default picture (the setting's image, else the theme's).
class CtInputViewCallerIdPicture {
public:
	// The layout "layout/basicInfo/callerId" showing `imagePath` (null or
	// empty: the default picture). When `touchable`, its touch area is on and
	// a tap runs `clickedCb(data)`, and a screen reader finds a button there
	// named after `personName` ("Picture of Emma Johansson") that does the
	// same. Null (logged) when the layout is missing.
	static Evas_Object* create(Evas_Object* parent, const char* imagePath, const std::string& personName,
			bool touchable, Edje_Signal_Cb clickedCb, void* data);
	// Names the button of a `picture` made by create() after `personName`
	// as it is now, while it is typed.
	static void rename(Evas_Object* picture, const char* imagePath, const std::string& personName);

	static constexpr int kSize = 96;

private:
	static void __accessButtonClickedCb(void* data, Evas_Object* obj, void* eventInfo);
};

#endif
