/*
 * Edits one stored contact: it loads or creates the contact record, tracks its address book,
 * groups, ringtone, emergency number and SIM slot, writes it back, and watches the store for
 * changes to it. Each constructor opens its store connection first, then (request constructor
 * only) __initContact picks or loads the record from the request, then __init reads ids, the
 * address book, groups and ringtone from whatever record is held, and __initAsSimContact trims
 * rows for SIM books; this order matters because each step reads state the previous one set.
 * m_record, m_contactId, m_personId and m_addressbookId are shared by nearly every method. Saving
 * always writes a copy stripped of empty rows, and in primary edit it also updates the person's
 * writable contact and emergency number. A store change subscription, keyed to m_dbVersion,
 * reports deletions and edits of this contact to the attached listener.
 */
#include "CtInputData.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"
#include "CtDataTextRules.h"
#include "CtDbChangeSubscription.h"
#include "ICtChangeListener.h"

#include <app_preference.h>
#include <glib.h>
#include <vconf.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

using namespace CtDataType;
using namespace CtDataTextRules;

namespace {

// Stack buffer size for a number cleaned for SIM storage in __convertSIMRecord and
// updateSIMContact.
constexpr size_t kTextBufferSize = 1024;
// Used by getSimFieldTextMaxLen when the SIM reports a length of 0 for the name or number field.
constexpr int kSimTextDefaultMaxLen = 20;

// The "type" extra value that sends __initFromOwnKeys down the primary edit path.
constexpr int kInputTypePrimaryEdit = 112;
// The input type for which setAddressbookInfo forces the address book id to 0.
constexpr int kInputTypeEmergency = 126;

// Provider name for which setAddressbookInfo adds the book's default group to the contact.
const char* const kGoogleProvider = "Google";
const char* const kDefaultGroupSystemId = "contacts";
// System id that marks a group as the emergency group in updateGroupsName.
const char* const kEmergencyGroupSystemId = "emergency";

// Strict decimal id: the whole text must be a number in int range, else 0.
int parseId(const char* text)
{
	// Null or empty text gives 0. Examples: "42" gives 42, "42x" stops at 'x' so *end is set and
	// gives 0, a value past int range gives 0. A negative number like "-5" passes through, and
	// callers treat any id <= 0 as none.
	if (isEmpty(text))
		return 0;
	// strtol only sets errno on overflow, so it is cleared first or a stale errno would reject a
	// good number.
	errno = 0;
	char* end = nullptr;
	long value = strtol(text, &end, 10);
	if (errno || *end || value < INT_MIN || value > INT_MAX) {
		WERROR("not a number : %s", text);
		return 0;
	}
	return static_cast<int>(value);
}

// The extra's value as a new string the caller frees; null when absent.
char* extraOf(app_control_h request, const char* key)
{
	// On any failure the out value is not trusted and null is returned, so callers can free() the
	// result unconditionally.
	char* value = nullptr;
	if (app_control_get_extra_data(request, key, &value) != APP_CONTROL_ERROR_NONE)
		return nullptr;
	return value;
}

bool sameText(const char* a, const char* b)
{
	// Null and "" count as equal, so sameText(nullptr, "") is true; otherwise both must be
	// non-null and equal.
	return (isEmpty(a) && isEmpty(b)) || (a && b && !strcmp(a, b));
}

// Number id registered as the person's emergency number; 0 when none.
int emergencyNumberId(int personId)
{
	// Asks the emergency view for at most one row (offset 0, limit 1) matching the person. Filter
	// and query are released before the error check so neither leaks on failure.
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	contacts_list_h list = nullptr;
	contacts_query_create(_contacts_emergency._uri, &query);
	contacts_filter_create(_contacts_emergency._uri, &filter);
	contacts_filter_add_int(filter, _contacts_emergency.person_id, CONTACTS_MATCH_EQUAL, personId);
	contacts_query_set_filter(query, filter);
	int err = contacts_db_get_records_with_query(query, 0, 1, &list);
	contacts_filter_destroy(filter);
	contacts_query_destroy(query);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_records_with_query", err);
		return 0;
	}
	contacts_record_h match = nullptr;
	int numberId = 0;
	// An empty result list makes this call fail, leaving numberId at 0.
	if (contacts_list_get_current_record_p(list, &match) == CONTACTS_ERROR_NONE)
		numberId = intOf(match, _contacts_emergency.number_id);
	// true also destroys the records in the list; the number id was copied out before this.
	contacts_list_destroy(list, true);
	return numberId;
}

// The number child with this id among the contacts, or null.
contacts_record_h findNumber(Eina_List* contacts, int numberId, contacts_record_h* owner)
{
	// Linear search through each contact's number children; the first id match wins. The _p
	// getters do not hand over ownership, so the returned number and *owner belong to `contacts`
	// and are valid only until that list is destroyed.
	Eina_List* l = nullptr;
	void* data = nullptr;
	EINA_LIST_FOREACH(contacts, l, data) {
		contacts_record_h contact = static_cast<contacts_record_h>(data);
		int count = 0;
		contacts_record_get_child_record_count(contact, _contacts_contact.number, &count);
		for (int i = 0; i < count; ++i) {
			contacts_record_h number = nullptr;
			contacts_record_get_child_record_at_p(contact, _contacts_contact.number, i, &number);
			if (intOf(number, _contacts_number.id) == numberId) {
				if (owner)
					*owner = contact;
				return number;
			}
		}
	}
	return nullptr;
}

