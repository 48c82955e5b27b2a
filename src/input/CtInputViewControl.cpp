#include "CtInputViewControl.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAddressbookPopup.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"
#include "CtDatePicker.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtEsuAgentMgr.h"
#include "CtGroupGroupInfo.h"
#include "CtInputData.h"
#include "CtInputViewAddrBookItem.h"
#include "CtInputViewAddressItem.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewEmailItem.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewGroupsItem.h"
#include "CtInputViewImportantFieldsItem.h"
#include "CtInputViewImportantSubItem.h"
#include "CtInputViewMessengerItem.h"
#include "CtInputViewNoteItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewPickers.h"
#include "CtInputViewRelationItem.h"
#include "CtInputViewRingtoneItem.h"
#include "CtInputViewStatusItem.h"
#include "CtInputViewWebsiteItem.h"
#include "CtPredictionListTrigger.h"
#include "CtPrimaryInputViewNameItem.h"
#include "CtPrimaryInputViewNumberItem.h"
#include "CtRegistryMgr.h"
#include "CtThemeMgr.h"
#include "ICtInputViewHost.h"
#include "WNaviframe.h"
#include "WPopup.h"
#include "WView.h"

#include <app_preference.h>
#include <glib.h>
#include <ui_extension.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace {

// The data object hands out a new list of its child records each time.
std::vector<contacts_record_h> takeRecords(Eina_List* list)
{
	std::vector<contacts_record_h> records;
	void* record = nullptr;
	EINA_LIST_FREE(list, record)
	if (record)
		records.push_back(static_cast<contacts_record_h>(record));
	return records;
}

const int kPrimaryEditType = 112;
const int kEmergencyType = 126;
const double kNameKeypadDelay = 0.01;
const double kRingtonePopupCloseDelay = 2.0;
const int kAddressBytes = 1024;
const char* const kProfileSharingId = "IDS_PB_MBODY_PROFILE_SHARING";
const char* const kPsmodeKey = "db/setting/psmode";
const char* const kRegionFormatKey = "db/menu_widget/regionformat";

// What an add button or an add-field entry makes.
struct AddedField {
	int kind;
	int addKind;
	const char* usageFeature;
	const char* usageExtra;
};
const AddedField kAddedFields[] = {
	{ CtInputViewControl::INPUT_NUMBER, CtInputViewNumberItem::kAddKind, "CT08", "Phone" },
	{ CtInputViewControl::INPUT_EMAIL, CtInputViewEmailItem::kAddKind, "CT08", "Email" },
	{ CtInputViewControl::INPUT_NOTE, CtInputViewNoteItem::kAddKind, "CT08", "Notes" },
	{ CtInputViewControl::INPUT_ADDRESS, CtInputViewAddressItem::kAddKind, nullptr, nullptr },
	{ CtInputViewControl::INPUT_WEBSITE, CtInputViewWebsiteItem::kAddKind, nullptr, nullptr },
	{ CtInputViewControl::INPUT_MESSENGER, CtInputViewMessengerItem::kAddKind, nullptr, nullptr },
	{ CtInputViewControl::INPUT_RELATIONSHIP, CtInputViewRelationItem::kAddKind, nullptr, nullptr },
};

const char* const kMoreUsageExtras[CtInputFormModel::MORE_ENTRY_COUNT] = { "Save_contacts_to", "Groups", "Organisation", "Address",
	"Web_address", "IM_account", "Event", "Nickname", "Phonetic_name", "Relationship", "Ringtone" };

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

bool hasItem(Evas_Object* genlist, Elm_Object_Item* wanted)
{
	for (Elm_Object_Item* it = genlist ? elm_genlist_first_item_get(genlist) : nullptr; it;
			it = elm_genlist_item_next_get(it))
		if (it == wanted)
			return true;
	return false;
}

// The entries of a row, top to bottom (the basic info row has several).
std::vector<Evas_Object*> entriesOf(CtInputViewGenlistItem* row)
{
	std::vector<Evas_Object*> entries;
	if (auto* basic = dynamic_cast<CtInputViewBasicInfoItem*>(row)) {
		for (int i = 0; i < CtInputViewBasicInfoItem::FIELD_COUNT; ++i)
			if (Evas_Object* entry = basic->getFieldEntry(static_cast<CtInputViewBasicInfoItem::Field>(i)))
				entries.push_back(entry);
	} else if (auto* field = dynamic_cast<CtInputViewFieldItem*>(row)) {
		if (field->getEntry())
			entries.push_back(field->getEntry());
	} else if (auto* name = dynamic_cast<CtPrimaryInputViewNameItem*>(row)) {
		if (name->getEntry())
			entries.push_back(name->getEntry());
	}
	return entries;
}

// Whether a row that shows no entry now has one while on screen.
bool hasEntryWhenShown(CtInputViewGenlistItem* row)
{
	return dynamic_cast<CtInputViewFieldItem*>(row) || dynamic_cast<CtInputViewBasicInfoItem*>(row)
			|| dynamic_cast<CtPrimaryInputViewNameItem*>(row);
}

} // namespace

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
	m_isPowerSaving = __isPowerSaving();
	if (!m_inputData)
		return;
	int book = m_inputData->getAddressbookId();
	if (CtInputFormModel::movesToPhoneStorage(__isPowerSaving(), m_inputData->getContactId() <= 0,
				!isEmpty(m_inputData->getAddressbookName()), book, m_inputData->checkAddressbookIsSimOrNot(book)))
		m_inputData->setAddressbookInfo(0);
}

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
	return kind >= 0 && kind < kItemKindCount ? m_genlistItems[kind] : nullptr;
}

