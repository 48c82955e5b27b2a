/*
 * Converts between the texts typed into the edit forms and contacts-service record fields, and
 * prunes row records that hold no text. Name splitting, phonetic splitting and address joining
 * first cap their input with boundedText. They then write fields through chained set calls that
 * stop at the first error. The rowRecords table drives both isEmptyRow and copyWithoutEmptyRows.
 * For each kind of row it gives the record URI, the child list in a contact and in the profile,
 * and the text properties that count as content.
 */
#include "CtDataTextRules.h"

#include "ContactsDebug.h"

#include <glib.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One byte is reserved as if for a terminator, so text is held to 1023 bytes, the limit the header
// states.
constexpr size_t kTextBufferSize = 1024;

std::string boundedText(const char* text)
{
	// A null input becomes an empty string, so callers get a usable result for null.
	std::string out = text ? text : "";
	if (out.size() >= kTextBufferSize) {
		size_t len = kTextBufferSize - 1;
		// Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut lands on the first byte
		// of a character, which is then dropped whole. For example, if a two-byte character starts
		// at byte 1022, byte 1023 is its continuation byte, len becomes 1022 and the result is
		// 1022 bytes long.
		while (len > 0 && (static_cast<unsigned char>(out[len]) & 0xC0) == 0x80)
			--len;
		out.resize(len);
	}
	return out;
}

std::vector<std::string> splitWords(const std::string& text)
{
	std::vector<std::string> words;
	// Extraction with >> skips any whitespace, so runs of blanks, tabs or newlines count as one
	// break and no empty words come out.
	std::istringstream in(text);
	for (std::string word; in >> word;)
		words.push_back(word);
	return words;
}

std::string joinWords(const std::vector<std::string>& words, size_t from, size_t to)
{
	// Joins the words in [from, to) with single blanks; an empty range gives an empty string.
	std::string out;
	for (size_t i = from; i < to; ++i)
		out += (out.empty() ? "" : " ") + words[i];
	return out;
}

} // namespace

