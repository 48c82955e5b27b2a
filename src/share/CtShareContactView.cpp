/*
 * Lists one person's fields as checkable rows beneath a name row, with a read-only preview of the
 * text to be returned. onCreate builds the list and preview, adding the first rows at once and the
 * rest after the first frame. Each tap toggles a row's mark and refreshes the selected count in
 * the title, the Done button's state and the preview. On a database change the person's data is
 * reloaded and the list rebuilt, with marks carried over by field key; if the person can no longer
 * be read, the screen closes. Done sends the composed text to the launching UI gadget and closes
 * it, and any other way the screen goes also closes the gadget once.
 */
#include "CtShareContactView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtDetailData.h"
#include "CtDetailViewBasicInfoItem.h"
#include "CtScrollIndicator.h"
#include "CtShareContactText.h"
#include "CtShareContactViewItem.h"
#include "CtThemeMgr.h"
#include "WNaviframe.h"

#include <app_control.h>
#include <ui_extension.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kEdjFiles[] = {"contacts/contacts.edj", "contacts/detail_layout.edj"};
constexpr const char* kResultKey = "person_info";
constexpr double kPreviewWeight = 0.2;
// Text is passed through ctCommonUtf8ToMarkup before it is put between each open and close tag.
constexpr const char* kPreviewTitleOpen = "<left_margin=16 font_size=13 color=#6B7280FF>";
constexpr const char* kPreviewTitleClose = "</>";
constexpr const char* kPreviewTextOpen = "<align=left left_margin=16 right_margin=16 font_size=14 color=#1F2328FF>";
constexpr const char* kPreviewTextClose = "</>";
// Field rows added with the screen, enough to fill its first frame; the
// others follow once it is drawn.
constexpr size_t kFirstFrameFieldRows = 12;

// Returns null for any list item whose data is not a field row.
CtShareContactViewItem* fieldRowOf(Elm_Object_Item* item)
{
	auto* base = static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item));
	return dynamic_cast<CtShareContactViewItem*>(base);
}

// Null and empty both count as no text.
bool hasText(const char* text)
{
	return text && *text;
}

} // namespace

// A person id below 1 is only logged; CtDetailData is still created for it.
CtShareContactView::CtShareContactView(int personId, CtLaunchRequest* request)
{
	WENTER();
	__initialize(request);
	m_personId = personId;
	if (personId < 1)
		WERROR("no person to share : %d", personId);
	m_detailData.reset(new CtDetailData(personId));
}

// Rows are dropped before the data is freed, since the waiting rows hold pointers into it and its
// records.
CtShareContactView::~CtShareContactView()
{
	WENTER();
	__forgetFieldRows();
	if (m_detailData)
		m_detailData->detachListener();
	m_detailData.reset();
}

void CtShareContactView::__initialize(CtLaunchRequest* request)
{
	m_request = request;
	m_genlist = nullptr;
	m_nameItem = nullptr;
	m_selectedCount = 0;
}

// Reads the id from the loaded data, not from m_personId; returns 0 when there is no data.
int CtShareContactView::getPersoinId()
{
	WPRET_VM(!m_detailData, 0, "WASSERT! __detailData is null");
	return m_detailData->getPersonId();
}

const char* CtShareContactView::getClassName()
{
	return "CtShareContactView";
}

Evas_Object* CtShareContactView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	Evas_Object* layout = createBaseLayout(parent, nullptr, nullptr);
	WPRET_VM(!layout, nullptr, "createBaseLayout() failed");
	__addExtensionThemes();
	CtThemeMgr::getInstance()->setObjectTheme(layout);

	Evas_Object* box = elm_box_add(layout);
	evas_object_size_hint_weight_set(box, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(box, EVAS_HINT_FILL, EVAS_HINT_FILL);
	m_genlist = elm_genlist_add(box);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	// Compress mode keeps rows within the list's width, so the multiline rows wrap instead of
	// widening the list.
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	CtScrollIndicator::attach(m_genlist);
	evas_object_show(m_genlist);
	elm_box_pack_end(box, m_genlist);
	elm_box_pack_end(box, __createPreview(box));
	elm_object_part_content_set(layout, "elm.swallow.content", box);

	// An empty set starts every row unmarked; the title waits for onPushed, since __updateTitle
	// needs the navi item.
	__addAllItems({});
	__countMarks();
	__updatePreview();
	return layout;
}

