/*
 * Tests the vconf key-value store, which keeps its values in a SQLite file named vconf.db inside a
 * temporary data folder. The tests cover argument checks, values that persist after the store is
 * closed, injected write failures, a folder that cannot be used, garbage store files, and change
 * callbacks. The callbacks are delivered on the Ecore main loop, including for writes made from
 * another thread and from a separate contacts-ctl process. The fixture closes the store before and
 * after each test, so each test reopens it from its own folder. Recorder and recordCb keep the
 * name and the int or string value of every notification.
 */
#include "vconf.h"

#include "SqliteDatabase.h"
#include "SqliteFaultInjector.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using namespace ct::test;

namespace {

// The string from vconf_get_str is released with free; a null result becomes "<null>", so a
// missing key compares as its own text.
std::string getString(const char* key)
{
	std::unique_ptr<char, decltype(&free)> value(vconf_get_str(key), free);
	return value ? value.get() : "<null>";
}

// Starts at -999, so a failed read that leaves the value untouched stays visible; the failing key
// is added to the message.
int getInt(const char* key)
{
	int value = -999;
	EXPECT_EQ(VCONF_OK, vconf_get_int(key, &value)) << key;
	return value;
}

class Vconf : public testing::Test {
protected:
	// Closing the store before each test makes the next call open the file in this test's own
	// folder.
	void SetUp() override { vconf_close_store(); }
	void TearDown() override { vconf_close_store(); }

	TempDataDir m_dir;
	EcoreScope m_ecore;
};

// Every call adds a name, but a value is added only to the list matching the node's type, so
// calls() counts all notifications.
struct Recorder {
	std::vector<std::string> names;
	std::vector<int> ints;
	std::vector<std::string> strings;
	int calls() const { return static_cast<int>(names.size()); }
};

void recordCb(keynode_t* node, void* data)
{
	auto* recorder = static_cast<Recorder*>(data);
	recorder->names.push_back(vconf_keynode_get_name(node));
	if (vconf_keynode_get_type(node) == VCONF_TYPE_INT)
		recorder->ints.push_back(vconf_keynode_get_int(node));
	if (vconf_keynode_get_type(node) == VCONF_TYPE_STRING)
		recorder->strings.push_back(vconf_keynode_get_str(node));
}

} // namespace

TEST_F(Vconf, UnknownKeysWrongTypesAndBadValuesAreReportedWithoutWriting)
{
	// A failed read must leave the output at 7.
	int value = 7;
	EXPECT_EQ(VCONF_ERROR_FILE_NO_ENT, vconf_get_int("db/unknown/key", &value));
	EXPECT_EQ(7, value);
	// REGIONFORMAT holds a string and PSMODE an int, so reading them as int or bool is a type
	// mismatch.
	EXPECT_EQ(VCONF_ERROR_WRONG_TYPE, vconf_get_int(VCONFKEY_REGIONFORMAT, &value));
	EXPECT_EQ(VCONF_ERROR_WRONG_TYPE, vconf_get_bool(VCONFKEY_SETAPPL_PSMODE, &value));
	for (const char* key : { "db/unknown/key", VCONFKEY_SETAPPL_PSMODE, static_cast<const char*>(nullptr) })
		EXPECT_EQ(nullptr, vconf_get_str(key)) << (key ? key : "null");
	EXPECT_EQ(VCONF_TYPE_NONE, vconf_get_type(nullptr));
	EXPECT_EQ(VCONF_ERROR_INVALID_PARAMETER, vconf_get_int(nullptr, &value));
	EXPECT_EQ(VCONF_ERROR_INVALID_PARAMETER, vconf_get_int(VCONFKEY_SETAPPL_PSMODE, nullptr));
	// The limits go by length: a key of 257 characters is refused and one of 256 is accepted; a
	// value of 4097 characters is refused and one of 4096 is stored whole.
	std::string longKey(257, 'k'), longValue(4097, 'v');
	for (const char* key : { "", longKey.c_str(), "db/test/\xff\xfe" })
		EXPECT_EQ(VCONF_ERROR_INVALID_PARAMETER, vconf_set_int(key, 1));
	EXPECT_EQ(VCONF_OK, vconf_set_int(longKey.substr(1).c_str(), 1));

	// "before" must survive each refused write that follows.
	ASSERT_EQ(VCONF_OK, vconf_set_str("db/test/name", "before"));
	for (const char* bad : { static_cast<const char*>(nullptr), longValue.c_str(), "\xc3\x28" })
		EXPECT_EQ(VCONF_ERROR_INVALID_PARAMETER, vconf_set_str("db/test/name", bad));
	EXPECT_EQ("before", getString("db/test/name"));
	EXPECT_EQ(VCONF_OK, vconf_set_str("db/test/name", longValue.substr(1).c_str()));
	EXPECT_EQ(4096u, getString("db/test/name").size());
	// Reading a default does not write it.
	EXPECT_EQ(VCONF_ERROR_FILE_NO_ENT, vconf_unset(VCONFKEY_SETAPPL_PSMODE));

	EXPECT_EQ(VCONF_ERROR_INVALID_PARAMETER, vconf_notify_key_changed("db/test/name", nullptr, nullptr));
	EXPECT_EQ(VCONF_ERROR_INVALID_PARAMETER, vconf_notify_key_changed(nullptr, recordCb, nullptr));
	EXPECT_EQ(VCONF_TYPE_NONE, vconf_keynode_get_type(nullptr));
	EXPECT_EQ(nullptr, vconf_keynode_get_name(nullptr));
}