// Aggregate initialisation by position: the order must match the field order of
// CtEditableRecord::Children, or names would be read from, say, the company property.
const CtEditableRecord::Children kContactChildren = {
	_contacts_contact.name,
	_contacts_contact.company,
	_contacts_contact.nickname,
	_contacts_contact.note,
	_contacts_contact.number,
	_contacts_contact.email,
	_contacts_contact.address,
	_contacts_contact.messenger,
	_contacts_contact.url,
	_contacts_contact.event,
};

} // namespace

// Without a request the given record (possibly null) goes straight to __init.
CtInputData::CtInputData(contacts_record_h record)
	: CtEditableRecord(kContactChildren, record)
{
	WENTER();
	// The connection must be open before __init and the request handling query or read the store.
	connectToStore();
	__init();
	__initAsSimContact();
}

// __initContact runs before __init so the record it picks or creates is the one __init reads.
CtInputData::CtInputData(contacts_record_h record, app_control_h request, int personId)
	: CtEditableRecord(kContactChildren, record)
{
	WENTER();
	connectToStore();
	__initContact(request, personId);
	__init();
	__initAsSimContact();
}

CtInputData::~CtInputData()
{
	// The subscription holds `this` as callback data, so it is dropped first to stop callbacks
	// reaching a half-destroyed object.
	m_changeSubscription.reset();
	// Both records are clones owned here; the addressbook and user name strings come from the
	// provider lookup and are freed here.
	if (m_emergencyNumber)
		contacts_record_destroy(m_emergencyNumber, true);
	if (m_writableContact)
		contacts_record_destroy(m_writableContact, true);
	free(m_addressbookName);
	free(m_userName);
}

// Construction

void CtInputData::__initContact(app_control_h request, int personId)
{
	WPRET_M(!request, "Invalid param : request");
	char* operation = nullptr;
	app_control_get_operation(request, &operation);
	// The operation can come back null; an empty string then selects the default path.
	std::string op = operation ? operation : "";
	free(operation);

	// No operation or the default one means the app's own extra keys ("person_id", "type",
	// "ct_num" and so on) are used.
	if (op.empty() || op == APP_CONTROL_OPERATION_DEFAULT) {
		__initFromOwnKeys(request, personId);
		return;
	}
	// SOCIAL_EDIT is both social and edit, SOCIAL_ADD only social, EDIT only edit, ADD neither;
	// any other operation is logged and the given record is left to __init.
	bool social = op == APP_CONTROL_OPERATION_SOCIAL_EDIT || op == APP_CONTROL_OPERATION_SOCIAL_ADD;
	bool edit = op == APP_CONTROL_OPERATION_EDIT || op == APP_CONTROL_OPERATION_SOCIAL_EDIT;
	if (!social && !edit && op != APP_CONTROL_OPERATION_ADD) {
		WERROR("wrong operation requested %s", op.c_str());
		return;
	}
	// For add operations id stays 0, so __setContactInfo keeps the given record or creates a new
	// one.
	int id = 0;
	if (edit) {
		// The edit id is read from the social or plain id key and passed on as a person id; text
		// that is not a whole number gives 0.
		char* text = extraOf(request, social ? APP_CONTROL_DATA_SOCIAL_ITEM_ID : APP_CONTROL_DATA_ID);
		id = parseId(text);
		free(text);
	}
	__setContactInfo(id);
	setAddressbookInfo(intOf(m_record, _contacts_contact.address_book_id));
	// Social requests add a phone, e-mail and URL from the social keys and take no name.
	if (social) {
		__applyExtras(request, APP_CONTROL_DATA_SOCIAL_PHONE, APP_CONTROL_DATA_SOCIAL_EMAIL, APP_CONTROL_DATA_SOCIAL_URL);
		return;
	}
	__applyExtras(request, APP_CONTROL_DATA_PHONE, APP_CONTROL_DATA_EMAIL, APP_CONTROL_DATA_URL);
	// Only a plain add request may carry a full name to prefill.
	if (op == APP_CONTROL_OPERATION_ADD) {
		char* name = extraOf(request, APP_CONTROL_DATA_NAME);
		if (name)
			setFullName(name);
		free(name);
	}
}

void CtInputData::__initFromOwnKeys(app_control_h request, int personId)
{
	// A positive personId argument wins over the "person_id" extra.
	if (personId <= 0) {
		char* text = extraOf(request, "person_id");
		personId = parseId(text);
		free(text);
	}
	char* type = extraOf(request, "type");
	// A missing or non-numeric "type" gives input type 0.
	m_inputType = parseId(type);
	free(type);

	if (m_inputType == kInputTypePrimaryEdit) {
		m_isPrimaryEdit = true;
		__setContactInfoForPrimaryEdit(personId);
	} else {
		__setContactInfo(personId);
	}
	setAddressbookInfo(intOf(m_record, _contacts_contact.address_book_id));

	char* name = extraOf(request, "name");
	if (name)
		setFullName(name);
	free(name);
	// For an existing contact opened with type 21, 22 or 23 the number, e-mail and web extras are
	// not added; address and phonetic name below are applied either way.
	bool restricted = m_inputType == 21 || m_inputType == 22 || m_inputType == 23;
	if (!(m_isExisting && restricted))
		__applyExtras(request, "ct_num", "ct_email", "ct_web");
	char* address = extraOf(request, "ct_address");
	if (address)
		addAddress(address);
	free(address);
	char* phonetic = extraOf(request, "ct_phonetic_name");
	if (phonetic)
		setPhoneticFullName(phonetic);
	free(phonetic);
}