void CtShareContactView::__addExtensionThemes()
{
	for (const char* edj : kEdjFiles) {
		std::string path;
		ContactsCommon::getAppEdjePath(edj, path, true);
		CtThemeMgr::getInstance()->addExtensionTheme(path.c_str());
	}
}

// A titled, scrolling, read-only text under the list.
Evas_Object* CtShareContactView::__createPreview(Evas_Object* parent)
{
	Evas_Object* panel = elm_box_add(parent);
	// The list keeps most of the height; the preview takes a share of it.
	evas_object_size_hint_weight_set(panel, EVAS_HINT_EXPAND, kPreviewWeight);
	evas_object_size_hint_align_set(panel, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_box_padding_set(panel, 0, ELM_SCALE_SIZE(4));

	m_previewTitle = elm_label_add(panel);
	// Also called on a language change to retranslate the heading.
	__setPreviewTitle();
	evas_object_size_hint_weight_set(m_previewTitle, EVAS_HINT_EXPAND, 0.0);
	evas_object_size_hint_align_set(m_previewTitle, 0.0, 0.5);
	evas_object_show(m_previewTitle);
	elm_box_pack_end(panel, m_previewTitle);

	Evas_Object* scroller = elm_scroller_add(panel);
	// No horizontal scrolling and vertical only when needed, so long wrapped text scrolls down
	// rather than sideways.
	elm_scroller_policy_set(scroller, ELM_SCROLLER_POLICY_OFF, ELM_SCROLLER_POLICY_AUTO);
	evas_object_size_hint_weight_set(scroller, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(scroller, EVAS_HINT_FILL, EVAS_HINT_FILL);
	m_preview = elm_label_add(scroller);
	elm_label_line_wrap_set(m_preview, ELM_WRAP_MIXED);
	evas_object_size_hint_weight_set(m_preview, EVAS_HINT_EXPAND, 0.0);
	evas_object_size_hint_align_set(m_preview, EVAS_HINT_FILL, 0.0);
	evas_object_show(m_preview);
	elm_object_content_set(scroller, m_preview);
	evas_object_show(scroller);
	elm_box_pack_end(panel, scroller);
	evas_object_show(panel);
	return panel;
}

void CtShareContactView::__setPreviewTitle()
{
	std::string markup = std::string(kPreviewTitleOpen)
		+ ctCommonUtf8ToMarkup(ContactsCommon::translate("IDS_PB_HEADER_PREVIEW")) + kPreviewTitleClose;
	elm_object_text_set(m_previewTitle, markup.c_str());
}

void CtShareContactView::onDestroy()
{
	WENTER();
	// Rows are forgotten before the list deletes its items, and the gadget is closed unless Done
	// already did it.
	__forgetFieldRows();
	__closeGadget();
}

void CtShareContactView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	__createTitleButtons(naviItem);
	__updateTitle();
	// The listener is attached only once the screen is pushed, so database changes before that are
	// not seen.
	if (m_detailData)
		m_detailData->attachListener(this);
}

void CtShareContactView::__createTitleButtons(Elm_Object_Item* naviItem)
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	Evas_Object* parent = naviframe ? naviframe->getEvasObj() : getEvasObj();
	m_doneButton = ctCommonSetTitleCancelDone(naviItem, parent, __cancelCb, __saveCb, this, &m_cancelButton);
	// Done starts disabled; __updateTitle enables it once a mark exists.
	elm_object_disabled_set(m_doneButton, EINA_TRUE);
}

