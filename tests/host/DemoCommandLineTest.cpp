/*
 * These tests run the contacts-demo binary as a child process against a temporary data folder.
 * They check its exit code, the messages it prints, and the screenshots it writes. Bad input, such
 * as an unknown person, a path that cannot be written, or a missing or empty resource folder, must
 * end with exit code 1 and a message, not a crash. One test keeps the process running while a
 * second tool changes the same store.
 */
#include "DemoProcess.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

namespace ct::test {
namespace {

TEST(DemoCommandLineTest, ScreenshotOfAPersonIsWrittenAndAnUnknownPersonOrUnwritablePictureIsAFailureNotACrash)
{
	TempDataDir data;
	// The space in the file name checks that shellQuoted keeps the path as one argument.
	std::string person = data.file("person 1.png");
	DemoRun run = runDemo(data.path(), "--person 1 --screenshot " + shellQuoted(person));
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_TRUE(isPng(person));

	run = runDemo(data.path(), "--person 4000 --screenshot " + shellQuoted(data.file("x.png")));
	EXPECT_EQ(1, run.exitCode) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("there is no person 4000")) << run.output;

	// A folder below a regular file cannot exist.
	std::ofstream(data.file("plain")) << "x";
	// The path goes through "plain", which is a regular file, so the picture cannot be written.
	run = runDemo(data.path(), "--screenshot " + shellQuoted(data.file("plain/shot.png")));
	EXPECT_EQ(1, run.exitCode) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("cannot write")) << run.output;
}

TEST(DemoCommandLineTest, AMissingOrEmptyResourceFolderIsAClearFailure)
{
	TempDataDir data, empty;
	// Each run gets the same data folder but a different resource folder: one that does not exist
	// and one that is empty.
	for (const std::string& dir : {data.file("no-such-folder"), empty.path()}) {
		std::string shot = data.file("none.png");
		DemoRun run = runDemo(data.path(), "--person 1 --screenshot " + shellQuoted(shot), "CONTACTS_RES_DIR=" + shellQuoted(dir));
		EXPECT_EQ(1, run.exitCode) << dir << "\n" << run.output;
		EXPECT_NE(std::string::npos, run.output.find("contacts-demo: no resources in " + dir)) << run.output;
		// A failed run must leave no screenshot behind.
		EXPECT_FALSE(std::filesystem::exists(shot));
	}
}

TEST(DemoCommandLineTest, AHeldDetailScreenClosesWhenAnotherProgramDeletesItsPerson)
{
	TempDataDir data;
	// The first run creates the store, so the held run and the delete tool share it.
	ASSERT_EQ(0, runDemo(data.path(), "").exitCode);   // makes the demo store
	std::string shot = data.file("held.png");
	// popen is used in place of runDemo so the output can be read while the process is still
	// running. stderr is thrown away.
	std::string command = "CONTACTS_DATA_DIR=" + shellQuoted(data.path()) + " ELM_ENGINE=buffer " +
		shellQuoted(hostBuildFile("contacts-demo")) + " --person 3 --hold 4 --screenshot " + shellQuoted(shot) + " 2>/dev/null";
	FILE* demo = popen(command.c_str(), "r");
	ASSERT_NE(nullptr, demo);
	std::string output;
	char line[512];
	// find is checked before each fgets, so reading stops at the line that contains "holding" and
	// the demo is still holding.
	while (output.find("holding") == std::string::npos && fgets(line, sizeof(line), demo))
		output += line;
	EXPECT_NE(std::string::npos, output.find("holding CtDetailView")) << output;

	std::string ctl = "CONTACTS_DATA_DIR=" + shellQuoted(data.path()) + " " +
		shellQuoted(hostBuildFile("../tools/contacts-ctl")) + " contacts delete 3 >/dev/null 2>&1";
	EXPECT_EQ(0, system(ctl.c_str()));
	// This reads the rest of the output until the demo exits and its end of the pipe closes.
	while (fgets(line, sizeof(line), demo))
		output += line;
	// pclose returns a wait status, so the exit code has to be taken out through WIFEXITED and
	// WEXITSTATUS.
	int status = pclose(demo);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
	// After its person is deleted, the held screen is expected to give way to the person list.
	EXPECT_NE(std::string::npos, output.find("after holding: PersonListView")) << output;
	EXPECT_TRUE(isPng(shot));
}

TEST(DemoCommandLineTest, ScreensByNameOpenThroughTheLibraryAndAreReadAloud)
{
	TempDataDir data;
	// Every screen by its name is opened the same way by the screens' check.
	DemoRun opened = runDemo(data.path(), "--screen mark-as-default --person 15 --hold 0.2");
	EXPECT_EQ(0, opened.exitCode) << opened.output;
	EXPECT_NE(std::string::npos, opened.output.find("after holding: CtDetailMarkAsDefaultView")) << opened.output;

	// What a screen reader reads (its order and names are the screens' check's).
	DemoRun read = runDemo(data.path(), "--screen detail --person 1 --read-aloud");
	EXPECT_EQ(0, read.exitCode) << read.output;
	// The row's position is used as the start of the next search, so the button must be printed
	// after the row.
	size_t row = read.output.find("list item: Mobile, +49 30 12345678");
	EXPECT_NE(std::string::npos, row) << read.output;
	EXPECT_NE(std::string::npos, read.output.find("push button: Call +49 30 12345678", row)) << read.output;
}

} // namespace
} // namespace ct::test
