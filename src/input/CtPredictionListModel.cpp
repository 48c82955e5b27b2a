/*
 * Searches the contacts service for persons whose display name contains the typed text and keeps
 * at most kMaxPredictions of them, each with its default number. The query reads matches a page at
 * a time: each page's persons become candidates, those with any SIM address book get their display
 * contact's book read in one OR query and are dropped when it is a SIM book or cannot be read, and
 * the kept ones get their default numbers from a second OR query. m_predictions is cleared at the
 * start of every load, so reload replaces the results rather than adding to them.
 */
#include "CtPredictionListModel.h"

#include "ContactsDebug.h"
#include "CtCommonAddressbookUtil.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>


namespace {

// Persons read per query; a page only runs short of predictions when some of
// its persons live on a SIM card.
const int kPageSize = CtPredictionListModel::kMaxPredictions;

// Owns a query and a filter on one view URI for the length of a scope and destroys both at its
// end; callers check isValid, add conditions to filter(), call finish, and only then run query().
class ScopedQuery {
public:
	explicit ScopedQuery(const char* uri)
	{
		int err = contacts_query_create(uri, &m_query);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_query_create", err);
		err = contacts_filter_create(uri, &m_filter);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_filter_create", err);
	}
	~ScopedQuery()
	{
		contacts_filter_destroy(m_filter);
		contacts_query_destroy(m_query);
	}
	ScopedQuery(const ScopedQuery&) = delete;
	ScopedQuery& operator=(const ScopedQuery&) = delete;

	// Both handles must be non-null before the query can be used.
	bool isValid() const { return m_query && m_filter; }
	contacts_query_h query() const { return m_query; }
	contacts_filter_h filter() const { return m_filter; }
	// Sets the filter on the query and the projection; false when refused.
	bool finish(unsigned int* projection, int count)
	{
		int err = contacts_query_set_filter(m_query, m_filter);
		if (err != CONTACTS_ERROR_NONE) {
			WFAILED("contacts_query_set_filter", err);
			return false;
		}
		err = contacts_query_set_projection(m_query, projection, count);
		if (err != CONTACTS_ERROR_NONE) {
			WFAILED("contacts_query_set_projection", err);
			return false;
		}
		return true;
	}

private:
	contacts_query_h m_query = nullptr;
	contacts_filter_h m_filter = nullptr;
};

// The person's address books, from its "addressbook_ids" text.
std::vector<int> addressbookIdsOf(const char* text)
{
	std::vector<int> ids;
	// Reads every decimal number in the text and steps one byte past anything strtol cannot start
	// a number on; for example " 1 3 12 " gives {1, 3, 12}, and null or empty text gives an empty
	// vector.
	for (const char* p = text ? text : ""; *p;) {
		char* end = nullptr;
		long id = strtol(p, &end, 10);
		if (end == p) {
			++p;
			continue;
		}
		ids.push_back(static_cast<int>(id));
		p = end;
	}
	return ids;
}

// The query's result as a list the caller destroys; null on failure.
contacts_list_h runQuery(contacts_query_h query, int offset, int limit)
{
	contacts_list_h list = nullptr;
	// A failed read returns null, not an empty list, so callers must check it before counting.
	int err = contacts_db_get_records_with_query(query, offset, limit, &list);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_records_with_query", err);
		return nullptr;
	}
	return list;
}

std::string textOf(contacts_record_h record, unsigned int property)
{
	char* text = nullptr;
	int err = contacts_record_get_str_p(record, property, &text);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_str_p", err);
	// A failed read or an absent property gives an empty string, never null.
	return text ? text : "";
}

// The records of `uri` that belong to any of the contacts, in one query
// (null for none, or on failure); the caller destroys the list.
contacts_list_h queryByContactIds(const char* uri, unsigned int idProperty, const std::vector<int>& contactIds,
	unsigned int* projection, int projected)
{
	// No ids means no query at all, so an empty page costs no database call.
	if (contactIds.empty())
		return nullptr;
	ScopedQuery q(uri);
	if (!q.isValid())
		return nullptr;
	// Builds "id = a OR id = b OR ...": the operator goes only between conditions, so one id gives
	// a single condition.
	for (size_t i = 0; i < contactIds.size(); ++i) {
		if (i > 0)
			contacts_filter_add_operator(q.filter(), CONTACTS_FILTER_OPERATOR_OR);
		contacts_filter_add_int(q.filter(), idProperty, CONTACTS_MATCH_EQUAL, contactIds[i]);
	}
	// Offset and limit 0 read every matching record in one call.
	return q.finish(projection, projected) ? runQuery(q.query(), 0, 0) : nullptr;
}

