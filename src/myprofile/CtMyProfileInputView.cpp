/*
 * Runs the create/edit form of the user's own profile over a CtMyProfileInputData record, which is
 * edited in memory and written only on Done. Rows are queued through m_rows by kind once the list
 * has a width. __insertRow keeps every new row after the rows of its own kind and of earlier
 * kinds, working out each item's kind from its class. Row callbacks report edits and deletions
 * back here, which keeps the data, the Done button and the single-birthday state in step. Save
 * drops empty rows, writes the record and pops. Leaving with changes asks first, and popups and
 * the pop wait while the keypad is up.
 */
#include "CtMyProfileInputView.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonTextUtil.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtContactsAgentMgr.h"
#include "CtEsuAgentMgr.h"
#include "CtEventDatePopup.h"
#include "CtInputViewAddressItem.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewEmailItem.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewImportantFieldsItem.h"
#include "CtInputViewImportantSubItem.h"
#include "CtInputViewMessengerItem.h"
#include "CtInputViewMsisdnItem.h"
#include "CtInputViewMultiImageItem.h"
#include "CtInputViewNoteItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewStatusItem.h"
#include "CtInputViewWebsiteItem.h"
#include "CtMyProfileInputData.h"
#include "CtMyProfilePictures.h"
#include "CtRegistryMgr.h"
#include "CtScrollIndicator.h"
#include "CtThemeMgr.h"
#include "WNaviframe.h"
#include "WPopup.h"
#include "WUiTimer.h"

#include <app_preference.h>
#include <bundle.h>
#include <ui-gadget.h>
#include <velmora_log_manager.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char* const kCreateTitleId = "IDS_PB_HEADER_CREATE_PROFILE_ABB";
const char* const kEditTitleId = "IDS_PB_OPT_EDIT";
const char* const kPowerSavingKey = "db/setting/psmode";
// Set to true after every successful save.
const char* const kHasInfoPreference = "has_myprofile_info";
const char* const kHostName = "contacts-details";
// Size of the buffers used for an address's text and for the map URI built from it.
constexpr int kMaxAddressBytes = 4096;

// Entries of the More popup, in the order the popup lists them; the values start at 1.
enum MoreEntry { MORE_ADDRESS = 1, MORE_EVENT, MORE_NICKNAME, MORE_ORGANISATION, MORE_WEBSITE, MORE_MESSENGER, MORE_PHONETIC };
using RowKind = CtMyProfileInputView::RowKind;

// Form rows are stored as the list items' data. The cast gives null for an item whose data is not
// a CtInputViewGenlistItem.
CtInputViewGenlistItem* rowOf(Elm_Object_Item* item)
{
	auto* base = static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item));
	return dynamic_cast<CtInputViewGenlistItem*>(base);
}

template <class Row>
bool is(CtInputViewGenlistItem* row)
{
	return dynamic_cast<Row*>(row) != nullptr;
}

