/*
 * Drives the contact edit form: it builds the genlist of input rows, keeps the save button and
 * return keys in step with what is typed, and routes add, delete, picker and keypad events between
 * the rows and the host. Rows come from CtInputViewRowFactory or are made here, and enter the list
 * through __appendRow or __insertRow. The last item of each kind is kept in m_genlistItems, so a
 * new row of that kind lands after it, while CtInputFormModel counts rows and judges emptiness,
 * changes and add offers. Building waits until the list first has a width, and the remaining rows
 * may be added in two steps through m_deferredRows. m_alive turns false on teardown, so callbacks
 * that hold it do nothing afterwards.
 */
#include "CtInputViewControl.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtEsuAgentMgr.h"
#include "CtEventDatePopup.h"
#include "CtInputData.h"
#include "CtInputFormRecords.h"
#include "CtInputViewAddrBookItem.h"
#include "CtInputViewAddFieldPopup.h"
#include "CtInputViewAddressItem.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewEntryChain.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewGroupsItem.h"
#include "CtInputViewImportantFieldsItem.h"
#include "CtInputViewPickers.h"
#include "CtInputViewRelationItem.h"
#include "CtInputViewRingtoneItem.h"
#include "CtInputViewRowFactory.h"
#include "CtInputViewStorageChoice.h"
#include "CtPredictionListTrigger.h"
#include "CtPrimaryInputViewNameItem.h"
#include "CtPrimaryInputViewNumberItem.h"
#include "CtRegistryMgr.h"
#include "CtScrollIndicator.h"
#include "CtThemeMgr.h"
#include "ICtInputViewHost.h"
#include "WNaviframe.h"
#include "WView.h"

#include <app_preference.h>
#include <ui_extension.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Launch types from the host's getInputType() that get the two-row name and number form instead of
// the full form.
const int kPrimaryEditType = 112;
const int kEmergencyType = 126;
// Seconds before the name entry is focused by basicInfoItemShowCreateKeypad.
const double kNameKeypadDelay = 0.01;
// Seconds the add-field popup stays open after the ringtone picker was launched from it.
const double kRingtonePopupCloseDelay = 2.0;
const char* const kProfileSharingId = "IDS_PB_MBODY_PROFILE_SHARING";
const char* const kPsmodeKey = "db/setting/psmode";
const char* const kRegionFormatKey = "db/menu_widget/regionformat";

// The usage log of the add buttons (the add-field popup logs its own).
const char* addButtonUsage(int kind)
{
	switch (kind) {
	case CtInputViewControl::INPUT_NUMBER: return "Phone";
	case CtInputViewControl::INPUT_EMAIL: return "Email";
	case CtInputViewControl::INPUT_NOTE: return "Notes";
	default: return nullptr;
	}
}

// Tries the key as an int, then as a bool; when neither read succeeds it gives 0, so an unreadable
// power-saving key counts as off.
int readVconfInt(const char* key)
{
	int value = 0;
	if (vconf_get_int(key, &value) != VCONF_OK && vconf_get_bool(key, &value) != VCONF_OK)
		return 0;
	return value;
}

bool isEmpty(const char* text)
{
	return !text || !*text;
}

// Walks the whole list to tell whether a remembered item is still in it before it is used after a
// picker returns; a null list gives false.
bool hasItem(Evas_Object* genlist, Elm_Object_Item* wanted)
{
	for (Elm_Object_Item* it = genlist ? elm_genlist_first_item_get(genlist) : nullptr; it;
			it = elm_genlist_item_next_get(it))
		if (it == wanted)
			return true;
	return false;
}

} // namespace

// Registers for region format and power-saving changes at once; the destructor unregisters them.
// Before any row exists, a contact that movesToPhoneStorage picks from power saving, newness, a
// named storage and the SIM test is reset to address book 0.
CtInputViewControl::CtInputViewControl(std::shared_ptr<CtData> inputData, ICtInputViewHost* host,
		ExistingContactCallback onExistingContact, std::function<void()> onSelectRelationContact,
		std::function<void()> onKeypadDown)
	: m_inputData(std::move(inputData)), m_host(host), m_view(host ? host->getHostView() : nullptr),
	  m_onExistingContact(std::move(onExistingContact)),
	  m_onSelectRelationContact(std::move(onSelectRelationContact)), m_onKeypadDown(std::move(onKeypadDown)),
	  m_hasBirthday(std::make_shared<bool>(false)), m_alive(std::make_shared<bool>(true))
{
	WENTER();
	if (m_view)
		m_viewRef = m_view->getWeakPtr();
	CtRegistryMgr::getInstance()->registerVconfChangedCb(kRegionFormatKey, __regionFormatChangedCb, this);
	CtRegistryMgr::getInstance()->registerVconfChangedCb(kPsmodeKey, __powerSavingChangedCb, this);
	m_isLunarSupported = CtInputViewEventItem::isLunarSupported();
	m_rowFactory = std::make_unique<CtInputViewRowFactory>(m_inputData, m_hasBirthday, __rowHandlers());
	// The power-saving state is cached so that __onPowerSavingChanged can ignore notices that
	// change nothing.
	m_isPowerSaving = __isPowerSaving();
	if (!m_inputData)
		return;
	int book = m_inputData->getAddressbookId();
	if (CtInputFormModel::movesToPhoneStorage(__isPowerSaving(), m_inputData->getContactId() <= 0,
				!isEmpty(m_inputData->getAddressbookName()), book, m_inputData->checkAddressbookIsSimOrNot(book)))
		m_inputData->setAddressbookInfo(0);
}

// Marks the control dead first, so the date popup's callback that holds m_alive returns without
// touching it. The registry listener is removed here only while onDestroy has not already cleared
// its id.
CtInputViewControl::~CtInputViewControl()
{
	*m_alive = false;
	CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(kRegionFormatKey, __regionFormatChangedCb, this);
	CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(kPsmodeKey, __powerSavingChangedCb, this);
	if (m_registryListenerId)
		CtRegistryMgr::getInstance()->removeChangeListener(m_registryListenerId);
}

const char* CtInputViewControl::getClassName()
{
	return "CtInputViewControl";
}

Elm_Object_Item* CtInputViewControl::getLastItem(InputItemKind kind) const
{
	// Kinds outside the array give null instead of reading past m_genlistItems.
	return kind >= 0 && kind < kItemKindCount ? m_genlistItems[kind] : nullptr;
}

const std::string& CtInputViewControl::getCopiedImagePath() const
{
	// A static empty string keeps the returned reference valid when there are no pickers.
	static const std::string kNone;
	return m_pickers ? m_pickers->getCopiedImagePath() : kNone;
}

CtInputViewRowFactory::Handlers CtInputViewControl::__rowHandlers()
{
	// Each handler captures this and goes to the row factory owned by this control; rows it makes
	// call back through them into the members below.
	CtInputViewRowFactory::Handlers handlers;
	handlers.changed = [this] { __updateSaveBtn(); };
	handlers.deleted = [this](CtInputFormModel::Kind kind, Elm_Object_Item* item, bool heldText, contacts_record_h record) {
		__itemDeleted(kind, item, heldText, record);
	};
	handlers.activated = [this](Evas_Object* entry, Elm_Object_Item* item) { __activateNextEntry(entry, item); };
	handlers.focus = [this](bool focused) { __updateEntryReturnTypeByFocusedState(focused); };
	handlers.locate = [this](Elm_Object_Item* item, contacts_record_h record) { __launchMapsApp(item, record); };
	handlers.selectRelation = [this](CtInputViewRelationItem* row) { __relationSelectContactClicked(row); };
	handlers.eventsChanged = [this] { __updateEventItems(); };
	return handlers;
}

// Lifecycle

