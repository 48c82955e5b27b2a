/*
 * Gives the character limit of each text property of a contact and finds the byte length of a
 * UTF-8 prefix, for cutting a text at that limit.
 */
#include "ContactsFieldLimits.h"

#include "contacts_views.h"

#include <algorithm>

namespace ct::contacts {

size_t ContactsFieldLimits::maxChars(unsigned propertyId)
{
	// Every property in this list gets kTextChars; any other property has no limit.
	static const unsigned kLimited[] = {
		_contacts_name.first, _contacts_name.last, _contacts_name.addition, _contacts_name.prefix,
		_contacts_name.suffix, _contacts_name.phonetic_first, _contacts_name.phonetic_middle,
		_contacts_name.phonetic_last, _contacts_nickname.name, _contacts_company.name, _contacts_company.department,
		_contacts_company.job_title, _contacts_number.number, _contacts_number.label, _contacts_email.email,
		_contacts_email.label, _contacts_address.postbox, _contacts_address.extended, _contacts_address.street,
		_contacts_address.locality, _contacts_address.region, _contacts_address.postal_code,
		_contacts_address.country, _contacts_address.label, _contacts_url.url, _contacts_url.label,
		_contacts_messenger.im_id, _contacts_messenger.label, _contacts_relationship.name,
		_contacts_relationship.label, _contacts_event.label, _contacts_note.note,
	};
	// A linear search, which is enough for a list of this size.
	return std::find(std::begin(kLimited), std::end(kLimited), propertyId) != std::end(kLimited) ? kTextChars : 0;
}

size_t ContactsFieldLimits::bytesOfChars(const std::string& text, size_t chars)
{
	// For "héllo" with chars 2: h starts at byte 0, é starts at byte 1 and continues at byte 2,
	// and l starts at byte 3, where seen reaches 2 and the loop stops, giving 3. With chars 0 a
	// non-empty text gives 0.
	size_t at = 0;
	for (size_t seen = 0; at < text.size(); ++at) {
		// A character starts at every byte that is not a continuation byte.
		if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == chars)
			break;
	}
	return at;
}

} // namespace ct::contacts
