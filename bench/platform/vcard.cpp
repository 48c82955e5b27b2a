// vCards: importing a file of 10,000 cards into a fresh database, making
// the vCard of one rich person (every field kind, two pictures), and
// exporting every person of the generated 10,000-person database beside a
// bare-SQLite floor that reads the same rows and writes the same text
// (BenchSideBySide; differing_cards counts the cards that are not byte for
// byte the service's, and must be 0 for the ratio to mean anything).
#include "BenchSideBySide.h"
#include "ContactsBenchData.h"
#include "ContactsVcard.h"
#include "ContactsVcardImport.h"
#include "ContactsVcardTypes.h"
#include "SqliteDatabase.h"

#include <benchmark/benchmark.h>
#include <contacts.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A fresh data folder with the service connected, removed with the scope.
class FreshStore {
public:
	FreshStore()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "vcard-bench-XXXXXX").string();
		// mkdtemp fills in the XXXXXX in place and returns null on failure, leaving m_dir empty.
		if (mkdtemp(pattern.data()))
			m_dir = pattern;
		// Set, overwriting any earlier value, before contacts_connect, so the connection made next
		// belongs to this folder.
		setenv("CONTACTS_DATA_DIR", m_dir.c_str(), 1);
		contacts_connect();
	}
	~FreshStore()
	{
		// Disconnects before the folder is removed. The error_code overload keeps a failed removal
		// from throwing.
		contacts_disconnect();
		std::error_code ec;
		std::filesystem::remove_all(m_dir, ec);
	}
	// Not copyable, so each folder is disconnected and removed once.
	FreshStore(const FreshStore&) = delete;
	FreshStore& operator=(const FreshStore&) = delete;
	const std::string& dir() const { return m_dir; }

private:
	std::string m_dir;
};

// Builds 10,000 vCard 3.0 cards with CRLF line ends. Every card has FN, N and a cell number; even
// ones add a home number and an e-mail, every fifth an address, a birthday, a company and a title,
// every tenth a note with an escaped comma and a category. For example, i 10 gives "Chloé O'Neil
// 10", born 1980-02-10, with every optional line.
std::string tenThousandCards()
{
	static const char* const firsts[] = { "Anna", "Bert", "Chloé", "Dmitri", "Eun-ji", "Farah", "Gustav", "Hiro" };
	static const char* const lasts[] = { "Smith", "Müller", "Kim", "O'Neil", "Nakamura", "Silva", "Новиков" };
	std::string text;
	for (int i = 0; i < 10000; ++i) {
		std::string first = firsts[i % 8], last = lasts[i % 7];
		std::string n = std::to_string(i);
		text += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + first + " " + last + " " + n + "\r\nN:" + last + ";" + first + " "
			+ n + ";;;\r\nTEL;TYPE=CELL:+1 555 " + n + "\r\n";
		if (i % 2 == 0)
			text += "TEL;TYPE=HOME,VOICE:+1 555 9" + n + "\r\nEMAIL;TYPE=INTERNET:p" + n + "@example.org\r\n";
		if (i % 5 == 0)
			text += "ADR;TYPE=HOME:;;" + n + " Main St;Springfield;IL;62701;USA\r\nBDAY:1980-0" + std::to_string(1 + i % 9)
				+ "-1" + std::to_string(i % 10) + "\r\nORG:Acme;Sales\r\nTITLE:Clerk\r\n";
		if (i % 10 == 0)
			text += "NOTE:Met at the fair\\, " + n + "\r\nCATEGORIES:Friends\r\n";
		text += "END:VCARD\r\n";
	}
	return text;
}

