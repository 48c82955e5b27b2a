// The editable contact in memory: type tables, next types, name splits and
// composed texts, addresses, bad texts.
#include "CtInputData.h"
#include "InputTestStore.h"

#include <glib.h>

using namespace ct::test;
using namespace CtDataType;

namespace {

class CtInputDataFieldsTest : public InputStoreTest {
protected:
	// The store is set up before the contact object is built, and torn down only after it is
	// destroyed, so the object never outlives the store it works against.
	void SetUp() override
	{
		InputStoreTest::SetUp();
		// A null record gives a new, empty contact that is not yet stored, which every test in
		// this fixture starts from.
		m_data = std::make_unique<CtInputData>(nullptr);
	}
	void TearDown() override
	{
		m_data.reset();
		InputStoreTest::TearDown();
	}

	// "prefix|first|middle|last|suffix" of the edited name.
	std::string nameParts()
	{
		// str() turns an unset part into "<null>", so the split table can tell an empty part from
		// a missing one.
		return str(m_data->getPrefixName()) + "|" + str(m_data->getFirstName()) + "|" + str(m_data->getMiddleName())
			+ "|" + str(m_data->getLastName()) + "|" + str(m_data->getSuffixName());
	}

	std::unique_ptr<CtInputData> m_data;
};

} // namespace

// The helpers map between type bit values and menu row positions; these checks pin both
// directions, including values outside the tables.
TEST(CtDataTypeTables, NumberAndMessengerPositionsBothWays)
{
	// Past the tables the type is the index itself; the jabber row sits on the custom one.
	EXPECT_EQ(numberTypeByIndex(-3), -3);
	EXPECT_EQ(messengerTypeByIndex(-1), -1);
	// The same index 5 maps to 9 once the jabber type is given as the second argument.
	EXPECT_EQ(messengerTypeByIndex(5, CONTACTS_MESSENGER_TYPE_JABBER), 9);

	// Custom bit first, cell before voice; unknown bits are custom.
	const std::pair<int, int> numberIndexes[] = {{1 | 64, 9}, {64 | 8, 2}, {10, 4}, {12, 3}, {8, 2}, {18, 7},
		{20, 6}, {16, 2}, {128, 8}, {1 << 29, 5}, {2, 4}, {4, 3}, {0, 9}, {1 << 12, 9}};
	// Each pair is {type bits, expected row}; streaming the type makes a failing case name its
	// input.
	for (const auto& [type, index] : numberIndexes)
		EXPECT_EQ(numberIndexByType(type), index) << type;
	// Plain 8 maps to row 2 in the table above, but to 9 once 9 is passed as the second argument.
	EXPECT_EQ(numberIndexByType(8, 9), 9); // the profile's rule for plain voice and fax
	const std::pair<int, int> messengerIndexes[] = {{1, 0}, {2, 5}, {4, 2}, {6, 6}, {7, 1}, {8, 4}, {10, 3},
		{3, 7}, {5, 7}, {9, 7}, {0, 7}, {11, 7}};
	for (const auto& [type, index] : messengerIndexes)
		EXPECT_EQ(messengerIndexByType(type), index) << type;
	// Type 2 maps to row 5 by default and to the given 7 here.
	EXPECT_EQ(messengerIndexByType(2, 7), 7);
}

TEST(CtDataTypeTables, NextTypes)
{
	std::vector<int> allRelationships;
	// Every relationship type from 1 to 14 is taken; the helper then answers 14.
	for (int t = 1; t <= 14; ++t)
		allRelationships.push_back(t);
	const std::vector<int> sixMessengers = {7, 4, 10, 8, 2, 6};
	// {what the helper gives, what it should give}
	const std::pair<int, int> cases[] = {{nextNumberType({}), 64}, {nextNumberType({64, 12, 10}), 1 << 29},
		{nextNumberType({64, 12, 10, 1 << 29, 20, 18, 128}), 0}, {nextNumberType({64, 12, 10, 1 << 29, 20, 18}), 128},
		{nextHomeWorkType({}), 2}, {nextHomeWorkType({2 | 1}), 4}, {nextHomeWorkType({6}), 0},
		{nextEventType({}), 2}, {nextEventType({2}), 3}, {nextEventType({3, 2}), 0}, {nextEventType({3}), 2},
		{nextRelationshipType({}), 1}, {nextRelationshipType({1, 2, 0, 15, -4}), 3},
		{nextRelationshipType(allRelationships), 14}, {nextMessengerType({}), 7}, {nextMessengerType({7, 4}), 10},
		{nextMessengerType(sixMessengers), 9}, {nextMessengerType(sixMessengers, CONTACTS_MESSENGER_TYPE_CUSTOM), 1},
		{nextMessengerType({7, 4, 10, 8, 9, 6}, kContactMessengerMenu), 2}};
	// Each case pairs what a helper returned with the expected value. Adding 128 to the six taken
	// number types turns the answer from 128 to 0. Relationship values 0, 15 and -4 are outside
	// the 1 to 14 range, so they do not block 3.
	for (size_t i = 0; i < std::size(cases); ++i)
		EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
}