const std::string& CtInputViewControl::getCopiedImagePath() const
{
	static const std::string kNone;
	return m_pickers ? m_pickers->getCopiedImagePath() : kNone;
}

// Lifecycle

Evas_Object* CtInputViewControl::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	WPRET_VM(!m_inputData, nullptr, "data is NULL");
	m_genlist = elm_genlist_add(parent);
	WPRET_VM(!m_genlist, nullptr, "elm_genlist_add() failed");
	CtThemeMgr::getInstance()->setObjectTheme(m_genlist);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	// Rows differ in height and grow with their text (the name's parts, notes, addresses).
	elm_genlist_homogeneous_set(m_genlist, EINA_FALSE);
	evas_object_show(m_genlist);
	int launchType = m_host ? m_host->getInputType() : -1;
	if (m_inputData->getContactId() > 0 && launchType != kPrimaryEditType)
		uxt_scroller_set_auto_scroll_enabled(m_genlist, EINA_FALSE);

	evas_object_smart_callback_add(m_genlist, "realized", __genlistRealizedCb, this);
	evas_object_smart_callback_add(m_genlist, "pressed", __genlistPressedCb, this);
	evas_object_smart_callback_add(m_genlist, "scroll", __genlistScrollCb, this);
	evas_object_event_callback_add(m_genlist, EVAS_CALLBACK_RESIZE, __genlistResizeCb, this);
	evas_object_event_callback_add(m_genlist, EVAS_CALLBACK_MOUSE_DOWN, __genlistMouseDownCb, this);

	m_pickers = std::make_unique<CtInputViewPickers>(m_inputData, m_view, this, m_genlist, __pickerCallbacks());
	m_prediction = std::make_unique<CtPredictionListTrigger>(m_genlist, m_genlist, m_inputData->getContactId() <= 0,
			[this](contacts_record_h record) {
				if (m_onExistingContact)
					m_onExistingContact(record);
			});
	// A list given rows before it has a width measures each of them at no
	// width and again at its own: the rows' fields would be made twice more.
	m_rowsAwaitWidth = true;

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
	m_registryListenerId = CtRegistryMgr::getInstance()->addChangeListener([this](ctRegistryKey key, int value) {
		if (key == CT_REGISTRY_KEY_RELATIONSHIP_PERSON && m_relationItem)
			__onRelationshipPersonPicked(value);
	});
	return m_genlist;
}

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
	for (auto* popup : { &m_morePopup, &m_changeLocationPopup, &m_storagePopup, &m_datePopup })
		if (auto open = popup->lock())
			open->destroy();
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
	m_genlistItems.fill(nullptr);
	m_focusOnRealize = nullptr;
}

// List building

void CtInputViewControl::__addAllItems(Evas_Object*)
{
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
		preference_get_boolean("hide_storage_popup", &hideStorageQuestion);
		// Without the storage question first, the new contact's name takes
		// the keypad once the form has slid in: no field of a screen being
		// pushed takes the focus, and the list makes the name's parts several
		// times before (the entry is read when it is focused).
		m_isNameKeypadPending = m_inputData->getContactId() <= 0
				&& (launchType == kEmergencyType || hideStorageQuestion);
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
		auto* row = new CtInputViewBasicInfoItem(m_inputData, &m_nameEntry, callbacks, launchType);
		__keepLast(INPUT_BASIC_INFO, __appendRow(row));
	}
	if (CtInputFormModel::listsRow(CtInputFormModel::STATUS, facts))
		__keepLast(INPUT_STATUS, __appendRow(__makeFieldRow(INPUT_STATUS, nullptr, 0)));
	__appendRemainingItems();
}

void CtInputViewControl::__appendRemainingItems()
{
	std::vector<RemainingItem> items;
	CtInputFormModel::Facts facts = __formFacts();
	for (contacts_record_h number : takeRecords(m_inputData->getNumberList()))
		items.emplace_back(INPUT_NUMBER, number);
	if (CtInputFormModel::addsEmptyNumber(items.size(), facts)) {
		if (contacts_record_h number = m_inputData->addNumber(""))
			__keepLast(INPUT_NUMBER, __appendRow(__makeFieldRow(INPUT_NUMBER, number, 0)));
	}
	const std::pair<int, std::vector<contacts_record_h>> lists[] = {
		{ INPUT_EMAIL, takeRecords(m_inputData->getEmailList()) },
		{ INPUT_NOTE, takeRecords(m_inputData->getNoteList()) },
		{ INPUT_ADDRESS, takeRecords(m_inputData->getAddressList()) },
		{ INPUT_EVENT, takeRecords(m_inputData->getEventList()) },
		{ INPUT_RELATIONSHIP, takeRecords(m_inputData->getRelationshipList()) },
		{ INPUT_WEBSITE, takeRecords(m_inputData->getWebsiteList()) },
		{ INPUT_MESSENGER, takeRecords(m_inputData->getMessengerList()) },
	};
	for (const auto& list : lists) {
		if (list.first == INPUT_EVENT)
			*m_hasBirthday = false;
		for (contacts_record_h record : list.second) {
			if (list.first == INPUT_EVENT && m_inputData->getDataType(record, _contacts_event.type) == CONTACTS_EVENT_TYPE_BIRTH)
				*m_hasBirthday = true;
			items.emplace_back(list.first, record);
		}
	}
	size_t recordCount = items.size();
	for (int kind : { INPUT_RINGTONE, INPUT_GROUPS, INPUT_ADDRESSBOOK, INPUT_IMPORTANT_FIELDS })
		if (CtInputFormModel::listsRow(static_cast<CtInputFormModel::Kind>(kind), facts))
			items.emplace_back(kind, nullptr);
	items.emplace_back(INPUT_FINISH, nullptr);

	if (CtInputFormModel::listsInTwoSteps(recordCount, facts)) {
		for (const RemainingItem& item : items)
			m_deferredRows.add([this, item] { __appendItem(item.first, item.second, true); });
		m_deferredRows.start(this, m_genlist);
		return;
	}
	for (const RemainingItem& item : items)
		if (!__appendItem(item.first, item.second, false))
			break;
}

