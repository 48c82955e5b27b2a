/*
 * Tests the database wrapper built on SQLite. Opening must refuse a foreign or empty file without
 * touching its bytes, and a write cut by an injected failure at any point must leave the table as
 * it was. Cached statements are prepared once and reset by their holder, and a read snapshot
 * inside a transaction must not end it. Creating a file is all or nothing, and a file that fails
 * its check can still be read but is never written. insertTwoRows writes two rows in one
 * Transaction, and countRows reads the row count back.
 */
#include "DataDir.h"
#include "SqliteDatabase.h"
#include "SqliteFaultInjector.h"
#include "StoreDamage.h"
#include "TempDataDir.h"
#include "../vconf/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>

using ct::db::Database;
using ct::db::FaultInjector;
using ct::db::ScopedWriteFailure;
using ct::db::Transaction;

namespace {

// Returns -1 when the count query gives no row, so a failed read never looks like a real count.
int countRows(Database& db)
{
	auto st = db.prepare("SELECT count(*) FROM t");
	return st.step() == SQLITE_ROW ? st.columnInt(0) : -1;
}

// Returns the first code that is not success and skips the commit; the count checks in the
// failed-write test require that such a transaction keeps neither row.
int insertTwoRows(Database& db)
{
	Transaction tx(db);
	if (tx.status() != SQLITE_OK)
		return tx.status();
	for (const char* text : {"first", "second"}) {
		auto st = db.prepare("INSERT INTO t(v) VALUES(?)");
		st.bind(1, text);
		if (int rc = st.run(); rc != SQLITE_DONE)
			return rc;
	}
	return tx.commit();
}

class SqliteDatabase : public testing::Test {
protected:
	// Opens the test file, made with tables t and u when new.
	int openWithTables(Database& db) { return db.open(m_path, ct::db::OpenMode::ReadWriteCreate, kSchema); }

	// Passed to open and expected to run only when open creates the file.
	static constexpr const char* kSchema = "CREATE TABLE t(v TEXT); CREATE TABLE u(v TEXT);";
	ct::test::TempDataDir m_dir;
	const std::string m_path = m_dir.file("t.db");
};

} // namespace

TEST_F(SqliteDatabase, ForeignFilesAndBadPathsAreReportedNotOverwritten)
{
	const std::string foreign = m_dir.file("foreign.db");
	// A file of 8192 'z' bytes must read as NotADatabase and an empty file as Empty; both opens
	// fail with SQLITE_NOTADB and leave the file's bytes as they were.
	for (auto [content, problem] : { std::pair{ std::string(8192, 'z'), ct::db::Problem::NotADatabase },
			 { std::string(), ct::db::Problem::Empty } }) {
		std::ofstream(foreign, std::ios::binary) << content;
		Database db;
		EXPECT_EQ(SQLITE_NOTADB, db.open(foreign, ct::db::OpenMode::ReadWriteCreate, "CREATE TABLE t(v)"));
		EXPECT_FALSE(db.isOpen());
		EXPECT_EQ(problem, db.problem());
		EXPECT_EQ(content, ct::test::fileBytes(foreign));
	}

	const std::string notADir = m_dir.file("plain");
	std::ofstream(notADir) << "x";
	Database db;
	// A path under a plain file cannot be opened, and a folder cannot be made under it either.
	EXPECT_EQ(-13, ct::db::toErrno(db.open(notADir + "/t.db")));
	EXPECT_NE(0, ct::platform::makeDirectories(notADir + "/sub"));
}

TEST_F(SqliteDatabase, EveryFailedWriteLeavesTheTableAsItWas)
{
	Database db;
	ASSERT_EQ(SQLITE_OK, openWithTables(db));
	ASSERT_EQ(SQLITE_OK, insertTwoRows(db));

	// Counting the writes of one save that succeeds gives writesPerSave, the number of places a
	// failure can be injected.
	FaultInjector::resetCount();
	ASSERT_EQ(SQLITE_OK, insertTwoRows(db));
	const int writesPerSave = FaultInjector::writeCount();
	ASSERT_GT(writesPerSave, 0);

	int expected = 4;
	int failures = 0;
	// Failing write n for n from 1 to writesPerSave+1: e.g. with 3 writes per save, n = 1..3 each
	// fail with SQLITE_FULL and leave the count at 4, and n = 4 is past the last write, so that
	// save succeeds and the count becomes 6.
	for (int n = 1; n <= writesPerSave + 1; ++n) {
		int rc;
		{
			ScopedWriteFailure failure(n);
			rc = insertTwoRows(db);
		}
		if (rc == SQLITE_OK) {
			expected += 2;
		} else {
			++failures;
			EXPECT_EQ(SQLITE_FULL, rc) << "write " << n;
		}
		EXPECT_EQ(expected, countRows(db)) << "write " << n;
	}
	EXPECT_EQ(writesPerSave, failures);
	EXPECT_EQ(SQLITE_OK, insertTwoRows(db));
	Database reopened;
	ASSERT_EQ(SQLITE_OK, reopened.open(m_path));
	// A second connection sees every row that was committed, so the successful saves reached the
	// file.
	EXPECT_EQ(expected + 2, countRows(reopened));
}

