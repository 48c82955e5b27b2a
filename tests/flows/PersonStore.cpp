/*
 * Reads the contacts database through the contacts API, so tests can check what the host's screens
 * left stored. Lookups by person go through recordsWhere, which runs a query filtered on one int
 * property and returns record handles borrowed from a list the caller must destroy afterwards. The
 * own-profile readers share storedProfile, which takes the first profile's id from a one-record
 * listing and loads that profile whole by id so its child records can be walked; callers destroy
 * it. Usage extras come from the usage log instead of the database.
 */
#include "PersonStore.h"

#include "StoreRecords.h"
#include "UsageLog.h"

#include <contacts.h>

#include <algorithm>

namespace ct::test::store {

namespace {

using demo::textOf;

// Every record of `uri` whose int `property` is `value`.
std::vector<contacts_record_h> recordsWhere(const char* uri, unsigned int property, int value, contacts_list_h& list)
{
	// The returned handles belong to `list`, which the caller destroys with its records after use;
	// on a failed query `list` stays null and the vector is empty.
	std::vector<contacts_record_h> records;
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	contacts_query_create(uri, &query);
	contacts_filter_create(uri, &filter);
	contacts_filter_add_int(filter, property, CONTACTS_MATCH_EQUAL, value);
	contacts_query_set_filter(query, filter);
	// Reset first so a caller can test `list` for null to decide whether anything needs
	// destroying.
	list = nullptr;
	// Offset 0 and limit 0 read every matching record.
	if (contacts_db_get_records_with_query(query, 0, 0, &list) == CONTACTS_ERROR_NONE)
		demo::forEachInList(list, [&records](contacts_record_h record) { records.push_back(record); });
	// The filter and query are destroyed here; only the list outlives the call.
	contacts_filter_destroy(filter);
	contacts_query_destroy(query);
	return records;
}

} // namespace

int personNamed(const std::string& displayName)
{
	// Scans every person for an exact display-name match and stops at the first; 0 comes back when
	// the read fails or no one matches.
	contacts_list_h list = nullptr;
	int found = 0;
	if (contacts_db_get_all_records(_contacts_person._uri, 0, 0, &list) != CONTACTS_ERROR_NONE)
		return 0;
	int count = 0;
	contacts_list_get_count(list, &count);
	contacts_list_first(list);
	// contacts_list_next runs after each step, so the list cursor moves in step with i.
	for (int i = 0; i < count && !found; ++i, contacts_list_next(list)) {
		contacts_record_h person = nullptr;
		contacts_list_get_current_record_p(list, &person);
		if (person && textOf(person, _contacts_person.display_name) == displayName)
			contacts_record_get_int(person, _contacts_person.id, &found);
	}
	contacts_list_destroy(list, true);
	return found;
}

std::vector<int> contactsOf(int personId)
{
	std::vector<int> ids;
	contacts_list_h list = nullptr;
	// A person may be linked to several contacts; sorting the ids lets callers compare with a
	// fixed expected list.
	for (contacts_record_h contact : recordsWhere(_contacts_contact._uri, _contacts_contact.person_id, personId, list)) {
		int id = 0;
		contacts_record_get_int(contact, _contacts_contact.id, &id);
		ids.push_back(id);
	}
	if (list)
		contacts_list_destroy(list, true);
	std::sort(ids.begin(), ids.end());
	return ids;
}

std::vector<std::string> numbersOf(int personId)
{
	std::vector<std::string> numbers;
	contacts_list_h list = nullptr;
	for (contacts_record_h listed : recordsWhere(_contacts_contact._uri, _contacts_contact.person_id, personId, list)) {
		int contactId = 0;
		contacts_record_get_int(listed, _contacts_contact.id, &contactId);
		contacts_record_h contact = nullptr;
		// Each listed contact is loaded whole by id to walk its number children; one that fails to
		// load is skipped.
		if (contacts_db_get_record(_contacts_contact._uri, contactId, &contact) != CONTACTS_ERROR_NONE)
			continue;
		contacts_record_h number = nullptr;
		// The child index climbs until the getter fails, which ends the walk; numbers come out in
		// contact order, then child order.
		for (int i = 0; contacts_record_get_child_record_at_p(contact, _contacts_contact.number, i, &number) == CONTACTS_ERROR_NONE; ++i)
			numbers.push_back(textOf(number, _contacts_number.number));
		contacts_record_destroy(contact, true);
	}
	if (list)
		contacts_list_destroy(list, true);
	return numbers;
}

// The stored profile, whole (the caller destroys it), or null.
contacts_record_h storedProfile()
{
	contacts_list_h list = nullptr;
	// Reads at most one profile; an id below 1 is taken as no profile.
	if (contacts_db_get_all_records(_contacts_my_profile._uri, 0, 1, &list) != CONTACTS_ERROR_NONE)
		return nullptr;
	contacts_record_h listed = nullptr;
	int id = 0;
	contacts_list_first(list);
	if (contacts_list_get_current_record_p(list, &listed) == CONTACTS_ERROR_NONE && listed)
		contacts_record_get_int(listed, _contacts_my_profile.id, &id);
	// The id is copied out before the list is destroyed, because `listed` belongs to the list.
	contacts_list_destroy(list, true);
	contacts_record_h profile = nullptr;
	if (id < 1 || contacts_db_get_record(_contacts_my_profile._uri, id, &profile) != CONTACTS_ERROR_NONE)
		return nullptr;
	return profile;
}

std::string myProfileStatus()
{
	contacts_record_h profile = storedProfile();
	// A missing profile gives an empty status instead of a failure.
	std::string status = profile ? textOf(profile, _contacts_my_profile_ex.status) : "";
	if (profile)
		contacts_record_destroy(profile, true);
	return status;
}

std::vector<std::string> myProfileTexts(unsigned int child, unsigned int text)
{
	std::vector<std::string> texts;
	contacts_record_h profile = storedProfile();
	contacts_record_h record = nullptr;
	// Testing `profile` in the loop condition makes a missing profile yield an empty vector
	// without a separate branch.
	for (int i = 0; profile && contacts_record_get_child_record_at_p(profile, child, i, &record) == CONTACTS_ERROR_NONE; ++i)
		texts.push_back(textOf(record, text));
	if (profile)
		contacts_record_destroy(profile, true);
	return texts;
}

std::vector<std::string> usageExtras(const std::string& feature)
{
	std::vector<std::string> extras;
	// Keeps the log's order, picking records by exact feature name.
	for (const ct::usagelog::Record& record : ct::usagelog::records()) {
		if (record.feature == feature)
			extras.push_back(record.extra);
	}
	return extras;
}

} // namespace ct::test::store