Evas_Object* CtInputViewControl::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	// Without contact data nothing is built and null is returned, so the host gets no list.
	WPRET_VM(!m_inputData, nullptr, "data is NULL");
	m_genlist = elm_genlist_add(parent);
	WPRET_VM(!m_genlist, nullptr, "elm_genlist_add() failed");
	CtThemeMgr::getInstance()->setObjectTheme(m_genlist);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	// Rows differ in height and grow with their text (the name's parts, notes, addresses).
	elm_genlist_homogeneous_set(m_genlist, EINA_FALSE);
	CtScrollIndicator::attach(m_genlist);
	evas_object_show(m_genlist);
	int launchType = m_host ? m_host->getInputType() : -1;
	// When an existing contact is edited, auto-scroll is off while its rows are built. It is
	// turned back on by an idler after the last row is realized, or by __finishList after a
	// two-step build.
	if (m_inputData->getContactId() > 0 && launchType != kPrimaryEditType)
		uxt_scroller_set_auto_scroll_enabled(m_genlist, EINA_FALSE);

	evas_object_smart_callback_add(m_genlist, "realized", __genlistRealizedCb, this);
	evas_object_smart_callback_add(m_genlist, "pressed", __genlistPressedCb, this);
	evas_object_smart_callback_add(m_genlist, "scroll", __genlistScrollCb, this);
	evas_object_event_callback_add(m_genlist, EVAS_CALLBACK_RESIZE, __genlistResizeCb, this);
	evas_object_event_callback_add(m_genlist, EVAS_CALLBACK_MOUSE_DOWN, __genlistMouseDownCb, this);

	m_pickers = std::make_unique<CtInputViewPickers>(m_inputData, m_view, this, m_genlist, __pickerCallbacks());
	CtInputViewStorageChoice::Callbacks storage;
	storage.hasInput = [this] { return __checkIsInsert(); };
	storage.showStorageRow = [this] { __showAddrbookItem(); };
	storage.storageKept = [this] { updateAddrbookItem(); };
	m_storageChoice = std::make_unique<CtInputViewStorageChoice>(m_inputData, m_host, this, std::move(storage));
	// The prediction list is told whether the contact is new; a record picked from it is handed to
	// m_onExistingContact when one was given.
	m_prediction = std::make_unique<CtPredictionListTrigger>(m_genlist, m_genlist, m_inputData->getContactId() <= 0,
			[this](contacts_record_h record) {
				if (m_onExistingContact)
					m_onExistingContact(record);
			});
	// A list given rows before it has a width measures each of them at no
	// width and again at its own: the rows' fields would be made twice more.
	m_rowsAwaitWidth = true;

	// Keypad and theme notices come from the window's conformant; onDestroy removes them using the
	// kept m_conformant.
	if (m_view && m_view->getWindow()) {
		m_conformant = m_view->getWindow()->getConformantEvasObj();
		evas_object_smart_callback_add(m_conformant, "virtualkeypad,state,on", __sipUpCb, this);
		evas_object_smart_callback_add(m_conformant, "virtualkeypad,state,off", __sipDownCb, this);
		evas_object_smart_callback_add(m_conformant, "theme,changed", __themeChangedCb, this);
	}
	if (app_assist::WNaviframe* naviframe = m_view ? m_view->getNaviframe() : nullptr) {
		m_naviframe = naviframe->getEvasObj();
		evas_object_smart_callback_add(m_naviframe, "transition,finished", __naviTransitionFinishedCb, this);
	}
	// A person chosen for a relationship arrives through the registry. It is applied only while
	// m_relationItem, set when the relationship row asked for a contact, is still pending.
	m_registryListenerId = CtRegistryMgr::getInstance()->addChangeListener([this](ctRegistryKey key, int value) {
		if (key == CT_REGISTRY_KEY_RELATIONSHIP_PERSON && m_relationItem)
			__onRelationshipPersonPicked(value);
	});
	return m_genlist;
}

// Sets m_alive to false before anything else, then removes the conformant, naviframe, registry and
// genlist hooks and closes this control's popups. The pickers and storage choice are dropped
// before the list pointer is cleared.
void CtInputViewControl::onDestroy()
{
	WENTER();
	*m_alive = false;
	if (m_conformant) {
		evas_object_smart_callback_del_full(m_conformant, "virtualkeypad,state,on", __sipUpCb, this);
		evas_object_smart_callback_del_full(m_conformant, "virtualkeypad,state,off", __sipDownCb, this);
		evas_object_smart_callback_del_full(m_conformant, "theme,changed", __themeChangedCb, this);
		m_conformant = nullptr;
	}
	if (m_naviframe)
		evas_object_smart_callback_del_full(m_naviframe, "transition,finished", __naviTransitionFinishedCb, this);
	m_naviframe = nullptr;
	if (m_registryListenerId) {
		CtRegistryMgr::getInstance()->removeChangeListener(m_registryListenerId);
		m_registryListenerId = 0;
	}
	// Popups of this control call back into it: they end with it.
	for (auto* popup : { &m_morePopup, &m_datePopup })
		if (auto open = popup->lock())
			open->destroy();
	m_storageChoice.reset();
	m_prediction.reset();
	// A picture copied for a form that closes unsaved is not left behind.
	auto view = m_viewRef.lock();
	if (m_pickers && (!view || view->isDestroying()))
		m_pickers->discardUnsavedCopy();
	m_pickers.reset();
	if (m_genlist) {
		evas_object_smart_callback_del_full(m_genlist, "realized", __genlistRealizedCb, this);
		evas_object_event_callback_del_full(m_genlist, EVAS_CALLBACK_RESIZE, __genlistResizeCb, this);
		evas_object_event_callback_del_full(m_genlist, EVAS_CALLBACK_MOUSE_DOWN, __genlistMouseDownCb, this);
	}
	m_genlist = nullptr;
	// The remembered items belong to the list being let go, so they are cleared together with the
	// list pointer.
	m_genlistItems.fill(nullptr);
	m_focusOnRealize = nullptr;
}

// List building

