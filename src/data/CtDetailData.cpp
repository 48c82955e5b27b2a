/*
 * Loads one person, or one directory (GAL) search entry, into the cached fields the detail screen
 * reads, keeps them in step with the contacts database, and writes back favorite and ringtone
 * changes. init first drops everything through deInit. It then reads the person record, its linked
 * contacts, names, child row lists, default ids and the database version, and subscribes to person
 * and phone-log changes; deInit undoes all of this and __clear resets the fields. On each change
 * notice, __onDbChangedCb compares a fresh person record, and the contacts changed since the
 * stored version, with the cached state, and calls the listener only on a difference. A GAL entry
 * uses person id -2 and owns the number and e-mail records it builds.
 */
#include "CtDetailData.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonRecordUtil.h"
#include "CtContactsAgentMgr.h"
#include "CtDbChangeSubscription.h"
#include "CtEsuAgentMgr.h"
#include "CtRegistryMgr.h"

#include <glib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// It is negative, so it never equals a stored person id, which the code checks as 1 or more.
// deInit and getImagePath use it to tell a directory entry from a person.
const int kGalPersonId = -2;

char* dupOrNull(const char* text)
{
	return text ? strdup(text) : nullptr;
}

bool isEmpty(const char* text)
{
	return !text || !*text;
}

// A copy with invalid UTF-8 sequences replaced; null for null. The caller frees it.
char* validUtf8OrNull(const char* text)
{
	if (!text)
		return nullptr;
	gchar* valid = g_utf8_make_valid(text, -1);
	// The text is copied into malloc memory, so the result is released with free like the other
	// cached texts, not with g_free.
	char* copy = strdup(valid);
	g_free(valid);
	return copy;
}

void freeText(char*& text)
{
	// Also nulls the pointer, so a second deInit frees nothing twice.
	free(text);
	text = nullptr;
}

// A copy of the text property (null when unset); the caller frees it.
char* copyText(contacts_record_h record, unsigned int property)
{
	char* value = nullptr;
	// The non-_p getter returns a copy that the caller frees; on an error, value stays null.
	int err = contacts_record_get_str(record, property, &value);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_str", err);
	return value;
}

void freeListOnly(Eina_List*& list)
{
	// Frees only the list nodes; the records they point to belong to the contacts list.
	list = eina_list_free(list);
}

// Address-book mode of the contact's book; false when it cannot be read.
bool readAddressbookMode(contacts_record_h contact, int* mode, int* accountId)
{
	int addressbookId = 0;
	int err = contacts_record_get_int(contact, _contacts_contact.address_book_id, &addressbookId);
	contacts_record_h book = nullptr;
	if (err == CONTACTS_ERROR_NONE)
		err = contacts_db_get_record(_contacts_address_book._uri, addressbookId, &book);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_record", err);
		return false;
	}
	// These field reads are unchecked: on failure, *mode and *accountId keep the caller's values.
	// isSimContact relies on this by starting accountId at 1.
	contacts_record_get_int(book, _contacts_address_book.mode, mode);
	if (accountId)
		contacts_record_get_int(book, _contacts_address_book.account_id, accountId);
	// Only the ints are copied out, so the book record can be destroyed here.
	contacts_record_destroy(book, true);
	return true;
}

bool isReadOnlyMode(int mode)
{
	// A bit test, so a read-only book that has other mode bits set still counts.
	return mode & CONTACTS_ADDRESS_BOOK_MODE_READONLY;
}

bool isSocialMode(int mode)
{
	return mode == CT_ADDRESSBOOK_MODE_SOCIAL;
}

} // namespace

CtDetailData::CtDetailData(int personId)
{
	WENTER();
	m_personId = personId;
	// init keeps this id in a local, because its deInit call clears m_personId.
	init();
}

CtDetailData::CtDetailData(const CtGalSearchData* galData)
{
	WENTER();
	// init is not called here: the GAL path connects and subscribes by itself.
	__loadGal(galData);
}

CtDetailData::~CtDetailData()
{
	deInit();
}

