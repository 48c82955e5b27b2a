#include "HostFlow.h"

namespace ct::test {
namespace {

TEST_F(HostFlow, Explore)
{
	shot("00-list");
	printf("%s\n", seenText().c_str());
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CREATE_ABB2")));
	hands().pump().untilIdle();
	shot("01-create");
	printf("%s\n", seenText().c_str());
}

} // namespace
} // namespace ct::test