void CtShareContactView::__addAllItems(const std::set<std::string>& keptMarks)
{
	WPRET_M(!m_genlist || !m_detailData, "no list or data");
	CtDetailData* data = m_detailData.get();
	__addNameItem();
	// The order of these calls fixes the order of m_fieldRows, and so the order of fields in the
	// composed text.
	__makeFieldRows(data->getNumberList(), _contacts_number._uri, keptMarks);
	__makeFieldRows(data->getEmailList(), _contacts_email._uri, keptMarks);
	__makeFieldRows(data->getAddressList(), _contacts_address._uri, keptMarks);
	__makeFieldRows(data->getMessengerList(), _contacts_messenger._uri, keptMarks);
	__makeFieldRows(data->getUrlList(), _contacts_url._uri, keptMarks);
	__makeFieldRows(data->getRelationshipList(), _contacts_relationship._uri, keptMarks);
	__makeFieldRows(data->getEventList(), _contacts_event._uri, keptMarks);
	__makeFieldRows(data->getNoteList(), _contacts_note._uri, keptMarks);
	// For example, with 20 field rows, 12 are appended now and the deferred step takes the 8 left;
	// with 12 or fewer, no deferred step is made.
	__appendFieldRows(kFirstFrameFieldRows);
	if (!m_waitingRows.empty())
		m_restOfRows = std::make_unique<app_assist::WAfterNextFrame>(m_genlist, this,
			[this] { __appendFieldRows(m_waitingRows.size()); });
}

void CtShareContactView::__addNameItem()
{
	CtDetailData* data = m_detailData.get();
	bool fourLines = hasText(data->getExtraName1Second()) || hasText(data->getExtraName1First())
		|| hasText(data->getCompany());
	auto* row = new CtDetailViewBasicInfoItem(data, fourLines ? 1 : 0);
	// The name row has no select callback and is display-only, so tapping it never reaches
	// __onItemSelectedCb.
	Elm_Object_Item* item = elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
			ELM_GENLIST_ITEM_NONE, nullptr, nullptr);
	if (!item) {
		WERROR("elm_genlist_item_append() failed");
		// The list refused the item, so it does not own the row, which is freed here.
		delete row;
		return;
	}
	row->setElmObjectItem(item);
	row->attachToView(this);
	elm_genlist_item_select_mode_set(item, ELM_OBJECT_SELECT_MODE_DISPLAY_ONLY);
	m_nameItem = row;
}

void CtShareContactView::__makeFieldRows(Eina_List* records, const char* kind, const std::set<std::string>& keptMarks)
{
	// Every row of one person gets the same storage, which getShareLabel checks for numbers.
	auto storage = m_detailData->isSimContact() ? CtShareContactViewItem::Storage::Sim : CtShareContactViewItem::Storage::Phone;
	Eina_List* l = nullptr;
	void* record = nullptr;
	EINA_LIST_FOREACH(records, l, record) {
		auto row = std::make_unique<CtShareContactViewItem>(m_detailData.get(), static_cast<contacts_record_h>(record), kind, storage);
		// A field marked before a rebuild starts marked again, before the row has any list item.
		if (keptMarks.count(row->getFieldKey()))
			row->setMarked(true);
		// m_fieldRows only borrows the row; m_waitingRows owns it until it is appended.
		m_fieldRows.push_back(row.get());
		m_waitingRows.push_back(std::move(row));
	}
}

// The list takes over the first `count` waiting rows.
void CtShareContactView::__appendFieldRows(size_t count)
{
	// Clamping lets callers ask for more rows than are waiting, as with kFirstFrameFieldRows.
	count = std::min(count, m_waitingRows.size());
	for (size_t i = 0; i < count; ++i) {
		// release() hands ownership to the list; from here on the row is reached only through
		// m_fieldRows and its item data.
		CtShareContactViewItem* row = m_waitingRows[i].release();
		Elm_Object_Item* item = elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, __onItemSelectedCb, this);
		if (!item) {
			WERROR("elm_genlist_item_append() failed");
			// A refused row also leaves m_fieldRows, so marks and composeText never see a freed
			// pointer.
			m_fieldRows.erase(std::find(m_fieldRows.begin(), m_fieldRows.end(), row));
			delete row;
			continue;
		}
		row->setElmObjectItem(item);
		row->attachToView(this);
	}
	// The released entries are null now; erasing them in one go keeps the rows not yet appended in
	// order.
	m_waitingRows.erase(m_waitingRows.begin(), m_waitingRows.begin() + static_cast<long>(count));
}

