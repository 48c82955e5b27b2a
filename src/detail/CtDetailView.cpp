/*
 * Shows one person's details as a scrolling list, or the numbers and emails of a directory search
 * result. For a person, the first few rows go in before the first frame. The rest follow one per
 * drawn frame, paused while another screen covers this one. A store change rebuilds the data and
 * the list, with further changes inside a quiet period folded into a later rebuild. If the person
 * no longer exists, the screen closes along with every screen above it. Number rows track a
 * call-block connection, the title carries a favourite star, and a more menu offers edit, delete,
 * hide, share and link actions.
 */
#include "CtDetailView.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtBinRestore.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtDetailData.h"
#include "CtDetailMarkAsDefaultView.h"
#include "CtDetailPersonActions.h"
#include "CtDetailViewCtxPopup.h"
#include "CtDetailViewFacebookItem.h"
#include "CtDetailViewGroupsItem.h"
#include "CtDetailViewLinkItem.h"
#include "CtDetailViewMultiImageItem.h"
#include "CtDetailViewNumberItem.h"
#include "CtDetailViewRingtoneItem.h"
#include "CtDetailViewStatusItem.h"
#include "CtDetailViewUtil.h"
#include "CtDetailViewVideoCallItem.h"
#include "CtDllViewFactory.h"
#include "CtEsuAgentMgr.h"
#include "CtRegistryMgr.h"
#include "CtScreens.h"
#include "CtScrollIndicator.h"
#include "CtSimMgr.h"
#include "CtThemeMgr.h"
#include "CtUndoToast.h"
#include "WMenuPopup.h"
#include "WNaviframe.h"
#include "WPopup.h"

#include <glib.h>

#include <app_control.h>
#include <csc_feature.h>
#include <ui_extension.h>

#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Row kinds in the order the list shows them.
enum RowKind {
	// __addItemsForFrame gives the first-frame budget only to a call that starts at this kind, so
	// a fresh build gets it once.
	KIND_PICTURE = 0,
	KIND_STATUS,
	KIND_NUMBERS,
	KIND_EMAILS,
	KIND_SOCIAL_ACCOUNT,
	KIND_ADDRESSES,
	KIND_MESSENGERS,
	KIND_WEBSITES,
	KIND_RELATIONSHIPS,
	KIND_EVENTS,
	KIND_NOTES,
	KIND_RINGTONE,
	KIND_GROUPS,
	KIND_LINKED_ACCOUNTS,
	// Past the last kind: __addItemsForFrame returns false here, which ends the row animator.
	KIND_DONE,
};

// Each appended row costs one of these; a kind that yields no row costs nothing, so the first
// frame may cover several empty kinds.
constexpr int kFirstFrameRows = 6;
// The quiet period of m_rebuildTimer: a change inside it is counted instead of rebuilding at once.
constexpr double kChangeCoalescingSeconds = 2.0;
// After a star tap, change notices are dropped for this long, and then the favourite-changed
// signal is raised once.
constexpr double kFavoriteSettleSeconds = 0.7;
// A naviframe data key whose navi item is deleted when a transition finishes.
constexpr const char* kInputNaviItemKey = "input_navi_item";
// Carries the shared person id on the share popup's list, because its selection callback captures
// nothing.
constexpr const char* kSelectedPersonIdKey = "selected_personid";

// Base-10 strtol as the request gives it; a value outside int is no id.
int parseId(const char* text)
{
	// A missing value reads as 0, the same as text with no digits; trailing text is ignored, so
	// "12abc" gives 12.
	if (!text)
		return 0;
	// Cleared first, so an ERANGE left by an earlier call is not taken for this one.
	errno = 0;
	long value = strtol(text, nullptr, 10);
	// long can be wider than int, so "3000000000" may parse without ERANGE and is still refused
	// here by the INT_MAX test.
	if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
		WERROR("id out of range : %s", text);
		return 0;
	}
	return static_cast<int>(value);
}

// `present` is true only when the key exists with a value; the returned id is 0 when it is missing
// or unparsable.
int readExtraId(app_control_h request, const char* key, bool* present = nullptr)
{
	char* value = nullptr;
	int err = app_control_get_extra_data(request, key, &value);
	if (present)
		*present = err == APP_CONTROL_ERROR_NONE && value;
	int id = parseId(value);
	free(value);
	return id;
}

// Kinds with one row per record, walked by __addNextListItem; every other kind has at most one
// row, made by __makeSingleItem.
bool isListKind(int kind)
{
	switch (kind) {
	case KIND_NUMBERS:
	case KIND_EMAILS:
	case KIND_ADDRESSES:
	case KIND_MESSENGERS:
	case KIND_WEBSITES:
	case KIND_RELATIONSHIPS:
	case KIND_EVENTS:
	case KIND_NOTES:
		return true;
	default:
		return false;
	}
}

bool hasText(const char* text)
{
	return text && *text;
}

// A person of several contacts chooses which one gives the name or picture.
bool hasDefaultChoice(CtDetailData* data)
{
	// With two or more names or pictures, the set-default action has something to choose between.
	return eina_list_count(data->getNameList()) >= 2 || eina_list_count(data->getImageList()) >= 2;
}

// The one-line choice list of a popup.
Evas_Object* createPopupList(Evas_Object* parent)
{
	Evas_Object* list = elm_genlist_add(parent);
	elm_object_style_set(list, "popup");
	elm_genlist_homogeneous_set(list, EINA_TRUE);
	elm_genlist_mode_set(list, ELM_LIST_COMPRESS);
	// A popup sizes its content by the content's minimum: the list's rows.
	elm_scroller_content_min_limit(list, EINA_FALSE, EINA_TRUE);
	evas_object_size_hint_weight_set(list, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(list, EVAS_HINT_FILL, EVAS_HINT_FILL);
	return list;
}

// Rows whose data is a translation id.
const Elm_Genlist_Item_Class* translatedRowClass()
{
	// Built once for the whole process; each row's data must be a translation id that outlives the
	// row, as the static label array does.
	static Elm_Genlist_Item_Class itc = [] {
		Elm_Genlist_Item_Class c = {};
		c.version = ELM_GENLIST_ITEM_CLASS_VERSION;
		c.item_style = "1line";
		c.func.text_get = [](void* data, Evas_Object*, const char* part) -> char* {
			if (strcmp(part, "elm.text") != 0 || !data)
				return nullptr;
			// strdup, because the genlist frees the text it receives.
			return strdup(ContactsCommon::translate(static_cast<const char*>(data)));
		};
		return c;
	}();
	return &itc;
}

} // namespace

