/*
 * Drives a contact create/edit page: it builds either a list form or a SIM form around a shared
 * CtInputData, saves it to the contacts database and decides how the page closes. The constructors
 * read the launch extras (type and number-changing alert) through CtInputCaller. onCreate builds
 * the layout and watches both SIM power keys, and onPushed adds Cancel/Done, the form and, for new
 * contacts, the storage question. A save branches on create versus edit and on SIM versus other
 * address books, replies to the caller, then pops, pushes a detail view, launches another app or
 * waits for the keypad to go down. Popup and control callbacks hold a weak pointer to the m_alive
 * flag, which onDestroy clears, so late callbacks do nothing.
 */
#include "CtInputView.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtDataTextRules.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtContactsAgentMgr.h"
#include "CtDllViewFactory.h"
#include "CtEditTabView.h"
#include "CtEsuAgentMgr.h"
#include "CtInputData.h"
#include "CtInputStorageQuestion.h"
#include "CtInputViewControl.h"
#include "WGenlistItem.h"  // before the SIM control, which uses it
#include "CtInputViewSimControl.h"
#include "CtRegistryMgr.h"
#include "CtScreens.h"
#include "CtSimMgr.h"
#include "CtThemeMgr.h"
#include "CtThread.h"
#include "WNaviframe.h"
#include "WPopup.h"

#include <app_control.h>
#include <app_preference.h>
#include <glib.h>
#include <ui-gadget.h>
#include <ui_extension.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <string>

namespace {

constexpr const char* kEdjFiles[] = {"contacts/contacts.edj", "contacts/detail_layout.edj"};
constexpr const char* kTextDomain = "contacts";
constexpr const char* kInputNaviItemKey = "input_navi_item";
constexpr const char* kBaseAddressbookKey = "input_base_addressbook";
constexpr const char* kSimPower1Key = "db/telephony/sim_power_state1";
constexpr const char* kSimPower2Key = "db/telephony/sim_power_state2";
constexpr const char* kDetailsAppId = "contacts-details";
// Seconds between sending the details launch request and popping this page.
constexpr double kDetailsLaunchCloseDelay = 2.0;
constexpr int kTypePictureCrop = 41;
constexpr int kTypePrimaryEdit = 112;
constexpr int kTypeEmergency = 126;
constexpr int kTypeSimEmail1 = 22;
constexpr int kTypeSimEmail2 = 123;

// A decimal launch type; anything else (absent, text, out of range) is none.
int parseInputType(const char* text)
{
	// Null and empty text both mean no type, the same as a missing extra.
	if (!text || !*text)
		return -1;
	// strtol reports overflow only through errno, so a stale ERANGE left by an earlier call must
	// not be read as this one's.
	errno = 0;
	char* end = nullptr;
	long value = strtol(text, &end, 10);
	// Rejects anything but a whole decimal number: "12x" leaves end on 'x', and "abc" leaves end
	// at text. Where long is wider than int, "3000000000" parses but exceeds INT_MAX, so it is
	// refused too.
	if (errno == ERANGE || end == text || *end || value > INT_MAX || value < INT_MIN) {
		WERROR("bad type : %.32s", text);
		return -1;
	}
	return static_cast<int>(value);
}

// The toolkit composes popup titles in fixed buffers and aborts on very long
// ones: texts of a request are made valid UTF-8 and cut before they are shown.
constexpr glong kShownRequestTextCharacters = 256;

std::string shownMarkup(const std::string& text)
{
	gchar* valid = g_utf8_make_valid(text.c_str(), -1);
	// Offsets count characters, not bytes. A 300-character text keeps its first 256 characters,
	// and a 10-character text keeps all 10 because of the min.
	gchar* cut = g_utf8_substring(valid, 0, std::min(g_utf8_strlen(valid, -1), kShownRequestTextCharacters));
	std::string markup = ctCommonUtf8ToMarkup(cut);
	g_free(cut);
	g_free(valid);
	return markup;
}

bool isSimName(const std::string& name)
{
	// Only these exact names count as SIM storage, so "sim" or "SIM3" fall through to the ordinary
	// address-book path.
	return name == "SIM" || name == "SIM1" || name == "SIM2";
}

int personIdOfContact(int contactId)
{
	// Ids below 1 (no contact stored) give 0 without touching the database.
	if (contactId < 1)
		return 0;
	contacts_record_h contact = nullptr;
	int err = contacts_db_get_record(_contacts_contact._uri, contactId, &contact);
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_db_get_record() Failed(%d)", err);
		return 0;
	}
	int personId = 0;
	contacts_record_get_int(contact, _contacts_contact.person_id, &personId);
	// The record is fetched only to read the person id, so it is destroyed with its children right
	// away.
	contacts_record_destroy(contact, true);
	return personId;
}

void storeBaseAddressbook(const char* name)
{
	// A null name stores the phone address book name, so the preference never gets a null.
	int err = preference_set_string(kBaseAddressbookKey, name ? name : PHONE_ADDRESSBOOK_NAME);
	if (err != PREFERENCE_ERROR_NONE)
		WWARNING("preference_set_string() Failed(%d)", err);
}

} // namespace

CtInputView::CtInputView(contacts_record_h record)
{
	WENTER();
	m_data = std::make_shared<CtInputData>(record);
	__initialize(nullptr);
}

CtInputView::CtInputView(contacts_record_h record, CtEditTabView* host)
{
	WENTER();
	m_tabHost = host;
	m_data = std::make_shared<CtInputData>(record);
	__initialize(nullptr);
}

CtInputView::CtInputView(contacts_record_h record, CtLaunchRequest* request)
{
	WENTER();
	// Without an app control, the data is built from the record alone, and the request only feeds
	// __initialize.
	if (request && request->appControl)
		m_data = std::make_shared<CtInputData>(record, request->appControl);
	else
		m_data = std::make_shared<CtInputData>(record);
	__initialize(request);
	// Only this constructor trims the SIM email, because only here do a given record and a launch
	// type meet.
	__trimSimEmail();
}

CtInputView::CtInputView(CtLaunchRequest* request)
{
	WENTER();
	m_data = std::make_shared<CtInputData>(nullptr, request ? request->appControl : nullptr);
	__initialize(request);
}

