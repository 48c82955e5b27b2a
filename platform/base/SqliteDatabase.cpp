/*
 * Wraps SQLite for the contacts stores. Database::open looks at the file's header before SQLite
 * does: it creates a missing store atomically, leaves empty or foreign files untouched, and falls
 * back to a read-only connection when a WAL store cannot be opened on a full disk. Problems found
 * along the way (empty, foreign, damaged, disk full) are kept on the Database and copied to a
 * process-wide "last problem" under a mutex. Writes go through Transaction, which asks
 * checkWritable first; that call runs one quick integrity check per open. Statement, the statement
 * cache and ReadSnapshot cover reads. A global counter records every statement started.
 */
#include "SqliteDatabase.h"
#include "SqliteFaultInjector.h"

#include "ContactsDebug.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace ct::db {

namespace {

// Passed to sqlite3_busy_timeout on every connection, so a lock held by another connection is
// retried for up to 5 seconds before SQLITE_BUSY is returned.
constexpr int kBusyTimeoutMs = 5000;
// Below this much free space a failed read is taken for a full disk.
constexpr unsigned long long kFullDiskBytes = 256 * 1024;

std::mutex g_problemMutex;
StoreProblem g_lastProblem;

enum class FileKind { Missing, Unknown, Empty, Foreign, Rollback, Wal };

// What the file is, from its first bytes; Unknown when it cannot be looked at
// (SQLite then reports why).
FileKind inspectFile(const std::string& path)
{
	struct stat st;
	if (stat(path.c_str(), &st) != 0)
		return errno == ENOENT ? FileKind::Missing : FileKind::Unknown;
	if (!S_ISREG(st.st_mode))
		return FileKind::Unknown;
	if (st.st_size == 0)
		return FileKind::Empty;
	int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return FileKind::Unknown;
	// Offsets 18 and 19 of the SQLite header are the write and read format versions; both being 2
	// marks a WAL-mode file. A file shorter than 20 bytes, or one without the magic string, is
	// Foreign.
	unsigned char header[20] = {};
	ssize_t got = pread(fd, header, sizeof(header), 0);
	::close(fd);
	if (got != static_cast<ssize_t>(sizeof(header)) || memcmp(header, "SQLite format 3", 16) != 0)
		return FileKind::Foreign;
	return header[18] == 2 && header[19] == 2 ? FileKind::Wal : FileKind::Rollback;
}

bool diskIsFull(const std::string& path)
{
	// The directory keeps its trailing slash. "/data/c.db" checks "/data/", and a bare "c.db"
	// checks ".". When statvfs fails, the disk is not taken to be full.
	std::string dir = path.substr(0, path.find_last_of('/') + 1);
	struct statvfs fs;
	if (statvfs(dir.empty() ? "." : dir.c_str(), &fs) != 0)
		return false;
	return static_cast<unsigned long long>(fs.f_bavail) * fs.f_frsize < kFullDiskBytes;
}

void removeStoreFiles(const std::string& path)
{
	// Removes the store together with its rollback journal, WAL and shared-memory files. Missing
	// files are ignored.
	for (const char* suffix : {"", "-journal", "-wal", "-shm"})
		unlink((path + suffix).c_str());
}

int execOn(sqlite3* db, const char* sql)
{
	return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Builds the store beside `path` and links it in place: another process
// sees no file or a whole one, and one that made it first wins.
int createStoreFile(const std::string& path, const char* createSql)
{
	// The pid in the side name keeps two processes from building in the same file. Leftovers from
	// an earlier attempt by this pid are removed first.
	std::string aside = path + ".new-" + std::to_string(getpid());
	removeStoreFiles(aside);
	sqlite3* db = nullptr;
	int rc = sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, FaultInjector::vfsName());
	if (rc == SQLITE_OK && createSql) {
		rc = execOn(db, "BEGIN");
		if (rc == SQLITE_OK)
			rc = execOn(db, createSql);
		// The schema runs inside one transaction. If COMMIT or ROLLBACK itself fails, the result
		// becomes SQLITE_FULL; otherwise the schema's own result is kept.
		rc = execOn(db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK") == SQLITE_OK ? rc : SQLITE_FULL;
	}
	if (rc == SQLITE_OK) {
		// Switched after the schema so that everything is in the main file.
		sqlite3_stmt* st = nullptr;
		rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
		if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
			rc = strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal") == 0 ? SQLITE_OK : SQLITE_FULL;
		sqlite3_finalize(st);
	}
	if (rc != SQLITE_OK)
		WERROR("cannot make %s: %s (%d)", path.c_str(), db ? sqlite3_errmsg(db) : "out of memory", rc);
	// A close that fails after an otherwise good build makes the whole build fail, so a
	// half-closed file is never linked.
	if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK)
		rc = SQLITE_IOERR;
	// EEXIST counts as success: another process linked its store first, and this one is simply
	// discarded. ENOSPC maps to SQLITE_FULL, so open can report a full disk.
	if (rc == SQLITE_OK && link(aside.c_str(), path.c_str()) != 0 && errno != EEXIST) {
		WERROR("cannot make %s: %s", path.c_str(), strerror(errno));
		rc = errno == ENOSPC ? SQLITE_FULL : SQLITE_CANTOPEN;
	}
	removeStoreFiles(aside);
	return rc;
}

// A path as an SQLite URI file name.
std::string uriOf(const std::string& path, const char* query)
{
	std::string uri = "file:";
	for (char c : path) {
		// Only the characters that URI parsing treats specially are escaped. For example, "/d/a?b"
		// becomes "file:/d/a%3Fb?readonly_shm=1".
		if (c == '?' || c == '#' || c == '%') {
			char escaped[4];
			snprintf(escaped, sizeof(escaped), "%%%02X", static_cast<unsigned char>(c));
			uri += escaped;
		} else {
			uri += c;
		}
	}
	return uri + "?" + query;
}

std::atomic<int64_t> g_statementsStarted{0};

void countStatement()
{
	g_statementsStarted.fetch_add(1, std::memory_order_relaxed);
}

int openFlags(OpenMode mode)
{
	switch (mode) {
	case OpenMode::ReadWriteCreate:
		return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
	case OpenMode::ReadWrite:
		return SQLITE_OPEN_READWRITE;
	case OpenMode::ReadOnly:
		return SQLITE_OPEN_READONLY;
	}
	// Reached only for a value outside the enum.
	return SQLITE_OPEN_READWRITE;
}

} // namespace

