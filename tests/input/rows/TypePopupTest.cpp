// The type menus of the typed rows and the custom-label popup.
#include "InputRowTestSupport.h"

#include "CtInputViewNumberItem.h"

using namespace ct::test;

namespace {

class TypePopupTest : public InputRowTest {
protected:
	// A stored contact with one number of `type` (and `label`); the row is shown.
	CtInputViewNumberItem* showNumber(int type, const char* label = nullptr)
	{
		contacts_record_h contact = newContact(0, "Ada");
		addNumber(contact, "0101", type, label);
		m_data = edit(store(contact));
		Eina_List* numbers = m_data->getNumberList();
		m_number = static_cast<contacts_record_h>(eina_list_data_get(numbers));
		eina_list_free(numbers);
		auto* row = new CtInputViewNumberItem(m_data, m_number, 0, m_calls.callbacks(), "0101");
		show(row);
		return row;
	}
	Evas_Object* popupEntry()
	{
		for (Evas_Object* entry : m_screen->findWidgets("Elm_Entry"))
			if (evas_object_visible_get(entry) && elm_entry_editable_get(entry))
				return entry;
		return nullptr;
	}
	bool chooseMenu(Evas_Object* hoversel, const std::string& label)
	{
		ScreenHarness::click(hoversel);
		m_screen->pumpUntilIdle();
		Evas_Object* button = m_screen->findButton(label);
		bool fired = button && ScreenHarness::click(button);
		m_screen->pumpUntilIdle();
		return fired;
	}
	std::string numberLabel() { return str(m_data->getDataTypeCustom(m_number, _contacts_number.label)); }
	int numberType() { return m_data->getDataType(m_number, _contacts_number.type); }

	std::shared_ptr<CtInputData> m_data;
	contacts_record_h m_number = nullptr;
};

} // namespace

TEST_F(TypePopupTest, CustomLabelIsTrimmedAndCutAtItsLimitWhileCancelOrBlanksKeepThePreviousType)
{
	CtInputViewNumberItem* row = showNumber(CONTACTS_NUMBER_TYPE_CELL);
	auto create = [this] { return m_screen->findButton(tr("IDS_PB_SK_CREATE_ABB")); };
	auto tap = [this](Evas_Object* button) {
		ASSERT_TRUE(ScreenHarness::click(button));
		m_screen->pumpUntilIdle();
	};
	// Cancel, and blanks only (Create is enabled by one), keep the type.
	for (const char* blanks : {"", "   "}) {
		ASSERT_TRUE(chooseMenu(row->getHoverselObj(), tr("IDS_PB_OPT_CUSTOM")));
		ASSERT_NE(nullptr, popupEntry());
		type(popupEntry(), blanks);
		EXPECT_EQ(!*blanks, ScreenHarness::isDisabled(create()));
		tap(*blanks ? create() : m_screen->findButton(tr("IDS_PB_BUTTON_CANCEL")));
		EXPECT_EQ(nullptr, create());
		EXPECT_EQ(CONTACTS_NUMBER_TYPE_CELL, numberType());
		EXPECT_FALSE(row->getIsChanged());
	}

	// A word in blanks is stored as the word, markup-like signs too (a label
	// typed and shown is EditFlow's).
	ASSERT_TRUE(chooseMenu(row->getHoverselObj(), tr("IDS_PB_OPT_CUSTOM")));
	type(popupEntry(), "  Boat <&>  ");
	tap(create());
	EXPECT_EQ(std::to_string(CONTACTS_NUMBER_TYPE_CUSTOM) + " Boat <&>", std::to_string(numberType()) + " " + numberLabel());
	EXPECT_TRUE(row->getIsChanged());

	// A long label stops at the limit with one notice; Return saves it.
	ASSERT_TRUE(chooseMenu(row->getHoverselObj(), tr("IDS_PB_OPT_CUSTOM")));
	Evas_Object* entry = popupEntry();
	ASSERT_NE(nullptr, entry);
	ScreenHarness::clearNotices();
	replaceText(entry, std::string(1200, 'x').c_str());
	type(entry, "y");
	EXPECT_EQ(1000u, CtInputViewGenlistItem::getEntryUtf8(entry).size());
	EXPECT_EQ((Strings{tr("IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED")}), ScreenHarness::notices());
	evas_object_smart_callback_call(entry, "activated", nullptr);
	m_screen->pumpUntilIdle();
	EXPECT_EQ(std::string(1000, 'x'), numberLabel());
	EXPECT_EQ(nullptr, create());
}
