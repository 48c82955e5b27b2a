// The first row of the demo's person list: the user's own profile, its name
// over "My profile" beside its picture. Choosing it runs the handler.
#pragma once

#include "WGenlistItem.h"

#include <functional>
#include <string>

namespace ct::demo {

struct ProfileSummary {
	std::string name;          // empty: no profile is stored yet
	std::string picturePath;   // empty: the default picture
};

class MyProfileListItem : public app_assist::WGenlistItem {
public:
	MyProfileListItem(ProfileSummary profile, std::function<void()> onSelect);

	const ProfileSummary& profile() const { return m_profile; }

	// WGenlistItem
	Elm_Genlist_Item_Class* getItemClassStatic() override;
	void onSelect(Elm_Object_Item* item) override;

private:
	static char* __getTextCb(void* data, Evas_Object* obj, const char* part);
	static Evas_Object* __getContentCb(void* data, Evas_Object* obj, const char* part);

	ProfileSummary m_profile;
	std::function<void()> m_onSelect;
};

} // namespace ct::demo
