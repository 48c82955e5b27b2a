/*
 * Opens the usage log database in the data folder, creating it with its records table, and reads
 * its rows back in id order. openLog closes the database again when opening or the schema check
 * fails. readRecords creates no file when the log does not exist yet. records() drops the status
 * and returns only the rows.
 */
#include "UsageLog.h"

#include "ContactsDebug.h"
#include "DataDir.h"

#include <cerrno>
#include <unistd.h>

namespace ct::usagelog {

namespace {

const char kSchema[] =
	"CREATE TABLE IF NOT EXISTS records ("
	" id INTEGER PRIMARY KEY AUTOINCREMENT,"
	" uri TEXT NOT NULL,"
	" app_id TEXT NOT NULL,"
	" feature TEXT NOT NULL,"
	" extra TEXT,"
	" value TEXT,"
	" time INTEGER NOT NULL);";

} // namespace

int openLog(ct::db::Database& db)
{
	std::string path = ct::platform::dataPath("usagelog.db");
	if (path.empty())
		return SQLITE_CANTOPEN;
	int rc = db.open(path, ct::db::OpenMode::ReadWriteCreate, kSchema);
	if (rc == SQLITE_OK)
		rc = db.ensureSchema("records", kSchema);
	if (rc != SQLITE_OK) {
		WERROR("usage log %s unavailable: %s (%d)", path.c_str(), db.errorMessage().c_str(), rc);
		db.close();
	}
	return rc;
}

int readRecords(std::vector<Record>* out)
{
	out->clear();
	std::string path = ct::platform::dataPath("usagelog.db");
	// Opening is skipped only when access confirms ENOENT; any other access error falls through to
	// openLog, which reports it. An empty path reaches openLog and gives SQLITE_CANTOPEN.
	if (!path.empty() && access(path.c_str(), F_OK) != 0 && errno == ENOENT)
		return SQLITE_OK;
	ct::db::Database db;
	int rc = openLog(db);
	if (rc != SQLITE_OK)
		return rc;
	auto st = db.prepare("SELECT id, uri, app_id, feature, extra, value, time FROM records ORDER BY id");
	while ((rc = st.step()) == SQLITE_ROW) {
		out->push_back({st.columnInt64(0), st.columnText(1), st.columnText(2), st.columnText(3),
			st.columnText(4), st.columnText(5), st.columnInt64(6)});
	}
	if (rc == SQLITE_DONE)
		return SQLITE_OK;
	// If the statement never prepared, the prepare status is reported instead of the step code.
	rc = st.valid() ? rc : st.prepareStatus();
	db.noteResult(rc);
	WERROR("usage log %s cannot be read: %s (%d)", db.path().c_str(), db.errorMessage().c_str(), rc);
	// Rows read before the error are discarded, so a caller never gets a partial list.
	out->clear();
	return rc;
}

std::vector<Record> records()
{
	std::vector<Record> result;
	readRecords(&result);
	return result;
}

} // namespace ct::usagelog
