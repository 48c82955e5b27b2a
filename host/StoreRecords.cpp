/*
 * Helpers that read the contacts store: a property's text, a walk over a list, and a sorted query
 * walk over a whole view.
 */
#include "StoreRecords.h"

#include "ContactsDebug.h"

namespace ct::demo {

std::string textOf(contacts_record_h record, unsigned int property)
{
	char* text = nullptr;
	// The _p getter lends the record's own string, and it is copied into the result here.
	contacts_record_get_str_p(record, property, &text);
	return text ? text : "";
}

void forEachInList(contacts_list_h list, const std::function<void(contacts_record_h)>& each)
{
	int count = 0;
	contacts_list_get_count(list, &count);
	contacts_list_first(list);
	// The cursor advances even when a record cannot be read, so an unreadable record is skipped,
	// not retried.
	for (int i = 0; i < count; ++i, contacts_list_next(list)) {
		contacts_record_h record = nullptr;
		if (contacts_list_get_current_record_p(list, &record) == CONTACTS_ERROR_NONE)
			each(record);
	}
}

bool forEachRecord(const char* uri, unsigned int sortProperty, bool ascending,
	const std::function<void(contacts_record_h)>& each)
{
	contacts_query_h query = nullptr;
	int err = contacts_query_create(uri, &query);
	WPRET_VM(err != CONTACTS_ERROR_NONE, false, "contacts_query_create() Failed(%d)", err);
	contacts_query_set_sort(query, sortProperty, ascending);
	contacts_list_h list = nullptr;
	// 0 and 0 ask for every record from the start. The query is freed right away because only the
	// list is used after this.
	err = contacts_db_get_records_with_query(query, 0, 0, &list);
	contacts_query_destroy(query);
	WPRET_VM(err != CONTACTS_ERROR_NONE, false, "contacts_db_get_records_with_query() Failed(%d)", err);
	forEachInList(list, each);
	// The records go with the list, so each must not keep a handle past its call.
	contacts_list_destroy(list, true);
	return true;
}

} // namespace ct::demo