// The person id comes from the launch request's extras.
CtDetailView::CtDetailView(CtLaunchRequest* request)
	: CtDetailRowsView(false), m_rebuildTimer(this, kChangeCoalescingSeconds)
{
	WENTER();
	__initialize(request);
	__createData(personIdFromRequest(request));
}

// The request is still stored, and __disconnectCallBlock reads its ug field.
CtDetailView::CtDetailView(int personId, CtLaunchRequest* request)
	: CtDetailRowsView(false), m_rebuildTimer(this, kChangeCoalescingSeconds)
{
	WENTER();
	__initialize(request);
	__createData(personId);
}

// There is no person here, so the call-block connection, SIM and store listeners are skipped
// everywhere m_galData is set. A null galData falls back to empty person data.
CtDetailView::CtDetailView(const CtGalSearchData* galData)
	: CtDetailRowsView(false), m_rebuildTimer(this, kChangeCoalescingSeconds)
{
	WENTER();
	__initialize(nullptr);
	if (galData) {
		m_galData = galData;
		m_detailData.reset(new CtDetailData(galData));
		m_isSimContact = m_detailData->isSimContact();
	} else {
		WERROR("Invalid param : galData");
		// Keeps m_detailData non-null, which the person path relies on throughout.
		__createData(0);
	}
}

// The animator and frame waiter are stopped first, because their callbacks use this view and its
// data.
CtDetailView::~CtDetailView()
{
	WENTER();
	__stopAddingRows();
	__closePopup();
	// Only the person path attached these in onPushed and onCreate.
	if (!m_galData) {
		CtSimMgr::getInstance()->detach(this);
		__disconnectCallBlock();
	}
	// Detached before the reset, so the data never calls back into a view that is going away.
	if (m_detailData)
		m_detailData->detachListener();
	m_detailData.reset();
}

// Default operation (or none): "ct_person_id" wins over "person_id" whenever it is present, even
// if it parses to 0. For example, person_id=5 with ct_person_id=7 gives 7. The view operation
// reads the standard id extra, and any other operation gives 0.
int CtDetailView::personIdFromRequest(CtLaunchRequest* request)
{
	WPRET_VM(!request || !request->appControl, 0, "Invalid param : request");
	char* operation = nullptr;
	app_control_get_operation(request->appControl, &operation);
	int personId = 0;
	if (!operation || strcmp(operation, APP_CONTROL_OPERATION_DEFAULT) == 0) {
		personId = readExtraId(request->appControl, "person_id");
		bool present = false;
		int ctPersonId = readExtraId(request->appControl, "ct_person_id", &present);
		if (present)
			personId = ctPersonId;
	} else if (strcmp(operation, APP_CONTROL_OPERATION_VIEW) == 0) {
		personId = readExtraId(request->appControl, APP_CONTROL_DATA_ID);
	} else {
		WERROR("wrong operation requested %s", operation);
	}
	free(operation);
	return personId;
}

CtDetailDataBase* CtDetailView::shownData() const
{
	return m_detailData.get();
}

const char* CtDetailView::getClassName()
{
	return "CtDetailView";
}

void CtDetailView::__initialize(CtLaunchRequest* request)
{
	m_request = request;
}

// An id below 1 is logged but still gets data, so m_detailData is never null after construction.
void CtDetailView::__createData(int personId)
{
	if (personId < 1)
		WERROR("no person to show : %d", personId);
	m_detailData.reset(new CtDetailData(personId));
	m_isSimContact = m_detailData->isSimContact();
	// Compact rows let the list be homogeneous (see onCreate and __applyCompactLayout).
	m_isCompactLayout = ctDetailHasCompactRows(m_detailData.get());
}

Evas_Object* CtDetailView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	Evas_Object* layout = createBaseLayout(parent, nullptr, nullptr);
	WPRET_VM(!layout, nullptr, "createBaseLayout() failed");
	ctDetailAddExtensionThemes();
	CtThemeMgr::getInstance()->setObjectTheme(layout);

	m_genlist = elm_genlist_add(layout);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	// Homogeneous only when every row has the compact height, so the list can size all rows from
	// the first one.
	elm_genlist_homogeneous_set(m_genlist, m_isCompactLayout ? EINA_TRUE : EINA_FALSE);
	CtScrollIndicator::attach(m_genlist);
	elm_object_part_content_set(layout, "elm.swallow.content", m_genlist);

	// A directory result has no numbers to check against the block list.
	if (!m_galData)
		__connectCallBlock();
	evas_object_smart_callback_add(m_genlist, "longpressed", __genlistLongpressedCb, this);
	evas_object_smart_callback_add(m_genlist, "pressed", __genlistPressedCb, this);
	evas_object_smart_callback_add(m_genlist, "released", __genlistReleasedCb, this);
	return layout;
}

void CtDetailView::__connectCallBlock()
{
	// On failure m_callBlock stays null, so every number shows unblocked.
	int err = phone_misc_connect(&m_callBlock);
	if (err != PHONE_MISC_ERROR_NONE) {
		WERROR("phone_misc_connect failed (%d)", err);
		m_callBlock = nullptr;
		return;
	}
	// If registering fails, the connection is kept: rows get their block state when made, but
	// later block-list changes do not reach them.
	err = phone_misc_add_block_db_change_cb(m_callBlock, __blockListChangedCb, this);
	if (err != PHONE_MISC_ERROR_NONE)
		WWARNING("phone_misc_add_block_db_change_cb() Failed(%d)", err);
}

void CtDetailView::__disconnectCallBlock()
{
	// Nothing to undo when connecting failed or the view was never created.
	if (!m_callBlock)
		return;
	// A UI-gadget host tears the gadget down with its own connections.
	if (!m_request || !m_request->ug)
		phone_misc_remove_block_db_change_cb(m_callBlock, __blockListChangedCb);
	phone_misc_disconnect(m_callBlock);
	m_callBlock = nullptr;
}

