// Helpers for the contacts service tests.
#pragma once

#include "ContactsRecord.h"
#include "SqliteDatabase.h"
#include "TempDataDir.h"
#include "../vconf/StoreTestSupport.h"

#include <contacts.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

namespace ct::test {

// Passing true to contacts_record_destroy also destroys every child record that the record holds,
// so one RecordPtr frees a whole contact tree.
struct RecordDeleter { void operator()(contacts_record_h r) const { contacts_record_destroy(r, true); } };
using RecordPtr = std::unique_ptr<contacts_record_s, RecordDeleter>;

// Passing true also destroys the records the list holds, so any handle taken from the list by
// recordsOf is dead once the ListPtr is gone.
struct ListDeleter { void operator()(contacts_list_h l) const { contacts_list_destroy(l, true); } };
using ListPtr = std::unique_ptr<contacts_list_s, ListDeleter>;

// A fresh data folder with the service connected for the scope.
class ConnectedStore {
public:
	// m_dir is built before this body runs and destroyed after the destructor body, so the
	// temporary data folder exists for the whole connection. A failed connect is only recorded by
	// EXPECT, so the test still runs.
	ConnectedStore() { EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_connect()); }
	~ConnectedStore() { contacts_disconnect(); }
	// Dropping and remaking the connection lets a test check what was actually stored, not what
	// the live connection still holds.
	void reopen()
	{
		contacts_disconnect();
		EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	}
	const TempDataDir& dir() const { return m_dir; }
	// Runs sql on the store file with the service disconnected meanwhile.
	void execOnFile(const std::string& sql)
	{
		// The service is disconnected first so that the raw SQLite handle is the only one using
		// contacts.db while sql runs.
		contacts_disconnect();
		{
			// The inner block closes db before contacts_connect, so the service never reopens a
			// file that a second handle still has open.
			ct::db::Database db;
			EXPECT_EQ(SQLITE_OK, db.open(m_dir.file("contacts.db")));
			EXPECT_EQ(SQLITE_OK, db.exec(sql.c_str())) << db.errorMessage();
		}
		EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	}

private:
	TempDataDir m_dir;
};

// If creation fails, r stays null and the returned RecordPtr is empty; only the EXPECT reports the
// failure.
inline RecordPtr newRecord(const char* uri)
{
	contacts_record_h r = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_create(uri, &r));
	return RecordPtr(r);
}

// The result of contacts_record_create is not checked. Once added, the parent owns the child, so
// the raw handle returned here must not be destroyed by the caller.
inline contacts_record_h addChild(contacts_record_h parent, unsigned prop, const char* uri)
{
	contacts_record_h child = nullptr;
	contacts_record_create(uri, &child);
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_add_child_record(parent, prop, child));
	return child;
}

// The i-th child under prop, owned by the parent (null when missing).
inline contacts_record_h childAt(contacts_record_h parent, unsigned prop, int i = 0)
{
	// Errors are ignored and child starts as null, so an index past the end gives null; texts()
	// and flagsOf() use that null to end their loops.
	contacts_record_h child = nullptr;
	contacts_record_get_child_record_at_p(parent, prop, i, &child);
	return child;
}

// Every member after last has a default, so tests can write {"A", ""} and give only the fields
// they need; addressBook 0 is the book that the AddressBook test expects always to exist.
struct ContactSpec {
	std::string first;
	std::string last;
	std::vector<std::string> numbers = {};
	std::vector<std::string> emails = {};
	int addressBook = 0;
	std::string image = "";
	std::vector<int> groups = {};
};

// The contact is built in memory only. One name child is added when either name part is set, one
// cell number child per number, one email child per address, one image child when image is
// non-empty, and one group relation per id.
inline RecordPtr makeContact(const ContactSpec& wanted)
{
	RecordPtr contact = newRecord(_contacts_contact._uri);
	contacts_record_set_int(contact.get(), _contacts_contact.address_book_id, wanted.addressBook);
	if (!wanted.first.empty() || !wanted.last.empty()) {
		contacts_record_h name = addChild(contact.get(), _contacts_contact.name, _contacts_name._uri);
		if (!wanted.first.empty())
			contacts_record_set_str(name, _contacts_name.first, wanted.first.c_str());
		if (!wanted.last.empty())
			contacts_record_set_str(name, _contacts_name.last, wanted.last.c_str());
	}
	for (const auto& n : wanted.numbers) {
		contacts_record_h number = addChild(contact.get(), _contacts_contact.number, _contacts_number._uri);
		contacts_record_set_str(number, _contacts_number.number, n.c_str());
		contacts_record_set_int(number, _contacts_number.type, CONTACTS_NUMBER_TYPE_CELL);
	}
	for (const auto& e : wanted.emails)
		contacts_record_set_str(addChild(contact.get(), _contacts_contact.email, _contacts_email._uri),
			_contacts_email.email, e.c_str());
	if (!wanted.image.empty())
		contacts_record_set_str(addChild(contact.get(), _contacts_contact.image, _contacts_image._uri),
			_contacts_image.path, wanted.image.c_str());
	for (int group : wanted.groups)
		contacts_record_set_int(addChild(contact.get(), _contacts_contact.group_relation, _contacts_group_relation._uri),
			_contacts_group_relation.group_id, group);
	return contact;
}