// The kind comes from the row's class, so __insertRow's ordering needs no stored tag. Any item
// that matches no class, the add-field row among them, reports MYPROFILE_INPUT_ADD_FIELD.
int rowKindOf(Elm_Object_Item* item)
{
	CtInputViewGenlistItem* row = rowOf(item);
	if (is<CtInputViewMultiImageItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_IMAGE;
	if (is<CtInputViewBasicInfoItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_BASIC_INFO;
	if (is<CtInputViewStatusItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_STATUS;
	if (is<CtInputViewMsisdnItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_MSISDN;
	if (is<CtInputViewNumberItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_NUMBER;
	if (is<CtInputViewEmailItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_EMAIL;
	if (is<CtInputViewNoteItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_NOTE;
	if (is<CtInputViewAddressItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_ADDRESS;
	if (is<CtInputViewEventItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_EVENT;
	if (is<CtInputViewWebsiteItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_WEBSITE;
	if (is<CtInputViewMessengerItem>(row)) return CtMyProfileInputView::MYPROFILE_INPUT_MESSENGER;
	return CtMyProfileInputView::MYPROFILE_INPUT_ADD_FIELD;
}

std::string text(const char* value)
{
	return value ? value : "";
}

// Gives the record's current text for a field row, with null turned into an empty string. Kinds
// without text give an empty string.
std::string storedText(CtData& data, RowKind kind, contacts_record_h record)
{
	switch (kind) {
	case CtMyProfileInputView::MYPROFILE_INPUT_NUMBER: return text(data.getNumberNumber(record));
	case CtMyProfileInputView::MYPROFILE_INPUT_EMAIL: return text(data.getEmailEmail(record));
	case CtMyProfileInputView::MYPROFILE_INPUT_NOTE: return text(data.getNote(record));
	case CtMyProfileInputView::MYPROFILE_INPUT_WEBSITE: return text(data.getWebsiteWebsite(record));
	case CtMyProfileInputView::MYPROFILE_INPUT_MESSENGER: return text(data.getMessengerMessenger(record));
	case CtMyProfileInputView::MYPROFILE_INPUT_ADDRESS: {
		// The buffer starts zeroed and its size is passed to the getter, so the text stays
		// terminated even when nothing is written.
		char buffer[kMaxAddressBytes] = {0};
		data.getAddressAddress(record, buffer, sizeof(buffer));
		return buffer;
	}
	default: return std::string();
	}
}

// Compares against the translated name, so the match follows the current language.
bool isProfileSharingBook(const char* name)
{
	return name && strcmp(name, ContactsCommon::translate("IDS_PB_MBODY_PROFILE_SHARING")) == 0;
}

// Lunar dates are offered only for these two country codes. The string vconf returns is freed
// here, and a missing one counts as not lunar.
bool isLunarCountry()
{
	char* country = vconf_get_str(VCONFKEY_CSC_COUNTRY_ISO);
	bool lunar = country && (strcmp(country, "CN") == 0 || strcmp(country, "KR") == 0);
	free(country);
	return lunar;
}

// True if any event record has the birthday type. The list from getEventList is freed here.
bool hasBirthday(CtData& data)
{
	bool found = false;
	Eina_List* events = data.getEventList();
	void* record = nullptr;
	Eina_List* node = nullptr;
	EINA_LIST_FOREACH(events, node, record)
		if (data.getDataType(static_cast<contacts_record_h>(record), _contacts_event.type) == CONTACTS_EVENT_TYPE_BIRTH)
			found = true;
	eina_list_free(events);
	return found;
}

// A record of the status survey (the picture count of saved profiles).
void insertStatusUsageLog(const char* feature, const char* extra)
{
	// Without a bundle nothing is logged. Without a log handle the bundle is still freed.
	bundle* b = bundle_create();
	WPRET_M(!b, "bundle_create() is fail");
	bundle_add_str(b, "app_id", CONTACTS_APP_ID);
	bundle_add_str(b, "feature", feature);
	bundle_add_str(b, "extra", extra);
	velmora_log_manager_h handle = nullptr;
	if (velmora_log_manager_create(&handle) == 0) {
		velmora_log_manager_insert(handle, USAGE_LOG_STATUS_URI, b, 0, 0, nullptr);
		velmora_log_manager_destroy(handle);
	}
	bundle_free(b);
}

Evas_Object* createPopupGenlist(Evas_Object* parent)
{
	Evas_Object* genlist = elm_genlist_add(parent);
	elm_object_style_set(genlist, "popup");
	elm_genlist_homogeneous_set(genlist, EINA_TRUE);
	elm_genlist_mode_set(genlist, ELM_LIST_COMPRESS);
	// Lets the popup grow to the list's full height instead of scrolling a small area.
	elm_scroller_content_min_limit(genlist, EINA_FALSE, EINA_TRUE);
	evas_object_size_hint_weight_set(genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	return genlist;
}

// Logs and returns null when the request cannot be made, so callers must check the result.
app_control_h createRequest()
{
	app_control_h request = nullptr;
	int err = app_control_create(&request);
	if (err != APP_CONTROL_ERROR_NONE) {
		WWARNING("app_control_create() Failed(%d)", err);
		return nullptr;
	}
	return request;
}

} // namespace

// `request` is kept so that onPop can decide how a saved form leaves.
CtMyProfileInputView::CtMyProfileInputView(contacts_record_h record, CtLaunchRequest* request)
	: m_request(request), m_inputData(std::make_shared<CtMyProfileInputData>(record))
{
	WENTER();
	__init();
}

// The wizard form always starts from a new empty record. Its callback gets wizardView once, on
// save or on a confirmed discard.
CtMyProfileInputView::CtMyProfileInputView(WizardCallback wizardCallback, void* wizardView)
	: m_inputData(std::make_shared<CtMyProfileInputData>()), m_wizardMode(true), m_wizardView(wizardView),
	  m_wizardCallback(std::move(wizardCallback))
{
	WENTER();
	__init();
}

CtMyProfileInputView::~CtMyProfileInputView()
{
	WENTER();
	if (m_psmodeListening)
		CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(kPowerSavingKey, __onNotifyUPSModeChangedCb, this);
}

void CtMyProfileInputView::__init()
{
	// A contact id below 1 means a new profile: the Create title, Done disabled at first, and an
	// insert on save.
	m_isNew = m_inputData->getContactId() < 1;
	m_lunarAllowed = isLunarCountry();
	// Shared with every event row, so each row sees whether some event is already the birthday.
	m_hasBirthday = std::make_shared<bool>(false);
	// Kept so that save can tell whether the status changed, for the usage log.
	m_initialStatus = text(m_inputData->getStatus());
}

std::shared_ptr<CtData> CtMyProfileInputView::getInputData() const
{
	return m_inputData;
}

Elm_Object_Item* CtMyProfileInputView::getFirstItem(RowKind kind) const
{
	// Walks the list from the top. Gives null when the list is gone or holds no row of that kind.
	for (Elm_Object_Item* item = m_genlist ? elm_genlist_first_item_get(m_genlist) : nullptr; item;
			item = elm_genlist_item_next_get(item))
		if (rowKindOf(item) == kind)
			return item;
	return nullptr;
}

Evas_Object* CtMyProfileInputView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	// The toolkit translates the texts of this screen with the catalogue bound here.
	ContactsCommon::bindTextDomain();
	setTitle(ContactsCommon::translate(m_isNew || m_wizardMode ? kCreateTitleId : kEditTitleId));
	Evas_Object* layout = createBaseLayout(parent, nullptr, nullptr);
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	// Both theme files are added before the layout gets its theme, so the rows find their styles.
	for (const char* edj : {"contacts/contacts.edj", "contacts/detail_layout.edj"}) {
		std::string path;
		ContactsCommon::getAppEdjePath(edj, path, true);
		CtThemeMgr::getInstance()->addExtensionTheme(path.c_str());
	}
	CtThemeMgr::getInstance()->setObjectTheme(layout);
	// The picture handler looks up the picture row by kind each time, since that row may not exist
	// yet, and refreshes Done after a change.
	m_pictures = std::make_unique<CtMyProfilePictures>(m_inputData, this, layout,
		[this] { return getFirstItem(MYPROFILE_INPUT_IMAGE); }, [this] { __updateSaveBtn(); });
	m_genlist = elm_genlist_add(layout);
	WPRET_VM(!m_genlist, layout, "elm_genlist_add() is failed");
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	CtScrollIndicator::attach(m_genlist);
	// Every row only displays; set once for the list, as a change per row
	// makes the list measure that row again.
	elm_genlist_select_mode_set(m_genlist, ELM_OBJECT_SELECT_MODE_DISPLAY_ONLY);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_smart_callback_add(m_genlist, "realized", __rowRealizedCb, this);
	elm_object_part_content_set(layout, "elm.swallow.content", m_genlist);
	// Remembered so that onDestroy and the destructor unregister only when registration returned
	// 0.
	m_psmodeListening = CtRegistryMgr::getInstance()->registerVconfChangedCb(kPowerSavingKey,
		__onNotifyUPSModeChangedCb, this) == 0;
	return layout;
}

void CtMyProfileInputView::__genlistResizeCb(void* data, Evas*, Evas_Object* genlist, void*)
{
	auto* self = static_cast<CtMyProfileInputView*>(data);
	int width = 0;
	evas_object_geometry_get(genlist, nullptr, nullptr, &width, nullptr);
	if (width <= 0)
		return;
	evas_object_event_callback_del_full(genlist, EVAS_CALLBACK_RESIZE, __genlistResizeCb, self);
	self->__addRowsAwaitingWidth();
}

void CtMyProfileInputView::__addRowsAwaitingWidth()
{
	// Runs only while rows await the width. A save that calls it, or a late resize, therefore adds
	// nothing a second time.
	if (!m_rowsAwaitWidth || !m_genlist)
		return;
	m_rowsAwaitWidth = false;
	// The list is laid out now, so the rows are measured at their final width.
	evas_object_smart_calculate(m_genlist);
	__addAllItems();
}

// A row's look set before the list first shows it is lost with its unshown
// item: the picture area shows its picture places and background again.
void CtMyProfileInputView::__rowRealizedCb(void*, Evas_Object*, void* eventInfo)
{
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	// Only the picture row needs this; other rows, and items that are not form rows, are ignored.
	if (auto* pictures = dynamic_cast<CtInputViewMultiImageItem*>(rowOf(item)))
		pictures->onSetElmObjectItem(item);
}

void CtMyProfileInputView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	elm_object_item_part_text_set(naviItem, "elm.text.title", getTitle());
	__addTitleButtons(naviItem);
	// A list given rows before it has its size measures each of them again
	// once it has it: the rows' fields would be made twice more. The title
	// buttons just added change its height, so the screen is laid out first.
	int width = 0;
	evas_object_geometry_get(m_genlist, nullptr, nullptr, &width, nullptr);
	// A list that already has a width, or no list at all, takes the rows now; otherwise they wait
	// for the resize callback.
	if (width > 0 || !m_genlist) {
		if (m_genlist)
			evas_smart_objects_calculate(evas_object_evas_get(m_genlist));
		__addAllItems();
	} else {
		m_rowsAwaitWidth = true;
		evas_object_event_callback_add(m_genlist, EVAS_CALLBACK_RESIZE, __genlistResizeCb, this);
	}
	// The conformant reports the keypad. Its signals set m_keypadUp, which makes the More popup
	// and the pop wait.
	if (getWindow())
		m_windowObj = getWindow()->getConformantEvasObj();
	if (m_windowObj) {
		evas_object_smart_callback_add(m_windowObj, "virtualkeypad,state,on", __onSipUpCb, this);
		evas_object_smart_callback_add(m_windowObj, "virtualkeypad,state,off", __onSipDownCb, this);
	}
}

void CtMyProfileInputView::onDestroy()
{
	WENTER();
	// These callbacks carry this screen, so they are removed before it goes.
	if (m_windowObj) {
		evas_object_smart_callback_del_full(m_windowObj, "virtualkeypad,state,on", __onSipUpCb, this);
		evas_object_smart_callback_del_full(m_windowObj, "virtualkeypad,state,off", __onSipDownCb, this);
		m_windowObj = nullptr;
	}
	m_pictures.reset();
	if (m_psmodeListening)
		CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(kPowerSavingKey, __onNotifyUPSModeChangedCb, this);
	m_psmodeListening = false;
	if (m_genlist && m_rowsAwaitWidth)
		evas_object_event_callback_del_full(m_genlist, EVAS_CALLBACK_RESIZE, __genlistResizeCb, this);
	m_rowsAwaitWidth = false;
	// Resetting m_rows drops the steps not yet run, and __addAllItems then refuses to run.
	m_rows.reset();
	// Pointers into the deleted list are cleared, so late callbacks find null.
	m_genlist = nullptr;
	m_doneButton = m_cancelButton = nullptr;
	m_basicInfoRow = nullptr;
	m_addFieldRow = nullptr;
}

void CtMyProfileInputView::onLanguageChanged()
{
	// The title follows the same rule as in onCreate, and the shown rows redraw their texts.
	setTitle(ContactsCommon::translate(m_isNew || m_wizardMode ? kCreateTitleId : kEditTitleId));
	if (Elm_Object_Item* naviItem = getNaviItem())
		elm_object_item_part_text_set(naviItem, "elm.text.title", getTitle());
	if (m_genlist)
		elm_genlist_realized_items_update(m_genlist);
}

// The profile record is edited in memory only: nothing to follow here.
void CtMyProfileInputView::onDbChanged(const char*)
{
}

void CtMyProfileInputView::__addTitleButtons(Elm_Object_Item* naviItem)
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe, "naviframe is NULL");
	// Cancel is handed back through the last argument. On a new profile Done starts disabled until
	// something is entered.
	m_doneButton = ctCommonSetTitleCancelDone(naviItem, naviframe->getEvasObj(), __cancelCb, __saveCb, this,
		&m_cancelButton);
	elm_object_disabled_set(m_doneButton, m_isNew ? EINA_TRUE : EINA_FALSE);
}

// Rows

void CtMyProfileInputView::__addAllItems()
{
	bool hasInfo = false;
	preference_get_boolean(kHasInfoPreference, &hasInfo);
	// After onDestroy there is nothing to add rows to.
	WPRET_M(!m_rows, "the view is destroyed");
	// Each kind queues its steps in kind order; start then hands the queue this list.
	for (int index = MYPROFILE_INPUT_IMAGE; index <= MYPROFILE_INPUT_MAX; ++index)
		__addItem(index, hasInfo);
	m_rows->start(this, m_genlist);
}

void CtMyProfileInputView::__addItem(int index, bool)
{
	CtContactsAgentMgr* agent = CtContactsAgentMgr::getInstance();
	CtEsuAgentMgr* esu = CtEsuAgentMgr::getInstance();
	switch (index) {
	case MYPROFILE_INPUT_IMAGE:
		m_rows->add([this] { __addImageItem(); });
		break;
	case MYPROFILE_INPUT_BASIC_INFO:
		m_rows->add([this] { __addBasicInfoItem(); });
		break;
	case MYPROFILE_INPUT_STATUS:
		// The status row appears only when the sharing feature is enabled and sign-up is done.
		if (esu->getEasySignUpCscFeatureEnabled() && esu->getEasySignUpStatus())
			m_rows->add([this] {
				__insertRow(MYPROFILE_INPUT_STATUS, new CtInputViewStatusItem(m_inputData, m_inputData->getProfileRecord(), 0,
					__fieldCallbacks(MYPROFILE_INPUT_STATUS), m_initialStatus.c_str()));
			});
		break;
	case MYPROFILE_INPUT_MSISDN:
		// Without a number of its own the row would show a type and nothing else.
		if (contacts_record_h number = m_inputData->getDefaultNumber())
			m_rows->add([this, number] { __insertRow(MYPROFILE_INPUT_MSISDN, new CtInputViewMsisdnItem(m_inputData, number)); });
		break;
	case MYPROFILE_INPUT_NUMBER:
		__addFieldItems(MYPROFILE_INPUT_NUMBER, m_inputData->getNumberList());
		break;
	case MYPROFILE_INPUT_EMAIL:
		__addFieldItems(MYPROFILE_INPUT_EMAIL, m_inputData->getEmailList());
		// In the wizard, when the profile property asks for an e-mail, one empty e-mail row is
		// added. The check runs when the step runs, after the stored e-mails, so a stored e-mail
		// prevents it.
		if (m_wizardMode && agent->getProfileProperty(CT_PROFILE_PROPERTY_EMAIL))
			m_rows->add([this] {
				if (!getFirstItem(MYPROFILE_INPUT_EMAIL))
					__addFieldRow(MYPROFILE_INPUT_EMAIL, m_inputData->addEmail(nullptr), false);
			});
		break;
	case MYPROFILE_INPUT_NOTE:
		__addFieldItems(MYPROFILE_INPUT_NOTE, m_inputData->getNoteList());
		break;
	case MYPROFILE_INPUT_ADDRESS:
		__addFieldItems(MYPROFILE_INPUT_ADDRESS, m_inputData->getAddressList());
		// The same rule for an address, checked when the step runs.
		if (m_wizardMode && agent->getProfileProperty(CT_PROFILE_PROPERTY_ADDRESS))
			m_rows->add([this] {
				if (!getFirstItem(MYPROFILE_INPUT_ADDRESS))
					__addFieldRow(MYPROFILE_INPUT_ADDRESS, m_inputData->addAddress(nullptr), false);
			});
		break;
	case MYPROFILE_INPUT_EVENT:
		__addEventItems();
		// The same rule for a birthday: an event dated 0 is added when no event row exists once
		// the step runs.
		if (m_wizardMode && agent->getProfileProperty(CT_PROFILE_PROPERTY_BIRTHDAY))
			m_rows->add([this] {
				if (!getFirstItem(MYPROFILE_INPUT_EVENT))
					__appendEventItem(0, 0, false, false);
			});
		break;
	case MYPROFILE_INPUT_WEBSITE:
		__addFieldItems(MYPROFILE_INPUT_WEBSITE, m_inputData->getWebsiteList());
		break;
	case MYPROFILE_INPUT_MESSENGER:
		__addFieldItems(MYPROFILE_INPUT_MESSENGER, m_inputData->getMessengerList());
		break;
	case MYPROFILE_INPUT_ADD_FIELD:
		m_rows->add([this] { __addAddFieldItem(); });
		break;
	default:
		break;
	}
}

void CtMyProfileInputView::__addImageItem()
{
	auto* row = new CtInputViewMultiImageItem(m_inputData, [this](int order) { m_pictures->showChoices(order); },
		[this] { m_pictures->pushChangeOrder(); });
	// With pictures stored, the row records the first path (or a placeholder text when that path
	// is null) and is then marked unchanged. It therefore starts with a value, but unchanged.
	if (m_inputData->getImageCount() > 0) {
		row->updateChangedState(m_inputData->getImagePath(1) ? m_inputData->getImagePath(1) : "picture");
		row->setIsChanged(false);
	}
	__insertRow(MYPROFILE_INPUT_IMAGE, row);
}

void CtMyProfileInputView::__addAddFieldItem()
{
	m_addFieldRow = new CtInputViewImportantFieldsItem({[this] { __addNumberClickedCb(); },
		[this] { __addEmailClickedCb(); }, [this] { __addNoteClickedCb(); }, [this] { __addMoreClickedCb(); }});
	// Only one note is allowed, so its button is disabled while a note row exists.
	m_addFieldRow->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, getFirstItem(MYPROFILE_INPUT_NOTE) != nullptr);
	m_addFieldRow->setProfileSharing(isProfileSharingBook(m_inputData->getAddressbookName()));
	// __insertRow deletes a row it could not insert, so the pointer is dropped.
	if (!__insertRow(MYPROFILE_INPUT_ADD_FIELD, m_addFieldRow))
		m_addFieldRow = nullptr;
}

void CtMyProfileInputView::__addBasicInfoItem()
{
	CtInputViewBasicInfoItem::Callbacks callbacks;
	callbacks.changed = [this] { __updateSaveBtn(); };
	callbacks.groupDeleted = [this](CtInputViewBasicInfoItem::ITEM_DELETED group) { __basicInfoItemDeleted(group); };
	callbacks.activated = [this](Evas_Object*, Elm_Object_Item* item) { __focusNextEntry(item); };
	m_basicInfoRow = new CtInputViewBasicInfoItem(m_inputData, nullptr, std::move(callbacks), 0,
		CtInputViewBasicInfoItem::Mode::MyProfile, false);
	// In the wizard, the organisation group shows from the start when the profile property asks
	// for it.
	if (m_wizardMode && CtContactsAgentMgr::getInstance()->getProfileProperty(CT_PROFILE_PROPERTY_ORGANIZATION))
		m_basicInfoRow->setOrganisationShown(true);
	if (!__insertRow(MYPROFILE_INPUT_BASIC_INFO, m_basicInfoRow))
		m_basicInfoRow = nullptr;
}

void CtMyProfileInputView::__addFieldItems(RowKind kind, Eina_List* records)
{
	void* record = nullptr;
	Eina_List* node = nullptr;
	EINA_LIST_FOREACH(records, node, record) {
		auto* child = static_cast<contacts_record_h>(record);
		// Each record becomes its own step and is captured, so its row is made when the step runs.
		// The list itself is freed here.
		m_rows->add([this, kind, child] { __addFieldRow(kind, child, false); });
	}
	eina_list_free(records);
}

// Queues one row per stored event, with the stored date number as the row's text. m_hasBirthday is
// set first, for every event row.
void CtMyProfileInputView::__addEventItems()
{
	*m_hasBirthday = hasBirthday(*m_inputData);
	Eina_List* events = m_inputData->getEventList();
	void* record = nullptr;
	Eina_List* node = nullptr;
	EINA_LIST_FOREACH(events, node, record) {
		auto* event = static_cast<contacts_record_h>(record);
		m_rows->add([this, event] {
			std::string date = std::to_string(m_inputData->getEventEvent(event));
			__insertRow(MYPROFILE_INPUT_EVENT, new CtInputViewEventItem(m_inputData, event, date.c_str(), m_hasBirthday,
				__fieldCallbacks(MYPROFILE_INPUT_EVENT), [this] { __updateEventItems(); }));
		});
	}
	eina_list_free(events);
}

// A new row goes after the rows of its kind and of the kinds before it.
Elm_Object_Item* CtMyProfileInputView::__insertRow(RowKind kind, CtInputViewGenlistItem* row)
{
	// A null row, from an unhandled kind, is refused. Without a list the row is deleted, because
	// nothing else owns it.
	WPRET_VM(!row, nullptr, "data is NULL");
	if (!m_genlist) {
		delete row;
		return nullptr;
	}
	Elm_Object_Item* before = nullptr;
	// Finds the first item of a later kind. With items of kinds 1, 3 and 5 and a new row of kind
	// 3, the new row goes before the kind-5 item; when no later kind exists, it is appended.
	for (Elm_Object_Item* item = elm_genlist_first_item_get(m_genlist); item && !before;
			item = elm_genlist_item_next_get(item))
		if (rowKindOf(item) > kind)
			before = item;
	Elm_Object_Item* item = before
		? elm_genlist_item_insert_before(m_genlist, row->getItemClass(), row, nullptr, before, ELM_GENLIST_ITEM_NONE,
			row->getSelectCb(), nullptr)
		: elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr, ELM_GENLIST_ITEM_NONE,
			row->getSelectCb(), nullptr);
	// A failed insertion deletes the row, since no list owns it.
	if (!item) {
		WERROR("elm_genlist_item_append() is failed");
		delete row;
		return nullptr;
	}
	// The row learns its item before it is attached to the view.
	row->setElmObjectItem(item);
	row->attachToView(this);
	return item;
}

CtInputViewItemCallbacks CtMyProfileInputView::__fieldCallbacks(RowKind kind)
{
	CtInputViewItemCallbacks callbacks;
	callbacks.changed = [this] { __updateSaveBtn(); };
	// The kind is captured so that the right record list loses the record when the row is deleted.
	callbacks.deleted = [this, kind](Elm_Object_Item*, bool heldText, contacts_record_h record) {
		__itemDeleted(kind, heldText, record);
	};
	// Enter in a field moves focus to the next row that takes it.
	callbacks.activated = [this](Evas_Object*, Elm_Object_Item* item) { __focusNextEntry(item); };
	return callbacks;
}

CtInputViewGenlistItem* CtMyProfileInputView::__createFieldRow(RowKind kind, contacts_record_h record, bool addedByUser)
{
	std::string stored = storedText(*m_inputData, kind, record);
	// Stored rows start with their record's text and kind 0. Rows the user adds start with no text
	// and the add kind.
	const char* initial = addedByUser ? nullptr : stored.c_str();
	CtInputViewItemCallbacks callbacks = __fieldCallbacks(kind);
	switch (kind) {
	case MYPROFILE_INPUT_NUMBER:
		return new CtInputViewNumberItem(m_inputData, record, addedByUser ? CtInputViewNumberItem::kAddKind : 0,
			callbacks, initial);
	case MYPROFILE_INPUT_EMAIL:
		return new CtInputViewEmailItem(m_inputData, record, addedByUser ? CtInputViewEmailItem::kAddKind : 0,
			callbacks, initial);
	case MYPROFILE_INPUT_NOTE:
		return new CtInputViewNoteItem(m_inputData, record, addedByUser ? CtInputViewNoteItem::kAddKind : 0,
			callbacks, initial);
	case MYPROFILE_INPUT_WEBSITE:
		return new CtInputViewWebsiteItem(m_inputData, record, addedByUser ? CtInputViewWebsiteItem::kAddKind : 0,
			callbacks, initial);
	case MYPROFILE_INPUT_MESSENGER:
		return new CtInputViewMessengerItem(m_inputData, record,
			addedByUser ? CtInputViewMessengerItem::kAddKind : 0, callbacks, initial);
	case MYPROFILE_INPUT_ADDRESS: {
		auto* row = new CtInputViewAddressItem(m_inputData, record,
			addedByUser ? CtInputViewAddressItem::kAddKind : 0, callbacks, initial);
		// Address rows can open the maps app with their own address.
		row->setLocationCallback([this](contacts_record_h address) { __launchMapsApp(address); });
		return row;
	}
	default:
		WERROR("Not handled case =%d", kind);
		return nullptr;
	}
}

Elm_Object_Item* CtMyProfileInputView::__addFieldRow(RowKind kind, contacts_record_h record, bool addedByUser)
{
	// A failed add gives a null record and then no row; callers leave m_rowsAddedOrDeleted as it
	// was.
	WPRET_VM(!record, nullptr, "record is NULL");
	return __insertRow(kind, __createFieldRow(kind, record, addedByUser));
}

void CtMyProfileInputView::__appendEventItem(int date, int calendarType, int isLeapMonth, bool addedByUser)
{
	// The event is added to the data before its row exists. Calendar type and leap month are set
	// only where lunar dates are offered.
	contacts_record_h event = m_inputData->addEvent(date);
	WPRET_M(!event, "addEvent() is failed");
	if (m_lunarAllowed) {
		m_inputData->setCalendarType(event, calendarType);
		m_inputData->setIsLeapMonth(event, isLeapMonth != 0);
	}
	if (m_inputData->getDataType(event, _contacts_event.type) == CONTACTS_EVENT_TYPE_BIRTH)
		*m_hasBirthday = true;
	auto* row = new CtInputViewEventItem(m_inputData, event, nullptr, m_hasBirthday,
		__fieldCallbacks(MYPROFILE_INPUT_EVENT), [this] { __updateEventItems(); });
	// An event the user adds is marked changed with its date and counts as added; the wizard's
	// empty birthday row does not.
	if (addedByUser) {
		row->updateChangedState(std::to_string(date).c_str());
		m_rowsAddedOrDeleted = true;
	}
	__insertRow(MYPROFILE_INPUT_EVENT, row);
	// Every event row refreshes, since the new event may now be the birthday.
	__updateEventItems();
	__updateSaveBtn();
}

// Birthday is offered on one event row at most: every row's menu follows.
void CtMyProfileInputView::__updateEventItems()
{
	*m_hasBirthday = hasBirthday(*m_inputData);
	// Only the elm.icon.1 content of each event row is redrawn, not the whole row.
	for (Elm_Object_Item* item = m_genlist ? elm_genlist_first_item_get(m_genlist) : nullptr; item;
			item = elm_genlist_item_next_get(item))
		if (rowKindOf(item) == MYPROFILE_INPUT_EVENT)
			elm_genlist_item_fields_update(item, "elm.icon.1", ELM_GENLIST_ITEM_FIELD_CONTENT);
}

void CtMyProfileInputView::__itemDeleted(RowKind kind, bool, contacts_record_h record)
{
	switch (kind) {
	case MYPROFILE_INPUT_NUMBER: m_inputData->removeNumber(record); break;
	case MYPROFILE_INPUT_EMAIL: m_inputData->removeEmail(record); break;
	case MYPROFILE_INPUT_ADDRESS: m_inputData->removeAddress(record); break;
	case MYPROFILE_INPUT_WEBSITE: m_inputData->removeWebsite(record); break;
	case MYPROFILE_INPUT_MESSENGER: m_inputData->removeMessenger(record); break;
	case MYPROFILE_INPUT_NOTE:
		m_inputData->removeNote(record);
		// With the note gone, its add button works again.
		if (m_addFieldRow)
			m_addFieldRow->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, false);
		break;
	case MYPROFILE_INPUT_EVENT:
		m_inputData->removeEvent(record);
		*m_hasBirthday = hasBirthday(*m_inputData);
		// The event rows refresh on idle, after the deleted row has finished its own callback.
		app_assist::WUiTimer::addIdler([this](void*) {
			__updateEventItems();
			return false;
		}, nullptr, this);
		break;
	default:
		WERROR("Not handled case =%d", kind);
		return;
	}
	// Any deletion counts as added-or-deleted, which onPop treats as an unsaved change on an
	// existing profile.
	m_rowsAddedOrDeleted = true;
	__updateSaveBtn();
}

void CtMyProfileInputView::__basicInfoItemDeleted(int group)
{
	WPRET_M(!m_basicInfoRow, "data is NULL");
	m_basicInfoRow->removeGroup(static_cast<CtInputViewBasicInfoItem::ITEM_DELETED>(group));
	m_rowsAddedOrDeleted = true;
	__updateSaveBtn();
}

bool CtMyProfileInputView::__isAllEmpty()
{
	// Rows still to come hold stored values.
	if (m_rows && m_rows->isPending())
		return false;
	// The add-field row is never counted; any other row holding a value makes the form non-empty.
	for (Elm_Object_Item* item = m_genlist ? elm_genlist_first_item_get(m_genlist) : nullptr; item;
			item = elm_genlist_item_next_get(item)) {
		CtInputViewGenlistItem* row = rowOf(item);
		if (row && rowKindOf(item) != MYPROFILE_INPUT_ADD_FIELD && !row->getIsEmpty())
			return false;
	}
	return true;
}

bool CtMyProfileInputView::__isChanged()
{
	// Any row other than the add-field row that reports a change makes the form changed.
	for (Elm_Object_Item* item = m_genlist ? elm_genlist_first_item_get(m_genlist) : nullptr; item;
			item = elm_genlist_item_next_get(item)) {
		CtInputViewGenlistItem* row = rowOf(item);
		if (row && rowKindOf(item) != MYPROFILE_INPUT_ADD_FIELD && row->getIsChanged())
			return true;
	}
	return false;
}

void CtMyProfileInputView::__updateSaveBtn()
{
	WPRET_M(!m_doneButton, "done button is NULL");
	// An empty form disables Done. On an existing profile a non-empty form leaves Done as it is.
	// On a new one, Done is enabled only when some row changed.
	if (__isAllEmpty()) {
		WERROR("all fields are empty, can't save");
		elm_object_disabled_set(m_doneButton, EINA_TRUE);
		return;
	}
	if (!m_isNew) {
		WERROR("don't need to update save button");
		return;
	}
	elm_object_disabled_set(m_doneButton, __isChanged() ? EINA_FALSE : EINA_TRUE);
}

void CtMyProfileInputView::__focusNextEntry(Elm_Object_Item* item)
{
	// Looks for the next row whose entry accepts focus. If there is none, focus leaves the list.
	for (Elm_Object_Item* next = item ? elm_genlist_item_next_get(item) : nullptr; next;
			next = elm_genlist_item_next_get(next)) {
		auto* row = dynamic_cast<CtInputViewFieldItem*>(rowOf(next));
		if (row && row->focusEntry())
			return;
	}
	if (m_genlist)
		elm_object_focus_set(m_genlist, EINA_FALSE);
}

// Add-field actions

void CtMyProfileInputView::__addNumberClickedCb()
{
	WHIT();
	// Only a row that was actually added marks the form as having added rows.
	if (__addFieldRow(MYPROFILE_INPUT_NUMBER, m_inputData->addNumber(nullptr), true))
		m_rowsAddedOrDeleted = true;
}

void CtMyProfileInputView::__addEmailClickedCb()
{
	WHIT();
	if (__addFieldRow(MYPROFILE_INPUT_EMAIL, m_inputData->addEmail(nullptr), true))
		m_rowsAddedOrDeleted = true;
}

void CtMyProfileInputView::__addNoteClickedCb()
{
	WHIT();
	// A second note is refused.
	WPRET_M(getFirstItem(MYPROFILE_INPUT_NOTE), "note already is added");
	if (__addFieldRow(MYPROFILE_INPUT_NOTE, m_inputData->addNote(nullptr), true)) {
		m_rowsAddedOrDeleted = true;
		if (m_addFieldRow)
			m_addFieldRow->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, true);
	}
}

// The popup would open under the keypad: it waits until the keypad is down.
void CtMyProfileInputView::__addMoreClickedCb()
{
	WHIT();
	if (m_keypadUp)
		m_morePending = true;
	else
		__showMorePopup();
}

void CtMyProfileInputView::__showMorePopup()
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_BUTTON_MORE");
	popup->setContent([this](Evas_Object* parent) {
		Evas_Object* genlist = createPopupGenlist(parent);
		for (int entry = MORE_ADDRESS; entry <= MORE_PHONETIC; ++entry) {
			// The nickname, organisation and phonetic entries are left out once their group shows
			// in the basic-info row.
			if (m_basicInfoRow && ((entry == MORE_NICKNAME && m_basicInfoRow->getNicknameShown())
					|| (entry == MORE_ORGANISATION && m_basicInfoRow->getOrganisationShown())
					|| (entry == MORE_PHONETIC && m_basicInfoRow->getPhoneticShown())))
				continue;
			auto* row = new CtInputViewImportantSubItem(entry, CtInputViewImportantSubItem::Mode::MyProfile);
			// All entries share __moreItemSelectedCb, which reads the entry back from the row.
			Elm_Object_Item* item = elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, __moreItemSelectedCb, this);
			row->setElmObjectItem(item);
		}
		return genlist;
	});
	attachPopup(popup);
}