TEST_F(Vconf, ValuesSurviveReopenAFailedWriteKeepsThePreviousValueAndReadsNeedNoLockNorRoom)
{
	ASSERT_EQ(VCONF_OK, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1));
	ASSERT_EQ(VCONF_OK, vconf_set_str(VCONFKEY_SETAPPL_SIM1_NAME, "Work \xe2\x98\x8e"));
	ASSERT_EQ(VCONF_OK, vconf_set_bool("db/test/flag", 1));
	{
		// Inside this scope, both updating an existing key and creating a new one report no space.
		ct::db::ScopedWriteFailure diskFull(1);
		EXPECT_EQ(VCONF_ERROR_FILE_NO_SPACE, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0));
		EXPECT_EQ(VCONF_ERROR_FILE_NO_SPACE, vconf_set_str("db/test/new", "x"));
	}
	// Closing the store makes the reads below come from the file rather than from an open
	// connection.
	vconf_close_store();
	int flag = 0;
	EXPECT_EQ(VCONF_OK, vconf_get_bool("db/test/flag", &flag));
	EXPECT_EQ(1, flag);
	EXPECT_EQ(1, getInt(VCONFKEY_SETAPPL_PSMODE));
	EXPECT_EQ(nullptr, vconf_get_str("db/test/new"));
	EXPECT_EQ("Work \xe2\x98\x8e", getString(VCONFKEY_SETAPPL_SIM1_NAME));
	vconf_close_store();

	// Reads need no write lock (another program in the middle of a long
	// write) and no room on the disk.
	ct::db::Database writer;
	// A second connection holds an open write transaction on the same file while writes are also
	// made to fail; the read must still return the committed 1.
	ASSERT_EQ(SQLITE_OK, writer.open(m_dir.file("vconf.db")));
	ct::db::Transaction write(writer);
	ASSERT_EQ(SQLITE_OK, writer.exec("UPDATE entries SET seq = seq + 1"));
	ct::db::ScopedWriteFailure diskFull(1);
	EXPECT_EQ(1, getInt(VCONFKEY_SETAPPL_PSMODE));
}

TEST_F(Vconf, UnusableFolderOrGarbageStoreIsAnErrorAndTheFileIsLeftAlone)
{
	int value = 0;
	{
		// While the folder is unusable, both set and get report a permission error, and a string
		// read returns null.
		UnusableDataDir unusable(m_dir);
		EXPECT_EQ(VCONF_ERROR_FILE_PERM, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1));
		EXPECT_EQ(VCONF_ERROR_FILE_PERM, vconf_get_int(VCONFKEY_SETAPPL_PSMODE, &value));
		EXPECT_EQ(nullptr, vconf_get_str(VCONFKEY_REGIONFORMAT));
	}
	// An empty file is no store either: it is not filled with a new one.
	for (const std::string& garbage : { std::string(8192, 'g'), std::string() }) {
		// Closing the store makes the next call reopen the file that was just overwritten.
		vconf_close_store();
		std::ofstream(m_dir.file("vconf.db"), std::ios::binary | std::ios::trunc) << garbage;
		EXPECT_EQ(VCONF_ERROR, vconf_get_int(VCONFKEY_SETAPPL_PSMODE, &value));
		EXPECT_EQ(VCONF_ERROR, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1));
		// Neither the refused read nor the refused write may change the file, not even the empty
		// one.
		EXPECT_EQ(garbage, fileBytes(m_dir.file("vconf.db")));
	}
}

namespace {

// Global, because removedCb is registered with null user data.
Recorder g_removed;

void removedCb(keynode_t* node, void*)
{
	recordCb(node, &g_removed);
}

// While it is being delivered, it unregisters both removedCb and itself for the key, so neither
// runs for any later change.
void removeOthersCb(keynode_t* node, void* data)
{
	recordCb(node, data);
	vconf_ignore_key_changed(vconf_keynode_get_name(node), removedCb);
	vconf_ignore_key_changed(vconf_keynode_get_name(node), removeOthersCb);
}

} // namespace