// Each added child is given the type the matching next-type helper picks from the types already in
// use.
TEST_F(CtInputDataFieldsTest, AddedChildrenTakeTheNextFreeType)
{
	for (const char* n : {"1", "2", "3"})
		m_data->addNumber(n);
	// After three numbers the fourth gets 1 << 29, the same answer nextNumberType gives for {64,
	// 12, 10} in the table test.
	contacts_record_h fourth = m_data->addNumber("4");
	EXPECT_EQ(m_data->getDataType(fourth, _contacts_number.type), 1 << 29);

	// {e-mail added, next e-mail, event added, next event, relationship added, messenger added, next address}
	EXPECT_EQ((std::vector<int>{2, 4, 2, 3, 1, 7, 2}), (std::vector<int>{
		m_data->getDataType(m_data->addEmail("a@x"), _contacts_email.type), m_data->getNextEmailType(),
		m_data->getDataType(m_data->addEvent(20010203), _contacts_event.type), m_data->getNextEventType(),
		m_data->getDataType(m_data->addRelationship("Bo"), _contacts_relationship.type),
		m_data->getDataType(m_data->addMessenger("im"), _contacts_messenger.type), m_data->getNextAddressType()}));

	// Removing the fourth number frees its type, so the next number would take 1 << 29 again.
	EXPECT_EQ(m_data->removeNumber(fourth), 0);
	EXPECT_EQ(m_data->getNextNumberType(), 1 << 29);
	// A null record is refused with a nonzero result.
	EXPECT_NE(m_data->removeNumber(nullptr), 0);
}

// The full name is split from the end: text after the first comma is the suffix, then the last
// word, then one middle word, and any remaining words go to first.
TEST_F(CtInputDataFieldsTest, FullNameSplitsFromTheBackAndPhoneticNameFromTheFront)
{
	// The prefix set before goes with the old name.
	m_data->setPrefixName("Dr.");
	// {typed, "prefix|first|middle|last|suffix", shown}
	const std::tuple<const char*, const char*, const char*> splits[] = {{"Anna Maria Lopez Diaz, Jr. PhD", "<null>|Anna Maria|Lopez|Diaz|Jr. PhD", "Anna Maria Lopez Diaz, Jr. PhD"},
		{",Jr", "<null>|<null>|<null>|<null>|Jr", "Jr"}, {"  Kim   Lee  ", "<null>|Kim|<null>|Lee|<null>", "Kim Lee"},
		{"Cher, a, b", "<null>|Cher|<null>|<null>|a, b", "Cher, a, b"}};
	// Traces: "Anna Maria Lopez Diaz" gives last Diaz, middle Lopez and first "Anna Maria". ",Jr"
	// has nothing before the comma, so only the suffix is set. Runs of spaces are collapsed, so
	// "Kim Lee" gets no middle name. In "Cher, a, b" the later comma stays inside the suffix.
	for (const auto& [full, parts, shown] : splits) {
		ASSERT_EQ(m_data->setFullName(full), 0);
		EXPECT_EQ(nameParts() + " / " + m_data->getFullName(), std::string(parts) + " / " + shown) << full;
	}
	// A null name record or a null text returns -1.
	EXPECT_EQ(m_data->separateFullName(nullptr, "x"), -1);
	EXPECT_EQ(m_data->separateFullName(childAt(m_data->getContactRecord(), _contacts_contact.name, 0), nullptr), -1);

	// The phonetic name is read from the front: the first word is first, the second is middle, and
	// the rest is last. With two words the second becomes last and middle stays unset.
	const std::pair<const char*, const char*> phonetics[] = {{"Ho Yun Jae Min", "Ho|Yun|Jae Min"},
		{"Ho Yun", "Ho|<null>|Yun"}, {"Ho", "Ho|<null>|<null>"}};
	for (const auto& [full, parts] : phonetics) {
		ASSERT_EQ(m_data->setPhoneticFullName(full), 0);
		EXPECT_EQ(str(m_data->getPhoneticFirstName()) + "|" + str(m_data->getPhoneticMiddleName()) + "|"
				+ str(m_data->getPhoneticLastName()), parts);
		EXPECT_EQ(m_data->getPhoneticFullName(), full);
	}
	// Clearing the phonetic name makes the composed phonetic text empty rather than null.
	m_data->setPhoneticFullName(nullptr);
	EXPECT_EQ(m_data->getPhoneticFullName(), "");
	EXPECT_EQ(m_data->separatePhoneticFullName(nullptr, "x"), -1);
}

