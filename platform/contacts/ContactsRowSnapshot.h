// Stored rows of a person taken out of the database, kept as one compact
// blob: each table's rows with the values of its first columns in the
// table's column order. Tables only ever gain columns at their end (ALTER
// TABLE ADD COLUMN), so a snapshot stays readable after a schema upgrade; an
// upgrade that drops or reorders a table's columns must rewrite the stored
// snapshots.
#pragma once

#include "SqliteDatabase.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

namespace ct::contacts {

class ContactsConnection;

class ContactsRowSnapshot {
public:
	struct Value {
		enum class Kind : uint8_t { Null, Int, Real, Text, Blob };
		Kind kind = Kind::Null;
		int64_t i = 0;
		double d = 0;
		std::string bytes; // Text and Blob
	};
	using Row = std::vector<Value>;
	struct Table {
		std::string name;
		std::vector<Row> rows;
		// Rows kept as serialize() writes them, read into `rows` when asked for.
		std::string packed;
		size_t packedRows = 0;
		size_t packedWidth = 0;
	};

	// The tables a snapshot can hold, in the order a restore writes them
	// (a row's references point to rows of earlier tables). "kept_files" is
	// no database table: the picture files kept beside the rows.
	static const std::vector<std::string>& tableNames();

	// Appends the current row of a statement that returns whole rows of
	// `table` (SELECT * or RETURNING *).
	void add(const std::string& table, const db::Statement& st);
	void add(const std::string& table, Row row);
	// Where to append one more row of `width` values, written as serialize()
	// writes them: capturing rows that nothing reads before the snapshot is
	// written costs no Value for each of their columns.
	std::string& packedRow(const char* table, size_t width);
	// How many rows a table has, and the values of one column of its rows in
	// their order (NULL where a row is shorter), without unpacking its
	// packed rows.
	size_t count(const std::string& table) const;
	std::vector<Value> column(const std::string& table, size_t col) const;
	// Rows of a table, empty when there are none; the second adds the table.
	const std::vector<Row>& rows(const std::string& table) const;
	std::vector<Row>& rows(const std::string& table);
	bool empty() const;

	std::string serialize() const;
	// False (and *out left empty) for anything that is not a snapshot.
	static bool parse(const void* data, size_t size, ContactsRowSnapshot* out);

	// Runs a DELETE of one table's rows ("DELETE FROM <table> WHERE ...", its
	// parameters `ids`); with a snapshot, the deleted rows are added to it.
	// Returns SQLITE_DONE or the SQLite error.
	static int deleteRows(ContactsConnection& conn, ContactsRowSnapshot* into, const char* table, const std::string& sql,
		std::initializer_list<int> ids);

	// Inserts a row of `table` back: with its own id when that is free, else
	// with a new one; rows without an id column (ringtones) replace what is
	// there. *id gets the row's id. Returns a CONTACTS_ERROR_*.
	static int insertRow(ContactsConnection& conn, const std::string& table, const Row& row, int64_t* id);

	static Value intValue(int64_t v);
	static Value textValue(const std::string& s);

private:
	Table* __find(const std::string& name);
	const Table* __find(const std::string& name) const;
	// Reads a table's packed rows into its rows.
	static void __unpack(Table& t);

	// Adding a table keeps references to the others' rows. Mutable: reading
	// a table's rows unpacks them.
	mutable std::deque<Table> m_tables;
};

} // namespace ct::contacts
