// A stored contact changed in its edit form, reached by a long press in the list.
#include "FormFlow.h"

#include <gmock/gmock.h>

namespace ct::test {
namespace {

using testing::HasSubstr;

using EditFlow = FormFlow;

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

} // namespace
} // namespace ct::test