void BM_ImportTenThousandCards(benchmark::State& state)
{
	// Built the first time the benchmark runs, then reused.
	static const std::string text = tenThousandCards();
	for (auto _ : state) {
		// The store is made and torn down with timing paused, so only importText is measured. The
		// store's scope closes before ResumeTiming, so removing the folder is untimed.
		state.PauseTiming();
		{
			FreshStore store;
			state.ResumeTiming();
			auto report = ct::contacts::ContactsVcardImport::importText(text, 0);
			state.PauseTiming();
			// Any count but 10,000 imported ids marks the run as failed and gives the count.
			if (report.contactIds.size() != 10000)
				state.SkipWithError(("imported " + std::to_string(report.contactIds.size())).c_str());
		}
		state.ResumeTiming();
	}
	state.counters["cards"] = 10000;
	state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// Writes the given leading bytes, then filler (i·7919) mod 251 up to size (i 4 gives 50), and
// returns the path.
std::string writePicture(const std::string& dir, const char* name, const std::string& magic, size_t size)
{
	std::string bytes = magic;
	for (size_t i = bytes.size(); i < size; ++i)
		bytes += static_cast<char>((i * 7919) % 251);
	std::string path = dir + "/" + name;
	std::ofstream(path, std::ios::binary) << bytes;
	return path;
}

contacts_record_h child(contacts_record_h parent, unsigned prop, const char* uri)
{
	contacts_record_h c = nullptr;
	contacts_record_create(uri, &c);
	contacts_record_add_child_record(parent, prop, c);
	return c;
}

// A person of one contact with about 60 child records and two pictures (24 KB, 4 KB).
int insertRichPerson(const std::string& dir)
{
	contacts_record_h contact = nullptr;
	contacts_record_create(_contacts_contact._uri, &contact);
	contacts_record_h name = child(contact, _contacts_contact.name, _contacts_name._uri);
	contacts_record_set_str(name, _contacts_name.first, "Ánna");
	contacts_record_set_str(name, _contacts_name.last, "O'Neil");
	contacts_record_set_str(name, _contacts_name.phonetic_first, "Ana");
	// Eight each of numbers, e-mails, messengers, relationships and URLs make 40. Four each of
	// addresses, events, notes and nicknames make 16. With the name, the company and two images,
	// that is 60 children.
	for (int i = 0; i < 8; ++i) {
		contacts_record_h n = child(contact, _contacts_contact.number, _contacts_number._uri);
		// A different type bit per number, from 2 for the first to 256 for the eighth.
		contacts_record_set_int(n, _contacts_number.type, 1 << (1 + i));
		contacts_record_set_str(n, _contacts_number.number, ("+1 555 010" + std::to_string(i)).c_str());
		contacts_record_h e = child(contact, _contacts_contact.email, _contacts_email._uri);
		contacts_record_set_str(e, _contacts_email.email, ("anna" + std::to_string(i) + "@example.org").c_str());
		contacts_record_h m = child(contact, _contacts_contact.messenger, _contacts_messenger._uri);
		contacts_record_set_int(m, _contacts_messenger.type, 2 + i);
		contacts_record_set_str(m, _contacts_messenger.im_id, ("anna" + std::to_string(i)).c_str());
		contacts_record_h r = child(contact, _contacts_contact.relationship, _contacts_relationship._uri);
		contacts_record_set_int(r, _contacts_relationship.type, 1 + i);
		contacts_record_set_str(r, _contacts_relationship.name, ("Relative " + std::to_string(i)).c_str());
		contacts_record_h u = child(contact, _contacts_contact.url, _contacts_url._uri);
		contacts_record_set_str(u, _contacts_url.url, ("https://example.org/" + std::to_string(i)).c_str());
	}
	for (int i = 0; i < 4; ++i) {
		contacts_record_h a = child(contact, _contacts_contact.address, _contacts_address._uri);
		contacts_record_set_str(a, _contacts_address.street, "1 Main St, Building B");
		contacts_record_set_str(a, _contacts_address.locality, "Springfield");
		contacts_record_h ev = child(contact, _contacts_contact.event, _contacts_event._uri);
		contacts_record_set_int(ev, _contacts_event.type, i);
		contacts_record_set_int(ev, _contacts_event.date, 19900101 + i);
		contacts_record_set_str(child(contact, _contacts_contact.note, _contacts_note._uri), _contacts_note.note,
			"A longer note; with separators, and a line\nbreak that is folded over more than one line of the card");
		contacts_record_set_str(child(contact, _contacts_contact.nickname, _contacts_nickname._uri),
			_contacts_nickname.name, "Annie");
	}
	contacts_record_h company = child(contact, _contacts_contact.company, _contacts_company._uri);
	contacts_record_set_str(company, _contacts_company.name, "ACME");
	contacts_record_set_str(company, _contacts_company.job_title, "Chief");
	contacts_record_set_str(child(contact, _contacts_contact.image, _contacts_image._uri), _contacts_image.path,
		writePicture(dir, "photo.jpg", "\xFF\xD8\xFF\xE0", 24 * 1024).c_str());
	contacts_record_set_str(child(contact, _contacts_contact.image, _contacts_image._uri), _contacts_image.path,
		writePicture(dir, "small.png", "\x89PNG\r\n\x1A\n", 4 * 1024).c_str());
	int id = 0;
	contacts_db_insert_record(contact, &id);
	contacts_record_destroy(contact, true);
	contacts_record_h stored = nullptr;
	// The insert yields the contact's id, so the person made for it is read back from the stored
	// contact.
	contacts_db_get_record(_contacts_contact._uri, id, &stored);
	int person = 0;
	contacts_record_get_int(stored, _contacts_contact.person_id, &person);
	contacts_record_destroy(stored, true);
	return person;
}

// The person is read once before the loop, and each iteration makes and frees its card. KB is the
// last card's size.
void BM_ExportRichPerson(benchmark::State& state)
{
	FreshStore store;
	int personId = insertRichPerson(store.dir());
	contacts_record_h person = nullptr;
	contacts_db_get_record(_contacts_person._uri, personId, &person);
	size_t bytes = 0;
	for (auto _ : state) {
		char* stream = nullptr;
		contacts_vcard_make_from_person(person, &stream);
		bytes = stream ? strlen(stream) : 0;
		free(stream);
	}
	contacts_record_destroy(person, true);
	state.counters["KB"] = static_cast<double>(bytes) / 1024;
}

// What exporting the persons one by one needs at the least: the list of
// persons with their names, then for each person every row the service
// reads of its contacts in one statement, kept in one reused buffer and put
// in the order the card is written (the name, the display contact's lines
// then the other contacts', the groups, the uid, the kept properties), then
// written as vCard 3.0 lines, escaped and folded, into one reused text. The
// bench checks that every card is byte for byte the service's.
class ExportFloor {
public:
	// Both statements are prepared once on a read-only connection. m_rowsOf takes the person id as
	// ?1 and the display contact id as ?2.
	explicit ExportFloor(const std::string& dbPath)
	{
		m_db.open(dbPath, ct::db::OpenMode::ReadOnly);
		m_persons = m_db.prepare("SELECT id, display_name, display_contact_id FROM persons ORDER BY id");
		m_rowsOf = m_db.prepare(rowsSql().c_str());
	}

	// Every person's card; returns the bytes written.
	size_t exportAll()
	{
		size_t bytes = 0;
		forEachCard([&bytes](int, const std::string& card) { bytes += card.size(); });
		return bytes;
	}

	// Calls `use` with each person's id and card.
	template <typename Use> void forEachCard(Use use)
	{
		struct Person {
			int id, displayContact;
			std::string name;
		};
		// All persons are read and the listing is reset before any card is written, so it is not
		// held open while m_rowsOf runs for each person.
		std::vector<Person> persons;
		m_persons.reset();
		while (m_persons.step() == SQLITE_ROW)
			persons.push_back({ m_persons.columnInt(0), m_persons.columnInt(2), m_persons.columnText(1) });
		m_persons.reset();
		// One string is reused across cards, so the text given to use holds only until the next
		// person.
		std::string card;
		for (const Person& p : persons) {
			card.clear();
			writeCard(card, p.id, p.displayContact, p.name);
			use(p.id, card);
		}
	}

private:
	// Phases of a card, then the parts of one contact's lines in the order
	// the service writes them.
	enum Phase { NamePhase, ContactLines, Groups, Uid, Kept };
	// Part values start at 1, leaving 0 for rows of the other phases. In the Kept phase, 0 is the
	// stored properties and 1 and 2 are the images and profiles, which writeCard skips.
	enum Part { Nickname = 1, Note, Number, Email, Address, Company, Url, Messenger, Relationship, Event };
	// Result columns: phase, part, type, label, default flag, values, then
	// whether the row is the display contact's, its contact and its id.
	enum Column { PhaseCol, PartCol, TypeCol, LabelCol, PrefCol, Value };
	// Nine values, the most any source selects (companies).
	static constexpr int kValues = 9;
	static constexpr int kTexts = kValues + 1; // the label and the values
	// Stands for a NULL column, so NULL and empty text stay apart.
	static constexpr uint32_t kNull = UINT32_MAX;

	// One row, its texts in m_text.
	struct Row {
		// Texts are offsets into m_text rather than pointers, so they stay valid when m_text grows
		// and reallocates.
		int phase, part, type, pref, isDisplay, contactId;
		int64_t id;
		int ints[3]; // an event's date, calendar type and leap month
		uint32_t text[kTexts];
	};

	// Builds one statement: a UNION ALL with a branch per source, each padded with NULLs to nine
	// values so every branch has 17 columns. For example, numbers select one value and get eight
	// NULLs.
	static std::string rowsSql()
	{
		struct Source {
			Phase phase;
			int part;
			const char* table; // null: the contact's own row
			std::string columns; // type, label, preferred and `values` values
			int values;
		};
		const Source sources[] = {
			{ NamePhase, 0, "names", "0, NULL, 0, t.last, t.first, t.addition, t.prefix, t.suffix, t.phonetic_first, "
						 "t.phonetic_middle, t.phonetic_last", 8 },
			{ ContactLines, Nickname, "nicknames", "0, NULL, 0, t.name", 1 },
			{ ContactLines, Note, "notes", "0, NULL, 0, t.note", 1 },
			{ ContactLines, Number, "numbers", "t.type, t.label, t.is_default, t.number", 1 },
			{ ContactLines, Email, "emails", "t.type, t.label, t.is_default, t.email", 1 },
			{ ContactLines, Address, "addresses", "t.type, t.label, t.is_default, t.postbox, t.extended, t.street, "
								"t.locality, t.region, t.postal_code, t.country", 7 },
			{ ContactLines, Company, "companies", "(SELECT count(*) FROM companies o WHERE o.contact_id = c.id AND "
								"o.owner = 0), NULL, 0, t.name, t.department, t.job_title, t.role, "
								"t.assistant_name, t.phonetic_name, t.location, t.description, t.logo", 9 },
			{ ContactLines, Url, "urls", "t.type, t.label, 0, t.url", 1 },
			{ ContactLines, Messenger, "messengers", "t.type, t.label, 0, t.im_id", 1 },
			{ ContactLines, Relationship, "relationships", "t.type, t.label, 0, t.name", 1 },
			{ ContactLines, Event, "events", "t.type, t.label, 0, t.date, t.calendar_type, t.is_leap_month", 3 },
			{ Groups, 0, "group_relations_v", "0, NULL, 0, t.name", 1 },
			{ Uid, 0, nullptr, "0, NULL, 0, c.uid", 1 },
			{ Kept, 0, "vcard_properties", "t.type, t.group_name, 0, t.name, t.parameters, t.value", 3 },
			// Read as the service reads them; the generated persons have none.
			{ Kept, 1, "images_v", "-1, NULL, 0, t.path", 1 },
			{ Kept, 2, "profiles", "-1, NULL, 0, t.uri", 1 },
		};
		std::string sql;
		for (const Source& s : sources) {
			int given = s.values;
			sql += (sql.empty() ? "SELECT " : " UNION ALL SELECT ") + std::to_string(s.phase) + ", "
				+ std::to_string(s.part) + ", " + s.columns;
			for (int v = given; v < kValues; ++v)
				sql += ", NULL";
			// c.id = ?2 yields 1 on the display contact's rows and 0 on the others.
			sql += std::string(", c.id = ?2, c.id, ") + (s.table ? "t.id" : "0") + " FROM contacts c"
				+ (s.table ? std::string(" JOIN ") + s.table + " t ON t.contact_id = c.id AND t.owner = 0" : "")
				+ " WHERE c.person_id = ?1";
		}
		return sql;
	}

	// Null and empty text both count as absent.
	static bool has(const char* text) { return text && *text; }

	static void escaped(std::string& out, const char* text) { ct::contacts::ContactsVcard::appendEscaped(out, text); }

	// Ends the line that starts at `start` in `out`, folded at 75 bytes.
	static void endLine(std::string& out, size_t start)
	{
		size_t room = 75;
		for (size_t pos = start; out.size() - pos > room; room = 74) {
			size_t cut = pos + room;
			while (cut > pos && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
				--cut;
			out.insert(cut, "\r\n ");
			// Continues just after the inserted CRLF and space.
			pos = cut + 3;
		}
		out += "\r\n";
	}

	// Reads the current row m_row: n 0 is the label and 1 to 9 are the values; null means SQL
	// NULL.
	const char* textAt(int n) const { return m_row->text[n] == kNull ? nullptr : m_text.data() + m_row->text[n]; }
	const char* value(int n) const { return textAt(1 + n); }

	// NAME;params:value, with the label in a group of its own when there is one.
	void labelled(std::string& out, const char* nameAndParams, const std::string& params, const std::string& valueText,
		const char* label)
	{
		// A label puts the line and an X-ABLabel line in one group, itemN., with N counting up
		// within the card. m_items is shared with companies and kept properties, so numbers never
		// repeat. The first labelled line becomes item1.TEL…, followed by item1.X-ABLabel:….
		size_t start = out.size();
		std::string group;
		if (has(label)) {
			group = "item" + std::to_string(++m_items) + ".";
			out += group;
		}
		out += nameAndParams;
		out += params;
		out += ':';
		out += valueText;
		endLine(out, start);
		if (!group.empty()) {
			start = out.size();
			out += group + "X-ABLabel:";
			escaped(out, label);
			endLine(out, start);
		}
	}

	// The prefix is written as given; only the text is escaped before the line is folded.
	void plain(std::string& out, const std::string& prefix, const char* text)
	{
		size_t start = out.size();
		out += prefix;
		escaped(out, text);
		endLine(out, start);
	}

	// "CELL" with preferred gives ";TYPE=CELL,PREF"; no types and not preferred gives "".
	std::string typeParams(const std::string& types, bool preferred)
	{
		std::string all = types;
		if (preferred)
			all += all.empty() ? "PREF" : ",PREF";
		return all.empty() ? "" : ";TYPE=" + all;
	}

	std::string escapedValue(int n)
	{
		std::string text;
		escaped(text, value(n));
		return text;
	}

	// Returns the row's label only when its type is the custom one and the label is not empty.
	const char* customLabel(bool isCustom)
	{
		const char* label = textAt(0);
		return isCustom && has(label) ? label : nullptr;
	}

	// FN is always written. With no name row, N is empty; otherwise N takes last, first, addition,
	// prefix and suffix in the selected order, followed by each phonetic name that is present.
	void writeName(std::string& out, const std::string& displayName, bool hasName)
	{
		plain(out, "FN:", displayName.c_str());
		if (!hasName) {
			out += "N:;;;;\r\n";
			return;
		}
		size_t start = out.size();
		out += "N:";
		for (int v = 0; v < 5; ++v) {
			if (v)
				out += ';';
			escaped(out, value(v));
		}
		endLine(out, start);
		const char* phonetic[] = { "X-PHONETIC-FIRST-NAME:", "X-PHONETIC-MIDDLE-NAME:", "X-PHONETIC-LAST-NAME:" };
		for (int v = 0; v < 3; ++v)
			if (has(value(5 + v)))
				plain(out, phonetic[v], value(5 + v));
	}

	void writeContactLine(std::string& out)
	{
		using Kind = ct::contacts::ContactsVcardTypes::Kind;
		using Types = ct::contacts::ContactsVcardTypes;
		int type = m_row->type;
		switch (m_row->part) {
		case Nickname:
			if (has(value(0)))
				plain(out, "NICKNAME:", value(0));
			break;
		case Note:
			if (has(value(0)))
				plain(out, "NOTE:", value(0));
			break;
		case Number:
			if (has(value(0)))
				labelled(out, "TEL", typeParams(Types::typeList(Kind::Number, type), m_row->pref),
					escapedValue(0), customLabel(type & CONTACTS_NUMBER_TYPE_CUSTOM));
			break;
		case Email:
			if (has(value(0))) {
				std::string types = Types::typeList(Kind::Email, type);
				// INTERNET always comes first: types "HOME" give ";TYPE=INTERNET,HOME".
				labelled(out, "EMAIL", typeParams("INTERNET" + (types.empty() ? "" : "," + types), m_row->pref),
					escapedValue(0), customLabel(type & CONTACTS_EMAIL_TYPE_CUSTOM));
			}
			break;
		case Address: {
			std::string text;
			for (int v = 0; v < 7; ++v) {
				if (v)
					text += ';';
				escaped(text, value(v));
			}
			// Seven empty parts leave only six semicolons, and such an address is skipped.
			if (text.find_first_not_of(';') != std::string::npos)
				labelled(out, "ADR", typeParams(Types::typeList(Kind::Address, type), m_row->pref), text,
					customLabel(type & CONTACTS_ADDRESS_TYPE_CUSTOM));
			break;
		}
		case Company: writeCompany(out, type > 1); break;
		// URL, messenger, relationship and event types are compared whole, while number, e-mail
		// and address types are tested as bits.
		case Url:
			if (has(value(0)))
				labelled(out, "URL", typeParams(Types::typeList(Kind::Url, type), false), escapedValue(0),
					customLabel(type == CONTACTS_URL_TYPE_CUSTOM));
			break;
		case Messenger: writeMessenger(out, type); break;
		case Relationship:
			if (has(value(0))) {
				// A known relationship label comes first, then a custom label, and otherLabel when
				// neither exists.
				const char* label = Types::relationLabel(type);
				if (!label)
					label = customLabel(type == CONTACTS_RELATIONSHIP_TYPE_CUSTOM);
				labelled(out, "X-ABRELATEDNAMES", "", escapedValue(0), label ? label : Types::otherLabel());
			}
			break;
		case Event: writeEvent(out, type); break;
		}
	}

	// With more than one company, each company's ORG, TITLE and other lines share one item group,
	// keeping them together. ORG is written when a name or department exists, with the department
	// after a semicolon.
	void writeCompany(std::string& out, bool grouped)
	{
		std::string group = grouped ? "item" + std::to_string(++m_items) + "." : "";
		if (has(value(0)) || has(value(1))) {
			size_t start = out.size();
			out += group + "ORG:";
			escaped(out, value(0));
			if (has(value(1))) {
				out += ';';
				escaped(out, value(1));
			}
			endLine(out, start);
		}
		// Values 2 to 7 are the job title, role, assistant, phonetic name, location and
		// description. The logo, value 8, is not written.
		const char* names[] = { "TITLE:", "ROLE:", "X-ASSISTANT:", "X-PHONETIC-ORG:", "X-COMPANY-LOCATION:",
			"X-COMPANY-DESCRIPTION:" };
		for (int v = 0; v < 6; ++v)
			if (has(value(2 + v)))
				plain(out, group + names[v], value(2 + v));
	}

	// A type with its own property writes NAME:id. Any other type writes an IMPP line, with
	// X-SERVICE-TYPE taken from the known service or the custom label, and the known scheme or
	// x-apple.
	void writeMessenger(std::string& out, int type)
	{
		if (!has(value(0)))
			return;
		const ct::contacts::VcardMessenger* m = ct::contacts::ContactsVcardTypes::messengerOfType(type);
		if (m && *m->property) {
			plain(out, std::string(m->property) + ":", value(0));
			return;
		}
		const char* service = m ? m->service : customLabel(type == CONTACTS_MESSENGER_TYPE_CUSTOM);
		std::string params = service ? ";X-SERVICE-TYPE=" + ct::contacts::ContactsVcard::paramValue(service) : "";
		plain(out, "IMPP" + params + ":" + (m ? m->scheme : "x-apple") + ":", value(0));
	}

	void writeEvent(std::string& out, int type)
	{
		// The date is packed as yyyymmdd: 19900103 gives 1990-01-03, a year of 0 such as 1225
		// gives --1225, and 0 or less writes nothing.
		int date = m_row->ints[0];
		if (date <= 0)
			return;
		std::string params;
		if (m_row->ints[1] == CONTACTS_EVENT_CALENDAR_TYPE_LUNAR)
			params += ";X-CALSCALE=LUNAR";
		if (m_row->ints[2])
			params += ";X-LEAP-MONTH=TRUE";
		char text[32];
		if (date / 10000 == 0)
			snprintf(text, sizeof text, "--%02d%02d", date / 100 % 100, date % 100);
		else
			snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
		// Birthdays and anniversaries get properties of their own with no group; other kinds
		// become X-ABDATE with a label.
		if (type == CONTACTS_EVENT_TYPE_BIRTH || type == CONTACTS_EVENT_TYPE_ANNIVERSARY) {
			size_t start = out.size();
			out += (type == CONTACTS_EVENT_TYPE_BIRTH ? "BDAY" : "X-ANNIVERSARY") + params + ":" + text;
			endLine(out, start);
			return;
		}
		const char* label = customLabel(type == CONTACTS_EVENT_TYPE_CUSTOM);
		labelled(out, "X-ABDATE", params, text, label ? label : ct::contacts::ContactsVcardTypes::otherLabel());
	}

	// Writes only properties of the kept type that have a name. Each stored group name maps to one
	// fresh item group of this card, so a group's properties stay together without clashing with
	// the item numbers used elsewhere. Name, parameters and value are written as stored,
	// unescaped.
	void writeKept(std::string& out)
	{
		if (m_row->type != CONTACTS_VCARD_PROPERTY_TYPE_KEPT || !has(value(0)))
			return;
		size_t start = out.size();
		const char* groupName = textAt(0);
		if (has(groupName)) {
			std::string& renamed = m_keptGroups[groupName];
			if (renamed.empty())
				renamed = "item" + std::to_string(++m_items) + ".";
			out += renamed;
		}
		out += value(0);
		out += has(value(1)) ? value(1) : "";
		out += ':';
		out += has(value(2)) ? value(2) : "";
		endLine(out, start);
	}

	static void writeCategories(std::string& out, const std::string& categories)
	{
		if (categories.empty())
			return;
		size_t start = out.size();
		out += "CATEGORIES:" + categories;
		endLine(out, start);
	}

	// Reads the person's rows into m_rows and m_text, in the order they are written.
	void readRows(int personId, int displayContact)
	{
		m_rows.clear();
		m_text.clear();
		m_rowsOf.reset();
		m_rowsOf.bind(1, personId);
		m_rowsOf.bind(2, displayContact);
		while (m_rowsOf.step() == SQLITE_ROW) {
			Row row {};
			row.phase = m_rowsOf.columnInt(PhaseCol);
			row.part = m_rowsOf.columnInt(PartCol);
			row.type = m_rowsOf.columnInt(TypeCol);
			row.pref = m_rowsOf.columnInt(PrefCol);
			row.isDisplay = m_rowsOf.columnInt(Value + kValues);
			row.contactId = m_rowsOf.columnInt(Value + kValues + 1);
			row.id = m_rowsOf.columnInt64(Value + kValues + 2);
			// An event's date, calendar type and leap month are also read as numbers.
			if (row.phase == ContactLines && row.part == Event)
				for (int v = 0; v < 3; ++v)
					row.ints[v] = m_rowsOf.columnInt(Value + v);
			for (int t = 0; t < kTexts; ++t) {
				const char* text = m_rowsOf.columnTextPtr(t == 0 ? LabelCol : Value + t - 1);
				// Each text is copied with its terminator, so textAt returns a C string: "a" and
				// "bc" land at offsets 0 and 2.
				row.text[t] = text ? static_cast<uint32_t>(m_text.size()) : kNull;
				if (text)
					m_text.append(text, strlen(text) + 1);
			}
			m_rows.push_back(row);
		}
		m_rowsOf.reset();
		// Runs before sorting, since it only sets pref and does not depend on row order.
		markPersonDefault(Number);
		markPersonDefault(Email);
		// The display contact first, then by contact id; each list in id order.
		std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
			// Phase comes first; within one contact, rows go by part, then by row id.
			if (a.phase != b.phase)
				return a.phase < b.phase;
			if (a.isDisplay != b.isDisplay)
				return a.isDisplay > b.isDisplay;
			if (a.contactId != b.contactId)
				return a.contactId < b.contactId;
			return a.part != b.part ? a.part < b.part : a.id < b.id;
		});
	}

	// One preferred number and e-mail for the person: its first one marked
	// default, else its first one.
	void markPersonDefault(int part)
	{
		Row* chosen = nullptr;
		for (Row& row : m_rows) {
			if (row.phase != ContactLines || row.part != part)
				continue;
			if (!chosen || row.pref > chosen->pref || (row.pref == chosen->pref && row.id < chosen->id))
				chosen = &row;
		}
		for (Row& row : m_rows)
			if (row.phase == ContactLines && row.part == part)
				row.pref = &row == chosen;
	}

	void writeCard(std::string& out, int personId, int displayContact, const std::string& displayName)
	{
		readRows(personId, displayContact);
		// Item numbering, kept groups and the category set start over for each card.
		m_items = 0;
		m_keptGroups.clear();
		m_groups.clear();
		std::string categories;
		out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
		bool named = false;
		int phase = NamePhase;
		for (const Row& row : m_rows) {
			m_row = &row;
			// Only the first name row is written, which after sorting is the display contact's;
			// other contacts' names are skipped.
			if (row.phase == NamePhase) {
				if (!named)
					writeName(out, displayName, true);
				named = true;
				continue;
			}
			// A person with no name row gets FN and an empty N before its first other line.
			if (!named)
				writeName(out, displayName, false);
			named = true;
			// Categories gather over all Groups rows and are written once, when the phase moves on
			// or after the loop.
			if (phase == Groups && row.phase != Groups)
				writeCategories(out, categories);
			phase = row.phase;
			if (row.phase == ContactLines)
				writeContactLine(out);
			else if (row.phase == Groups && has(value(0)) && m_groups.insert(value(0)).second) {
				if (!categories.empty())
					categories += ',';
				escaped(categories, value(0));
			} else if (row.phase == Uid && row.isDisplay && has(value(0)))
				plain(out, "UID:", value(0));
			else if (row.phase == Kept && row.part == 0)
				writeKept(out);
		}
		if (!named)
			writeName(out, displayName, false);
		if (phase == Groups)
			writeCategories(out, categories);
		out += "END:VCARD\r\n";
	}

	ct::db::Database m_db;
	ct::db::Statement m_persons, m_rowsOf;
	std::vector<Row> m_rows;
	std::string m_text;
	// Points into m_rows; it is set per row in writeCard and read by every writer.
	const Row* m_row = nullptr;
	int m_items = 0;
	// Maps a stored group name to the item group it has in this card.
	std::map<std::string, std::string> m_keptGroups;
	std::set<std::string> m_groups;
};

