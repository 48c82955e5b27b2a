// A stored contact changed in its edit form, reached by a long press in the list.
#include "FormFlow.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

namespace ct::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EditFlow : public FormFlow {
protected:
	// Opens the type list of the row whose type reads `type` and whose
	// entry shows `value`, as a tap on the type does.
	void openTypeList(const std::string& type, const std::string& value)
	{
		ASSERT_TRUE(hands().scrollTo(value)) << seenText();
		auto entry = screen().find(value);
		std::optional<DrawnText> label;
		for (const DrawnText& t : screen().seen())
			if (t.text == type && std::abs(t.centreY() - entry->centreY()) < 10)
				label = t;
		ASSERT_TRUE(label) << "no type " << type << " beside " << value << "\n" << seenText();
		hands().tap(label->centreX(), label->centreY());
		// A busy machine may draw the list a few frames later.
		ASSERT_TRUE(hands().pump().until([this] { return !typeListChoices().empty(); }, 30)) << seenText();
		hands().pump().untilIdle();
	}
};

TEST_F(EditFlow, TypingGoesIntoTheNameFieldTappedAndReturnMovesToTheNext)
{
	openEdit("Brian O'Connor");
	typeInto("Dispatcher", " Lead");
	typeInto("Golden Gate Logistics", " Inc");
	hands().pressKey("Return");
	hands().pressKey("End");
	hands().type(" (night)");
	shot("edit-name-fields");
	EXPECT_TRUE(screen().shows("Brian O'Connor")) << seenText();
	EXPECT_TRUE(screen().shows("Golden Gate Logistics Inc")) << seenText();
	EXPECT_TRUE(screen().shows("Dispatcher Lead (night)")) << seenText();
	saveAndWaitForDetail("Brian O'Connor");
	std::string card = storedCard("Brian O'Connor");
	EXPECT_THAT(card, HasSubstr("ORG:Golden Gate Logistics Inc\n"));
	EXPECT_THAT(card, HasSubstr("TITLE:Dispatcher Lead (night)\n"));
}

TEST_F(EditFlow, ANumbersTypeAndAnEmailsOwnLabelAreStoredAndShown)
{
	openEditFromDetail("Anna Müller");
	openTypeList(tr("IDS_PB_OPT_HOME_ABB2"), "+49 30 8765432");
	shot("edit-number-types");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_WORK"))) << seenText();

	openTypeList(tr("IDS_PB_OPT_HOME_ABB2"), "anna.mueller@example.de");
	shot("edit-email-types");
	// The list offers the type the row shows, under the same name.
	EXPECT_THAT(typeListChoices(), ElementsAre(tr("IDS_PB_OPT_HOME_ABB2"), tr("IDS_PB_OPT_WORK"), tr("IDS_PB_OPT_OTHER"),
		tr("IDS_PB_OPT_CUSTOM")));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_CUSTOM"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_ENTER_CUSTOM_LABEL_ABB"))) << seenText();
	// Typed at once, without a tap into the popup's entry.
	hands().type("Sailing club");
	shot("edit-custom-label");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_SK_CREATE_ABB"))) << seenText();
	EXPECT_TRUE(hands().waitFor("Sailing club")) << seenText();

	saveAndWaitForDetail("Anna Müller");
	shot("edit-types-detail");
	for (const char* shown : { "Work", "Sailing club" })
		EXPECT_TRUE(hands().scrollTo(shown, TextMatch::Exact, 180, 500)) << shown << "\n" << seenText();
	std::string card = storedCard("Anna Müller");
	EXPECT_THAT(card, HasSubstr("TEL;TYPE=WORK,VOICE:+49 30 8765432\n"));
	EXPECT_THAT(card, HasSubstr(".EMAIL;TYPE=INTERNET"));
	EXPECT_THAT(card, HasSubstr(".X-ABLabel:Sailing club\n"));
}

} // namespace
} // namespace ct::test
