// The commands and the host on stores in trouble, from outside as a person
// meets them: a disk that is really full and a folder that is really
// read-only (a small file system mounted in a private namespace; skipped
// where the system allows none), and a long write of another program.
#include "SqliteDatabase.h"
#include "TempDataDir.h"
#include "../../platform/vconf/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::string binary(const char* relative)
{
	const char* dir = getenv("CONTACTS_TEST_BIN_DIR");
	return std::string(dir ? dir : ".") + "/" + relative;
}

using Outcome = ct::test::CommandRun;

// Runs the command with its error output kept.
Outcome shell(const std::string& command)
{
	return ct::test::runCommand(command + " 2>&1");
}

bool privateMountsWork()
{
	return shell("unshare -Urm true").exitCode == 0;
}

// Runs `steps` (sh, with $CTL and $DEMO) in a private namespace on a 4 MB file
// system at $D that holds a contact, a setting and a preference, after
// `trouble` happened to it. It ends in 99 without a mount, in 98 without
// the contact, setting or preference.
Outcome onSmallFileSystem(const std::string& trouble, const std::string& steps)
{
	ct::test::TempDataDir dir;
	std::string mountPoint = dir.file("mounted");
	std::string scriptFile = dir.file("probe.sh");
	FILE* script = fopen(scriptFile.c_str(), "w");
	if (!script)
		return {};
	fprintf(script, "set -u\nmkdir -p %s\nD=%s\nCTL=%s\nDEMO=%s\nexport CONTACTS_DATA_DIR=$D ELM_ENGINE=buffer\n"
		"mount -t tmpfs -o size=4m tmpfs $D || exit 99\n"
		"$CTL contacts add Anna number=0101 >/dev/null && $CTL vconf set db/test/n int 5 "
		"&& $CTL pref set count int 2 || exit 98\n%s\n%s\n",
		mountPoint.c_str(), mountPoint.c_str(), binary("tools/contacts-ctl").c_str(),
		binary("host/contacts-demo").c_str(), trouble.c_str(), steps.c_str());
	fclose(script);
	return shell("unshare -Urm sh " + scriptFile);
}

bool contains(const std::string& text, const std::string& part)
{
	return text.find(part) != std::string::npos;
}

} // namespace

TEST(StoreProbes, OnAFullDiskReadsWorkAndWritesSayThereIsNotEnoughStorageSpace)
{
	if (!privateMountsWork())
		GTEST_SKIP() << "no private mounts here";
	Outcome run = onSmallFileSystem("cat /dev/zero > $D/filler 2>/dev/null",
		"echo list; $CTL contacts list; echo rc=$?; "
		"echo export; $CTL vcard export 1; echo rc=$?; "
		"echo get; $CTL vconf get db/test/n; echo rc=$?; "
		"echo pref; $CTL pref get count; echo rc=$?; "
		"echo add; $CTL contacts add Bert; echo rc=$?; "
		"echo set; $CTL vconf set db/test/n int 6; echo rc=$?; "
		"echo demo; $DEMO; echo rc=$?");
	ASSERT_LT(run.exitCode, 98) << run.output;
	for (const char* expected : {"list\n1\tAnna\t1 contact(s)\nrc=0", "FN:Anna", "get\n5\nrc=0", "\n2\nrc=0",
			 "contacts add failed: not enough storage space\nrc=1", "failed: not enough storage space\nrc=1"})
		EXPECT_TRUE(contains(run.output, expected)) << expected << "\n" << run.output;
	EXPECT_TRUE(contains(run.output.substr(run.output.find("demo\n")), "rc=0")) << run.output;
}

TEST(StoreProbes, InAReadOnlyFolderReadsThatCannotBeMadeFailInsteadOfAnsweringDefaults)
{
	if (!privateMountsWork())
		GTEST_SKIP() << "no private mounts here";
	Outcome run = onSmallFileSystem("mount -o remount,ro $D",
		"echo get; $CTL vconf get db/test/n; echo rc=$?; "
		"echo pref; $CTL pref get count; echo rc=$?; "
		"echo sharing; $CTL sharing; echo rc=$?; "
		"echo add; $CTL contacts add Bert; echo rc=$?");
	ASSERT_LT(run.exitCode, 98) << run.output;
	// Either read (SQLite may manage) or a failure (1), never "not there" (3)
	// or the defaults.
	for (const char* wrong : {"no such key", "no such preference", "sharing=off", "rc=3"})
		EXPECT_FALSE(contains(run.output, wrong)) << wrong << "\n" << run.output;
	EXPECT_TRUE(contains(run.output, "add\n")) << run.output;
	EXPECT_FALSE(contains(run.output.substr(run.output.find("add\n")), "rc=0")) << run.output;
}

TEST(StoreProbes, ListExportAndTheHostReadBesideAnotherProgramsLongWrite)
{
	ct::test::TempDataDir dir;
	const std::string env = "CONTACTS_DATA_DIR=" + dir.path() + " ELM_ENGINE=buffer ";
	const std::string ctl = env + binary("tools/contacts-ctl");
	ASSERT_EQ(0, shell(ctl + " contacts add Anna").exitCode);
	ct::db::Database writer;
	ASSERT_EQ(SQLITE_OK, writer.open(dir.file("contacts.db")));
	ct::db::Transaction write(writer);
	ASSERT_EQ(SQLITE_OK, write.status());
	ASSERT_EQ(SQLITE_OK, writer.exec("UPDATE meta SET value = value + 1 WHERE key = 'version'"));
	Outcome list = shell(ctl + " contacts list");
	EXPECT_EQ(0, list.exitCode) << list.output;
	EXPECT_TRUE(contains(list.output, "\tAnna\t")) << list.output;
	Outcome exported = shell(ctl + " vcard export 1");
	EXPECT_TRUE(contains(exported.output, "FN:Anna")) << exported.output;
	Outcome host = shell(env + binary("host/contacts-demo") + " --person 1 --screenshot " + dir.file("anna.png"));
	EXPECT_EQ(0, host.exitCode) << host.output;
}