CtInputView::~CtInputView()
{
	WENTER();
	// The temporary file is unlinked only if one was recorded.
	if (!m_tempFile.empty())
		ctCommonUnlinkFile(m_tempFile.c_str());
	ContactsAppControlLauncher::getInstance()->terminate();
	// The worker handle is released before the detach below, so the view is marked gone and
	// detached even if the worker is still attaching.
	m_simThread.reset();
	__detachFromSim();
	// Unregistering happens only if onCreate registered, so a view destroyed before creation does
	// not touch the registry.
	if (m_listensToSimPower) {
		CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(kSimPower1Key, __simPowerChangedCb, this);
		CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(kSimPower2Key, __simPowerChangedCb, this);
	}
	if (m_data)
		m_data->detachListener();
	m_data.reset();
}

void CtInputView::__initialize(CtLaunchRequest* request)
{
	// A fresh flag that callbacks observe through weak pointers; onDestroy sets it false.
	m_alive = std::make_shared<bool>(true);
	m_request = request;
	m_caller = CtInputCaller(request);
	m_storageId = m_data->getAddressbookId();
	// Contact ids below 1 mean the record is not yet stored, so the page creates rather than
	// edits.
	m_isCreateMode = m_data->getContactId() < 1;
	__readRequest();
	// A picture-crop launch aimed at a SIM address book is moved to address book id 0, and the id
	// is read back from the data rather than assumed.
	if (m_inputType == kTypePictureCrop && m_data->checkAddressbookIsSimOrNot(m_storageId)) {
		m_data->setAddressbookInfo(0);
		m_storageId = m_data->getAddressbookId();
	}
}

void CtInputView::__readRequest()
{
	// Defaults are set before the early return, so a request without an app control leaves no type
	// and no alert.
	m_inputType = -1;
	m_numberAlert = false;
	if (!m_request || !m_request->appControl)
		return;
	m_inputType = parseInputType(m_caller.readExtra("type").c_str());
	// Only the exact text "1" turns the alert on.
	m_numberAlert = m_caller.readExtra("number_changing_alert") == "1";
}

void CtInputView::__trimSimEmail()
{
	if (m_inputType != kTypeSimEmail2 && m_inputType != kTypeSimEmail1)
		return;
	// Trims only when storage is SIM and the SIM has no unused email field left. A SIM with one
	// free email slot keeps the typed email.
	if (!m_data->checkAddressbookIsSimOrNot(m_storageId) || m_data->getSimUnusedFieldCount(CONTACTS_SIM_FIELD_EMAIL) >= 1)
		return;
	auto* inputData = static_cast<CtInputData*>(m_data.get());
	contacts_record_h email = nullptr;
	contacts_record_h contact = inputData->getContactRecord();
	if (contacts_record_get_child_record_at_p(contact, _contacts_contact.email, 0, &email) != CONTACTS_ERROR_NONE || !email)
		return;
	// The first email is destroyed only after its removal succeeds, so a record that still holds
	// it never points at freed memory.
	if (contacts_record_remove_child_record(contact, _contacts_contact.email, email) == CONTACTS_ERROR_NONE)
		contacts_record_destroy(email, true);
}

const char* CtInputView::getClassName()
{
	return "CtInputView";
}

Evas_Object* CtInputView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	m_layout = createBaseLayout(parent, nullptr, nullptr);
	WPRET_VM(!m_layout, nullptr, "createBaseLayout() failed");
	__addExtensionThemes();
	CtThemeMgr::getInstance()->setObjectTheme(m_layout);
	// Both SIM slots' power keys are watched; __onSimPowerChanged reacts only to the key matching
	// the data's SIM number.
	CtRegistryMgr::getInstance()->registerVconfChangedCb(kSimPower1Key, __simPowerChangedCb, this);
	CtRegistryMgr::getInstance()->registerVconfChangedCb(kSimPower2Key, __simPowerChangedCb, this);
	// Tells the destructor that the two callbacks need unregistering.
	m_listensToSimPower = true;
	return m_layout;
}

void CtInputView::resetTheme()
{
	// Extension themes are re-added before the theme is reapplied to the layout, which may be
	// absent if onCreate failed.
	__addExtensionThemes();
	if (m_layout)
		CtThemeMgr::getInstance()->setObjectTheme(m_layout);
}

void CtInputView::__addExtensionThemes()
{
	for (const char* edj : kEdjFiles) {
		std::string path;
		ContactsCommon::getAppEdjePath(edj, path, true);
		CtThemeMgr::getInstance()->addExtensionTheme(path.c_str());
	}
}

void CtInputView::__setTitleText()
{
	Elm_Object_Item* naviItem = getNaviItem();
	// A page hosted in an edit tab leaves the title to its host.
	if (!naviItem || m_tabHost)
		return;
	const char* title = m_isCreateMode ? "IDS_PB_BUTTON_CREATE_ABB2" : "IDS_PB_OPT_EDIT";
	elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(title));
}

void CtInputView::onDestroy()
{
	WENTER();
	// Removes the navi item that __closeAfterCreate may have stored on the naviframe.
	if (m_naviframeObj)
		evas_object_data_del(m_naviframeObj, kInputNaviItemKey);
	m_storageQuestion.reset();
	// Cancels a pending delayed popOut from __launchDetailsApp so it cannot fire on a destroyed
	// view.
	app_assist::WUiTimer::destroy(m_detailTimer);
	// The flag below is cleared after the detach, so popup and control callbacks that run later
	// find it false and return.
	__detachFromSim();
	*m_alive = false;
}

void CtInputView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	// The naviframe object is captured first because the title buttons parent to it.
	if (app_assist::WNaviframe* naviframe = getNaviframe())
		m_naviframeObj = naviframe->getEvasObj();
	__createTitleButtons(naviItem);
	__setTitleText();
	// The form is built before the listener is attached, so database callbacks find a control to
	// query.
	createInputViewControl(m_layout, m_data->checkAddressbookIsSimOrNot(m_storageId));
	m_isContentMade = true;
	// New contacts get the storage question unless it was answered before or the launch type is
	// the emergency one.
	if (m_isCreateMode && !CtInputStorageQuestion::isAnswered() && m_inputType != kTypeEmergency)
		__askForStorage();
	m_data->attachListener(this);
	if (m_numberAlert)
		__showNumberChangingAlert();
}

void CtInputView::__createTitleButtons(Elm_Object_Item* naviItem)
{
	WPRET_M(!naviItem, "naviItem is nullptr");
	Evas_Object* parent = m_naviframeObj ? m_naviframeObj : m_layout;
	m_doneButton = ctCommonSetTitleCancelDone(naviItem, parent, __cancelCb, __saveCb, this, &m_cancelButton);
	// In create mode, Done stays disabled until the form reports content through updateSaveBtn.
	if (m_isCreateMode)
		elm_object_disabled_set(m_doneButton, EINA_TRUE);
}

