/*
 * Shows the stored profile as rows built from CtMyProfileDetailData, and rebuilds the whole list
 * whenever that data reports a change. __addItem queues rows in display order. The first
 * kFirstFrameRows rows are appended at once and the rest after the next frame; for rows the screen
 * updates later, the queue fills in the list item. After a rebuild the data is detached for a
 * quiet period, during which profile changes are only counted; at its end the data is reloaded
 * once if any arrived. A read error puts a notice in the list's place until the next change.
 */
#include "CtMyProfileDetailView.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtDbChangeSubscription.h"
#include "CtDetailViewNumberItem.h"
#include "CtDetailViewProfileMultiImageItem.h"
#include "CtDetailViewProfileSharingItem.h"
#include "CtDetailViewStatusItem.h"
#include "CtDetailViewUtil.h"
#include "CtEsuAgentMgr.h"
#include "CtMyProfileDetailData.h"
#include "CtMyProfileInputView.h"
#include "CtProfileSharingView.h"
#include "CtRegistryMgr.h"
#include "CtScrollIndicator.h"
#include "CtThemeMgr.h"
#include "WMenuPopup.h"
#include "WNaviframe.h"

#include <algorithm>
#include <string>

namespace {

// Rows in the order the list shows them.
enum RowIndex {
	ROW_IMAGE = 0,
	ROW_PROFILE_SHARING,
	ROW_STATUS,
	ROW_DEFAULT_NUMBER,
	ROW_NUMBERS,
	ROW_EMAILS,
	ROW_NOTES,
	ROW_ADDRESSES,
	ROW_EVENTS,
	ROW_RELATIONSHIPS,
	ROW_WEBSITES,
	ROW_MESSENGERS,
	ROW_COUNT,
};

// Length of the quiet period after a rebuild, in seconds.
constexpr double kChangeCoalescingSeconds = 2.0;
// Rows added with the screen, as the person detail screen's first frame
// shows; the others follow once it is drawn.
constexpr size_t kFirstFrameRows = 6;
constexpr const char* kDetailEdj = "contacts/detail_layout.edj";
constexpr const char* kShareMime = "application/vnd.velmora.contact";
// Values of the sharing-state registry key that rebuild the list; __onRegistryChanged ignores any
// other value.
constexpr int kSharingStatusChanged = 0;
constexpr int kSharingProfileChanged = 2;

} // namespace

CtMyProfileDetailView::CtMyProfileDetailView(bool mode)
	: CtDetailRowsView(true), m_detailData(new CtMyProfileDetailData()), m_mode(mode),
	  m_rebuildTimer(this, kChangeCoalescingSeconds)
{
	WENTER();
}

// Each of the launcher, the sign-up request, the registry listener, the menu, the change counter
// and the data was given this screen as callback data or listener, so each is cut off here before
// the members go.
CtMyProfileDetailView::~CtMyProfileDetailView()
{
	WENTER();
	ContactsAppControlLauncher::getInstance()->terminate();
	CtEsuAgentMgr::getInstance()->cancelEnhancedFeature(this);
	if (m_registryListenerId)
		CtRegistryMgr::getInstance()->removeChangeListener(m_registryListenerId);
	m_registryListenerId = 0;
	if (auto menu = m_menu.lock())
		menu->destroy();
	m_changeCounter.reset();
	m_detailData->detachListener();
}

CtDetailDataBase* CtMyProfileDetailView::shownData() const
{
	return m_detailData.get();
}

// When the window is missing this only logs, and callers receive null.
Evas_Object* CtMyProfileDetailView::__getWindow()
{
	Evas_Object* window = WView_getWindowEvasObj(this);
	if (!window)
		WERROR("WASSERT! window null");
	return window;
}

Evas_Object* CtMyProfileDetailView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	Evas_Object* layout = createBaseLayout(parent, kDetailEdj, "detail/profile/base/layout");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	ctDetailAddExtensionThemes();
	CtThemeMgr::getInstance()->setObjectTheme(layout);

	__createGenlist(layout);
	return layout;
}