bool CtInputViewControl::__appendItem(int kind, contacts_record_h record, bool deferred)
{
	if (kind < INPUT_NUMBER || kind > INPUT_FINISH || !m_genlist)
		return false;
	if (kind <= INPUT_MESSENGER && !record) {
		WERROR("record is NULL");
		return false;
	}
	switch (kind) {
	case INPUT_EVENT: {
		std::string date = std::to_string(m_inputData->getEventEvent(record));
		__keepLast(kind, __appendRow(__makeEventRow(record, date.c_str())));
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
		auto* row = new CtInputViewImportantFieldsItem({ [this] { __addNumberClickedCb(); },
			[this] { __addEmailClickedCb(); }, [this] { __addNoteClickedCb(); }, [this] { __addMoreClickedCb(); } });
		row->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, !m_model.canAdd(CtInputFormModel::NOTE));
		row->setProfileSharing(__isProfileSharingStorage());
		__keepLast(kind, __appendRow(row));
		break;
	}
	case INPUT_FINISH:
		__finishList(deferred);
		return false;
	default:
		__keepLast(kind, __appendRow(__makeFieldRow(kind, record, 0)));
		break;
	}
	return true;
}

void CtInputViewControl::__finishList(bool deferred)
{
	int launchType = m_host ? m_host->getInputType() : -1;
	if (launchType >= 0 && launchType != kPrimaryEditType) {
		for (int kind : { INPUT_NUMBER, INPUT_EMAIL })
			if (CtInputViewGenlistItem* row = __rowOf(kind))
				row->setIsPrefilled(true);
	}
	if (auto* buttons = dynamic_cast<CtInputViewImportantFieldsItem*>(__rowOf(INPUT_IMPORTANT_FIELDS)))
		buttons->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, !m_model.canAdd(CtInputFormModel::NOTE));
	__updateEventItems();
	if (deferred && m_genlist)
		uxt_scroller_set_auto_scroll_enabled(m_genlist, EINA_TRUE);
	__updateSaveBtn();
}

CtInputViewGenlistItem* CtInputViewControl::__makeFieldRow(int kind, contacts_record_h record, int addKind)
{
	CtInputViewItemCallbacks callbacks;
	callbacks.changed = [this] { __updateSaveBtn(); };
	callbacks.deleted = [this, kind](Elm_Object_Item* item, bool heldText, contacts_record_h deleted) {
		__itemDeleted(kind, item, heldText, deleted);
	};
	callbacks.activated = [this](Evas_Object* entry, Elm_Object_Item* item) { __activateNextEntry(entry, item); };
	callbacks.focus = [this](bool focused) { __updateEntryReturnTypeByFocusedState(focused); };
	auto stored = [addKind](const char* text) { return addKind == 0 && !isEmpty(text) ? text : nullptr; };
	CtData* data = m_inputData.get();
	switch (kind) {
	case INPUT_STATUS:
		callbacks.deleted = nullptr;
		callbacks.focus = nullptr;
		return new CtInputViewStatusItem(m_inputData, nullptr, 0, callbacks, nullptr);
	case INPUT_NUMBER:
		return new CtInputViewNumberItem(m_inputData, record, addKind, callbacks, stored(data->getNumberNumber(record)));
	case INPUT_EMAIL:
		return new CtInputViewEmailItem(m_inputData, record, addKind, callbacks, stored(data->getEmailEmail(record)));
	case INPUT_NOTE:
		return new CtInputViewNoteItem(m_inputData, record, addKind, callbacks, stored(data->getNote(record)));
	case INPUT_ADDRESS: {
		char address[kAddressBytes] = {};
		data->getAddressAddress(record, address, sizeof(address));
		auto* row = new CtInputViewAddressItem(m_inputData, record, addKind, callbacks, stored(address));
		row->setLocationCallback([this, row](contacts_record_h) { __launchMapsApp(row->getElmObjectItem(), row->getRecord()); });
		return row;
	}
	case INPUT_RELATIONSHIP: {
		auto* row = new CtInputViewRelationItem(m_inputData, record, addKind, callbacks,
				stored(data->getRelationshipRelationship(record)));
		row->setContactSelectCallback([this](CtInputViewRelationItem* picked) { __relationSelectContactClicked(picked); });
		return row;
	}
	case INPUT_WEBSITE:
		return new CtInputViewWebsiteItem(m_inputData, record, addKind, callbacks, stored(data->getWebsiteWebsite(record)));
	case INPUT_MESSENGER:
		return new CtInputViewMessengerItem(m_inputData, record, addKind, callbacks,
				stored(data->getMessengerMessenger(record)));
	default:
		WERROR("Not handled case =%d", kind);
		return nullptr;
	}
}

