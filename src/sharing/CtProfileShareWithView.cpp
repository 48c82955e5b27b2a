/*
 * Lists the three privacy levels (1 all contacts, 2 favourites, 3 selected contacts) as radio rows
 * joined to one hidden group. The third row also carries a settings button. Choosing a level
 * stores it through the agent and logs it. For level 3, the contacts list application is launched
 * as a picker when no selection has been saved yet. The radios are always reset from the stored
 * preference, so they show what was actually stored.
 */
#include "CtProfileShareWithView.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtContactsAgentMgr.h"
#include "CtContactsAgentUtil.h"
#include "CtDrawnButton.h"
#include "CtEsuAgentMgr.h"
#include "CtProfileSettingKeys.h"
#include "CtProfileSharingRow.h"

#include <app_control.h>
#include <app_preference.h>

namespace {

const char* const kTitleId = "IDS_PB_MBODY_PROFILE_SHARING";
const char* const kHeaderId = "IDS_PB_HEADER_SHARE_WITH";
// This is both the last level appended and the only level whose row gets the settings area.
constexpr int kSelectedContacts = 3;
// The contacts list application's mode that picks several persons to share with.
const char* const kPickerType = "65";

// The usage-log names of the levels; any other level logs nullptr.
const char* logNameOf(int level)
{
	switch (level) {
	case 1: return "All contacts";
	case 2: return "Favourites";
	case 3: return "Selected contacts";
	default: return nullptr;
	}
}

bool selectedContactsChosen()
{
	bool chosen = false;
	// chosen starts false, and that value is kept when the call writes nothing.
	preference_get_boolean(CT_PREF_SELECTED_CONTACTS_SET, &chosen);
	return chosen;
}

} // namespace

CtProfileShareWithView::CtProfileShareWithView()
{
	WENTER();
	WDEBUG("privacy level from preference: %d", CtContactsAgentMgr::getInstance()->getPrivacyLevel());
}

CtProfileShareWithView::~CtProfileShareWithView()
{
	WENTER();
}

// Any other level is logged and gives an empty id, so its row shows no text.
const char* CtProfileShareWithView::textIdOf(int level)
{
	switch (level) {
	case 1: return "IDS_PB_SBODY_ALL_CONTACTS";
	case 2: return "IDS_PB_HEADER_FAVOURITES";
	case 3: return "IDS_PB_MBODY_SELECTED_CONTACTS";
	default:
		WERROR("invalid privacy level!!! set default privacy!!!(%d)", level);
		return "";
	}
}

Evas_Object* CtProfileShareWithView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	setTitle(ContactsCommon::translate(kTitleId));
	Evas_Object* layout = createListLayout(parent, {"contacts/contacts.edj"}, &m_genlist);
	WPRET_VM(!layout, nullptr, "createListLayout() failed");
	// All rows use the same one-line style.
	elm_genlist_homogeneous_set(m_genlist, EINA_TRUE);

	// The group's value comes from the stored level, and createRadio copies it into every radio it
	// creates later.
	m_radioGroup = CtProfileSharingRow::createRadioGroup(m_genlist, CtContactsAgentUtil::getPreferenceProfilePrivacyLevel());
	for (int level = 1; level <= kSelectedContacts; ++level)
		__appendLevelRow(level);
	return layout;
}

void CtProfileShareWithView::onCreated()
{
	WENTER();
}

void CtProfileShareWithView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(kHeaderId));
}

void CtProfileShareWithView::onDestroy()
{
	WENTER();
}

void CtProfileShareWithView::onLanguageChanged()
{
	WENTER();
	setTitle(ContactsCommon::translate(kTitleId));
	if (Elm_Object_Item* naviItem = getNaviItem())
		elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(kHeaderId));
	__refreshRows();
}