void CtInputData::__applyExtras(app_control_h request, const char* phoneKey, const char* emailKey, const char* urlKey)
{
	// Each extra present adds one new row; an absent key adds nothing.
	char* phone = extraOf(request, phoneKey);
	if (phone)
		addNumber(phone);
	free(phone);
	char* email = extraOf(request, emailKey);
	if (email)
		addEmail(email);
	free(email);
	char* url = extraOf(request, urlKey);
	if (url)
		addWebsite(url);
	free(url);
}

void CtInputData::__setContactInfo(int personId)
{
	// A positive id drops the held record first, so even when no writable contact is found the
	// given record is gone and a new contact is created below.
	if (personId > 0) {
		replaceRecord(nullptr);
		Eina_List* writable = ctCommonGetWritableContactList(personId, 1);
		if (writable) {
			// Cloned because the list, and the contact inside it, is destroyed on the next line.
			contacts_record_clone(static_cast<contacts_record_h>(eina_list_data_get(writable)), &m_record);
			ctCommonDestroyRecordList(writable);
		} else {
			WERROR("no writable contact of person %d", personId);
		}
	}
	// With no positive id the record given to the constructor is kept when there is one.
	if (!m_record) {
		__createNewContact();
		return;
	}
	__readLoadedContact();
	m_isExisting = true;
}

void CtInputData::__setContactInfoForPrimaryEdit(int personId)
{
	// Primary edit loads the person's display contact rather than its first writable one.
	if (personId > 0) {
		contacts_record_h person = nullptr;
		int err = contacts_db_get_record(_contacts_person._uri, personId, &person);
		if (err == CONTACTS_ERROR_NONE) {
			int displayContactId = intOf(person, _contacts_person.display_contact_id);
			contacts_record_destroy(person, true);
			contacts_record_h contact = nullptr;
			err = contacts_db_get_record(_contacts_contact._uri, displayContactId, &contact);
			if (err == CONTACTS_ERROR_NONE)
				replaceRecord(contact);
		}
		// err holds whichever of the two reads failed; on failure the held record is left as it
		// was.
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_db_get_record", err);
	}
	// A held record with id <= 0 has never been stored, so it is replaced by a fresh one.
	if (!m_record || intOf(m_record, _contacts_contact.id) <= 0) {
		__createNewContact();
		return;
	}
	__readLoadedContact();
	m_isExisting = true;
}

void CtInputData::__createNewContact()
{
	// If creation fails m_record stays null and the ids below are not reset.
	replaceRecord(nullptr);
	int err = contacts_record_create(_contacts_contact._uri, &m_record);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_create", err);
		return;
	}
	m_contactId = 0;
	m_personId = 0;
	m_isFavorite = false;
	m_isExisting = false;
	// New contacts start in the address book chosen by the base-address-book preference (0 when
	// unset).
	contacts_record_set_int(m_record, _contacts_contact.address_book_id, __getBaseAddressbookId());
}

void CtInputData::__readLoadedContact()
{
	m_contactId = intOf(m_record, _contacts_contact.id);
	m_personId = intOf(m_record, _contacts_contact.person_id);
	bool favorite = false;
	contacts_record_get_bool(m_record, _contacts_contact.is_favorite, &favorite);
	m_isFavorite = favorite;
}

int CtInputData::__getBaseAddressbookId()
{
	char* name = nullptr;
	// A missing or empty preference gives 0.
	if (preference_get_string(PREFERENCE_KEY_INPUT_BASE_ADDRESSBOOK, &name) != PREFERENCE_ERROR_NONE || isEmpty(name)) {
		free(name);
		return 0;
	}
	std::string stored = name;
	free(name);
	// A SIM book is only usable while its SIM's power state is non-zero; an unreadable or zero
	// state gives 0.
	const struct {
		const char* book;
		const char* powerKey;
	} sims[] = {
		{CONTACTS_SIM1_ADDRESS_BOOK_NAME, "db/telephony/sim_power_state1"},
		{CONTACTS_SIM2_ADDRESS_BOOK_NAME, "db/telephony/sim_power_state2"},
	};
	for (const auto& sim : sims) {
		if (stored != sim.book)
			continue;
		int power = 0;
		if (vconf_get_int(sim.powerKey, &power) != 0 || power == 0) {
			WDEBUG("%s is off", sim.book);
			return 0;
		}
	}
	int id = ctCommonGetAddressBookId(stored.c_str());
	// A lookup failure (negative id) is turned into 0.
	return id < 0 ? 0 : id;
}