void CtInputViewControl::__addAllItems(Evas_Object*)
{
	// The primary-edit and emergency launch types get only a name row and a number row and return
	// early; every other type gets the rows CtInputFormModel lists.
	int launchType = m_host ? m_host->getInputType() : -1;
	if (launchType == kPrimaryEditType || launchType == kEmergencyType) {
		// Done follows what is typed, as on any new contact's form.
		CtPrimaryInputViewNameItem::Callbacks nameCallbacks;
		nameCallbacks.changed = [this] { __updateSaveBtn(); };
		nameCallbacks.activated = [this](Evas_Object* entry, Elm_Object_Item* item) { __activateNextEntry(entry, item); };
		nameCallbacks.nameChanged = [this](Evas_Object*) {};
		nameCallbacks.pictureClicked = [this] { __showPictureChoices(); };
		auto* nameRow = new CtPrimaryInputViewNameItem(m_inputData, nameCallbacks, launchType);
		__keepLast(INPUT_BASIC_INFO, __appendRow(nameRow));
		m_nameEntry = nullptr;
		bool hideStorageQuestion = false;
		// hideStorageQuestion stays false when the preference cannot be read, so the storage
		// question is assumed to come first.
		preference_get_boolean("hide_storage_popup", &hideStorageQuestion);
		// Without the storage question first, the new contact's name takes
		// the keypad once the form has slid in: no field of a screen being
		// pushed takes the focus, and the list makes the name's parts several
		// times before (the entry is read when it is focused).
		m_isNameKeypadPending = m_inputData->getContactId() <= 0
				&& (launchType == kEmergencyType || hideStorageQuestion);
		// An existing emergency number record is reused; otherwise an empty number record is
		// added, so the number row always has a record to edit.
		contacts_record_h number = m_inputData->getEmergencyNumber();
		if (!number)
			number = m_inputData->addNumber("");
		CtInputViewItemCallbacks callbacks;
		callbacks.changed = [this] { __updateSaveBtn(); };
		callbacks.activated = [this](Evas_Object* entry, Elm_Object_Item* item) { __activateNextEntry(entry, item); };
		const char* text = m_inputData->getNumberNumber(number);
		auto* numberRow = new CtPrimaryInputViewNumberItem(m_inputData, number, callbacks, isEmpty(text) ? nullptr : text);
		__keepLast(INPUT_NUMBER, __appendRow(numberRow));
		return;
	}
	CtInputFormModel::Facts facts = __formFacts();
	if (CtInputFormModel::listsRow(CtInputFormModel::BASIC_INFO, facts)) {
		CtInputViewBasicInfoItem::Callbacks callbacks;
		callbacks.changed = [this, launchType] {
			if (launchType != kPrimaryEditType && launchType != kEmergencyType)
				__updateSaveBtn();
		};
		callbacks.groupDeleted = [this](CtInputViewBasicInfoItem::ITEM_DELETED group) { __basicInfoItemDeleted(group); };
		callbacks.activated = [this](Evas_Object* entry, Elm_Object_Item* item) { __activateNextEntry(entry, item); };
		callbacks.showKeypad = [this] { basicInfoItemShowCreateKeypad(); };
		callbacks.nameChanged = [this](Evas_Object* entry) { __createPredictionList(entry); };
		callbacks.pictureClicked = [this] { __showPictureChoices(); };
		// The row writes its current name entry into m_nameEntry, which __nameEntry and
		// focusForRename read.
		auto* row = new CtInputViewBasicInfoItem(m_inputData, &m_nameEntry, callbacks, launchType);
		__keepLast(INPUT_BASIC_INFO, __appendRow(row));
	}
	if (CtInputFormModel::listsRow(CtInputFormModel::STATUS, facts))
		__keepLast(INPUT_STATUS, __appendRow(m_rowFactory->makeFieldRow(CtInputFormModel::STATUS, nullptr, 0)));
	__appendRemainingItems();
}

// Collects the rest of the form in order: every number record, then the records of each kind from
// email to messenger, then the single rows the model lists, ending with INPUT_FINISH.
void CtInputViewControl::__appendRemainingItems()
{
	std::vector<RemainingItem> items;
	CtInputFormModel::Facts facts = __formFacts();
	for (contacts_record_h number : CtInputFormRecords::list(*m_inputData, CtInputFormModel::NUMBER))
		items.emplace_back(INPUT_NUMBER, number);
	// At this point items.size() counts only number records; when the model wants an empty number
	// row for that count, it is appended at once, ahead of the collected rows.
	if (CtInputFormModel::addsEmptyNumber(items.size(), facts)) {
		if (contacts_record_h number = m_inputData->addNumber(""))
			__keepLast(INPUT_NUMBER, __appendRow(m_rowFactory->makeFieldRow(CtInputFormModel::NUMBER, number, 0)));
	}
	for (int kind = INPUT_EMAIL; kind <= INPUT_MESSENGER; ++kind)
		for (contacts_record_h record : CtInputFormRecords::list(*m_inputData, static_cast<CtInputFormModel::Kind>(kind)))
			items.emplace_back(kind, record);
	*m_hasBirthday = CtInputFormRecords::hasBirthday(*m_inputData);
	// Only record rows are counted, before the single rows, because their number is what decides a
	// two-step build.
	size_t recordCount = items.size();
	for (int kind : { INPUT_RINGTONE, INPUT_GROUPS, INPUT_ADDRESSBOOK, INPUT_IMPORTANT_FIELDS })
		if (CtInputFormModel::listsRow(static_cast<CtInputFormModel::Kind>(kind), facts))
			items.emplace_back(kind, nullptr);
	items.emplace_back(INPUT_FINISH, nullptr);

	// In a two-step build, each row becomes a task of m_deferredRows with deferred true, so
	// __finishList later turns auto-scroll back on.
	if (CtInputFormModel::listsInTwoSteps(recordCount, facts)) {
		for (const RemainingItem& item : items)
			m_deferredRows.add([this, item] { __appendItem(item.first, item.second, true); });
		m_deferredRows.start(this, m_genlist);
		return;
	}
	// Otherwise the rows are appended now; the loop ends at INPUT_FINISH, which returns false, or
	// at the first row that cannot be added.
	for (const RemainingItem& item : items)
		if (!__appendItem(item.first, item.second, false))
			break;
}

bool CtInputViewControl::__appendItem(int kind, contacts_record_h record, bool deferred)
{
	// Returns false to stop the caller's loop: for a kind outside number through finish, a missing
	// list, or a record kind without a record.
	if (kind < INPUT_NUMBER || kind > INPUT_FINISH || !m_genlist)
		return false;
	if (kind <= INPUT_MESSENGER && !record) {
		WERROR("record is NULL");
		return false;
	}
	switch (kind) {
	case INPUT_EVENT: {
		std::string date = CtInputFormRecords::text(*m_inputData, CtInputFormModel::EVENT, record);
		__keepLast(kind, __appendRow(m_rowFactory->makeEventRow(record, date.c_str())));
		break;
	}
	case INPUT_RINGTONE:
		__addRingtonItem();
		break;
	case INPUT_GROUPS:
		__addGroupsItem();
		break;
	case INPUT_ADDRESSBOOK:
		__keepLast(kind, __appendRow(new CtInputViewAddrBookItem(m_inputData, [this] { __onAddrbookItemSelectedCb(); })));
		break;
	case INPUT_IMPORTANT_FIELDS: {
		// The four buttons add a number, an email or a note row, or open the add-field popup.
		auto* row = new CtInputViewImportantFieldsItem({ [this] { __addFieldRow(INPUT_NUMBER); },
			[this] { __addFieldRow(INPUT_EMAIL); }, [this] { __addFieldRow(INPUT_NOTE); }, [this] { __addMoreClickedCb(); } });
		// The note button starts disabled when the model allows no further note row.
		row->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, !m_model.canAdd(CtInputFormModel::NOTE));
		row->setProfileSharing(__isProfileSharingStorage());
		__keepLast(kind, __appendRow(row));
		break;
	}
	case INPUT_FINISH:
		__finishList(deferred);
		return false;
	default:
		__keepLast(kind, __appendRow(m_rowFactory->makeFieldRow(static_cast<CtInputFormModel::Kind>(kind), record, 0)));
		break;
	}
	return true;
}

void CtInputViewControl::__finishList(bool deferred)
{
	int launchType = m_host ? m_host->getInputType() : -1;
	// Once the list is finished, the number and email rows that __rowOf finds are marked prefilled
	// for every launch type except primary edit; prefilled state reaches the model through
	// __rowStates.
	if (launchType >= 0 && launchType != kPrimaryEditType) {
		for (int kind : { INPUT_NUMBER, INPUT_EMAIL })
			if (CtInputViewGenlistItem* row = __rowOf(kind))
				row->setIsPrefilled(true);
	}
	__updateNoteButton();
	__updateEventItems();
	if (deferred && m_genlist)
		uxt_scroller_set_auto_scroll_enabled(m_genlist, EINA_TRUE);
	__updateSaveBtn();
}

