#include "ContactsRowSnapshot.h"

#include "ContactsConnection.h"
#include "ContactsDebug.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace ct::contacts {
namespace {

const char kMagic[4] = { 'C', 'T', 'S', '1' };

// A value is one varint tag, then its bytes: tag & 3 is 1 for an integer
// (the zigzag of the value in the tag's other bits), 2 for a text and 3 for
// a blob (their length in the other bits); tag 0 is NULL and tag 4 a real
// followed by its 8 bytes. Small integers and short texts cost what they do
// in an SQLite record.
enum Tag : uint64_t { kNull = 0, kInt = 1, kText = 2, kBlob = 3, kReal = 4 };

// The writers put bytes at *p, which has room for them (see serialize()).
void putVarint(char*& p, uint64_t v)
{
	while (v >= 0x80) {
		*p++ = static_cast<char>((v & 0x7f) | 0x80);
		v >>= 7;
	}
	*p++ = static_cast<char>(v);
}

uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

constexpr size_t kMostVarintBytes = 10;
// What a table's packed rows start with: a contact's rows of one table take less.
constexpr size_t kPackedRoom = 512;
// Rows of up to this many columns are captured without a heap allocation.
constexpr size_t kFewColumns = 32;

void putValue(char*& p, const ContactsRowSnapshot::Value& v)
{
	using Kind = ContactsRowSnapshot::Value::Kind;
	switch (v.kind) {
	case Kind::Null: putVarint(p, kNull); break;
	case Kind::Int: putVarint(p, zigzag(v.i) << 2 | kInt); break;
	case Kind::Real:
		putVarint(p, kReal);
		memcpy(p, &v.d, sizeof v.d);
		p += sizeof v.d;
		break;
	case Kind::Text:
	case Kind::Blob:
		putVarint(p, static_cast<uint64_t>(v.bytes.size()) << 2 | (v.kind == Kind::Text ? kText : kBlob));
		memcpy(p, v.bytes.data(), v.bytes.size());
		p += v.bytes.size();
		break;
	}
}

// The most bytes putCaptured() writes for a value.
size_t roomFor(sqlite3_value* v)
{
	int type = sqlite3_value_type(v);
	bool bytes = type == SQLITE_TEXT || type == SQLITE_BLOB;
	return kMostVarintBytes + sizeof(double) + (bytes ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0);
}

// A captured value as putValue() writes it.
void putCaptured(char*& p, sqlite3_value* v)
{
	int type = sqlite3_value_type(v);
	switch (type) {
	case SQLITE_INTEGER: putVarint(p, zigzag(sqlite3_value_int64(v)) << 2 | kInt); break;
	case SQLITE_FLOAT: {
		double d = sqlite3_value_double(v);
		putVarint(p, kReal);
		memcpy(p, &d, sizeof d);
		p += sizeof d;
		break;
	}
	case SQLITE_TEXT:
	case SQLITE_BLOB: {
		// The bytes as stored: sqlite3_value_text() would copy an old value
		// only to end it with a NUL (the store is UTF-8).
		const void* bytes = sqlite3_value_blob(v);
		size_t size = static_cast<size_t>(sqlite3_value_bytes(v));
		putVarint(p, static_cast<uint64_t>(size) << 2 | (type == SQLITE_TEXT ? kText : kBlob));
		if (bytes)
			memcpy(p, bytes, size);
		p += size;
		break;
	}
	default: putVarint(p, kNull); break;
	}
}

class Input {
public:
	Input(const void* data, size_t size) : m_p(static_cast<const uint8_t*>(data)), m_end(m_p + size) {}