void CtInputView::__askForStorage()
{
	// The question receives three callbacks: one reading the current storage id, one applying a
	// chosen id, and one resetting the data and m_storageId to address book 0.
	m_storageQuestion = std::make_unique<CtInputStorageQuestion>(this, m_inputType,
		[this] { return m_storageId; },
		[this](int storageId) { __applyStorage(storageId); },
		[this] {
			m_data->setAddressbookInfo(0);
			m_storageId = 0;
		});
	m_storageQuestion->askSoon();
}

void CtInputView::__applyStorage(int storageId)
{
	// A chosen storage also records that the storage popup should not be shown again.
	m_data->setPreferenceHideStoragePopup(true);
	m_data->setAddressbookInfo(storageId);
	m_storageId = m_data->getAddressbookId();
	// A SIM choice rebuilds the form as the SIM form. Any other choice keeps the current form and
	// opens the create keypad on it.
	if (m_data->checkAddressbookIsSimOrNot(m_storageId))
		createInputViewControl(m_layout, true);
	else
		__controlShowCreateKeypad();
	destroyPopup();
}

// The worker may still be attaching when the view goes: the view marks
// itself gone before it detaches, and a worker that attached and then finds
// the mark takes the attachment back. (No lock: the attachment may wait for
// the main loop, which may be in the view's destructor.)
struct CtInputView::SimAttachment {
	// Shared between the view and its worker, so it outlives the view; atomic because the worker
	// reads it on another thread.
	std::atomic<bool> viewAlive{true};
};

void CtInputView::__attachToSimInThread()
{
	// Returns if a worker is running or an attachment was already made, so no second worker is
	// started.
	if (m_simThread || m_simAttachment)
		return;
	m_simAttachment = std::make_shared<SimAttachment>();
	// The worker captures its own copy of the shared flag, so it can still read it after the view
	// is gone.
	std::shared_ptr<SimAttachment> attachment = m_simAttachment;
	CtSimListener* listener = this;
	m_simThread = std::make_unique<CtThread>([attachment, listener] {
		// The flag is checked before and after attaching. A view that went away during the attach
		// has already run its own detach, so the worker undoes its late attach.
		if (!attachment->viewAlive)
			return;
		CtSimMgr::getInstance()->attach(listener);
		if (!attachment->viewAlive)
			CtSimMgr::getInstance()->detach(listener);
	}, [this] {
		// When the worker finishes, its handle is dropped so the view no longer counts it as
		// running.
		m_simThread.reset();
	});
	if (!m_simThread->start()) {
		WERROR("CtThread start failed");
		m_simThread.reset();
		// If no thread could start, the view attaches on the calling thread instead.
		CtSimMgr::getInstance()->attach(this);
	}
}

void CtInputView::__detachFromSim()
{
	// The flag is cleared before detaching, so a worker that attaches after this detach sees it
	// and detaches itself.
	if (m_simAttachment)
		m_simAttachment->viewAlive = false;
	CtSimMgr::getInstance()->detach(this);
}

void CtInputView::__showNumberChangingAlert()
{
	// Every caller-supplied text passes through shownMarkup, so each is valid UTF-8 and at most
	// 256 characters.
	std::string name = shownMarkup(m_caller.readExtra("name"));
	// A missing or empty name extra gives a fixed title instead of an empty one.
	if (name.empty())
		name = "Profile sharing";
	std::string text = "This contact's mobile phone number has changed from "
		+ shownMarkup(m_caller.readExtra("previous_number")) + " to " + shownMarkup(m_caller.readExtra("new_number"))
		+ ". Tap Update to change number.";
	auto* popup = new app_assist::WPopup();
	popup->setTitle(name.c_str());
	popup->setContent(text.c_str());
	popup->addButton("Ok", [](bool*) {});
	attachPopup(popup);
}

void CtInputView::createInputViewControl(Evas_Object* layout, bool sim)
{
	WENTER();
	WPRET_M(!layout, "layout is nullptr");
	// The previous form is deleted, not just unset, so switching between the list and SIM forms
	// leaves no stale widget.
	if (Evas_Object* old = elm_object_part_content_unset(layout, "elm.swallow.content"))
		evas_object_del(old);
	// The white background is added only once; later rebuilds find it and keep it.
	if (!elm_object_part_content_get(layout, "elm.swallow.bg")) {
		Evas_Object* white = evas_object_rectangle_add(evas_object_evas_get(layout));
		evas_object_color_set(white, 255, 255, 255, 255);
		elm_object_part_content_set(layout, "elm.swallow.bg", white);
	}
	// Both weak references are cleared, so whichever control __createControl makes is the only one
	// found by the lookups.
	m_control.reset();
	m_simControl.reset();
	m_storageId = m_data->getAddressbookId();
	__createControl(layout, sim);
	// The SIM manager is attached only for a SIM form on an already created view.
	if (sim && isCreated())
		__attachToSimInThread();
}

app_assist::WControl* CtInputView::getInputControl() const
{
	// The list control wins if both somehow exist.
	if (auto control = m_control.lock())
		return control.get();
	if (auto control = m_simControl.lock())
		return control.get();
	return nullptr;
}

void CtInputView::updateSaveBtn(bool disabled)
{
	// Inside an edit tab, the host owns the save button, so the state is forwarded.
	if (m_tabHost) {
		m_tabHost->updateSaveBtn(disabled);
		return;
	}
	if (m_doneButton)
		elm_object_disabled_set(m_doneButton, disabled ? EINA_TRUE : EINA_FALSE);
}

void CtInputView::focusOnSaveBtn()
{
	if (m_doneButton)
		elm_object_focus_set(m_doneButton, EINA_TRUE);
}

void CtInputView::setSipStatus(bool shown)
{
	m_isSipShown = shown;
}

void CtInputView::setNeedDiscardPopup(bool need)
{
	m_needDiscardPopup = need;
}

void CtInputView::showDiscardPopup()
{
	WENTER();
	// Open type selectors are closed first, so they do not stay over the popup.
	__closeTypeSelectors();
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable(kTextDomain);
	popup->setTitle("IDS_PB_HEADER_DISCARD_CHANGES_ABB");
	popup->setContent("IDS_PB_POP_ALL_CHANGES_WILL_BE_DISCARDED");
	popup->addButton("IDS_PB_BUTTON_CANCEL", [](bool*) {});
	std::weak_ptr<bool> alive = m_alive;
	popup->addButton("IDS_PB_BUTTON_DISCARD_ABB", [this, alive](bool*) {
		auto isAlive = alive.lock();
		// A press after the view is destroyed, or after onDestroy, does nothing.
		if (!isAlive || !*isAlive)
			return;
		// Set before popOut, so onPop lets the page go without asking again.
		m_leaveWithoutAsking = true;
		if (m_cancelButton)
			elm_object_focus_set(m_cancelButton, EINA_TRUE);
		popOut();
	});
	attachPopup(popup);
}