void CtDetailData::init()
{
	WENTER();
	// deInit resets m_personId to 0 through __clear. The id is therefore kept here and restored
	// only when the person was read, or when the read failed for a reason other than absence.
	int personId = m_personId;
	deInit();
	connectToStore();
	if (personId > 0 && m_connected) {
		int err = contacts_db_get_record(_contacts_person._uri, personId, &m_personRecord);
		if (err != CONTACTS_ERROR_NONE) {
			WFAILED("contacts_db_get_record", err);
			m_personRecord = nullptr;
			// NO_DATA means the person does not exist. That is not a read error, and m_personId
			// stays 0, so isCurrentPersonValid then returns false.
			if (err != CONTACTS_ERROR_NO_DATA)
				m_readError = err;
		}
	}
	// Kept when unreadable: a later change notice reads the person again.
	if (m_readError != CONTACTS_ERROR_NONE)
		m_personId = personId;
	if (m_personRecord) {
		m_personId = personId;
		contacts_record_get_int(m_personRecord, _contacts_person.changed_ver, &m_changeMarker);
		// The contacts list is read before __loadBasicInfo and __loadGroupNames, which take the
		// company, extra names and group names from it.
		m_contactsList = ctCommonGetContactsList(m_personId, &m_readError);
		if (!m_contactsList)
			WERROR("listContacts is NULL");
		__loadBasicInfo();
		__loadChildLists();
		__loadDefaultIds(&m_defaultImageId, &m_nameContactId);
	}
	// The stored version is the baseline for __hasContactChangedSinceVersion: only changes after
	// it are examined.
	int err = contacts_db_get_current_version(&m_version);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_db_get_current_version", err);
	// Subscriptions are made whether or not a person was read.
	__subscribe();
	if (m_personRecord)
		__loadGroupNames();
}

i18n_udate_h CtDetailData::getTimeFormatter()
{
	// Created once, lazily, and only while a person record is loaded, so GAL entries and missing
	// persons get null. deInit destroys it.
	if (!m_timeFormatter && m_personRecord)
		m_timeFormatter = CtCommonGetTimeFormatter();
	return m_timeFormatter;
}

i18n_udate_h CtDetailData::getTimeFormatterWithoutYear()
{
	if (!m_timeFormatterWithoutYear && m_personRecord)
		m_timeFormatterWithoutYear = CtCommonGetTimeFormatterWithoutYear();
	return m_timeFormatterWithoutYear;
}

void CtDetailData::deInit()
{
	// The subscriptions are dropped first, before the records that the change callback reads are
	// freed.
	m_personSubscription.reset();
	m_phoneLogSubscription.reset();
	// Only directory entries own these lists; for a person, they hold rows of the contacts list.
	if (m_personId == kGalPersonId) {
		ctCommonDestroyRecordList(m_numberList);
		ctCommonDestroyRecordList(m_emailList);
		m_numberList = m_emailList = nullptr;
	}
	// The rows belong to the contacts list, freed below.
	clearFields();
	for (char** text : {&m_ringtonePath, &m_messageAlert, &m_vibration})
		freeText(*text);
	// The name and image lists point at records owned by the contacts list, so only their nodes
	// are freed.
	for (Eina_List** list : {&m_nameList, &m_imageList})
		freeListOnly(*list);
	// Destroying the contacts list frees the records that the row lists pointed into.
	ctCommonDestroyRecordList(m_contactsList);
	if (m_personRecord)
		contacts_record_destroy(m_personRecord, true);
	if (m_timeFormatter)
		i18n_udate_destroy(m_timeFormatter);
	if (m_timeFormatterWithoutYear)
		i18n_udate_destroy(m_timeFormatterWithoutYear);
	disconnectFromStore();
	// __clear runs last, after everything has been freed through the pointers it nulls.
	__clear();
}

void CtDetailData::__clear()
{
	m_version = 0;
	m_readError = CONTACTS_ERROR_NONE;
	m_personId = 0;
	m_nameContactId = 0;
	m_defaultImageId = 0;
	m_personRecord = nullptr;
	m_changeMarker = 0;
	m_isFavorite = false;
	m_contactsList = nullptr;
	m_timeFormatter = nullptr;
	m_timeFormatterWithoutYear = nullptr;
	m_groupNames.clear();
}