void CtMyProfileInputView::__moreItemSelectedCb(void* data, Evas_Object*, void* eventInfo)
{
	WHIT();
	auto* view = static_cast<CtMyProfileInputView*>(data);
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	WPRET_M(!view || !item, "data is NULL");
	auto* row = dynamic_cast<CtInputViewImportantSubItem*>(
		static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item)));
	WPRET_M(!row, "data is NULL");
	int entry = row->getEntry();
	// The popup's list is still running this callback: it goes afterwards.
	app_assist::WUiTimer::addIdler([view, entry](void*) {
		view->destroyPopup();
		view->__importantSubitemSelected(entry);
		return false;
	}, nullptr, view);
}

void CtMyProfileInputView::__importantSubitemSelected(int entry)
{
	WENTER();
	Elm_Object_Item* added = nullptr;
	switch (entry) {
	// Field entries add a row, the event entry opens the date popup, and the rest show a group of
	// the basic-info row.
	case MORE_ADDRESS: added = __addFieldRow(MYPROFILE_INPUT_ADDRESS, m_inputData->addAddress(nullptr), true); break;
	case MORE_EVENT: __createEventDataPopup(); break;
	case MORE_NICKNAME: __showBasicInfoGroup(CtInputViewBasicInfoItem::NICKNAME); break;
	case MORE_ORGANISATION: __showBasicInfoGroup(CtInputViewBasicInfoItem::ORGANISATION); break;
	case MORE_WEBSITE: added = __addFieldRow(MYPROFILE_INPUT_WEBSITE, m_inputData->addWebsite(nullptr), true); break;
	case MORE_MESSENGER: added = __addFieldRow(MYPROFILE_INPUT_MESSENGER, m_inputData->addMessenger(nullptr), true); break;
	case MORE_PHONETIC: __showBasicInfoGroup(CtInputViewBasicInfoItem::PHONETIC_NAME); break;
	default: WERROR("Not handled case =%d", entry); break;
	}
	// A new field row is scrolled into view and counts as added.
	if (added) {
		m_rowsAddedOrDeleted = true;
		elm_genlist_item_show(added, ELM_GENLIST_ITEM_SCROLLTO_IN);
	}
}