TEST_F(Vconf, CallbacksSeeOwnChangesOnTheMainLoopAndFollowTheStoreToANewFolder)
{
	Recorder first, second;
	ASSERT_EQ(VCONF_OK, vconf_notify_key_changed(VCONFKEY_SETAPPL_PSMODE, recordCb, &first));
	// Registering the same pair again only replaces its user data.
	ASSERT_EQ(VCONF_OK, vconf_notify_key_changed(VCONFKEY_SETAPPL_PSMODE, recordCb, &second));
	ASSERT_EQ(VCONF_OK, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1));
	// Delivery is deferred until the main loop runs.
	EXPECT_TRUE(second.ints.empty()) << "delivered before the main loop ran";
	ASSERT_TRUE(pumpUntil([&] { return !second.ints.empty(); }));
	EXPECT_TRUE(first.names.empty());
	EXPECT_EQ(std::vector<std::string>{VCONFKEY_SETAPPL_PSMODE}, second.names);
	// Removing the key tells the callback it went back to its default.
	ASSERT_EQ(VCONF_OK, vconf_unset(VCONFKEY_SETAPPL_PSMODE));
	// After the unset, ints become {1, 0}, because the notification carries the default value.
	ASSERT_TRUE(pumpUntil([&] { return second.ints.size() == 2; }));
	{
		// A new folder replaces the store, and registered callbacks still fire for writes to the
		// new store.
		TempDataDir other;
		EXPECT_EQ(0, getInt(VCONFKEY_SETAPPL_PSMODE)) << "the new folder starts from the defaults";
		ASSERT_EQ(VCONF_OK, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 1));
		ASSERT_TRUE(pumpUntil([&] { return second.ints.size() == 3; }));
	}
	// The values come from the first set, the unset back to the default, and the set in the new
	// folder.
	EXPECT_EQ((std::vector<int>{ 1, 0, 1 }), second.ints);

	// Other keys do not call it, nor does the key once ignored.
	ASSERT_EQ(VCONF_OK, vconf_set_int(VCONFKEY_SETAPPL_SIM1_ICON, 3));
	ASSERT_EQ(VCONF_OK, vconf_ignore_key_changed(VCONFKEY_SETAPPL_PSMODE, recordCb));
	// The pair has already been removed, so a second removal is an error.
	EXPECT_EQ(VCONF_ERROR, vconf_ignore_key_changed(VCONFKEY_SETAPPL_PSMODE, recordCb));
	ASSERT_EQ(VCONF_OK, vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0));
	pumpFor(0.3);
	// Neither the write to SIM1_ICON nor the write after the ignore added a call.
	EXPECT_EQ(3, second.calls());

	// A callback removed by another one during delivery is not called.
	Recorder remover;
	ASSERT_EQ(VCONF_OK, vconf_notify_key_changed(VCONFKEY_REGIONFORMAT, removeOthersCb, &remover));
	ASSERT_EQ(VCONF_OK, vconf_notify_key_changed(VCONFKEY_REGIONFORMAT, removedCb, nullptr));
	ASSERT_EQ(VCONF_OK, vconf_set_str(VCONFKEY_REGIONFORMAT, "de_DE"));
	ASSERT_TRUE(pumpUntil([&] { return remover.calls() == 1; }));
	ASSERT_EQ(VCONF_OK, vconf_set_str(VCONFKEY_REGIONFORMAT, "fr_FR"));
	pumpFor(0.3);
	EXPECT_EQ(1, remover.calls());
	EXPECT_EQ(0, g_removed.calls());
}

TEST_F(Vconf, WritesFromAnotherThreadOrProcessAreDeliveredOnTheMainLoop)
{
	Recorder recorder;
	// Static, so the lambda without captures converts to a plain callback pointer and can still
	// record the thread.
	static std::thread::id deliveredOn;
	auto threadCb = [](keynode_t* node, void* data) {
		deliveredOn = std::this_thread::get_id();
		recordCb(node, data);
	};
	ASSERT_EQ(VCONF_OK, vconf_notify_key_changed(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, threadCb, &recorder));
	int result = -1;
	// The write comes from another thread, but the callback must run on this main-loop thread.
	std::thread([&] { result = vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, 0); }).join();
	ASSERT_EQ(VCONF_OK, result);
	ASSERT_TRUE(pumpUntil([&] { return !recorder.ints.empty(); }));
	EXPECT_EQ(0, recorder.ints[0]);
	EXPECT_EQ(std::this_thread::get_id(), deliveredOn);
	vconf_ignore_key_changed(VCONFKEY_TELEPHONY_SIM_POWER_STATE2, threadCb);

	if (contactsCtlPath().empty())
		GTEST_SKIP() << "CONTACTS_TEST_BIN_DIR is not set";
	ASSERT_EQ(VCONF_OK, vconf_notify_key_changed(VCONFKEY_SETAPPL_SIM1_NAME, recordCb, &recorder));
	// A write from another process must still reach this process's callback.
	ASSERT_EQ(0, runContactsCtl("vconf set db/setting/sim1_name string Travel"));
	ASSERT_TRUE(pumpUntil([&] { return !recorder.strings.empty(); }));
	EXPECT_EQ("Travel", recorder.strings[0]);
	EXPECT_EQ("Travel", getString(VCONFKEY_SETAPPL_SIM1_NAME));
	vconf_ignore_key_changed(VCONFKEY_SETAPPL_SIM1_NAME, recordCb);
}
