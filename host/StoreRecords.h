// Reading the store's records for the host's own lists.
#pragma once

#include <contacts.h>

#include <functional>
#include <string>

namespace ct::demo {

// The text of a record's property; "" when it has none.
std::string textOf(contacts_record_h record, unsigned int property);

// Calls `each` with every record of `list`, in its order.
void forEachInList(contacts_list_h list, const std::function<void(contacts_record_h)>& each);

// Calls `each` with every record of the view `uri`, sorted by `sortProperty`;
// false (logged) when the store fails.
bool forEachRecord(const char* uri, unsigned int sortProperty, bool ascending,
	const std::function<void(contacts_record_h)>& each);

} // namespace ct::demo