// Removes the transition callback added in onPushed; clearing m_naviframeObj stops later code from
// reaching that naviframe.
void CtDetailView::onDestroy()
{
	WENTER();
	if (m_naviframeObj)
		evas_object_smart_callback_del_full(m_naviframeObj, "transition,finished", __naviTransitionFinishedCb, this);
	m_naviframeObj = nullptr;
	// Taken out of the layout for the notice, the list is not deleted with it.
	if (m_readFailureNotice)
		evas_object_del(m_genlist);
}

// Rows are added before the naviframe is known. The title, star and back button come after, since
// __showBackButton needs m_naviframeObj and returns without it.
void CtDetailView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	__addAllItems();
	if (app_assist::WNaviframe* naviframe = getNaviframe()) {
		m_naviframeObj = naviframe->getEvasObj();
		evas_object_smart_callback_add(m_naviframeObj, "transition,finished", __naviTransitionFinishedCb, this);
	}
	updateTitle();
	__updateFavoriteBtn();
	__showBackButton();
	// Listeners are attached only after the first rows exist, so a change notice rebuilds a list
	// that is already filled.
	if (!m_galData) {
		m_detailData->attachListener(this);
		CtSimMgr::getInstance()->attach(this);
	}
	showMoreButton(naviItem);
}

// The view never refuses being popped.
bool CtDetailView::onPop()
{
	return true;
}

// Builds from scratch; for a person, anything still being added from an earlier build is
// cancelled.
void CtDetailView::__addAllItems()
{
	// An unreadable person gets the notice and no rows.
	if (!m_galData && !__showRowsOrReadFailure())
		return;
	// The directory path adds everything at once: the picture, then numbers and emails only, with
	// a budget that never runs out.
	if (m_galData) {
		int budget = INT_MAX;
		__appendItem(__makeSingleItem(KIND_PICTURE));
		for (m_currentKind = KIND_NUMBERS; m_currentKind <= KIND_EMAILS; ++m_currentKind) {
			while (__addNextListItem(budget))
				continue;
		}
		m_currentKind = KIND_DONE;
		return;
	}
	// Each list restarts from its first record, since a rebuild walks fresh data.
	m_numberIndex = m_emailIndex = m_noteIndex = m_addressIndex = 0;
	m_eventIndex = m_relationshipIndex = m_websiteIndex = m_messengerIndex = 0;
	m_currentKind = KIND_PICTURE;
	__stopAddingRows();
	// The first rows go in at once, so the screen's first frame shows them.
	if (__addItemsForFrame())
		__waitForDrawnRows();
}

// The rest follow one per drawn frame. A running animator holds the canvas's
// next frame back to its tick, so it starts only once the first frame is
// drawn; and a tick that comes before the last row was drawn adds nothing.
void CtDetailView::__waitForDrawnRows()
{
	m_drawnRows = std::make_unique<app_assist::WNextFrame>(m_genlist, [this] {
		// The isAlive check keeps at most one animator, so a waiter firing while one runs does not
		// add rows twice per frame.
		if (!app_assist::WUiTimer::isAlive(m_rowAnimator))
			m_rowAnimator = app_assist::WUiTimer::addAnimator([this](void*) { return __onRowTick(); }, nullptr, this);
	});
}

// A screen pushed over this one gets the processor: the rows below the
// first screen wait until this one is on top again.
bool CtDetailView::__onRowTick()
{
	// Returning true keeps the animator ticking; the last row added is not drawn yet, so this tick
	// adds nothing.
	if (m_drawnRows && m_drawnRows->isPending())
		return true;
	// Covered: the waiter is dropped and the flag lets onBecomeTop resume the build.
	if (__isCovered()) {
		m_drawnRows.reset();
		m_rowsWaitForTop = true;
		return false;
	}
	// Nothing left, so the animator ends.
	if (!__addItemsForFrame())
		return false;
	// A new waiter for the row just added; the next row waits until this one is drawn.
	__waitForDrawnRows();
	return true;
}

// Counts as covered only inside a naviframe, with a navi item, under another top view; before
// being pushed it never does.
bool CtDetailView::__isCovered() const
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	return naviframe && getNaviItem() && naviframe->getTopView() != this;
}

// Resumes only a build that __onRowTick paused.
void CtDetailView::onBecomeTop()
{
	if (!m_rowsWaitForTop)
		return;
	m_rowsWaitForTop = false;
	// isBuildingRows avoids a second waiter when something has already restarted the build.
	if (m_currentKind < KIND_DONE && !isBuildingRows())
		__waitForDrawnRows();
}

// Used before every rebuild and in the destructor, so no tick reaches an old list or a deleted
// view.
void CtDetailView::__stopAddingRows()
{
	m_rowsWaitForTop = false;
	m_drawnRows.reset();
	app_assist::WUiTimer::destroy(m_rowAnimator);
}

// True while a row waits to be drawn or the animator is alive.
bool CtDetailView::isBuildingRows() const
{
	return (m_drawnRows && m_drawnRows->isPending()) || app_assist::WUiTimer::isAlive(m_rowAnimator);
}

bool CtDetailView::__addItemsForFrame()
{
	if (m_currentKind >= KIND_DONE)
		return false;
	// Example first frame: picture (6→5), no status row (free), three numbers (5→2), the
	// video-call row (2→1), one email (1→0), then stop. Each later frame adds one row.
	int budget = m_currentKind == KIND_PICTURE ? kFirstFrameRows : 1;
	while (budget > 0 && m_currentKind < KIND_DONE) {
		// Stops early only when __addItemOfKind returns false after the linked-accounts kind.
		if (!__addItemOfKind(budget))
			break;
	}
	return true;
}

