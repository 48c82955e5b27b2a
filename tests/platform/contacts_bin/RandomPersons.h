// Random persons of every field kind: up to ten linked contacts, each with a
// few records of every child view (every writable text set), pictures in the
// data folder, groups, ringtones, favourites, defaults and emergency records.
#pragma once

#include "../contacts_db/ContactsTestSupport.h"

#include <cstring>
#include <random>

namespace ct::test {

// Builds random persons from a seeded std::mt19937, so the same seed gives the same sequence of
// draws. make() inserts the contacts, links them into one person and then applies person-level
// settings, in that order.
class RandomPersons {
public:
	// The three group ids are kept in m_groups, and __contact joins each new contact to any of
	// them at random.
	RandomPersons(unsigned seed, const std::string& dataDir) : m_rng(seed), m_pictures(dataDir + "/images")
	{
		std::filesystem::create_directories(m_pictures);
		for (const char* name : { "Family", "Work", "Climbing" })
			m_groups.push_back(insertGroup(name));
	}

	// A new person; its id.
	int make()
	{
		// Seven draws in ten give one contact. Otherwise, one in four gives 2 + 0..8, which is 2
		// to 10 contacts, and the rest give 2 or 3. For example, the draws 8, 0, 5 give 2 + 5 = 7
		// contacts.
		int contacts = __pick(10) < 7 ? 1 : 2 + __pick(__pick(4) == 0 ? 9 : 2);
		int person = 0;
		for (int i = 0; i < contacts; ++i) {
			// Each contact is inserted alone, and personOf gives the person it landed in.
			int own = personOf(insertRecord(__contact().get()));
			if (person != 0) {
				// Every later contact's person is linked into the first person, whose id is kept
				// as the one returned.
				EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(person, own));
			}
			person = person ? person : own;
		}
		// Settings come after all links, so the defaults and emergency record are chosen from the
		// final set of contacts.
		__personSettings(person);
		return person;
	}

private:
	// n must be positive, because the modulo by zero is undefined.
	int __pick(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }

	std::string __text()
	{
		// The list includes an empty word, a newline, separators and non-Latin text. The numeric
		// suffix (0 to 99999) means the result is never empty: for example, "Emma" with 4217 gives
		// "Emma4217".
		static const char* const words[] = { "Åsa", "Emma", "Ødegård", "張", "Müller", "O'Neil", "x;y,z", "line\nbreak",
			"😀", "Straße", "", "  spaced  " };
		return std::string(words[__pick(12)]) + std::to_string(m_rng() % 100000);
	}

	std::string __picture()
	{
		// m_next makes each path unique within this generator: p0.jpg, p1.jpg and so on.
		std::string path = m_pictures + "/p" + std::to_string(m_next++) + ".jpg";
		std::ofstream out(path, std::ios::binary);
		// A random number and 0 to 1999 trailing 'j' bytes make the files differ in content.
		out << "picture " << m_rng() << std::string(static_cast<size_t>(__pick(2000)), 'j');
		return path;
	}

	// Every writable text of the record, and a type where the view has one.
	void __fill(contacts_record_h r)
	{
		// The loop walks the view's property table. Writable strings get random text, except
		// "path", which is set only to written files in __contact. An int named "type" gets 1, 2
		// or 4.
		for (const ct::contacts::PropertyInfo& p : r->view->props) {
			if (p.readOnly)
				continue;
			if (p.type == ct::contacts::PropType::Str && strcmp(p.name, "path") != 0)
				contacts_record_set_str(r, p.id, __text().c_str());
			else if (!strcmp(p.name, "type"))
				contacts_record_set_int(r, p.id, 1 << __pick(3));
		}
	}

