// vCards: importing a file of 10,000 cards into a fresh database, making
// the vCard of one rich person (every field kind, two pictures), and
// exporting every person of the generated 10,000-person database beside a
// bare-SQLite floor that reads the same rows and writes the text
// (BenchSideBySide).
#include "BenchSideBySide.h"
#include "ContactsBenchData.h"
#include "ContactsVcardImport.h"
#include "ContactsVcardTypes.h"
#include "SqliteDatabase.h"

#include <benchmark/benchmark.h>
#include <contacts.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A fresh data folder with the service connected, removed with the scope.
class FreshStore {
public:
	FreshStore()
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "vcard-bench-XXXXXX").string();
		if (mkdtemp(pattern.data()))
			m_dir = pattern;
		setenv("CONTACTS_DATA_DIR", m_dir.c_str(), 1);
		contacts_connect();
	}
	~FreshStore()
	{
		contacts_disconnect();
		std::error_code ec;
		std::filesystem::remove_all(m_dir, ec);
	}
	FreshStore(const FreshStore&) = delete;
	FreshStore& operator=(const FreshStore&) = delete;
	const std::string& dir() const { return m_dir; }

private:
	std::string m_dir;
};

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
	static const std::string text = tenThousandCards();
	for (auto _ : state) {
		state.PauseTiming();
		{
			FreshStore store;
			state.ResumeTiming();
			auto report = ct::contacts::ContactsVcardImport::importText(text, 0);
			state.PauseTiming();
			if (report.contactIds.size() != 10000)
				state.SkipWithError(("imported " + std::to_string(report.contactIds.size())).c_str());
		}
		state.ResumeTiming();
	}
	state.counters["cards"] = 10000;
	state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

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
	for (int i = 0; i < 8; ++i) {
		contacts_record_h n = child(contact, _contacts_contact.number, _contacts_number._uri);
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
	contacts_db_get_record(_contacts_contact._uri, id, &stored);
	int person = 0;
	contacts_record_get_int(stored, _contacts_contact.person_id, &person);
	contacts_record_destroy(stored, true);
	return person;
}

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
// persons with their names, then for each person every child of its
// contacts in one statement (part, type, label, default flag and up to
// seven values) written as vCard 3.0 lines, escaped and folded. Each card
// is read in a read transaction of its own, as one read through the service
// is.
class ExportFloor {
public:
	explicit ExportFloor(const std::string& dbPath)
	{
		m_db.open(dbPath, ct::db::OpenMode::ReadOnly);
		m_persons = m_db.prepare("SELECT id, display_name FROM persons ORDER BY id");
		m_children = m_db.prepare(childrenSql().c_str());
	}

	// Every person's card; returns the bytes written.
	size_t exportAll()
	{
		std::vector<std::pair<int, std::string>> persons;
		m_persons.reset();
		while (m_persons.step() == SQLITE_ROW)
			persons.emplace_back(m_persons.columnInt(0), m_persons.columnText(1));
		m_persons.reset();
		size_t bytes = 0;
		for (const auto& [id, name] : persons)
			bytes += exportPerson(id, name).size();
		return bytes;
	}

private:
	enum Part {
		Contact = 1, Name, Number, Email, Address, Url, Messenger, Relationship, Event, Note, Nickname, Company, Group,
		Picture, Social, Kept
	};