void CtMyProfileInputView::__showBasicInfoGroup(int group)
{
	WPRET_M(!m_basicInfoRow, "data is NULL");
	// Any group other than phonetic or nickname shows the organisation group. Focus moves to the
	// shown group, and the fields redraw.
	switch (group) {
	case CtInputViewBasicInfoItem::PHONETIC_NAME:
		m_basicInfoRow->setPhoneticShown(true);
		m_basicInfoRow->setFocusGroup(CtInputViewBasicInfoItem::FOCUS_PHONETIC);
		break;
	case CtInputViewBasicInfoItem::NICKNAME:
		m_basicInfoRow->setNicknameShown(true);
		m_basicInfoRow->setFocusGroup(CtInputViewBasicInfoItem::FOCUS_NICKNAME);
		break;
	default:
		m_basicInfoRow->setOrganisationShown(true);
		m_basicInfoRow->setFocusGroup(CtInputViewBasicInfoItem::FOCUS_ORGANISATION);
		break;
	}
	m_basicInfoRow->refreshFields();
}

void CtMyProfileInputView::__createEventDataPopup()
{
	// The popup's result becomes a user-added event row, with calendar type 1 for lunar and 0 for
	// solar.
	attachPopup(new CtEventDatePopup(m_lunarAllowed, true, [this](int date, bool lunar, bool isLeapMonth) {
		__appendEventItem(date, lunar ? 1 : 0, isLeapMonth, true);
	}));
}