CtInputViewGenlistItem* CtInputViewControl::__makeEventRow(contacts_record_h record, const char* initialText)
{
	CtInputViewItemCallbacks callbacks;
	callbacks.changed = [this] { __updateSaveBtn(); };
	callbacks.deleted = [this](Elm_Object_Item* item, bool heldText, contacts_record_h deleted) {
		__itemDeleted(INPUT_EVENT, item, heldText, deleted);
	};
	return new CtInputViewEventItem(m_inputData, record, initialText, m_hasBirthday, callbacks,
			[this] { __updateEventItems(); });
}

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
	CtInputFormModel::Kind after = m_model.insertAfter(static_cast<CtInputFormModel::Kind>(kind));
	return after < kItemKindCount ? m_genlistItems[after] : nullptr;
}

Elm_Object_Item* CtInputViewControl::__keepLast(int kind, Elm_Object_Item* item)
{
	if (item) {
		m_genlistItems[kind] = item;
		m_model.rowAdded(static_cast<CtInputFormModel::Kind>(kind));
	}
	return item;
}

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
	if (!item)
		return nullptr;
	auto* base = static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item));
	return dynamic_cast<CtInputViewGenlistItem*>(base);
}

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
	int book = CtEsuAgentMgr::getInstance()->getEasySignUpAddressBookId();
	return book >= 0 && book == m_inputData->getAddressbookId();
}

bool CtInputViewControl::__isProfileSharingStorage()
{
	const char* name = m_inputData->getAddressbookName();
	return name && strcmp(name, ContactsCommon::translate(kProfileSharingId)) == 0;
}

bool CtInputViewControl::__isPowerSaving() const
{
	return readVconfInt(kPsmodeKey) != 0;
}

// Save button, empty and changed tests

std::vector<CtInputFormModel::RowState> CtInputViewControl::__rowStates() const
{
	std::vector<CtInputFormModel::RowState> states;
	for (Elm_Object_Item* item : __fieldItems(false))
		if (CtInputViewGenlistItem* row = __rowOf(item))
			states.push_back({ row->getIsEmpty(), row->getIsChanged(), row->getIsPrefilled() });
	return states;
}

bool CtInputViewControl::__checkIsEmpty()
{
	WPRET_VM(!m_genlist, true, "__genlist is NULL");
	return m_model.isEmpty(__rowStates(), __isProfileSharingStorage());
}

bool CtInputViewControl::__checkIsInsert()
{
	WPRET_VM(!m_genlist, false, "__genlist is NULL");
	return m_model.hasInput(__rowStates(), __isProfileSharingStorage(), !isEmpty(m_inputData->getImagePath()));
}

bool CtInputViewControl::getIsChanged()
{
	return m_model.isChanged(__rowStates());
}

void CtInputViewControl::__updateSaveBtn()
{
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
	if (!m_inputData || !m_inputData->isInEmergencyGroup())
		return true;
	for (contacts_record_h number : takeRecords(m_inputData->getNumberList()))
		if (!isEmpty(m_inputData->getNumberNumber(number)))
			return true;
	return false;
}

// Entries, focus and return keys

void CtInputViewControl::__activateNextEntry(Evas_Object* entry, Elm_Object_Item* item)
{
	WPRET_M(!entry, "obj is NULL");
	if (m_prediction)
		m_prediction->destroyPredictionList();
	std::vector<Elm_Object_Item*> items = __fieldItems(false);
	auto at = std::find(items.begin(), items.end(), item);
	if (at != items.end()) {
		// An entry of the same row below this one comes first.
		std::vector<Evas_Object*> own = entriesOf(__rowOf(item));
		auto self = std::find(own.begin(), own.end(), entry);
		if (self != own.end() && ++self != own.end()) {
			elm_object_focus_set(*self, EINA_TRUE);
			return;
		}
		for (++at; at != items.end(); ++at) {
			std::vector<Evas_Object*> entries = entriesOf(__rowOf(*at));
			if (!entries.empty()) {
				elm_object_focus_set(entries.front(), EINA_TRUE);
				elm_entry_cursor_end_set(entries.front());
				return;
			}
			// The list makes a row's fields only while it is on screen: a
			// row below is brought in and takes the focus once made.
			if (hasEntryWhenShown(__rowOf(*at))) {
				m_focusOnRealize = *at;
				elm_genlist_item_show(*at, ELM_GENLIST_ITEM_SCROLLTO_IN);
				return;
			}
		}
	}
	elm_entry_input_panel_hide(entry);
	elm_object_focus_set(entry, EINA_FALSE);
}

void CtInputViewControl::__updateEntryReturnKeyType(Elm_Object_Item* except)
{
	Evas_Object* last = nullptr;
	for (Elm_Object_Item* item : __fieldItems(true)) {
		if (item == except)
			continue;
		for (Evas_Object* entry : entriesOf(__rowOf(item))) {
			if (!elm_entry_single_line_get(entry))
				continue;
			elm_entry_input_panel_return_key_type_set(entry, ELM_INPUT_PANEL_RETURN_KEY_TYPE_NEXT);
			last = entry;
		}
	}
	if (last)
		elm_entry_input_panel_return_key_type_set(last, ELM_INPUT_PANEL_RETURN_KEY_TYPE_DONE);
}

void CtInputViewControl::__updateEntryReturnTypeByFocusedState(bool focused)
{
	if (focused == m_isSipShown)
		__updateEntryReturnKeyType(nullptr);
}

void CtInputViewControl::basicInfoItemShowCreateKeypad()
{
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
	elm_entry_cursor_end_set(entry);
}

// The basic info row registers its name entry; the emergency forms' name row
// holds its own.
Evas_Object* CtInputViewControl::__nameEntry() const
{
	if (m_nameEntry)
		return m_nameEntry;
	auto* primary = dynamic_cast<CtPrimaryInputViewNameItem*>(__rowOf(INPUT_BASIC_INFO));
	return primary ? primary->getEntry() : nullptr;
}