// Adds the next row of the current kind, or moves past the kind. Returns
// false when the frame must end now.
bool CtDetailView::__addItemOfKind(int& budget)
{
	// A list kind stays current while it keeps adding rows, so the next call resumes at its saved
	// index.
	if (isListKind(m_currentKind)) {
		if (__addNextListItem(budget))
			return true;
		// Once numbers run out, the video-call row follows them if at least one number record was
		// read. Every number record gets a row, since __makeNumberItem never returns null.
		// Directory results get no video-call row.
		if (m_currentKind == KIND_NUMBERS && m_numberIndex > 0 && !m_galData) {
			__appendItem(new CtDetailViewVideoCallItem(this, m_detailData.get(), m_isPowerSaving));
			--budget;
		}
	} else if (CtDetailViewGenlistItem* row = __makeSingleItem(m_currentKind)) {
		__appendItem(row);
		--budget;
	}
	// The linked-accounts kind is the last before KIND_DONE.
	bool endsFrame = m_currentKind == KIND_LINKED_ACCOUNTS;
	++m_currentKind;
	return !endsFrame;
}

// Pairs each list kind with its records, its index member and its row maker; returns false for
// non-list kinds.
bool CtDetailView::__addNextListItem(int& budget)
{
	CtDetailData* data = m_detailData.get();
	switch (m_currentKind) {
	case KIND_NUMBERS:
		return __addListItem(data->getNumberList(), m_numberIndex, budget, &CtDetailView::__makeNumberItem);
	case KIND_EMAILS:
		return __addListItem(data->getEmailList(), m_emailIndex, budget, &CtDetailView::makeEmailItem);
	case KIND_ADDRESSES:
		return __addListItem(data->getAddressList(), m_addressIndex, budget, &CtDetailView::makeAddressItem);
	case KIND_MESSENGERS:
		return __addListItem(data->getMessengerList(), m_messengerIndex, budget, &CtDetailView::makeMessengerItem);
	case KIND_WEBSITES:
		return __addListItem(data->getUrlList(), m_websiteIndex, budget, &CtDetailView::makeWebsiteItem);
	case KIND_RELATIONSHIPS:
		return __addListItem(data->getRelationshipList(), m_relationshipIndex, budget, &CtDetailView::makeRelationItem);
	case KIND_EVENTS:
		return __addListItem(data->getEventList(), m_eventIndex, budget, &CtDetailView::makeEventItem);
	case KIND_NOTES:
		return __addListItem(data->getNoteList(), m_noteIndex, budget, &CtDetailView::makeNoteItem);
	default:
		return false;
	}
}

// The row of a single-row kind, or null when the person does not get it.
CtDetailViewGenlistItem* CtDetailView::__makeSingleItem(int kind)
{
	CtDetailData* data = m_detailData.get();
	switch (kind) {
	case KIND_PICTURE:
		return m_isSimContact ? nullptr : new CtDetailViewMultiImageItem(this, data, ctDetailIsLowSizePicture(data, getEvasObj()));
	case KIND_STATUS:
		return CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled() && hasText(data->getStatus())
			? new CtDetailViewStatusItem(data) : nullptr;
	case KIND_SOCIAL_ACCOUNT:
		return eina_list_count(data->getContactsList()) == 1 && data->getFacebookMode()
			? new CtDetailViewFacebookItem(data) : nullptr;
	case KIND_RINGTONE:
		return !m_isSimContact && hasText(data->getRingtonePath()) ? new CtDetailViewRingtoneItem(data) : nullptr;
	case KIND_GROUPS:
		return !m_isSimContact && data->getGroupNames() != ContactsCommon::translate("IDS_PB_BODY_NOT_ASSIGNED")
			? new CtDetailViewGroupsItem(data) : nullptr;
	case KIND_LINKED_ACCOUNTS:
		return new CtDetailViewLinkItem(data);
	default:
		return nullptr;
	}
}

// Adds the row of the next record from `index` of `list` that gets one (a
// maker returns null for a record with nothing to show); false (adding
// nothing) once the list is done.
bool CtDetailView::__addListItem(Eina_List* list, int& index, int& budget,
		CtDetailViewGenlistItem* (CtDetailView::*make)(contacts_record_h))
{
	// eina_list_nth gives null past the end, which ends the walk. The index moves past skipped
	// records, so a record is never tried twice. Example: events [no date, dated] skip index 0,
	// add index 1, and leave index at 2.
	while (auto* record = static_cast<contacts_record_h>(eina_list_nth(list, index))) {
		++index;
		if (CtDetailViewGenlistItem* row = (this->*make)(record)) {
			__appendItem(row);
			--budget;
			return true;
		}
	}
	return false;
}

// Number rows are remembered for the call-block state.
Elm_Object_Item* CtDetailView::__appendItem(CtDetailViewGenlistItem* row)
{
	// The type is read before appendRow, which takes the row over and may delete it.
	bool isNumber = row && row->getItemType() == DETAIL_ITEM_NUMBER;
	Elm_Object_Item* item = appendRow(row);
	// The first and last number items bound the range __onBlockListChanged walks; they stay null
	// until a number row is added.
	if (item && isNumber) {
		if (!m_firstNumberItem)
			m_firstNumberItem = item;
		m_lastNumberItem = item;
	}
	return item;
}

CtDetailViewGenlistItem* CtDetailView::__makeNumberItem(contacts_record_h record)
{
	// Always returns a row, which __addItemOfKind relies on to tell whether any number was shown.
	return new CtDetailViewNumberItem(m_detailData.get(), record, __getNumberCallBlockStatus(record), m_isSimContact);
}

bool CtDetailView::__getNumberCallBlockStatus(contacts_record_h number)
{
	WPRET_VM(!number, false, "paramter(number) is nullptr");
	// No connection, no number text or an empty number all read as unblocked.
	if (!m_callBlock)
		return false;
	char* text = nullptr;
	contacts_record_get_str_p(number, _contacts_number.number, &text);
	if (!text || !*text)
		return false;
	// The number goes through removeNumberDashes before the block lookup.
	std::string digits = ContactsCommon::removeNumberDashes(text);
	int blocked = 0;
	int result = phone_misc_block_find(m_callBlock, PHONE_MISC_BLOCK_TYPE_CALL, digits.c_str(), &blocked);
	// The lookup's return value above zero is what counts as blocked.
	return result > 0;
}

