/*
 * Runs a three-step profile-sharing setup screen. Step 1 shows an introduction with a Next button,
 * step 2 shows a radio list of profile types, and step 3 shows a list of sharing options under the
 * bar title; Next on step 3 opens the profile editor, whose exit callback destroys this view.
 * Every step change goes through __showStep, which sets the title and four visibility flags; each
 * __update method then makes, keeps or deletes its area of the base layout from those flags. onPop
 * steps back one step instead of closing while the step is above 1. Step 1 moves on only once easy
 * sign-up is done, either already or through the sign-up app's result callback.
 */
#include "CtProfileWizardView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtContactsAgentMgr.h"
#include "CtContactsAgentUtil.h"
#include "CtEsuAgentMgr.h"
#include "CtProfileOptionSelectControl.h"
#include "CtProfileSharingRow.h"
#include "CtScreens.h"
#include "CtScrollIndicator.h"
#include "CtThemeMgr.h"
#include "WNaviframe.h"

namespace {

// Holds the groups for the base, bottom and every wizard area, and onCreate also registers it as
// an extension theme.
const char* const kDetailEdj = "contacts/detail_layout.edj";
const char* const kSharingTitleId = "IDS_PB_MBODY_PROFILE_SHARING";
// The title bar is shown only on this step, and the top and title areas are hidden on it.
constexpr int kLastStep = 3;

// One radio row of step 2: type is both the radio's value and what setProfileType stores when the
// row is picked.
struct ProfileType {
	int type;
	const char* titleId;
	const char* descriptionId;
};

// The order here is the order of the rows in the list: personal (0) first, then business (1).
const ProfileType kProfileTypes[] = {
	{0, "IDS_PB_HEADER_PERSONAL_PROFILE_ABB", "IDS_PB_SBODY_SHARE_YOUR_PROFILE_WITH_SELECTED_CONTACTS"},
	{1, "IDS_PB_HEADER_BUSINESS_PROFILE_ABB", "IDS_PB_BODY_SHARE_YOUR_BUSINESS_PROFILE_WITH_EVERYONE"},
};

// Only steps 1 and 2 have a title area, so __updateTitleLayout never reaches the nullptr case.
const char* stepTitleId(int step)
{
	switch (step) {
	case 1: return "IDS_PB_HEADER_SELF_PROMOTION_MADE_EASY";
	case 2: return "IDS_PB_BODY_SELECT_A_PROFILE_TYPE";
	default: return nullptr;
	}
}

} // namespace

CtProfileWizardView::CtProfileWizardView()
{
	WENTER();
}

CtProfileWizardView::~CtProfileWizardView()
{
	WENTER();
	// Cancelling by this pointer stops a pending sign-up result from reaching __signUpResultCb
	// after the view is gone.
	CtEsuAgentMgr::getInstance()->cancelEnhancedFeature(this);
}

// Returns "" when the title area, its edje object or its text is absent, so callers never get
// null.
const char* CtProfileWizardView::getTitleAreaText() const
{
	Evas_Object* edje = m_titleLayout ? elm_layout_edje_get(m_titleLayout) : nullptr;
	const char* text = edje ? edje_object_part_text_get(edje, "elm.text.title") : nullptr;
	return text ? text : "";
}

// Both edj files are registered as themes before any layout is made from them. Only a failed base
// layout returns nullptr; a later failure returns the base layout without a working Next button.
Evas_Object* CtProfileWizardView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	// The toolkit translates the texts of this screen with the catalogue bound here.
	ContactsCommon::bindTextDomain();
	for (const char* edj : {"contacts/contacts.edj", kDetailEdj}) {
		std::string path;
		ContactsCommon::getAppEdjePath(edj, path, true);
		CtThemeMgr::getInstance()->addExtensionTheme(path.c_str());
	}
	m_baseLayout = ctCommonCreateLayout(parent, kDetailEdj, "profile/wizard/base");
	WPRET_VM(!m_baseLayout, nullptr, "ctCommonCreateLayout() is failed");
	CtThemeMgr::getInstance()->setObjectTheme(m_baseLayout);
	Evas_Object* bottom = ctCommonCreateLayout(m_baseLayout, kDetailEdj, "detail/profile/bottom/layout");
	WPRET_VM(!bottom, m_baseLayout, "ctCommonCreateLayout() is fail");
	m_nextButton = ctCommonCreateButton(bottom, "bottom", "IDS_PB_BUTTON_NEXT_ABB4", __nextButtonClickCb, this);
	WPRET_VM(!m_nextButton, m_baseLayout, "ctCommonCreateButton() is fail");
	elm_object_part_content_set(bottom, "button", m_nextButton);
	elm_object_part_content_set(m_baseLayout, "elm.swallow.button", bottom);
	// Next, made first, is drawn under the step it goes on from.
	ctAccessReadAsDrawn(m_baseLayout);
	return m_baseLayout;
}

void CtProfileWizardView::onCreated()
{
	WENTER();
	// The first step is shown only here, once m_baseLayout exists, because every __update method
	// needs it.
	__showStep(1);
}