// Inserts the record; returns its id (0 on failure).
inline int insertRecord(contacts_record_h record)
{
	// id stays 0 if the insert fails, so a failed insert shows as 0 as well as an EXPECT failure.
	int id = 0;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_insert_record(record, &id));
	return id;
}

inline int insertContact(const ContactSpec& wanted) { return insertRecord(makeContact(wanted).get()); }

inline int insertGroup(const char* name, int book = 0)
{
	RecordPtr group = newRecord(_contacts_group._uri);
	contacts_record_set_int(group.get(), _contacts_group.address_book_id, book);
	contacts_record_set_str(group.get(), _contacts_group.name, name);
	return insertRecord(group.get());
}

inline int insertBook(const char* name, int mode = CONTACTS_ADDRESS_BOOK_MODE_NONE, int accountId = 0)
{
	RecordPtr book = newRecord(_contacts_address_book._uri);
	contacts_record_set_str(book.get(), _contacts_address_book.name, name);
	contacts_record_set_int(book.get(), _contacts_address_book.mode, mode);
	contacts_record_set_int(book.get(), _contacts_address_book.account_id, accountId);
	return insertRecord(book.get());
}

inline RecordPtr getRecord(const char* uri, int id)
{
	contacts_record_h r = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(uri, id, &r));
	return RecordPtr(r);
}

inline int intOf(contacts_record_h r, unsigned prop)
{
	// -1 is returned when the read fails, which keeps it distinct from the 0 and 1 values that
	// tests compare against.
	int v = -1;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_get_int(r, prop, &v));
	return v;
}

inline bool boolOf(contacts_record_h r, unsigned prop)
{
	bool v = false;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_get_bool(r, prop, &v));
	return v;
}

inline std::string strOf(contacts_record_h r, unsigned prop)
{
	char* v = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_get_str_p(r, prop, &v));
	// A null string comes back as "", so an unset value and an empty string compare equal in
	// tests.
	return v ? v : "";
}

// The contact is read again from the store each time, so the person id reflects any link or unlink
// done since the contact was inserted.
inline int personOf(int contactId) { return intOf(getRecord(_contacts_contact._uri, contactId).get(), _contacts_contact.person_id); }

// The text property of every child under list, in order.
inline std::vector<std::string> texts(contacts_record_h r, unsigned list, unsigned prop)
{
	// The loop condition declares child and stops at the first null from childAt, that is at the
	// index one past the last child.
	std::vector<std::string> out;
	for (int i = 0; contacts_record_h child = childAt(r, list, i); ++i)
		out.push_back(strOf(child, prop));
	return out;
}

inline int childCount(contacts_record_h r, unsigned prop)
{
	// The call's result is not checked; -1 remains if it fails.
	int count = -1;
	contacts_record_get_child_record_count(r, prop, &count);
	return count;
}

inline int countOf(const char* uri)
{
	int count = -1;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_count(uri, &count));
	return count;
}

// The records of a list, which keeps owning them.
inline std::vector<contacts_record_h> recordsOf(contacts_list_h list)
{
	// The cursor is moved to the first record, then advanced after each read, so the handles come
	// out in list order. They are borrowed, and are valid only while the list lives.
	std::vector<contacts_record_h> records;
	int count = 0;
	contacts_list_get_count(list, &count);
	contacts_list_first(list);
	for (int i = 0; i < count; ++i, contacts_list_next(list)) {
		contacts_record_h r = nullptr;
		contacts_list_get_current_record_p(list, &r);
		records.push_back(r);
	}
	return records;
}

inline ListPtr queryRecords(contacts_query_h query, int offset = 0, int limit = 0)
{
	contacts_list_h list = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_records_with_query(query, offset, limit, &list));
	return ListPtr(list);
}

