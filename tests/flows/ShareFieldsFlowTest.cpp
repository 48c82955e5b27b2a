// The share-fields screen a caller opens for a person: what it calls each
// field, and the text it hands back when a person marks fields and taps Done.
#include "HostFlow.h"
#include "PersonStore.h"

namespace ct::test {
namespace {

// A web address is a "Website" and a SIM number a "Phone" on the detail
// screen; the share-fields screen and the text it returns say the same.
TEST_F(HostFlow, ShareFieldsCallsEachFieldWhatTheDetailScreenDoes)
{
	struct Case {
		const char* person;
		const char* value;
		const char* labelId;
	};
	const Case cases[] = {
		{"Oliver Brown", "https://www.example.org/people/oliver-brown/profile?tab=about&lang=en", "IDS_PB_OPT_WEB_ADDRESS_ABB"},
		{"Taxi", "+44 20 7946 0000", "IDS_PB_HEADER_PHONE_M_CALL"},
	};
	auto sharedNotices = [] {
		std::vector<std::string> shared;
		for (const std::string& notice : notices())
			if (notice.rfind("Shared:", 0) == 0)
				shared.push_back(notice);
		return shared;
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.person);
		int personId = store::personNamed(c.person);
		ASSERT_TRUE(openScreen("detail", personId));
		ASSERT_TRUE(hands().scrollTo(c.value, TextMatch::Contains)) << seenText();
		EXPECT_TRUE(screen().shows(tr(c.labelId))) << seenText();

		ASSERT_TRUE(openScreen("share-fields", personId));
		ASSERT_TRUE(hands().scrollTo(c.value, TextMatch::Contains)) << seenText();
		EXPECT_TRUE(screen().shows(tr(c.labelId))) << seenText();
		EXPECT_FALSE(screen().shows(tr("IDS_PB_OPT_HOME_ABB2"))) << seenText();
		shot(std::string("share-fields-") + c.person);
		// The title counts the marks, a second tap takes one away, and Done
		// answers only once a field is marked.
		ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
		for (const char* count : {"1 selected", "0 selected", "1 selected"}) {
			ASSERT_TRUE(hands().tapText(c.value, TextMatch::Contains));
			EXPECT_TRUE(hands().waitFor(count)) << seenText();
		}
		ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
		ASSERT_TRUE(hands().waitFor("Shared:", TextMatch::Contains)) << seenText();
		std::vector<std::string> shared = sharedNotices();
		EXPECT_EQ(static_cast<size_t>(&c - cases + 1), shared.size()) << "a disabled Done shares nothing";
		EXPECT_EQ(std::string("Shared:\n") + c.person + "\n" + tr(c.labelId) + "\n" + c.value + "\n", shared.back());
		hands().pressBack();
	}
}

} // namespace
} // namespace ct::test