CtPredictionListModel::Candidate candidateOf(contacts_record_h person)
{
	CtPredictionListModel::Candidate candidate;
	candidate.name = textOf(person, _contacts_person.display_name);
	// On failure contactId stays 0.
	int err = contacts_record_get_int(person, _contacts_person.display_contact_id, &candidate.contactId);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_int", err);
	char* books = nullptr;
	// A missing address book list reads as null and becomes an empty vector, so the person is
	// never treated as being on a SIM.
	contacts_record_get_str_p(person, _contacts_person.addressbook_ids, &books);
	candidate.addressbookIds = addressbookIdsOf(books);
	return candidate;
}

// Invalid UTF-8 is searched for as its valid parts (bad bytes become U+FFFD,
// which no stored name holds).
std::string validUtf8(const std::string& text)
{
	// Valid text is returned unchanged; otherwise g_utf8_make_valid builds a copy with the invalid
	// sequences replaced.
	if (g_utf8_validate(text.c_str(), -1, nullptr))
		return text;
	gchar* valid = g_utf8_make_valid(text.c_str(), -1);
	std::string result = valid ? valid : "";
	g_free(valid);
	return result;
}

} // namespace

CtPredictionListModel::CtPredictionListModel(const std::string& searchName)
	: __searchName(searchName)
{
	__loadPredictionList();
}

void CtPredictionListModel::reload(const std::string& searchName)
{
	__searchName = searchName;
	__loadPredictionList();
}

contacts_record_h CtPredictionListModel::getContactRecordByContactId(int contactId)
{
	// Zero and negative ids are rejected with null before the database is asked.
	WPRET_VM(contactId <= 0, nullptr, "Invalid param : contactId %d", contactId);
	contacts_record_h record = nullptr;
	int err = contacts_db_get_record(_contacts_contact._uri, contactId, &record);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_record", err);
		return nullptr;
	}
	return record;
}

void CtPredictionListModel::__loadPredictionList()
{
	WENTER();
	m_predictions.clear();
	// A C string ends at the first NUL: nothing after it is searched for.
	std::string search = validUtf8(__searchName.c_str());
	// Empty text, or text with nothing left after the NUL cut, leaves the list empty.
	if (search.empty()) {
		WERROR("__searchName is empty");
		return;
	}
	ScopedQuery q(_contacts_person._uri);
	WPRET_M(!q.isValid(), "query not made");
	int err = contacts_filter_add_str(q.filter(), _contacts_person.display_name, CONTACTS_MATCH_CONTAINS, search.c_str());
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_filter_add_str", err);
		return;
	}
	unsigned int projection[] = { _contacts_person.id, _contacts_person.display_name,
		_contacts_person.display_contact_id, _contacts_person.addressbook_ids, _contacts_person.image_thumbnail_path };
	if (!q.finish(projection, G_N_ELEMENTS(projection)))
		return;
	// The first page reads kPageSize persons and later pages four times that; the loop stops when
	// enough predictions are kept or a page comes back short. For example, a first page of 10
	// persons with 3 dropped keeps 7, then offset 10 with limit 40 is read and only 3 more are
	// appended.
	for (int offset = 0; getCount() < kMaxPredictions;) {
		int limit = offset == 0 ? kPageSize : kPageSize * 4;
		int read = __appendPage(q.query(), offset, limit);
		if (read < limit)
			break;
		// Offset moves by persons read, not kept, so dropped persons are not read again.
		offset += read;
	}
}

int CtPredictionListModel::__appendPage(contacts_query_h query, int offset, int limit)
{
	contacts_list_h list = runQuery(query, offset, limit);
	// A failed query counts as 0 read, which ends the caller's loop.
	if (!list)
		return 0;
	int count = 0;
	contacts_list_get_count(list, &count);
	std::vector<Candidate> candidates;
	for (int i = 0; i < count; ++i, contacts_list_next(list)) {
		contacts_record_h person = nullptr;
		int err = contacts_list_get_current_record_p(list, &person);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_list_get_current_record_p", err);
		else
			candidates.push_back(candidateOf(person));
	}
	// Passing true frees the records too; their name and ids were already copied into candidates.
	contacts_list_destroy(list, true);
	__appendCandidates(__leaveOutSimContacts(candidates));
	// Returns persons read, not persons kept, so the caller can tell a full page from the end of
	// the matches.
	return count;
}

