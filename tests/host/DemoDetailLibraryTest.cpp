/*
 * This test points CONTACTS_DETAILS_LIBRARY at a shared library from the host build folder and
 * checks that detail screens come from it. It checks that the library's call request reaches the
 * demo's handler and that factories missing from the library are only logged. With a library that
 * cannot be loaded, opening a person must fail with exit code 1, while the plain person list still
 * renders.
 */
#include "DemoProcess.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

namespace ct::test {
namespace {

TEST(DemoDetailLibraryTest, DetailScreensComeFromTheLoadedLibraryItsRequestsReachTheDemoHandlersAndAMissingOneIsRefused)
{
	TempDataDir data;
	std::string library = hostBuildFile("libcontacts-demo-stand-in-details.so");
	// The info log level makes the library's handler and export messages appear in the output.
	std::string standIn = "CONTACTS_LOG_LEVEL=info CONTACTS_DETAILS_LIBRARY=" + shellQuoted(library);
	std::string shot = data.file("person.png");
	DemoRun run = runDemo(data.path(), "--person 2 --screenshot " + shellQuoted(shot), standIn);
	ASSERT_EQ(0, run.exitCode) << run.output;
	EXPECT_TRUE(isPng(shot));
	EXPECT_EQ(std::string::npos, run.output.find("no detail screen")) << run.output;
	// The stand-in's call request was answered by the demo's phone.
	EXPECT_NE(std::string::npos, run.output.find("demo handler: Call: tel:+person2")) << run.output;
	// Factories the library lacks are named, not fatal.
	EXPECT_NE(std::string::npos, run.output.find("createCtInputView is not exported")) << run.output;
	// createCtDetailView must be found in the library; only absent factories are reported.
	EXPECT_EQ(std::string::npos, run.output.find("createCtDetailView is not exported")) << run.output;

	// An unloadable library leaves the person list and refuses its screens.
	std::string missing = "CONTACTS_DETAILS_LIBRARY=" + shellQuoted(data.file("missing.so"));
	// dlopen fails on a file that does not exist, so a detail screen cannot be opened.
	run = runDemo(data.path(), "--person 1 --screenshot " + shellQuoted(data.file("p.png")), missing);
	EXPECT_EQ(1, run.exitCode) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("dlopen(")) << run.output;
	EXPECT_NE(std::string::npos, run.output.find("the detail screen is not part of this build")) << run.output;

	// Without --person the demo only shows the list, which needs no library, so it succeeds.
	run = runDemo(data.path(), "--screenshot " + shellQuoted(data.file("list.png")), missing);
	EXPECT_EQ(0, run.exitCode) << run.output;
	EXPECT_TRUE(isPng(data.file("list.png")));
}

} // namespace
} // namespace ct::test