// Every person's card through the service, as an exporter lists the
// persons and makes their cards; `use` gets each card's text.
template <typename Use> void exportThroughService(Use use)
{
	contacts_query_h query = nullptr;
	contacts_query_create(_contacts_person._uri, &query);
	contacts_query_set_sort(query, _contacts_person.id, true);
	contacts_list_h list = nullptr;
	contacts_db_get_records_with_query(query, 0, 0, &list);
	contacts_query_destroy(query);
	int count = 0;
	contacts_list_get_count(list, &count);
	for (int i = 0; i < count; ++i, contacts_list_next(list)) {
		contacts_record_h person = nullptr;
		contacts_list_get_current_record_p(list, &person);
		char* stream = nullptr;
		if (contacts_vcard_make_from_person(person, &stream) == CONTACTS_ERROR_NONE)
			use(stream);
		free(stream);
	}
	contacts_list_destroy(list, true);
}

// The cards that differ between the service and the floor; the first
// difference goes to stderr.
int differingCards(ExportFloor& floor)
{
	std::vector<std::string> cards;
	exportThroughService([&cards](const char* card) { cards.emplace_back(card); });
	int differing = 0;
	size_t at = 0;
	floor.forEachCard([&](int personId, const std::string& card) {
		const std::string& service = at < cards.size() ? cards[at] : std::string();
		++at;
		if (service == card)
			return;
		if (!differing++)
			fprintf(stderr, "person %d:\n-- service:\n%s-- floor:\n%s", personId, service.c_str(), card.c_str());
	});
	return differing + static_cast<int>(cards.size() > at ? cards.size() - at : 0);
}