	bool varint(uint64_t* v)
	{
		*v = 0;
		for (int shift = 0; shift < 64 && m_p < m_end; shift += 7) {
			uint8_t b = *m_p++;
			*v |= static_cast<uint64_t>(b & 0x7f) << shift;
			if (!(b & 0x80))
				return true;
		}
		return false;
	}
	bool bytes(size_t n, std::string* out)
	{
		if (static_cast<size_t>(m_end - m_p) < n)
			return false;
		out->assign(reinterpret_cast<const char*>(m_p), n);
		m_p += n;
		return true;
	}
	bool skip(size_t n)
	{
		if (static_cast<size_t>(m_end - m_p) < n)
			return false;
		m_p += n;
		return true;
	}
	bool atEnd() const { return m_p == m_end; }

private:
	const uint8_t* m_p;
	const uint8_t* m_end;
};

bool readValue(Input& in, ContactsRowSnapshot::Value* v)
{
	using Kind = ContactsRowSnapshot::Value::Kind;
	uint64_t tag = 0;
	if (!in.varint(&tag))
		return false;
	switch (tag & 3) {
	case kInt:
		v->kind = Kind::Int;
		v->i = unzigzag(tag >> 2);
		return true;
	case kText:
	case kBlob:
		v->kind = (tag & 3) == kText ? Kind::Text : Kind::Blob;
		return in.bytes(tag >> 2, &v->bytes);
	default:
		break;
	}
	if (tag == kNull) {
		v->kind = Kind::Null;
		return true;
	}
	std::string raw;
	if (tag != kReal || !in.bytes(sizeof(double), &raw))
		return false;
	v->kind = Kind::Real;
	memcpy(&v->d, raw.data(), sizeof(double));
	return true;
}

// Passes over one value as readValue() would read it.
bool skipValue(Input& in)
{
	uint64_t tag = 0;
	if (!in.varint(&tag))
		return false;
	switch (tag & 3) {
	case kInt: return true;
	case kText:
	case kBlob: return in.skip(tag >> 2);
	default: return tag == kNull || (tag == kReal && in.skip(sizeof(double)));
	}
}

void bindValue(db::Statement& st, int index, const ContactsRowSnapshot::Value& v)
{
	using Kind = ContactsRowSnapshot::Value::Kind;
	switch (v.kind) {
	case Kind::Null: st.bindNull(index); break;
	case Kind::Int: st.bind(index, v.i); break;
	case Kind::Real: st.bind(index, v.d); break;
	case Kind::Text: st.bind(index, v.bytes); break;
	case Kind::Blob: st.bindBlob(index, v.bytes.data(), static_cast<int>(v.bytes.size())); break;
	}
}

ContactsRowSnapshot::Value columnValue(const db::Statement& st, int col)
{
	using Kind = ContactsRowSnapshot::Value::Kind;
	ContactsRowSnapshot::Value v;
	sqlite3_stmt* h = st.handle();
	switch (sqlite3_column_type(h, col)) {
	case SQLITE_INTEGER:
		v.kind = Kind::Int;
		v.i = sqlite3_column_int64(h, col);
		break;
	case SQLITE_FLOAT:
		v.kind = Kind::Real;
		v.d = sqlite3_column_double(h, col);
		break;
	case SQLITE_TEXT:
	case SQLITE_BLOB: {
		bool text = sqlite3_column_type(h, col) == SQLITE_TEXT;
		const void* p = text ? static_cast<const void*>(sqlite3_column_text(h, col)) : sqlite3_column_blob(h, col);
		v.kind = text ? Kind::Text : Kind::Blob;
		v.bytes.assign(static_cast<const char*>(p ? p : ""), static_cast<size_t>(sqlite3_column_bytes(h, col)));
		break;
	}
	default:
		break;
	}
	return v;
}

// SQLite's pre-update hook hands over the old values of every row a DELETE
// removes, so capturing a row costs no statement of its own. It is looked up
// at run time: an SQLite built without it leaves the rows to be read first.
class DeleteCapture {
public:
	using Callback = void (*)(void*, sqlite3*, int, const char*, const char*, sqlite3_int64, sqlite3_int64);

	static bool available() { return api().hook && api().count && api().old; }

	DeleteCapture(sqlite3* db, ContactsRowSnapshot* into, const char* table)
		: m_db(db), m_into(into), m_table(table)
	{
		api().hook(m_db, &DeleteCapture::__onChange, this);
	}
	~DeleteCapture() { api().hook(m_db, nullptr, nullptr); }
	DeleteCapture(const DeleteCapture&) = delete;
	DeleteCapture& operator=(const DeleteCapture&) = delete;