TEST_F(SqliteDatabase, CachedStatementsAreResetRetriedAfterAFailedPrepareAndLetOthersWrite)
{
	Database db;
	ASSERT_EQ(SQLITE_OK, db.open(m_path));
	const std::string query = "SELECT v FROM t WHERE v = ?";
	// Preparing fails before the table exists, and the cache must try again later instead of
	// keeping the failure.
	EXPECT_FALSE(db.cached(query).valid()); // no table yet
	ASSERT_EQ(SQLITE_OK, db.exec("CREATE TABLE t(v TEXT)"));
	ASSERT_EQ(SQLITE_OK, insertTwoRows(db));
	{
		ct::db::CachedStatement st(db.cached(query));
		ASSERT_TRUE(st->valid());
		EXPECT_EQ(SQLITE_ROW, st->bind(1, "first").step());
		// The second lookup returns the same statement object, so the query was prepared only
		// once.
		EXPECT_EQ(&*st, &db.cached(query)) << "prepared once";
	}
	// The holder reset it: no read stays open to keep a writer waiting, and
	// the old binding is gone.
	Database other;
	ASSERT_EQ(SQLITE_OK, other.open(m_path));
	ASSERT_EQ(SQLITE_OK, insertTwoRows(other));
	// Stepping without a new bind gives no row, which shows the old binding was cleared on reset;
	// the other connection's writes succeeded, so no read was left open.
	EXPECT_EQ(SQLITE_DONE, ct::db::CachedStatement(db.cached(query))->step());
	EXPECT_EQ(4, countRows(db));

	db.close();
	ASSERT_EQ(SQLITE_OK, db.open(m_path));
	// After a close and reopen the cached statement is prepared again and works.
	EXPECT_EQ(SQLITE_ROW, ct::db::CachedStatement(db.cached(query))->bind(1, "second").step());
}

TEST_F(SqliteDatabase, AReadSnapshotNestsInAWriteWithoutEndingIt)
{
	Database reader, writer;
	ASSERT_EQ(SQLITE_OK, openWithTables(reader));
	ASSERT_EQ(SQLITE_OK, writer.open(m_path));
	Transaction tx(reader);
	ASSERT_EQ(SQLITE_OK, tx.status());
	{
		// The snapshot opens and closes inside the transaction; the writer still sees no row until
		// the commit.
		ct::db::ReadSnapshot inside(reader);
		EXPECT_EQ(SQLITE_OK, reader.exec("INSERT INTO t(v) VALUES('third')"));
	}
	EXPECT_EQ(0, countRows(writer));
	EXPECT_EQ(SQLITE_OK, tx.commit()) << "the snapshot did not end the write";
	EXPECT_EQ(1, countRows(writer));
}

TEST_F(SqliteDatabase, ANewFileIsMadeWholeOrNotAtAll)
{
	{
		// The first write fails while the file is being created, so the open itself fails.
		ScopedWriteFailure full(1);
		Database db;
		EXPECT_EQ(-28, ct::db::toErrno(openWithTables(db)));
	}
	struct stat st;
	EXPECT_NE(0, stat(m_path.c_str(), &st)) << "no file left behind for the next open to take for a store";
	// No file was left behind, so a read-only open finds nothing, and a later open creates the
	// file from scratch with empty tables.
	EXPECT_EQ(SQLITE_CANTOPEN, Database().open(m_path, ct::db::OpenMode::ReadOnly));

	Database db;
	ASSERT_EQ(SQLITE_OK, openWithTables(db));
	EXPECT_EQ(0, countRows(db));
}

TEST_F(SqliteDatabase, AFileThatFailsItsQuickCheckIsReadButNeverWritten)
{
	{
		Database db;
		ASSERT_EQ(SQLITE_OK, openWithTables(db));
		ASSERT_EQ(SQLITE_OK, insertTwoRows(db));
	}
	ASSERT_TRUE(ct::test::damageTable(m_path, "t"));
	const std::string before = ct::test::fileBytes(m_path);

	Database db;
	ASSERT_EQ(SQLITE_OK, db.open(m_path));
	// Table u was not damaged and reads as empty.
	EXPECT_EQ(SQLITE_DONE, db.prepare("SELECT v FROM u").step()) << "what is sound still reads";
	Transaction tx(db);
	EXPECT_EQ(SQLITE_CORRUPT, tx.status());
	EXPECT_EQ(ct::db::Problem::Damaged, db.problem());
	// A second Transaction is refused in the same way, and the file's bytes are unchanged after
	// close.
	EXPECT_EQ(SQLITE_CORRUPT, Transaction(db).status()) << "checked once, refused every time";
	db.close();
	EXPECT_EQ(before, ct::test::fileBytes(m_path));
}