void CtMyProfileInputView::__launchMapsApp(contacts_record_h address)
{
	WHIT();
	WPRET_M(!address, "data is NULL");
	std::string mapsAppId;
	ctCommontGetMapsAppId(mapsAppId);
	WPRET_M(mapsAppId.empty(), "mapsAppId is empty");
	// The address text is read from the record just as storedText reads it for the rows.
	std::string addressText = storedText(*m_inputData, MYPROFILE_INPUT_ADDRESS, address);
	app_control_h request = createRequest();
	WPRET_M(!request, "request is NULL");
	// The maps app found by its id takes the address by name. Any other app gets a geo URI whose
	// query is the encoded address, cut to kMaxAddressBytes.
	if (mapsAppId == MAPS_APP_ID) {
		app_control_set_app_id(request, MAPS_APP_ID);
		app_control_add_extra_data(request, "searchByName", addressText.c_str());
	} else {
		std::string encoded;
		ctCommontEncodeAddress(addressText.c_str(), encoded);
		char uri[kMaxAddressBytes] = {0};
		snprintf(uri, sizeof(uri), "geo:0,0?q=\"%s\"", encoded.c_str());
		app_control_set_operation(request, APP_CONTROL_OPERATION_PICK);
		app_control_set_uri(request, uri);
	}
	if (!ContactsAppControlLauncher::getInstance()->sendLaunchRequest(request))
		WERROR("launch Failed");
	app_control_destroy(request);
}