	bool failed() const { return m_failed; }

private:
	struct Api {
		void* (*hook)(sqlite3*, Callback, void*) = nullptr;
		int (*count)(sqlite3*) = nullptr;
		int (*old)(sqlite3*, int, sqlite3_value**) = nullptr;
	};

	static const Api& api()
	{
		static const Api loaded = [] {
			Api a;
			a.hook = reinterpret_cast<decltype(a.hook)>(dlsym(RTLD_DEFAULT, "sqlite3_preupdate_hook"));
			a.count = reinterpret_cast<decltype(a.count)>(dlsym(RTLD_DEFAULT, "sqlite3_preupdate_count"));
			a.old = reinterpret_cast<decltype(a.old)>(dlsym(RTLD_DEFAULT, "sqlite3_preupdate_old"));
			return a;
		}();
		return loaded;
	}

	// Rows that triggers delete in other tables are not this table's. A row
	// is kept as serialize() writes it: nothing reads a deleted row's values
	// before its snapshot is written but a few columns (column()).
	static void __onChange(void* data, sqlite3* db, int op, const char* dbName, const char* table, sqlite3_int64,
		sqlite3_int64)
	{
		auto* self = static_cast<DeleteCapture*>(data);
		if (op != SQLITE_DELETE || strcmp(table, self->m_table) != 0 || strcmp(dbName, "main") != 0)
			return;
		size_t columns = static_cast<size_t>(std::max(api().count(db), 0));
		sqlite3_value* few[kFewColumns];
		std::vector<sqlite3_value*> many(columns > kFewColumns ? columns : 0);
		sqlite3_value** values = many.empty() ? few : many.data();
		// The row is measured first, so that it is written in one piece.
		size_t room = 0;
		for (size_t c = 0; c < columns; ++c) {
			if (api().old(db, static_cast<int>(c), &values[c]) != SQLITE_OK || !values[c]) {
				self->m_failed = true;
				return;
			}
			room += roomFor(values[c]);
		}
		std::string& out = self->m_into->packedRow(self->m_table, columns);
		size_t at = out.size();
		out.resize(at + room);
		char* p = out.data() + at;
		for (size_t c = 0; c < columns; ++c)
			putCaptured(p, values[c]);
		out.resize(static_cast<size_t>(p - out.data()));
	}

	sqlite3* m_db;
	ContactsRowSnapshot* m_into;
	const char* m_table;
	bool m_failed = false;
};

} // namespace

const std::vector<std::string>& ContactsRowSnapshot::tableNames()
{
	static const std::vector<std::string> names = { "persons", "contacts", "names", "numbers", "emails", "addresses",
		"messengers", "urls", "relationships", "events", "notes", "images", "nicknames", "companies", "group_relations",
		"profiles", "vcard_properties", "ringtones", "emergencies", "kept_files" };
	return names;
}

ContactsRowSnapshot::Value ContactsRowSnapshot::intValue(int64_t v)
{
	Value out;
	out.kind = Value::Kind::Int;
	out.i = v;
	return out;
}

ContactsRowSnapshot::Value ContactsRowSnapshot::textValue(const std::string& s)
{
	Value out;
	out.kind = Value::Kind::Text;
	out.bytes = s;
	return out;
}

ContactsRowSnapshot::Table* ContactsRowSnapshot::__find(const std::string& name)
{
	for (Table& t : m_tables)
		if (t.name == name)
			return &t;
	return nullptr;
}

const ContactsRowSnapshot::Table* ContactsRowSnapshot::__find(const std::string& name) const
{
	return const_cast<ContactsRowSnapshot*>(this)->__find(name);
}

void ContactsRowSnapshot::add(const std::string& table, Row row)
{
	Table* t = __find(table);
	if (!t) {
		m_tables.emplace_back();
		m_tables.back().name = table;
		t = &m_tables.back();
	}
	t->rows.push_back(std::move(row));
}

void ContactsRowSnapshot::add(const std::string& table, const db::Statement& st)
{
	Row row;
	int columns = sqlite3_column_count(st.handle());
	row.reserve(static_cast<size_t>(columns));
	for (int c = 0; c < columns; ++c)
		row.push_back(columnValue(st, c));
	add(table, std::move(row));
}