void CtProfileWizardView::onPushed(Elm_Object_Item*)
{
	WENTER();
	// Before the push there is no navi item and __updateNaviTitle returns early, so the title is
	// applied again here.
	__updateNaviTitle();
}

void CtProfileWizardView::onDestroy()
{
	WENTER();
	// With the pointers cleared, later __update calls stop at their m_baseLayout checks, and
	// __updateGenlist does not pass the old list to evas_object_del.
	m_baseLayout = m_topLayout = m_titleLayout = m_contentsLayout = nullptr;
	m_genlist = m_radioGroup = m_nextButton = nullptr;
}

bool CtProfileWizardView::onPop()
{
	WENTER();
	// Returning false keeps the view and steps back instead; for example, Back on step 3 shows
	// step 2, and only step 1 lets the pop go ahead.
	if (m_step > 1) {
		__showStep(m_step - 1);
		return false;
	}
	return true;
}

// The flags per step: step 1 shows top, title and contents; step 2 shows top, title and list; step
// 3 shows only the list, with the bar title.
void CtProfileWizardView::__showStep(int step)
{
	WENTER();
	setTitle(step == kLastStep ? ContactsCommon::translate(kSharingTitleId) : "");
	m_topVisible = step != kLastStep;
	m_titleVisible = step != kLastStep;
	m_contentsVisible = step == 1;
	m_listVisible = step != 1;
	// m_step is set before the updates because __updateNaviTitle, __updateTitleLayout and
	// __updateGenlist read it.
	m_step = step;
	__updateNaviTitle();
	__updateTopLayout();
	__updateTitleLayout();
	__updateContentsLayout();
	__updateGenlist();
}

// The title bar shows only on the last step, where the areas above the list are gone.
void CtProfileWizardView::__updateNaviTitle()
{
	Elm_Object_Item* naviItem = getNaviItem();
	if (!naviItem)
		return;
	elm_object_item_part_text_set(naviItem, "elm.text.title", getTitle());
	Eina_Bool shown = m_step == kLastStep ? EINA_TRUE : EINA_FALSE;
	// The last argument turns off the transition when the title is shown or hidden.
	elm_naviframe_item_title_enabled_set(naviItem, shown, EINA_FALSE);
}

// A shown area is made once and kept; a hidden one is taken out and deleted.
Evas_Object* CtProfileWizardView::__updateArea(Evas_Object* area, bool visible, const char* group, const char* part)
{
	// The base layout is required because every area is made in it and swallowed into one of its
	// parts.
	WPRET_VM(!m_baseLayout, nullptr, "layout is NULL");
	if (!visible) {
		if (area) {
			// The area is unset before deletion so the base layout's part no longer holds it.
			elm_object_part_content_unset(m_baseLayout, part);
			evas_object_del(area);
		}
		return nullptr;
	}
	// An existing area is returned unchanged; the caller decides whether to set its text again.
	if (area)
		return area;
	area = ctCommonCreateLayout(m_baseLayout, kDetailEdj, group);
	// On failure the caller's member stays null, so the next step change tries to create the area
	// again.
	WPRET_VM(!area, nullptr, "ctCommonCreateLayout() is failed");
	elm_object_part_content_set(m_baseLayout, part, area);
	return area;
}

void CtProfileWizardView::__updateTopLayout()
{
	// The value is taken before the call because __updateArea overwrites m_topLayout.
	bool created = !m_topLayout;
	m_topLayout = __updateArea(m_topLayout, m_topVisible, "profile/wizard/top/sharing", "elm.swallow.top");
	if (m_topLayout && created) {
		elm_object_domain_translatable_part_text_set(m_topLayout, "elm.text", "contacts", kSharingTitleId);
		ctAccessNameId(m_topLayout, kSharingTitleId, CtAccessRole::Heading);
	}
}

void CtProfileWizardView::__updateTitleLayout()
{
	m_titleLayout = __updateArea(m_titleLayout, m_titleVisible, "profile/wizard/title", "elm.swallow.title");
	// Unlike the top and contents areas, the text is set on every call, because the same area
	// carries a different heading on steps 1 and 2.
	if (m_titleLayout) {
		elm_object_domain_translatable_part_text_set(m_titleLayout, "elm.text.title", "contacts", stepTitleId(m_step));
		ctAccessNameId(m_titleLayout, stepTitleId(m_step), CtAccessRole::Heading);
	}
}

void CtProfileWizardView::__updateContentsLayout()
{
	bool created = !m_contentsLayout;
	m_contentsLayout = __updateArea(m_contentsLayout, m_contentsVisible, "profile/wizard/contents",
		"elm.swallow.contents");
	if (m_contentsLayout && created) {
		elm_object_domain_translatable_part_text_set(m_contentsLayout, "elm.text.contents", "contacts",
			"IDS_PB_BODY_SHARE_YOUR_PROFILE_PICTURE_AND_STATUS_MSG");
		ctAccessNameId(m_contentsLayout, "IDS_PB_BODY_SHARE_YOUR_PROFILE_PICTURE_AND_STATUS_MSG", CtAccessRole::Label);
	}
}