void CtInputView::createEditSubViewContent()
{
	// Runs at most once: the tab host may call it repeatedly, and onPushed also sets the flag.
	if (m_isContentMade)
		return;
	m_isContentMade = true;
	createInputViewControl(m_layout, m_data->checkAddressbookIsSimOrNot(m_storageId));
	m_data->attachListener(this);
}

void CtInputView::getChangedForEditTabSubView(bool* changed)
{
	WPRET_M(!changed, "Invalid param : changed");
	// Without a control, the caller's initial value is left as it was.
	if (getInputControl())
		*changed = __controlIsChanged();
}

void CtInputView::getEmptyForEditTabSubView(bool* empty)
{
	WPRET_M(!empty, "Invalid param : empty");
	if (getInputControl())
		*empty = __controlIsEmpty();
}

bool CtInputView::checkEmergencyForEditTabSubView()
{
	return __passEmergencyCheck();
}

bool CtInputView::saveContactForEditTabSubView()
{
	WENTER();
	__closeTypeSelectors();
	const char* storageName = m_data->getAddressbookName();
	// With no address book name, nothing is written and the call counts as success.
	if (!storageName || !*storageName)
		return true;
	int err = CONTACTS_ERROR_NONE;
	bool empty = false;
	getEmptyForEditTabSubView(&empty);
	// An emptied form deletes the stored contact instead of saving an empty one.
	if (empty)
		err = contacts_db_delete_record(_contacts_contact._uri, m_data->getContactId());
	else
		err = m_data->updateContact();
	if (err != CONTACTS_ERROR_NONE) {
		WERROR("update failed %d", err);
		// The ui-gadget caller gets "0", and false tells the tab host to keep the page.
		m_caller.sendUgResult("is_success", "0");
		// The page keeps what was typed, for another try.
		ctCommonPostNotice(err == CONTACTS_ERROR_FILE_NO_SPACE ? "IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE" : "IDS_PB_POP_FAILED");
		return false;
	}
	// The Easy Sign-up sync runs only when that CSC feature is on, using the saved person id.
	if (CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
		CtContactsAgentMgr::getInstance()->syncDataStart(m_data->getPersonId());
	m_caller.sendUgResult("is_success", "1");
	m_isSaved = true;
	return true;
}

// Save.

void CtInputView::__save()
{
	WENTER();
	// Ignored once a close is under way, so a second Done tap cannot save twice.
	if (m_isClosing)
		return;
	__closeTypeSelectors();
	const char* name = m_data->getAddressbookName();
	// A null name becomes empty, which both save paths treat as nothing to write.
	std::string storageName = name ? name : "";
	if (m_isCreateMode)
		__saveInCreateMode(storageName);
	else
		__saveInEditMode(storageName);
}

void CtInputView::__saveInEditMode(const std::string& storageName)
{
	int err = CONTACTS_ERROR_NONE;
	// An empty storage name skips the write, so err stays NONE and the edit is reported as a
	// success.
	if (!storageName.empty()) {
		if (isSimName(storageName)) {
			// The SIM form first copies its name fields into the record, then the SIM update runs.
			__controlUpdateNameRecordForSim();
			err = m_data->updateSIMContact();
		} else {
			// A failed emergency check returns without replying, and the notice is already posted.
			if (!__passEmergencyCheck())
				return;
			err = m_data->updateContact();
		}
	}
	bool success = err == CONTACTS_ERROR_NONE;
	if (success) {
		if (CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
			CtContactsAgentMgr::getInstance()->syncDataStart(m_data->getPersonId());
	} else {
		WERROR("update failed %d", err);
		ctCommonPostNotice(err == CONTACTS_ERROR_FILE_NO_SPACE ? "IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE" : "IDS_PB_POP_FAILED");
	}
	// The caller is told the outcome before any close, whether or not the save succeeded.
	m_caller.replyEdit(success, m_data->getPersonId());
	// A launched page closes even after a failure; only a page opened inside the app stays for
	// another try.
	if (!success && !m_request) {
		// What was typed stays on screen: the user may try again.
		return;
	}
	m_isSaved = true;
	__closeAfterEdit();
}

void CtInputView::__saveInCreateMode(const std::string& storageName)
{
	// Guards against a second create after a successful or final one, for example from a queued
	// "save anyway" idler.
	if (m_isSaved)
		return;
	// The duplicate-name question is skipped once the user chose "save anyway", until an emergency
	// failure resets that choice.
	if (!m_nameCheckPassed && __isNameInUse()) {
		__showNameInUsePopup();
		return;
	}
	int err = CONTACTS_ERROR_NONE;
	int contactId = 0;
	if (!storageName.empty()) {
		if (isSimName(storageName)) {
			bool ready = false;
			// SIM2 maps to slot 1; every other SIM name maps to slot 0.
			contacts_sim_is_ready(storageName == "SIM2" ? 1 : 0, &ready);
			if (!ready) {
				ctCommonPostNotice("IDS_PB_BODY_SIM_CARD_INITIALISING_ING");
				return;
			}
			// No unused name field means the SIM cannot hold another contact.
			if (m_data->getSimUnusedFieldCount(CONTACTS_SIM_FIELD_NAME) < 1) {
				ctCommonPostNotice("IDS_PB_POP_SIM_MEMROY_FULL");
				return;
			}
			__controlUpdateNameRecordForSim();
			err = m_data->insertSIMContact(&contactId);
			if (err == CONTACTS_ERROR_NONE)
				CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_CONTACT_LIST_CHANGED, 0);
		} else {
			if (!__passEmergencyCheck())
				return;
			// A positive EAS default group for this storage is added to the record before insert;
			// 0 or below adds none.
			int groupId = ctCommonGetEasDefaultGroupId(m_storageId);
			if (groupId > 0)
				m_data->addGroupRelation(groupId);
			err = m_data->insertContact(&contactId);
			if (err == CONTACTS_ERROR_NONE) {
				CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_CONTACT_LIST_CHANGED, 0);
				if (CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
					CtContactsAgentMgr::getInstance()->syncDataStart(personIdOfContact(contactId));
			}
		}
	}
	if (err != CONTACTS_ERROR_NONE) {
		WERROR("insert failed %d", err);
		ctCommonPostNotice(err == CONTACTS_ERROR_FILE_NO_SPACE ? "IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE" : "IDS_PB_POP_FAILED");
		// Replies with failure and person id 0.
		m_caller.replyCreate(false, 0);
		if (!m_request)
			return;   // the form stays, with what was typed, for another try
		// A launched page is marked saved even on failure, so onPop lets it close instead of
		// asking.
		m_isSaved = true;
		__popOutOrWaitForKeypad();
		return;
	}
	int personId = personIdOfContact(contactId);
	// Picture-crop launches never get the emergency record, and __addPrimaryContact further limits
	// it to the emergency type.
	if (m_request && m_inputType != kTypePictureCrop)
		__addPrimaryContact(contactId);
	m_caller.replyCreate(true, personId);
	// The address book used becomes the base one for the next create. The name returned is freed
	// here.
	char* bookName = ctCommonGetAddressBookName(m_data->getAddressbookId());
	storeBaseAddressbook(bookName);
	free(bookName);
	m_isSaved = true;
	__closeAfterCreate(personId);
}

bool CtInputView::__isNameInUse()
{
	std::string fullName = m_data->getFullName();
	// A nameless contact is never reported as a duplicate.
	if (fullName.empty())
		return false;
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	int count = 0;
	if (contacts_query_create(_contacts_contact._uri, &query) != CONTACTS_ERROR_NONE)
		return false;
	if (contacts_filter_create(_contacts_contact._uri, &filter) == CONTACTS_ERROR_NONE) {
		// Exact match only: "Anna" does not match "anna" or "Anna B".
		contacts_filter_add_str(filter, _contacts_contact.display_name, CONTACTS_MATCH_EXACTLY, fullName.c_str());
		contacts_query_set_filter(query, filter);
		int err = contacts_db_get_count_with_query(query, &count);
		if (err != CONTACTS_ERROR_NONE)
			WWARNING("contacts_db_get_count_with_query() Failed(%d)", err);
		contacts_filter_destroy(filter);
	}
	contacts_query_destroy(query);
	return count > 0;
}

bool CtInputView::__passEmergencyCheck()
{
	// Passes when no list form exists (SIM form) or when the control's emergency check passes.
	if (!m_control.lock() || __controlCheckEmergencyGroup())
		return true;
	// Resets the name override, so the next save asks about a duplicate name again.
	m_nameCheckPassed = false;
	destroyPopup();
	ctCommonPostNotice("IDS_PB_TPOP_UNABLE_TO_SAVE_CONTACT_AS_EMERGENCY_CONTACT_NO_PHONE_NUMBER_ENTERED");
	return false;
}

void CtInputView::__addPrimaryContact(int contactId)
{
	// Only the emergency launch type adds an emergency record.
	if (m_inputType != kTypeEmergency)
		return;
	contacts_record_h contact = nullptr;
	int err = contacts_db_get_record(_contacts_contact._uri, contactId, &contact);
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_db_get_record() Failed(%d)", err);
		return;
	}
	int personId = 0;
	int numberId = 0;
	contacts_record_get_int(contact, _contacts_contact.person_id, &personId);
	contacts_record_h number = nullptr;
	// Only the first phone number is used. With none, the number id stays 0.
	if (contacts_record_get_child_record_at_p(contact, _contacts_contact.number, 0, &number) == CONTACTS_ERROR_NONE && number)
		contacts_record_get_int(number, _contacts_number.id, &numberId);
	// Person and number ids are copied out before the record is destroyed.
	contacts_record_destroy(contact, true);

	contacts_record_h emergency = nullptr;
	if (contacts_record_create(_contacts_emergency._uri, &emergency) != CONTACTS_ERROR_NONE)
		return;
	contacts_record_set_int(emergency, _contacts_emergency.person_id, personId);
	contacts_record_set_int(emergency, _contacts_emergency.number_id, numberId);
	// The emergency record is written with person, first number and value 1. A failed insert is
	// only logged; the created contact stays.
	contacts_record_set_int(emergency, _contacts_emergency.value, 1);
	int id = 0;
	err = contacts_db_insert_record(emergency, &id);
	if (err != CONTACTS_ERROR_NONE)
		WWARNING("contacts_db_insert_record() Failed(%d)", err);
	contacts_record_destroy(emergency, true);
}