// After every rebuild the star shows the stored state: the person may have
// been made a favourite elsewhere, and a tap inverts what the star shows.
void CtDetailView::__updateFavoriteBtn()
{
	Elm_Object_Item* naviItem = getNaviItem();
	WPRET_M(!naviItem, "naviItem is nullptr");
	if (m_isSimContact)
		return;   // SIM cards keep no favourites
	if (m_galData)
		return;
	// The star already exists, so only its state is set; rebuilding it would add a second changed
	// callback.
	if (Evas_Object* shown = elm_object_item_part_content_get(naviItem, "title_right_btn")) {
		if (Evas_Object* check = elm_object_part_content_get(shown, "icon.favorite"))
			ctCommonChecktStateSet(check, m_detailData->isFavorite() ? EINA_TRUE : EINA_FALSE, 0);
		return;
	}
	std::string edj;
	ContactsCommon::getAppEdjePath("contacts/detail_layout.edj", edj, true);
	// The naviframe is preferred as parent, falling back to this view's layout before
	// m_naviframeObj is known.
	Evas_Object* layout = ctCommonCreateLayout(m_naviframeObj ? m_naviframeObj : getEvasObj(), edj.c_str(), "layout/favorite");
	WPRET_M(!layout, "layout/favorite is missing");
	CtThemeMgr::getInstance()->setObjectTheme(layout);
	Evas_Object* check = elm_check_add(layout);
	elm_object_style_set(check, "favorite_contact");
	ctAccessNameId(check, "IDS_PB_ACCESS_FAVOURITE", CtAccessRole::Toggle);
	ctCommonChecktStateSet(check, m_detailData->isFavorite() ? EINA_TRUE : EINA_FALSE, 0);
	evas_object_smart_callback_add(check, "changed", __favoriteCheckClickedCb, this);
	evas_object_show(check);
	elm_object_part_content_set(layout, "icon.favorite", check);
	elm_object_item_part_content_set(naviItem, "title_right_btn", layout);
}

// Added once per navi item; a rebuild finds the button already there and keeps it.
void CtDetailView::__showBackButton()
{
	Elm_Object_Item* naviItem = getNaviItem();
	WPRET_M(!naviItem || !m_naviframeObj, "naviItem or naviframe is nullptr");
	if (elm_object_item_part_content_get(naviItem, "elm.swallow.prev_btn"))
		return;
	Evas_Object* button = uxt_button_add(m_naviframeObj, "naviframe/back_btn/default");
	WPRET_M(!button, "uxt_button_add() failed");
	ctAccessNameId(button, "IDS_PB_ACCESS_BACK", CtAccessRole::Button);
	evas_object_smart_callback_add(button, "clicked", __backButtonClickedCb, this);
	elm_object_item_part_content_set(naviItem, "elm.swallow.prev_btn", button);
}

// Each notice that gets past the checks rebuilds at once and opens a quiet period.
void CtDetailView::onDbChanged(const char* viewUri)
{
	WDEBUG("changed : %s", viewUri ? viewUri : "");
	// Notices are dropped while the screen is closing or while the star's settle timer runs.
	if (m_rebuildTimer.isClosing() || app_assist::WUiTimer::isAlive(m_favoriteSettleTimer))
		return;
	if (m_galData)
		return;
	// The person is gone, so this screen and everything above it close.
	if (!m_detailData->isCurrentPersonValid()) {
		__closeWithScreensAbove();
		return;
	}
	// Inside the quiet period a notice is only counted; the timer's callback rebuilds once for all
	// of them.
	if (m_rebuildTimer.isQuietPeriod()) {
		m_rebuildTimer.countChange();
		return;
	}
	// Re-themed only when rebuilt: a counted change redraws nothing.
	ctDetailAddExtensionThemes();
	CtThemeMgr::getInstance()->setObjectTheme(getEvasObj());
	// The quiet period starts before the rebuild, so notices raised during the rebuild are counted
	// rather than rebuilding again.
	__startChangeTimer();
	__closePopup();
	__updateGenlist();
	// Read when the next navi transition finishes, to tell the list screens that data changed.
	m_rebuiltWhileShown = true;
}

// The flag says whether any change was counted; if so, onDbChanged runs again, rebuilds, and opens
// a new quiet period. For example, five notices within 2 seconds give the immediate rebuild plus
// one more.
void CtDetailView::__startChangeTimer()
{
	m_rebuildTimer.startQuietPeriod([this](bool changed) {
		if (changed)
			onDbChanged(nullptr);
	});
}

// Marks the timer closing first, so notices arriving during teardown are ignored by onDbChanged.
void CtDetailView::__closeWithScreensAbove()
{
	WENTER();
	m_rebuildTimer.markClosing();
	Elm_Object_Item* naviItem = getNaviItem();
	if (naviItem && m_naviframeObj) {
		// Deletes naviframe items from the top down until this view's item is on top, then pops
		// this view too.
		while (Elm_Object_Item* top = elm_naviframe_top_item_get(m_naviframeObj)) {
			if (top == naviItem)
				break;
			elm_object_item_del(top);
		}
	}
	popOut();
}

void CtDetailView::__updateGenlist()
{
	WENTER();
	if (m_galData)
		return;
	// The same person is read again into new data; the old data is never updated in place.
	int personId = m_detailData->getPersonId();
	__stopAddingRows();
	// Detached before the reset, so the old data cannot call back during teardown.
	m_detailData->detachListener();
	// The rows borrow the old data's records: they go before it does.
	elm_genlist_clear(m_genlist);
	// The items they pointed at were just deleted by the clear.
	m_firstNumberItem = m_lastNumberItem = nullptr;
	m_detailData.reset(new CtDetailData(personId));
	m_isSimContact = m_detailData->isSimContact();
	m_detailData->attachListener(this);
	__applyCompactLayout();
	// Counts this rebuild toward the coalescing rules of m_rebuildTimer.
	m_rebuildTimer.countRebuild();
	updateTitle();
	__updateFavoriteBtn();
	__addAllItems();
}