Statement::Statement(sqlite3* db, const char* sql)
{
	if (!db || !sql)
		return;
	// On a failed prepare, the handle is finalized and nulled but the status is kept. Every later
	// call sees a null statement: step returns SQLITE_MISUSE.
	m_prepareStatus = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
	if (m_prepareStatus != SQLITE_OK) {
		sqlite3_finalize(m_stmt);
		m_stmt = nullptr;
	}
}

Statement::~Statement()
{
	sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
	: m_stmt(std::exchange(other.m_stmt, nullptr))
	, m_prepareStatus(other.m_prepareStatus)
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
	if (this != &other) {
		sqlite3_finalize(m_stmt);
		m_stmt = std::exchange(other.m_stmt, nullptr);
		m_prepareStatus = other.m_prepareStatus;
	}
	return *this;
}

Statement& Statement::bind(int index, int value)
{
	sqlite3_bind_int(m_stmt, index, value);
	return *this;
}

Statement& Statement::bind(int index, int64_t value)
{
	sqlite3_bind_int64(m_stmt, index, value);
	return *this;
}

Statement& Statement::bind(int index, double value)
{
	sqlite3_bind_double(m_stmt, index, value);
	return *this;
}

Statement& Statement::bind(int index, const char* text)
{
	if (text)
		sqlite3_bind_text(m_stmt, index, text, -1, SQLITE_TRANSIENT);
	else
		sqlite3_bind_null(m_stmt, index);
	return *this;
}

Statement& Statement::bind(int index, const std::string& text)
{
	// The explicit length keeps embedded NUL bytes. SQLITE_TRANSIENT makes SQLite copy the text,
	// so the string may change after binding.
	sqlite3_bind_text(m_stmt, index, text.data(), (int)text.size(), SQLITE_TRANSIENT);
	return *this;
}

Statement& Statement::bindBlob(int index, const void* data, int size)
{
	sqlite3_bind_blob(m_stmt, index, data, size, SQLITE_TRANSIENT);
	return *this;
}

Statement& Statement::bindNull(int index)
{
	sqlite3_bind_null(m_stmt, index);
	return *this;
}