TEST_F(CtInputDataFieldsTest, LongAndInvalidTextsAreCutOrRefused)
{
	// The name is 1020 letters, a space, three non-ASCII UTF-8 sequences and " tail", which is
	// more than 1024 bytes. Any cut below 1024 bytes therefore falls among those sequences.
	std::string longName = std::string(1020, 'a') + " \xC3\xA9\xC3\xA9\xC3\xA9 tail";
	ASSERT_EQ(m_data->setFullName(longName.c_str()), 0);
	std::string full = m_data->getFullName();
	EXPECT_LT(full.size(), 1024u);
	// The cut must not leave a partial UTF-8 sequence, and it removes the tail.
	EXPECT_TRUE(g_utf8_validate(full.c_str(), -1, nullptr));
	EXPECT_EQ(full.find("tail"), std::string::npos);

	m_data->setFullName("Dr Kept Name, Sr");
	// Text that is not valid UTF-8 is refused, and both refusals leave the earlier name untouched.
	EXPECT_NE(m_data->setFullName("Bad\xFF" "Name"), 0);
	EXPECT_NE(m_data->setPhoneticFullName("\xC3"), 0);
	EXPECT_EQ(m_data->getFullName(), "Dr Kept Name, Sr"); // nothing half-applied
	contacts_record_h number = m_data->addNumber("123");
	EXPECT_NE(m_data->setNumberNumber(number, "1\xFE"), 0);
	EXPECT_EQ(str(m_data->getNumberNumber(number)), "123");
	// A null number returns success but keeps the stored text.
	EXPECT_EQ(m_data->setNumberNumber(number, nullptr), 0);
	EXPECT_EQ(str(m_data->getNumberNumber(number)), "123");
}

TEST_F(CtInputDataFieldsTest, CompanyAndAddressTexts)
{
	// getCompany joins the company name and the department with a space.
	m_data->setCompany("Acme");
	contacts_record_h company = childAt(m_data->getContactRecord(), _contacts_contact.company, 0);
	contacts_record_set_str(company, _contacts_company.department, "Labs");
	EXPECT_EQ(m_data->getCompany(), "Acme Labs");
	// With an empty name only the department shows. Setting the name again afterwards leaves no
	// department in the result.
	m_data->setCompany("");
	contacts_record_set_str(company, _contacts_company.department, "Labs");
	EXPECT_EQ(m_data->getCompany(), "Labs");
	m_data->setCompany("Acme");
	EXPECT_EQ(m_data->getCompany(), "Acme");

	contacts_record_h address = m_data->addAddress("1 Main St");
	contacts_record_set_str(address, _contacts_address.postal_code, "12345");
	contacts_record_set_str(address, _contacts_address.country, "Utopia");
	char buffer[64];
	ASSERT_EQ(m_data->getAddressAddress(address, buffer, sizeof(buffer)), 0);
	// The composed address puts the postal code, the street and the country on separate lines.
	EXPECT_STREQ(buffer, "12345\n1 Main St\nUtopia");
	// With a size of 8 the text is cut to 7 characters plus the terminator.
	ASSERT_EQ(m_data->getAddressAddress(address, buffer, 8), 0);
	EXPECT_STREQ(buffer, "12345\n1");
	// Setting the address text replaces the parts, so the postal code and country set above no
	// longer show.
	m_data->setAddressAddress(address, "Elsewhere");
	ASSERT_EQ(m_data->getAddressAddress(address, buffer, sizeof(buffer)), 0);
	EXPECT_STREQ(buffer, "Elsewhere");
	// A null buffer is refused.
	EXPECT_NE(m_data->getAddressAddress(address, nullptr, 10), 0);
}

// Pictures chosen and removed in the form are checked with the form's pickers.
TEST_F(CtInputDataFieldsTest, EmptyPicturePathAndUnknownCalendarAreRefused)
{
	// An empty path returns 0 but creates no image record.
	EXPECT_EQ(m_data->setImage(nullptr, "", 0), 0);
	EXPECT_EQ(m_data->getImageRecord(), nullptr);
	contacts_record_h event = m_data->addEvent(19991231);
	// A calendar type the code does not know reads back as 0.
	m_data->setCalendarType(event, 7);
	EXPECT_EQ(m_data->getCalendarType(event), 0);
	EXPECT_EQ(m_data->getEventEvent(nullptr), 0);
}
