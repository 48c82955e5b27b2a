// A person's detail screen, reached and used as a person does from the list.
#include "HostFlow.h"

namespace ct::test {
namespace {

TEST_F(HostFlow, TappingAPersonOpensTheirDetailAndBackReturnsToTheList)
{
	ASSERT_TRUE(hands().tapText("Emma Johansson"));
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	EXPECT_TRUE(hands().waitFor("Emma Johansson")) << seenText();
	hands().pressBack();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
}

} // namespace
} // namespace ct::test