void CtInputViewControl::hideInputPanel()
{
	for (Elm_Object_Item* item : __fieldItems(false)) {
		for (Evas_Object* entry : entriesOf(__rowOf(item))) {
			if (elm_object_focus_get(entry)) {
				elm_entry_input_panel_hide(entry);
				elm_object_focus_set(entry, EINA_FALSE);
				return;
			}
		}
	}
}

void CtInputViewControl::closeHoversel()
{
	if (m_prediction)
		m_prediction->destroyPredictionList();
	for (Elm_Object_Item* item : __fieldItems(false)) {
		CtInputViewGenlistItem* row = __rowOf(item);
		if (Evas_Object* hoversel = row ? row->getHoverselObj() : nullptr)
			elm_hoversel_hover_end(hoversel);
	}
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
	if (m_prediction && entry)
		m_prediction->onNameChanged(entry, m_genlistItems[INPUT_BASIC_INFO], m_inputData->getFullName());
}

// Deleted rows

void CtInputViewControl::__itemDeleted(int kind, Elm_Object_Item* item, bool heldText, contacts_record_h record)
{
	auto modelKind = static_cast<CtInputFormModel::Kind>(kind);
	m_model.rowRemoved(modelKind);
	// The rows of a kind stand together: the one above takes the place of the last.
	Elm_Object_Item*& last = m_genlistItems[kind];
	if (last == item)
		last = m_model.hasRow(modelKind) ? elm_genlist_item_prev_get(item) : nullptr;
	CtData* data = m_inputData.get();
	bool hasValue = false;
	switch (kind) {
	case INPUT_NUMBER: hasValue = !isEmpty(data->getNumberNumber(record)); break;
	case INPUT_EMAIL: hasValue = !isEmpty(data->getEmailEmail(record)); break;
	case INPUT_NOTE: hasValue = !isEmpty(data->getNote(record)); break;
	case INPUT_ADDRESS: {
		char address[kAddressBytes] = {};
		data->getAddressAddress(record, address, sizeof(address));
		hasValue = address[0] != '\0';
		break;
	}
	case INPUT_EVENT: hasValue = data->getEventEvent(record) != 0; break;
	case INPUT_RELATIONSHIP: hasValue = !isEmpty(data->getRelationshipRelationship(record)); break;
	case INPUT_WEBSITE: hasValue = !isEmpty(data->getWebsiteWebsite(record)); break;
	case INPUT_MESSENGER: hasValue = !isEmpty(data->getMessengerMessenger(record)); break;
	default: break;
	}
	CtInputViewGenlistItem* row = __rowOf(item);
	m_model.valueDeleted(modelKind, heldText || hasValue, row && row->getIsPrefilled());

	switch (kind) {
	case INPUT_NUMBER: data->removeNumber(record); break;
	case INPUT_EMAIL: data->removeEmail(record); break;
	case INPUT_NOTE: data->removeNote(record); break;
	case INPUT_ADDRESS: data->removeAddress(record); break;
	case INPUT_EVENT: data->removeEvent(record); break;
	case INPUT_RELATIONSHIP: data->removeRelationship(record); break;
	case INPUT_WEBSITE: data->removeWebsite(record); break;
	case INPUT_MESSENGER: data->removeMessenger(record); break;
	default: break;
	}
	if (item == m_relationItem)
		m_relationItem = nullptr;
	if (item == m_focusOnRealize)
		m_focusOnRealize = nullptr;
	if (item == m_addressItem)
		m_addressItem = nullptr;

	__updateSaveBtn();
	if (kind == INPUT_EVENT) {
		bool birthday = false;
		for (contacts_record_h event : takeRecords(data->getEventList()))
			if (data->getDataType(event, _contacts_event.type) == CONTACTS_EVENT_TYPE_BIRTH)
				birthday = true;
		*m_hasBirthday = birthday;
		// The deleted row is still in the list: refresh once it is gone.
		app_assist::WUiTimer::addIdler([this](void*) {
			__updateEventItems();
			return false;
		}, nullptr, this);
	} else {
		__updateEntryReturnKeyType(item);
	}
	m_isAdding = false;
	if (kind == INPUT_NOTE)
		if (auto* buttons = dynamic_cast<CtInputViewImportantFieldsItem*>(__rowOf(INPUT_IMPORTANT_FIELDS)))
			buttons->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, !m_model.canAdd(CtInputFormModel::NOTE));
}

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
	bool held = row->groupHasText(deleted);
	switch (group) {
	case CtInputViewBasicInfoItem::PHONETIC_NAME:
		held = held || !isEmpty(m_inputData->getPhoneticFirstName()) || !isEmpty(m_inputData->getPhoneticMiddleName())
				|| !isEmpty(m_inputData->getPhoneticLastName());
		break;
	case CtInputViewBasicInfoItem::NICKNAME:
		held = held || !isEmpty(m_inputData->getNickname());
		break;
	case CtInputViewBasicInfoItem::ORGANISATION:
		held = held || !m_inputData->getCompany().empty() || !isEmpty(m_inputData->getJobTitle());
		break;
	default:
		WERROR("Not handled case =%d", group);
		return;
	}
	m_model.valueDeleted(CtInputFormModel::BASIC_INFO, held, false);
	row->removeGroup(deleted);
	__updateSaveBtn();
	__updateEntryReturnKeyType(m_genlistItems[INPUT_BASIC_INFO]);
}