// A person read in part would look like a person with fewer numbers: when
// the store cannot be read the screen says so instead, until a change notice
// reads it whole.
bool CtDetailView::__showRowsOrReadFailure()
{
	bool unreadable = m_detailData->getReadError() != CONTACTS_ERROR_NONE;
	Evas_Object* layout = getEvasObj();
	if (unreadable && !m_readFailureNotice) {
		// Unset instead of replaced, so swapping in the notice does not delete the list; hidden,
		// since an unset object stays on the canvas. onDestroy deletes the list while the notice
		// is showing.
		elm_object_part_content_unset(layout, "elm.swallow.content");
		evas_object_hide(m_genlist);
		m_readFailureNotice = ctCommonCreateNotice(layout, "IDS_PB_BODY_THIS_CONTACT_CANNOT_BE_READ_NOW");
		elm_object_part_content_set(layout, "elm.swallow.content", m_readFailureNotice);
	} else if (!unreadable && m_readFailureNotice) {
		// Setting the list back deletes the notice.
		elm_object_part_content_set(layout, "elm.swallow.content", m_genlist);
		m_readFailureNotice = nullptr;
	}
	return !unreadable;
}

// The row heights may change with the new data, so homogeneity is decided again.
void CtDetailView::__applyCompactLayout()
{
	m_isCompactLayout = ctDetailHasCompactRows(m_detailData.get());
	elm_genlist_homogeneous_set(m_genlist, m_isCompactLayout ? EINA_TRUE : EINA_FALSE);
}

// Only the rows' contents are redrawn; the data is not read again.
void CtDetailView::onSimChanged()
{
	WHIT();
	refreshRows();
}

// The title is translated text, so it is set again along with the rows.
void CtDetailView::onLanguageChanged()
{
	WHIT();
	updateTitle();
	refreshRows();
}

void CtDetailView::__onBlockListChanged()
{
	WHIT();
	// No number rows, so there is nothing to refresh.
	if (!m_firstNumberItem || !m_lastNumberItem)
		return;
	// Walks every item between the first and last number rows; only number rows pass the cast, and
	// only their left-bottom icon is fetched again.
	for (Elm_Object_Item* item = m_firstNumberItem; item; item = elm_genlist_item_next_get(item)) {
		if (auto* row = dynamic_cast<CtDetailViewNumberItem*>(ctDetailRowOf(item))) {
			row->setBlocked(__getNumberCallBlockStatus(row->getRecord()));
			elm_genlist_item_fields_update(item, "elm.icon.left.bottom", ELM_GENLIST_ITEM_FIELD_CONTENT);
		}
		if (item == m_lastNumberItem)
			break;
	}
}



// Restarts on each tap, so quick taps raise a single signal 0.7 seconds after the last one.
void CtDetailView::__startFavoriteSettleTimer()
{
	app_assist::WUiTimer::destroy(m_favoriteSettleTimer);
	m_favoriteSettleTimer = app_assist::WUiTimer::addTimer(kFavoriteSettleSeconds, [this](void*) {
		// Cleared before raising, so onDbChanged stops dropping notices; returning false makes the
		// timer fire once.
		m_favoriteSettleTimer.reset();
		CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_FAVORITE_CHANGED, 0);
		return false;
	}, nullptr, this);
}

// The popup is held only weakly; lock() gives null once it has already gone.
void CtDetailView::__closePopup()
{
	if (auto popup = m_popup.lock())
		popup->destroy();
	m_popup.reset();
}

// One number calls it directly, several open a chooser, and no numbers does nothing.
void CtDetailView::onVideoCallSelected()
{
	WHIT();
	Eina_List* numbers = m_detailData->getNumberList();
	if (eina_list_count(numbers) == 1)
		__launchVideoCall(m_detailData->getNumber(static_cast<contacts_record_h>(eina_list_data_get(numbers))));
	else if (numbers)
		__showVideoCallPopup();
}

void CtDetailView::__launchVideoCall(const char* number)
{
	// An empty number is refused, which is the case for a null number from the chooser.
	WPRET_M(!number || !*number, "number is empty");
	app_control_h request = nullptr;
	int err = app_control_create(&request);
	WPRET_M(err != APP_CONTROL_ERROR_NONE, "app_control_create() Failed(%d)", err);
	// The number is appended to "tel:" as it is, e.g. "tel:0123".
	std::string uri = std::string("tel:") + number;
	app_control_set_operation(request, VIDEO_CALL_OPERATION);
	app_control_set_uri(request, uri.c_str());
	int personId = m_detailData->getPersonId();
	// The person index extra is sent only for a stored person (id above 0).
	if (personId > 0)
		app_control_add_extra_data(request, "ctindex", std::to_string(personId).c_str());
	err = app_control_send_launch_request(request, nullptr, nullptr);
	if (err != APP_CONTROL_ERROR_NONE)
		WWARNING("app_control_send_launch_request() Failed(%d)", err);
	app_control_destroy(request);
	ctCommonInsertUsageLog("PH02", "Contacts_detail");
}

// The rows carry the number records of the current data. Each row's text is the number converted
// to markup, so characters such as & show as written.
void CtDetailView::__showVideoCallPopup()
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_OPT_VIDEO_CALL");
	popup->setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	std::weak_ptr<app_assist::WControl> alive = getWeakPtr();
	popup->setContent([this, alive](Evas_Object* parent) {
		Evas_Object* list = createPopupList(parent);
		static Elm_Genlist_Item_Class itc = [] {
			Elm_Genlist_Item_Class c = {};
			c.version = ELM_GENLIST_ITEM_CLASS_VERSION;
			c.item_style = "1line";
			c.func.text_get = [](void* data, Evas_Object*, const char* part) -> char* {
				if (strcmp(part, "elm.text") != 0)
					return nullptr;
				const char* number = nullptr;
				contacts_record_get_str_p(static_cast<contacts_record_h>(data), _contacts_number.number,
						const_cast<char**>(&number));
				return number ? elm_entry_utf8_to_markup(number) : nullptr;
			};
			return c;
		}();
		Eina_List* l = nullptr;
		void* record = nullptr;
		EINA_LIST_FOREACH(m_detailData->getNumberList(), l, record)
			elm_genlist_item_append(list, &itc, record, nullptr, ELM_GENLIST_ITEM_NONE, nullptr, nullptr);
		evas_object_smart_callback_add(list, "selected", [](void* data, Evas_Object*, void* eventInfo) {
			auto* view = static_cast<CtDetailView*>(data);
			auto* record = static_cast<contacts_record_h>(elm_object_item_data_get(static_cast<Elm_Object_Item*>(eventInfo)));
			// Copied before the popup is closed, because closing deletes the list; a null number
			// becomes empty and is refused by __launchVideoCall.
			std::string number = view->m_detailData->getNumber(record) ? view->m_detailData->getNumber(record) : "";
			view->__closePopup();
			view->__launchVideoCall(number.c_str());
		}, this);
		return list;
	});
	attachPopup(popup);
	m_popup = popup->getWeakPtr();
}