// Runs after __initContact and re-derives state from the held record, so m_isExisting is
// recomputed from the contact id here.
void CtInputData::__init()
{
	int addressbookId = 0;
	if (m_record) {
		__readLoadedContact();
		m_isExisting = m_contactId > 0;
		// A contact that is not stored yet takes the preferred base address book rather than
		// whatever its record says.
		addressbookId = m_contactId < 1 ? __getBaseAddressbookId()
										: intOf(m_record, _contacts_contact.address_book_id);
		// In primary edit, when the person's first writable contact is not the display contact, a
		// copy of it is kept: __imageOwner puts pictures on it and __updatePrimaryRecord writes it
		// back. eina_list_data_get on an empty list gives null, so no copy is made then.
		if (m_isPrimaryEdit && m_personId > 0) {
			Eina_List* writable = ctCommonGetWritableContactList(m_personId, 1);
			auto first = static_cast<contacts_record_h>(eina_list_data_get(writable));
			if (first && intOf(first, _contacts_contact.id) != m_contactId)
				contacts_record_clone(first, &m_writableContact);
			ctCommonDestroyRecordList(writable);
		}
	} else {
		// With no record, the contact is loaded by m_contactId when positive; otherwise, or if the
		// read fails, a new contact is created.
		if (m_contactId < 1
			|| contacts_db_get_record(_contacts_contact._uri, m_contactId, &m_record) != CONTACTS_ERROR_NONE)
			__createNewContact();
		addressbookId = intOf(m_record, _contacts_contact.address_book_id);
	}
	// m_dbVersion is the baseline __handlePersonChanged asks for changes from.
	int err = contacts_db_get_current_version(&m_dbVersion);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_db_get_current_version", err);
	m_changeSubscription = std::make_unique<CtDbChangeSubscription>(_contacts_contact._uri, __onPersonChanged, this);

	// May add the Google default group relation, which is why groups are named after it.
	setAddressbookInfo(addressbookId);
	updateGroupsName();
	// Only the ringtone position is kept from the stored info; the path itself is read from the
	// record, so the returned path is freed.
	if (m_contactId > 0) {
		char* path = nullptr;
		int flag = 0;
		err = contacts_utils_get_ringtone_info(CONTACTS_RINGTONE_KIND_CONTACT, m_contactId, &path, &flag,
			&m_ringtonePosition);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_utils_get_ringtone_info", err);
		free(path);
	}
}

void CtInputData::__initAsSimContact()
{
	// For SIM books only: when the contact has exactly two numbers (or two e-mails), the first is
	// removed, leaving one; any other count is untouched.
	m_isSim = ctCommonIsSimAddressbook(m_addressbookId);
	if (!m_isSim)
		return;
	for (unsigned int property : {_contacts_contact.number, _contacts_contact.email}) {
		int count = 0;
		contacts_record_get_child_record_count(m_record, property, &count);
		if (count == 2)
			removeChild(property, firstChild(property, false));
	}
}

// Storage

void CtInputData::setAddressbookInfo(int addressbookId)
{
	// The emergency input type always stores address book 0, whatever id is given.
	m_addressbookId = m_inputType == kInputTypeEmergency ? 0 : addressbookId;
	// The old strings are released before the lookup fills in new ones; on failure both stay null.
	free(m_addressbookName);
	free(m_userName);
	m_addressbookName = nullptr;
	m_userName = nullptr;
	int err = ctCommonGetProviderNameByAddressbookId(m_addressbookId, &m_addressbookName, &m_userName);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("ctCommonGetProviderNameByAddressbookId", err);
	// Google books get the contact into their default group.
	if (m_addressbookName && !strcmp(m_addressbookName, kGoogleProvider))
		__joinGoogleDefaultGroup();
}

void CtInputData::__joinGoogleDefaultGroup()
{
	// No such group (id < 1) means nothing is added.
	int groupId = ctCommonGetGroupIdBySystemId(m_addressbookId, kDefaultGroupSystemId);
	if (groupId < 1)
		return;
	std::vector<int> groups;
	getAllGroupsId(groups);
	for (int id : groups)
		if (id == groupId)
			return; // already a member: a second relation would be a duplicate row
	addGroupRelation(groupId);
}

bool CtInputData::checkAddressbookIsSimOrNot(int addressbookId)
{
	return ctCommonIsSimAddressbook(addressbookId);
}

void CtInputData::setPreferenceHideStoragePopup(bool hide)
{
	int err = preference_set_boolean(PREFERENCE_KEY_HIDE_STORAGE_POPUP, hide);
	if (err != PREFERENCE_ERROR_NONE)
		WFAILED("preference_set_boolean", err);
}

bool CtInputData::getIsFavorite() { return m_isFavorite; }
int CtInputData::getPersonId() { return m_personId; }
int CtInputData::getAddressbookId() { return m_addressbookId; }
const char* CtInputData::getAddressbookName() { return m_addressbookName; }
const char* CtInputData::getUserName() { return m_userName; }
int CtInputData::getContactId() { return m_contactId; }
// Set by __handlePersonChanged when the latest change to this contact is a deletion.
bool CtInputData::checkChangedTypeIsDeleted() { return m_isDeleted; }
void CtInputData::setAddressbookItemShown(bool shown) { m_addressbookItemShown = shown; }
bool CtInputData::getAddressbookItemShown() { return m_addressbookItemShown; }
bool CtInputData::isInEmergencyGroup() { return m_inEmergencyGroup; }
std::string CtInputData::getGroupsName() { return m_groupsName; }

void CtInputData::attachListener(ICtChangeListener* listener)
{
	// A null listener is ignored; detachListener is the way to clear it.
	if (listener)
		m_listener = listener;
}

void CtInputData::detachListener()
{
	m_listener = nullptr;
}