void CtInputViewControl::__updateEventItems()
{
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
	if (storage && CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
		elm_object_item_signal_emit(storage, __isProfileSharingStorage() ? "link,contacts,disable" : "link,contacts,enable", "");
}

void CtInputViewControl::__refreshPicture()
{
	if (Elm_Object_Item* item = m_genlistItems[INPUT_BASIC_INFO])
		elm_genlist_item_fields_update(item, "elm.icon", ELM_GENLIST_ITEM_FIELD_CONTENT);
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
	__resetThemeIfChanged();
	const AddedField* field = std::find_if(std::begin(kAddedFields), std::end(kAddedFields),
			[kind](const AddedField& f) { return f.kind == kind; });
	WPRET_M(field == std::end(kAddedFields), "Not handled case =%d", kind);
	if (!m_model.canAdd(static_cast<CtInputFormModel::Kind>(kind))) {
		WERROR("kind %d already is added", kind);
		return;
	}
	CtData* data = m_inputData.get();
	contacts_record_h record = nullptr;
	switch (kind) {
	case INPUT_NUMBER: record = data->addNumber(""); break;
	case INPUT_EMAIL: record = data->addEmail(""); break;
	case INPUT_NOTE: record = data->addNote(""); break;
	case INPUT_ADDRESS: record = data->addAddress(""); break;
	case INPUT_WEBSITE: record = data->addWebsite(""); break;
	case INPUT_MESSENGER: record = data->addMessenger(""); break;
	case INPUT_RELATIONSHIP: record = data->addRelationship(""); break;
	default: break;
	}
	WPRET_M(!record, "record is NULL");
	m_isAdding = true;
	m_addedKind = field->addKind;
	__insertRow(__makeFieldRow(kind, record, m_addedKind), kind, true);
	if (field->usageFeature)
		ctCommonInsertUsageLog(field->usageFeature, field->usageExtra);
	if (kind == INPUT_NOTE)
		if (auto* buttons = dynamic_cast<CtInputViewImportantFieldsItem*>(__rowOf(INPUT_IMPORTANT_FIELDS)))
			buttons->setButtonDisabled(CtInputViewImportantFieldsItem::NOTE, !m_model.canAdd(CtInputFormModel::NOTE));
}

void CtInputViewControl::__addNumberClickedCb()
{
	__addFieldRow(INPUT_NUMBER);
}

void CtInputViewControl::__addEmailClickedCb()
{
	__addFieldRow(INPUT_EMAIL);
}

void CtInputViewControl::__addNoteClickedCb()
{
	__addFieldRow(INPUT_NOTE);
}

void CtInputViewControl::__addMoreClickedCb()
{
	__resetThemeIfChanged();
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
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_OPT_ADD_FIELD");
	popup->setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	popup->setContent([this](Evas_Object* parent) { return __createMorePopupContent(parent); });
	m_view->attachPopup(popup);
	m_morePopup = popup->getWeakPtr();
}

Evas_Object* CtInputViewControl::__createMorePopupContent(Evas_Object* parent)
{
	Evas_Object* genlist = nullptr;
	Evas_Object* box = ctCommonCreatePopupList(parent, &genlist);
	auto* basic = dynamic_cast<CtInputViewBasicInfoItem*>(__rowOf(INPUT_BASIC_INFO));
	if (!basic) {
		WERROR("basicInfoItem is NULL");
		return box;
	}
	CtInputFormModel::NameParts shown;
	shown.organisation = basic->getOrganisationShown();
	shown.nickname = basic->getNicknameShown();
	shown.phonetic = basic->getPhoneticShown();
	for (const CtInputFormModel::Offer& offer : m_model.moreOffers(shown, __isPowerSaving())) {
		auto* row = new CtInputViewImportantSubItem(offer.entry, CtInputViewImportantSubItem::Mode::Contact);
		Elm_Object_Item* item = elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, __moreSubitemSelectedCb, this);
		if (!item) {
			delete row;
			continue;
		}
		row->setElmObjectItem(item);
		if (offer.disabled)
			elm_object_item_disabled_set(item, EINA_TRUE);
	}
	ctCommonFitPopupList(genlist);
	return box;
}

void CtInputViewControl::__moreSubitemSelectedCb(void* data, Evas_Object*, void* eventInfo)
{
	WHIT();
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	auto* row = dynamic_cast<CtInputViewImportantSubItem*>(
			static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item)));
	if (row)
		static_cast<CtInputViewControl*>(data)->__importantSubitemSelectedCb(row->getEntry(), item);
}

void CtInputViewControl::__importantSubitemSelectedCb(int entry, Elm_Object_Item* item)
{
	elm_genlist_item_selected_set(item, EINA_FALSE);
	if (entry >= 1 && entry <= CtInputFormModel::MORE_ENTRY_COUNT)
		ctCommonInsertUsageLog("CT07", kMoreUsageExtras[entry - 1]);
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
		auto picked = static_cast<CtInputFormModel::MoreEntry>(entry);
		switch (picked) {
		case CtInputFormModel::MORE_STORAGE: __onAddrbookItemSelectedCb(); break;
		case CtInputFormModel::MORE_GROUPS: __launchGroupsPicker(); break;
		case CtInputFormModel::MORE_ORGANISATION: __showBasicInfoGroup(CtInputViewBasicInfoItem::FOCUS_ORGANISATION); break;
		case CtInputFormModel::MORE_EVENT: __createEventDataPopup(); break;
		case CtInputFormModel::MORE_NICKNAME: __showBasicInfoGroup(CtInputViewBasicInfoItem::FOCUS_NICKNAME); break;
		case CtInputFormModel::MORE_PHONETIC: __showBasicInfoGroup(CtInputViewBasicInfoItem::FOCUS_PHONETIC); break;
		default:
			if (CtInputFormModel::kindAddedBy(picked) != CtInputFormModel::KIND_COUNT)
				__addFieldRow(CtInputFormModel::kindAddedBy(picked));
			else
				WERROR("Not handled case =%d", entry);
			break;
		}
		return false;
	}, nullptr, this);
}

