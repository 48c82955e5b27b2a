/*
 * Keeps a deleted person as a deleted_persons row that holds a serialized ContactsRowSnapshot of
 * all its rows. Its picture files are linked into a per-entry folder. The entry can later be
 * restored, deleted or purged. keep captures the pictures and then inserts the entry. restore
 * parses the snapshot, puts the pictures back and inserts the rows again: person, contacts, the
 * contact's child rows, then ringtones and emergencies. Meanwhile an IdMap records each old id's
 * new one. Every change runs inside a WriteContext whose onCommit and onRollback lists carry the
 * file work that must follow the transaction's outcome. A meta 'bin_entry' value keeps entry ids
 * from being given twice.
 */
#include "ContactsBin.h"

#include "ContactsBinFiles.h"
#include "ContactsDebug.h"
#include "ContactsSim.h"
#include "ContactsWriter.h"
#include "contacts_service.h"

#include <climits>
#include <ctime>
#include <set>

namespace ct::contacts {
namespace {

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
// A folder without an entry may still be one whose delete is being written.
constexpr time_t kOrphanFolderSeconds = 60 * 60;

const ViewInfo& binView()
{
	// Looked up once and reused; passed to m_ctx.touch after any change to deleted_persons.
	static const ViewInfo* view = ContactsSchema::view("contacts.view.deleted_person");
	return *view;
}

// Null for a missing value or one that is not text, so an int or NULL is never read as a path.
const std::string* textOf(const ContactsRowSnapshot::Value* v)
{
	return v && v->kind == ContactsRowSnapshot::Value::Kind::Text ? &v->bytes : nullptr;
}

// The new id is one above the larger of meta's 'bin_entry' and the highest stored id. For example,
// meta 7 and stored ids up to 5 give 8, and an empty bin without a meta row gives 1.
const std::string kKeepSql = "INSERT INTO deleted_persons(id, person_id, display_name, image_thumbnail_path, "
	"link_count, addressbook_ids, deleted_time, contact_ids, folder, snapshot) VALUES "
	"(max(coalesce((SELECT value FROM meta WHERE key = 'bin_entry'), 0), "
	"coalesce((SELECT max(id) FROM deleted_persons), 0)) + 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

bool pictureInUse(ContactsConnection& conn, const std::string& path)
{
	// ?1 is bound once and used by both halves; LIMIT 1 stops at the first use found.
	CachedStatement st(conn.statement(
		"SELECT 1 FROM images WHERE path = ?1 UNION ALL SELECT 1 FROM groups WHERE image_path = ?1 LIMIT 1"));
	return st->bind(1, path).step() == SQLITE_ROW;
}

} // namespace

// An id that was not given a new one maps to itself, so rows that were not inserted again keep
// their references.
int64_t ContactsBin::IdMap::of(const std::string& table, int64_t old) const
{
	auto t = byTable.find(table);
	if (t == byTable.end())
		return old;
	auto it = t->second.find(old);
	return it == t->second.end() ? old : it->second;
}

ContactsBin::ContactsBin(ContactsConnection& conn, WriteContext& ctx, ContactsWriter& writer)
	: m_conn(conn), m_ctx(ctx), m_writer(writer)
{
}

// The column's index in the connection's column list for the table, or -1 when the table has no
// such column.
int ContactsBin::__column(const std::string& table, const char* name)
{
	const auto& columns = m_conn.tableColumns(table);
	for (size_t i = 0; i < columns.size(); ++i)
		if (columns[i] == name)
			return static_cast<int>(i);
	return -1;
}

const ContactsRowSnapshot::Value* ContactsBin::__field(const std::string& table, const Row& row, const char* name)
{
	int col = __column(table, name);
	// Also null when the row holds fewer values than the table has columns.
	return col >= 0 && static_cast<size_t>(col) < row.size() ? &row[col] : nullptr;
}

int64_t ContactsBin::__int(const std::string& table, const Row& row, const char* name)
{
	const Value* v = __field(table, row, name);
	// Missing and non-integer values read as 0.
	return v && v->kind == Value::Kind::Int ? v->i : 0;
}

void ContactsBin::__set(const std::string& table, Row& row, const char* name, Value v)
{
	int col = __column(table, name);
	// A column the table lacks is skipped without error.
	if (col >= 0 && static_cast<size_t>(col) < row.size())
		row[col] = std::move(v);
}

// `sql` must take exactly one parameter, the id.
bool ContactsBin::__exists(const char* sql, int64_t id)
{
	CachedStatement st(m_conn.statement(sql));
	return st->bind(1, id).step() == SQLITE_ROW;
}

// ---- keeping ---------------------------------------------------------------

// The few values of its rows that the entry's columns need are read from
// the captured rows as they are.
int ContactsBin::keep(ContactsRowSnapshot& rows)
{
	// The captured rows must hold exactly one person; every later step reads front() of them.
	WPRET_VM(rows.count("persons") != 1, CONTACTS_ERROR_INTERNAL, "a deleted person of %zu person rows",
		rows.count("persons"));
	std::string folder = ContactsBinFiles::newFolderName();
	std::vector<std::pair<std::string, std::string>> kept; // path, kept name
	// Pictures are kept before the entry row is written. A failure returns before anything enters
	// deleted_persons.
	int err = __keepPictures(rows, folder, &kept);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	// Only the person's one row is unpacked.
	const Row& person = rows.rows("persons").front();
	std::string contactIds;
	int contactCol = __column("contacts", "id");
	// A missing id column reads column 0 rather than casting -1. The ids are joined with spaces;
	// for example, contacts 12 and 15 give "12 15".
	std::vector<Value> contacts = rows.column("contacts", static_cast<size_t>(std::max(contactCol, 0)));
	for (const Value& id : contacts)
		contactIds += (contactIds.empty() ? "" : " ") + std::to_string(id.i);
	const std::string* thumbnail = textOf(__field("persons", person, "image_thumbnail_path"));
	std::string keptThumbnail;
	// When the person's thumbnail was one of the files kept, the entry points at the kept copy
	// instead.
	for (const auto& [path, name] : kept)
		if (thumbnail && path == *thumbnail)
			keptThumbnail = ContactsBinFiles::newKeptPath(folder, name);
	const std::string* name = textOf(__field("persons", person, "display_name"));
	const std::string* books = textOf(__field("persons", person, "addressbook_ids"));
	// Serialized after __keepPictures added its kept_files rows, so the snapshot records which
	// files to put back.
	std::string snapshot = rows.serialize();
	// The new id follows the highest stored and the highest of those removed
	// (__keepLastId), so no id is given twice.
	CachedStatement st(m_conn.statement(kKeepSql));
	st->bind(1, __int("persons", person, "id")).bind(2, name ? name->c_str() : nullptr);
	st->bind(3, keptThumbnail.empty() ? (thumbnail ? thumbnail->c_str() : nullptr) : keptThumbnail.c_str());
	st->bind(4, static_cast<int>(contacts.size())).bind(5, books ? books->c_str() : nullptr);
	st->bind(6, static_cast<int64_t>(time(nullptr))).bind(7, contactIds);
	// The folder stays NULL when no file was kept; removal and the sweep rely on that.
	st->bind(8, kept.empty() ? nullptr : folder.c_str());
	st->bindBlob(9, snapshot.data(), static_cast<int>(snapshot.size()));
	int rc = st->run();
	if (rc != SQLITE_DONE)
		return m_conn.failed("keep deleted person", rc);
	m_ctx.touch(binView());
	return CONTACTS_ERROR_NONE;
}

// Each picture file once (a person's contacts may share one); the links are
// removed again if the write does not commit.
int ContactsBin::__keepPictures(ContactsRowSnapshot& rows, const std::string& folder,
	std::vector<std::pair<std::string, std::string>>* kept)
{
	int pathCol = __column("images", "path");
	std::vector<std::string> names;
	// Each images path is linked once; a path already kept or not text is skipped.
	for (Value& path : rows.column("images", static_cast<size_t>(std::max(pathCol, 0)))) {
		bool seen = false;
		for (const auto& k : *kept)
			seen |= k.first == path.bytes;
		if (pathCol < 0 || !textOf(&path) || seen)
			continue;
		std::string name;
		// The count kept so far is passed as the file's index within the folder.
		int err = ContactsBinFiles::keep(folder, path.bytes, static_cast<int>(names.size()), &name);
		if (err != CONTACTS_ERROR_NONE) {
			// A failure unlinks what this call kept before returning.
			ContactsBinFiles::removeKept(folder, names);
			return err;
		}
		// An empty name means nothing was kept for this path.
		if (name.empty())
			continue;
		names.push_back(name);
		// The kept_files row pairs the original path (value 0) with the kept name (value 1).
		// Restore and removal read them in that order.
		rows.add("kept_files", { path, ContactsRowSnapshot::textValue(name) });
		kept->emplace_back(std::move(path.bytes), std::move(name));
	}
	if (!names.empty())
		m_ctx.onRollback.push_back([folder, names = std::move(names)]() { ContactsBinFiles::removeKept(folder, names); });
	return CONTACTS_ERROR_NONE;
}

std::vector<std::string> ContactsBin::__keptNames(const ContactsRowSnapshot& rows)
{
	std::vector<std::string> names;
	for (const Row& f : rows.rows("kept_files"))
		names.push_back(f[1].bytes);
	return names;
}

// Removing entries is rarer than keeping them: the highest id given is
// noted before the entries holding it may go, and deleting writes nothing
// for it.
int ContactsBin::__keepLastId()
{
	// Records max(meta value, highest stored id) before entries may go. For example, meta 3 and
	// ids up to 9 store 9, so after entry 9 is deleted the next keep still gets 10.
	CachedStatement st(m_conn.statement("INSERT OR REPLACE INTO meta(key, value) SELECT 'bin_entry', "
		"max(coalesce((SELECT value FROM meta WHERE key = 'bin_entry'), 0), coalesce(max(id), 0)) FROM deleted_persons"));
	int rc = st->run();
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("last bin entry", rc);
}

// ---- restoring -------------------------------------------------------------

int ContactsBin::restore(int entryId, Place place, int* personId)
{
	std::string folder;
	ContactsRowSnapshot rows;
	{
		// Scoped so the cached statement is reset before the writes below.
		CachedStatement st(m_conn.statement("SELECT folder, snapshot FROM deleted_persons WHERE id = ?"));
		int rc = st->bind(1, entryId).step();
		if (rc == SQLITE_DONE)
			return CONTACTS_ERROR_NO_DATA;
		if (rc != SQLITE_ROW)
			return m_conn.failed("read bin entry", rc);
		folder = st->columnText(0);
		bool read = ContactsRowSnapshot::parse(st->columnBlob(1), static_cast<size_t>(st->columnBytes(1)), &rows);
		// A snapshot that does not parse, or that lacks a single person, is a database error and
		// nothing is written.
		WPRET_VM(!read || rows.rows("persons").size() != 1, CONTACTS_ERROR_DB, "bin entry %d cannot be read", entryId);
	}
	// Only a restore to the original books must fit on the SIMs; restoring to the phone skips the
	// check.
	if (place == Place::AsItWas) {
		int err = __checkSimRoom(rows);
		if (err != CONTACTS_ERROR_NONE)
			return err;
	}
	// Pictures go back first, because this may rewrite the paths stored in the rows about to be
	// inserted.
	__putBackPictures(rows, folder);
	IdMap ids;
	int err = __restoreRows(rows, place, &ids);
	// Each contact is reported as inserted under its new id; after the first error the remaining
	// contacts are skipped.
	for (const Row& c : rows.rows("contacts"))
		if (err == CONTACTS_ERROR_NONE)
			err = m_writer.touchContact(static_cast<int>(ids.of("contacts", __int("contacts", c, "id"))),
				CONTACTS_CHANGE_INSERTED);
	// The highest id is noted before this entry is deleted, so its id is not given again.
	if (err == CONTACTS_ERROR_NONE)
		err = __keepLastId();
	if (err != CONTACTS_ERROR_NONE)
		return err;
	{
		CachedStatement st(m_conn.statement("DELETE FROM deleted_persons WHERE id = ?"));
		int rc = st->bind(1, entryId).run();
		if (rc != SQLITE_DONE)
			return m_conn.failed("remove bin entry", rc);
	}
	m_ctx.touch(binView());
	if (!folder.empty())
		m_ctx.onCommit.push_back([folder, names = __keptNames(rows)]() { ContactsBinFiles::removeKept(folder, names); });
	*personId = static_cast<int>(ids.of("persons", __int("persons", rows.rows("persons").front(), "id")));
	return CONTACTS_ERROR_NONE;
}

int ContactsBin::__checkSimRoom(const ContactsRowSnapshot& rows)
{
	struct Need {
		int contacts = 0;
		int emails = 0;
	};
	std::map<int, Need> needs;
	std::map<int64_t, int> slotOfContact;
	for (const Row& c : rows.rows("contacts")) {
		// Contacts whose book is not a SIM book need no room.
		int slot = ContactsSim::slotOf(m_conn, static_cast<int>(__int("contacts", c, "address_book_id")));
		if (slot < 0)
			continue;
		++needs[slot].contacts;
		slotOfContact[__int("contacts", c, "id")] = slot;
	}
	// An email needs room only when its contact goes to a SIM.
	for (const Row& e : rows.rows("emails")) {
		auto it = slotOfContact.find(__int("emails", e, "contact_id"));
		if (it != slotOfContact.end())
			++needs[it->second].emails;
	}
	for (const auto& [slot, need] : needs) {
		// Each SIM must be ready and have enough unused name slots and, when emails are needed,
		// enough unused email slots. For example, two contacts on slot 0 with one email need 2
		// names and 1 email.
		bool room = ContactsSim::isReady(slot)
			&& ContactsSim::unusedCount(m_conn, slot, CONTACTS_SIM_FIELD_NAME) >= need.contacts
			&& (need.emails == 0 || ContactsSim::unusedCount(m_conn, slot, CONTACTS_SIM_FIELD_EMAIL) >= need.emails);
		WPRET_VM(!room, CONTACTS_ERROR_SIM_UNAVAILABLE, "SIM %d cannot take back %d contact(s)", slot + 1, need.contacts);
	}
	return CONTACTS_ERROR_NONE;
}

void ContactsBin::__putBackPictures(ContactsRowSnapshot& rows, const std::string& folder)
{
	for (const Row& f : rows.rows("kept_files")) {
		const std::string& path = f[0].bytes;
		std::string now = ContactsBinFiles::putBack(folder, f[1].bytes, path);
		// A picture that cannot be put back is skipped, and the rows keep the old path.
		if (now.empty()) {
			WWARNING("the kept picture of %s is gone", path.c_str());
			continue;
		}
		// Put back at its old path: no rows change and there is nothing to undo.
		if (now == path)
			continue;
		// A file put back under a new path is removed if the write rolls back. Every row of the
		// three tables that named the old path is rewritten to the new one.
		m_ctx.onRollback.push_back([now]() { ContactsBinFiles::removeFile(now); });
		struct Use {
			const char* table;
			const char* column;
		};
		for (const Use& use : { Use{ "images", "path" }, Use{ "contacts", "image_thumbnail_path" },
				 Use{ "persons", "image_thumbnail_path" } }) {
			for (Row& row : rows.rows(use.table)) {
				const std::string* text = textOf(__field(use.table, row, use.column));
				if (text && *text == path)
					__set(use.table, row, use.column, ContactsRowSnapshot::textValue(now));
			}
		}
	}
}

int ContactsBin::__bookOf(int64_t book, Place place)
{
	// A SIM book moves to the phone (0) only for Place::OnPhone.
	if (ContactsSim::slotOf(m_conn, static_cast<int>(book)) >= 0)
		return place == Place::OnPhone ? 0 : static_cast<int>(book);
	// A book removed since (an account gone) leaves its contacts to the phone.
	return __exists("SELECT 1 FROM address_books WHERE id = ?", book) ? static_cast<int>(book) : 0;
}

int ContactsBin::__restoreRows(ContactsRowSnapshot& rows, Place place, IdMap* ids)
{
	// Copied, so the snapshot keeps the old ids that the IdMap lookups need.
	Row person = rows.rows("persons").front();
	int64_t personId = 0;
	// The person goes first: its new id becomes every contact's person_id.
	int err = ContactsRowSnapshot::insertRow(m_conn, "persons", person, &personId);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	ids->byTable["persons"][__int("persons", person, "id")] = personId;
	for (Row contact : rows.rows("contacts")) {
		__set("contacts", contact, "person_id", ContactsRowSnapshot::intValue(personId));
		__set("contacts", contact, "address_book_id",
			ContactsRowSnapshot::intValue(__bookOf(__int("contacts", contact, "address_book_id"), place)));
		int64_t contactId = 0;
		err = ContactsRowSnapshot::insertRow(m_conn, "contacts", contact, &contactId);
		if (err != CONTACTS_ERROR_NONE)
			return err;
		ids->byTable["contacts"][__int("contacts", contact, "id")] = contactId;
	}
	// Order matters: child rows need the new contact ids, and emergencies need the new person and
	// number ids. The person is pointed at its rows last, once the new display contact and image
	// ids are known.
	err = __restoreChildren(rows, ids);
	if (err == CONTACTS_ERROR_NONE)
		err = __restoreRingtonesAndEmergencies(rows, *ids);
	return err == CONTACTS_ERROR_NONE ? __pointPersonAtRestoredRows(rows, *ids) : err;
}

int ContactsBin::__restoreChildren(ContactsRowSnapshot& rows, IdMap* ids)
{
	for (const ViewInfo* child : ContactsSchema::childViews(*ContactsSchema::view("contacts.view.contact"))) {
		const std::string table = child->table;
		for (Row row : rows.rows(table)) {
			// A group deleted since takes its members with it.
			if (table == "group_relations"
				&& !__exists("SELECT 1 FROM groups WHERE id = ?", __int(table, row, "group_id")))
				continue;
			__set(table, row, "contact_id",
				ContactsRowSnapshot::intValue(ids->of("contacts", __int(table, row, "contact_id"))));
			int64_t id = 0;
			int err = ContactsRowSnapshot::insertRow(m_conn, table, row, &id);
			if (err != CONTACTS_ERROR_NONE)
				return err;
			// Every child table is mapped, as later steps look up "numbers" and "images" here.
			ids->byTable[table][__int(table, row, "id")] = id;
		}
	}
	return CONTACTS_ERROR_NONE;
}

int ContactsBin::__restoreRingtonesAndEmergencies(ContactsRowSnapshot& rows, const IdMap& ids)
{
	for (Row row : rows.rows("ringtones")) {
		int64_t kind = __int("ringtones", row, "kind");
		// A ringtone's id is its owner's id; `kind` tells whether that owner is a person or a
		// contact.
		int64_t owner = __int("ringtones", row, "id");
		owner = ids.of(kind == CONTACTS_RINGTONE_KIND_PERSON ? "persons" : "contacts", owner);
		__set("ringtones", row, "id", ContactsRowSnapshot::intValue(owner));
		int64_t ignored = 0;
		int err = ContactsRowSnapshot::insertRow(m_conn, "ringtones", row, &ignored);
		if (err != CONTACTS_ERROR_NONE)
			return err;
	}
	for (Row row : rows.rows("emergencies")) {
		__set("emergencies", row, "person_id",
			ContactsRowSnapshot::intValue(ids.of("persons", __int("emergencies", row, "person_id"))));
		__set("emergencies", row, "number_id",
			ContactsRowSnapshot::intValue(ids.of("numbers", __int("emergencies", row, "number_id"))));
		int64_t ignored = 0;
		int err = ContactsRowSnapshot::insertRow(m_conn, "emergencies", row, &ignored);
		if (err != CONTACTS_ERROR_NONE)
			return err;
		// The emergency view is touched only when such a row exists.
		m_ctx.touch(*ContactsSchema::view("contacts.view.emergency"));
	}
	return CONTACTS_ERROR_NONE;
}

// The person names its display contact and picture by id; either may have
// been given a new one.
int ContactsBin::__pointPersonAtRestoredRows(const ContactsRowSnapshot& rows, const IdMap& ids)
{
	const Row& person = rows.rows("persons").front();
	int64_t displayContact = __int("persons", person, "display_contact_id");
	int64_t image = __int("persons", person, "image_id");
	// When neither id changed, the inserted person row is already right and the UPDATE is skipped.
	// Otherwise, for example, display contact 40 restored as 57 is written as 57.
	if (ids.of("contacts", displayContact) == displayContact && ids.of("images", image) == image)
		return CONTACTS_ERROR_NONE;
	CachedStatement st(m_conn.statement("UPDATE persons SET display_contact_id = ?, image_id = ? WHERE id = ?"));
	st->bind(1, ids.of("contacts", displayContact)).bind(2, ids.of("images", image));
	int rc = st->bind(3, ids.of("persons", __int("persons", person, "id"))).run();
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("restore person", rc);
}

// An entry that fails goes back to its savepoint, and what it did outside
// the database (pictures put back) is undone with it.
int ContactsBin::restoreEach(const std::vector<int>& entryIds, Place place, std::vector<int>* results)
{
	db::Database& db = m_conn.database();
	results->assign(entryIds.size(), CONTACTS_ERROR_NONE);
	for (size_t i = 0; i < entryIds.size(); ++i) {
		// The list lengths before this entry mark which callbacks belong to it.
		size_t commits = m_ctx.onCommit.size();
		size_t rollbacks = m_ctx.onRollback.size();
		int rc = db.exec("SAVEPOINT bin_entry");
		if (rc != SQLITE_OK)
			return m_conn.failed("SAVEPOINT", rc);
		int personId = 0;
		int err = restore(entryIds[i], place, &personId);
		if (err != CONTACTS_ERROR_NONE) {
			rc = db.exec("ROLLBACK TO bin_entry");
			if (rc != SQLITE_OK)
				return m_conn.failed("ROLLBACK TO", rc);
			// The callbacks this entry added run newest first, then both lists are cut back, so a
			// failed entry's pictures are removed and none of its commit work runs.
			for (size_t f = m_ctx.onRollback.size(); f > rollbacks; --f)
				m_ctx.onRollback[f - 1]();
			m_ctx.onRollback.resize(rollbacks);
			m_ctx.onCommit.resize(commits);
		}
		// RELEASE follows ROLLBACK TO too, since a rollback to a savepoint keeps the savepoint
		// open.
		rc = db.exec("RELEASE bin_entry");
		if (rc != SQLITE_OK)
			return m_conn.failed("RELEASE", rc);
		(*results)[i] = err;
	}
	// Per-entry failures are only in `results`; the call fails only when a savepoint command
	// fails, so the restored entries still commit.
	return CONTACTS_ERROR_NONE;
}

// ---- removing for good -----------------------------------------------------

int ContactsBin::deleteNow(int entryId)
{
	int count = 0;
	int err = __remove("d.id = ?", [entryId](db::Statement& st) { st.bind(1, entryId); }, &count);
	// Matching no entry is CONTACTS_ERROR_NO_DATA.
	return err == CONTACTS_ERROR_NONE && count == 0 ? CONTACTS_ERROR_NO_DATA : err;
}

int ContactsBin::deleteEntries(const std::vector<int>& entryIds, int* count)
{
	// The ids go in as a JSON array for json_each. For example, {3, 8} gives "[3,8]", and no ids
	// give "[]", which matches nothing.
	std::string ids = "[";
	for (int id : entryIds)
		ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
	ids += "]";
	return __remove("d.id IN (SELECT value FROM json_each(?))", [&ids](db::Statement& st) { st.bind(1, ids); }, count);
}

int ContactsBin::purge(int64_t before, int* count)
{
	int removed = 0;
	int err = __remove("d.deleted_time < ?", [before](db::Statement& st) { st.bind(1, before); }, &removed);
	if (count)
		*count = removed;
	return err;
}

// The entries' rows go from the file (secure_delete overwrites them, the
// checkpoint empties the log), their folders with them, and pictures of the
// store's own folder that nothing uses any more.
int ContactsBin::__remove(const char* where, const std::function<void(db::Statement&)>& bind, int* count)
{
	std::vector<std::pair<std::string, std::vector<std::string>>> kept; // folder, file names
	std::vector<std::string> pictures;
	std::string ids = "[";
	*count = 0;
	{
		// `where` filters through the alias d and must take exactly one parameter, which `bind`
		// fills.
		CachedStatement st(m_conn.statement(std::string("SELECT d.id, d.folder, d.snapshot FROM deleted_persons d WHERE ")
			+ where));
		bind(*st);
		int rc;
		while ((rc = st->step()) == SQLITE_ROW) {
			// The matching ids are gathered so one DELETE removes exactly the entries read here.
			ids += (ids.size() > 1 ? "," : "") + std::to_string(st->columnInt64(0));
			++*count;
			ContactsRowSnapshot rows;
			// The parse result is not checked; an entry whose snapshot cannot be read gives no
			// kept names or pictures.
			ContactsRowSnapshot::parse(st->columnBlob(2), static_cast<size_t>(st->columnBytes(2)), &rows);
			if (!st->columnIsNull(1))
				kept.emplace_back(st->columnText(1), __keptNames(rows));
			for (const Row& f : rows.rows("kept_files"))
				if (ContactsBinFiles::isStoreOwned(f[0].bytes))
					pictures.push_back(f[0].bytes);
		}
		if (rc != SQLITE_DONE)
			return m_conn.failed("read bin entries", rc);
	}
	if (*count == 0)
		return CONTACTS_ERROR_NONE;
	ids += "]";
	// The highest id is noted before the rows holding it are deleted.
	int err = __keepLastId();
	if (err != CONTACTS_ERROR_NONE)
		return err;
	{
		CachedStatement st(m_conn.statement("DELETE FROM deleted_persons WHERE id IN (SELECT value FROM json_each(?))"));
		int rc = st->bind(1, ids).run();
		if (rc != SQLITE_DONE)
			return m_conn.failed("remove bin entries", rc);
	}
	m_ctx.touch(binView());
	ContactsConnection* conn = &m_conn;
	// All file work waits for the commit. At that point each folder's kept files go, and a store
	// picture is removed only if nothing uses it by then. The log is truncated so the deleted rows
	// leave the file.
	m_ctx.onCommit.push_back([conn, kept, pictures]() {
		for (const auto& [folder, names] : kept)
			ContactsBinFiles::removeKept(folder, names);
		for (const std::string& picture : pictures)
			if (!pictureInUse(*conn, picture))
				ContactsBinFiles::removeFile(picture);
		if (conn->database().exec("PRAGMA wal_checkpoint(TRUNCATE)") != SQLITE_OK)
			WWARNING("wal_checkpoint() Failed(%s)", conn->database().errorMessage().c_str());
	});
	return CONTACTS_ERROR_NONE;
}

int ContactsBin::purgeExpired(ContactsConnection& conn)
{
	// Entries deleted more than kKeepDays days ago expire.
	int64_t before = static_cast<int64_t>(time(nullptr)) - kKeepDays * kSecondsPerDay;
	bool expired = false;
	{
		CachedStatement st(conn.statement("SELECT 1 FROM deleted_persons WHERE deleted_time < ? LIMIT 1"));
		// A read first, so that no write transaction is opened when nothing has expired.
		expired = st->bind(1, before).step() == SQLITE_ROW;
	}
	int err = CONTACTS_ERROR_NONE;
	if (expired) {
		err = conn.write([&](WriteContext& ctx) {
			ContactsWriter writer(conn, ctx);
			return ContactsBin(conn, ctx, writer).purge(before, nullptr);
		});
	}
	std::set<std::string> owned;
	{
		CachedStatement st(conn.statement("SELECT folder FROM deleted_persons WHERE folder IS NOT NULL"));
		while (st->step() == SQLITE_ROW)
			owned.insert(st->columnText(0));
	}
	// Folders not named by any remaining entry are swept, unless they were made within the last
	// hour.
	ContactsBinFiles::sweep(owned, time(nullptr) - kOrphanFolderSeconds);
	return err;
}

} // namespace ct::contacts

