/*
 * Shows the popup of picture choices. After a pick it closes the popup from an idler, then either
 * calls removeChosen or launches the gallery, camera or image editor through an app control
 * request. show() turns the view's focus off, and it is turned back on by whichever comes first:
 * the reply, a failed launch, the popup ending with nothing launched, or the naviframe settling
 * with the form on top. m_launched tells those paths apart, and the destructor cancels replies and
 * the idler so that no callback reaches a dead object.
 */
#include "CtPictureChoices.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAppControlReply.h"
#include "CtCommonWidgetUtil.h"
#include "WNaviframe.h"
#include "WPopup.h"
#include "WView.h"

#include <Elementary.h>

#include <cstring>

namespace {

// The values are the row positions: row i of the popup is Choice i, and kChoiceIds is indexed the
// same way.
enum Choice { GALLERY, CAMERA, PRESET_STYLES, REMOVE };

// The rows of the popup, in Choice order (the last only with a picture).
const char* const kChoiceIds[] = { "IDS_PB_OPT_FROM_GALLERY_ABB2", "IDS_PB_OPT_TAKE_PICTURE_ABB",
	"IDS_PB_OPT_FROM_PRESET_STYLES_ABB", "IDS_PB_OPT_REMOVE" };

// What every form asks the gallery for: a picture to set as a caller id.
const CtPictureChoices::Extras kGalleryExtras = { { "hide-personal", "true" }, { "launch-type", "select-setas" },
	{ "setas-type", "callerid" }, { "View Mode", "SETAS" }, { "Setas type", "CallerID" }, { "Area Size", "100" } };

// data is the row's translation id; the text is copied with strdup because the genlist frees the
// text it is given.
char* choiceTextCb(void* data, Evas_Object*, const char* part)
{
	if (strcmp(part, "elm.text.main.left") != 0)
		return nullptr;
	return strdup(ContactsCommon::translate(static_cast<const char*>(data)));
}

Elm_Genlist_Item_Class* choiceClass()
{
	// Made once and shared by every popup; never freed.
	static Elm_Genlist_Item_Class* itc = [] {
		Elm_Genlist_Item_Class* c = elm_genlist_item_class_new();
		c->item_style = "1line";
		c->func.text_get = choiceTextCb;
		return c;
	}();
	return itc;
}

void addExtras(app_control_h request, const CtPictureChoices::Extras& extras)
{
	for (const auto& extra : extras)
		app_control_add_extra_data(request, extra.first, extra.second);
}

} // namespace

CtPictureChoices::CtPictureChoices(app_assist::WView* view, app_assist::WControl* owner, Evas_Object* parent,
		Launches launches, Callbacks callbacks)
	: m_view(view), m_owner(owner), m_parent(parent), m_launches(std::move(launches)),
	  m_callbacks(std::move(callbacks))
{
}

CtPictureChoices::~CtPictureChoices()
{
	// Replies are keyed on this pointer, so after this call no reply reaches __replyCb with it.
	app_control_cancel_replies(this);
	app_assist::WUiTimer::destroy(m_choiceIdler);
	__watchNaviframe(false);
	// The popup's end gives the focus back (see __onPopupGone).
	if (auto popup = m_popup.lock())
		popup->destroy();
}

void CtPictureChoices::show(const char* titleId, bool withRemove)
{
	WPRET_M(!m_view, "view is NULL");
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle(titleId);
	popup->setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	popup->setContent([this, withRemove](Evas_Object* parent) {
		Evas_Object* genlist = nullptr;
		Evas_Object* box = ctCommonCreatePopupList(parent, &genlist);
		// Rows GALLERY to PRESET_STYLES, plus REMOVE when asked: three or four rows.
		for (int choice = GALLERY; choice <= (withRemove ? REMOVE : PRESET_STYLES); ++choice)
			elm_genlist_item_append(genlist, choiceClass(), const_cast<char*>(kChoiceIds[choice]), nullptr,
					ELM_GENLIST_ITEM_NONE, __choiceSelectedCb, this);
		ctCommonFitPopupList(genlist);
		return box;
	});
	m_view->attachPopup(popup);
	m_popup = popup->getWeakPtr();
	// A new popup starts with no launch, so its closing alone gives the focus back.
	m_launched = false;
	__setFocusAllowed(false);
	m_popupObj.watch(popup->getEvasObj(), [this] { __onPopupGone(); });
}

void CtPictureChoices::__choiceSelectedCb(void* data, Evas_Object*, void* eventInfo)
{
	auto* self = static_cast<CtPictureChoices*>(data);
	auto* picked = static_cast<Elm_Object_Item*>(eventInfo);
	elm_genlist_item_selected_set(picked, EINA_FALSE);
	// Genlist indexes start at 1, so the third row gives 3 - 1 = 2, which is PRESET_STYLES.
	int choice = elm_genlist_item_index_get(picked) - 1;
	// The popup's list is running this selection: close it and act from the main loop.
	self->m_choiceIdler = app_assist::WUiTimer::addIdler([self, choice](void*) {
		if (auto open = self->m_popup.lock())
			open->destroy();
		self->__onChoice(choice);
		// Returning false means the idler runs only once.
		return false;
	}, nullptr, self->m_owner);
}

