/*
 * Implements the parts that every detail screen shares: the listener slot, the connection to the
 * contacts store, the cleanup of header texts and row lists, and readers that take one field out
 * of a child record. connectToStore has to come before any store read. A failed connect is kept in
 * m_readError, and disconnectFromStore only undoes a connect that worked. The text readers hand
 * back pointers borrowed from the record, which stay valid only while that record lives.
 * clearFields frees only the list nodes, so the subclass must destroy the rows before calling it.
 */
#include "CtDetailFields.h"

#include "ContactsDebug.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Byte cap for the joined extra-name text made by joinExtraNames.
constexpr size_t kMaxExtraNameLength = 1024;
// Byte cap for each address part before the parts are joined, so one long part cannot crowd the
// others out before the final cut.
constexpr size_t kMaxAddressPartLength = 1023;

// A null pointer and "" both count as empty, so an unset property and an empty one are treated
// alike.
bool isEmpty(const char* text)
{
	return !text || !*text;
}

// Cuts `text` to at most `maxBytes` bytes without splitting a UTF-8 sequence.
void cutUtf8(std::string& text, size_t maxBytes)
{
	if (text.size() <= maxBytes)
		return;
	size_t end = maxBytes;
	// Steps back while the byte at the cut point is a continuation byte (10xxxxxx), so the cut
	// falls at the start of a sequence and a split character is dropped whole. For example "aé" is
	// 61 C3 A9; with maxBytes 2, text[2] is A9, so end becomes 1 and the result is "a".
	while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
		--end;
	text.resize(end);
}

} // namespace

void CtDetailFields::attachListener(ICtChangeListener* listener)
{
	WPRET_M(!listener, "listener is NULL");
	m_listener = listener;
}

void CtDetailFields::detachListener()
{
	m_listener = nullptr;
}

char* CtDetailFields::getVcardStream()
{
	char* stream = nullptr;
	// makeVcard belongs to the subclass; on an error the code logs it and returns null, so the
	// caller only needs to check for null.
	int err = makeVcard(&stream);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("making the vCard", err);
		return nullptr;
	}
	return stream;
}

void CtDetailFields::connectToStore()
{
	int err = contacts_connect();
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_connect", err);
		// Keeping the error lets getReadError mark later results as partial, even though the empty
		// reads that follow look like a person with no data.
		m_readError = err;
	}
	m_connected = err == CONTACTS_ERROR_NONE;
}

void CtDetailFields::disconnectFromStore()
{
	if (m_connected) {
		int err = contacts_disconnect();
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_disconnect", err);
	}
	// Reset even when the disconnect failed, so a second call does not disconnect again.
	m_connected = false;
}

void CtDetailFields::clearFields()
{
	// Each text is freed and then nulled, so calling this twice is harmless and the getters return
	// null afterwards.
	for (char** text : {&m_thumbnailPath, &m_displayName, &m_extraName2, &m_extraName1Second, &m_extraName1First,
		     &m_company, &m_status}) {
		free(*text);
		*text = nullptr;
	}
	// eina_list_free frees only the nodes and returns null, which is stored back; the rows
	// themselves are not touched here.
	for (Eina_List** list : rowLists())
		*list = eina_list_free(*list);
}

std::array<Eina_List**, 8> CtDetailFields::rowLists()
{
	return {&m_numberList, &m_emailList, &m_addressList, &m_messengerList, &m_urlList, &m_relationshipList,
		&m_eventList, &m_noteList};
}

const char* CtDetailFields::borrowText(contacts_record_h record, unsigned int property)
{
	char* value = nullptr;
	// The _p getter lends the record's own string, so the caller must not free it. On failure
	// value stays null.
	int err = contacts_record_get_str_p(record, property, &value);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_str_p", err);
	return value;
}

bool CtDetailFields::appendClone(Eina_List** list, contacts_record_h record)
{
	contacts_record_h clone = nullptr;
	// A clone is stored so the list does not depend on the source record. On failure the list is
	// left as it was.
	int err = contacts_record_clone(record, &clone);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_clone", err);
		return false;
	}
	*list = eina_list_append(*list, clone);
	return true;
}

char* CtDetailFields::joinExtraNames(const char* first, const char* second)
{
	std::string joined;
	// For example "Kim" and "Lee" give "Kim, Lee"; "" and "Lee" give "Lee"; two empty inputs give
	// an empty string and so null.
	if (!isEmpty(first) && !isEmpty(second))
		joined = std::string(first) + ", " + second;
	else if (!isEmpty(first))
		joined = first;
	else if (!isEmpty(second))
		joined = second;
	cutUtf8(joined, kMaxExtraNameLength);
	// The result is a strdup copy; clearFields frees it with free.
	return joined.empty() ? nullptr : strdup(joined.c_str());
}

int CtDetailFields::getDataType(contacts_record_h record, int property)
{
	// On failure the value stays 0 and the error is only logged.
	int value = 0;
	int err = contacts_record_get_int(record, property, &value);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_int", err);
	return value;
}

const char* CtDetailFields::getDataTypeCustom(contacts_record_h record, int property)
{
	return borrowText(record, property);
}

const char* CtDetailFields::getNumber(contacts_record_h record) { return borrowText(record, _contacts_number.number); }
const char* CtDetailFields::getEmail(contacts_record_h record) { return borrowText(record, _contacts_email.email); }
const char* CtDetailFields::getMessenger(contacts_record_h record) { return borrowText(record, _contacts_messenger.im_id); }
const char* CtDetailFields::getUrl(contacts_record_h record) { return borrowText(record, _contacts_url.url); }
const char* CtDetailFields::getNote(contacts_record_h record) { return borrowText(record, _contacts_note.note); }
int CtDetailFields::getEvent(contacts_record_h record) { return getDataType(record, _contacts_event.date); }
int CtDetailFields::getCalendarType(contacts_record_h record) { return getDataType(record, _contacts_event.calendar_type); }

const char* CtDetailFields::getRelationship(contacts_record_h record)
{
	return borrowText(record, _contacts_relationship.name);
}

void CtDetailFields::getAddress(contacts_record_h record, char* buf, int size)
{
	WPRET_M(!buf || size < 1, "Invalid param : buf");
	const unsigned int parts[] = {_contacts_address.postbox, _contacts_address.postal_code, _contacts_address.region,
		_contacts_address.locality, _contacts_address.street, _contacts_address.country, _contacts_address.extended};
	std::string text;
	for (unsigned int property : parts) {
		char* value = nullptr;
		// A part that cannot be read or is empty is skipped, so the result never has blank lines.
		if (contacts_record_get_str_p(record, property, &value) != CONTACTS_ERROR_NONE || isEmpty(value))
			continue;
		std::string part(value);
		cutUtf8(part, kMaxAddressPartLength);
		// The newline goes only between parts, never before the first one.
		text += (text.empty() ? "" : "\n") + part;
	}
	// size - 1 leaves room for the terminator. For example, with size 5 the text "12345\nSeoul"
	// becomes "1234".
	cutUtf8(text, static_cast<size_t>(size) - 1);
	// Copies the text plus its NUL, which now fits in size bytes.
	memcpy(buf, text.c_str(), text.size() + 1);
}

bool CtDetailFields::getIsLeapMonth(contacts_record_h record)
{
	// On failure the event reads as not being in a leap month.
	bool value = false;
	int err = contacts_record_get_bool(record, _contacts_event.is_leap_month, &value);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_bool", err);
	return value;
}