// Before the list lets go of its rows: the rows waiting go with them.
void CtShareContactView::__forgetFieldRows()
{
	// The deferred step goes first, so it cannot append rows after the queue and list are cleared.
	m_restOfRows.reset();
	m_waitingRows.clear();
	m_fieldRows.clear();
}

// Keys rather than pointers survive a rebuild, because they name a field by kind and record id.
std::set<std::string> CtShareContactView::__markedFieldKeys()
{
	std::set<std::string> keys;
	for (CtShareContactViewItem* row : m_fieldRows)
		if (row->isMarked())
			keys.insert(row->getFieldKey());
	return keys;
}

std::string CtShareContactView::composeText()
{
	WPRET_VM(!m_detailData, std::string(), "WASSERT! __detailData is null");
	CtShareContactText text(m_detailData->getDisplayName());
	// The name always comes first; each marked row adds its label and value in list order, rows
	// still waiting to be appended included.
	for (CtShareContactViewItem* row : m_fieldRows)
		if (row->isMarked())
			text.appendField(row->getShareLabel(), row->getShareValue());
	return text.getText();
}

std::string CtShareContactView::getPreviewText() const
{
	if (!m_preview)
		return std::string();
	// The markup is read back and stripped so callers can compare it with composeText's plain
	// text; the returned string is freed here.
	char* plain = elm_entry_markup_to_utf8(elm_object_text_get(m_preview));
	std::string text = plain ? plain : "";
	free(plain);
	return text;
}

void CtShareContactView::__onMarksChanged()
{
	// Every change of marks, a rebuild included, passes here so that count, title, Done and
	// preview agree.
	__countMarks();
	__updateTitle();
	__updatePreview();
}

void CtShareContactView::__countMarks()
{
	m_selectedCount = static_cast<int>(__markedFieldKeys().size());
}

void CtShareContactView::__updateTitle()
{
	Elm_Object_Item* naviItem = getNaviItem();
	WPRET_M(!naviItem, "naviItem is nullptr");
	std::string title = ctCommonTranslateWithCount("IDS_PB_HEADER_PD_SELECTED_ABB3", m_selectedCount);
	setTitle(ctCommonUtf8ToMarkup(title.c_str()).c_str());
	if (m_doneButton)
		elm_object_disabled_set(m_doneButton, m_selectedCount == 0 ? EINA_TRUE : EINA_FALSE);
}

void CtShareContactView::__updatePreview()
{
	WPRET_M(!m_preview, "preview is nullptr");
	std::string markup = kPreviewTextOpen + ctCommonUtf8ToMarkup(composeText().c_str()) + kPreviewTextClose;
	elm_object_text_set(m_preview, markup.c_str());
}

void CtShareContactView::onDbChanged(const char* viewUri)
{
	WDEBUG("changed : %s", viewUri ? viewUri : "");
	// Once the screen is closing, no rebuild follows Done, Cancel or a failed read.
	if (m_isClosing)
		return;
	// A favourite tap on the name row writes the person too, but the same
	// notification may carry changes made elsewhere: the list is rebuilt
	// anyway, and the marks stay.
	if (m_nameItem && m_nameItem->getSkipOnce())
		m_nameItem->clearSkipOnce();
	__updateGenlist();
}