namespace CtDataTextRules {

const char* textOf(contacts_record_h record, unsigned int property)
{
	char* value = nullptr;
	// Uses the _p getter, so the returned pointer belongs to the record and is usable only while
	// the record lives.
	if (!record || contacts_record_get_str_p(record, property, &value) != CONTACTS_ERROR_NONE)
		return nullptr;
	return value;
}

int intOf(contacts_record_h record, unsigned int property)
{
	int value = 0;
	// The result of the get call is ignored: value stays 0 when the property cannot be read.
	if (record)
		contacts_record_get_int(record, property, &value);
	return value;
}

bool isEmpty(const char* text)
{
	return !text || !*text;
}

std::string joinParts(std::initializer_list<const char*> parts)
{
	std::string out;
	// Null and empty parts are skipped, so {"a", null, "", "b"} gives "a b" with no doubled
	// blanks.
	for (const char* part : parts)
		if (!isEmpty(part))
			out += (out.empty() ? "" : " ") + std::string(part);
	return out;
}

int setTextIfGiven(contacts_record_h record, unsigned int property, const char* text)
{
	WPRET_VM(!record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	// A null text leaves the property untouched and still reports success.
	if (!text)
		return CONTACTS_ERROR_NONE;
	int err = contacts_record_set_str(record, property, text);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_set_str", err);
	return err;
}

int setTypeAndLabel(contacts_record_h record, unsigned int typeProperty, unsigned int labelProperty, int type,
	const char* label, int customType)
{
	WPRET_VM(!record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	// For example, type -1 with customType 7 stores 7. The label is written only when it is
	// non-null and the type write succeeded.
	int err = contacts_record_set_int(record, typeProperty, type < 0 ? customType : type);
	if (err == CONTACTS_ERROR_NONE && label)
		err = contacts_record_set_str(record, labelProperty, label);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_set", err);
	return err;
}

int separateFullName(contacts_record_h nameRecord, const char* fullName)
{
	// Null arguments return -1 rather than a contacts error code.
	WPRET_VM(!nameRecord || !fullName, -1, "Invalid param : nameRecord or fullName");
	WPRET_VM(!g_utf8_validate(fullName, -1, nullptr), CONTACTS_ERROR_INVALID_PARAMETER, "name is not UTF-8");
	std::string text = boundedText(fullName);
	size_t comma = text.find(',');
	const char* suffix = nullptr;
	std::string suffixText;
	// Everything after the first comma, with leading blanks and tabs removed, becomes the suffix,
	// and the name is cut at the comma. For example, "a b, Jr." gives the suffix "Jr." and the
	// words a and b. suffixText lives to the end of the function, so the suffix pointer stays
	// valid until it is written.
	if (comma != std::string::npos) {
		suffixText = text.substr(comma + 1);
		suffixText.erase(0, suffixText.find_first_not_of(" \t"));
		suffix = suffixText.c_str();
		text.erase(comma);
	}
	std::vector<std::string> words = splitWords(text);
	std::string first, middle, last;
	// One word fills only first; two fill first and last. For "a b c d", first is "a b", middle is
	// "c" and last is "d". No words at all (empty or only blanks) leaves every part empty, so
	// every field is cleared.
	if (words.size() == 1) {
		first = words[0];
	} else if (words.size() == 2) {
		first = words[0];
		last = words[1];
	} else if (words.size() >= 3) {
		last = words.back();
		middle = words[words.size() - 2];
		first = joinWords(words, 0, words.size() - 2);
	}
	// Empty parts become null, so the field is cleared rather than set to an empty string.
	auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
	// The prefix is always cleared. Each `err ? err :` step runs only while every earlier set
	// succeeded, so the first error is returned and the later fields keep their old values.
	int err = contacts_record_set_str(nameRecord, _contacts_name.prefix, nullptr);
	err = err ? err : contacts_record_set_str(nameRecord, _contacts_name.first, orNull(first));
	err = err ? err : contacts_record_set_str(nameRecord, _contacts_name.addition, orNull(middle));
	err = err ? err : contacts_record_set_str(nameRecord, _contacts_name.last, orNull(last));
	err = err ? err : contacts_record_set_str(nameRecord, _contacts_name.suffix, suffix && *suffix ? suffix : nullptr);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_set_str", err);
	return err;
}

int separatePhoneticFullName(contacts_record_h nameRecord, const char* fullName)
{
	// A null name is accepted and clears all three phonetic parts.
	WPRET_VM(!nameRecord, -1, "Invalid param : nameRecord");
	WPRET_VM(fullName && !g_utf8_validate(fullName, -1, nullptr), CONTACTS_ERROR_INVALID_PARAMETER,
		"name is not UTF-8");
	std::string first, middle, last;
	if (fullName) {
		std::string text = boundedText(fullName);
		// Splits at spaces only, not tabs: the first word, the second word, and the rest from the
		// third word on, kept verbatim with its inner spaces. "a b c d" gives first a, middle b
		// and last "c d". "a b" gives first a and last b, and trailing blanks after the second
		// word do not count as a rest.
		size_t start = text.find_first_not_of(' ');
		size_t end = start == std::string::npos ? start : text.find(' ', start);
		first = start == std::string::npos ? "" : text.substr(start, end - start);
		size_t secondStart = end == std::string::npos ? end : text.find_first_not_of(' ', end);
		if (secondStart != std::string::npos) {
			size_t secondEnd = text.find(' ', secondStart);
			std::string second = text.substr(secondStart, secondEnd - secondStart);
			size_t restStart = secondEnd == std::string::npos ? secondEnd : text.find_first_not_of(' ', secondEnd);
			if (restStart == std::string::npos) {
				last = second;
			} else {
				middle = second;
				last = text.substr(restStart);
			}
		}
	}
	auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
	int err = contacts_record_set_str(nameRecord, _contacts_name.phonetic_first, orNull(first));
	err = err ? err : contacts_record_set_str(nameRecord, _contacts_name.phonetic_middle, orNull(middle));
	err = err ? err : contacts_record_set_str(nameRecord, _contacts_name.phonetic_last, orNull(last));
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_set_str", err);
	return err;
}

int setAddressText(contacts_record_h record, const char* address)
{
	WPRET_VM(!record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	// The whole text goes into the region. The loop then clears the six other parts, each only
	// while the earlier writes succeeded.
	int err = contacts_record_set_str(record, _contacts_address.region, address);
	for (unsigned int part : {_contacts_address.postbox, _contacts_address.postal_code, _contacts_address.locality,
			 _contacts_address.street, _contacts_address.country, _contacts_address.extended})
		if (err == CONTACTS_ERROR_NONE)
			err = contacts_record_set_str(record, part, nullptr);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_set_str", err);
	return err;
}

int getAddressText(contacts_record_h record, char* buffer, unsigned int size)
{
	// A size of 0 is rejected, since at least one byte is needed for the terminator.
	WPRET_VM(!record || !buffer || size == 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	std::string text;
	// Parts are taken in this order, and unset or empty ones are skipped. Every join is capped
	// again by boundedText, so text never exceeds 1023 bytes.
	for (unsigned int part : {_contacts_address.postbox, _contacts_address.postal_code, _contacts_address.region,
			 _contacts_address.locality, _contacts_address.street, _contacts_address.country,
			 _contacts_address.extended}) {
		const char* value = textOf(record, part);
		if (isEmpty(value))
			continue;
		text = boundedText((text.empty() ? std::string() : text + "\n").append(value).c_str());
	}
	// At most size - 1 bytes are copied. Continuation bytes are backed off only when the text was
	// actually cut (len < text.size()). For example, "ab" followed by a two-byte character is 4
	// bytes; with size 4, len starts at 3, which is a continuation byte, so it drops to 2 and the
	// buffer holds "ab".
	size_t len = text.size() < size ? text.size() : size - 1;
	while (len > 0 && len < text.size() && (static_cast<unsigned char>(text[len]) & 0xC0) == 0x80)
		--len;
	memcpy(buffer, text.data(), len);
	buffer[len] = '\0';
	return CONTACTS_ERROR_NONE;
}

} // namespace CtDataTextRules

namespace {

// A kind of row: the record it is made of, the child list it lives in (in a
// contact and in the profile) and the texts that fill it.
struct RowRecords {
	// Compared with the child record's URI to find its kind of row.
	const char* uri;
	unsigned int contactList;
	// The child-list property used when the record being pruned is the profile rather than a
	// contact.
	unsigned int profileList;
	// A row counts as non-empty when any one of these properties holds text; an address counts
	// when any of its seven parts does.
	std::vector<unsigned int> texts;
};

// Built once, on the first call, as a function-local static.
const std::vector<RowRecords>& rowRecords()
{
	static const std::vector<RowRecords> rows = {
		{ _contacts_number._uri, _contacts_contact.number, _contacts_my_profile.number, { _contacts_number.number } },
		{ _contacts_email._uri, _contacts_contact.email, _contacts_my_profile.email, { _contacts_email.email } },
		{ _contacts_address._uri, _contacts_contact.address, _contacts_my_profile.address,
			{ _contacts_address.postbox, _contacts_address.extended, _contacts_address.street,
				_contacts_address.locality, _contacts_address.region, _contacts_address.postal_code,
				_contacts_address.country } },
		{ _contacts_url._uri, _contacts_contact.url, _contacts_my_profile.url, { _contacts_url.url } },
		{ _contacts_messenger._uri, _contacts_contact.messenger, _contacts_my_profile.messenger,
			{ _contacts_messenger.im_id } },
		{ _contacts_relationship._uri, _contacts_contact.relationship, _contacts_my_profile.relationship,
			{ _contacts_relationship.name } },
		{ _contacts_note._uri, _contacts_contact.note, _contacts_my_profile.note, { _contacts_note.note } },
	};
	return rows;
}

// Returns at the first property that reads as non-empty text; a failed read counts as no text.
bool hasText(contacts_record_h record, const std::vector<unsigned int>& texts)
{
	for (unsigned int property : texts) {
		char* text = nullptr;
		if (contacts_record_get_str_p(record, property, &text) == CONTACTS_ERROR_NONE && text && *text)
			return true;
	}
	return false;
}

void removeEmptyChildren(contacts_record_h contact, unsigned int list)
{
	int count = 0;
	// If the count cannot be read, it stays 0 and nothing is removed.
	contacts_record_get_child_record_count(contact, list, &count);
	// Walks from the last index down, so removing child i does not shift the indexes still to be
	// visited.
	for (int i = count - 1; i >= 0; --i) {
		contacts_record_h child = nullptr;
		if (contacts_record_get_child_record_at_p(contact, list, i, &child) != CONTACTS_ERROR_NONE || !child
				|| !CtDataTextRules::isEmptyRow(child))
			continue;
		// The child is destroyed only after it has been removed; if removal fails, it stays in the
		// contact, which still owns it.
		int err = contacts_record_remove_child_record(contact, list, child);
		if (err == CONTACTS_ERROR_NONE)
			contacts_record_destroy(child, true);
		else
			WFAILED("contacts_record_remove_child_record", err);
	}
}

} // namespace

bool CtDataTextRules::isEmptyRow(contacts_record_h child)
{
	const char* uri = nullptr;
	// Null children and records without a URI return false, and so do URIs missing from the table,
	// so such records are never removed as empty.
	if (!child || contacts_record_get_uri_p(child, &uri) != CONTACTS_ERROR_NONE || !uri)
		return false;
	for (const RowRecords& rows : rowRecords())
		if (!strcmp(uri, rows.uri))
			return !hasText(child, rows.texts);
	return false;
}

contacts_record_h CtDataTextRules::copyWithoutEmptyRows(contacts_record_h contact)
{
	WPRET_VM(!contact, nullptr, "Invalid param : contact");
	contacts_record_h copy = nullptr;
	// Only the clone is pruned; the caller's record is left unchanged.
	int err = contacts_record_clone(contact, &copy);
	if (err != CONTACTS_ERROR_NONE || !copy) {
		WFAILED("contacts_record_clone", err);
		return nullptr;
	}
	const char* uri = nullptr;
	contacts_record_get_uri_p(copy, &uri);
	// The profile's URI selects the profile list ids; any other URI uses the contact list ids.
	bool profile = uri && !strcmp(uri, _contacts_my_profile._uri);
	for (const RowRecords& rows : rowRecords())
		removeEmptyChildren(copy, profile ? rows.profileList : rows.contactList);
	return copy;
}