// A person none of whose address books is a SIM card's is kept without
// asking where its display contact lives; the others are looked up together.
std::vector<CtPredictionListModel::Candidate> CtPredictionListModel::__leaveOutSimContacts(
	const std::vector<Candidate>& candidates)
{
	// Caches each address book's SIM answer, so each book is asked about only once per page.
	std::map<int, bool> isSimBook;
	auto onSim = [&isSimBook](int addressbookId) {
		auto known = isSimBook.find(addressbookId);
		if (known == isSimBook.end())
			known = isSimBook.emplace(addressbookId, ctCommonIsSimAddressbook(addressbookId)).first;
		return known->second;
	};
	std::vector<int> unsure;
	// Only persons with at least one SIM book among their contacts need their display contact's
	// own book looked up.
	for (const Candidate& c : candidates)
		if (std::any_of(c.addressbookIds.begin(), c.addressbookIds.end(), onSim))
			unsure.push_back(c.contactId);
	std::map<int, int> books = __getAddressbookIds(unsure);
	std::vector<Candidate> kept;
	for (const Candidate& c : candidates) {
		bool isUnsure = std::find(unsure.begin(), unsure.end(), c.contactId) != unsure.end();
		auto book = books.find(c.contactId);
		// An unsure person is kept only when its display contact's book was read and is not a SIM
		// book; an unreadable display contact drops the person.
		if (isUnsure && (book == books.end() || onSim(book->second)))
			continue;
		kept.push_back(c);
	}
	return kept;
}

void CtPredictionListModel::__appendCandidates(const std::vector<Candidate>& candidates)
{
	// Appends only as many as there is room for; for example, with 7 already kept and 8
	// candidates, wanted is 3 and only those 3 get their numbers read.
	size_t wanted = std::min(candidates.size(), static_cast<size_t>(kMaxPredictions - getCount()));
	std::vector<int> contactIds;
	for (size_t i = 0; i < wanted; ++i)
		contactIds.push_back(candidates[i].contactId);
	std::map<int, std::string> numbers = __getDefaultNumbers(contactIds);
	for (size_t i = 0; i < wanted; ++i) {
		Prediction prediction;
		prediction.name = candidates[i].name;
		prediction.contactId = candidates[i].contactId;
		auto number = numbers.find(prediction.contactId);
		if (number != numbers.end())
			prediction.number = number->second;
		m_predictions.push_back(std::move(prediction));
	}
}

std::map<int, int> CtPredictionListModel::__getAddressbookIds(const std::vector<int>& contactIds)
{
	std::map<int, int> books;
	unsigned int projection[] = { _contacts_contact.id, _contacts_contact.address_book_id };
	contacts_list_h list = queryByContactIds(_contacts_contact._uri, _contacts_contact.id, contactIds, projection, 2);
	if (!list)
		return books;
	contacts_record_h contact = nullptr;
	int count = 0;
	contacts_list_get_count(list, &count);
	for (int i = 0; i < count; ++i, contacts_list_next(list)) {
		// When a read fails the ids keep these values, and the last record read with a given id
		// wins.
		int id = 0, addressbookId = -1;
		if (contacts_list_get_current_record_p(list, &contact) != CONTACTS_ERROR_NONE || !contact)
			continue;
		contacts_record_get_int(contact, _contacts_contact.id, &id);
		contacts_record_get_int(contact, _contacts_contact.address_book_id, &addressbookId);
		books[id] = addressbookId;
	}
	contacts_list_destroy(list, true);
	return books;
}

std::map<int, std::string> CtPredictionListModel::__getDefaultNumbers(const std::vector<int>& contactIds)
{
	std::map<int, std::string> numbers;
	unsigned int projection[] = { _contacts_number.contact_id, _contacts_number.number, _contacts_number.is_default };
	contacts_list_h list = queryByContactIds(_contacts_number._uri, _contacts_number.contact_id, contactIds, projection, 3);
	if (!list)
		return numbers;
	contacts_record_h record = nullptr;
	int count = 0;
	contacts_list_get_count(list, &count);
	for (int i = 0; i < count; ++i, contacts_list_next(list)) {
		int contactId = 0;
		bool isDefault = false;
		if (contacts_list_get_current_record_p(list, &record) != CONTACTS_ERROR_NONE || !record)
			continue;
		contacts_record_get_int(record, _contacts_number.contact_id, &contactId);
		contacts_record_get_bool(record, _contacts_number.is_default, &isDefault);
		// Only default numbers count, and the first one read for a contact is kept.
		if (isDefault && !numbers.count(contactId))
			numbers[contactId] = textOf(record, _contacts_number.number);
	}
	contacts_list_destroy(list, true);
	return numbers;
}