// A fresh list for every build: rows of another height in a list that kept
// the sizes of the rows it showed before are drawn out of place.
void CtMyProfileDetailView::__createGenlist(Evas_Object* layout)
{
	// Compress mode fits rows to the list's width, so wrapped text adds to a row's height instead
	// of its width.
	m_genlist = elm_genlist_add(layout);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	// Reads m_detailData, so the data must be current before a new list is made.
	__applyHomogeneity();
	CtScrollIndicator::attach(m_genlist);
	evas_object_show(m_genlist);
	elm_object_part_content_set(layout, "elm.swallow.content", m_genlist);
}

void CtMyProfileDetailView::onCreated()
{
	// The id is kept so the destructor can remove the listener; 0 means none was added.
	m_registryListenerId = CtRegistryMgr::getInstance()->addChangeListener(
		[this](ctRegistryKey key, int value) { __onRegistryChanged(key, value); });
}

void CtMyProfileDetailView::onDestroy()
{
	WHIT();
	// Drops the queued rows and the pending after-frame step, which would otherwise append to a
	// list that is being destroyed.
	__stopAddingRows();
}

void CtMyProfileDetailView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	// The share button and the rows are built from the data as it is now, and only then is this
	// screen attached as the data's listener.
	__updateBottomButton();
	__addAllItems();
	updateTitle();
	showMoreButton(naviItem);
	m_detailData->attachListener(this);
}

void CtMyProfileDetailView::__updateBottomButton()
{
	Evas_Object* bottom = createBaseLayout(getEvasObj(), kDetailEdj, "detail/profile/bottom/layout");
	WPRET_M(!bottom, "ctCommonCreateLayout() is fail");
	elm_object_part_content_set(getEvasObj(), "bottom.button", bottom);
	m_shareButton = ctCommonCreateButton(bottom, "bottom", "IDS_PB_BUTTON_SHARE_ABB6", __onShareCb, this);
	WPRET_M(!m_shareButton, "ctCommonCreateButton() is fail");
	// There is nothing to send until a profile is stored.
	elm_object_disabled_set(m_shareButton, m_detailData->getPersonRecord() ? EINA_FALSE : EINA_TRUE);
	elm_object_part_content_set(bottom, "button", m_shareButton);
}

void CtMyProfileDetailView::__addAllItems()
{
	// A rebuild may start while rows of the previous build still wait. Those rows are dropped, and
	// the kept items are cleared because they belonged to the old list.
	__stopAddingRows();
	m_profileSharingItem = nullptr;
	m_statusItem = nullptr;
	if (m_detailData->getReadError() != CONTACTS_ERROR_NONE) {
		// Not an empty profile, nor part of one: the screen says it could not
		// be read, until a change notice reads it whole. The notice replaces
		// (and deletes) the list.
		m_shownProfileId = 0;
		Evas_Object* notice = ctCommonCreateNotice(getEvasObj(), "IDS_PB_BODY_YOUR_PROFILE_CANNOT_BE_READ_NOW");
		elm_object_part_content_set(getEvasObj(), "elm.swallow.content", notice);
		m_genlist = nullptr;
		return;
	}
	// Remembers whether a profile was shown, so a later change that finds none can tell a deleted
	// profile from a screen opened before any profile existed.
	m_shownProfileId = m_detailData->getPersonRecord() ? m_detailData->getPersonId() : 0;
	// Every row kind is queued in order; nothing reaches the list until __appendWaitingItems runs.
	for (int index = ROW_IMAGE; index < ROW_COUNT; ++index)
		__addItem(index);
	// With 9 queued rows, 6 are appended now and the remaining 3 wait for the next frame.
	__appendWaitingItems(kFirstFrameRows);
	if (!m_waitingRows.empty())
		m_restOfRows = std::make_unique<app_assist::WAfterNextFrame>(m_genlist, this,
			[this] { __appendWaitingItems(m_waitingRows.size()); });
}