void CtDetailView::__blockListChangedCb(void* data)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	static_cast<CtDetailView*>(data)->__onBlockListChanged();
}

// Flips the stored state rather than reading the check, then holds off change notices until the
// settle timer fires.
void CtDetailView::__favoriteCheckClickedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	auto* view = static_cast<CtDetailView*>(data);
	bool favorite = !view->m_detailData->isFavorite();
	view->m_detailData->setFavorite(favorite);
	ctCommonInsertUsageLog("CT09", favorite ? "On" : "Off");
	view->__startFavoriteSettleTimer();
}

void CtDetailView::__backButtonClickedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	static_cast<CtDetailView*>(data)->popOut();
}

// An input item parked on the naviframe under kInputNaviItemKey is deleted once the transition
// ends.
void CtDetailView::__naviTransitionFinishedCb(void* data, Evas_Object* obj, void*)
{
	WHIT();
	WPRET_M(!data, "data is nullptr");
	auto* view = static_cast<CtDetailView*>(data);
	if (auto* inputItem = static_cast<Elm_Object_Item*>(evas_object_data_get(obj, kInputNaviItemKey))) {
		evas_object_data_del(obj, kInputNaviItemKey);
		elm_object_item_del(inputItem);
	}
	// A screen pushed over this one takes its popups down; a menu opened
	// while this one slides back in is the person's and stays.
	if (view->__isCovered())
		view->__closePopup();
	// Raised once per rebuild that happened while shown, and then cleared.
	if (view->m_rebuiltWhileShown) {
		CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_CONTACT_DATA_CHANGED, 0);
		CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_CONTACT_LIST_CHANGED, 0);
		view->m_rebuiltWhileShown = false;
	}
}

// Kept in m_popup, so __closePopup and openMoreMenu know about it.
void CtDetailView::__genlistLongpressedCb(void* data, Evas_Object*, void* eventInfo)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	auto* view = static_cast<CtDetailView*>(data);
	view->m_popup = CtDetailViewCtxPopup::open(view, WView_getWindowEvasObj(view),
			static_cast<Elm_Object_Item*>(eventInfo));
}

void CtDetailView::__genlistPressedCb(void*, Evas_Object*, void*)
{
	ctCommonInvokeDbusCpuBoost();
}

// Undoes any scroll block once the finger lifts.
void CtDetailView::__genlistReleasedCb(void*, Evas_Object* obj, void*)
{
	elm_scroller_movement_block_set(obj, ELM_SCROLLER_MOVEMENT_NO_BLOCK);
}

// Only one popup at a time: nothing opens while one is alive. Directory results have no contacts
// list and get no menu.
void CtDetailView::openMoreMenu()
{
	if (!m_popup.expired())
		return;
	Eina_List* contacts = m_galData ? nullptr : m_detailData->getContactsList();
	WPRET_M(!contacts, "list is nullptr");
	int count = eina_list_count(contacts);
	WPRET_M(count == 0, "contacts list is empty");
	bool social = m_detailData->getFacebookMode();
	auto* menu = new app_assist::WMenuPopup(getWindow(), getNaviframe());
	menu->setTextTranslatable("contacts");
	menu->setTitle("IDS_PB_ACCESS_MORE_OPTIONS");
	// Each action logs its usage name after it runs.
	auto append = [this, menu](const char* label, void (CtDetailView::*action)(), const char* usage) {
		menu->appendItem(label, [this, action, usage] {
			(this->*action)();
			ctCommonInsertUsageLog("CT06", usage);
		});
	};
	// Example: two linked writable contacts with two pictures, not social, give Edit, Delete,
	// Share, Set default and Manage linked contacts.
	if (!m_detailData->getReadOnlyMode() || m_isSimContact)
		append("IDS_PB_OPT_EDIT", &CtDetailView::__onEditCb, "Edit");
	// A single social-mode contact is hidden instead of deleted.
	if (social && count == 1)
		append("IDS_PB_OPT_HIDE", &CtDetailView::__onHideCb, "Hide");
	else
		append("IDS_PB_BUTTON_DELETE_ABB4", &CtDetailView::__onDeleteCb, "Delete");
	if (!social)
		append("IDS_PB_OPT_SHARE", &CtDetailView::__onShareCb, "Share");
	if (count > 1 && hasDefaultChoice(m_detailData.get()))
		append("IDS_PB_OPT_SET_DEFAULT_CONTACT_INFO_ABB", &CtDetailView::__onMarkAsDefaultCb, "Set_default_contact_info");
	if (!m_isSimContact && count == 1)
		append("IDS_PB_TMBODY_LINK_CONTACTS", &CtDetailView::__onLinkCb, "Link");
	if (!m_isSimContact && count > 1)
		append("IDS_PB_OPT_MANAGE_LINKED_CONTACTS_ABB2", &CtDetailView::__onManageLinkedContactsCb, "Manage_linked_contacts");
	attachPopup(menu);
	m_popup = menu->getWeakPtr();
}

// A view that cannot be pushed is destroyed here instead of being left unowned.
void CtDetailView::__pushView(app_assist::WView* view)
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	if (!naviframe || !view) {
		WERROR("no naviframe or view");
		if (view)
			view->destroy();
		return;
	}
	naviframe->push(view);
}

void CtDetailView::__onEditCb()
{
	WHIT();
	// This list is destroyed at the end, which is why the single-contact edit gets a clone; zero
	// contacts does nothing.
	Eina_List* contacts = m_detailData->getContactsWithoutFacebook();
	int count = eina_list_count(contacts);
	WDEBUG("count : %d", count);
	if (count > 1) {
		__pushView(CtScreens::linkedContactsEdit(contacts));
	} else if (count == 1) {
		contacts_record_h clone = nullptr;
		int err = contacts_record_clone(static_cast<contacts_record_h>(eina_list_data_get(contacts)), &clone);
		if (err != CONTACTS_ERROR_NONE)
			WWARNING("contacts_record_clone() Failed(%d)", err);
		else
			__pushView(CtScreens::contactEdit(clone));
	}
	ctCommonDestroyRecordList(contacts);
}