void CtDetailData::__subscribe()
{
	// Both subscriptions share one callback, with this object as its data; the callback tells them
	// apart by view URI. reset replaces any earlier subscription.
	m_personSubscription.reset(new CtDbChangeSubscription(_contacts_person._uri, __onDbChangedCb, this));
	m_phoneLogSubscription.reset(new CtDbChangeSubscription(_contacts_phone_log._uri, __onDbChangedCb, this));
}

void CtDetailData::__loadBasicInfo()
{
	// The newline-free version is kept, and the copy read from the record is freed.
	char* displayName = copyText(m_personRecord, _contacts_person.display_name);
	m_displayName = ctCommonRemoveNewline(displayName);
	free(displayName);
	m_thumbnailPath = copyText(m_personRecord, _contacts_person.image_thumbnail_path);
	m_ringtonePath = copyText(m_personRecord, _contacts_person.ringtone_path);
	m_vibration = copyText(m_personRecord, _contacts_person.vibration);
	m_messageAlert = copyText(m_personRecord, _contacts_person.message_alert);
	int err = contacts_record_get_bool(m_personRecord, _contacts_person.is_favorite, &m_isFavorite);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_bool", err);
	m_status = copyText(m_personRecord, _contacts_person.status);
	// The company and extra names come from m_contactsList, which init loads before this call.
	m_company = CtCommonGetCompany(m_contactsList);
	__loadExtraNames();
	__checkRingtoneFile();
}

void CtDetailData::__loadExtraNames()
{
	CtCommonGetExtraName1(m_contactsList, &m_extraName1First, &m_extraName1Second);
	// The second part is joined before the first.
	m_extraName2 = joinExtraNames(m_extraName1Second, m_extraName1First);
}

// A ringtone whose file is gone would play nothing: forget it in the store too.
void CtDetailData::__checkRingtoneFile()
{
	// Nothing is done when the path is empty or the file exists.
	if (isEmpty(m_ringtonePath) || access(m_ringtonePath, F_OK) == 0)
		return;
	WDEBUG("ringtone file is gone: %s", m_ringtonePath);
	freeText(m_ringtonePath);
	int err = contacts_record_set_str(m_personRecord, _contacts_person.ringtone_path, nullptr);
	if (err == CONTACTS_ERROR_NONE)
		err = contacts_db_update_record(m_personRecord);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_update_record", err);
		return;
	}
	// Our own write moved the change marker; it is not a change to report.
	contacts_record_h fresh = nullptr;
	// If this re-read fails, the old record and marker stay, so the next notice reports this write
	// as a change.
	if (contacts_db_get_record(_contacts_person._uri, m_personId, &fresh) == CONTACTS_ERROR_NONE) {
		contacts_record_destroy(m_personRecord, true);
		m_personRecord = fresh;
		contacts_record_get_int(m_personRecord, _contacts_person.changed_ver, &m_changeMarker);
	}
}

void CtDetailData::__loadChildLists()
{
	// These lists point into the records of m_contactsList and are valid only while that list
	// lives.
	m_numberList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.number);
	m_emailList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.email);
	m_addressList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.address);
	m_messengerList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.messenger);
	m_urlList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.url);
	m_relationshipList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.relationship);
	m_eventList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.event);
	m_noteList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.note);
	m_nameList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.name);
	m_imageList = CtCommonGetChildDataList(m_contactsList, _contacts_contact.image);
}

void CtDetailData::__loadDefaultIds(int* defaultImageId, int* nameContactId)
{
	*defaultImageId = 0;
	*nameContactId = 0;
	// NO_DATA means no default image is set; the id then stays 0.
	int err = contacts_person_get_default_property(CONTACTS_PERSON_PROPERTY_IMAGE, m_personId, defaultImageId);
	if (err != CONTACTS_ERROR_NONE && err != CONTACTS_ERROR_NO_DATA)
		WFAILED("contacts_person_get_default_property", err);
	// The person record just read names it: no statement of its own.
	err = contacts_record_get_int(m_personRecord, _contacts_person.display_contact_id, nameContactId);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_int", err);
}