// Takes ownership of row: it is deleted when the list refuses the item, otherwise bound to the
// item and view. Only storage, ringtone and groups rows stay selectable, and the others get select
// mode NONE.
Elm_Object_Item* CtInputViewControl::__appendRow(CtInputViewGenlistItem* row)
{
	WPRET_VM(!row || !m_genlist, nullptr, "row or genlist is NULL");
	Elm_Object_Item* item = elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr, ELM_GENLIST_ITEM_NONE,
			row->getSelectCb(), nullptr);
	if (!item) {
		delete row;
		return nullptr;
	}
	row->setElmObjectItem(item);
	row->attachToView(m_view);
	if (!dynamic_cast<CtInputViewAddrBookItem*>(row) && !dynamic_cast<CtInputViewRingtoneItem*>(row)
			&& !dynamic_cast<CtInputViewGroupsItem*>(row))
		elm_genlist_item_select_mode_set(item, ELM_OBJECT_SELECT_MODE_NONE);
	return item;
}

Elm_Object_Item* CtInputViewControl::__findInsertAfter(int kind) const
{
	// The model names the kind whose last row comes before the new one. When that kind has no row,
	// or the answer is out of range, this gives null and __insertRow prepends.
	CtInputFormModel::Kind after = m_model.insertAfter(static_cast<CtInputFormModel::Kind>(kind));
	return after < kItemKindCount ? m_genlistItems[after] : nullptr;
}

Elm_Object_Item* CtInputViewControl::__keepLast(int kind, Elm_Object_Item* item)
{
	// A new row of a kind becomes that kind's last item and is counted by the model; a null item
	// from a failed append changes neither.
	if (item) {
		m_genlistItems[kind] = item;
		m_model.rowAdded(static_cast<CtInputFormModel::Kind>(kind));
	}
	return item;
}

// The model decides which rows to list from these facts, read fresh from the contact each time.
CtInputFormModel::Facts CtInputViewControl::__formFacts()
{
	CtInputFormModel::Facts facts;
	facts.isNew = m_inputData->getContactId() <= 0;
	facts.easySignUpStorage = __isEasySignUpStorage();
	facts.easySignUpFeature = CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled();
	facts.hasName = !m_inputData->getFullName().empty();
	facts.hasRingtone = !isEmpty(m_inputData->getRingtone());
	facts.storageShown = m_inputData->getAddressbookItemShown();
	const char* status = m_inputData->getStatus();
	facts.hasStatus = !isEmpty(status);
	if (dynamic_cast<CtInputData*>(m_inputData.get()))
		free(const_cast<char*>(status)); // the ordinary contact hands out a copy
	return facts;
}

Elm_Object_Item* CtInputViewControl::__insertRow(CtInputViewGenlistItem* row, int kind, bool showTop)
{
	WPRET_VM(!row || !m_genlist, nullptr, "row or genlist is NULL");
	Elm_Object_Item* after = __findInsertAfter(kind);
	Elm_Object_Item* item = after
		? elm_genlist_item_insert_after(m_genlist, row->getItemClass(), row, nullptr, after, ELM_GENLIST_ITEM_NONE,
				row->getSelectCb(), nullptr)
		: elm_genlist_item_prepend(m_genlist, row->getItemClass(), row, nullptr, ELM_GENLIST_ITEM_NONE,
				row->getSelectCb(), nullptr);
	if (!item) {
		delete row;
		return nullptr;
	}
	row->setElmObjectItem(item);
	row->attachToView(m_view);
	__keepLast(kind, item);
	if (kind != INPUT_RINGTONE && kind != INPUT_GROUPS && kind != INPUT_ADDRESSBOOK)
		elm_genlist_item_select_mode_set(item, ELM_OBJECT_SELECT_MODE_NONE);
	if (showTop)
		elm_genlist_item_show(item, ELM_GENLIST_ITEM_SCROLLTO_TOP);
	return item;
}

CtInputViewGenlistItem* CtInputViewControl::__rowOf(Elm_Object_Item* item) const
{
	return CtInputViewEntryChain::rowOf(item);
}

// Collects the field rows: from the basic info row (or the first row) down to, but not including,
// the storage row or the important fields row, whichever comes first.
std::vector<Elm_Object_Item*> CtInputViewControl::__fieldItems(bool fromBasicInfo) const
{
	std::vector<Elm_Object_Item*> items;
	if (!m_genlist)
		return items;
	Elm_Object_Item* start = fromBasicInfo && m_genlistItems[INPUT_BASIC_INFO] ? m_genlistItems[INPUT_BASIC_INFO]
			: elm_genlist_first_item_get(m_genlist);
	for (Elm_Object_Item* it = start; it; it = elm_genlist_item_next_get(it)) {
		if (it == m_genlistItems[INPUT_ADDRESSBOOK] || it == m_genlistItems[INPUT_IMPORTANT_FIELDS])
			break;
		items.push_back(it);
	}
	return items;
}

bool CtInputViewControl::__isEasySignUpStorage()
{
	// A negative id from the easy sign-up agent never matches, so there is then no easy sign-up
	// storage.
	int book = CtEsuAgentMgr::getInstance()->getEasySignUpAddressBookId();
	return book >= 0 && book == m_inputData->getAddressbookId();
}

bool CtInputViewControl::__isProfileSharingStorage()
{
	const char* name = m_inputData->getAddressbookName();
	// The storage is recognised by its name matching the translated profile-sharing label; a
	// contact with no storage name never matches.
	return name && strcmp(name, ContactsCommon::translate(kProfileSharingId)) == 0;
}

bool CtInputViewControl::__isPowerSaving() const
{
	return readVconfInt(kPsmodeKey) != 0;
}

// Save button, empty and changed tests

std::vector<CtInputFormModel::RowState> CtInputViewControl::__rowStates() const
{
	// One state per field row, in list order, gives the model what it needs for its empty, input
	// and changed checks.
	std::vector<CtInputFormModel::RowState> states;
	for (Elm_Object_Item* item : __fieldItems(false))
		if (CtInputViewGenlistItem* row = __rowOf(item))
			states.push_back({ row->getIsEmpty(), row->getIsChanged(), row->getIsPrefilled() });
	return states;
}

bool CtInputViewControl::__checkIsEmpty()
{
	// Without a list the form counts as empty, so saving stays off.
	WPRET_VM(!m_genlist, true, "__genlist is NULL");
	return m_model.isEmpty(__rowStates(), __isProfileSharingStorage());
}

bool CtInputViewControl::__checkIsInsert()
{
	WPRET_VM(!m_genlist, false, "__genlist is NULL");
	// Whether a picture path is set is passed too, so the model can count a picture as input even
	// when every row is empty.
	return m_model.hasInput(__rowStates(), __isProfileSharingStorage(), !isEmpty(m_inputData->getImagePath()));
}

bool CtInputViewControl::getIsChanged()
{
	return m_model.isChanged(__rowStates());
}

void CtInputViewControl::__updateSaveBtn()
{
	// Does nothing while the control is being destroyed, since the rows it would read may already
	// be gone.
	if (!m_genlist || isDestroying())
		return;
	bool empty = __checkIsEmpty();
	if (m_view)
		m_host->updateSaveBtn(empty);
	if (empty)
		WDEBUG("all fields are empty, can't save");
}

bool CtInputViewControl::checkEmergencyGroup()
{
	// A contact outside the emergency group always passes; one inside it passes only when at least
	// one of its number records holds a value.
	if (!m_inputData || !m_inputData->isInEmergencyGroup())
		return true;
	for (contacts_record_h number : CtInputFormRecords::list(*m_inputData, CtInputFormModel::NUMBER))
		if (CtInputFormRecords::hasValue(*m_inputData, CtInputFormModel::NUMBER, number))
			return true;
	return false;
}

// Entries, focus and return keys