using namespace ct::contacts;

namespace {

int inBin(const std::function<int(ContactsBin&)>& fn)
{
	// Runs `fn` in a write on the thread's current connection; its result is the write's result.
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	return conn->write([&](WriteContext& ctx) {
		ContactsWriter writer(*conn, ctx);
		ContactsBin bin(*conn, ctx, writer);
		return fn(bin);
	});
}

int restoreEntry(int entryId, ContactsBin::Place place, int* personId)
{
	WPRET_VM(entryId <= 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : entry %d", entryId);
	int restored = 0;
	int err = inBin([&](ContactsBin& bin) { return bin.restore(entryId, place, &restored); });
	if (personId)
		*personId = err == CONTACTS_ERROR_NONE ? restored : 0;
	return err;
}

} // namespace

extern "C" {

int contacts_bin_get_entry_of_person(int person_id, int* entry_id)
{
	WPRET_VM(!entry_id || person_id <= 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : person %d", person_id);
	*entry_id = 0;
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	// The highest, so the latest entry when the person was deleted more than once; NULL means no
	// entry.
	CachedStatement st(conn->statement("SELECT max(id) FROM deleted_persons WHERE person_id = ?"));
	int rc = st->bind(1, person_id).step();
	if (rc != SQLITE_ROW)
		return conn->failed("bin entry of person", rc);
	if (st->columnIsNull(0))
		return CONTACTS_ERROR_NO_DATA;
	*entry_id = st->columnInt(0);
	return CONTACTS_ERROR_NONE;
}

int contacts_bin_restore(int entry_id, int* person_id)
{
	return restoreEntry(entry_id, ContactsBin::Place::AsItWas, person_id);
}

int contacts_bin_restore_on_phone(int entry_id, int* person_id)
{
	return restoreEntry(entry_id, ContactsBin::Place::OnPhone, person_id);
}

int contacts_bin_delete_now(int entry_id)
{
	WPRET_VM(entry_id <= 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : entry %d", entry_id);
	return inBin([&](ContactsBin& bin) { return bin.deleteNow(entry_id); });
}

int contacts_bin_restore_entries(const int* entry_ids, int count, int on_phone, int* results)
{
	WPRET_VM(count < 0 || (count > 0 && !entry_ids), CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : %d entries",
		count);
	std::vector<int> ids(entry_ids, entry_ids + count);
	std::vector<int> errors;
	auto place = on_phone ? ContactsBin::Place::OnPhone : ContactsBin::Place::AsItWas;
	int err = inBin([&](ContactsBin& bin) { return bin.restoreEach(ids, place, &errors); });
	// On overall failure every slot gets that error; otherwise each gets its entry's result.
	for (int i = 0; results && i < count; ++i)
		results[i] = err == CONTACTS_ERROR_NONE ? errors[static_cast<size_t>(i)] : err;
	return err;
}

int contacts_bin_delete_entries(const int* entry_ids, int count, int* deleted)
{
	if (deleted)
		*deleted = 0;
	WPRET_VM(count < 0 || (count > 0 && !entry_ids), CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : %d entries",
		count);
	int removed = 0;
	int err = inBin([&](ContactsBin& bin) {
		return bin.deleteEntries(std::vector<int>(entry_ids, entry_ids + count), &removed);
	});
	if (deleted && err == CONTACTS_ERROR_NONE)
		*deleted = removed;
	return err;
}

int contacts_bin_purge(int older_than_days, int* purged)
{
	if (purged)
		*purged = 0;
	WPRET_VM(older_than_days < 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : %d days", older_than_days);
	// 0 days empties the bin; otherwise, for example, 30 days gives a cutoff of now minus 2592000
	// seconds.
	int64_t before = older_than_days == 0 ? INT64_MAX
										  : static_cast<int64_t>(time(nullptr)) - older_than_days * kSecondsPerDay;
	int count = 0;
	int err = inBin([&](ContactsBin& bin) { return bin.purge(before, &count); });
	if (purged && err == CONTACTS_ERROR_NONE)
		*purged = count;
	return err;
}

} // extern "C"
