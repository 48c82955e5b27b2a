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
	EXPECT_EQ("1\n", run("vconf get db/menu_widget/regionformat_time1224"));
	ASSERT_EQ(VCONF_OK, vconf_set_bool("db/test/flag", 1));
	EXPECT_EQ("true\n", run("vconf get db/test/flag"));
	run("vconf get db/test/none", 3);
	run("vconf unset db/test/flag");
	run("vconf get db/test/flag", 3);

	ASSERT_EQ(PREFERENCE_ERROR_NONE, preference_set_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, "SIM1"));
	EXPECT_EQ("SIM1\n", run("pref get input_base_addressbook"));
	run("pref set count int 12");
	EXPECT_EQ("12\n", run("pref get count"));
	run("pref remove count");
	run("pref remove count", 3);

	run("block add \"+1 555 010 2000\"");
	run("block add +15550102000", 1);
	run("block add 0102");
	EXPECT_EQ("+15550102000\n0102\n", run("block list"));
	EXPECT_EQ("blocked\n", run("block check \"+1-555-010-2000\""));
	run("block remove 0103", 1);
}

TEST_F(ContactsCtl, PersonsAreAddedLinkedAndDeletedAndComeBackFromTheBinWithTheirIds)
{
	EXPECT_EQ("person 1 contact 1\n", run("contacts add Anna Lee number=0101 email=a@x.org"));
	EXPECT_EQ("person 2 contact 2\n", run("contacts add Bob"));
	run("contacts delete 1");
	run("contacts delete 2");
	EXPECT_EQ("", run("contacts list"));
	std::string bin = run("bin list");
	EXPECT_TRUE(contains(bin, "1\tperson 1\t")) << bin;
	EXPECT_TRUE(contains(bin, "\t1 contact(s)\tAnna Lee\n")) << bin;
	EXPECT_TRUE(contains(bin, "2\tperson 2\t")) << bin;
	EXPECT_EQ("person 1\n", run("bin restore 1"));
	EXPECT_EQ("1\tAnna Lee\t1 contact(s)\n", run("contacts list"));
	run("bin restore 1", 1);
	EXPECT_EQ("purged 0\n", run("bin purge --older-than 30"));
	EXPECT_EQ("purged 1\n", run("bin purge"));
	EXPECT_EQ("", run("bin list"));
	run("contacts delete 1");
	run("bin delete 3");
	run("bin delete 3", 1);
	EXPECT_EQ("", run("bin list"));

	EXPECT_EQ("person 3 contact 3\n", run("contacts add Cleo"));
	EXPECT_EQ("person 4 contact 4\n", run("contacts add Dan"));
	run("contacts link 3 4");
	EXPECT_EQ("3\tCleo\t2 contact(s)\n", run("contacts list cle"));
	run("contacts unlink 3 4");
	std::string listed = run("contacts list");
	EXPECT_EQ(2, std::count(listed.begin(), listed.end(), '\n')) << listed;
	for (auto [args, exitCode] : {std::pair{"contacts delete 1", 3}, {"contacts delete one", 2}, {"contacts frobnicate", 2},
			 {"contacts add Bad book=77", 1}})
		run(args, exitCode);
}

TEST_F(ContactsCtl, SharingSetsNetworkAndSimsFromOutsideAndShowsTheSettings)
{
	preference_set_boolean("profile_sharing_status", true);
	preference_set_boolean("profile_sharing_property_1", true);
	preference_close_store();
	run("sharing network down");
	run("sharing sim 1 out");
	run("sharing sim 2 in");
	EXPECT_EQ("sharing=on network=down sim1=out sim2=in type=personal privacy=1 fields=organisation\n", run("sharing"));
	vconf_close_store();
	int value = -1;
	vconf_get_int("memory/network/status", &value);
	EXPECT_EQ(0, value);
	run("sharing network up");
	EXPECT_TRUE(contains(run("sharing show"), "network=up"));
	for (const char* args : {"sharing network sideways", "sharing sim 3 in", "sharing sim 1", "sharing show more"})
		run(args, 2);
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
	EXPECT_TRUE(contains(runAll("contacts add Bert", 1), "contacts add failed: not enough storage space"));
	EXPECT_TRUE(contains(runAll("vconf set db/test/n int 6", 1), "failed: not enough storage space"));
	EXPECT_TRUE(contains(runAll("pref set count int 3", 1), "failed: not enough storage space"));
	EXPECT_TRUE(contains(run("contacts list"), "\tAnna\t"));
	EXPECT_TRUE(contains(run("vcard export 1"), "FN:Anna"));
	EXPECT_EQ("5\n", run("vconf get db/test/n"));
	EXPECT_EQ("2\n", run("pref get count"));
	EXPECT_TRUE(contains(run("usage list"), "CT12"));
	run("sharing");
	unsetenv("CONTACTS_TEST_FAIL_WRITES_FROM");
}