void CtDetailView::__onDeleteCb()
{
	WHIT();
	// The message depends on account sync, read-only mode and the number of linked contacts.
	CtDetailPersonActions actions(getPersoinId());
	const char* textId = CtDetailPersonActions::getDeleteMessageId(actions.isSyncedToAnyAccount(),
			m_detailData->getReadOnlyMode(), eina_list_count(m_detailData->getContactsList()));
	__showDeletePopup("IDS_PB_BUTTON_DELETE_ABB4", textId, "IDS_PB_BUTTON_DELETE_ABB4", "IDS_PB_TPOP_PS_DELETED");
}

void CtDetailView::__onHideCb()
{
	WHIT();
	__showDeletePopup("IDS_PB_OPT_HIDE", "IDS_PB_POP_THIS_ACCOUNT_IS_READ_ONLY_THE_CONTACT_WILL_BE_HIDDEN_FROM_CONTACTS",
			"IDS_PB_OPT_HIDE", "IDS_PB_TPOP_PS_HIDDEN");
}

// After a deletion the popup stays until the store's change closes the
// screen; a second tap meanwhile finds no person and must not report a failure.
void CtDetailView::__showDeletePopup(const char* titleId, const char* textId, const char* buttonId, const char* doneId)
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	popup->setTitle(titleId);
	popup->setContent(textId);
	popup->addButton("IDS_PB_BUTTON_CANCEL", nullptr);
	popup->addButton(buttonId, [this, doneId](bool* destroyPopup) {
		*destroyPopup = false;
		if (m_isDeleting)
			return;
		*destroyPopup = !__deletePerson(doneId);
	});
	attachPopup(popup);
	m_popup = popup->getWeakPtr();
}

bool CtDetailView::__deletePerson(const char* doneId)
{
	CtDetailPersonActions actions(getPersoinId());
	if (int deleted = actions.deleteContacts(); deleted != CONTACTS_ERROR_NONE) {
		// Full storage gets its own message; any other failure gets the retry message.
		ctCommonPostNotice(deleted == CONTACTS_ERROR_FILE_NO_SPACE
			? "IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE" : "IDS_PB_TPOP_FAILED_TO_DELETE_CONTACTS_TRY_AGAIN");
		return false;
	}
	m_isDeleting = true;
	// The value from removeFromPermittedList is kept for the undo so it can be restored.
	__offerUndoOfDelete(doneId, actions.removeFromPermittedList());
	return true;
}

// The undo keeps only values: the screen closes once the person is gone.
void CtDetailView::__offerUndoOfDelete(const char* doneId, int sharedAt)
{
	int entryId = 0;
	int err = contacts_bin_get_entry_of_person(getPersoinId(), &entryId);
	WPRET_M(err != CONTACTS_ERROR_NONE, "contacts_bin_get_entry_of_person() Failed(%d)", err);
	const char* shownName = m_detailData->getDisplayName();
	std::string name = shownName ? shownName : "";
	CtBinRestore restore(entryId, name, [sharedAt](int personId) {
		CtDetailPersonActions(personId).putBackInPermittedList(sharedAt);
	});
	CtUndoToast::show(getEvasObj(), ctCommonTranslateWithName(doneId, name),
		[restore](Evas_Object* window) { restore.run(window); });
}

void CtDetailView::__onShareCb()
{
	WHIT();
	__showSelectShareTypePopup(getPersoinId());
}

// The person id is set as data on the list, because the selection callback is a plain function
// that captures nothing.
void CtDetailView::__showSelectShareTypePopup(int personId)
{
	static const char* const labels[] = {"IDS_PB_OPT_VCARD_HVCF_ABB", "IDS_PB_OPT_TEXT"};
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_OPT_SHARE");
	popup->setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	popup->setContent([this, personId](Evas_Object* parent) {
		Evas_Object* list = createPopupList(parent);
		evas_object_data_set(list, kSelectedPersonIdKey, reinterpret_cast<void*>(static_cast<intptr_t>(personId)));
		for (const char* label : labels)
			elm_genlist_item_append(list, translatedRowClass(), label, nullptr, ELM_GENLIST_ITEM_NONE, nullptr, nullptr);
		evas_object_smart_callback_add(list, "selected", [](void* data, Evas_Object* obj, void* eventInfo) {
			auto* view = static_cast<CtDetailView*>(data);
			int id = static_cast<int>(reinterpret_cast<intptr_t>(evas_object_data_get(obj, kSelectedPersonIdKey)));
			// Genlist indexes count from 1, so the first row, the vCard label, selects a card.
			bool asCard = elm_genlist_item_index_get(static_cast<Elm_Object_Item*>(eventInfo)) == 1;
			// Read before the popup closes, so the share has a parent that is still alive.
			Evas_Object* owner = view->getEvasObj();
			view->__closePopup();
			CtDetailPersonActions actions(id);
			if (asCard)
				actions.shareAsVcard(owner);
			else
				actions.shareAsText(owner);
		}, this);
		return list;
	});
	attachPopup(popup);
	m_popup = popup->getWeakPtr();
}

// The new view is given this view's current data.
void CtDetailView::__onMarkAsDefaultCb()
{
	WHIT();
	__pushView(new CtDetailMarkAsDefaultView(m_detailData.get()));
}

void CtDetailView::__onLinkCb()
{
	WHIT();
	ctCommonInsertUsageLog("0026", nullptr);
	// The request depends on how many contacts are linked now.
	app_control_h request = CtDetailPersonActions(getPersoinId()).createLinkRequest(eina_list_count(m_detailData->getContactsList()));
	WPRET_M(!request, "no link request");
	ContactsData data = {0, request, nullptr, 0};
	app_assist::WView* picker = CtDllViewFactory::getInstance()->getCtListViewClass(&data);
	// The request is only needed while the picker is built; a null picker is handled by
	// __pushView.
	app_control_destroy(request);
	__pushView(picker);
}

void CtDetailView::__onManageLinkedContactsCb()
{
	WHIT();
	__pushView(CtDllViewFactory::getInstance()->getCtListUnlinkContactViewClass(getPersoinId()));
}