int Statement::step()
{
	if (!m_stmt)
		return SQLITE_MISUSE;
	// Counted only when the statement is not already running, so a query that returns many rows
	// counts once per execution.
	if (!sqlite3_stmt_busy(m_stmt))
		countStatement();
	return sqlite3_step(m_stmt);
}

int Statement::run()
{
	int rc;
	// Steps through and discards every row; the result is SQLITE_DONE or the first error.
	while ((rc = step()) == SQLITE_ROW) {
	}
	return rc;
}

void Statement::reset()
{
	if (m_stmt) {
		sqlite3_reset(m_stmt);
		// Bindings are cleared as well, so a reused statement starts with all parameters NULL.
		sqlite3_clear_bindings(m_stmt);
	}
}

int Statement::columnInt(int col) const
{
	return sqlite3_column_int(m_stmt, col);
}

int64_t Statement::columnInt64(int col) const
{
	return sqlite3_column_int64(m_stmt, col);
}

double Statement::columnDouble(int col) const
{
	return sqlite3_column_double(m_stmt, col);
}

std::string Statement::columnText(int col) const
{
	const unsigned char* text = sqlite3_column_text(m_stmt, col);
	if (!text)
		return {};
	// The length is read after sqlite3_column_text, so it is the length of the UTF-8 text just
	// fetched, embedded NULs included.
	return std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_stmt, col));
}

const char* Statement::columnTextPtr(int col) const
{
	return reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
}

