#include "DemoProcess.h"
#include "../platform/contacts_db/ContactsTestSupport.h"

#include <sstream>

namespace ct::test {
namespace {

// The "id<TAB>name" lines of the person list the demo prints.
std::vector<std::string> personLines(const std::string& output)
{
	std::vector<std::string> lines;
	std::istringstream in(output);
	std::string line;
	while (std::getline(in, line)) {
		size_t tab = line.find('\t');
		if (tab != std::string::npos && tab > 0 && line.find_first_not_of("0123456789") == tab)
			lines.push_back(line);
	}
	return lines;
}

TEST(DemoStoreTest, HeadlessStartListsTheDemoStoreCreatedOnceAndReopenedWithoutDuplicates)
{
	TempDataDir data;
	DemoRun first = runDemo(data.path(), "");
	ASSERT_EQ(0, first.exitCode) << first.output;
	for (const char* expected : {"(demo store created)", "Anna Müller", "Taxi"})
		EXPECT_NE(std::string::npos, first.output.find(expected)) << expected << "\n" << first.output;
	DemoRun second = runDemo(data.path(), "");
	ASSERT_EQ(0, second.exitCode) << second.output;
	EXPECT_EQ(std::string::npos, second.output.find("(demo store created)"));

	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	int persons = 0;
	contacts_db_get_count(_contacts_person._uri, &persons);
	EXPECT_GE(persons, 25);
	EXPECT_LE(persons, 35);
	EXPECT_NE(std::string::npos, second.output.find(std::to_string(persons) + " persons"));
	// Same persons, same order: the list of the first run is the list of the second.
	EXPECT_EQ(personLines(first.output), personLines(second.output));
	EXPECT_EQ(persons, (int)personLines(second.output).size());
	// What the flows need of it (favourites, linked contacts, SIM contacts,
	// pictures) fails there.
	contacts_disconnect();
}

TEST(DemoStoreTest, AnEmptyStoreFileIsReportedAndNeverFilledWithTheDemoPersons)
{
	TempDataDir data;
	std::ofstream(data.file("contacts.db"), std::ios::binary);
	DemoRun run = runDemo(data.path(), "");
	EXPECT_EQ(1, run.exitCode) << run.output;
	EXPECT_NE(std::string::npos, run.output.find(data.file("contacts.db") + " is empty (0 bytes)")) << run.output;
	EXPECT_EQ(std::string::npos, run.output.find("(demo store created)"));
	EXPECT_EQ(0u, std::filesystem::file_size(data.file("contacts.db")));
}

} // namespace
} // namespace ct::test