void CtInputViewControl::__showBasicInfoGroup(int group)
{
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
	WPRET_M(!m_view, "view is NULL");
	if (Elm_Object_Item* item = m_genlistItems[INPUT_ADDRESSBOOK]) {
		elm_genlist_item_selected_set(item, EINA_FALSE);
		elm_object_item_signal_emit(item, "play_sound", "");
	}
	auto* popup = new CtAddressbookPopup(m_host->getInputType(), m_inputData->getAddressbookId());
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB");
	popup->setOnResultCb([this](int addressbookId) {
		// The popup's list is running this choice: close it and act from the main loop.
		app_assist::WUiTimer::addIdler([this, addressbookId](void*) {
			__onAddrbookPicked(addressbookId);
			return false;
		}, nullptr, this);
	});
	m_view->attachPopup(popup);
	m_storagePopup = popup->getWeakPtr();
}

void CtInputViewControl::__onAddrbookPicked(int addressbookId)
{
	m_view->destroyPopup();
	if (addressbookId == m_inputData->getAddressbookId()) {
		__showAddrbookItem();
		return;
	}
	// Another storage may hold less (a SIM card keeps a name, a number and
	// maybe an e-mail): with something entered, the person is asked first,
	// and the form is made again for the storage either way.
	if (__checkIsInsert())
		__createChangeLocationPopup(addressbookId, m_inputData->getAddressbookId());
	else
		__switchAddressbook(addressbookId);
}

void CtInputViewControl::__showAddrbookItem()
{
	if (m_genlistItems[INPUT_ADDRESSBOOK])
		return;
	m_inputData->setAddressbookItemShown(true);
	__insertRow(new CtInputViewAddrBookItem(m_inputData, [this] { __onAddrbookItemSelectedCb(); }),
			INPUT_ADDRESSBOOK, true);
	__updateBasicInfoItem();
}

void CtInputViewControl::__switchAddressbook(int addressbookId)
{
	WENTER();
	bool isSim = m_inputData->checkAddressbookIsSimOrNot(addressbookId);
	m_inputData->setAddressbookInfo(addressbookId);
	m_inputData->setAddressbookItemShown(true);
	m_inputData->removeAllGroups();
	ICtInputViewHost* host = m_host;
	if (host)
		host->createInputViewControl(host->getLayout(), isSim); // destroys this control
}

void CtInputViewControl::__createChangeLocationPopup(int newId, int oldId)
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_HEADER_CHANGE_SAVE_LOCATION_ABB");
	popup->setContent("IDS_PB_POP_SOME_CONTACT_INFORMATION_MAY_BE_LOST");
	std::weak_ptr<bool> alive = m_alive;
	popup->addButton("IDS_PB_BUTTON_CANCEL", [this, alive, oldId](bool*) {
		if (alive.expired() || !*alive.lock())
			return;
		m_inputData->setAddressbookInfo(oldId);
		updateAddrbookItem();
	});
	popup->addButton("IDS_PB_BUTTON_CHANGE_ABB", [this, alive, newId](bool*) {
		if (alive.expired() || !*alive.lock())
			return;
		__switchAddressbook(newId);
	});
	m_view->attachPopup(popup);
	m_changeLocationPopup = popup->getWeakPtr();
}

// Keypad

void CtInputViewControl::__naviTransitionFinishedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtInputViewControl*>(data);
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
	auto onKeypadDown = m_onKeypadDown;
	if (onKeypadDown)
		onKeypadDown(); // may pop the view and so destroy this control
}

bool CtInputViewControl::__isKeypadShown() const
{
	return m_isSipShown;
}

// Genlist callbacks

