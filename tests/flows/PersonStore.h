// The contacts store behind the host's screens, read as its own tools read
// it: what a flow left stored once a person is done.
#pragma once

#include <string>
#include <vector>

namespace ct::test::store {

// The id of the person shown as `displayName`, 0 when there is none.
int personNamed(const std::string& displayName);
// The ids of a person's contacts, in id order.
std::vector<int> contactsOf(int personId);
// The numbers of a person's contacts, as stored.
std::vector<std::string> numbersOf(int personId);
// The user's own profile's status, "" when none is stored.
std::string myProfileStatus();
// The text property `text` of each of the user's own profile's `child`
// records (its numbers, pictures, companies...), in their order.
std::vector<std::string> myProfileTexts(unsigned int child, unsigned int text);
// The extras of the usage records of `feature`, oldest first.
std::vector<std::string> usageExtras(const std::string& feature);

} // namespace ct::test::store