void CtDetailData::__loadGroupNames()
{
	// When the person is in no group, the translated "not assigned" text is shown instead.
	m_groupNames = ctCommonGetGroupNames(m_contactsList);
	if (m_groupNames.empty())
		m_groupNames = ContactsCommon::translate("IDS_PB_BODY_NOT_ASSIGNED");
}

void CtDetailData::__loadGal(const CtGalSearchData* galData)
{
	// Connecting and subscribing happen before the null check. Even a null entry leaves the object
	// connected and subscribed, and id -2 makes deInit free the (empty) owned lists.
	connectToStore();
	__subscribe();
	m_personId = kGalPersonId;
	m_galData = galData;
	WPRET_M(!galData, "Invalid param : galData");
	// The directory's name and company are made valid UTF-8; the image path is copied as is.
	char* displayName = validUtf8OrNull(galData->displayName);
	m_displayName = ctCommonRemoveNewline(displayName);
	free(displayName);
	m_thumbnailPath = dupOrNull(galData->imagePath);
	m_company = validUtf8OrNull(galData->company);
	// The three phones are typed work, cell and home; empty ones are skipped, so the list holds 0
	// to 3 numbers.
	__addGalNumber(galData->phone1, CONTACTS_NUMBER_TYPE_WORK);
	__addGalNumber(galData->phone2, CONTACTS_NUMBER_TYPE_CELL);
	__addGalNumber(galData->phone3, CONTACTS_NUMBER_TYPE_HOME);
	__addGalEmail(galData->email);
}

void CtDetailData::__addGalNumber(const char* number, int type)
{
	if (isEmpty(number))
		return;
	contacts_record_h record = nullptr;
	int err = contacts_record_create(_contacts_number._uri, &record);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_create", err);
		return;
	}
	// The type write is unchecked. A failed number write destroys the record, so no half-filled
	// row is listed.
	contacts_record_set_int(record, _contacts_number.type, type);
	err = contacts_record_set_str(record, _contacts_number.number, number);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_set_str", err);
		contacts_record_destroy(record, true);
		return;
	}
	// The record belongs to this object until deInit destroys the GAL lists.
	m_numberList = eina_list_append(m_numberList, record);
}

void CtDetailData::__addGalEmail(const char* email)
{
	if (isEmpty(email))
		return;
	contacts_record_h record = nullptr;
	int err = contacts_record_create(_contacts_email._uri, &record);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_create", err);
		return;
	}
	// The directory's e-mail is always typed as work.
	contacts_record_set_int(record, _contacts_email.type, CONTACTS_EMAIL_TYPE_WORK);
	err = contacts_record_set_str(record, _contacts_email.email, email);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_set_str", err);
		contacts_record_destroy(record, true);
		return;
	}
	m_emailList = eina_list_append(m_emailList, record);
}

void CtDetailData::__onDbChangedCb(const char* viewUri, void* data)
{
	WHIT();
	CtDetailData* self = static_cast<CtDetailData*>(data);
	// Phone-log changes only raise the registry signal; they never reach the listener.
	if (viewUri && !strcmp(viewUri, _contacts_phone_log._uri)) {
		CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_PHONELOG_CHANGED, 0);
		return;
	}
	// Both checks run on every notice. The contact check is on the left of `||`, so it runs even
	// when the person already changed and m_version keeps advancing.
	bool changed = self->__isPersonChanged();
	// Without contacts (no person, GAL entry) there is nothing to match.
	if (self->m_contactsList)
		changed = self->__hasContactChangedSinceVersion() || changed;
	// The listener may delete this object: nothing may follow the call.
	if (changed && self->m_listener)
		self->m_listener->onDbChanged(viewUri);
}