void CtInputView::__closeAfterEdit()
{
	__popOutOrWaitForKeypad();
}

void CtInputView::__popOutOrWaitForKeypad()
{
	if (m_isSipShown) {
		// With the keypad up, the page only hides it; __onKeypadDown pops once it is down.
		m_isClosing = true;
		m_closeAfterKeypad = true;
		__controlHideInputPanel();
		return;
	}
	m_isClosing = true;
	popOut();
}

void CtInputView::__closeAfterCreate(int personId)
{
	// Kept for __onImageCropReply, which sets the picture on this person's contacts.
	m_savedPersonId = personId;
	if (!m_request) {
		if (m_naviframeObj)
			evas_object_data_set(m_naviframeObj, kInputNaviItemKey, getNaviItem());
		__pushDetailView(personId);
		return;
	}
	// Launch extras are checked in order: show_detail "true" wins over the picture-crop type.
	// Otherwise the page just closes.
	if (m_caller.readExtra("show_detail") == "true") {
		__launchDetailsApp(personId);
		return;
	}
	if (m_inputType == kTypePictureCrop) {
		__launchImageCrop();
		return;
	}
	__popOutOrWaitForKeypad();
}

void CtInputView::__pushDetailView(int personId)
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	// Without a naviframe or a valid person id, there is no detail to show, so the page closes.
	if (!naviframe || personId < 1) {
		__popOutOrWaitForKeypad();
		return;
	}
	// Marked closing so saves, SIM power changes and database changes are ignored while the detail
	// view is pushed.
	m_isClosing = true;
	naviframe->push(CtScreens::personDetail(personId));
}

void CtInputView::__launchDetailsApp(int personId)
{
	app_control_h launch = nullptr;
	if (app_control_create(&launch) == APP_CONTROL_ERROR_NONE) {
		app_control_set_operation(launch, APP_CONTROL_OPERATION_DEFAULT);
		app_control_set_app_id(launch, kDetailsAppId);
		app_control_add_extra_data(launch, "person_id", std::to_string(personId).c_str());
		app_control_add_extra_data(launch, "type", "100");
		ContactsAppControlLauncher::getInstance()->sendLaunchRequest(launch);
		app_control_destroy(launch);
	}
	// The close is scheduled even if the launch request could not be created, so the page always
	// leaves after the delay.
	m_isClosing = true;
	// The timer handle is kept so onDestroy can cancel it.
	m_detailTimer = app_assist::WUiTimer::addTimer(kDetailsLaunchCloseDelay, [this](void*) {
		popOut();
		return false;
	}, nullptr, this);
}

