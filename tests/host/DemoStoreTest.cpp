#include "DemoProcess.h"
#include "../platform/contacts_db/ContactsTestSupport.h"

#include "CtCommonAddressbookUtil.h"

#include <sstream>

namespace ct::test {
namespace {

// How many stored records of `uri` satisfy `pred` (-1 when they cannot be read).
int countWhere(const char* uri, const std::function<bool(contacts_record_h)>& pred)
{
	contacts_list_h list = nullptr;
	if (contacts_db_get_all_records(uri, 0, 0, &list) != CONTACTS_ERROR_NONE)
		return -1;
	int count = 0, size = 0;
	contacts_list_get_count(list, &size);
	contacts_list_first(list);
	for (int i = 0; i < size; ++i, contacts_list_next(list)) {
		contacts_record_h record = nullptr;
		contacts_list_get_current_record_p(list, &record);
		count += record && pred(record) ? 1 : 0;
	}
	contacts_list_destroy(list, true);
	return count;
}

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

TEST(DemoStoreTest, HeadlessStartListsTheVariedDemoStoreCreatedOnceAndReopenedWithoutDuplicates)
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

	// What the screens' demonstrations need: favourites, the person of three
	// linked contacts, SIM contacts, picture files that exist.
	int sim = ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	ASSERT_GT(sim, 0);
	using R = contacts_record_h;
	EXPECT_GE(countWhere(_contacts_person._uri, [](R p) { return boolOf(p, _contacts_person.is_favorite); }), 3);
	EXPECT_EQ(1, countWhere(_contacts_person._uri, [](R p) { return intOf(p, _contacts_person.link_count) >= 3; }));
	EXPECT_GE(countWhere(_contacts_contact._uri, [sim](R c) {
		return intOf(c, _contacts_contact.address_book_id) == sim;
	}), 3);
	EXPECT_GE(countWhere(_contacts_person._uri, [](R p) {
		std::string path = strOf(p, _contacts_person.image_thumbnail_path);
		std::error_code ec;
		return !path.empty() && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0;
	}), 6);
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