	static std::string childrenSql()
	{
		const std::pair<const char*, const char*> parts[] = {
			{ nullptr, "0, NULL, 0, c.uid, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "names", "0, NULL, 0, t.last, t.first, t.addition, t.prefix, t.suffix, t.phonetic_first, t.phonetic_last" },
			{ "numbers", "t.type, t.label, t.is_default, t.number, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "emails", "t.type, t.label, t.is_default, t.email, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "addresses", "t.type, t.label, t.is_default, t.postbox, t.extended, t.street, t.locality, t.region, "
				       "t.postal_code, t.country" },
			{ "urls", "t.type, t.label, 0, t.url, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "messengers", "t.type, t.label, 0, t.im_id, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "relationships", "t.type, t.label, 0, t.name, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "events", "t.type, t.label, 0, t.date, t.calendar_type, t.is_leap_month, NULL, NULL, NULL, NULL" },
			{ "notes", "0, NULL, 0, t.note, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "nicknames", "0, NULL, 0, t.name, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "companies", "0, NULL, 0, t.name, t.department, t.job_title, NULL, NULL, NULL, NULL" },
			{ "group_relations_v", "0, NULL, 0, t.name, NULL, NULL, NULL, NULL, NULL, NULL" },
			{ "images_v", "t.type, t.label, t.is_default, t.path, t.\"order\", NULL, NULL, NULL, NULL, NULL" },
			{ "profiles", "t.type, t.label, 0, t.uri, t.uid, t.text, t.app_id, NULL, NULL, NULL" },
			{ "vcard_properties", "t.type, NULL, 0, t.name, t.parameters, t.value, NULL, NULL, NULL, NULL" },
		};
		std::string sql;
		int part = Contact;
		for (const auto& [table, columns] : parts) {
			sql += (sql.empty() ? "SELECT " : " UNION ALL SELECT ") + std::to_string(part++) + ", " + columns
				+ " FROM contacts c"
				+ (table ? std::string(" JOIN ") + table + " t ON t.contact_id = c.id AND t.owner = 0" : "")
				+ " WHERE c.person_id = ?1";
		}
		return sql;
	}

	static void escaped(std::string& out, const char* text)
	{
		for (const char* c = text ? text : ""; *c; ++c) {
			if (*c == '\\' || *c == ',' || *c == ';')
				out += '\\';
			if (*c == '\n')
				out += "\\n";
			else if (*c != '\r')
				out += *c;
		}
	}

	// Ends `line` (from `start` in `out`) and folds it at 75 bytes.
	static void endLine(std::string& out, size_t start)
	{
		for (size_t cut = start + 75; cut < out.size(); cut += 76) {
			while (cut > start && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
				--cut;
			out.insert(cut, "\r\n ");
			cut += 3;
		}
		out += "\r\n";
	}

	void line(std::string& out, const char* name, const std::string& params, int firstValue, int values,
		char separator = ';')
	{
		size_t start = out.size();
		out += name;
		out += params;
		out += ':';
		for (int v = 0; v < values; ++v) {
			if (v)
				out += separator;
			escaped(out, m_children.columnTextPtr(firstValue + v));
		}
		endLine(out, start);
	}

	std::string typeParam(ct::contacts::ContactsVcardTypes::Kind kind)
	{
		std::string types = ct::contacts::ContactsVcardTypes::typeList(kind, m_children.columnInt(1));
		if (m_children.columnInt(3))
			types += types.empty() ? "PREF" : ",PREF";
		return types.empty() ? "" : ";TYPE=" + types;
	}

	std::string exportPerson(int id, const std::string& name)
	{
		using Kind = ct::contacts::ContactsVcardTypes::Kind;
		std::string out = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:";
		escaped(out, name.c_str());
		endLine(out, strlen("BEGIN:VCARD\r\nVERSION:3.0\r\n"));
		m_children.reset();
		m_children.bind(1, id);
		while (m_children.step() == SQLITE_ROW) {
			switch (m_children.columnInt(0)) {
			case Contact:
				if (m_children.columnTextPtr(4))
					line(out, "UID", "", 4, 1);
				break;
			case Picture: line(out, "PHOTO", ";VALUE=URI", 4, 1); break;
			case Social: line(out, "X-SOCIALPROFILE", "", 4, 1); break;
			case Kept: line(out, m_children.columnText(4).c_str(), m_children.columnText(5), 6, 1); break;
			case Name: line(out, "N", "", 4, 5); break;
			case Number: line(out, "TEL", typeParam(Kind::Number), 4, 1); break;
			case Email: line(out, "EMAIL", ";TYPE=INTERNET", 4, 1); break;
			case Address: line(out, "ADR", typeParam(Kind::Address), 4, 7); break;
			case Url: line(out, "URL", "", 4, 1); break;
			case Messenger: line(out, "X-JABBER", "", 4, 1); break;
			case Relationship: line(out, "X-ABRELATEDNAMES", "", 4, 1); break;
			case Event: {
				int date = m_children.columnInt(4);
				char text[32];
				snprintf(text, sizeof text, "BDAY:%04d-%02d-%02d\r\n", date / 10000, date / 100 % 100, date % 100);
				out += text;
				break;
			}
			case Note: line(out, "NOTE", "", 4, 1); break;
			case Nickname: line(out, "NICKNAME", "", 4, 1); break;
			case Company: line(out, "ORG", "", 4, 2); break;
			case Group: line(out, "CATEGORIES", "", 4, 1); break;
			}
		}
		m_children.reset();
		out += "END:VCARD\r\n";
		return out;
	}

	ct::db::Database m_db;
	ct::db::Statement m_persons, m_children;
};

// Every person's card through the service, as an exporter lists the
// persons and makes their cards; returns the bytes written.
size_t exportAllThroughService()
{
	contacts_query_h query = nullptr;
	contacts_query_create(_contacts_person._uri, &query);
	contacts_query_set_sort(query, _contacts_person.id, true);
	contacts_list_h list = nullptr;
	contacts_db_get_records_with_query(query, 0, 0, &list);
	contacts_query_destroy(query);
	size_t bytes = 0;
	int count = 0;
	contacts_list_get_count(list, &count);
	for (int i = 0; i < count; ++i, contacts_list_next(list)) {
		contacts_record_h person = nullptr;
		contacts_list_get_current_record_p(list, &person);
		char* stream = nullptr;
		if (contacts_vcard_make_from_person(person, &stream) == CONTACTS_ERROR_NONE)
			bytes += strlen(stream);
		free(stream);
	}
	contacts_list_destroy(list, true);
	return bytes;
}

void BM_ExportTenThousandPersons(benchmark::State& state)
{
	ct::bench::BenchDatabase db = ct::bench::ensureDatabase(10000);
	if (contacts_connect() != CONTACTS_ERROR_NONE) {
		state.SkipWithError("cannot open the generated database");
		return;
	}
	size_t bytes = 0, floorBytes = 0;
	{
		ExportFloor floor(db.dbPath);
		ct::bench::SideBySide pair(state);
		for (auto _ : state)
			pair.run([&] { bytes = exportAllThroughService(); }, [&] { floorBytes = floor.exportAll(); });
	}
	contacts_disconnect();
	state.counters["persons"] = db.persons;
	state.counters["MB"] = static_cast<double>(bytes) / 1e6;
	state.counters["floor_MB"] = static_cast<double>(floorBytes) / 1e6;
}

} // namespace

BENCHMARK(BM_ImportTenThousandCards)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportRichPerson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportTenThousandPersons)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
