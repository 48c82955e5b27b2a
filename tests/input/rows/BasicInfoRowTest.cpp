// The basic info row: the split of a typed or pasted full name and the
// picture's touch area. Expanding the name is typed by a person in CreateFlow.
#include "InputRowTestSupport.h"

#include "CtInputViewBasicInfoItem.h"

#include <Edje.h>

using namespace ct::test;

namespace {

using Row = CtInputViewBasicInfoItem;
class BasicInfoRowTest : public InputRowTest {
protected:
	Row* showRow(std::shared_ptr<CtInputData> data, int launchType = 0)
	{
		Row::Callbacks callbacks;
		callbacks.changed = [this] { ++m_calls.changed; };
		callbacks.nameChanged = [this](Evas_Object*) { ++m_nameChanges; };
		callbacks.pictureClicked = [this] { ++m_pictureClicks; };
		auto* row = new Row(data, &m_nameEntry, callbacks, launchType);
		m_item = show(row);
		return row;
	}
	// The texts of the shown fields, top to bottom, by field.
	std::vector<std::pair<Row::Field, std::string>> shownFields(Row* row)
	{
		std::vector<std::pair<Row::Field, std::string>> out;
		for (int i = 0; i < Row::FIELD_COUNT; ++i)
			if (Evas_Object* entry = row->getFieldEntry(static_cast<Row::Field>(i)))
				out.emplace_back(static_cast<Row::Field>(i), CtInputViewGenlistItem::getEntryUtf8(entry));
		return out;
	}
	void settle() { m_screen->pumpUntilIdle(); }

	Evas_Object* m_nameEntry = nullptr;
	Elm_Object_Item* m_item = nullptr;
	int m_nameChanges = 0;
	int m_pictureClicks = 0;
};

} // namespace

TEST_F(BasicInfoRowTest, ATypedOrPastedFullNameIsSplitIntoItsParts)
{
	auto data = editNew();
	Row* row = showRow(data);
	EXPECT_TRUE(row->getIsEmpty());
	Evas_Object* name = row->getFieldEntry(Row::NAME);
	type(name, "Grace");
	type(name, " Brewster Hopper");
	EXPECT_GE(m_nameChanges, 2);
	EXPECT_FALSE(row->getIsEmpty());
	row->toggleNameExpanded();
	settle();
	auto fields = shownFields(row);
	Strings parts;
	for (const auto& field : fields)
		parts.push_back(field.second);
	EXPECT_EQ((Strings{"", "Grace", "Brewster", "Hopper", ""}), parts);

	// A paste over the whole name, with markup characters, is split and kept as typed.
	row->toggleNameExpanded();
	settle();
	replaceText(row->getFieldEntry(Row::NAME), "Ada <&> Byron");
	EXPECT_EQ("Ada <&> Byron", data->getFullName());
	replaceText(row->getFieldEntry(Row::NAME), "");
	EXPECT_TRUE(row->getIsEmpty());
}

TEST_F(BasicInfoRowTest, PictureIsTappableExceptForTheCallerIdFlow)
{
	for (int launchType : {0, Row::kCallerIdLaunchType}) {
		auto data = editNew();
		Row* row = showRow(data, launchType);
		Evas_Object* picture = content(m_item, "elm.icon");
		ASSERT_NE(nullptr, picture);
		edje_object_message_signal_process(elm_layout_edje_get(picture));
		double value = 0;
		std::string state = edje_object_part_state_get(elm_layout_edje_get(picture), "touch_area", &value);
		EXPECT_EQ(launchType == 0 ? "enabled" : "default", state) << launchType;
		elm_layout_signal_emit(picture, "mouse,clicked,1", "touch_area");
		edje_object_message_signal_process(elm_layout_edje_get(picture));
		EXPECT_EQ(1, m_pictureClicks) << launchType;
		elm_object_item_del(row->getElmObjectItem());
	}
}