	RecordPtr __contact()
	{
		RecordPtr contact = newRecord(_contacts_contact._uri);
		contacts_record_h c = contact.get();
		contacts_record_set_int(c, _contacts_contact.link_mode, CONTACTS_CONTACT_LINK_MODE_IGNORE_ONCE);
		contacts_record_set_str(c, _contacts_contact.uid, __text().c_str());
		contacts_record_set_str(c, _contacts_contact.vibration, __text().c_str());
		contacts_record_set_str(c, _contacts_contact.message_alert, __text().c_str());
		contacts_record_set_bool(c, _contacts_contact.is_favorite, __pick(5) == 0);
		if (__pick(4) == 0)
			contacts_record_set_str(c, _contacts_contact.ringtone_path, ("/tones/" + __text()).c_str());
		const struct {
			unsigned prop;
			const char* uri;
			int most;
		} children[] = { { _contacts_contact.name, _contacts_name._uri, 1 },
			{ _contacts_contact.number, _contacts_number._uri, 3 }, { _contacts_contact.email, _contacts_email._uri, 2 },
			{ _contacts_contact.address, _contacts_address._uri, 2 },
			{ _contacts_contact.messenger, _contacts_messenger._uri, 2 }, { _contacts_contact.url, _contacts_url._uri, 2 },
			{ _contacts_contact.relationship, _contacts_relationship._uri, 2 },
			{ _contacts_contact.note, _contacts_note._uri, 2 }, { _contacts_contact.nickname, _contacts_nickname._uri, 2 },
			{ _contacts_contact.company, _contacts_company._uri, 2 }, { _contacts_contact.profile, _contacts_profile._uri, 1 } };
		// The name child is always exactly one. Every other kind gets 0..most; for example, number
		// with most 3 draws from 0..3.
		for (const auto& kind : children)
			for (int n = kind.prop == _contacts_contact.name ? 1 : __pick(kind.most + 1); n > 0; --n)
				__fill(addChild(c, kind.prop, kind.uri));
		if (__pick(2)) {
			contacts_record_h event = addChild(c, _contacts_contact.event, _contacts_event._uri);
			// The year is 1950 to 2009, the month 01 to 12 and the day 01 to 28. For example,
			// draws of 30, 5 and 9 give 19800610.
			contacts_record_set_int(event, _contacts_event.date, 19500101 + __pick(60) * 10000 + __pick(12) * 100 + __pick(28));
			contacts_record_set_int(event, _contacts_event.type, CONTACTS_EVENT_TYPE_BIRTH);
		}
		if (__pick(3) == 0)
			contacts_record_set_str(addChild(c, _contacts_contact.image, _contacts_image._uri), _contacts_image.path,
				__picture().c_str());
		// Each group is joined independently, with a chance of one in three.
		for (int group : m_groups)
			if (__pick(3) == 0)
				contacts_record_set_int(addChild(c, _contacts_contact.group_relation, _contacts_group_relation._uri),
					_contacts_group_relation.group_id, group);
		return contact;
	}

	void __personSettings(int person)
	{
		// The person is re-read here, after the linking.
		RecordPtr record = getRecord(_contacts_person._uri, person);
		if (__pick(4) == 0) {
			contacts_record_set_bool(record.get(), _contacts_person.is_favorite, true);
			EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(record.get()));
		}
		if (__pick(4) == 0)
			contacts_utils_set_ringtone_info(CONTACTS_RINGTONE_KIND_PERSON, person, ("/tones/" + __text()).c_str(),
				__pick(2), __pick(1000));
		QueryOwner numbers(_contacts_number._uri), contacts(_contacts_simple_contact._uri);
		contacts_filter_add_int(contacts.filter, _contacts_simple_contact.person_id, CONTACTS_MATCH_EQUAL, person);
		std::vector<int> ids = contacts.run(_contacts_simple_contact.id);
		// ids is not empty, because make inserted at least one contact. "last" is whichever id the
		// unsorted query returns last.
		int last = ids.back();
		contacts_filter_add_int(numbers.filter, _contacts_number.contact_id, CONTACTS_MATCH_EQUAL, last);
		std::vector<int> lastNumbers = numbers.run(_contacts_number.id);
		// The number default needs that contact to have a number and a coin flip. The emergency
		// record is made only in one in four of those cases.
		if (!lastNumbers.empty() && __pick(2)) {
			EXPECT_EQ(CONTACTS_ERROR_NONE,
				contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NUMBER, person, lastNumbers.back()));
			if (__pick(4) == 0) {
				RecordPtr emergency = newRecord(_contacts_emergency._uri);
				contacts_record_set_int(emergency.get(), _contacts_emergency.person_id, person);
				contacts_record_set_int(emergency.get(), _contacts_emergency.number_id, lastNumbers.back());
				contacts_record_set_int(emergency.get(), _contacts_emergency.value, 1);
				insertRecord(emergency.get());
			}
		}
		// A name-contact default is set only when the person has more than one contact.
		if (ids.size() > 1 && __pick(2)) {
			EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, person, last));
		}
	}

	std::mt19937 m_rng;
	std::string m_pictures;
	std::vector<int> m_groups;
	int m_next = 0;
};

} // namespace ct::test