contacts_record_h CtInputData::getEmergencyNumber()
{
	// With no person or no registered emergency number the held copy is returned unchanged, which
	// may be null or an earlier copy.
	int numberId = m_personId > 0 ? emergencyNumberId(m_personId) : 0;
	if (numberId <= 0)
		return m_emergencyNumber;
	// Callers keep the handle and edit it: the same number keeps its copy.
	if (m_emergencyNumber && intOf(m_emergencyNumber, _contacts_number.id) == numberId)
		return m_emergencyNumber;
	// Searches all the person's contacts for the registered number; when not found the previous
	// copy is kept.
	Eina_List* contacts = ctCommonGetContactsList(m_personId);
	contacts_record_h number = findNumber(contacts, numberId, nullptr);
	if (number) {
		if (m_emergencyNumber)
			contacts_record_destroy(m_emergencyNumber, true);
		m_emergencyNumber = nullptr;
		// Cloned because the list is destroyed below; __updatePrimaryRecord later writes this
		// copy's number back.
		contacts_record_clone(number, &m_emergencyNumber);
	}
	ctCommonDestroyRecordList(contacts);
	return m_emergencyNumber;
}

// The first e-mail row counts as the default; null when there is none.
contacts_record_h CtInputData::getDefaultEmail() { return firstChild(_contacts_contact.email, false); }

// Relationships

Eina_List* CtInputData::getRelationshipList() { return childList(_contacts_contact.relationship); }

contacts_record_h CtInputData::addRelationship(const char* relationship)
{
	// The type is worked out from the existing relationship rows before the new row is added.
	int type = getNextRelationshipType();
	return addTextChild(_contacts_contact.relationship, _contacts_relationship._uri, _contacts_relationship.name, relationship, _contacts_relationship.type, type);
}

int CtInputData::setRelationshipRelationship(contacts_record_h record, const char* relationship)
{
	return setTextIfGiven(record, _contacts_relationship.name, relationship);
}

int CtInputData::setRelationshipType(contacts_record_h record, int type, const char* label)
{
	return setTypeAndLabel(record, _contacts_relationship.type, _contacts_relationship.label, type, label,
		CONTACTS_RELATIONSHIP_TYPE_CUSTOM);
}

const char* CtInputData::getRelationshipRelationship(contacts_record_h record)
{
	return textOf(record, _contacts_relationship.name);
}

int CtInputData::getNextRelationshipType()
{
	// childTypes collects the type of each relationship row, and the next type is derived from
	// that list.
	return nextRelationshipType(childTypes(_contacts_contact.relationship, _contacts_relationship.type));
}

int CtInputData::removeRelationship(contacts_record_h record)
{
	return removeChild(_contacts_contact.relationship, record);
}

// Events