void CtMyProfileDetailView::__queueItem(CtDetailViewGenlistItem* row, Elm_Object_Item** slot)
{
	// A null row is skipped. A queued row is owned by the queue until appendRow takes it.
	if (row)
		m_waitingRows.push_back({std::unique_ptr<CtDetailViewGenlistItem>(row), slot});
}

void CtMyProfileDetailView::__appendWaitingItems(size_t count)
{
	// Clamped so that a count larger than the queue never reads past its end; the second batch
	// passes the queue's whole size.
	count = std::min(count, m_waitingRows.size());
	for (size_t i = 0; i < count; ++i) {
		// release hands the row to the list. The slot, when there is one, receives the resulting
		// item so the screen can update that row later.
		Elm_Object_Item* item = appendRow(m_waitingRows[i].row.release());
		if (m_waitingRows[i].slot)
			*m_waitingRows[i].slot = item;
	}
	// Appended rows are removed from the front, and the rest keep their order for the next batch.
	m_waitingRows.erase(m_waitingRows.begin(), m_waitingRows.begin() + static_cast<long>(count));
}

void CtMyProfileDetailView::__stopAddingRows()
{
	// The pending after-frame step is cancelled before the queue it would read is cleared.
	m_restOfRows.reset();
	m_waitingRows.clear();
}

void CtMyProfileDetailView::__addItem(int index)
{
	CtMyProfileDetailData* data = m_detailData.get();
	CtEsuAgentMgr* esu = CtEsuAgentMgr::getInstance();
	switch (index) {
	case ROW_IMAGE:
		__queueItem(new CtDetailViewProfileMultiImageItem(this, data, ctDetailIsLowSizePicture(data, getEvasObj())));
		break;
	case ROW_PROFILE_SHARING:
		// The sharing row appears only after sign-up. Its item is kept for __onSignUpSucceeded.
		if (esu->getEasySignUpStatus() != 0)
			__queueItem(new CtDetailViewProfileSharingItem(data), &m_profileSharingItem);
		break;
	case ROW_STATUS:
		// The status row needs sharing turned on and a status string that is not empty.
		if (esu->getProfileSharingStatus() && data->getStatus() && *data->getStatus())
			__queueItem(new CtDetailViewStatusItem(data), &m_statusItem);
		break;
	case ROW_DEFAULT_NUMBER:
		if (contacts_record_h number = data->getDefaultNumberRecord())
			__queueItem(__makeNumberItem(number));
		break;
	case ROW_NUMBERS:
		__addListItems(data->getNumberList(), &CtMyProfileDetailView::__makeNumberItem);
		break;
	case ROW_EMAILS:
		__addListItems(data->getEmailList(), &CtMyProfileDetailView::makeEmailItem);
		break;
	case ROW_NOTES:
		__addListItems(data->getNoteList(), &CtMyProfileDetailView::makeNoteItem);
		break;
	case ROW_ADDRESSES:
		__addListItems(data->getAddressList(), &CtMyProfileDetailView::makeAddressItem);
		break;
	case ROW_EVENTS:
		__addListItems(data->getEventList(), &CtMyProfileDetailView::makeEventItem);
		break;
	case ROW_RELATIONSHIPS:
		__addListItems(data->getRelationshipList(), &CtMyProfileDetailView::makeRelationItem);
		break;
	case ROW_WEBSITES:
		__addListItems(data->getUrlList(), &CtMyProfileDetailView::makeWebsiteItem);
		break;
	case ROW_MESSENGERS:
		__addListItems(data->getMessengerList(), &CtMyProfileDetailView::makeMessengerItem);
		break;
	default:
		WERROR("unknown row index %d", index);
		break;
	}
}

void CtMyProfileDetailView::__addListItems(Eina_List* list,
		CtDetailViewGenlistItem* (CtMyProfileDetailView::*make)(contacts_record_h))
{
	Eina_List* node = nullptr;
	void* record = nullptr;
	EINA_LIST_FOREACH(list, node, record)
		__queueItem((this->*make)(static_cast<contacts_record_h>(record)));
}