void CtInputViewControl::__genlistRealizedCb(void* data, Evas_Object*, void* eventInfo)
{
	auto* self = static_cast<CtInputViewControl*>(data);
	auto* item = static_cast<Elm_Object_Item*>(eventInfo);
	if (!self->m_genlist)
		return;
	if (!self->m_isAdding)
		self->__updateEntryReturnKeyType(nullptr);
	if (item == self->m_focusOnRealize) {
		self->m_focusOnRealize = nullptr;
		std::vector<Evas_Object*> entries = entriesOf(self->__rowOf(item));
		if (!entries.empty()) {
			elm_object_focus_set(entries.front(), EINA_TRUE);
			elm_entry_cursor_end_set(entries.front());
		}
	}
	if (item == self->m_genlistItems[INPUT_ADDRESSBOOK] && CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
		elm_object_item_signal_emit(item,
				self->__isProfileSharingStorage() ? "link,contacts,disable" : "link,contacts,enable", "");
	if (item == self->m_genlistItems[INPUT_GROUPS])
		self->__updateSaveBtn();
	if (Evas_Object* layout = self->m_host ? self->m_host->getLayout() : nullptr)
		if (Evas_Object* bg = elm_object_part_content_unset(layout, "elm.swallow.bg"))
			evas_object_del(bg);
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

// Launches

// A picker the person backed out of (or that failed) changes nothing.
// Picture

// Pickers

CtInputViewPickers::Callbacks CtInputViewControl::__pickerCallbacks()
{
	CtInputViewPickers::Callbacks callbacks;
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
	Elm_Object_Item* item = __insertRow(row, INPUT_RINGTONE, m_genlistItems[INPUT_IMPORTANT_FIELDS] != nullptr);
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
	if (item && __isProfileSharingStorage())
		elm_object_item_disabled_set(item, EINA_TRUE);
}

// Event date popup

void CtInputViewControl::__createEventDataPopup()
{
	WPRET_M(!m_view, "view is NULL");
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_ST_BODY_SET_DATE");
	popup->setContent([this](Evas_Object* parent) { return __createEventDatePopupContent(parent); });
	popup->addButton("IDS_PB_BUTTON_CANCEL", nullptr);
	std::weak_ptr<bool> alive = m_alive;
	popup->addButton("IDS_PB_SK_SET", [this, alive](bool*) {
		if (!alive.expired() && *alive.lock())
			__onEventDateSet();
	});
	m_view->attachPopup(popup);
	m_datePopup = popup->getWeakPtr();
}

Evas_Object* CtInputViewControl::__createEventDatePopupContent(Evas_Object* parent)
{
	auto* picker = new CtDatePicker(CtDatePicker::today());
	if (m_isLunarSupported)
		picker->setCalendarSwitch();
	picker->create(parent, nullptr);
	m_datePicker = picker->getWeakPtr();
	return picker->getEvasObj();
}

void CtInputViewControl::__onEventDateSet()
{
	auto* picker = static_cast<CtDatePicker*>(m_datePicker.lock().get());
	WPRET_M(!picker, "picker is NULL");
	__appendEventItem(picker->getDateNumber(), picker->isLunar(), picker->isLeapMonth());
	__updateSaveBtn();
}

void CtInputViewControl::__appendEventItem(int date, bool lunar, bool leapMonth)
{
	contacts_record_h record = m_inputData->addEvent(date);
	WPRET_M(!record, "record is NULL");
	if (m_isLunarSupported) {
		m_inputData->setCalendarType(record, lunar ? 1 : 0);
		if (lunar)
			m_inputData->setIsLeapMonth(record, leapMonth);
	}
	if (!*m_hasBirthday && m_inputData->getDataType(record, _contacts_event.type) == CONTACTS_EVENT_TYPE_BIRTH)
		*m_hasBirthday = true;
	CtInputViewGenlistItem* row = __makeEventRow(record, nullptr);
	Elm_Object_Item* item = __insertRow(row, INPUT_EVENT, true);
	if (item)
		row->updateChangedState(std::to_string(date).c_str());
	__updateEventItems();
}

// Relationship and maps

void CtInputViewControl::__relationSelectContactClicked(CtInputViewRelationItem* row)
{
	WPRET_M(!row, "item is nullptr");
	m_relationItem = row->getElmObjectItem();
	m_relationRecord = row->getRecord();
	if (m_relationItem)
		elm_object_item_signal_emit(m_relationItem, "elm,state,contact,select", "");
	if (m_onSelectRelationContact)
		m_onSelectRelationContact();
}

void CtInputViewControl::__onRelationshipPersonPicked(int personId)
{
	Elm_Object_Item* item = m_relationItem;
	m_relationItem = nullptr;
	WPRET_M(!hasItem(m_genlist, item), "relationship row is gone");
	auto* row = dynamic_cast<CtInputViewRelationItem*>(__rowOf(item));
	WPRET_M(!row || row->getRecord() != m_relationRecord, "relationship row is gone");
	std::string name;
	contacts_record_h person = nullptr;
	int err = contacts_db_get_record(_contacts_person._uri, personId, &person);
	if (err == CONTACTS_ERROR_NONE) {
		char* displayName = nullptr;
		contacts_record_get_str_p(person, _contacts_person.display_name, &displayName);
		char* oneLine = ctCommonRemoveNewline(displayName);
		name = oneLine ? oneLine : "";
		free(oneLine);
		contacts_record_destroy(person, true);
	} else {
		WWARNING("contacts_db_get_record() Failed(%d)", err);
	}
	if (name.empty())
		name = ContactsCommon::translate("IDS_LOGS_MBODY_UNKNOWN");
	m_inputData->setRelationshipRelationship(m_relationRecord, name.c_str());
	row->setRelationName(name.c_str());
	elm_genlist_item_fields_update(item, "elm.icon.entry", ELM_GENLIST_ITEM_FIELD_CONTENT);
	__updateSaveBtn();
}

void CtInputViewControl::__launchMapsApp(Elm_Object_Item* item, contacts_record_h record)
{
	WPRET_M(!item || !record || !m_pickers, "item is nullptr");
	m_addressItem = item;
	m_addressRecord = record;
	char address[kAddressBytes] = {};
	m_inputData->getAddressAddress(record, address, sizeof(address));
	m_pickers->launchMaps(address);
}

void CtInputViewControl::__onAddressPicked(const std::string& text)
{
	Elm_Object_Item* item = m_addressItem;
	m_addressItem = nullptr;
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
	destroyPopup();
	if (m_view)
		m_view->destroyPopup();
	__updateBasicInfoItem();
	if (on && m_pickers)
		m_pickers->endRingtonePicker();
	if (Elm_Object_Item* ringtone = m_genlistItems[INPUT_RINGTONE])
		elm_object_item_disabled_set(ringtone, on ? EINA_TRUE : EINA_FALSE);
	int book = m_inputData->getAddressbookId();
	if (CtInputFormModel::movesToPhoneStorage(on, m_inputData->getContactId() <= 0,
				!isEmpty(m_inputData->getAddressbookName()), book, m_inputData->checkAddressbookIsSimOrNot(book))) {
		m_inputData->setAddressbookInfo(0);
		updateAddrbookItem();
	}
}