int CtInputData::setCalendarType(contacts_record_h event, int calendarType)
{
	// Only lunar is kept as given; any other value, valid or not, is stored as Gregorian.
	WPRET_VM(!event, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : event");
	bool known = calendarType == CONTACTS_EVENT_CALENDAR_TYPE_LUNAR;
	return contacts_record_set_int(event, _contacts_event.calendar_type,
		known ? calendarType : CONTACTS_EVENT_CALENDAR_TYPE_GREGORIAN);
}

// Ringtone, status, groups

const char* CtInputData::getRingtone() { return textOf(m_record, _contacts_contact.ringtone_path); }

int CtInputData::setRingtone(const char* path, const char* position)
{
	WPRET_VM(!m_record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : contact record");
	// A null, non-numeric or negative position becomes 0; "1500" gives 1500, "-3" gives 0. The
	// position is only held in memory and reaches the store through __saveRingtoneInfo on save.
	long long value = position ? strtoll(position, nullptr, 10) : 0;
	m_ringtonePosition = value > 0 ? value : 0;
	int err = contacts_record_set_str(m_record, _contacts_contact.ringtone_path, path);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_set_str", err);
	return err;
}

// Status setters do nothing for a stored contact.
void CtInputData::setStatusText(const char*) {}
void CtInputData::setStatus(const char*) {}

const char* CtInputData::getStatus()
{
	// With no person (m_personId 0) the read fails and null is returned.
	contacts_record_h person = nullptr;
	int err = contacts_db_get_record(_contacts_person._uri, m_personId, &person);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_record", err);
		return nullptr;
	}
	const char* status = textOf(person, _contacts_person.status);
	// The text is copied because it belongs to the person record destroyed next; the caller must
	// free the result.
	char* copy = status ? strdup(status) : nullptr;
	contacts_record_destroy(person, true);
	return copy;
}

contacts_record_h CtInputData::addGroupRelation(int groupId)
{
	// The relation is attached first, then given its group id; null when attaching fails.
	contacts_record_h relation = addChild(_contacts_contact.group_relation, _contacts_group_relation._uri);
	if (relation)
		contacts_record_set_int(relation, _contacts_group_relation.group_id, groupId);
	return relation;
}

void CtInputData::removeAllGroups()
{
	int count = 0;
	contacts_record_get_child_record_count(m_record, _contacts_contact.group_relation, &count);
	// Walks from the last index down so removing a relation does not shift the indices still to
	// visit.
	for (int i = count - 1; i >= 0; --i) {
		contacts_record_h relation = nullptr;
		contacts_record_get_child_record_at_p(m_record, _contacts_contact.group_relation, i, &relation);
		removeChild(_contacts_contact.group_relation, relation);
	}
}

void CtInputData::getAllGroupsId(std::vector<int>& groupIds)
{
	// One group id per relation row, appended in reverse row order to the caller's vector, which
	// is not cleared first.
	std::vector<int> ids = childTypes(_contacts_contact.group_relation, _contacts_group_relation.group_id);
	groupIds.insert(groupIds.end(), ids.rbegin(), ids.rend());
}

void CtInputData::updateGroupsName()
{
	// Both the name and the emergency flag are rebuilt from scratch on each call.
	m_groupsName.clear();
	m_inEmergencyGroup = false;
	std::vector<int> groupIds;
	getAllGroupsId(groupIds);
	std::vector<std::string> names;
	for (int groupId : groupIds) {
		contacts_record_h group = nullptr;
		// Groups that cannot be read are skipped.
		if (contacts_db_get_record(_contacts_group._uri, groupId, &group) != CONTACTS_ERROR_NONE)
			continue;
		const char* systemId = textOf(group, _contacts_group.system_id);
		const char* groupName = textOf(group, _contacts_group.name);
		// System groups show their display name from ctCommonGetDisplayGroupName, other groups
		// their stored name.
		std::string name = isEmpty(systemId) ? (groupName ? groupName : "") : ctCommonGetDisplayGroupName(systemId);
		if (systemId && !strcmp(systemId, kEmergencyGroupSystemId))
			m_inEmergencyGroup = true;
		contacts_record_destroy(group, true);
		// Duplicates and empty names are dropped: groups "Family", "Work", "Family" give "Family,
		// Work".
		bool seen = false;
		for (const auto& n : names)
			seen |= n == name;
		if (!name.empty() && !seen)
			names.push_back(name);
	}
	for (const auto& name : names)
		m_groupsName += (m_groupsName.empty() ? "" : ", ") + name;
	// With no nameable group the translated "not assigned" text is shown.
	if (m_groupsName.empty())
		m_groupsName = ContactsCommon::translate("IDS_PB_BODY_NOT_ASSIGNED");
}

// Images: the writable contact carries the picture in primary edit.

contacts_record_h CtInputData::__imageOwner() { return m_writableContact ? m_writableContact : m_record; }

contacts_record_h CtInputData::getImageRecord()
{
	contacts_record_h image = nullptr;
	// Only the first image row is used; null when there is none.
	contacts_record_get_child_record_at_p(__imageOwner(), _contacts_contact.image, 0, &image);
	return image;
}

const char* CtInputData::getImagePath() { return textOf(getImageRecord(), _contacts_image.path); }

// An empty path changes nothing and reports success.
int CtInputData::setImage(contacts_record_h image, const char* path, int type)
{
	if (isEmpty(path))
		return CONTACTS_ERROR_NONE;
	// With no image a new one is created and attached to the image owner; on failure it is
	// destroyed so nothing leaks.
	if (!image) {
		int err = contacts_record_create(_contacts_image._uri, &image);
		if (err == CONTACTS_ERROR_NONE)
			err = contacts_record_add_child_record(__imageOwner(), _contacts_contact.image, image);
		if (err != CONTACTS_ERROR_NONE) {
			WFAILED("contacts_record_add_child_record", err);
			if (image)
				contacts_record_destroy(image, true);
			return err;
		}
	}
	int err = contacts_record_set_int(image, _contacts_image.type, type);
	// The type is set first; the first error stops the path from being set.
	return err ? err : contacts_record_set_str(image, _contacts_image.path, path);
}

int CtInputData::removeImage(contacts_record_h image)
{
	WPRET_VM(!image, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : image");
	// The image is detached from its owner before being destroyed, so the owner never keeps a
	// freed child.
	int err = contacts_record_remove_child_record(__imageOwner(), _contacts_contact.image, image);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_remove_child_record", err);
		return err;
	}
	contacts_record_destroy(image, true);
	return CONTACTS_ERROR_NONE;
}

// SIM facts

int CtInputData::__simSlot()
{
	if (!m_addressbookName)
		return -1;
	if (!strcmp(m_addressbookName, CONTACTS_SIM_PROVIDER_NAME) || !strcmp(m_addressbookName, CONTACTS_SIM1_PROVIDER_NAME))
		return 0;
	return strcmp(m_addressbookName, CONTACTS_SIM2_PROVIDER_NAME) ? -1 : 1;
}

// 1 or 2 for a SIM book, 0 otherwise.
int CtInputData::getSimNo() { return __simSlot() + 1; }

int CtInputData::getSimUnusedFieldCount(int fieldType)
{
	int count = 0;
	int slot = __simSlot();
	// Not a SIM book: 0 without asking the SIM; on a query error the count stays 0.
	if (slot < 0)
		return 0;
	int err = contacts_sim_get_unused_field_count(slot, static_cast<contacts_sim_field_e>(fieldType), &count);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_sim_get_unused_field_count", err);
	return count;
}

int CtInputData::getSimFieldTextMaxLen(int fieldType)
{
	int maxLen = 0;
	int slot = __simSlot();
	if (slot < 0)
		return 0;
	int err = contacts_sim_get_field_text_max_len(slot, static_cast<contacts_sim_field_e>(fieldType), &maxLen);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_sim_get_field_text_max_len", err);
	bool nameOrNumber = fieldType == CONTACTS_SIM_FIELD_NAME || fieldType == CONTACTS_SIM_FIELD_NUMBER;
	// Name and number fall back to 20 when the SIM reports 0; an e-mail length of 0 stays 0, which
	// keeps the e-mail out of __convertSIMRecord.
	return (maxLen == 0 && nameOrNumber) ? kSimTextDefaultMaxLen : maxLen;
}

bool CtInputData::getSimFieldStatus(int fieldType)
{
	bool supported = false;
	int slot = __simSlot();
	if (slot < 0)
		return false;
	int err = contacts_sim_get_field_status(slot, static_cast<contacts_sim_field_e>(fieldType), &supported);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_sim_get_field_status", err);
	return supported;
}

// Saving

int CtInputData::insertRecord(int* outId)
{
	// Set on the held record before copying so the copy carries them; link mode IGNORE_ONCE keeps
	// the store from auto-linking this contact to another person on this insert.
	contacts_record_set_int(m_record, _contacts_contact.address_book_id, m_addressbookId);
	contacts_record_set_int(m_record, _contacts_contact.link_mode, CONTACTS_CONTACT_LINK_MODE_IGNORE_ONCE);
	// Rows left empty are not stored; the form's rows keep their own records.
	contacts_record_h stored = CtDataTextRules::copyWithoutEmptyRows(m_record);
	WPRET_VM(!stored, CONTACTS_ERROR_OUT_OF_MEMORY, "the contact cannot be copied");
	int id = 0;
	// Only the copy is inserted; the held record keeps no id and m_contactId is not updated.
	int err = contacts_db_insert_record(stored, &id);
	contacts_record_destroy(stored, true);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_insert_record", err);
		return err;
	}
	if (outId)
		*outId = id;
	// The contact (with its ringtone path) is stored: a failed ringtone-info
	// write is logged but not reported, or a retry would store it twice.
	if (getRingtone())
		__saveRingtoneInfo(id);
	return err;
}