// Saving and leaving

void CtMyProfileInputView::__save()
{
	WENTER();
	// A second tap after a successful save does nothing.
	if (m_saved)
		return;
	if (m_genlist)
		elm_object_focus_set(m_genlist, EINA_FALSE);
	// Cancel is disabled for the save and enabled again only when the write fails.
	if (m_cancelButton)
		elm_object_disabled_set(m_cancelButton, EINA_TRUE);
	// Open type menus are closed before any rows are removed.
	__closeHoversel();
	// Rows still to come hold stored values: each is checked as if shown.
	__addRowsAwaitingWidth();
	if (m_rows)
		m_rows->finish();
	// Empty field rows are deleted first, so their records are not written.
	__removeEmptyItems();
	// Unlike a write that is only logged, a failed one keeps the form and
	// what was typed, so that nothing is lost and the user can try again.
	if (int err = __writeProfile(); err != CONTACTS_ERROR_NONE) {
		ctCommonPostNotice(err == CONTACTS_ERROR_FILE_NO_SPACE ? "IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE"
			: "IDS_PB_TPOP_FAILED_TO_SAVE_PROFILE_TRY_AGAIN");
		if (m_cancelButton)
			elm_object_disabled_set(m_cancelButton, EINA_FALSE);
		return;
	}
	// Marked saved before anything can pop this screen, so that onPop lets the pop through.
	m_saved = true;
	if (m_wizardCallback) {
		// Moved out and cleared before the call, so the callback runs once even if it leads back
		// here.
		WizardCallback callback = std::move(m_wizardCallback);
		m_wizardCallback = nullptr;
		callback(m_wizardView);
	}
	__writeUsageLogs();
	// Sync starts only when the sharing feature is enabled.
	if (CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled()) {
		CtContactsAgentMgr::getInstance()->syncStartForProfile();
		CtContactsAgentMgr::getInstance()->syncStart(nullptr, nullptr);
	}
	// A new profile raises the data-changed signal; an edit raises profile-saved.
	CtRegistryMgr::getInstance()->raiseChangeSignal(
		m_isNew ? CT_REGISTRY_KEY_CONTACT_DATA_CHANGED : CT_REGISTRY_KEY_PROFILE_SAVED, 0);
	int err = preference_set_boolean(kHasInfoPreference, true);
	if (err != PREFERENCE_ERROR_NONE)
		WWARNING("preference_set_boolean() Failed(%d)", err);
	// The pop may wait for the keypad to go down.
	__requestPop();
}

