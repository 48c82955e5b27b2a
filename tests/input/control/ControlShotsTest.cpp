// Pictures of the edit form and of each popup it opens, for review
// (test-output/input-control/*.png): a new contact, the picture popup, the
// add-field popup, the event date popup with its solar/lunar button, the
// storage chooser and the change-location question. Every row kind is in
// the rows' own picture (test-output/input/form_rows.png).
#include "ControlTestSupport.h"

#include "CtInputViewFieldItem.h"
#include "CtInputViewImportantFieldsItem.h"

#include <Edje.h>
#include <vconf.h>

#include <filesystem>

using namespace ct::test;

namespace {

class ControlShotsTest : public InputControlTest {
protected:
	void shoot(const std::string& name)
	{
		m_screen->pumpUntilIdle();
		const char* bin = getenv("CONTACTS_TEST_BIN_DIR");
		std::string dir = std::string(bin ? bin : "/tmp") + "/test-output/input-control";
		std::filesystem::create_directories(dir);
		EXPECT_TRUE(m_screen->savePng(dir + "/" + name + ".png")) << name;
	}
};

} // namespace

TEST_F(ControlShotsTest, FormAndPopups)
{
	open(0);
	shoot("new_contact");
	Evas_Object* picture = elm_object_item_part_content_get(itemAt("basic"), "elm.icon");
	ASSERT_NE(nullptr, picture);
	elm_layout_signal_emit(picture, "mouse,clicked,1", "touch_area");
	edje_object_message_signal_process(elm_layout_edje_get(picture));
	shoot("picture_popup");
	m_view->destroyPopup();
	openMorePopup();
	shoot("add_field_popup");
	ASSERT_TRUE(choosePopupRow(tr("IDS_PB_OPT_EVENT_HEG_BIRTHDAY_ABB")));
	shoot("event_date_popup");
	close();

	vconf_set_str(VCONFKEY_CSC_COUNTRY_ISO, "KR");
	open(0);
	openMorePopup();
	ASSERT_TRUE(choosePopupRow(tr("IDS_PB_OPT_EVENT_HEG_BIRTHDAY_ABB")));
	shoot("event_date_popup_lunar");
	close();

	addAddressbook("mail", 0, 7, "Mail");
	open(0);
	openMorePopup();
	ASSERT_TRUE(choosePopupRow(tr("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB")));
	shoot("storage_popup");
	ASSERT_TRUE(choosePopupRow("Mail"));
	elm_entry_entry_insert(static_cast<CtInputViewFieldItem*>(rowAt("number"))->getEntry(), "0102");
	ScreenHarness::selectItem(itemAt("storage"));
	m_screen->pumpUntilIdle();
	ASSERT_TRUE(choosePopupRow(tr("IDS_PB_OPT_DEVICE")));
	shoot("change_location_popup");
}