void CtInputViewControl::__activateNextEntry(Evas_Object* entry, Elm_Object_Item* item)
{
	WPRET_M(!entry, "obj is NULL");
	if (m_prediction)
		m_prediction->destroyPredictionList();
	// Return on an entry closes the prediction list and moves to the next entry. When that entry's
	// row is not realized yet, its item is kept and focused from __genlistRealizedCb.
	if (Elm_Object_Item* below = CtInputViewEntryChain(__fieldItems(false)).activateNext(entry, item))
		m_focusOnRealize = below;
}

void CtInputViewControl::__updateEntryReturnKeyType(Elm_Object_Item* except)
{
	CtInputViewEntryChain(__fieldItems(true)).updateReturnKeys(except);
}

void CtInputViewControl::__updateEntryReturnTypeByFocusedState(bool focused)
{
	// Return keys are refreshed only when the focus matches the keypad: an entry focused while the
	// keypad is up, or one blurred while it is down.
	if (focused == m_isSipShown)
		__updateEntryReturnKeyType(nullptr);
}

void CtInputViewControl::basicInfoItemShowCreateKeypad()
{
	// Only for a new contact (id 0). A pending timer is destroyed first, so repeated calls focus
	// the name once, kNameKeypadDelay seconds after the last call.
	WPRET_M(!m_inputData || m_inputData->getContactId() != 0, "__inputData->getContactId() != 0");
	app_assist::WUiTimer::destroy(m_nameKeypadTimer);
	m_nameKeypadTimer = app_assist::WUiTimer::addTimer(kNameKeypadDelay, [this](void*) {
		focusForRename();
		return false;
	}, nullptr, this);
}

void CtInputViewControl::focusForRename()
{
	Evas_Object* entry = __nameEntry();
	WPRET_M(!entry, "name entry is NULL");
	elm_object_focus_set(entry, EINA_TRUE);
	// The cursor goes to the end of the name so typing continues it.
	elm_entry_cursor_end_set(entry);
}

// The basic info row registers its name entry, or makes it while the name is
// still drawn; the emergency forms' name row holds its own.
Evas_Object* CtInputViewControl::__nameEntry() const
{
	if (m_nameEntry)
		return m_nameEntry;
	CtInputViewGenlistItem* row = __rowOf(INPUT_BASIC_INFO);
	if (auto* basicInfo = dynamic_cast<CtInputViewBasicInfoItem*>(row))
		return basicInfo->getNameEntry();
	auto* primary = dynamic_cast<CtPrimaryInputViewNameItem*>(row);
	return primary ? primary->getEntry() : nullptr;
}

void CtInputViewControl::hideInputPanel()
{
	CtInputViewEntryChain(__fieldItems(false)).hideKeypad();
}

void CtInputViewControl::closeHoversel()
{
	if (m_prediction)
		m_prediction->destroyPredictionList();
	CtInputViewEntryChain(__fieldItems(false)).closeHoversels();
}

void CtInputViewControl::updateAddrbookItem()
{
	if (auto* row = dynamic_cast<CtInputViewAddrBookItem*>(__rowOf(INPUT_ADDRESSBOOK)))
		row->update();
	__updateBasicInfoItem();
}

void CtInputViewControl::updateRealizedItems()
{
	if (m_genlist)
		elm_genlist_realized_items_update(m_genlist);
}

void CtInputViewControl::__createPredictionList(Evas_Object* entry)
{
	// The prediction list is anchored to the basic info row and matched against the full name as
	// it is stored now.
	if (m_prediction && entry)
		m_prediction->onNameChanged(entry, m_genlistItems[INPUT_BASIC_INFO], m_inputData->getFullName());
}

// Deleted rows

void CtInputViewControl::__itemDeleted(int kind, Elm_Object_Item* item, bool heldText, contacts_record_h record)
{
	auto modelKind = static_cast<CtInputFormModel::Kind>(kind);
	// Updates the kind's last item first. When the deleted row was last, the row above it takes
	// its place if the model still counts rows of that kind; for example, deleting the bottom of
	// three email rows makes the middle one last.
	m_model.rowRemoved(modelKind);
	// The rows of a kind stand together: the one above takes the place of the last.
	Elm_Object_Item*& last = m_genlistItems[kind];
	if (last == item)
		last = m_model.hasRow(modelKind) ? elm_genlist_item_prev_get(item) : nullptr;
	// The record's value is read before the record is removed, so the model learns whether text
	// was lost.
	bool hasValue = CtInputFormRecords::hasValue(*m_inputData, modelKind, record);
	CtInputViewGenlistItem* row = __rowOf(item);
	m_model.valueDeleted(modelKind, heldText || hasValue, row && row->getIsPrefilled());
	CtInputFormRecords::remove(*m_inputData, modelKind, record);
	// Remembered items that point at this row are cleared, so a picker that answers later does not
	// write into a deleted row.
	if (item == m_relationItem)
		m_relationItem = nullptr;
	if (item == m_focusOnRealize)
		m_focusOnRealize = nullptr;
	if (item == m_addressItem)
		m_addressItem = nullptr;

	__updateSaveBtn();
	if (kind == INPUT_EVENT) {
		*m_hasBirthday = CtInputFormRecords::hasBirthday(*m_inputData);
		// The deleted row is still in the list: refresh once it is gone.
		app_assist::WUiTimer::addIdler([this](void*) {
			__updateEventItems();
			return false;
		}, nullptr, this);
	} else {
		__updateEntryReturnKeyType(item);
	}
	// The add is over; this lets the realize callback refresh return keys again.
	m_isAdding = false;
	if (kind == INPUT_NOTE)
		__updateNoteButton();
}

// The ringtone row has no record: the model is updated, the contact's ringtone is cleared and the
// row's item is forgotten.
void CtInputViewControl::__ringtoneItemDeleted(bool heldText)
{
	m_model.valueDeleted(CtInputFormModel::RINGTONE, heldText, false);
	m_model.rowRemoved(CtInputFormModel::RINGTONE);
	m_inputData->setRingtone(nullptr);
	m_genlistItems[INPUT_RINGTONE] = nullptr;
	__updateSaveBtn();
}

void CtInputViewControl::__basicInfoItemDeleted(int group)
{
	auto* row = dynamic_cast<CtInputViewBasicInfoItem*>(__rowOf(INPUT_BASIC_INFO));
	WPRET_M(!row, "basicInfoItem is NULL");
	auto deleted = static_cast<CtInputViewBasicInfoItem::ITEM_DELETED>(group);
	// Maps the deleted group to its add-field entry; MORE_STORAGE stands for any other group,
	// which is logged and ignored.
	CtInputFormModel::MoreEntry part = group == CtInputViewBasicInfoItem::PHONETIC_NAME ? CtInputFormModel::MORE_PHONETIC
			: group == CtInputViewBasicInfoItem::NICKNAME ? CtInputFormModel::MORE_NICKNAME
			: group == CtInputViewBasicInfoItem::ORGANISATION ? CtInputFormModel::MORE_ORGANISATION
			: CtInputFormModel::MORE_STORAGE;
	WPRET_M(part == CtInputFormModel::MORE_STORAGE, "Not handled case =%d", group);
	// Text counts as held when the row's fields hold it or the stored name part still has a value.
	bool held = row->groupHasText(deleted) || CtInputFormRecords::namePartHasValue(*m_inputData, part);
	m_model.valueDeleted(CtInputFormModel::BASIC_INFO, held, false);
	row->removeGroup(deleted);
	__updateSaveBtn();
	__updateEntryReturnKeyType(m_genlistItems[INPUT_BASIC_INFO]);
}

void CtInputViewControl::__updateEventItems()
{
	// Event rows stand together: the walk goes up from the last one and stops at the first row
	// that is not an event row.
	for (Elm_Object_Item* item = m_genlistItems[INPUT_EVENT]; item; item = elm_genlist_item_prev_get(item)) {
		if (!dynamic_cast<CtInputViewEventItem*>(__rowOf(item)))
			break;
		elm_genlist_item_fields_update(item, "elm.icon.1", ELM_GENLIST_ITEM_FIELD_CONTENT);
	}
}