// Rows left empty would be stored as empty e-mails, addresses or dates.
void CtMyProfileInputView::__removeEmptyItems()
{
	// Rows are collected first and deleted afterwards, because deleting a row changes the list
	// being walked.
	std::vector<CtInputViewGenlistItem*> empty;
	for (Elm_Object_Item* item = m_genlist ? elm_genlist_first_item_get(m_genlist) : nullptr; item;
			item = elm_genlist_item_next_get(item)) {
		int kind = rowKindOf(item);
		CtInputViewGenlistItem* row = rowOf(item);
		// Only kinds from MYPROFILE_INPUT_NUMBER to MYPROFILE_INPUT_MESSENGER are removed; other
		// rows stay even when empty.
		if (kind >= MYPROFILE_INPUT_NUMBER && kind <= MYPROFILE_INPUT_MESSENGER && row && row->getIsEmpty())
			empty.push_back(row);
	}
	for (CtInputViewGenlistItem* row : empty) {
		// Field rows and event rows each have their own deleteRow.
		if (auto* field = dynamic_cast<CtInputViewFieldItem*>(row))
			field->deleteRow();
		else if (auto* event = dynamic_cast<CtInputViewEventItem*>(row))
			event->deleteRow();
	}
}

int CtMyProfileInputView::__writeProfile()
{
	// A new profile is inserted and an existing one is updated. The error code is returned so that
	// __save can show it.
	if (m_isNew) {
		int id = 0;
		int err = m_inputData->insertContact(&id);
		if (err != CONTACTS_ERROR_NONE)
			WERROR("insert failed %d", err);
		return err;
	}
	int err = m_inputData->updateContact();
	if (err != CONTACTS_ERROR_NONE)
		WERROR("update failed %d", err);
	return err;
}

