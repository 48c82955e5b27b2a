// A person as every reader of the store sees it, in one text: the person
// record, its defaults and ringtone, each of its contacts with every
// property of every child record, the contacts' ringtones, the person's
// emergency records, the bytes of its picture files and its vCard. Change
// markers (changed_ver, changed_time) are left out: a restore is a change.
#pragma once

#include "../contacts_db/ContactsTestSupport.h"

#include <sstream>

namespace ct::test {

inline const RecordText kMoving = { { "changed_ver", "changed_time" } };

inline void dumpRingtone(std::ostream& out, int kind, int id)
{
	char* path = nullptr;
	int flag = 0;
	long long position = 0;
	if (contacts_utils_get_ringtone_info(kind, id, &path, &flag, &position) == CONTACTS_ERROR_NONE && path)
		out << " ringtone(" << kind << ")=" << path << ',' << flag << ',' << position;
	free(path);
}

inline std::string dumpPerson(int personId)
{
	std::ostringstream out;
	contacts_record_h person = nullptr;
	if (contacts_db_get_record(_contacts_person._uri, personId, &person) != CONTACTS_ERROR_NONE)
		return "no person " + std::to_string(personId);
	RecordPtr personOwner(person);
	out << "person:\n" << recordText(*person, kMoving);
	for (int property = CONTACTS_PERSON_PROPERTY_NAME_CONTACT; property <= CONTACTS_PERSON_PROPERTY_IMAGE; ++property) {
		int id = 0;
		contacts_person_get_default_property(static_cast<contacts_person_property_e>(property), personId, &id);
		out << " default" << property << '=' << id;
	}
	dumpRingtone(out, CONTACTS_RINGTONE_KIND_PERSON, personId);
	QueryOwner contacts(_contacts_contact._uri);
	contacts_filter_add_int(contacts.filter, _contacts_contact.person_id, CONTACTS_MATCH_EQUAL, personId);
	contacts_query_set_sort(contacts.query, _contacts_contact.id, true);
	for (int contactId : contacts.run(_contacts_contact.id)) {
		RecordPtr contact = getRecord(_contacts_contact._uri, contactId);
		out << "\ncontact:\n" << recordText(*contact, kMoving);
		dumpRingtone(out, CONTACTS_RINGTONE_KIND_CONTACT, contactId);
		for (int i = 0; contacts_record_h image = childAt(contact.get(), _contacts_contact.image, i); ++i)
			out << "\n  picture bytes " << std::hash<std::string>()(fileBytes(strOf(image, _contacts_image.path)));
	}
	QueryOwner emergencies(_contacts_emergency._uri);
	contacts_filter_add_int(emergencies.filter, _contacts_emergency.person_id, CONTACTS_MATCH_EQUAL, personId);
	contacts_query_set_sort(emergencies.query, _contacts_emergency.id, true);
	for (int id : emergencies.run(_contacts_emergency.id))
		out << "\nemergency:\n" << recordText(*getRecord(_contacts_emergency._uri, id), kMoving);
	char* vcard = nullptr;
	contacts_vcard_make_from_person(person, &vcard);
	out << "\nvcard:\n" << (vcard ? vcard : "");
	free(vcard);
	return out.str();
}

} // namespace ct::test
