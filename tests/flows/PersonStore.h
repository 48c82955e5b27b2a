// The contacts store behind the host's screens, read as its own tools read
// it: what a flow left stored once a person is done.
#pragma once

#include <string>
#include <vector>

namespace ct::test::store {

// The id of the person shown as `displayName`, 0 when there is none.
int personNamed(const std::string& displayName);
// The numbers of a person's contacts, as stored.
std::vector<std::string> numbersOf(int personId);
// The user's own profile's status, "" when none is stored.
std::string myProfileStatus();

} // namespace ct::test::store