void CtInputViewControl::__updateBasicInfoItem()
{
	__refreshPicture();
	Elm_Object_Item* storage = m_genlistItems[INPUT_ADDRESSBOOK];
	// The storage row's contacts link is turned off for profile-sharing storage, but only where
	// the easy sign-up feature is on.
	if (storage && CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
		elm_object_item_signal_emit(storage, __isProfileSharingStorage() ? "link,contacts,disable" : "link,contacts,enable", "");
}

void CtInputViewControl::__refreshPicture()
{
	if (auto* row = dynamic_cast<CtInputViewBasicInfoItem*>(__rowOf(INPUT_BASIC_INFO)))
		row->refreshPicture();
}

// Add buttons and the add-field popup

// A theme changed while the form is open may have left out the form's own
// look (its styles and light palette): the rows added next have it again.
void CtInputViewControl::__resetThemeIfChanged()
{
	if (!m_isThemeChanged)
		return;
	if (m_view)
		m_host->resetTheme();
	// Bringing the look back reports a theme change of its own.
	m_isThemeChanged = false;
}

void CtInputViewControl::__themeChangedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewControl*>(data)->m_isThemeChanged = true;
}

void CtInputViewControl::__addFieldRow(int kind)
{
	// Brings back the form's own look before the new row is made, so the row is drawn with it.
	__resetThemeIfChanged();
	auto modelKind = static_cast<CtInputFormModel::Kind>(kind);
	// Does nothing for a kind with no add kind, or when the model already holds as many rows of it
	// as it allows. Otherwise a record is added and its row is inserted after the kind's last row,
	// then scrolled to the top.
	int addKind = CtInputViewRowFactory::addKindOf(modelKind);
	WPRET_M(addKind == 0, "Not handled case =%d", kind);
	if (!m_model.canAdd(modelKind)) {
		WERROR("kind %d already is added", kind);
		return;
	}
	contacts_record_h record = CtInputFormRecords::add(*m_inputData, modelKind);
	WPRET_M(!record, "record is NULL");
	// Keeps the realize callback from refreshing return keys until the keypad comes up or a row is
	// deleted.
	m_isAdding = true;
	__insertRow(m_rowFactory->makeFieldRow(modelKind, record, addKind), kind, true);
	if (const char* usage = addButtonUsage(kind))
		ctCommonInsertUsageLog("CT08", usage);
	if (kind == INPUT_NOTE)
		__updateNoteButton();
}

void CtInputViewControl::__updateNoteButton()
{
	if (auto* buttons = dynamic_cast<CtInputViewImportantFieldsItem*>(__rowOf(INPUT_IMPORTANT_FIELDS)))
		buttons->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, !m_model.canAdd(CtInputFormModel::NOTE));
}

void CtInputViewControl::__addMoreClickedCb()
{
	__resetThemeIfChanged();
	// While the keypad is up, the popup waits and is opened by __onSipDownCb once the keypad goes
	// down.
	if (m_isSipShown) {
		m_isMorePopupPending = true;
		return;
	}
	__showMorePopup();
}

void CtInputViewControl::__showMorePopup()
{
	WENTER();
	WPRET_M(!m_view, "view is NULL");
	std::vector<CtInputFormModel::Offer> offers;
	// The offers depend on which name groups are already shown and on power saving; without a
	// basic info row the offers list stays empty.
	if (auto* basic = dynamic_cast<CtInputViewBasicInfoItem*>(__rowOf(INPUT_BASIC_INFO))) {
		CtInputFormModel::NameParts shown;
		shown.organisation = basic->getOrganisationShown();
		shown.nickname = basic->getNicknameShown();
		shown.phonetic = basic->getPhoneticShown();
		offers = m_model.moreOffers(shown, __isPowerSaving());
	}
	auto* popup = new CtInputViewAddFieldPopup(std::move(offers),
			[this](CtInputFormModel::MoreEntry entry, Elm_Object_Item* item) { __onMoreEntryPicked(entry, item); });
	m_view->attachPopup(popup);
	// The popup is held weakly, so code that closes it later finds nothing once it has closed
	// itself.
	m_morePopup = popup->getWeakPtr();
}

void CtInputViewControl::__onMoreEntryPicked(CtInputFormModel::MoreEntry entry, Elm_Object_Item* item)
{
	// A ringtone is handled while the popup is still up: its entry is disabled and the picker is
	// launched, and the popup closes after kRingtonePopupCloseDelay seconds. A pending close timer
	// is replaced.
	if (entry == CtInputFormModel::MORE_RINGTONE) {
		if (m_genlistItems[INPUT_RINGTONE]) {
			WERROR("ringtone already is added");
			return;
		}
		elm_object_item_disabled_set(item, EINA_TRUE);
		__onRingtoneSelectedCb();
		app_assist::WUiTimer::destroy(m_ringtonePopupTimer);
		m_ringtonePopupTimer = app_assist::WUiTimer::addTimer(kRingtonePopupCloseDelay, [this](void*) {
			if (auto popup = m_morePopup.lock())
				popup->destroy();
			return false;
		}, nullptr, this);
		return;
	}
	// The popup's list is running this selection: close it and act from the main loop.
	app_assist::WUiTimer::addIdler([this, entry](void*) {
		if (auto popup = m_morePopup.lock())
			popup->destroy();
		switch (entry) {
		case CtInputFormModel::MORE_STORAGE: __onAddrbookItemSelectedCb(); break;
		case CtInputFormModel::MORE_GROUPS: __launchGroupsPicker(); break;
		case CtInputFormModel::MORE_ORGANISATION: __showBasicInfoGroup(CtInputViewBasicInfoItem::FOCUS_ORGANISATION); break;
		case CtInputFormModel::MORE_EVENT: __createEventDataPopup(); break;
		case CtInputFormModel::MORE_NICKNAME: __showBasicInfoGroup(CtInputViewBasicInfoItem::FOCUS_NICKNAME); break;
		case CtInputFormModel::MORE_PHONETIC: __showBasicInfoGroup(CtInputViewBasicInfoItem::FOCUS_PHONETIC); break;
		default:
			// Any other entry adds the field kind it stands for; an entry that adds no kind is
			// logged.
			if (CtInputFormModel::kindAddedBy(entry) != CtInputFormModel::KIND_COUNT)
				__addFieldRow(CtInputFormModel::kindAddedBy(entry));
			else
				WERROR("Not handled case =%d", entry);
			break;
		}
		return false;
	}, nullptr, this);
}

void CtInputViewControl::__showBasicInfoGroup(int group)
{
	// Shows the group, asks for its first field to be focused, and rebuilds the row's fields;
	// other group values are ignored.
	auto* row = dynamic_cast<CtInputViewBasicInfoItem*>(__rowOf(INPUT_BASIC_INFO));
	WPRET_M(!row, "basicInfoItem is NULL");
	switch (group) {
	case CtInputViewBasicInfoItem::FOCUS_ORGANISATION: row->setOrganisationShown(true); break;
	case CtInputViewBasicInfoItem::FOCUS_NICKNAME: row->setNicknameShown(true); break;
	case CtInputViewBasicInfoItem::FOCUS_PHONETIC: row->setPhoneticShown(true); break;
	default: return;
	}
	row->setFocusGroup(static_cast<CtInputViewBasicInfoItem::FocusGroup>(group));
	row->refreshFields();
}

// Storage

