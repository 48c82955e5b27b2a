/*
 * Runs the contacts command-line tool against the test's temporary data directory and checks its
 * output and exit codes. It also checks how the tool reports damaged store files. The fixture
 * skips when the tool path is empty. It closes the vconf and preference stores before and after
 * each test so the test and the tool never work from stale open stores. fillStores puts one record
 * into each store and closes them before any file is damaged.
 */
#include "../vconf/StoreTestSupport.h"
#include "StoreDamage.h"
#include "app_preference.h"
#include "bundle.h"
#include "vconf.h"
#include "velmora_log_manager.h"

#include <gtest/gtest.h>

namespace {

class ContactsCtl : public testing::Test {
protected:
	void SetUp() override
	{
		// Without the tool there is nothing to run, so the test is skipped, not failed.
		if (ct::test::contactsCtlPath().empty())
			GTEST_SKIP() << "CONTACTS_TEST_BIN_DIR is not set";
		vconf_close_store();
		preference_close_store();
	}
	void TearDown() override
	{
		vconf_close_store();
		preference_close_store();
	}

	// Standard output, and error output too when asked.
	std::string run(const std::string& args, int expectedExit = 0, ct::test::CtlErrors errors = ct::test::CtlErrors::Dropped)
	{
		std::string output;
		// A wrong exit code is recorded as a failure, but the output is still returned so the
		// caller can go on.
		EXPECT_EQ(expectedExit, ct::test::runContactsCtl(args, &output, errors)) << args;
		return output;
	}
	// One tool call with the exit code it must give. A null output accepts whatever the tool
	// prints.
	struct Step {
		const char* args;
		int exit = 0;
		const char* output = nullptr; // the whole output, when given
	};
	void runSteps(std::initializer_list<Step> steps)
	{
		for (const Step& step : steps) {
			std::string out = run(step.args, step.exit);
			// When no output is given, out is compared with itself, so only the exit code is
			// checked.
			EXPECT_EQ(step.output ? step.output : out, out) << step.args;
		}
	}
	// A person with a number, a setting, a preference and a usage record, the
	// stores closed so that their files hold everything.
	void fillStores()
	{
		run("contacts add Anna number=0101");
		ASSERT_EQ(VCONF_OK, vconf_set_int("db/test/n", 5));
		ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_int("count", 2));
		// Closed here so the tool and selfcheck read these values from the files.
		vconf_close_store();
		preference_close_store();
		velmora_log_manager_h handle = nullptr;
		ASSERT_EQ(0, velmora_log_manager_create(&handle));
		bundle* b = bundle_create();
		bundle_add_str(b, "app_id", "org.example.contacts");
		bundle_add_str(b, "feature", "CT12");
		// Adds one usage record through the log manager so the usage store is not empty.
		ASSERT_EQ(0, velmora_log_manager_insert(handle, USAGE_LOG_FEATURE_URI, b, 0, 0, nullptr));
		bundle_free(b);
		velmora_log_manager_destroy(handle);
	}
	ct::test::TempDataDir m_dir;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

// One command of every family, on the stores the library writes; changes
// that reach a running program from this tool are the vconf test's.
TEST_F(ContactsCtl, CommandsReadAndWriteTheSameStoresAsTheLibraryAndRefuseBadArguments)
{
	ASSERT_EQ(VCONF_OK, vconf_set_bool("db/test/flag", 1));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "SIM1"));
	// Exit code 3 is expected for a missing key, 1 for blocking a number already blocked in
	// another spelling, and 2 for an unknown subcommand. A number written with dashes matches the
	// one added with spaces.
	runSteps({ { "vconf get db/test/flag", 0, "true\n" }, { "vconf get db/test/none", 3 },
		{ "pref get input_base_addressbook", 0, "SIM1\n" }, { "block add \"+1 555 010 2000\"" },
		{ "block check \"+1-555-010-2000\"", 0, "blocked\n" }, { "block add +15550102000", 1 },
		{ "contacts add Anna Lee number=0101 email=a@x.org", 0, "person 1 contact 1\n" },
		{ "contacts add Cleo", 0, "person 2 contact 2\n" }, { "contacts link 1 2" },
		{ "contacts list", 0, "1\tAnna Lee\t2 contact(s)\n" }, { "contacts delete 1" },
		{ "bin restore 1", 0, "person 1\n" }, { "contacts frobnicate", 2 }, { "sharing network down" },
		{ "sharing", 0, "sharing=off network=down sim1=in sim2=in type=personal privacy=1 fields=none\n" } });
	// Reopening proves that sharing network down reached the stored value 0 for
	// memory/network/status.
	vconf_close_store();
	int value = -1;
	vconf_get_int("memory/network/status", &value);
	EXPECT_EQ(0, value);
}

TEST_F(ContactsCtl, DamagedStoresAreNamedNeverWrittenAndFoundBySelfcheckAsIsAnUnusableFolder)
{
	fillStores();
	// With every store intact, selfcheck reports success.
	EXPECT_TRUE(contains(run("selfcheck"), "all services work"));

	struct Store {
		const char* file;
		const char* table;
		const char* command;
	};
	// Damage carries over between loop passes, so later selfchecks run with several damaged files.
	// Each must still name the current one.
	for (const Store& s : {Store{"contacts.db", "numbers", "contacts add Bert number=0102"},
			 Store{"vconf.db", "entries", "vconf get db/test/n"}, Store{"preferences.db", "entries", "sharing"},
			 Store{"usagelog.db", "records", "usage list"}}) {
		SCOPED_TRACE(s.file);
		ASSERT_TRUE(ct::test::damageTable(m_dir.file(s.file), s.table));
		// The byte copy proves the failing command never wrote to the damaged file.
		const std::string before = ct::test::fileBytes(m_dir.file(s.file));
		std::string out = run(s.command, 1, ct::test::CtlErrors::Kept);
		EXPECT_TRUE(contains(out, "failed: " + m_dir.file(s.file) + " is damaged")) << out;
		EXPECT_EQ(before, ct::test::fileBytes(m_dir.file(s.file)));
		out = run("selfcheck", 1);
		EXPECT_TRUE(contains(out, m_dir.file(s.file) + "  " + m_dir.file(s.file) + " is damaged")) << out;
	}
	// An unusable data folder as a whole also makes selfcheck fail.
	ct::test::UnusableDataDir unusable(m_dir);
	EXPECT_TRUE(contains(run("selfcheck", 1), "some services failed"));
}
