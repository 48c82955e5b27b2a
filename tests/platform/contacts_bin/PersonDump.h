// A person as every reader of the store sees it, in one text: the person
// record, its defaults and ringtone, each of its contacts with every
// property of every child record, the contacts' ringtones, the person's
// emergency records, the bytes of its picture files and its vCard. Change
// markers (changed_ver, changed_time) are left out: a restore is a change.
#pragma once

#include "../contacts_db/ContactsTestSupport.h"

#include <cstring>
#include <sstream>

namespace ct::test {

inline void dumpProperty(std::ostream& out, contacts_record_h r, const char* name, unsigned prop, char type)
{
	if (!strcmp(name, "changed_ver") || !strcmp(name, "changed_time"))
		return;
	out << ' ' << name << '=';
	int i = 0;
	bool b = false;
	double d = 0;
	long long l = 0;
	char* s = nullptr;
	switch (type) {
	case 'I':
		if (contacts_record_get_int(r, prop, &i) == CONTACTS_ERROR_NONE)
			out << i;
		break;
	case 'B':
		if (contacts_record_get_bool(r, prop, &b) == CONTACTS_ERROR_NONE)
			out << b;
		break;
	case 'D':
		if (contacts_record_get_double(r, prop, &d) == CONTACTS_ERROR_NONE)
			out << d;
		break;
	case 'L':
		if (contacts_record_get_lli(r, prop, &l) == CONTACTS_ERROR_NONE)
			out << l;
		break;
	default:
		if (contacts_record_get_str_p(r, prop, &s) == CONTACTS_ERROR_NONE && s)
			out << '"' << s << '"';
		break;
	}
}

inline void dumpRecord(std::ostream& out, contacts_record_h r, int depth = 0);

inline void dumpChildren(std::ostream& out, contacts_record_h r, const char* name, unsigned prop, int depth)
{
	int count = 0;
	contacts_record_get_child_record_count(r, prop, &count);
	for (int i = 0; i < count; ++i) {
		out << '\n' << std::string(static_cast<size_t>(depth + 1) * 2, ' ') << name << '[' << i << "]:";
		dumpRecord(out, childAt(r, prop, i), depth + 1);
	}
}

// Every property the view list names for the record's view.
inline void dumpRecord(std::ostream& out, contacts_record_h r, int depth)
{
	const char* uri = nullptr;
	contacts_record_get_uri_p(r, &uri);
	bool match = false;
	(void)match;
#define CT_TYPE_STR 'S'
#define CT_TYPE_INT 'I'
#define CT_TYPE_BOOL 'B'
#define CT_TYPE_LLI 'L'
#define CT_TYPE_DOUBLE 'D'
#define CONTACTS_VIEW(view, number, viewUri, base) match = !strcmp(uri, viewUri) && (base) == 0;
#define CONTACTS_PROP(view, name, type, access) \
	if (match) dumpProperty(out, r, #name, view.name, CT_TYPE_##type);
#define CONTACTS_CHILD(view, name, child) \
	if (match) dumpChildren(out, r, #name, view.name, depth);
#define CONTACTS_VIEW_END(view)
#include "contacts_view_list.h"
#undef CONTACTS_VIEW
#undef CONTACTS_PROP
#undef CONTACTS_CHILD
#undef CONTACTS_VIEW_END
}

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
	out << "person:";
	dumpRecord(out, person);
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
		out << "\ncontact:";
		dumpRecord(out, contact.get());
		dumpRingtone(out, CONTACTS_RINGTONE_KIND_CONTACT, contactId);
		for (int i = 0; contacts_record_h image = childAt(contact.get(), _contacts_contact.image, i); ++i)
			out << "\n  picture bytes " << std::hash<std::string>()(fileBytes(strOf(image, _contacts_image.path)));
	}
	QueryOwner emergencies(_contacts_emergency._uri);
	contacts_filter_add_int(emergencies.filter, _contacts_emergency.person_id, CONTACTS_MATCH_EQUAL, personId);
	contacts_query_set_sort(emergencies.query, _contacts_emergency.id, true);
	for (int id : emergencies.run(_contacts_emergency.id)) {
		out << "\nemergency:";
		dumpRecord(out, getRecord(_contacts_emergency._uri, id).get());
	}
	char* vcard = nullptr;
	contacts_vcard_make_from_person(person, &vcard);
	out << "\nvcard:\n" << (vcard ? vcard : "");
	free(vcard);
	return out.str();
}

} // namespace ct::test