void CtInputViewControl::__onAddrbookItemSelectedCb()
{
	WHIT();
	// The storage row is deselected at once so it can be tapped again, and plays its press sound.
	if (Elm_Object_Item* item = m_genlistItems[INPUT_ADDRESSBOOK]) {
		elm_genlist_item_selected_set(item, EINA_FALSE);
		elm_object_item_signal_emit(item, "play_sound", "");
	}
	if (m_storageChoice)
		m_storageChoice->showChoices();
}

void CtInputViewControl::__showAddrbookItem()
{
	// The storage row is added only once. The shown flag is kept in the contact data, where
	// __formFacts reads it as storageShown.
	if (m_genlistItems[INPUT_ADDRESSBOOK])
		return;
	m_inputData->setAddressbookItemShown(true);
	__insertRow(new CtInputViewAddrBookItem(m_inputData, [this] { __onAddrbookItemSelectedCb(); }),
			INPUT_ADDRESSBOOK, true);
	__updateBasicInfoItem();
}

// Keypad

void CtInputViewControl::__naviTransitionFinishedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtInputViewControl*>(data);
	// Acts only while the name keypad is pending and this view's item is the top of the naviframe,
	// so transitions of other screens do nothing.
	if (!self->m_isNameKeypadPending || !self->m_view || elm_naviframe_top_item_get(obj) != self->m_view->getNaviItem())
		return;
	self->m_isNameKeypadPending = false;
	self->basicInfoItemShowCreateKeypad();
}

void CtInputViewControl::__sipUpCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewControl*>(data)->__onSipUpCb();
}

void CtInputViewControl::__sipDownCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewControl*>(data)->__onSipDownCb();
}

void CtInputViewControl::__onSipUpCb()
{
	WHIT();
	// The keypad state is kept for return keys and for the pending add-field popup, and is passed
	// on to the host.
	m_isSipShown = true;
	if (m_view)
		m_host->setSipStatus(true);
	__updateEntryReturnKeyType(nullptr);
	m_isAdding = false;
}

void CtInputViewControl::__onSipDownCb()
{
	WHIT();
	m_isSipShown = false;
	if (m_view)
		m_host->setSipStatus(false);
	if (m_isMorePopupPending) {
		m_isMorePopupPending = false;
		__showMorePopup();
	}
	// The callback is copied into a local so it is still alive while it runs, even when it
	// destroys this control.
	auto onKeypadDown = m_onKeypadDown;
	if (onKeypadDown)
		onKeypadDown(); // may pop the view and so destroy this control
}

// Genlist callbacks

void CtInputViewControl::__genlistRealizedCb(void* data, Evas_Object*, void* eventInfo)
{
	auto* self = static_cast<CtInputViewControl*>(data);
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	if (!self->m_genlist)
		return;
	// While a row is being added, return keys are left alone until the keypad comes up.
	if (!self->m_isAdding)
		self->__updateEntryReturnKeyType(nullptr);
	if (item == self->m_focusOnRealize) {
		self->m_focusOnRealize = nullptr;
		CtInputViewEntryChain::focusFirstEntry(item);
	}
	if (item == self->m_genlistItems[INPUT_ADDRESSBOOK] && CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
		elm_object_item_signal_emit(item,
				self->__isProfileSharingStorage() ? "link,contacts,disable" : "link,contacts,enable", "");
	if (item == self->m_genlistItems[INPUT_GROUPS])
		self->__updateSaveBtn();
	// Each realize removes any content left in the layout's "elm.swallow.bg" part.
	if (Evas_Object* layout = self->m_host ? self->m_host->getLayout() : nullptr)
		if (Evas_Object* bg = elm_object_part_content_unset(layout, "elm.swallow.bg"))
			evas_object_del(bg);
	// When the last row is realized after building ends and auto-scroll is still off, one idler
	// turns it on; the liveness check on m_autoScrollIdler keeps a second one from being queued.
	if (item == elm_genlist_last_item_get(self->m_genlist) && !self->isAppending()
			&& !uxt_scroller_is_auto_scroll_enabled(self->m_genlist) && !app_assist::WUiTimer::isAlive(self->m_autoScrollIdler))
		self->m_autoScrollIdler = app_assist::WUiTimer::addIdler([self](void*) {
			if (self->m_genlist)
				uxt_scroller_set_auto_scroll_enabled(self->m_genlist, EINA_TRUE);
			return false;
		}, nullptr, self);
}

void CtInputViewControl::__genlistPressedCb(void*, Evas_Object*, void*)
{
	ctCommonInvokeDbusCpuBoost();
}

// The rows come once the list has a width (see create()); the prediction
// list follows the list's place.
void CtInputViewControl::__onListGeometry()
{
	int width = 0;
	evas_object_geometry_get(m_genlist, nullptr, nullptr, &width, nullptr);
	// Rows are built once, at the first positive width; smart_calculate settles the list's size
	// before __addAllItems.
	if (m_rowsAwaitWidth && width > 0) {
		m_rowsAwaitWidth = false;
		evas_object_smart_calculate(m_genlist);
		__addAllItems(m_genlist);
	}
	if (m_prediction)
		m_prediction->resizePredictionList(true);
}

void CtInputViewControl::__genlistScrollCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewControl*>(data)->__onListGeometry();
}

void CtInputViewControl::__genlistResizeCb(void* data, Evas*, Evas_Object*, void*)
{
	static_cast<CtInputViewControl*>(data)->__onListGeometry();
}

void CtInputViewControl::__genlistMouseDownCb(void* data, Evas*, Evas_Object*, void*)
{
	auto* self = static_cast<CtInputViewControl*>(data);
	if (self->m_prediction)
		self->m_prediction->destroyPredictionList();
}

// Pickers

CtInputViewPickers::Callbacks CtInputViewControl::__pickerCallbacks()
{
	CtInputViewPickers::Callbacks callbacks;
	// A new picture marks the form changed in the model, redraws the name row's picture and
	// updates the save button.
	callbacks.pictureChanged = [this] {
		m_model.pictureChanged();
		__refreshPicture();
		__updateSaveBtn();
	};
	callbacks.ringtoneChanged = [this] { __onRingtoneChanged(); };
	callbacks.groupsChanged = [this] { __onGroupsChanged(); };
	callbacks.addressPicked = [this](const std::string& address) { __onAddressPicked(address); };
	return callbacks;
}

void CtInputViewControl::__showPictureChoices()
{
	if (m_pickers)
		m_pickers->showPictureChoices();
}

// Ringtone

void CtInputViewControl::__onRingtoneSelectedCb()
{
	WHIT();
	if (Elm_Object_Item* item = m_genlistItems[INPUT_RINGTONE])
		elm_genlist_item_selected_set(item, EINA_FALSE);
	if (m_pickers)
		m_pickers->launchRingtonePicker();
}

void CtInputViewControl::__onRingtoneChanged()
{
	// A ringtone picked from the add-field popup creates its row first; the row's changed state
	// then follows the ringtone stored now.
	if (!m_genlistItems[INPUT_RINGTONE])
		__addRingtonItem();
	if (auto* row = __rowOf(INPUT_RINGTONE)) {
		row->updateChangedState(m_inputData->getRingtone());
		elm_genlist_item_fields_update(m_genlistItems[INPUT_RINGTONE], "elm.text.main.left.bottom",
				ELM_GENLIST_ITEM_FIELD_TEXT);
	}
	__updateSaveBtn();
}

void CtInputViewControl::__addRingtonItem()
{
	CtInputViewItemCallbacks callbacks;
	callbacks.deleted = [this](Elm_Object_Item*, bool heldText, contacts_record_h) { __ringtoneItemDeleted(heldText); };
	auto* row = new CtInputViewRingtoneItem(m_inputData, callbacks, [this] { __onRingtoneSelectedCb(); });
	// The row is scrolled to only once the important fields row exists; in the first build that
	// row is added after the ringtone, so the list is not moved then.
	Elm_Object_Item* item = __insertRow(row, INPUT_RINGTONE, m_genlistItems[INPUT_IMPORTANT_FIELDS] != nullptr);
	// Under power saving the ringtone row is disabled, as __onPowerSavingChanged also does.
	if (item && __isPowerSaving())
		elm_object_item_disabled_set(item, EINA_TRUE);
}