CtDetailViewGenlistItem* CtMyProfileDetailView::__makeNumberItem(contacts_record_h record)
{
	return new CtDetailViewNumberItem(m_detailData.get(), record, false, false);
}

void CtMyProfileDetailView::__updateGenlist()
{
	WENTER();
	// Pending rows belong to the list that is about to be deleted.
	__stopAddingRows();
	// Setting the new list deletes a read-failure notice in its place.
	if (m_genlist)
		evas_object_del(m_genlist);
	__createGenlist(getEvasObj());
	// Counted for getRebuildCount.
	m_rebuildTimer.countRebuild();
	updateTitle();
	// Rows are added only after the new list exists; a read error replaces the list with the
	// notice again.
	__addAllItems();
	// The button exists only once onPushed has made it. Its state follows whether a profile is now
	// stored.
	if (m_shareButton)
		elm_object_disabled_set(m_shareButton, m_detailData->getPersonRecord() ? EINA_FALSE : EINA_TRUE);
}

void CtMyProfileDetailView::__applyHomogeneity()
{
	// Several addresses or notes, the rows that wrap, make rows of different heights.
	elm_genlist_homogeneous_set(m_genlist, ctDetailHasCompactRows(m_detailData.get()) ? EINA_TRUE : EINA_FALSE);
}

// Called after the data reloaded itself: the rows borrow records that are
// gone, so the list is rebuilt now whatever else happens.
void CtMyProfileDetailView::onDbChanged(const char* viewUri)
{
	WDEBUG("changed : %s", viewUri ? viewUri : "");
	// A screen that is already leaving ignores further notices.
	if (m_rebuildTimer.isClosing())
		return;
	// A screen opened before any profile was stored stays for the one to come.
	if (!m_detailData->getPersonRecord() && m_shownProfileId > 0) {
		// The screen is marked closing and detached before popOut, so a notice arriving during the
		// pop does nothing.
		m_rebuildTimer.markClosing();
		m_detailData->detachListener();
		popOut();
		return;
	}
	// The list is rebuilt at once, and a quiet period then opens so that a burst of later changes
	// costs a single reload.
	__updateGenlist();
	__startChangeTimer();
}

// Until the timer fires the data stays as the rows show it: it is not told
// of changes, which are only counted, and reloaded once at the end.
void CtMyProfileDetailView::__startChangeTimer()
{
	// Detached so that the data keeps the records the rows borrow. The subscription only counts
	// changes to the profile URI.
	m_detailData->detachListener();
	m_changeCounter = std::make_unique<CtDbChangeSubscription>(_contacts_my_profile._uri, __profileChangedCb, this);
	m_rebuildTimer.startQuietPeriod([this](bool changed) { __onQuietPeriodEnd(changed); });
}

void CtMyProfileDetailView::__onQuietPeriodEnd(bool changed)
{
	// The counter is dropped first, and then the data listens again. With no counted change, the
	// data and the rows are already current.
	m_changeCounter.reset();
	m_detailData->attachListener(this);
	if (!changed)
		return;
	// The data is reloaded here and treated as a new change notice, which rebuilds the list and
	// starts another quiet period.
	m_detailData->deInit();
	m_detailData->init();
	onDbChanged(nullptr);
}

void CtMyProfileDetailView::__profileChangedCb(const char*, void* data)
{
	WPRET_M(!data, "Invalid param : data");
	// Only counts; nothing is rebuilt during the quiet period.
	static_cast<CtMyProfileDetailView*>(data)->m_rebuildTimer.countChange();
}

void CtMyProfileDetailView::__onRegistryChanged(int key, int value)
{
	if (key != CT_REGISTRY_KEY_PROFILE_SHARING_STATE)
		return;
	if (value == kSharingStatusChanged || value == kSharingProfileChanged)
		__updateGenlist();
}

void CtMyProfileDetailView::onLanguageChanged()
{
	WHIT();
	// There is nothing to refresh while the read-failure notice stands in for the list.
	if (!m_genlist)
		return;
	updateTitle();
	refreshRows();
}