const std::vector<ContactsRowSnapshot::Row>& ContactsRowSnapshot::rows(const std::string& table) const
{
	static const std::vector<Row> none;
	Table* t = const_cast<ContactsRowSnapshot*>(this)->__find(table);
	if (!t)
		return none;
	__unpack(*t);
	return t->rows;
}

std::vector<ContactsRowSnapshot::Row>& ContactsRowSnapshot::rows(const std::string& table)
{
	Table* t = __find(table);
	if (!t) {
		m_tables.emplace_back();
		m_tables.back().name = table;
		t = &m_tables.back();
	}
	__unpack(*t);
	return t->rows;
}

std::string& ContactsRowSnapshot::packedRow(const char* table, size_t width)
{
	// Rows come table by table: the last table added is nearly always the one.
	Table* t = !m_tables.empty() && m_tables.back().name == table ? &m_tables.back() : nullptr;
	for (size_t i = 0; !t && i < m_tables.size(); ++i)
		if (m_tables[i].name == table)
			t = &m_tables[i];
	if (!t) {
		m_tables.emplace_back();
		m_tables.back().name = table;
		t = &m_tables.back();
		t->packed.reserve(kPackedRoom);
	}
	// Rows of another width (none so far) are unpacked first: a block holds one width.
	if (t->packedRows > 0 && t->packedWidth != width)
		__unpack(*t);
	t->packedWidth = width;
	++t->packedRows;
	return t->packed;
}

size_t ContactsRowSnapshot::count(const std::string& table) const
{
	const Table* t = __find(table);
	return t ? t->rows.size() + t->packedRows : 0;
}

std::vector<ContactsRowSnapshot::Value> ContactsRowSnapshot::column(const std::string& table, size_t col) const
{
	std::vector<Value> values;
	const Table* t = __find(table);
	if (!t)
		return values;
	values.reserve(t->rows.size() + t->packedRows);
	for (const Row& row : t->rows)
		values.push_back(col < row.size() ? row[col] : Value());
	Input in(t->packed.data(), t->packed.size());
	for (size_t r = 0; r < t->packedRows; ++r) {
		values.emplace_back();
		for (size_t c = 0; c < t->packedWidth; ++c)
			if (!(c == col ? readValue(in, &values.back()) : skipValue(in)))
				return values;
	}
	return values;
}

void ContactsRowSnapshot::__unpack(Table& t)
{
	if (t.packedRows == 0)
		return;
	Input in(t.packed.data(), t.packed.size());
	for (size_t r = 0; r < t.packedRows; ++r) {
		Row row(t.packedWidth);
		for (Value& v : row)
			if (!readValue(in, &v))
				break;
		t.rows.push_back(std::move(row));
	}
	t.packed.clear();
	t.packedRows = 0;
}

bool ContactsRowSnapshot::empty() const
{
	for (const Table& t : m_tables)
		if (!t.rows.empty() || t.packedRows > 0)
			return false;
	return true;
}

// Per table: its index in tableNames(), the column count, the row count, then
// the values row by row; a table may come in more than one such block. Rows
// of one block all have its width.
std::string ContactsRowSnapshot::serialize() const
{
	// Written into room for the most it can take, then cut to what it took:
	// a delete writes one for every person.
	size_t most = sizeof kMagic;
	for (const Table& t : m_tables) {
		most += 6 * kMostVarintBytes + t.packed.size();
		for (const Row& row : t.rows)
			for (const Value& v : row)
				most += kMostVarintBytes + sizeof v.d + v.bytes.size();
	}
	std::string out(most, '\0');
	char* p = out.data();
	memcpy(p, kMagic, sizeof kMagic);
	p += sizeof kMagic;
	const auto& names = tableNames();
	for (const Table& t : m_tables) {
		if (t.rows.empty() && t.packedRows == 0)
			continue;
		size_t index = 0;
		while (index < names.size() && names[index] != t.name)
			++index;
		// A table's packed rows follow its other rows as a block of their own.
		if (!t.rows.empty()) {
			putVarint(p, index);
			putVarint(p, t.rows.front().size());
			putVarint(p, t.rows.size());
			for (const Row& row : t.rows)
				for (const Value& v : row)
					putValue(p, v);
		}
		if (t.packedRows > 0) {
			putVarint(p, index);
			putVarint(p, t.packedWidth);
			putVarint(p, t.packedRows);
			memcpy(p, t.packed.data(), t.packed.size());
			p += t.packed.size();
		}
	}
	out.resize(static_cast<size_t>(p - out.data()));
	return out;
}