void CtInputView::__launchImageCrop()
{
	app_control_h launch = nullptr;
	// If no request can be made, the page closes as it would without cropping.
	if (app_control_create(&launch) != APP_CONTROL_ERROR_NONE) {
		__popOutOrWaitForKeypad();
		return;
	}
	app_control_set_operation(launch, APP_CONTROL_OPERATION_DEFAULT);
	app_control_set_app_id(launch, IMAGE_VIEWER_APP_ID);
	app_control_set_launch_mode(launch, APP_CONTROL_LAUNCH_MODE_GROUP);
	app_control_add_extra_data(launch, "Path", m_caller.readExtra("ct_path").c_str());
	app_control_add_extra_data(launch, "View Mode", "SETAS");
	app_control_add_extra_data(launch, "Setas type", "CallerID");
	app_control_add_extra_data(launch, "Area Size", "100");
	app_control_add_extra_data(launch, "Resolution", "480x480");
	m_isClosing = true;
	// The reply callback gets this view as its data pointer and hands the reply back to it.
	bool sent = ContactsAppControlLauncher::getInstance()->sendLaunchRequest(launch,
		[](app_control_h, app_control_h reply, app_control_result_e, void* data) {
			static_cast<CtInputView*>(data)->__onImageCropReply(reply);
		}, this, getEvasObj());
	app_control_destroy(launch);
	if (!sent)
		popOut();
}

void CtInputView::__onImageCropReply(app_control_h reply)
{
	char** paths = nullptr;
	int count = 0;
	// A failed or empty reply leaves count at 0 and paths null, so nothing is updated and the
	// cleanup loop below does nothing.
	if (reply && app_control_get_extra_data_array(reply, APP_CONTROL_DATA_SELECTED, &paths, &count) == APP_CONTROL_ERROR_NONE
			&& count > 0 && paths[0] && *paths[0]) {
		// INT_MAX sets no practical limit: every writable contact of the saved person gets the
		// picture.
		Eina_List* contacts = ctCommonGetWritableContactList(m_savedPersonId, INT_MAX);
		Eina_List* l = nullptr;
		void* item = nullptr;
		EINA_LIST_FOREACH(contacts, l, item) {
			auto contact = static_cast<contacts_record_h>(item);
			contacts_record_h image = nullptr;
			if (contacts_record_get_child_record_at_p(contact, _contacts_contact.image, 0, &image) != CONTACTS_ERROR_NONE
					|| !image) {
				// A contact without an image gets a new image child; if that cannot be made, the
				// contact is skipped.
				if (contacts_record_create(_contacts_image._uri, &image) != CONTACTS_ERROR_NONE)
					continue;
				contacts_record_add_child_record(contact, _contacts_contact.image, image);
			}
			contacts_record_set_str(image, _contacts_image.path, paths[0]);
			int err = contacts_db_update_record(contact);
			if (err != CONTACTS_ERROR_NONE)
				WWARNING("contacts_db_update_record() Failed(%d)", err);
		}
		ctCommonDestroyRecordList(contacts);
	}
	// Each returned path and the array itself are freed, as app_control requires of array extras.
	for (int i = 0; i < count; ++i)
		free(paths[i]);
	free(paths);
	// The page closes whether or not any picture was set.
	popOut();
}

// Leaving.

bool CtInputView::onPop()
{
	WENTER();
	bool empty = false;
	bool changed = false;
	__readEmptyAndChanged(&empty, &changed);
	// A saved page opened as a ui-gadget by any caller but the details app destroys the gadget and
	// blocks the pop. Otherwise the pop goes ahead unless it is waiting for the keypad.
	if (m_isSaved) {
		if (m_request && m_request->ug && (!m_request->callerAppId || strcmp(m_request->callerAppId, kDetailsAppId) != 0)) {
			ug_destroy_me(m_request->ug);
			return false;
		}
		return !m_closeAfterKeypad;
	}
	// Nothing to lose: the discard was already confirmed, or a new contact was left empty.
	if (m_leaveWithoutAsking || (m_isCreateMode && empty)) {
		__closeTypeSelectors();
		return true;
	}
	bool asks = false;
	// A page opened inside the app in create mode asks whenever something was typed; in edit mode
	// it asks only on a change. Launched pages ask only on a change.
	if (!m_request || (!m_request->ug && !m_request->appControl))
		asks = m_isCreateMode ? !empty : changed;
	else
		asks = changed;
	if (!asks)
		return true;
	// With the keypad up, the popup waits until __onKeypadDown reports it is down.
	if (m_isSipShown) {
		m_needDiscardPopup = true;
		__controlHideInputPanel();
	} else {
		showDiscardPopup();
	}
	return false;
}

void CtInputView::__readEmptyAndChanged(bool* empty, bool* changed)
{
	*empty = __controlIsEmpty();
	*changed = __controlIsChanged();
}

void CtInputView::__onKeypadDown()
{
	// A pending close takes precedence over a pending discard popup.
	m_isSipShown = false;
	if (m_closeAfterKeypad) {
		m_closeAfterKeypad = false;
		popOut();
		return;
	}
	if (m_needDiscardPopup) {
		m_needDiscardPopup = false;
		showDiscardPopup();
	}
}

void CtInputView::onTabSelect(Elm_Object_Item*)
{
	if (m_layout)
		elm_object_focus_set(m_layout, EINA_TRUE);
	destroyPopup();
	bool empty = false;
	getEmptyForEditTabSubView(&empty);
	// Entering the tab disables Save when the form is empty.
	updateSaveBtn(empty);
}

void CtInputView::onTabUnselect(Elm_Object_Item*)
{
	destroyPopup();
}

void CtInputView::onTabPop()
{
	__closeTypeSelectors();
}

void CtInputView::onDbChanged(const char* viewUri)
{
	WDEBUG("changed : %s", viewUri ? viewUri : "");
	// Changes caused by this page's own save or close are ignored.
	if (m_isClosing || m_isSaved)
		return;
	// A detail view below this page reacts to the change itself.
	if (__isAboveDetailView())
		return;
	// Only a deletion of the edited contact closes the page, without asking.
	if (!m_data->checkChangedTypeIsDeleted())
		return;
	m_leaveWithoutAsking = true;
	popOut();
}

