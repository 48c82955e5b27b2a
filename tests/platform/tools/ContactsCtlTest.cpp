#include "../vconf/StoreTestSupport.h"
#include "StoreDamage.h"
#include "app_preference.h"
#include "bundle.h"
#include "vconf.h"
#include "velmora_log_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ContactsCtl : public testing::Test {
protected:
	void SetUp() override
	{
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

	std::string run(const std::string& args, int expectedExit = 0)
	{
		std::string output;
		EXPECT_EQ(expectedExit, ct::test::runContactsCtl(args, &output)) << args;
		return output;
	}
	struct Step {
		const char* args;
		int exit = 0;
		const char* output = nullptr; // the whole output, when given
	};
	void runSteps(std::initializer_list<Step> steps)
	{
		for (const Step& step : steps) {
			std::string out = run(step.args, step.exit);
			if (step.output) {
				EXPECT_EQ(step.output, out) << step.args;
			}
		}
	}
	// Standard and error output together.
	std::string runAll(const std::string& args, int expectedExit)
	{
		std::string output;
		EXPECT_EQ(expectedExit, ct::test::runContactsCtl(args, &output, ct::test::CtlErrors::Kept)) << args;
		return output;
	}
	// A person with a number, a setting, a preference and a usage record, the
	// stores closed so that their files hold everything.
	void fillStores()
	{
		run("contacts add Anna number=0101");
		ASSERT_EQ(VCONF_OK, vconf_set_int("db/test/n", 5));
		ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_int("count", 2));
		vconf_close_store();
		preference_close_store();
		velmora_log_manager_h handle = nullptr;
		ASSERT_EQ(0, velmora_log_manager_create(&handle));
		bundle* b = bundle_create();
		bundle_add_str(b, "app_id", "org.example.contacts");
		bundle_add_str(b, "feature", "CT12");
		ASSERT_EQ(0, velmora_log_manager_insert(handle, USAGE_LOG_FEATURE_URI, b, 0, 0, nullptr));
		bundle_free(b);
		velmora_log_manager_destroy(handle);
	}
	ct::test::TempDataDir m_dir;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST_F(ContactsCtl, SelfcheckStartsEveryStoreInTheDataFolderOrFailsWhenItIsUnusable)
{
	std::string out = run("selfcheck");
	EXPECT_TRUE(contains(out, "data folder: " + m_dir.path()));
	for (const char* file : {"vconf.db", "preferences.db", "callblock.db", "usagelog.db"})
		EXPECT_TRUE(contains(out, m_dir.file(file))) << file;
	EXPECT_TRUE(contains(out, "psmode=0 sim1 power=1 region=en_US"));
	EXPECT_TRUE(contains(out, "all services work"));
	ct::test::UnusableDataDir unusable(m_dir);
	EXPECT_TRUE(contains(run("selfcheck", 1), "some services failed"));
}

TEST_F(ContactsCtl, ReadsAndWritesTheSameStoresAsTheLibrary)
{
	// Changes reaching a running program from this tool are the vconf test's.
	ASSERT_EQ(VCONF_OK, vconf_set_bool("db/test/flag", 1));
	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "SIM1"));
	runSteps({ { "vconf get db/menu_widget/regionformat_time1224", 0, "1\n" }, { "vconf get db/test/flag", 0, "true\n" },
		{ "vconf get db/test/none", 3 }, { "vconf unset db/test/flag" }, { "vconf get db/test/flag", 3 },
		{ "pref get input_base_addressbook", 0, "SIM1\n" }, { "pref set count int 12" }, { "pref get count", 0, "12\n" },
		{ "pref remove count" }, { "pref remove count", 3 }, { "block add \"+1 555 010 2000\"" },
		{ "block add +15550102000", 1 }, { "block add 0102" }, { "block list", 0, "+15550102000\n0102\n" },
		{ "block check \"+1-555-010-2000\"", 0, "blocked\n" }, { "block remove 0103", 1 } });
}