void CtProfileShareWithView::__appendLevelRow(int level)
{
	auto* row = new CtProfileSharingRow("1line");
	// The id is looked up again each time the row is drawn.
	row->setText("elm.text.main.left", [level] { return std::string(textIdOf(level)); });
	row->setContent("elm.icon.1", [this, level](Evas_Object* parent) {
		return CtProfileSharingRow::createRadio(parent, m_radioGroup, level);
	});
	if (level == kSelectedContacts)
		row->setContent("elm.icon.2", [this](Evas_Object* parent) { return __createSettingArea(parent); });
	// A tap anywhere on the row chooses the level.
	row->setSelectHandler([this, level](CtProfileSharingRow*) { __onLevelChosen(level); });
	// The row is attached only when appending succeeded; otherwise append has already deleted it.
	if (CtProfileSharingRow::append(m_genlist, row))
		row->attachToView(this);
}

// While sharing is off the setting image is shown dimmed and cannot be tapped.
Evas_Object* CtProfileShareWithView::__createSettingArea(Evas_Object* parent)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, "contacts/detail_layout.edj", "list/C/type.1");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	Evas_Object* image = ctCommonCreateImage(layout, "contacts/image_layout.edj", "contacts_btn_ic_setting.png");
	// The sharing status is read each time the area is drawn, so a redraw picks up a change.
	if (!CtEsuAgentMgr::getInstance()->getProfileSharingStatus()) {
		if (image)
			elm_object_signal_emit(image, "btn.disable", "image");
		elm_object_part_content_set(layout, "elm.swallow.content", image);
		return layout;
	}
	Evas_Object* button = CtDrawnButton::create(layout, "btn_with_swallow", __selectedContactsButtonClickedCb, this);
	CtDrawnButton::setIcon(button, image);
	// The button keeps its taps to itself, so tapping it does not also choose level 3.
	evas_object_propagate_events_set(button, EINA_FALSE);
	elm_object_part_content_set(layout, "elm.swallow.content", button);
	return layout;
}

void CtProfileShareWithView::__onLevelChosen(int level)
{
	WHIT();
	// The old level is read before setPrivacyLevel so the two can be compared afterwards.
	int previous = CtContactsAgentUtil::getPreferenceProfilePrivacyLevel();
	CtContactsAgentMgr::getInstance()->setPrivacyLevel(level);
	ctCommonInsertUsageLog("CT10", logNameOf(level));
	// The picker opens on its own only while no selection is saved; later it is reached through
	// the settings button.
	if (level == kSelectedContacts && !selectedContactsChosen())
		__launchContactsPicker();
	// Rows are redrawn only when the stored level changed.
	if (level != previous)
		__refreshRows();
}

void CtProfileShareWithView::__refreshRows()
{
	if (!m_genlist)
		return;
	// The radio is set from the preference, not from the chosen level, so a level the agent did
	// not store reverts.
	elm_radio_value_set(m_radioGroup, CtContactsAgentUtil::getPreferenceProfilePrivacyLevel());
	elm_genlist_realized_items_update(m_genlist);
}

void CtProfileShareWithView::__launchContactsPicker()
{
	app_control_h request = nullptr;
	int err = app_control_create(&request);
	if (err != APP_CONTROL_ERROR_NONE) {
		WFAILED("app_control_create", err);
		return;
	}
	app_control_set_app_id(request, CONTACTS_LIST_APP_ID);
	app_control_add_extra_data(request, "type", kPickerType);
	app_control_set_launch_mode(request, APP_CONTROL_LAUNCH_MODE_GROUP);
	if (!ContactsAppControlLauncher::getInstance()->sendLaunchRequest(request))
		WERROR("sendLaunchRequest() failed");
	// The request is destroyed whether or not the launch succeeded.
	app_control_destroy(request);
}

// Static and ignores data: launching the picker needs nothing from the view.
void CtProfileShareWithView::__selectedContactsButtonClickedCb(void*, Evas_Object*, void*)
{
	WHIT();
	__launchContactsPicker();
}