// Compares the held ringtone with the stored ringtone info of m_contactId.
bool CtInputData::__ringtoneChanged()
{
	char* storedPath = nullptr;
	int storedFlag = 0;
	long long int storedPosition = 0;
	int err = contacts_utils_get_ringtone_info(CONTACTS_RINGTONE_KIND_CONTACT, m_contactId, &storedPath, &storedFlag,
		&storedPosition);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_utils_get_ringtone_info", err);
	const char* path = getRingtone();
	// With a path: changed if the path differs, the stored flag is not 1, or the position differs.
	// Without one: changed only if a path is stored. A failed read leaves storedPath null, so any
	// set path counts as changed.
	bool changed = path ? (!sameText(path, storedPath) || storedFlag != 1 || storedPosition != m_ringtonePosition)
						: !isEmpty(storedPath);
	free(storedPath);
	return changed;
}

int CtInputData::__saveRingtoneInfo(int contactId)
{
	// Always written with flag 1, the value __ringtoneChanged expects.
	int err = contacts_utils_set_ringtone_info(CONTACTS_RINGTONE_KIND_CONTACT, contactId, getRingtone(), 1,
		m_ringtonePosition);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_utils_set_ringtone_info", err);
	return err;
}

int CtInputData::updateRecord()
{
	// Checked before the contact is written and acted on only after the write succeeds.
	bool ringtoneChanged = __ringtoneChanged();
	contacts_record_h stored = CtDataTextRules::copyWithoutEmptyRows(m_record);
	WPRET_VM(!stored, CONTACTS_ERROR_OUT_OF_MEMORY, "the contact cannot be copied");
	int err = contacts_db_update_record(stored);
	contacts_record_destroy(stored, true);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_update_record", err);
		return err;
	}
	// A failed ringtone write is reported: the caller must not tell the user all was saved.
	int ringtoneErr = ringtoneChanged ? __saveRingtoneInfo(m_contactId) : CONTACTS_ERROR_NONE;
	// Runs only after a successful update; its own failures are logged, not returned.
	__updatePrimaryRecord();
	return ringtoneErr;
}

void CtInputData::__updatePrimaryRecord()
{
	// The emergency number copy's text is written into the matching number of the person's contact
	// and that whole contact is updated.
	if (m_emergencyNumber) {
		Eina_List* contacts = ctCommonGetContactsList(m_personId);
		contacts_record_h owner = nullptr;
		contacts_record_h number = findNumber(contacts, intOf(m_emergencyNumber, _contacts_number.id), &owner);
		if (number) {
			contacts_record_set_str(number, _contacts_number.number, textOf(m_emergencyNumber, _contacts_number.number));
			int err = contacts_db_update_record(owner);
			if (err != CONTACTS_ERROR_NONE)
				WFAILED("contacts_db_update_record", err);
		}
		ctCommonDestroyRecordList(contacts);
	}
	// The writable contact (holding the picture in primary edit) is written as it stands.
	if (m_writableContact) {
		int err = contacts_db_update_record(m_writableContact);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_db_update_record", err);
	}
}