bool Statement::columnIsNull(int col) const
{
	return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

int Statement::columnBytes(int col) const
{
	return sqlite3_column_bytes(m_stmt, col);
}

const void* Statement::columnBlob(int col) const
{
	return sqlite3_column_blob(m_stmt, col);
}

Database::~Database()
{
	close();
}

int Database::open(const std::string& path, OpenMode mode, const char* createSql)
{
	// Reopening starts from a clean state: earlier problems, the one-time check and the previous
	// error text are dropped.
	close();
	m_path = path;
	m_problem = Problem::None;
	m_checked = false;
	m_openError.clear();
	FileKind kind = inspectFile(path);
	if (kind == FileKind::Missing && mode == OpenMode::ReadWriteCreate) {
		int rc = createStoreFile(path, createSql);
		if (rc != SQLITE_OK) {
			m_openError = "cannot make the file";
			if (toErrno(rc) == -ENOSPC)
				__setProblem(Problem::DiskFull);
			return rc;
		}
		// Inspected again because the file now exists; it is normally WAL, or whatever another
		// process linked first.
		kind = inspectFile(path);
	}
	if (kind == FileKind::Empty || kind == FileKind::Foreign) {
		__setProblem(kind == FileKind::Empty ? Problem::Empty : Problem::NotADatabase);
		m_openError = describe({m_problem.load(), path});
		WERROR("%s; left untouched", m_openError.c_str());
		return SQLITE_NOTADB;
	}
	// CREATE is removed, so a file deleted between the inspection and this call is not recreated
	// empty behind the header check.
	int rc = __openFile(openFlags(mode) & ~SQLITE_OPEN_CREATE, false);
	// The read-only fallback is tried only for WAL stores on a nearly full disk, since there the
	// shared index is what cannot be made.
	if (rc != SQLITE_OK && kind == FileKind::Wal && diskIsFull(path))
		rc = __fallBackToReading();
	if (rc == SQLITE_OK && kind == FileKind::Rollback && mode != OpenMode::ReadOnly) {
		// Made before every store was in WAL mode: switched once, when it can be.
		exec("PRAGMA journal_mode=WAL");
	}
	// The primary code in the low byte is compared, so extended corrupt codes also mark the store
	// Damaged.
	if (rc == SQLITE_NOTADB)
		__setProblem(Problem::NotADatabase);
	else if ((rc & 0xff) == SQLITE_CORRUPT)
		__setProblem(Problem::Damaged);
	return rc;
}

int Database::__openFile(int flags, bool readOnlyIndex)
{
	std::string name = readOnlyIndex ? uriOf(m_path, "readonly_shm=1") : m_path;
	int rc = sqlite3_open_v2(name.c_str(), &m_db, flags | (readOnlyIndex ? SQLITE_OPEN_URI : 0),
		FaultInjector::vfsName());
	if (rc == SQLITE_OK) {
		sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
		sqlite3_extended_result_codes(m_db, 0);
		// None of these touches the file.
		rc = exec("PRAGMA temp_store=MEMORY; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
	}
	if (rc == SQLITE_OK) {
		// The first read: a foreign or unreadable file fails here.
		Statement st(m_db, "SELECT count(*) FROM sqlite_master");
		rc = st.valid() ? st.step() : st.prepareStatus();
		rc = rc == SQLITE_ROW ? SQLITE_OK : rc;
	}
	if (rc != SQLITE_OK) {
		// The message is taken before the handle is closed; a failed open can still leave a handle
		// holding the reason.
		m_openError = m_db ? sqlite3_errmsg(m_db) : "out of memory";
		sqlite3_close_v2(m_db);
		m_db = nullptr;
	}
	return rc;
}

// With no room on the disk, the WAL's shared index cannot be made or grown.
// SQLite then reads with the index in its own memory, when the index file is
// there but not writable for this connection; such a connection only reads.
int Database::__fallBackToReading()
{
	// The read-only fallback needs the index file to exist. It is created empty if missing and
	// opened read-only, so nothing is written to it here.
	int fd = ::open((m_path + "-shm").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
	if (fd >= 0)
		::close(fd);
	int rc = __openFile(SQLITE_OPEN_READONLY, true);
	if (rc == SQLITE_OK) {
		__setProblem(Problem::DiskFull);
		WWARNING("%s: the disk is full; open for reading only", m_path.c_str());
	}
	return rc;
}

void Database::close()
{
	// Cached statements are finalized before the connection closes. sqlite3_close_v2 would
	// otherwise defer the close until they were gone.
	m_statements.clear();
	if (m_db) {
		sqlite3_close_v2(m_db);
		m_db = nullptr;
	}
}

int Database::checkWritable()
{
	if (!m_db)
		return SQLITE_MISUSE;
	if (m_problem == Problem::DiskFull)
		return SQLITE_FULL;
	// The quick check runs once per open, on the first write attempt; later calls return what it
	// recorded.
	if (!m_checked.exchange(true))
		quickCheck();
	return m_problem == Problem::Damaged ? SQLITE_CORRUPT : SQLITE_OK;
}

int Database::quickCheck()
{
	// quick_check(1) returns a single row: "ok", or the first problem found. A failed prepare or
	// step that reports corruption or a non-database also counts as damage.
	Statement st(m_db, "PRAGMA quick_check(1)");
	int rc = st.valid() ? st.step() : st.prepareStatus();
	if (rc == SQLITE_ROW)
		rc = st.columnText(0) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
	if ((rc & 0xff) == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
		__setProblem(Problem::Damaged);
		return SQLITE_CORRUPT;
	}
	return rc;
}

void Database::noteResult(int sqliteResult) const
{
	if ((sqliteResult & 0xff) == SQLITE_CORRUPT && m_problem != Problem::Damaged)
		__setProblem(Problem::Damaged);
}

int Database::ensureSchema(const char* table, const char* createSql)
{
	{
		Statement st(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
		// An unprepared statement steps to SQLITE_MISUSE, so the prepare status is returned
		// instead. The lookup statement is destroyed before the transaction begins.
		int rc = st.bind(1, table).step();
		if (rc == SQLITE_ROW)
			return SQLITE_OK;
		if (rc != SQLITE_DONE)
			return st.valid() ? rc : st.prepareStatus();
	}
	// The table is created in a write transaction, so a damaged or full store is refused before
	// any SQL runs.
	Transaction tx(*this);
	if (tx.status() != SQLITE_OK)
		return tx.status();
	int rc = exec(createSql);
	return rc == SQLITE_OK ? tx.commit() : rc;
}

void Database::__setProblem(Problem problem) const
{
	// The object's problem and the shared last problem are both updated. Only the shared copy is
	// guarded by the mutex.
	m_problem = problem;
	if (problem == Problem::Damaged)
		WERROR("%s is damaged: nothing is written to it", m_path.c_str());
	std::lock_guard<std::mutex> lock(g_problemMutex);
	g_lastProblem = {problem, m_path};
}

StoreProblem lastStoreProblem()
{
	std::lock_guard<std::mutex> lock(g_problemMutex);
	return g_lastProblem;
}

void clearLastStoreProblem()
{
	std::lock_guard<std::mutex> lock(g_problemMutex);
	g_lastProblem = {};
}

std::string describe(const StoreProblem& problem)
{
	switch (problem.problem) {
	case Problem::None:
		return {};
	case Problem::Empty:
		return problem.path + " is empty (0 bytes), not a store";
	case Problem::NotADatabase:
		return problem.path + " is not an SQLite database";
	case Problem::Damaged:
		return problem.path + " is damaged";
	case Problem::DiskFull:
		return "not enough storage space for " + problem.path;
	}
	return {};
}

Statement& Database::cached(const std::string& sql) const
{
	// A statement that failed to prepare (a locked schema, say) is tried again.
	// It is not reset here: its holder (CachedStatement) reset it when done.
	std::unique_ptr<Statement>& slot = m_statements[sql];
	if (!slot || !slot->valid())
		slot = std::make_unique<Statement>(m_db, sql.c_str());
	return *slot;
}

int Database::exec(const char* sql)
{
	if (!m_db)
		return SQLITE_MISUSE;
	countStatement();
	return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

std::string Database::errorMessage() const
{
	// A write refused before SQLite was asked has no message of SQLite's.
	if (m_problem == Problem::Damaged || m_problem == Problem::DiskFull)
		return describe({m_problem.load(), m_path});
	if (m_db)
		return sqlite3_errmsg(m_db);
	return m_openError.empty() ? "database not open" : m_openError;
}

int64_t Database::lastInsertRowId() const
{
	return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::changes() const
{
	return m_db ? sqlite3_changes(m_db) : 0;
}

int64_t Database::dataVersion() const
{
	if (!m_db)
		return -1;
	CachedStatement st(cached("PRAGMA data_version"));
	return st->step() == SQLITE_ROW ? st->columnInt64(0) : -1;
}

ReadSnapshot::ReadSnapshot(const Database& db)
	: m_db(db)
{
	// A snapshot is taken only in autocommit mode. Inside a transaction that is already open,
	// reads already share one view, and a nested BEGIN would fail.
	if (!db.handle() || !sqlite3_get_autocommit(db.handle()))
		return;
	CachedStatement begin(db.cached("BEGIN"));
	m_open = begin->step() == SQLITE_DONE;
}

ReadSnapshot::~ReadSnapshot()
{
	if (!m_open)
		return;
	CachedStatement end(m_db.cached("COMMIT"));
	// If COMMIT does not finish, a ROLLBACK still ends the read transaction, so the connection is
	// not left holding it.
	if (end->step() != SQLITE_DONE)
		sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// checkWritable refuses damaged or full stores first. BEGIN IMMEDIATE takes the write lock at
// once, waiting up to the busy timeout, instead of at the first write.
Transaction::Transaction(Database& db)
	: m_db(db)
	, m_status(db.checkWritable())
{
	if (m_status == SQLITE_OK)
		m_status = db.exec("BEGIN IMMEDIATE");
	m_open = m_status == SQLITE_OK;
}

Transaction::~Transaction()
{
	// An uncommitted transaction, including one abandoned by an early return, is rolled back.
	if (m_open)
		m_db.exec("ROLLBACK");
}

int Transaction::commit()
{
	// Committing twice gives SQLITE_MISUSE, while a transaction that never began returns its
	// original failure.
	if (!m_open)
		return m_status == SQLITE_OK ? SQLITE_MISUSE : m_status;
	int rc = m_db.exec("COMMIT");
	// A failed COMMIT is checked for corruption and then rolled back. The transaction counts as
	// closed either way, so the destructor does nothing.
	if (rc != SQLITE_OK) {
		m_db.noteResult(rc);
		m_db.exec("ROLLBACK");
	}
	m_open = false;
	return rc;
}

int64_t statementsStarted()
{
	return g_statementsStarted.load(std::memory_order_relaxed);
}

int toErrno(int sqliteResult)
{
	// Extended codes map by their primary code; for example, any SQLITE_IOERR variant falls to
	// -EIO, and SQLITE_FULL gives -ENOSPC.
	switch (sqliteResult & 0xff) {
	case SQLITE_OK:
	case SQLITE_DONE:
	case SQLITE_ROW:
		return 0;
	case SQLITE_FULL:
		return -ENOSPC;
	case SQLITE_READONLY:
	case SQLITE_CANTOPEN:
	case SQLITE_PERM:
	case SQLITE_AUTH:
		return -EACCES;
	case SQLITE_BUSY:
	case SQLITE_LOCKED:
		return -EBUSY;
	case SQLITE_NOMEM:
		return -ENOMEM;
	default:
		return -EIO;
	}
}

} // namespace ct::db
