/*
 * Keeps one database connection per thread, counted by connect and disconnect, and deletes it when
 * the count reaches zero. Opening creates or upgrades the schema, turns on secure delete, ensures
 * the SIM address books and purges expired bin entries. Every write goes through write(): it
 * begins a transaction, raises the stored 'version', runs the caller's function and stamps each
 * touched change key in view_versions with that version before committing; the commit or rollback
 * hooks run afterwards. Registering the first change callback starts a StoreChangeWatcher, whose
 * notices make __dispatchChanges compare view_versions with the versions last seen and call the
 * callbacks of the affected URIs.
 */
#include "ContactsConnection.h"

#include "ContactsBin.h"
#include "ContactsDebug.h"
#include "ContactsSearchPlanner.h"
#include "ContactsSim.h"
#include "DataDir.h"
#include "contacts_db.h"

#include <algorithm>

namespace ct::contacts {
namespace {

// Owns the thread's connection through a raw pointer: connect releases it from a unique_ptr, and
// disconnect or a deferred close in __dispatchChanges deletes it. m_count counts connect calls not
// yet matched by a disconnect.
thread_local ContactsConnection* t_connection = nullptr;

const char* kDatabaseFile = "contacts.db";

// What a new store file is made with.
const std::string& createSqlWithTag()
{
	// Built once, on first use, and handed to m_db.open as the SQL for a new file; with the tag
	// row appended, a store made this way already matches the tag check in __open.
	static const std::string sql = std::string(ContactsSchema::createSql())
		+ "\nINSERT INTO meta(key, value) VALUES ('schema', '" + ContactsSchema::schemaTag() + "');";
	return sql;
}

} // namespace

int contactsError(int sqliteResult)
{
	// A zero result becomes NONE, three particular results get their own codes, and every other
	// result becomes CONTACTS_ERROR_DB.
	switch (db::toErrno(sqliteResult)) {
	case 0: return CONTACTS_ERROR_NONE;
	case -28: return CONTACTS_ERROR_FILE_NO_SPACE;
	case -13: return CONTACTS_ERROR_PERMISSION_DENIED;
	case -16: return CONTACTS_ERROR_DB_LOCKED;
	default: return CONTACTS_ERROR_DB;
	}
}

ContactsConnection* ContactsConnection::current()
{
	// The pointer can still be set while m_count is 0, during a dispatch whose close was deferred;
	// callers then see no connection.
	return t_connection && t_connection->m_count > 0 ? t_connection : nullptr;
}

int ContactsConnection::connect()
{
	// A nested connect on the same thread only counts up and shares the open connection.
	if (t_connection) {
		++t_connection->m_count;
		return CONTACTS_ERROR_NONE;
	}
	auto conn = std::make_unique<ContactsConnection>();
	// On failure the unique_ptr deletes the half-opened object and t_connection stays null, so the
	// next connect tries to open again.
	int err = conn->__open();
	if (err != CONTACTS_ERROR_NONE)
		return err;
	conn->m_count = 1;
	t_connection = conn.release();
	return CONTACTS_ERROR_NONE;
}

int ContactsConnection::disconnect()
{
	// A disconnect without a matching connect fails with CONTACTS_ERROR_DB.
	WPRET_VM(!t_connection || t_connection->m_count <= 0, CONTACTS_ERROR_DB, "not connected");
	if (--t_connection->m_count > 0)
		return CONTACTS_ERROR_NONE;
	if (t_connection->m_dispatching) {
		// A change callback disconnected; close once the dispatch is over.
		t_connection->m_closeAfterDispatch = true;
		return CONTACTS_ERROR_NONE;
	}
	delete t_connection;
	t_connection = nullptr;
	return CONTACTS_ERROR_NONE;
}

ContactsConnection::~ContactsConnection()
{
	// The watcher and the search planner hold this connection or its database, so they are
	// destroyed before the database closes.
	m_watcher.reset();
	m_searchPlanner.reset();
	m_db.close();
}

int ContactsConnection::__open()
{
	std::string dir = platform::dataDir();
	WPRET_VM(dir.empty(), CONTACTS_ERROR_SYSTEM, "no data folder");
	int rc = m_db.open(platform::dataPath(kDatabaseFile), db::OpenMode::ReadWriteCreate, createSqlWithTag().c_str());
	if (rc != SQLITE_OK) {
		WERROR("cannot open the contacts database: %s (%d)", m_db.errorMessage().c_str(), rc);
		m_db.close();
		// A file that is not a database is reported as CONTACTS_ERROR_DB, whatever the errno
		// mapping would give.
		return rc == SQLITE_NOTADB ? CONTACTS_ERROR_DB : contactsError(rc);
	}
	// Deleted content is overwritten, so that what the bin purges is gone
	// from the file and not only unlinked.
	rc = m_db.exec("PRAGMA secure_delete = ON");
	// Fast path: a matching tag takes no transaction; any other tag goes to __checkOrCreateSchema,
	// which checks again under the lock.
	int err = rc != SQLITE_OK ? failed("secure_delete", rc)
		: __schemaTag() == ContactsSchema::schemaTag() ? CONTACTS_ERROR_NONE
													   : __checkOrCreateSchema();
	if (err != CONTACTS_ERROR_NONE) {
		m_db.close();
		return err;
	}
	// Readers work without the SIM address books; the next connection tries again.
	err = ContactsSim::ensureAddressBooks(*this);
	if (err != CONTACTS_ERROR_NONE)
		WWARNING("ContactsSim::ensureAddressBooks() Failed(%d)", err);
	// The bin's 30 days are kept when the store opens (a write only when an
	// entry is due); a failure leaves the entries for the next time.
	if (int purged = ContactsBin::purgeExpired(*this); purged != CONTACTS_ERROR_NONE)
		WWARNING("ContactsBin::purgeExpired() Failed(%d)", purged);
	return CONTACTS_ERROR_NONE;
}

// Read without a lock: opening an up-to-date store takes no write lock.
std::string ContactsConnection::__schemaTag()
{
	db::Statement st = m_db.prepare("SELECT value FROM meta WHERE key = 'schema'");
	// A store without a meta table fails to prepare and gives an empty string.
	return st.valid() && st.step() == SQLITE_ROW ? st.columnText(0) : std::string();
}

// Under the write lock, checked again there: a store that is empty or of an
// older schema is brought up to date once, by whoever takes the lock first.
int ContactsConnection::__checkOrCreateSchema()
{
	// Every early return below leaves tx uncommitted, so a failed create or upgrade changes
	// nothing.
	db::Transaction tx(m_db);
	if (tx.status() != SQLITE_OK)
		return failed("BEGIN", tx.status());
	int tables = 0;
	{
		// Counts every schema object, not only tables; zero means an empty file, which gets the
		// full schema.
		db::Statement st = m_db.prepare("SELECT count(*) FROM sqlite_master");
		if (st.step() != SQLITE_ROW)
			return failed("sqlite_master", st.prepareStatus());
		tables = st.columnInt(0);
	}
	if (tables > 0) {
		std::string tag;
		{
			db::Statement st = m_db.prepare("SELECT value FROM meta WHERE key = 'schema'");
			if (st.valid() && st.step() == SQLITE_ROW)
				tag = st.columnText(0);
		}
		// Another connection may have upgraded the store between the unlocked read and this lock.
		if (tag == ContactsSchema::schemaTag())
			return CONTACTS_ERROR_NONE;
		// A store without a tag, or with a tag that upgradeSql does not know, is left as it is and
		// fails the open.
		const char* upgrade = tag.empty() ? nullptr : ContactsSchema::upgradeSql(tag);
		if (!upgrade) {
			WERROR("%s is not a contacts database; left untouched", m_db.path().c_str());
			return CONTACTS_ERROR_DB;
		}
		int rc = m_db.exec(upgrade);
		if (rc != SQLITE_OK)
			return failed("upgrade schema", rc);
		db::Statement st = m_db.prepare("UPDATE meta SET value = ? WHERE key = 'schema'");
		rc = st.bind(1, ContactsSchema::schemaTag()).run();
		if (rc != SQLITE_DONE)
			return failed("schema tag", rc);
		rc = tx.commit();
		return rc == SQLITE_OK ? CONTACTS_ERROR_NONE : failed("COMMIT", rc);
	}
	// The empty store gets the schema and its tag row in the same transaction.
	int rc = m_db.exec(ContactsSchema::createSql());
	if (rc != SQLITE_OK)
		return failed("create schema", rc);
	db::Statement st = m_db.prepare("INSERT INTO meta(key, value) VALUES ('schema', ?)");
	rc = st.bind(1, ContactsSchema::schemaTag()).run();
	if (rc != SQLITE_DONE)
		return failed("schema tag", rc);
	rc = tx.commit();
	return rc == SQLITE_OK ? CONTACTS_ERROR_NONE : failed("COMMIT", rc);
}

db::Statement& ContactsConnection::statement(const std::string& sql)
{
	// The cached statement lives as long as the connection; an invalid one is still returned, and
	// steps on it fail.
	db::Statement& st = m_db.cached(sql);
	if (!st.valid())
		WERROR("prepare failed (%s): %s", m_db.errorMessage().c_str(), sql.c_str());
	return st;
}

ContactsSearchPlanner& ContactsConnection::searchPlanner()
{
	// Built lazily, on first use, and kept until the connection is destroyed.
	if (!m_searchPlanner)
		m_searchPlanner = std::make_unique<ContactsSearchPlanner>(*this);
	return *m_searchPlanner;
}

int ContactsConnection::failed(const char* what, int sqliteResult)
{
	m_db.noteResult(sqliteResult);
	WERROR("%s failed: %s (%d)", what, m_db.errorMessage().c_str(), sqliteResult);
	// DONE and ROW are passed on as SQLITE_ERROR, so a step that ended in the wrong state still
	// counts as a failure.
	return contactsError(sqliteResult == SQLITE_DONE || sqliteResult == SQLITE_ROW ? SQLITE_ERROR : sqliteResult);
}

int ContactsConnection::currentVersion()
{
	CachedStatement st(statement("SELECT value FROM meta WHERE key = 'version'"));
	// A store without a version row reads as version 0.
	return st->step() == SQLITE_ROW ? st->columnInt(0) : 0;
}

int ContactsConnection::nameDisplayOrder()
{
	CachedStatement st(statement("SELECT value FROM meta WHERE key = 'name_display_order'"));
	return st->step() == SQLITE_ROW ? st->columnInt(0) : CONTACTS_NAME_DISPLAY_ORDER_FIRSTLAST;
}

int ContactsConnection::write(const std::function<int(WriteContext&)>& fn)
{
	WriteContext ctx;
	int err = __writeAndCommit(ctx, fn);
	if (err != CONTACTS_ERROR_NONE) {
		// These hooks run after __writeAndCommit has returned, so the transaction is already
		// rolled back.
		for (auto& f : ctx.onRollback)
			f();
		return err;
	}
	// Set only after a successful commit; a failed write leaves the previous value.
	m_lastChangeVersion = ctx.version;
	for (auto& f : ctx.onCommit)
		f();
	// The watcher exists only once a change callback has been registered.
	if (m_watcher)
		m_watcher->notifyLocalChange();
	return CONTACTS_ERROR_NONE;
}

// The transaction is rolled back when this returns without a commit.
int ContactsConnection::__writeAndCommit(WriteContext& ctx, const std::function<int(WriteContext&)>& fn)
{
	db::Transaction tx(m_db);
	if (tx.status() != SQLITE_OK)
		return failed("BEGIN", tx.status());
	{
		// Raising the version first reserves it inside the transaction: a stored 41 becomes 42,
		// which fn sees as ctx.version. The second step must finish the statement with DONE.
		CachedStatement st(statement("UPDATE meta SET value = value + 1 WHERE key = 'version' RETURNING value"));
		int rc = st->step();
		if (rc != SQLITE_ROW)
			return failed("version", rc);
		ctx.version = st->columnInt(0);
		if ((rc = st->step()) != SQLITE_DONE)
			return failed("version", rc);
	}
	int err = fn(ctx);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	// One statement for every key: each statement of a write that changed
	// the name index costs a savepoint of its own.
	if (!ctx.touchedKeys.empty()) {
		// For touched keys a and b this builds ["a","b"], which json_each expands back into one
		// row per key.
		std::string keys = "[";
		for (const std::string& key : ctx.touchedKeys)
			keys += (keys.size() > 1 ? ",\"" : "\"") + key + "\"";
		keys += "]";
		// Each touched key's row is set to this write's version, or inserted if it is missing.
		CachedStatement st(statement("INSERT OR REPLACE INTO view_versions(uri, version) SELECT value, ? FROM json_each(?)"));
		int rc = st->bind(1, ctx.version).bind(2, keys).run();
		if (rc != SQLITE_DONE)
			return failed("view version", rc);
	}
	int rc = tx.commit();
	return rc == SQLITE_OK ? CONTACTS_ERROR_NONE : failed("COMMIT", rc);
}

const std::vector<std::string>& ContactsConnection::tableColumns(const std::string& table)
{
	// Results are cached per table, empty ones too, so an unknown table is looked up and logged
	// only once.
	auto it = m_tableColumns.find(table);
	if (it != m_tableColumns.end())
		return it->second;
	std::vector<std::string> columns;
	db::Statement st = m_db.prepare(("PRAGMA table_info(\"" + table + "\")").c_str());
	while (st.valid() && st.step() == SQLITE_ROW)
		columns.push_back(st.columnText(1));
	if (columns.empty())
		WERROR("no stored table %s", table.c_str());
	// std::map keeps references to its values valid when later tables are added.
	return m_tableColumns[table] = std::move(columns);
}

std::map<std::string, int64_t> ContactsConnection::__viewVersions()
{
	std::map<std::string, int64_t> versions;
	CachedStatement st(statement("SELECT uri, version FROM view_versions"));
	while (st->step() == SQLITE_ROW)
		versions[st->columnText(0)] = st->columnInt64(1);
	return versions;
}

int ContactsConnection::addChangedCb(const char* uri, contacts_db_changed_cb cb, void* userData)
{
	// Only URIs that ContactsSchema knows are accepted; registering the same uri, cb and userData
	// again succeeds without adding a second entry.
	WPRET_VM(!ContactsSchema::view(uri) || !cb, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	for (const Callback& c : m_callbacks)
		if (c.uri == uri && c.cb == cb && c.userData == userData)
			return CONTACTS_ERROR_NONE;
	if (!m_watcher) {
		// The snapshot is taken before the watcher starts, so the first dispatch reports only
		// changes made after registration.
		m_seenVersions = __viewVersions();
		m_watcher = std::make_unique<db::StoreChangeWatcher>(m_db, [this]() { __dispatchChanges(); });
	}
	m_callbacks.push_back({ uri, cb, userData });
	return CONTACTS_ERROR_NONE;
}

int ContactsConnection::removeChangedCb(const char* uri, contacts_db_changed_cb cb, void* userData)
{
	// The uri is not checked against the schema here; only an exact match of all three values is
	// removed.
	WPRET_VM(!uri || !cb, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	auto it = std::find_if(m_callbacks.begin(), m_callbacks.end(), [&](const Callback& c) {
		return c.uri == uri && c.cb == cb && c.userData == userData;
	});
	WPRET_VM(it == m_callbacks.end(), CONTACTS_ERROR_INVALID_PARAMETER, "callback was not registered for %s", uri);
	m_callbacks.erase(it);
	return CONTACTS_ERROR_NONE;
}

void ContactsConnection::__dispatchChanges()
{
	std::set<std::string> changed;
	// A key not seen before counts from 0 through operator[]. If the seen version is 5 and the
	// stored one is 7, that key's URIs are reported and 7 becomes the seen version.
	for (const auto& [key, version] : __viewVersions()) {
		if (version > m_seenVersions[key])
			for (std::string& uri : ContactsSchema::urisOfChangeKey(key))
				changed.insert(std::move(uri));
		m_seenVersions[key] = version;
	}
	// The matches are copied first, so callbacks can add or remove registrations without
	// invalidating this loop.
	std::vector<Callback> pending;
	for (const std::string& uri : changed)
		for (const Callback& c : m_callbacks)
			if (c.uri == uri)
				pending.push_back(c);
	m_dispatching = true;
	for (const Callback& c : pending) {
		// Checked again for each call, so a callback removed by an earlier callback in this
		// dispatch is not called.
		bool stillRegistered = std::any_of(m_callbacks.begin(), m_callbacks.end(), [&](const Callback& r) {
			return r.uri == c.uri && r.cb == c.cb && r.userData == c.userData;
		});
		// Once a callback has made the last disconnect, the remaining callbacks are skipped.
		if (stillRegistered && !m_closeAfterDispatch)
			c.cb(c.uri.c_str(), c.userData);
	}
	m_dispatching = false;
	// A connect made during the dispatch brings m_count back above zero; the deferred close is
	// then dropped and the flag cleared.
	if (m_closeAfterDispatch && m_count == 0) {
		// Deleting the watcher from inside its own callback is safe: it
		// touches nothing of itself after this returns.
		t_connection = nullptr;
		delete this;
	} else {
		m_closeAfterDispatch = false;
	}
}

} // namespace ct::contacts

using ct::contacts::ContactsConnection;

extern "C" {

int contacts_connect(void) { return ContactsConnection::connect(); }
int contacts_disconnect(void) { return ContactsConnection::disconnect(); }

int contacts_db_add_changed_cb(const char* view_uri, contacts_db_changed_cb cb, void* user_data)
{
	// Each C entry point below needs a connection on the calling thread and returns
	// CONTACTS_ERROR_DB without one.
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	return conn->addChangedCb(view_uri, cb, user_data);
}

int contacts_db_remove_changed_cb(const char* view_uri, contacts_db_changed_cb cb, void* user_data)
{
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	return conn->removeChangedCb(view_uri, cb, user_data);
}

int contacts_db_get_current_version(int* contacts_db_version)
{
	WPRET_VM(!contacts_db_version, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	*contacts_db_version = 0;
	// The output is zeroed before the connection check, so any failure leaves it at 0.
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	*contacts_db_version = conn->currentVersion();
	return CONTACTS_ERROR_NONE;
}

int contacts_db_get_last_change_version(int* last_change_version)
{
	WPRET_VM(!last_change_version, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	*last_change_version = conn->lastChangeVersion();
	return CONTACTS_ERROR_NONE;
}

} // extern "C"