// Groups

void CtInputViewControl::__launchGroupsPicker()
{
	if (m_pickers)
		m_pickers->launchGroupsPicker();
}

void CtInputViewControl::__onGroupsChanged()
{
	// A groups row is added only when the list has none, then shows the contact's current groups.
	__addGroupsItem();
	if (auto* row = dynamic_cast<CtInputViewGroupsItem*>(__rowOf(INPUT_GROUPS)))
		row->updateGroups();
	__updateSaveBtn();
}

void CtInputViewControl::__addGroupsItem()
{
	if (m_genlistItems[INPUT_GROUPS])
		return;
	auto* row = new CtInputViewGroupsItem(m_inputData, [this] { __launchGroupsPicker(); });
	Elm_Object_Item* item = __insertRow(row, INPUT_GROUPS, m_genlistItems[INPUT_IMPORTANT_FIELDS] != nullptr);
	// Groups cannot be edited in profile-sharing storage, so the row is disabled there.
	if (item && __isProfileSharingStorage())
		elm_object_item_disabled_set(item, EINA_TRUE);
}

// Event date popup

void CtInputViewControl::__createEventDataPopup()
{
	WPRET_M(!m_view, "view is NULL");
	std::weak_ptr<bool> alive = m_alive;
	auto* popup = new CtEventDatePopup(m_isLunarSupported, false, [this, alive](int date, bool lunar, bool leapMonth) {
		// The popup can answer after the control has died; the weak pointer and its value stop the
		// callback then.
		if (alive.expired() || !*alive.lock())
			return;
		__appendEventItem(date, lunar, leapMonth);
		__updateSaveBtn();
	});
	m_view->attachPopup(popup);
	m_datePopup = popup->getWeakPtr();
}

void CtInputViewControl::__appendEventItem(int date, bool lunar, bool leapMonth)
{
	// Where the lunar calendar is not used, every date is a solar one.
	contacts_record_h record = CtInputFormRecords::addEvent(*m_inputData, date, m_isLunarSupported && lunar, leapMonth);
	WPRET_M(!record, "record is NULL");
	*m_hasBirthday = CtInputFormRecords::hasBirthday(*m_inputData);
	CtInputViewGenlistItem* row = m_rowFactory->makeEventRow(record, nullptr);
	Elm_Object_Item* item = __insertRow(row, INPUT_EVENT, true);
	// The new row's changed state is compared with the date's decimal text, so it starts as
	// unchanged.
	if (item)
		row->updateChangedState(std::to_string(date).c_str());
	__updateEventItems();
}

// Relationship and maps

void CtInputViewControl::__relationSelectContactClicked(CtInputViewRelationItem* row)
{
	WPRET_M(!row, "item is nullptr");
	// Remembers the row's item and record until the registry reports the chosen person.
	m_relationItem = row->getElmObjectItem();
	m_relationRecord = row->getRecord();
	if (m_relationItem)
		elm_object_item_signal_emit(m_relationItem, "elm,state,contact,select", "");
	if (m_onSelectRelationContact)
		m_onSelectRelationContact();
}

void CtInputViewControl::__onRelationshipPersonPicked(int personId)
{
	// The pending request is cleared first. The person is applied only when the row is still in
	// the list and still holds the same record, since it may have been deleted or reused
	// meanwhile.
	Elm_Object_Item* item = m_relationItem;
	m_relationItem = nullptr;
	WPRET_M(!hasItem(m_genlist, item), "relationship row is gone");
	auto* row = dynamic_cast<CtInputViewRelationItem*>(__rowOf(item));
	WPRET_M(!row || row->getRecord() != m_relationRecord, "relationship row is gone");
	std::string name = CtInputViewPickers::personName(personId);
	m_inputData->setRelationshipRelationship(m_relationRecord, name.c_str());
	row->setRelationName(name.c_str());
	elm_genlist_item_fields_update(item, "elm.icon.entry", ELM_GENLIST_ITEM_FIELD_CONTENT);
	__updateSaveBtn();
}

void CtInputViewControl::__launchMapsApp(Elm_Object_Item* item, contacts_record_h record)
{
	WPRET_M(!item || !record || !m_pickers, "item is nullptr");
	// The address row is remembered until the maps picker answers through __onAddressPicked.
	m_addressItem = item;
	m_addressRecord = record;
	m_pickers->launchMaps(CtInputFormRecords::text(*m_inputData, CtInputFormModel::ADDRESS, record).c_str());
}

void CtInputViewControl::__onAddressPicked(const std::string& text)
{
	Elm_Object_Item* item = m_addressItem;
	m_addressItem = nullptr;
	// As with relationships, the picked address is written only into the same row, still in the
	// list, with the same record.
	auto* row = hasItem(m_genlist, item) ? dynamic_cast<CtInputViewAddressItem*>(__rowOf(item)) : nullptr;
	if (!row || row->getRecord() != m_addressRecord) {
		WERROR("p->__addressItem is nullptr");
		return;
	}
	m_inputData->setAddressAddress(m_addressRecord, text.c_str());
	row->updateChangedState(text.c_str());
	elm_genlist_item_fields_update(item, "elm.icon.entry", ELM_GENLIST_ITEM_FIELD_CONTENT);
	__updateSaveBtn();
}

// Settings

void CtInputViewControl::__regionFormatChangedCb(keynode_t*, void* data)
{
	auto* self = static_cast<CtInputViewControl*>(data);
	// Event rows are redrawn so their dates follow the new region format; the walk stops above the
	// first row that is not an event row.
	for (Elm_Object_Item* item = self->m_genlistItems[INPUT_EVENT]; item; item = elm_genlist_item_prev_get(item)) {
		if (!dynamic_cast<CtInputViewEventItem*>(self->__rowOf(item)))
			break;
		elm_genlist_item_update(item);
	}
}

void CtInputViewControl::__powerSavingChangedCb(keynode_t*, void* data)
{
	static_cast<CtInputViewControl*>(data)->__onPowerSavingChanged();
}

void CtInputViewControl::__onPowerSavingChanged()
{
	WHIT();
	bool on = __isPowerSaving();
	// A notice without a change must not close what the person has open.
	if (!m_genlist || on == m_isPowerSaving)
		return;
	m_isPowerSaving = on;
	// Popups of this control and of the view are closed, since what they offer may depend on power
	// saving.
	destroyPopup();
	if (m_view)
		m_view->destroyPopup();
	__updateBasicInfoItem();
	// Turning power saving on ends an open ringtone picker, and the ringtone row is disabled or
	// enabled to match.
	if (on && m_pickers)
		m_pickers->endRingtonePicker();
	if (Elm_Object_Item* ringtone = m_genlistItems[INPUT_RINGTONE])
		elm_object_item_disabled_set(ringtone, on ? EINA_TRUE : EINA_FALSE);
	int book = m_inputData->getAddressbookId();
	// The same storage rule as in the constructor; when the contact moves to phone storage, the
	// storage and basic info rows are refreshed.
	if (CtInputFormModel::movesToPhoneStorage(on, m_inputData->getContactId() <= 0,
				!isEmpty(m_inputData->getAddressbookName()), book, m_inputData->checkAddressbookIsSimOrNot(book))) {
		m_inputData->setAddressbookInfo(0);
		updateAddrbookItem();
	}
}