bool ContactsRowSnapshot::parse(const void* data, size_t size, ContactsRowSnapshot* out)
{
	out->m_tables.clear();
	if (!data || size < sizeof kMagic || memcmp(data, kMagic, sizeof kMagic) != 0)
		return false;
	Input in(static_cast<const char*>(data) + sizeof kMagic, size - sizeof kMagic);
	ContactsRowSnapshot parsed;
	const auto& names = tableNames();
	while (!in.atEnd()) {
		uint64_t index = 0, columns = 0, rows = 0;
		if (!in.varint(&index) || !in.varint(&columns) || !in.varint(&rows) || index >= names.size()
			|| columns > 1000 || rows > size)
			return false;
		for (uint64_t r = 0; r < rows; ++r) {
			Row row(columns);
			for (Value& v : row)
				if (!readValue(in, &v))
					return false;
			parsed.add(names[index], std::move(row));
		}
	}
	*out = std::move(parsed);
	return true;
}

// Without the pre-update hook the rows are read first and deleted only when
// there are any (a delete with RETURNING builds a temporary table for every
// statement, and most of a contact's tables hold nothing of it).
int ContactsRowSnapshot::deleteRows(ContactsConnection& conn, ContactsRowSnapshot* into, const char* table,
	const std::string& sql, std::initializer_list<int> ids)
{
	auto bind = [&ids](db::Statement& st) {
		int index = 1;
		for (int id : ids)
			st.bind(index++, id);
	};
	if (into && DeleteCapture::available()) {
		CachedStatement st(conn.statement(sql));
		bind(*st);
		DeleteCapture capture(conn.database().handle(), into, table);
		int rc = st->run();
		return rc == SQLITE_DONE && capture.failed() ? SQLITE_NOMEM : rc;
	}
	static const std::string kDelete = "DELETE FROM ";
	if (into && sql.compare(0, kDelete.size(), kDelete) == 0) {
		size_t before = into->rows(table).size();
		int rc;
		{
			CachedStatement select(conn.statement("SELECT * FROM " + sql.substr(kDelete.size())));
			bind(*select);
			while ((rc = select->step()) == SQLITE_ROW)
				into->add(table, *select);
		}
		if (rc != SQLITE_DONE || into->rows(table).size() == before)
			return rc;
	}
	CachedStatement st(conn.statement(sql));
	bind(*st);
	return st->run();
}

int ContactsRowSnapshot::insertRow(ContactsConnection& conn, const std::string& table, const Row& row, int64_t* id)
{
	const auto& columns = conn.tableColumns(table);
	size_t width = std::min(columns.size(), row.size());
	WPRET_VM(width == 0, CONTACTS_ERROR_DB, "no columns of %s", table.c_str());
	bool keyed = columns[0] == "id";
	std::string sql = std::string(keyed ? "INSERT" : "INSERT OR REPLACE") + " INTO \"" + table + "\"(";
	std::string marks;
	for (size_t i = 0; i < width; ++i) {
		sql += (i ? ", \"" : "\"") + columns[i] + "\"";
		marks += i ? ", ?" : "?";
	}
	CachedStatement st(conn.statement(sql + ") VALUES (" + marks + ")"));
	auto run = [&](bool newId) {
		for (size_t i = 0; i < width; ++i)
			bindValue(*st, static_cast<int>(i + 1), row[i]);
		if (newId)
			st->bindNull(1);
		return st->run();
	};
	int rc = run(false);
	if (rc == SQLITE_CONSTRAINT && keyed) {
		// The id is taken: the row gets a new one (a reset clears the values).
		st->reset();
		rc = run(true);
	}
	if (rc != SQLITE_DONE)
		return conn.failed(table.c_str(), rc);
	*id = conn.database().lastInsertRowId();
	return CONTACTS_ERROR_NONE;
}

} // namespace ct::contacts
