/*
 * Checks the detail row that shows a phone number: its type label and value, the escaping of
 * markup in the number, and the size of the area it registers for copying. personWithNumber stores
 * and loads a person with one cell number. numberRow appends a CtDetailViewNumberItem for that
 * person's first number to the fixture's host view and lets the screen settle.
 */
#include "RowTestSupport.h"

#include "CtCommonWidgetUtil.h"
#include "CtDetailViewNumberItem.h"

using namespace ct::test;

namespace {

class NumberRowTest : public RowTest {
protected:
	// A person with one cell number.
	CtDetailData* personWithNumber(const std::string& number)
	{
		contacts_record_h contact = newContact(0, "Mina");
		addNumber(contact, number.c_str(), CONTACTS_NUMBER_TYPE_CELL);
		return load(storePerson(contact));
	}
	Elm_Object_Item* numberRow(CtDetailData* data)
	{
		// Once appended, the row belongs to the list, so the test never deletes it.
		return show(new CtDetailViewNumberItem(data, nth(data->getNumberList()), false, false));
	}
};

} // namespace

TEST_F(NumberRowTest, ShowsTypeAndEscapedNumber)
{
	CtDetailData* data = personWithNumber("010-2345-6789");
	Elm_Object_Item* item = numberRow(data);
	EXPECT_EQ((std::vector<std::string>{ContactsCommon::translate("IDS_PB_OPT_MOBILE"), "010-2345-6789"}),
			labelAndValue(item));
	// A number that is not blocked leaves the bottom-left icon part empty.
	EXPECT_EQ(nullptr, content(item, "elm.icon.left.bottom"));
	// Angle brackets in a number are escaped, so the label shows them instead of reading them as
	// markup.
	EXPECT_EQ("&lt;b&gt;5550133&lt;/b&gt;",
			text(numberRow(personWithNumber("<b>5550133</b>")), "elm.text.main.left.bottom"));
}

TEST_F(NumberRowTest, TheCopyAreaIsAsLargeAsTheNumberTheRowDrawsUpToItsCap)
{
	CtDetailData* data = personWithNumber("010-2345");
	auto areaSize = [this](Elm_Object_Item* item) {
		// Pumping until idle first lets the row be realised and laid out before its minimum size
		// hint is read.
		m_screen->pumpUntilIdle();
		Evas_Coord w = 0, h = 0;
		evas_object_size_hint_min_get(content(item, "copy.text.area"), &w, &h);
		return std::make_pair(w, h);
	};
	auto drawnSize = [this](Elm_Object_Item* item) {
		// The copy area's smart parent is the row's edje object, whose main text part gives the
		// natural size of the drawn number.
		Evas_Object* row = evas_object_smart_parent_get(content(item, "copy.text.area"));
		Evas_Coord w = 0, h = 0;
		evas_object_textblock_size_native_get(
				const_cast<Evas_Object*>(edje_object_part_object_get(row, "elm.text.main.left.bottom")), &w, &h);
		return std::make_pair(w, h);
	};
	Elm_Object_Item* plain = numberRow(data);
	auto plainArea = areaSize(plain);
	EXPECT_GT(plainArea.first, 0);
	EXPECT_EQ(drawnSize(plain), plainArea);

	// A larger font for the values (the user's font size setting) and a
	// larger list scale give larger numbers: the area follows both.
	edje_text_class_set("ct_main", "Sans", 24);
	Elm_Object_Item* larger = numberRow(data);
	auto largerArea = areaSize(larger);
	EXPECT_EQ(drawnSize(larger), largerArea);
	// The 5/4 bound asks for clear growth: a plain width of 200 needs more than 250.
	EXPECT_GT(largerArea.first, plainArea.first * 5 / 4);
	EXPECT_GT(largerArea.second, plainArea.second);
	// Deleting the text class returns later rows to the default size.
	edje_text_class_del("ct_main");

	elm_object_scale_set(m_view->genlist, 1.5);
	Elm_Object_Item* scaled = numberRow(data);
	auto scaledArea = areaSize(scaled);
	EXPECT_EQ(drawnSize(scaled), scaledArea);
	EXPECT_GT(scaledArea.first, plainArea.first * 5 / 4);
	// The scale is put back so the capped case below measures at normal scale.
	elm_object_scale_set(m_view->genlist, 1.0);

	// Three hundred digits are wider than the cap, so the width stops at 656 times
	// ctCommonGetScale and the height stays within 54 times it.
	auto cappedArea = areaSize(numberRow(personWithNumber(std::string(300, '7'))));
	double s = ctCommonGetScale();
	EXPECT_EQ((Evas_Coord)(656 * s), cappedArea.first);
	EXPECT_GT(cappedArea.second, 0);
	EXPECT_LE(cappedArea.second, (Evas_Coord)(54 * s));
}