// The list is made anew for each step: its rows and its place differ.
void CtProfileWizardView::__updateGenlist()
{
	if (m_genlist) {
		evas_object_del(m_genlist);
		// The radio group is made inside the list, so it is cleared with the list;
		// __profileTypeItemClicked then stops at its null check.
		m_genlist = m_radioGroup = nullptr;
	}
	if (!m_listVisible || !m_baseLayout)
		return;
	m_genlist = elm_genlist_add(m_baseLayout);
	WPRET_M(!m_genlist, "elm_genlist_add() is failed");
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	CtScrollIndicator::attach(m_genlist);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	// The step 2 list takes the contents part, which step 2 leaves free; the step 3 list takes the
	// full part.
	if (m_step == 2) {
		__appendProfileItems();
		elm_object_part_content_set(m_baseLayout, "elm.swallow.contents", m_genlist);
	} else {
		CtProfileOptionSelectControl options;
		options.append(m_genlist);
		elm_object_part_content_set(m_baseLayout, "elm.swallows.full", m_genlist);
	}
}

void CtProfileWizardView::__appendProfileItems()
{
	// The group starts at the stored profile type, so the stored choice shows as checked.
	m_radioGroup = CtProfileSharingRow::createRadioGroup(m_genlist, CtContactsAgentUtil::getPreferenceProfileType());
	for (const ProfileType& profile : kProfileTypes) {
		auto* row = new CtProfileSharingRow("multiline_sub.main.1icon");
		row->setTextId("elm.text.main", profile.titleId);
		row->setTextId("elm.text.multiline", profile.descriptionId);
		// The type is copied into each lambda so every row keeps its own value after the loop
		// ends.
		int type = profile.type;
		row->setContent("elm.icon", [this, type](Evas_Object* parent) {
			return CtProfileSharingRow::createRadio(parent, m_radioGroup, type);
		});
		row->setSelectHandler([this, type](CtProfileSharingRow*) { __profileTypeItemClicked(type); });
		// attachToView is called only on the row that append returns; a null result skips it.
		if (CtProfileSharingRow* appended = CtProfileSharingRow::append(m_genlist, row))
			appended->attachToView(this);
	}
}

// A click on the type already chosen does nothing; otherwise the radio and the stored type are
// both updated, for example from 0 to 1 for the business row.
void CtProfileWizardView::__profileTypeItemClicked(int type)
{
	WHIT();
	WPRET_M(!m_radioGroup, "obj is NULL");
	if (elm_radio_value_get(m_radioGroup) == type)
		return;
	elm_radio_value_set(m_radioGroup, type);
	CtContactsAgentMgr::getInstance()->setProfileType(type);
}

void CtProfileWizardView::__next()
{
	WENTER();
	CtEsuAgentMgr* esu = CtEsuAgentMgr::getInstance();
	CtContactsAgentMgr* agent = CtContactsAgentMgr::getInstance();
	switch (m_step) {
	case 1:
		// A non-zero status means sign-up is already done: sharing is turned on, the personal type
		// (0) is stored and step 2 is shown. Otherwise the sign-up app is launched, and
		// __signUpResultCb makes the move to step 2.
		if (esu->getEasySignUpStatus() != 0) {
			esu->setProfileSharingStatus(true);
			agent->setProfileType(0);
			__showStep(2);
		} else if (!esu->launchEnhancedFeautre(__signUpResultCb, this, getWindow() ? getWindow()->getEvasObj() : nullptr)) {
			WERROR("launchEnhancedFeautre() is failed");
		}
		break;
	case 2:
		// This turns on every property from EMAIL up to, but not including, MAX.
		for (int property = CT_PROFILE_PROPERTY_EMAIL; property < CT_PROFILE_PROPERTY_MAX; ++property)
			agent->setProfileProperty(static_cast<CtProfileProperty>(property), true);
		__showStep(3);
		break;
	default:
		__openEditor();
		break;
	}
}

void CtProfileWizardView::__openEditor()
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe, "naviframe is NULL");
	// The editor gets __wizardExitCb with this view as data, so leaving it ends the wizard.
	naviframe->push(CtScreens::profileEditForWizard(__wizardExitCb, this));
}

void CtProfileWizardView::__nextButtonClickCb(void* data, Evas_Object*, void*)
{
	WHIT();
	// data is the view given to ctCommonCreateButton in onCreate.
	static_cast<CtProfileWizardView*>(data)->__next();
}

void CtProfileWizardView::__signUpResultCb(app_control_h, app_control_h, app_control_result_e result, void* data)
{
	WHIT();
	auto* view = static_cast<CtProfileWizardView*>(data);
	WPRET_M(!view, "data is NULL");
	// Only a successful result while still on step 1 moves on; a cancel, or a result arriving
	// after the step changed, leaves the screen as it is.
	if (result == APP_CONTROL_RESULT_SUCCEEDED && view->m_step == 1)
		view->__showStep(2);
}

void CtProfileWizardView::__wizardExitCb(void* data)
{
	WHIT();
	auto* view = static_cast<CtProfileWizardView*>(data);
	WPRET_M(!view, "data is NULL");
	// Runs when the editor pushed by __openEditor ends, and destroys the whole wizard.
	view->destroy();
}