// What a query on a store file gives, read through a connection of its own:
// one "a|b|c|" line per row, the columns named in `skipped` left out.
inline std::string rowsOf(const std::string& path, const std::string& sql, const std::set<std::string>& skipped = {})
{
	// The file is opened read-only on a separate handle, so the rows come from disk independently
	// of the service connection.
	ct::db::Database db;
	EXPECT_EQ(SQLITE_OK, db.open(path, ct::db::OpenMode::ReadOnly));
	std::string out;
	// The for-increment appends "\n" after each row, so the row (1, "x") becomes "1|x|\n".
	for (auto st = db.prepare(sql.c_str()); st.step() == SQLITE_ROW; out += "\n")
		for (int c = 0; c < sqlite3_column_count(st.handle()); ++c)
			if (!skipped.count(sqlite3_column_name(st.handle(), c)))
				out += st.columnText(c) + "|";
	return out;
}

inline std::string sha1(const std::string& bytes)
{
	// GLib returns a newly allocated hex string; it is copied into out before g_free releases it.
	gchar* sum = g_compute_checksum_for_data(G_CHECKSUM_SHA1, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
	std::string out = sum;
	g_free(sum);
	return out;
}

// How recordText() writes a record: the properties left out, whether child
// records are sorted and picture files written by their content, not path.
struct RecordText {
	// Property names are matched at every depth, because the child settings are copied from these.
	std::set<std::string> skipped;
	bool sortChildren = false;
	bool filesByContent = false;
	bool childrenOnly = false;
};

// Every property of the record and its children as "name=value" lines, each
// child indented below a "list:" line; empty and zero values left out.
inline std::string recordText(const contacts_record_s& r, const RecordText& how, const std::string& indent = "")
{
	std::vector<std::string> lines;
	// Properties are visited in the order of the view's props, so the output order follows the
	// view, not the order in which values were set.
	for (const ct::contacts::PropertyInfo& p : r.view->props) {
		if (how.skipped.count(p.name))
			continue;
		if (p.type == ct::contacts::PropType::Record) {
			RecordText childHow = how;
			childHow.childrenOnly = false;
			std::vector<std::string> children;
			// Each child becomes one block: a "name:" line followed by that child's lines,
			// indented two more spaces.
			for (const contacts_record_s* child : r.childLists[p.slot])
				children.push_back(indent + p.name + ":\n" + recordText(*child, childHow, indent + "  "));
			// Sorting compares whole child blocks as strings, so two records whose children differ
			// only in order give the same text.
			if (how.sortChildren)
				std::sort(children.begin(), children.end());
			lines.insert(lines.end(), children.begin(), children.end());
			continue;
		}
		const auto& v = r.values[p.slot];
		// Doubles go through std::to_string, so 1.5 becomes "1.500000"; a missing string becomes
		// "".
		std::string value = p.type == ct::contacts::PropType::Str ? v.s.value_or("")
			: p.type == ct::contacts::PropType::Double            ? std::to_string(v.d)
																  : std::to_string(v.i);
		// A non-empty path or logo is replaced by the SHA-1 of the file's bytes, so copies of a
		// picture stored under different paths give the same text.
		if (how.filesByContent && (!strcmp(p.name, "path") || !strcmp(p.name, "logo")) && !value.empty())
			value = "file " + sha1(fileBytes(value));
		if (!how.childrenOnly && !value.empty() && value != "0")
			lines.push_back(indent + p.name + "=" + value + "\n");
	}
	// The lines are concatenated into one string in the order they were gathered.
	return std::accumulate(lines.begin(), lines.end(), std::string());
}

// The views whose changed callbacks ran, each as often as it ran.
struct ChangedViews {
	std::multiset<std::string> uris;
	// data must point to a ChangedViews. A multiset keeps repeats, so a view notified twice shows
	// up twice.
	static void cb(const char* uri, void* data) { static_cast<ChangedViews*>(data)->uris.insert(uri); }
};

// A query with its filter on one view, destroyed with the scope.
struct QueryOwner {
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	explicit QueryOwner(const char* uri)
	{
		// The query and the filter are made on the same view, and the results of both calls are
		// not checked.
		contacts_query_create(uri, &query);
		contacts_filter_create(uri, &filter);
	}
	~QueryOwner()
	{
		// The filter is destroyed before the query it was attached to.
		contacts_filter_destroy(filter);
		contacts_query_destroy(query);
	}
	// Ids of the records found, in order.
	std::vector<int> run(unsigned idProp, int offset = 0, int limit = 0)
	{
		// The filter is attached on every run, so conditions added to filter after construction or
		// between runs take effect.
		contacts_query_set_filter(query, filter);
		ListPtr list = queryRecords(query, offset, limit);
		std::vector<int> ids;
		// Ids are read while list is still alive; the list and all its records are freed when run
		// returns.
		for (contacts_record_h r : recordsOf(list.get()))
			ids.push_back(intOf(r, idProp));
		return ids;
	}
};

} // namespace ct::test
