/*
 * Tests the store change watcher, which calls its callback from the main loop when the database
 * file changes. Commits of the watcher's own connection are reported only through
 * notifyLocalChange and fold into one call. Commits of other connections and of other processes
 * arrive through file events or through the polling fallback. Once the watcher is destroyed no
 * call arrives, and when its folder goes away it falls back to polling.
 */
#include "SqliteDatabase.h"
#include "StoreChangeWatcher.h"

#include "../vconf/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

using ct::db::Database;
using ct::db::StoreChangeWatcher;
using namespace ct::test;

TEST(StoreChangeWatcher, OwnCommitsCoalesceOtherConnectionsArriveAndNothingComesAfterDeath)
{
	EcoreScope ecore;
	TempDataDir dir;
	Database mine, other;
	ASSERT_EQ(SQLITE_OK, mine.open(dir.file("w.db")));
	ASSERT_EQ(SQLITE_OK, mine.exec("CREATE TABLE t(v INTEGER)"));
	ASSERT_EQ(SQLITE_OK, other.open(dir.file("w.db")));
	int calls = 0;
	auto watcher = std::make_unique<StoreChangeWatcher>(mine, [&] { ++calls; });
	for (int i = 0; i < 5; ++i) {
		mine.exec("INSERT INTO t VALUES(1)");
		watcher->notifyLocalChange();
	}
	// The callback has not run right after the notifications, so calls are delivered from the
	// loop.
	EXPECT_EQ(0, calls) << "delivered synchronously";
	EXPECT_TRUE(pumpUntil([&] { return calls > 0; }));
	other.exec("INSERT INTO t VALUES(2)");
	EXPECT_TRUE(pumpUntil([&] { return calls >= 2; }));
	pumpFor(0.3);
	// The five local notifications gave one call and the other connection's insert one more: 2 in
	// all.
	EXPECT_EQ(2, calls) << "five local commits are one call, the other connection's one more";

	watcher->notifyLocalChange();
	other.exec("INSERT INTO t VALUES(3)");
	// A notification and a foreign commit are still pending when the watcher is destroyed; neither
	// may reach the callback.
	watcher.reset();
	pumpFor(0.3);
	EXPECT_EQ(2, calls);
}

TEST(StoreChangeWatcher, AnotherProcessCommitArrivesThroughFileEventsOrThroughTheFallbackPoll)
{
	for (ct::db::ChangeDetection detection : { ct::db::ChangeDetection::FileEvents, ct::db::ChangeDetection::PollOnly }) {
		EcoreScope ecore;
		TempDataDir dir;
		Database mine;
		ASSERT_EQ(SQLITE_OK, mine.open(dir.file("w.db")));
		ASSERT_EQ(SQLITE_OK, mine.exec("CREATE TABLE t(v INTEGER)"));
		int calls = 0;
		StoreChangeWatcher watcher(mine, [&] { ++calls; }, detection);
		EXPECT_EQ(detection == ct::db::ChangeDetection::FileEvents, watcher.watchesFiles());
		// The child writes through its own connection and ends with _exit, so the parent's objects
		// are not torn down in the child; the parent waits for it before pumping.
		pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0) {
			Database theirs;
			bool ok = theirs.open(dir.file("w.db")) == SQLITE_OK && theirs.exec("INSERT INTO t VALUES(7)") == SQLITE_OK;
			_exit(ok ? 0 : 1);
		}
		int status = 0;
		waitpid(child, &status, 0);
		ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
		EXPECT_TRUE(pumpUntil([&] { return calls > 0; })) << static_cast<int>(detection);
		// Writes of the watcher's own connection are told by notifyLocalChange only.
		calls = 0;
		// An own-connection write without notifyLocalChange must give no call in either detection
		// mode.
		mine.exec("INSERT INTO t VALUES(8)");
		pumpFor(0.2);
		EXPECT_EQ(0, calls) << static_cast<int>(detection);
	}
}

TEST(StoreChangeWatcher, AFolderThatGoesAwayLeavesTheWatcherPollingAndSafeToDelete)
{
	EcoreScope ecore;
	auto dir = std::make_unique<TempDataDir>();
	Database mine;
	ASSERT_EQ(SQLITE_OK, mine.open(dir->file("w.db")));
	ASSERT_EQ(SQLITE_OK, mine.exec("CREATE TABLE t(v INTEGER)"));
	auto watcher = std::make_unique<StoreChangeWatcher>(mine, [] {});
	ASSERT_TRUE(watcher->watchesFiles());
	mine.close();
	dir.reset();
	// Closing the database and removing its folder makes the watcher stop watching files.
	EXPECT_TRUE(pumpUntil([&] { return !watcher->watchesFiles(); }));
	watcher.reset();
	// Pumping after the watcher is gone runs anything the loop still held for it.
	pumpFor(0.1);
}