bool CtDetailData::__isPersonChanged()
{
	// With no person (a GAL entry, or after the person vanished), there is nothing to compare.
	if (!m_personRecord)
		return false;
	contacts_record_h fresh = nullptr;
	int err = contacts_db_get_record(_contacts_person._uri, m_personId, &fresh);
	if (err != CONTACTS_ERROR_NONE) {
		// Gone: report it once, then there is no person left to watch.
		WFAILED("contacts_db_get_record", err);
		contacts_record_destroy(m_personRecord, true);
		m_personRecord = nullptr;
		return true;
	}
	// The cached record is replaced by the fresh one on every notice.
	contacts_record_destroy(m_personRecord, true);
	m_personRecord = fresh;
	int marker = 0;
	contacts_record_get_int(m_personRecord, _contacts_person.changed_ver, &marker);
	int defaultImageId = 0;
	int nameContactId = 0;
	__loadDefaultIds(&defaultImageId, &nameContactId);
	// A difference in any of the three values counts. For example, choosing another linked
	// contact's name changes only display_contact_id, and that is still reported. The cached
	// values are then updated, so one change is reported once.
	bool changed = marker != m_changeMarker || defaultImageId != m_defaultImageId || nameContactId != m_nameContactId;
	m_changeMarker = marker;
	m_defaultImageId = defaultImageId;
	m_nameContactId = nameContactId;
	return changed;
}

bool CtDetailData::__hasContactChangedSinceVersion()
{
	contacts_list_h changes = nullptr;
	int currentVersion = 0;
	// Asks for the entries of updated contacts since m_version.
	int err = contacts_db_get_changes_by_version(
		_contacts_contact_updated_info._uri, -1, m_version, &changes, &currentVersion);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_changes_by_version", err);
		return false;
	}
	bool changed = false;
	contacts_record_h change = nullptr;
	// Stops at the first entry that is one of this person's contacts, or when contacts_list_next
	// fails at the end of the list.
	while (!changed && contacts_list_get_current_record_p(changes, &change) == CONTACTS_ERROR_NONE) {
		int contactId = 0;
		contacts_record_get_int(change, _contacts_contact_updated_info.contact_id, &contactId);
		changed = __isPersonContact(contactId);
		if (contacts_list_next(changes) != CONTACTS_ERROR_NONE)
			break;
	}
	contacts_list_destroy(changes, true);
	// The version moves only on a positive value; after an error it stays, so the next notice
	// scans the same range again.
	if (currentVersion > 0)
		m_version = currentVersion;
	return changed;
}

bool CtDetailData::__isPersonContact(int contactId)
{
	Eina_List* l = nullptr;
	void* data = nullptr;
	// A linear search of the person's contacts by contact id.
	EINA_LIST_FOREACH(m_contactsList, l, data) {
		int id = 0;
		contacts_record_get_int(static_cast<contacts_record_h>(data), _contacts_contact.id, &id);
		if (id == contactId)
			return true;
	}
	return false;
}

void CtDetailData::setFavorite(bool isFavorite)
{
	WENTER();
	// Without a person record (a GAL entry or a missing person), nothing is written.
	WPRET_M(!m_personRecord, "Invalid param : no person");
	int err = contacts_record_set_bool(m_personRecord, _contacts_person.is_favorite, isFavorite);
	if (err == CONTACTS_ERROR_NONE)
		err = contacts_db_update_record(m_personRecord);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_update_record", err);
		// On failure, the record's field is set back to the cached value, so the record and
		// m_isFavorite agree.
		contacts_record_set_bool(m_personRecord, _contacts_person.is_favorite, m_isFavorite);
		return;
	}
	m_isFavorite = isFavorite;
	// Sync starts only after a successful write, and only when the feature is enabled.
	if (CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled())
		CtContactsAgentMgr::getInstance()->syncDataStart(m_personId, nullptr, nullptr);
}

void CtDetailData::setRingtone(const char* path)
{
	WENTER();
	WPRET_M(!m_personRecord, "Invalid param : no person");
	int err = contacts_record_set_str(m_personRecord, _contacts_person.ringtone_path, path);
	if (err == CONTACTS_ERROR_NONE)
		err = contacts_db_update_record(m_personRecord);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_update_record", err);
		// The same rollback as setFavorite. The cached path is replaced only after success, and a
		// null path clears the ringtone.
		contacts_record_set_str(m_personRecord, _contacts_person.ringtone_path, m_ringtonePath);
		return;
	}
	free(m_ringtonePath);
	m_ringtonePath = dupOrNull(path);
}