void CtShareContactView::__updateGenlist()
{
	WENTER();
	contacts_record_h person = nullptr;
	// The person is read only to learn whether they still exist, and the record is destroyed at
	// once; if the read fails, the screen closes instead of rebuilding.
	int err = contacts_db_get_record(_contacts_person._uri, m_personId, &person);
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_db_get_record() Failed(%d)", err);
		m_isClosing = true;
		popOut();
		return;
	}
	contacts_record_destroy(person, true);
	// Marks are taken before the rows go, then restored by key in __addAllItems.
	std::set<std::string> keptMarks = __markedFieldKeys();
	m_detailData->detachListener();
	// The rows borrow the old data's records: they go before it does.
	m_nameItem = nullptr;
	__forgetFieldRows();
	elm_genlist_clear(m_genlist);
	// A new CtDetailData reloads every field, and the listener moves to it.
	m_detailData.reset(new CtDetailData(m_personId));
	m_detailData->attachListener(this);
	__addAllItems(keptMarks);
	++m_rebuildCount;
	__onMarksChanged();
}

void CtShareContactView::onCompleteGetContacts()
{
	WHIT();
}

void CtShareContactView::onConditionChagned()
{
	WHIT();
}

void CtShareContactView::onLanguageChanged()
{
	WHIT();
	// Everything with translated text is redone: title, preview heading, the texts of realized
	// rows, and the preview, whose labels are translated too.
	__updateTitle();
	if (m_previewTitle)
		__setPreviewTitle();
	if (m_genlist)
		elm_genlist_realized_items_update(m_genlist);
	__updatePreview();
}

void CtShareContactView::__save()
{
	WENTER();
	std::string text = composeText();
	app_control_h reply = nullptr;
	int err = app_control_create(&reply);
	if (err != APP_CONTROL_ERROR_NONE)
		WWARNING("app_control_create() Failed(%d)", err);
	// An empty text adds no extra data, but a reply is still sent.
	if (reply && !text.empty())
		app_control_add_extra_data(reply, kResultKey, text.c_str());
	ui_gadget_h gadget = m_request ? m_request->ug : nullptr;
	if (gadget && reply) {
		err = ug_send_result(gadget, reply);
		if (err != UG_ERROR_NONE)
			WWARNING("ug_send_result() Failed(%d)", err);
	}
	if (reply)
		app_control_destroy(reply);
	// The flags are set before popOut so __closeGadget in onDestroy does not destroy the gadget
	// again; it is destroyed here at the end instead.
	m_isClosing = true;
	m_isGadgetClosed = true;
	popOut();
	if (gadget)
		ug_destroy_me(gadget);
}

// The gadget exists for this screen only: however the screen goes, the
// caller learns that it is over.
void CtShareContactView::__closeGadget()
{
	ui_gadget_h gadget = m_request ? m_request->ug : nullptr;
	// m_isGadgetClosed lets this run at most once.
	if (!gadget || m_isGadgetClosed)
		return;
	m_isGadgetClosed = true;
	int err = ug_destroy_me(gadget);
	if (err != UG_ERROR_NONE)
		WDEBUG("ug_destroy_me() Failed(%d)", err);
}

void CtShareContactView::__onItemSelectedCb(void* data, Evas_Object*, void* eventInfo)
{
	WHIT();
	WPRET_M(!data, "data is null");
	auto* view = static_cast<CtShareContactView*>(data);
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	CtShareContactViewItem* row = item ? fieldRowOf(item) : nullptr;
	WPRET_M(!row, "viewItem is null");
	// Only rows in the default select mode toggle, and the selection is cleared at once so the
	// next tap selects the row again; the refresh below runs either way.
	if (elm_genlist_item_select_mode_get(item) == ELM_OBJECT_SELECT_MODE_DEFAULT) {
		elm_genlist_item_selected_set(item, EINA_FALSE);
		row->setMarked(!row->isMarked());
	}
	view->__onMarksChanged();
}

void CtShareContactView::__saveCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "data is null");
	auto* view = static_cast<CtShareContactView*>(data);
	// Ignored while closing or with no mark, even if the button is still enabled.
	if (view->m_isClosing || view->m_selectedCount == 0)
		return;
	view->__save();
}

void CtShareContactView::__cancelCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "data is null");
	auto* view = static_cast<CtShareContactView*>(data);
	if (view->m_isClosing)
		return;
	view->m_isClosing = true;
	// Closes without a result; onDestroy then closes the gadget.
	view->popOut();
}