void CtPictureChoices::__onPopupGone()
{
	// While another application is running, the focus stays off; its reply or the naviframe brings
	// it back.
	if (!m_launched)
		__setFocusAllowed(true);
}

void CtPictureChoices::__onChoice(int choice)
{
	if (choice == REMOVE) {
		if (m_callbacks.removeChosen)
			m_callbacks.removeChosen();
		return;
	}
	// REMOVE was handled above, so this only logs indices outside the enum.
	if (choice < GALLERY || choice > REMOVE) {
		WERROR("Not handled case =%d", choice);
		return;
	}
	__launch(choice);
}

app_control_h CtPictureChoices::__createRequest(int choice)
{
	app_control_h request = nullptr;
	if (app_control_create(&request) != APP_CONTROL_ERROR_NONE)
		return nullptr;
	// Gallery and camera add the form's own extras after the shared ones; PRESET_STYLES, the one
	// case left, opens the image editor.
	switch (choice) {
	case GALLERY:
		app_control_set_operation(request, APP_CONTROL_OPERATION_PICK);
		app_control_set_app_id(request, GALLERY_APP_ID);
		addExtras(request, kGalleryExtras);
		addExtras(request, m_launches.gallery);
		break;
	case CAMERA:
		app_control_set_operation(request, APP_CONTROL_OPERATION_CREATE_CONTENT);
		app_control_set_mime(request, "image/jpg");
		app_control_add_extra_data(request, "CALLER", "contacts");
		addExtras(request, m_launches.camera);
		break;
	default:
		app_control_set_app_id(request, IMAGE_EDITOR_APP_ID);
		app_control_add_extra_data(request, "type", "individual");
		break;
	}
	app_control_set_launch_mode(request, APP_CONTROL_LAUNCH_MODE_GROUP);
	// The caller destroys the request.
	return request;
}

void CtPictureChoices::__launch(int choice)
{
	app_control_h request = __createRequest(choice);
	WPRET_M(!request, "app_control_create() is failed");
	// What is typed while the other application runs is not for a field here.
	m_launched = true;
	__setFocusAllowed(false);
	__watchNaviframe(true);
	// A refused launch undoes the three steps above, so the form takes focus again.
	if (!ContactsAppControlLauncher::getInstance()->sendLaunchRequest(request, __replyCb, this, m_parent)) {
		WERROR("launch Failed");
		m_launched = false;
		__watchNaviframe(false);
		__setFocusAllowed(true);
	}
	// The request is destroyed whether or not it was sent.
	app_control_destroy(request);
}

// Replies to an object that is gone are cancelled in its destructor.
void CtPictureChoices::__replyCb(app_control_h, app_control_h reply, app_control_result_e result, void* data)
{
	static_cast<CtPictureChoices*>(data)->__onReply(result, reply);
}

void CtPictureChoices::__onReply(app_control_result_e result, app_control_h reply)
{
	// Any reply, whether it succeeded or not, ends the launch and gives the focus back.
	m_launched = false;
	__watchNaviframe(false);
	__setFocusAllowed(true);
	// A picker the person backed out of (or that failed) changes nothing.
	if (result != APP_CONTROL_RESULT_SUCCEEDED)
		return;
	// The first selected item is tried first, then a "path" text extra; picked is only called with
	// a non-empty path.
	std::string path = CtAppControlReply::first(reply, APP_CONTROL_DATA_SELECTED);
	if (path.empty())
		path = CtAppControlReply::text(reply, "path");
	if (path.empty()) {
		WERROR("no picture in the reply");
		return;
	}
	if (m_callbacks.picked)
		m_callbacks.picked(path);
}

void CtPictureChoices::__setFocusAllowed(bool allowed)
{
	// Does nothing for a view without an Evas object.
	if (m_view && m_view->getEvasObj())
		elm_object_tree_focus_allow_set(m_view->getEvasObj(), allowed ? EINA_TRUE : EINA_FALSE);
}

void CtPictureChoices::__watchNaviframe(bool watch)
{
	// Any earlier callback is removed first, so it is never added twice, and watch false only
	// removes it.
	if (m_naviframeObj)
		evas_object_smart_callback_del_full(m_naviframeObj, "transition,finished", __naviTransitionFinishedCb, this);
	m_naviframeObj = nullptr;
	app_assist::WNaviframe* naviframe = watch && m_view ? m_view->getNaviframe() : nullptr;
	// With no view, naviframe or naviframe object, nothing is watched.
	if (!naviframe || !naviframe->getEvasObj())
		return;
	m_naviframeObj = naviframe->getEvasObj();
	evas_object_smart_callback_add(m_naviframeObj, "transition,finished", __naviTransitionFinishedCb, this);
}

// The form is the top screen again once another application's screen has
// gone, even one that ended without an answer.
void CtPictureChoices::__naviTransitionFinishedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtPictureChoices*>(data);
	// Transitions that happen while nothing was launched, or with another screen on top, are
	// ignored.
	if (!self->m_launched || !self->m_view || elm_naviframe_top_item_get(obj) != self->m_view->getNaviItem())
		return;
	self->m_launched = false;
	self->__watchNaviframe(false);
	self->__setFocusAllowed(true);
}