TEST_F(ContactsCtl, PersonsAreAddedLinkedAndDeletedAndComeBackFromTheBinWithTheirIds)
{
	runSteps({ { "contacts add Anna Lee number=0101 email=a@x.org", 0, "person 1 contact 1\n" },
		{ "contacts add Bob", 0, "person 2 contact 2\n" }, { "contacts delete 1" }, { "contacts delete 2" },
		{ "contacts list", 0, "" } });
	std::string bin = run("bin list");
	for (const char* line : { "1\tperson 1\t", "\t1 contact(s)\tAnna Lee\n", "2\tperson 2\t" })
		EXPECT_TRUE(contains(bin, line)) << bin;
	runSteps({ { "bin restore 1", 0, "person 1\n" }, { "contacts list", 0, "1\tAnna Lee\t1 contact(s)\n" },
		{ "bin restore 1", 1 }, { "bin purge --older-than 30", 0, "purged 0\n" }, { "bin purge", 0, "purged 1\n" },
		{ "bin list", 0, "" }, { "contacts delete 1" }, { "bin delete 3" }, { "bin delete 3", 1 }, { "bin list", 0, "" },
		{ "contacts add Cleo", 0, "person 3 contact 3\n" }, { "contacts add Dan", 0, "person 4 contact 4\n" },
		{ "contacts link 3 4" }, { "contacts list cle", 0, "3\tCleo\t2 contact(s)\n" }, { "contacts unlink 3 4" },
		{ "contacts delete 1", 3 }, { "contacts delete one", 2 }, { "contacts frobnicate", 2 },
		{ "contacts add Bad book=77", 1 } });
	std::string listed = run("contacts list");
	EXPECT_EQ(2, std::count(listed.begin(), listed.end(), '\n')) << listed;
}

TEST_F(ContactsCtl, SharingSetsNetworkAndSimsFromOutsideAndShowsTheSettings)
{
	preference_set_boolean("profile_sharing_status", true);
	preference_set_boolean("profile_sharing_property_1", true);
	preference_close_store();
	runSteps({ { "sharing network down" }, { "sharing sim 1 out" }, { "sharing sim 2 in" },
		{ "sharing", 0, "sharing=on network=down sim1=out sim2=in type=personal privacy=1 fields=organisation\n" } });
	vconf_close_store();
	int value = -1;
	vconf_get_int("memory/network/status", &value);
	EXPECT_EQ(0, value);
	run("sharing network up");
	EXPECT_TRUE(contains(run("sharing show"), "network=up"));
	runSteps({ { "sharing network sideways", 2 }, { "sharing sim 3 in", 2 }, { "sharing sim 1", 2 }, { "sharing show more", 2 } });
}

TEST_F(ContactsCtl, DamagedStoresAreNamedNeverWrittenAndFoundBySelfcheck)
{
	fillStores();
	EXPECT_TRUE(contains(run("selfcheck"), "all services work"));
	run("vconf get db/test/none", 3);

	struct Store {
		const char* file;
		const char* table;
		const char* command;
	};
	for (const Store& s : {Store{"contacts.db", "numbers", "contacts add Bert number=0102"},
			 Store{"vconf.db", "entries", "vconf get db/test/n"}, Store{"preferences.db", "entries", "sharing"},
			 Store{"usagelog.db", "records", "usage list"}}) {
		SCOPED_TRACE(s.file);
		ASSERT_TRUE(ct::test::damageTable(m_dir.file(s.file), s.table));
		const std::string before = ct::test::fileBytes(m_dir.file(s.file));
		std::string out = runAll(s.command, 1);
		EXPECT_TRUE(contains(out, "failed: " + m_dir.file(s.file) + " is damaged")) << out;
		EXPECT_EQ(before, ct::test::fileBytes(m_dir.file(s.file)));
		out = run("selfcheck", 1);
		EXPECT_TRUE(contains(out, m_dir.file(s.file) + "  " + m_dir.file(s.file) + " is damaged")) << out;
	}
}

TEST_F(ContactsCtl, AFullDiskIsNamedSoAndReadsStillWork)
{
	fillStores();
	setenv("CONTACTS_TEST_FAIL_WRITES_FROM", "1", 1);
	for (const char* args : { "contacts add Bert", "vconf set db/test/n int 6", "pref set count int 3" })
		EXPECT_TRUE(contains(runAll(args, 1), "failed: not enough storage space")) << args;
	EXPECT_TRUE(contains(run("contacts list"), "\tAnna\t"));
	EXPECT_TRUE(contains(run("vcard export 1"), "FN:Anna"));
	EXPECT_TRUE(contains(run("usage list"), "CT12"));
	runSteps({ { "vconf get db/test/n", 0, "5\n" }, { "pref get count", 0, "2\n" }, { "sharing" } });
	unsetenv("CONTACTS_TEST_FAIL_WRITES_FROM");
}
