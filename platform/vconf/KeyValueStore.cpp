/*
 * A persistent typed key-value store over one SQLite table, with observers registered per key.
 * Every write gives its row the next sequence number (max + 1), and a removal keeps the row with
 * type 0. Scanning for sequence numbers above the last delivered one therefore yields every
 * change, removals included, whichever process made it. m_self points to a shared pointer to the
 * store itself; the destructor clears it, and the delivery loops and cross-thread callbacks check
 * it so they stop once the store is gone. The change watcher is started by the first observer
 * added after open().
 */
#include "KeyValueStore.h"

#include "ContactsDebug.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

namespace ct::kv {

namespace {

// Removed keys stay as rows of type None so that their sequence number tells
// other processes which key changed.
const char kSchema[] =
	"CREATE TABLE IF NOT EXISTS entries ("
	" key TEXT PRIMARY KEY NOT NULL,"
	" type INTEGER NOT NULL,"
	" value,"
	" seq INTEGER NOT NULL);"
	"CREATE INDEX IF NOT EXISTS entries_seq ON entries(seq);";

// Type 0 rows (removals) and any unknown type code read as a default Value.
Value readValue(const ct::db::Statement& st, int typeCol, int valueCol)
{
	switch (static_cast<Type>(st.columnInt(typeCol))) {
	case Type::Int:
		return Value::ofInt(st.columnInt64(valueCol));
	case Type::Bool:
		return Value::ofBool(st.columnInt64(valueCol) != 0);
	case Type::Double:
		return Value::ofDouble(st.columnDouble(valueCol));
	case Type::String:
		return Value::ofString(st.columnText(valueCol));
	default:
		return Value();
	}
}

// Bool is stored as an integer and read back as true for any non-zero value.
void bindValue(ct::db::Statement& st, int index, const Value& value)
{
	switch (value.type) {
	case Type::Int:
	case Type::Bool:
		st.bind(index, value.integer);
		break;
	case Type::Double:
		st.bind(index, value.real);
		break;
	case Type::String:
		st.bind(index, value.text);
		break;
	default:
		st.bindNull(index);
	}
}

int storageError(const ct::db::Database& db, const char* what, int rc)
{
	WERROR("%s failed on %s: %s (%d)", what, db.path().c_str(), db.errorMessage().c_str(), rc);
	db.noteResult(rc);
	// SQLite codes with no errno mapping (toErrno gives 0) become -5.
	return ct::db::toErrno(rc) ? ct::db::toErrno(rc) : -5;
}

} // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore()
{
	*m_self = nullptr;
}

int KeyValueStore::open(const std::string& path)
{
	if (path.empty()) {
		WERROR("no data folder for the store");
		return -13;
	}
	int rc = m_db.open(path, ct::db::OpenMode::ReadWriteCreate, kSchema);
	if (rc != SQLITE_OK)
		return storageError(m_db, "open", rc);
	rc = m_db.ensureSchema("entries", kSchema);
	if (rc != SQLITE_OK) {
		int err = storageError(m_db, "schema", rc);
		m_db.close();
		return err;
	}
	// A lookup through the key's index may never touch a damaged page, and
	// would answer "no such key": the small file is checked whole once.
	if (m_db.quickCheck() == SQLITE_CORRUPT)
		WERROR("%s is damaged: keys not found in it are read failures", path.c_str());
	// Rows already present at open are counted as delivered, so they are never reported as
	// changes.
	m_deliveredSequence = __maxSequence();
	return kOk;
}

int64_t KeyValueStore::__maxSequence() const
{
	auto st = m_db.prepare("SELECT coalesce(max(seq), 0) FROM entries");
	return st.step() == SQLITE_ROW ? st.columnInt64(0) : 0;
}

int KeyValueStore::get(const std::string& key, Value* out) const
{
	// Settings are read far more often than written: the read statement is
	// prepared once, and shared by the threads that read.
	std::lock_guard<std::mutex> lock(m_readMutex);
	// The cached statement is shared, so m_readMutex must stay held until the value has been read
	// from it.
	ct::db::CachedStatement st(m_db.cached("SELECT type, value FROM entries WHERE key = ? AND type != 0"));
	int rc = st->bind(1, key).step();
	// After quickCheck flagged damage, a missing key is reported as a read error instead of
	// kNotFound.
	if (rc == SQLITE_DONE && m_db.problem() == ct::db::Problem::Damaged)
		return storageError(m_db, "read", SQLITE_CORRUPT);
	if (rc == SQLITE_DONE)
		return kNotFound;
	if (rc != SQLITE_ROW)
		return storageError(m_db, "read", rc);
	*out = readValue(*st, 0, 1);
	return kOk;
}

int KeyValueStore::set(const std::string& key, const Value& value)
{
	ct::db::Transaction tx(m_db);
	if (tx.status() != SQLITE_OK)
		return storageError(m_db, "begin", tx.status());
	int rc = __writeRow(key, value);
	// Only SQLITE_DONE from the write goes on to commit; the commit's own code then decides
	// success.
	if (rc == SQLITE_DONE)
		rc = tx.commit();
	if (rc != SQLITE_OK)
		return storageError(m_db, "write", rc);
	__announceLocalChange();
	return kOk;
}

int KeyValueStore::__writeRow(const std::string& key, const Value& value)
{
	// If the highest seq is 41, the row gets 42. An update also replaces the key's seq, so a
	// change scan sees each key at most once, with its latest value.
	auto st = m_db.prepare(
		"INSERT INTO entries(key, type, value, seq)"
		" VALUES(?1, ?2, ?3, (SELECT coalesce(max(seq), 0) + 1 FROM entries))"
		" ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value,"
		" seq = excluded.seq");
	st.bind(1, key).bind(2, static_cast<int>(value.type));
	bindValue(st, 3, value);
	return st.step();
}

int KeyValueStore::remove(const std::string& key)
{
	Value current;
	// Removing an absent key returns kNotFound without writing, so no sequence number is used and
	// no observer is called.
	int rc = get(key, &current);
	if (rc != kOk)
		return rc;
	return set(key, Value());
}

int KeyValueStore::removeAll()
{
	ct::db::Transaction tx(m_db);
	if (tx.status() != SQLITE_OK)
		return storageError(m_db, "begin", tx.status());
	auto st = m_db.prepare(
		"UPDATE entries SET type = 0, value = NULL,"
		" seq = (SELECT coalesce(max(seq), 0) + 1 FROM entries) WHERE type != 0");
	int rc = st.step();
	if (rc == SQLITE_DONE)
		rc = tx.commit();
	if (rc != SQLITE_OK)
		return storageError(m_db, "remove all", rc);
	__announceLocalChange();
	return kOk;
}

std::vector<std::string> KeyValueStore::keys() const
{
	std::vector<std::string> result;
	auto st = m_db.prepare("SELECT key FROM entries WHERE type != 0 ORDER BY key");
	while (st.step() == SQLITE_ROW)
		result.push_back(st.columnText(0));
	return result;
}

void KeyValueStore::addObserver(const std::string& key, const void* tag, Observer observer)
{
	auto& list = m_observers[key];
	// Registering the same tag again for a key replaces its observer instead of adding a second
	// call.
	for (auto& registration : list) {
		if (registration->tag == tag) {
			registration->observer = std::move(observer);
			return;
		}
	}
	list.push_back(std::make_shared<Registration>(Registration{tag, std::move(observer)}));
	__ensureWatcher();
}

void KeyValueStore::takeObserversFrom(KeyValueStore& other)
{
	for (auto& [key, list] : other.m_observers) {
		for (auto& registration : list)
			addObserver(key, registration->tag, registration->observer);
		// The originals are marked inactive after being copied, so a delivery in progress on the
		// other store skips them.
		for (auto& registration : list)
			registration->active = false;
	}
	other.m_observers.clear();
}

bool KeyValueStore::removeObserver(const std::string& key, const void* tag)
{
	auto found = m_observers.find(key);
	if (found == m_observers.end())
		return false;
	auto& list = found->second;
	auto it = std::find_if(list.begin(), list.end(),
		[tag](const auto& registration) { return registration->tag == tag; });
	if (it == list.end())
		return false;
	(*it)->active = false;
	list.erase(it);
	if (list.empty())
		m_observers.erase(found);
	return true;
}

void KeyValueStore::__ensureWatcher()
{
	// Before open() there is no watcher. In this file only addObserver starts one, so observers
	// added before open wait for a later addObserver.
	if (m_watcher || !m_db.isOpen())
		return;
	// Resynchronising here keeps changes made before watching began from being delivered.
	m_deliveredSequence = __maxSequence();
	m_watcher = std::make_unique<ct::db::StoreChangeWatcher>(m_db, [this] { __onDatabaseChanged(); });
	m_watching = true;
}

void KeyValueStore::__announceLocalChange()
{
	if (!m_watching)
		return;
	// On the main loop the watcher is told directly. From another thread, a heap-allocated weak
	// pointer is posted to the main loop.
	if (eina_main_loop_is()) {
		m_watcher->notifyLocalChange();
		return;
	}
	// The watcher belongs to the main loop: hand the news over to it.
	auto* self = new std::weak_ptr<KeyValueStore*>(m_self);
	ecore_main_loop_thread_safe_call_async(__announceFromThreadCb, self);
}

void KeyValueStore::__announceFromThreadCb(void* data)
{
	// The unique_ptr frees the posted copy on every path, including when the store is already
	// gone.
	std::unique_ptr<std::weak_ptr<KeyValueStore*>> weak(static_cast<std::weak_ptr<KeyValueStore*>*>(data));
	std::shared_ptr<KeyValueStore*> self = weak->lock();
	if (self && *self && (*self)->m_watcher)
		(*self)->m_watcher->notifyLocalChange();
}

void KeyValueStore::__onDatabaseChanged()
{
	auto st = m_db.prepare("SELECT key, type, value, seq FROM entries WHERE seq > ? ORDER BY seq");
	st.bind(1, m_deliveredSequence);
	std::vector<std::pair<std::string, Value>> changes;
	// Changes are collected before any observer runs, so an observer that writes to the store does
	// not do so while this statement is still stepping.
	while (st.step() == SQLITE_ROW) {
		changes.emplace_back(st.columnText(0), readValue(st, 1, 2));
		m_deliveredSequence = std::max(m_deliveredSequence, st.columnInt64(3));
	}
	std::shared_ptr<KeyValueStore*> self = m_self;
	for (const auto& [key, value] : changes) {
		// An observer may have destroyed the store; stop before touching its members.
		if (!*self)
			return;
		__notify(key, value);
	}
}

void KeyValueStore::__notify(const std::string& key, const Value& value)
{
	auto found = m_observers.find(key);
	if (found == m_observers.end())
		return;
	// A snapshot: observers may add or remove registrations while we call them.
	auto snapshot = found->second;
	// The same guard applies here: an observer that destroys the store ends the loop.
	std::shared_ptr<KeyValueStore*> self = m_self;
	for (const auto& registration : snapshot) {
		if (!*self)
			return;
		if (registration->active)
			registration->observer(key, value);
	}
}

int KeyValueStore::validateKey(const char* key)
{
	// A key must be non-empty, at most kMaxKeyBytes bytes and valid UTF-8; validateString also
	// accepts the empty string.
	if (!key || !*key || strlen(key) > kMaxKeyBytes || !g_utf8_validate(key, -1, nullptr))
		return kInvalid;
	return kOk;
}

int KeyValueStore::validateString(const char* text)
{
	if (!text || strlen(text) > kMaxStringBytes || !g_utf8_validate(text, -1, nullptr))
		return kInvalid;
	return kOk;
}

} // namespace ct::kv