void CtMyProfileInputView::__writeUsageLogs()
{
	ctCommonInsertUsageLog("CT13", "Update");
	// Logged only when the status text differs from the one the form opened with.
	if (text(m_inputData->getStatus()) != m_initialStatus)
		ctCommonInsertUsageLog("CT13", "Update status message");
	if (m_pictures && m_pictures->isChanged())
		ctCommonInsertUsageLog("CT13", "Update multi image");
	char extra[32] = {0};
	// 3 pictures give "3 image".
	snprintf(extra, sizeof(extra), "%d image", m_inputData->getImageCount());
	insertStatusUsageLog("CT23", extra);
}

// With the keypad up the pop waits for it to close.
void CtMyProfileInputView::__requestPop()
{
	if (m_keypadUp) {
		m_popPending = true;
		return;
	}
	// m_popRequested lets onPop accept a pop that started after saving.
	m_popRequested = true;
	popOut();
}

bool CtMyProfileInputView::onPop()
{
	WENTER();
	if (m_saved) {
		// A saved form launched as a UI gadget by a caller other than kHostName closes the gadget
		// instead of popping.
		if (m_request && m_request->ug && (!m_request->callerAppId || strcmp(m_request->callerAppId, kHostName) != 0)) {
			ug_destroy_me(m_request->ug);
			return false;
		}
		// Otherwise the form leaves only when the pop came from __requestPop or the keypad idler.
		return m_popRequested;
	}
	// After a confirmed discard the wizard is told once, and the pop goes ahead.
	if (m_discardConfirmed) {
		if (m_wizardCallback) {
			WizardCallback callback = std::move(m_wizardCallback);
			m_wizardCallback = nullptr;
			callback(m_wizardView);
		}
		return true;
	}
	__closeHoversel();
	// Changed rows always ask first. Added or deleted rows ask only on an existing profile.
	if (__isChanged() || (!m_isNew && m_rowsAddedOrDeleted)) {
		__showDiscardPopup();
		return false;
	}
	return true;
}

void CtMyProfileInputView::__showDiscardPopup()
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_HEADER_DISCARD_CHANGES_ABB");
	popup->setContent("IDS_PB_POP_ALL_CHANGES_WILL_BE_DISCARDED");
	popup->addButton("IDS_PB_BUTTON_CANCEL", nullptr);
	popup->addButton("IDS_PB_BUTTON_DISCARD_ABB", [this](bool*) {
		// Set before popOut so that onPop lets this pop through. Done is disabled so the form
		// cannot be saved meanwhile.
		m_discardConfirmed = true;
		if (m_doneButton)
			elm_object_disabled_set(m_doneButton, EINA_TRUE);
		popOut();
	});
	attachPopup(popup);
}

void CtMyProfileInputView::__closeHoversel()
{
	for (Elm_Object_Item* item = m_genlist ? elm_genlist_first_item_get(m_genlist) : nullptr; item;
			item = elm_genlist_item_next_get(item)) {
		CtInputViewGenlistItem* row = rowOf(item);
		if (Evas_Object* hoversel = row ? row->getHoverselObj() : nullptr)
			elm_hoversel_hover_end(hoversel);
	}
}

void CtMyProfileInputView::__onSipUp()
{
	m_keypadUp = true;
}

void CtMyProfileInputView::__onSipDown()
{
	m_keypadUp = false;
	// Actions that waited run now that the keypad is down: the More popup at once, and the pop on
	// idle.
	if (m_morePending) {
		m_morePending = false;
		__showMorePopup();
	}
	if (m_popPending) {
		m_popPending = false;
		app_assist::WUiTimer::addIdler([this](void*) {
			m_popRequested = true;
			popOut();
			return false;
		}, nullptr, this);
	}
}

void CtMyProfileInputView::__saveCb(void* data, Evas_Object*, void*)
{
	WHIT();
	static_cast<CtMyProfileInputView*>(data)->__save();
}

void CtMyProfileInputView::__cancelCb(void* data, Evas_Object*, void*)
{
	WHIT();
	static_cast<CtMyProfileInputView*>(data)->popOut();
}

void CtMyProfileInputView::__onSipUpCb(void* data, Evas_Object*, void*)
{
	WHIT();
	static_cast<CtMyProfileInputView*>(data)->__onSipUp();
}

void CtMyProfileInputView::__onSipDownCb(void* data, Evas_Object*, void*)
{
	WHIT();
	static_cast<CtMyProfileInputView*>(data)->__onSipDown();
}

void CtMyProfileInputView::__onNotifyUPSModeChangedCb(keynode_t*, void* data)
{
	WHIT();
	auto* view = static_cast<CtMyProfileInputView*>(data);
	WPRET_M(!view, "data is NULL");
	// A power-saving change closes any open popup and redraws the shown rows.
	view->destroyPopup();
	if (view->m_genlist)
		elm_genlist_realized_items_update(view->m_genlist);
}
