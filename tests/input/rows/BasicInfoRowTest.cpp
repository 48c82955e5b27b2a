// The basic info row's picture: its touch area, off for the caller-id flow.
// Splitting the name is the editable contact's; expanding and typing it is
// done by a person in CreateFlow.
#include "InputRowTestSupport.h"

#include "CtInputViewBasicInfoItem.h"

#include <Edje.h>

using namespace ct::test;

namespace {

using Row = CtInputViewBasicInfoItem;
class BasicInfoRowTest : public InputRowTest {
protected:
	Evas_Object* m_nameEntry = nullptr; // the row keeps its address
};

} // namespace

TEST_F(BasicInfoRowTest, PictureIsTappableExceptForTheCallerIdFlow)
{
	for (int launchType : {0, Row::kCallerIdLaunchType}) {
		int clicks = 0;
		Row::Callbacks callbacks;
		callbacks.changed = [] {};
		callbacks.nameChanged = [](Evas_Object*) {};
		callbacks.pictureClicked = [&clicks] { ++clicks; };
		auto* row = new Row(editNew(), &m_nameEntry, callbacks, launchType);
		Evas_Object* picture = content(show(row), "elm.icon");
		ASSERT_NE(nullptr, picture);
		Evas_Object* edje = elm_layout_edje_get(picture);
		edje_object_message_signal_process(edje);
		double value = 0;
		EXPECT_STREQ(launchType == 0 ? "enabled" : "default", edje_object_part_state_get(edje, "touch_area", &value));
		elm_layout_signal_emit(picture, "mouse,clicked,1", "touch_area");
		edje_object_message_signal_process(edje);
		EXPECT_EQ(launchType == 0 ? 1 : 0, clicks) << launchType;
		elm_object_item_del(row->getElmObjectItem());
	}
}