void CtInputView::__onSimPowerChanged(const char* key)
{
	if (!key || m_isClosing)
		return;
	// SIM number 1 reacts only to the first key and 2 only to the second, so any other SIM number
	// never closes the page.
	int simNo = m_data->getSimNo();
	if ((simNo == 1 && strcmp(key, kSimPower1Key) == 0) || (simNo == 2 && strcmp(key, kSimPower2Key) == 0)) {
		// The phone address book becomes the base one before leaving, since the SIM storage is no
		// longer usable.
		storeBaseAddressbook(PHONE_ADDRESSBOOK_NAME);
		m_leaveWithoutAsking = true;
		popOut();
	}
}

void CtInputView::onSimChanged()
{
	__controlUpdateStorageRow();
}

void CtInputView::onLanguageChanged()
{
	destroyPopup();
	__setTitleText();
	__controlUpdateRealizedItems();
}

void CtInputView::__saveCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	static_cast<CtInputView*>(data)->__save();
}

void CtInputView::__cancelCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	auto* view = static_cast<CtInputView*>(data);
	// Only a launched page reports the cancel to its caller.
	if (view->m_request)
		view->m_caller.replyCancelled();
	// If a close is already under way, the reply is still sent but no second pop starts.
	if (!view->m_isClosing)
		view->popOut();
}

void CtInputView::__simPowerChangedCb(keynode_t* node, void* data)
{
	WHIT();
	WPRET_M(!data || !node, "Invalid param : data");
	// Forwards the changed key's name; the view compares it to the two SIM power keys.
	static_cast<CtInputView*>(data)->__onSimPowerChanged(vconf_keynode_get_name(node));
}

void CtInputView::__closeTypeSelectors()
{
	__controlCloseHoversel();
}

bool CtInputView::__isAboveDetailView()
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	Elm_Object_Item* naviItem = getNaviItem();
	if (!naviframe || !naviItem)
		return false;
	Elm_Object_Item* below = nullptr;
	// Walks the naviframe's items and remembers the item just before this page's item; for [A,
	// Detail, Input] it ends with Detail. The list is a copy and is freed.
	Eina_List* items = elm_naviframe_items_get(naviframe->getEvasObj());
	for (Eina_List* l = items; l; l = eina_list_next(l)) {
		if (eina_list_data_get(l) == naviItem)
			break;
		below = static_cast<Elm_Object_Item*>(eina_list_data_get(l));
	}
	eina_list_free(items);
	// A page at the bottom of the stack has nothing below it.
	if (!below)
		return false;
	auto* view = WView_getInstanceFromEvasObj(elm_object_item_content_get(below));
	// Matches by class name because the detail view type is not used directly here.
	return view && strcmp(view->getClassName(), "CtDetailView") == 0;
}

void CtInputView::__showNameInUsePopup()
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable(kTextDomain);
	popup->setTitle("IDS_PB_HEADER_NAME_ALREADY_IN_USE_ABB3");
	popup->setContent("IDS_PB_POP_A_CONTACT_WITH_THE_SAME_NAME_ALREADY_EXISTS_MSG");
	std::weak_ptr<bool> alive = m_alive;
	popup->addButton("IDS_PB_BUTTON_SAVE_ANYWAY_ABB2", [this, alive](bool*) {
		auto isAlive = alive.lock();
		if (!isAlive || !*isAlive)
			return;
		// Set before the idler so the re-run save skips the duplicate-name question.
		m_nameCheckPassed = true;
		// After the popup is gone: saving may push or pop views.
		app_assist::WUiTimer::addIdler([this](void*) {
			__save();
			return false;
		}, nullptr, this);
	});
	popup->addButton("IDS_PB_BUTTON_RENAME_ABB4", [this, alive](bool*) {
		auto isAlive = alive.lock();
		if (!isAlive || !*isAlive)
			return;
		// After the popup is gone: closing, it hands the focus back to what had it.
		app_assist::WUiTimer::addIdler([this](void*) {
			__controlFocusForRename();
			return false;
		}, nullptr, this);
	});
	attachPopup(popup);
}

void CtInputView::__editExistContact(contacts_record_h record)
{
	WENTER();
	WPRET_M(!record, "Invalid param : record");
	contacts_record_h picked = nullptr;
	// The record is cloned because the popup outlives this call, and the caller's record may not.
	if (contacts_record_clone(record, &picked) != CONTACTS_ERROR_NONE || !picked) {
		WWARNING("contacts_record_clone() Failed");
		return;
	}
	// The shared owner destroys the clone once the popup's callbacks are gone.
	auto owned = std::shared_ptr<std::remove_pointer_t<contacts_record_h>>(picked, [](contacts_record_h r) {
		if (r)
			contacts_record_destroy(r, true);
	});
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable(kTextDomain);
	popup->setTitle("IDS_KPD_OPT_UPDATE_CONTACT_ABB");
	popup->setContent("IDS_PB_POP_TAP_UPDATE_TO_EDIT_THE_EXISTING_INFO_FOR_THIS_CONTACT");
	popup->addButton("IDS_PB_BUTTON_CANCEL", [](bool*) {});
	std::weak_ptr<bool> alive = m_alive;
	popup->addButton("IDS_ST_BUTTON_UPDATE_ABB4", [this, alive, owned](bool*) {
		auto isAlive = alive.lock();
		if (!isAlive || !*isAlive)
			return;
		contacts_record_h contact = nullptr;
		// Each Update press clones again, so the idler gets its own record to hand over, and the
		// popup's clone stays intact.
		if (contacts_record_clone(owned.get(), &contact) == CONTACTS_ERROR_NONE && contact)
			app_assist::WUiTimer::addIdler([this, contact](void*) {
				__updateWithExistContact(contact);
				return false;
			}, nullptr, this);
	});
	popup->setOnBack([](bool*) {});
	attachPopup(popup);
}

namespace {

// Copies every child of `from` in the list `property` into `to`, as new
// children, leaving out rows the person left empty.
void copyChildren(contacts_record_h from, contacts_record_h to, unsigned int property)
{
	// A failed count leaves it at 0, so nothing is copied.
	int count = 0;
	contacts_record_get_child_record_count(from, property, &count);
	for (int i = 0; i < count; ++i) {
		contacts_record_h child = nullptr;
		if (contacts_record_get_child_record_at_p(from, property, i, &child) != CONTACTS_ERROR_NONE || !child)
			continue;
		if (CtDataTextRules::isEmptyRow(child))
			continue;
		contacts_record_h copy = nullptr;
		if (contacts_record_clone(child, &copy) != CONTACTS_ERROR_NONE || !copy)
			continue;
		// A clone that could not be added is destroyed, since no record holds it.
		if (contacts_record_add_child_record(to, property, copy) != CONTACTS_ERROR_NONE)
			contacts_record_destroy(copy, true);
	}
}

} // namespace

