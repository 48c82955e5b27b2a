#ifndef _CT_MY_PROFILE_PICTURES_H_
#define _CT_MY_PROFILE_PICTURES_H_

#include "CtPictureChoices.h"

#include <Elementary.h>

#include <functional>
#include <memory>
#include <string>

class CtData;

namespace app_assist {
class WView;
}

// The pictures of the profile editor: the choices for a tapped place of the
// picture row, the picture an application answers with written into that
// place (or after the last one, so that they stay numbered without gaps), a
// picture removed, and the screen that changes their order.
class CtMyProfilePictures {
public:
	// `view` owns this object; `parent` is the parent of the launched
	// applications; `pictureRow` gives the list item of the picture row (null
	// while there is none); `changed` runs after each change of a picture.
	CtMyProfilePictures(std::shared_ptr<CtData> data, app_assist::WView* view, Evas_Object* parent,
			std::function<Elm_Object_Item*()> pictureRow, std::function<void()> changed);
	CtMyProfilePictures(const CtMyProfilePictures&) = delete;
	CtMyProfilePictures& operator=(const CtMyProfilePictures&) = delete;

	// The choices for the place `order` (1 to 5).
	void showChoices(int order);
	void pushChangeOrder();
	// The row shows the pictures as they are now.
	void refreshRow();
	bool isChanged() const { return m_changed; }

private:
	CtPictureChoices::Callbacks __choiceCallbacks();
	void __write(const std::string& path);
	void __remove();

	std::shared_ptr<CtData> m_data;
	app_assist::WView* m_view;
	std::function<Elm_Object_Item*()> m_pictureRow;
	std::function<void()> m_changedCb;
	CtPictureChoices m_choices;
	int m_slot = 1;
	bool m_changed = false;
};

#endif
