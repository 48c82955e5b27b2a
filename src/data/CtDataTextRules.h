#ifndef _CT_DATA_TEXT_RULES_H_
#define _CT_DATA_TEXT_RULES_H_

#include <contacts.h>

#include <initializer_list>
#include <string>

// How the editable contacts turn typed texts into record fields and back;
// shared by every CtData so that a contact and the profile split names and
// join addresses alike. Texts longer than 1023 bytes are cut at a character.
namespace CtDataTextRules {

// The text of a property, pointing into the record; null when unset.
const char* textOf(contacts_record_h record, unsigned int property);
// The int of a property; 0 when unset or without a record.
int intOf(contacts_record_h record, unsigned int property);
bool isEmpty(const char* text);
// The non-empty parts joined by blanks.
std::string joinParts(std::initializer_list<const char*> parts);
// Sets a text property; a null text is ignored.
int setTextIfGiven(contacts_record_h record, unsigned int property, const char* text);
// A negative type stores custom; a label is stored as the custom label.
int setTypeAndLabel(contacts_record_h record, unsigned int typeProperty, unsigned int labelProperty, int type,
	const char* label, int customType);

// "first [middle] last[, suffix]": the last word is the last name, the one
// before it the middle name, the rest the first name; the prefix is cleared.
int separateFullName(contacts_record_h nameRecord, const char* fullName);
// "first [middle] last": phonetic parts, split at blanks.
int separatePhoneticFullName(contacts_record_h nameRecord, const char* fullName);
// The whole address text goes into the region; the other parts are cleared.
int setAddressText(contacts_record_h address, const char* text);
// The set address parts, one per line, into `buffer` (always terminated).
int getAddressText(contacts_record_h address, char* buffer, unsigned int size);

// Whether `child` is a row record (number, e-mail, address, website,
// messenger, relationship, note) without any text. Other records are not.
bool isEmptyRow(contacts_record_h child);
// A copy of `contact` (a contact or the profile record) without the child
// records the forms show as rows and a person left empty: numbers, e-mails,
// addresses, websites, messengers, relationships and notes without text.
// Null (logged) when it cannot be copied; the caller destroys the copy.
contacts_record_h copyWithoutEmptyRows(contacts_record_h contact);

} // namespace CtDataTextRules

#endif
