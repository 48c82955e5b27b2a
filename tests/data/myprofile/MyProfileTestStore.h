// Builds the user's own profile in the contacts service for the my-profile
// data and screen tests.
#pragma once

#include "../detail/DetailTestStore.h"

#include <utility>

namespace ct::test {

// Builds an unstored my-profile record that the caller owns, usually passing it to storeProfile; a
// name child is added only when firstName is non-null.
inline contacts_record_h newProfile(const char* firstName)
{
	contacts_record_h profile = nullptr;
	contacts_record_create(_contacts_my_profile._uri, &profile);
	if (firstName) {
		contacts_record_h name = addChild(profile, _contacts_my_profile.name, _contacts_name._uri);
		contacts_record_set_str(name, _contacts_name.first, firstName);
	}
	return profile;
}

// Adds a cell number to the profile. The label is written only when one is given, and the child
// stays owned by the profile.
inline contacts_record_h addProfileNumber(contacts_record_h profile, const char* number, bool isDefault = false,
	const char* label = nullptr)
{
	contacts_record_h child = addChild(profile, _contacts_my_profile.number, _contacts_number._uri);
	contacts_record_set_str(child, _contacts_number.number, number);
	contacts_record_set_int(child, _contacts_number.type, CONTACTS_NUMBER_TYPE_CELL);
	contacts_record_set_bool(child, _contacts_number.is_default, isDefault);
	if (label)
		contacts_record_set_str(child, _contacts_number.label, label);
	return child;
}

// Each pair is a path and an order. The order is written as given, with no range check, so tests
// can store orders outside one to five.
inline void addProfilePictures(contacts_record_h profile, const std::vector<std::pair<std::string, int>>& pictures)
{
	for (const auto& [path, order] : pictures) {
		contacts_record_h image = addChild(profile, _contacts_my_profile.image, _contacts_image._uri);
		contacts_record_set_str(image, _contacts_image.path, path.c_str());
		contacts_record_set_int(image, _contacts_image_ex.order, order);
	}
}

// Stores the profile (and destroys the handle); returns its id.
inline int storeProfile(contacts_record_h profile)
{
	// The id stays 0 if the insert fails; the failure is reported through EXPECT_EQ and the test
	// goes on.
	int id = 0;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_insert_record(profile, &id));
	// The handle and its children are destroyed whether or not the insert succeeded.
	contacts_record_destroy(profile, true);
	return id;
}

inline int profileCount()
{
	contacts_list_h list = nullptr;
	int count = 0;
	// Offset 0 and limit 0 fetch every profile; if the query fails the count stays 0.
	if (contacts_db_get_all_records(_contacts_my_profile._uri, 0, 0, &list) == CONTACTS_ERROR_NONE) {
		contacts_list_get_count(list, &count);
		contacts_list_destroy(list, true);
	}
	return count;
}

} // namespace ct::test