void CtInputView::__updateWithExistContact(contacts_record_h picked)
{
	WENTER();
	auto* inputData = static_cast<CtInputData*>(m_data.get());
	contacts_record_h current = inputData->getContactRecord();
	// The eight child lists typed into the form are appended to the picked contact, so the user's
	// entries survive the switch.
	const unsigned int kinds[] = { _contacts_contact.number, _contacts_contact.email, _contacts_contact.address,
		_contacts_contact.messenger, _contacts_contact.url, _contacts_contact.relationship, _contacts_contact.note,
		_contacts_contact.event };
	if (current) {
		for (unsigned int kind : kinds)
			copyChildren(current, picked, kind);
	}
	// Popups are closed only when a form exists.
	if (m_control.lock() || m_simControl.lock())
		destroyPopup();
	// The old data stops listening before it is replaced, so no callback reaches it afterwards.
	m_data->detachListener();
	m_data = std::make_shared<CtInputData>(picked);
	// The mode and storage are taken from the picked contact, usually an edit since it has a
	// stored id.
	m_isCreateMode = m_data->getContactId() < 1;
	m_storageId = m_data->getAddressbookId();
	createInputViewControl(m_layout, m_data->checkAddressbookIsSimOrNot(m_storageId));
	m_data->attachListener(this);
	__setTitleText();
	// Save is enabled at once, since the merged contact already has content.
	updateSaveBtn(false);
}

void CtInputView::__pushRelationshipPicker()
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe, "naviframe is nullptr");
	// Nothing is pushed if the factory yields no picker.
	if (app_assist::WView* picker = CtDllViewFactory::getInstance()->getCtListViewClassForRelationship())
		naviframe->push(picker);
}

// List control access.

CtInputViewControl* CtInputView::__control() const
{
	// Null when no list control exists or it has already gone.
	return static_cast<CtInputViewControl*>(m_control.lock().get());
}

CtInputViewSimControl* CtInputView::__simControl() const
{
	return static_cast<CtInputViewSimControl*>(m_simControl.lock().get());
}

void CtInputView::__createControl(Evas_Object* layout, bool sim)
{
	app_assist::WControl* control = nullptr;
	if (sim) {
		control = new CtInputViewSimControl(m_data, this);
		// On failure, the weak reference stays empty, so the lookups find no SIM form.
		if (!control->create(layout, nullptr)) {
			WERROR("SIM control not created");
			return;
		}
		m_simControl = control->getWeakPtr();
		elm_object_part_content_set(layout, "elm.swallow.content", control->getEvasObj());
		return;
	}
	std::weak_ptr<bool> alive = m_alive;
	control = new CtInputViewControl(m_data, this,
		[this, alive](contacts_record_h record) {
			if (auto isAlive = alive.lock(); isAlive && *isAlive)
				__editExistContact(record);
		},
		[this, alive] {
			if (auto isAlive = alive.lock(); isAlive && *isAlive)
				__pushRelationshipPicker();
		},
		[this, alive] {
			if (auto isAlive = alive.lock(); isAlive && *isAlive)
				__onKeypadDown();
		});
	// On failure, the weak reference stays empty, so the lookups find no list form.
	if (!control->create(layout, nullptr)) {
		WERROR("list control not created");
		return;
	}
	m_control = control->getWeakPtr();
	elm_object_part_content_set(layout, "elm.swallow.content", control->getEvasObj());
}

bool CtInputView::__controlIsEmpty()
{
	if (CtInputViewControl* control = __control())
		return control->__checkIsEmpty();
	if (CtInputViewSimControl* control = __simControl())
		return control->getIsEmpty();
	// No form counts as empty, so onPop lets a create page without a form close.
	return true;
}

bool CtInputView::__controlIsChanged()
{
	if (CtInputViewControl* control = __control())
		return control->getIsChanged();
	if (CtInputViewSimControl* control = __simControl())
		return control->getIsChanged();
	// No form counts as unchanged, so leaving asks nothing.
	return false;
}

bool CtInputView::__controlCheckEmergencyGroup()
{
	CtInputViewControl* control = __control();
	// The SIM form has no emergency group check, so it always passes.
	return !control || control->checkEmergencyGroup();
}

void CtInputView::__controlUpdateNameRecordForSim()
{
	// Only the SIM form keeps a separate name record to update.
	if (CtInputViewSimControl* control = __simControl())
		control->updateNameRecordForSim();
}

// The view waits for the keypad to go down before it leaves: the entry that
// holds it also gives up the focus, so the keypad cannot stay up.
void CtInputView::__controlHideInputPanel()
{
	if (CtInputViewControl* control = __control())
		control->hideInputPanel();
	// The focused widget under the layout gives up focus even when only the SIM form exists.
	if (Evas_Object* focused = m_layout ? elm_object_focused_object_get(m_layout) : nullptr)
		elm_object_focus_set(focused, EINA_FALSE);
}

void CtInputView::__controlShowCreateKeypad()
{
	// Only the list form has a create keypad to show.
	if (CtInputViewControl* control = __control())
		control->basicInfoItemShowCreateKeypad();
}

void CtInputView::__controlFocusForRename()
{
	if (CtInputViewControl* control = __control())
		control->focusForRename();
	else if (CtInputViewSimControl* control = __simControl())
		control->focusForRename();
}

void CtInputView::__controlCloseHoversel()
{
	// Only the list form has type selectors to close.
	if (CtInputViewControl* control = __control())
		control->closeHoversel();
}

void CtInputView::__controlUpdateStorageRow()
{
	// Only the SIM form shows a storage row that follows SIM changes.
	if (CtInputViewSimControl* control = __simControl())
		control->updateAddrBookItem();
}

void CtInputView::__controlUpdateRealizedItems()
{
	// The SIM form has no such method, so its list in the content part is updated directly.
	if (CtInputViewControl* control = __control())
		control->updateRealizedItems();
	else if (Evas_Object* genlist = elm_object_part_content_get(m_layout, "elm.swallow.content"))
		elm_genlist_realized_items_update(genlist);
}