void CtMyProfileDetailView::openMoreMenu()
{
	// Only one menu is open at a time; the weak pointer expires when the menu is destroyed.
	if (!m_menu.expired())
		return;
	auto* menu = new app_assist::WMenuPopup(getWindow(), getNaviframe());
	menu->setTextTranslatable("contacts");
	menu->setTitle("IDS_PB_ACCESS_MORE_OPTIONS");
	menu->appendItem("IDS_PB_OPT_EDIT", [this] { __pushEditView(); });
	if (CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled()) {
		// The profile-sharing entry is shown but disabled while power saving is on.
		auto state = readPowerSaving() ? app_assist::WMenuPopup::ItemState::Disabled
			: app_assist::WMenuPopup::ItemState::Enabled;
		menu->appendItem("IDS_PB_OPT_PROFILE_SHARING_ABB", [this] { __openProfileSharing(); }, state);
	}
	attachPopup(menu);
	m_menu = menu->getWeakPtr();
}

void CtMyProfileDetailView::__pushEditView()
{
	ctCommonInsertUsageLog("CT12", "Edit");
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe, "naviframe is nullptr");
	naviframe->push(new CtMyProfileInputView(nullptr, nullptr));
}

void CtMyProfileDetailView::__openProfileSharing()
{
	ctCommonInsertUsageLog("CT12", "Profile sharing");
	CtEsuAgentMgr* esu = CtEsuAgentMgr::getInstance();
	// When sign-up is already done the sharing settings open directly. Otherwise sign-up is
	// launched, and its result decides what follows.
	if (esu->getEasySignUpStatus() != 0) {
		__pushProfileSharingView();
		return;
	}
	if (!esu->launchEnhancedFeautre(__signUpResultCb, this, __getWindow()))
		WERROR("launch Failed");
}

void CtMyProfileDetailView::__signUpResultCb(app_control_h, app_control_h, app_control_result_e result, void* data)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	// A cancelled or failed sign-up leaves the screen as it was.
	if (result != APP_CONTROL_RESULT_SUCCEEDED)
		return;
	static_cast<CtMyProfileDetailView*>(data)->__onSignUpSucceeded();
}

void CtMyProfileDetailView::__onSignUpSucceeded()
{
	// If the sharing row exists it is redrawn; otherwise a rebuild adds it now that sign-up is
	// done.
	if (m_profileSharingItem)
		elm_genlist_item_update(m_profileSharingItem);
	else
		__updateGenlist();
	__pushProfileSharingView();
}

void CtMyProfileDetailView::__pushProfileSharingView()
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe, "naviframe is nullptr");
	naviframe->push(new CtProfileSharingView());
}

void CtMyProfileDetailView::__share()
{
	WENTER();
	app_control_h request = nullptr;
	int err = app_control_create(&request);
	WPRET_M(err != APP_CONTROL_ERROR_NONE, "app_control_create() Failed(%d)", err);
	app_control_set_operation(request, APP_CONTROL_OPERATION_SHARE);
	app_control_set_mime(request, kShareMime);
	// Launches the share target in the caller's group.
	app_control_set_launch_mode(request, APP_CONTROL_LAUNCH_MODE_GROUP);
	app_control_add_extra_data(request, APP_CONTROL_DATA_ID, std::to_string(getPersoinId()).c_str());
	app_control_add_extra_data(request, APP_CONTROL_DATA_TYPE, "my_profile");
	// No reply is needed, so the callback does nothing.
	auto ignoreReply = [](app_control_h, app_control_h, app_control_result_e, void*) {};
	if (!ContactsAppControlLauncher::getInstance()->sendAsyncLaunchRequest(request, ignoreReply, this, nullptr))
		WERROR("launch Failed");
	app_control_destroy(request);
	ctCommonInsertUsageLog("CT16", nullptr);
}

void CtMyProfileDetailView::__onShareCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	static_cast<CtMyProfileDetailView*>(data)->__share();
}