char* CtDetailData::getImagePath(int order)
{
	// Only orders 1 to 5 are accepted.
	WPRET_VM(order < 1 || order > 5, nullptr, "Invalid Param : order : %d", order);
	// A directory entry has no image records: its one picture is its own.
	if (m_personId == kGalPersonId)
		return order == 1 && !isEmpty(m_thumbnailPath) ? strdup(m_thumbnailPath) : nullptr;
	const char* path = nullptr;
	Eina_List* l = nullptr;
	void* data = nullptr;
	// When several images share an order, the last one wins. Any image whose order cannot be read
	// makes the whole call return null.
	EINA_LIST_FOREACH(m_imageList, l, data) {
		contacts_record_h image = static_cast<contacts_record_h>(data);
		int imageOrder = 0;
		if (contacts_record_get_int(image, _contacts_image_ex.order, &imageOrder) != CONTACTS_ERROR_NONE)
			return nullptr;
		if (imageOrder == order)
			path = borrowText(image, _contacts_image.path);
	}
	// Returns a fresh copy that the caller frees; null when no image has this order.
	return dupOrNull(path);
}

bool CtDetailData::__addressbooksAllMatch(bool (*test)(int mode))
{
	// A person without a contacts list counts as matching.
	if (!m_contactsList) {
		WERROR("listContacts is NULL");
		return true;
	}
	Eina_List* l = nullptr;
	void* data = nullptr;
	EINA_LIST_FOREACH(m_contactsList, l, data) {
		int mode = 0;
		// A contact whose book cannot be read counts as a mismatch, so the answer is false.
		if (!readAddressbookMode(static_cast<contacts_record_h>(data), &mode, nullptr) || !test(mode))
			return false;
	}
	return true;
}

bool CtDetailData::getReadOnlyMode()
{
	// True only when the book of every linked contact has the read-only bit.
	return __addressbooksAllMatch(isReadOnlyMode);
}

bool CtDetailData::getFacebookMode()
{
	// True only when the book of every linked contact is in social mode.
	return __addressbooksAllMatch(isSocialMode);
}

Eina_List* CtDetailData::getContactsWithoutFacebook()
{
	Eina_List* result = nullptr;
	Eina_List* l = nullptr;
	void* data = nullptr;
	EINA_LIST_FOREACH(m_contactsList, l, data) {
		contacts_record_h contact = static_cast<contacts_record_h>(data);
		int mode = 0;
		// Contacts whose book cannot be read are kept. A person whose contacts are all in social
		// books gives a null list.
		if (readAddressbookMode(contact, &mode, nullptr) && isSocialMode(mode))
			continue;
		appendClone(&result, contact);
	}
	return result;
}

bool CtDetailData::isSimContact()
{
	// Only a person with exactly one linked contact can count.
	if (eina_list_count(m_contactsList) != 1)
		return false;
	contacts_record_h contact = static_cast<contacts_record_h>(eina_list_data_get(m_contactsList));
	int addressbookId = 0;
	contacts_record_get_int(contact, _contacts_contact.address_book_id, &addressbookId);
	int mode = 0;
	// accountId starts at 1, so an account id that cannot be read does not count. Book 0 is
	// excluded; any other book whose account id is below 1 counts.
	int accountId = 1;
	return addressbookId != 0 && readAddressbookMode(contact, &mode, &accountId) && accountId < 1;
}

bool CtDetailData::isCurrentPersonValid()
{
	// The GAL id -2 and the unset id 0 are never valid.
	if (m_personId < 1)
		return false;
	contacts_record_h person = nullptr;
	int err = contacts_db_get_record(_contacts_person._uri, m_personId, &person);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_record", err);
		// Only a confirmed absence (NO_DATA) gives false; any other read error counts as valid.
		return err != CONTACTS_ERROR_NO_DATA;
	}
	contacts_record_destroy(person, true);
	return true;
}

int CtDetailData::makeVcard(char** stream)
{
	WPRET_VM(!m_personRecord, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : no person");
	// Built from the cached person record, so it reflects the last read or change notice.
	return contacts_vcard_make_from_person(m_personRecord, stream);
}