// Builds a new contact in the SIM book holding only a name, the default number and, if the SIM has
// room, the default e-mail. Each later step runs only while err is still NONE, and any failure
// destroys the partial record and leaves *converted null.
int CtInputData::__convertSIMRecord(contacts_record_h* converted)
{
	*converted = nullptr;
	contacts_record_h sim = nullptr;
	int err = contacts_record_create(_contacts_contact._uri, &sim);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_create", err);
		return err;
	}
	contacts_record_set_int(sim, _contacts_contact.address_book_id, m_addressbookId);
	// The SIM keeps one name field: the whole name goes into it, nothing is dropped.
	std::string name = joinParts({getFirstName(), getMiddleName(), getLastName()});
	contacts_record_h child = nullptr;
	// An empty name adds no name row; err keeps the create result.
	if (!name.empty() && (err = contacts_record_create(_contacts_name._uri, &child)) == CONTACTS_ERROR_NONE) {
		contacts_record_set_str(child, _contacts_name.first, name.c_str());
		err = contacts_record_add_child_record(sim, _contacts_contact.name, child);
	}
	const char* number = getNumberNumber(getDefaultNumber());
	if (err == CONTACTS_ERROR_NONE && !isEmpty(number)) {
		char cleaned[kTextBufferSize];
		// The number is cleaned into the local buffer for SIM storage and stored typed as cell.
		ctCommonCleanNumberForSim(number, cleaned, sizeof(cleaned));
		if ((err = contacts_record_create(_contacts_number._uri, &child)) == CONTACTS_ERROR_NONE) {
			contacts_record_set_str(child, _contacts_number.number, cleaned);
			contacts_record_set_int(child, _contacts_number.type, CONTACTS_NUMBER_TYPE_CELL);
			err = contacts_record_add_child_record(sim, _contacts_contact.number, child);
		}
	}
	const char* email = getEmailEmail(getDefaultEmail());
	// The e-mail needs both a non-zero text length and a free e-mail slot on the SIM.
	bool emailFits = getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_EMAIL) > 0
		&& getSimUnusedFieldCount(CONTACTS_SIM_FIELD_EMAIL) > 0;
	if (err == CONTACTS_ERROR_NONE && !isEmpty(email) && emailFits) {
		if ((err = contacts_record_create(_contacts_email._uri, &child)) == CONTACTS_ERROR_NONE) {
			contacts_record_set_str(child, _contacts_email.email, email);
			contacts_record_set_int(child, _contacts_email.type, CONTACTS_EMAIL_TYPE_HOME);
			err = contacts_record_add_child_record(sim, _contacts_contact.email, child);
		}
	}
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("SIM record conversion", err);
		contacts_record_destroy(sim, true);
		return err;
	}
	*converted = sim;
	return CONTACTS_ERROR_NONE;
}

// On success the held record is replaced by the SIM record, so later calls work on the SIM
// contact.
int CtInputData::insertSIMContact(int* outId)
{
	WENTER();
	WPRET_VM(!m_record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : contact record");
	contacts_record_h sim = nullptr;
	int err = __convertSIMRecord(&sim);
	if (err != CONTACTS_ERROR_NONE)
		return err; // nothing is written after a failed conversion
	int id = 0;
	err = contacts_sim_insert(sim, &id);
	if (err != CONTACTS_ERROR_NONE) {
		// The full contact stays held, so it can still be saved elsewhere.
		WFAILED("contacts_sim_insert", err);
		contacts_record_destroy(sim, true);
		return err;
	}
	replaceRecord(sim);
	if (outId)
		*outId = id;
	return err;
}

int CtInputData::updateSIMContact()
{
	WENTER();
	WPRET_VM(!m_record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : contact record");
	// The SIM keeps one name field: first, middle and last are read before being cleared, then all
	// go into first.
	contacts_record_h nameRecord = firstChild(_contacts_contact.name, false);
	if (nameRecord) {
		std::string name = joinParts({getFirstName(), getMiddleName(), getLastName()});
		contacts_record_set_str(nameRecord, _contacts_name.first, name.empty() ? nullptr : name.c_str());
		contacts_record_set_str(nameRecord, _contacts_name.addition, nullptr);
		contacts_record_set_str(nameRecord, _contacts_name.last, nullptr);
	}
	// The default number is cleaned in place in the held record before the update.
	contacts_record_h number = getDefaultNumber();
	const char* text = getNumberNumber(number);
	if (text) {
		char cleaned[kTextBufferSize];
		ctCommonCleanNumberForSim(text, cleaned, sizeof(cleaned));
		contacts_record_set_str(number, _contacts_number.number, cleaned);
	}
	int err = contacts_sim_update(m_record);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_sim_update", err);
	return err;
}

// Change notification

void CtInputData::__onPersonChanged(const char* viewUri, void* data)
{
	// data is the CtInputData registered in __init.
	WHIT();
	static_cast<CtInputData*>(data)->__handlePersonChanged(viewUri);
}

void CtInputData::__handlePersonChanged(const char* viewUri)
{
	// A contact that is not stored yet cannot be among the changes.
	if (m_contactId <= 0)
		return;
	contacts_list_h changes = nullptr;
	int currentVersion = 0;
	// Asks for changes in this contact's address book made after m_dbVersion.
	int err = contacts_db_get_changes_by_version(_contacts_contact_updated_info._uri, m_addressbookId, m_dbVersion,
		&changes, &currentVersion);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_changes_by_version", err);
		return;
	}
	bool found = false;
	contacts_record_h change = nullptr;
	// The latest change wins: an update followed by a delete in one batch is a delete.
	while (contacts_list_get_current_record_p(changes, &change) == CONTACTS_ERROR_NONE) {
		if (intOf(change, _contacts_contact_updated_info.contact_id) == m_contactId) {
			found = true;
			m_isDeleted = intOf(change, _contacts_contact_updated_info.type) == CONTACTS_CHANGE_DELETED;
		}
		// A failed step means the end of the list.
		if (contacts_list_next(changes) != CONTACTS_ERROR_NONE)
			break;
	}
	contacts_list_destroy(changes, true);
	// The baseline is advanced so the next callback only sees newer changes.
	if (currentVersion > 0)
		m_dbVersion = currentVersion;
	// The listener is told only when this contact was among the changes.
	if (found && m_listener)
		m_listener->onDbChanged(viewUri);
}