// The comparison runs once, before timing; after that, each iteration runs both exports, and MB
// comes from the last run.
void BM_ExportTenThousandPersons(benchmark::State& state)
{
	ct::bench::BenchDatabase db = ct::bench::ensureDatabase(10000);
	if (contacts_connect() != CONTACTS_ERROR_NONE) {
		state.SkipWithError("cannot open the generated database");
		return;
	}
	size_t bytes = 0, floorBytes = 0;
	{
		// The floor's scope ends before contacts_disconnect.
		ExportFloor floor(db.dbPath);
		state.counters["differing_cards"] = differingCards(floor);
		ct::bench::SideBySide pair(state);
		for (auto _ : state) {
			pair.run([&] {
				bytes = 0;
				exportThroughService([&bytes](const char* card) { bytes += strlen(card); });
			}, [&] { floorBytes = floor.exportAll(); });
		}
	}
	contacts_disconnect();
	state.counters["persons"] = db.persons;
	state.counters["MB"] = static_cast<double>(bytes) / 1e6;
	state.counters["floor_MB"] = static_cast<double>(floorBytes) / 1e6;
}

} // namespace

// Three imports, each into a fresh store.
BENCHMARK(BM_ImportTenThousandCards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportRichPerson)->Unit(benchmark::kMicrosecond);
// 31 paired iterations with manual time, in milliseconds.
BENCHMARK(BM_ExportTenThousandPersons)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(31);

BENCHMARK_MAIN();
