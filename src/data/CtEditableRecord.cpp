/*
 * Edits one contacts record that has no backing storage of its own, working through its child
 * records: name, nickname, company, numbers, e-mails, addresses, messengers, websites, events and
 * notes. m_children maps each kind of data to the parent's child property id, and every child
 * lookup goes through that map. Single-valued fields use firstChild, which can create the child
 * when it is first set. List fields use addChild, childList and removeChild. A new list row gets
 * its type from CtDataTextRules, based on the types already present. The object owns m_record and
 * destroys it together with its children. The features this record lacks answer with fixed values
 * at the end of the file.
 */
#include "CtEditableRecord.h"

#include "ContactsDebug.h"
#include "CtDataTextRules.h"

using namespace CtDataType;
using namespace CtDataTextRules;

// Takes ownership of record, which the destructor destroys; a null record makes insertContact and
// updateContact refuse.
CtEditableRecord::CtEditableRecord(const Children& children, contacts_record_h record)
	: m_children(children)
	, m_record(record)
{
}

CtEditableRecord::~CtEditableRecord()
{
	// Destroys the children too, so every row pointer handed out by the getters or childList
	// becomes invalid at this point.
	if (m_record)
		contacts_record_destroy(m_record, true);
	// Disconnects only if connectToStore succeeded, so every connect is matched by at most one
	// disconnect.
	if (m_connected)
		contacts_disconnect();
}

void CtEditableRecord::connectToStore()
{
	// A failure is only logged; m_connected stays false so the destructor will not disconnect.
	int err = contacts_connect();
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_connect", err);
	m_connected = err == CONTACTS_ERROR_NONE;
}

int CtEditableRecord::insertContact(int* outId)
{
	WENTER();
	// A null record gives CONTACTS_ERROR_INVALID_PARAMETER without reaching insertRecord.
	WPRET_VM(!m_record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	return insertRecord(outId);
}

int CtEditableRecord::updateContact()
{
	WENTER();
	// A null record gives CONTACTS_ERROR_INVALID_PARAMETER without reaching updateRecord.
	WPRET_VM(!m_record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	return updateRecord();
}

// Child records

contacts_record_h CtEditableRecord::firstChild(unsigned int property, bool create)
{
	WPRET_VM(!m_record, nullptr, "Invalid param : record");
	contacts_record_h child = nullptr;
	// Index 0 is the child treated as the single value for name, nickname, company, note and the
	// default number.
	if (contacts_record_get_child_record_at_p(m_record, property, 0, &child) == CONTACTS_ERROR_NONE)
		return child;
	// The getters pass create as false, so reading a field never adds an empty child to the
	// record.
	if (!create)
		return nullptr;
	// The URI is picked by comparing property with m_children. Any property other than name,
	// company or nickname gets the note URI, so only these four kinds can be created here.
	const char* uri = property == m_children.name ? _contacts_name._uri
		: property == m_children.company ? _contacts_company._uri
		: property == m_children.nickname ? _contacts_nickname._uri
		: _contacts_note._uri;
	return addChild(property, uri);
}

contacts_record_h CtEditableRecord::addChild(unsigned int property, const char* childUri)
{
	WPRET_VM(!m_record, nullptr, "Invalid param : record");
	contacts_record_h child = nullptr;
	int err = contacts_record_create(childUri, &child);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_create", err);
		return nullptr;
	}
	// Once attached, the child belongs to the parent and is destroyed with it. If attaching fails,
	// the child is destroyed here because the parent never took it.
	err = contacts_record_add_child_record(m_record, property, child);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_add_child_record", err);
		contacts_record_destroy(child, true);
		return nullptr;
	}
	return child;
}

contacts_record_h CtEditableRecord::addTextChild(unsigned int property, const char* childUri,
	unsigned int textProperty, const char* text, unsigned int typeProperty, int type)
{
	contacts_record_h child = addChild(property, childUri);
	if (!child)
		return nullptr;
	// A typeProperty of 0 means the child gets no type; the note and website adders use this.
	if (typeProperty)
		contacts_record_set_int(child, typeProperty, type);
	setTextIfGiven(child, textProperty, text);
	return child;
}

int CtEditableRecord::removeChild(unsigned int property, contacts_record_h child)
{
	WPRET_VM(!child || !m_record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	// The child is detached before it is destroyed. If detaching fails, it stays in the record and
	// the record still owns it.
	int err = contacts_record_remove_child_record(m_record, property, child);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_remove_child_record", err);
		return err;
	}
	// After this the caller's child pointer is invalid and must not be used.
	contacts_record_destroy(child, true);
	return CONTACTS_ERROR_NONE;
}

void CtEditableRecord::replaceRecord(contacts_record_h record)
{
	// The old record is destroyed together with its children; from here on this object owns the
	// new one.
	if (m_record)
		contacts_record_destroy(m_record, true);
	m_record = record;
}

std::vector<int> CtEditableRecord::childTypes(unsigned int property, unsigned int typeProperty)
{
	std::vector<int> types;
	int count = 0;
	// The return value is ignored: if counting fails, count stays 0 and the vector comes back
	// empty.
	contacts_record_get_child_record_count(m_record, property, &count);
	for (int i = 0; i < count; ++i) {
		contacts_record_h child = nullptr;
		contacts_record_get_child_record_at_p(m_record, property, i, &child);
		// Types are collected in child order and passed to the next-type rules, which choose a
		// type for a new row.
		types.push_back(intOf(child, typeProperty));
	}
	return types;
}

// The list owns only its nodes; the rows stay owned by m_record, so the caller frees the list with
// eina_list_free and never destroys the rows. A child equal to skipped is left out; with skipped
// null every readable child is listed.
Eina_List* CtEditableRecord::childList(unsigned int property, contacts_record_h skipped)
{
	Eina_List* list = nullptr;
	int count = 0;
	contacts_record_get_child_record_count(m_record, property, &count);
	for (int i = 0; i < count; ++i) {
		contacts_record_h child = nullptr;
		if (contacts_record_get_child_record_at_p(m_record, property, i, &child) == CONTACTS_ERROR_NONE
			&& child != skipped)
			list = eina_list_append(list, child);
	}
	return list;
}

// Names

int CtEditableRecord::setNamePart(unsigned int property, const char* text)
{
	// Creates the name child on first use. A null text is passed on as "", so it is treated as an
	// empty value and not as an absent one.
	return setTextIfGiven(firstChild(m_children.name, true), property, text ? text : "");
}

const char* CtEditableRecord::getNamePart(unsigned int property)
{
	return textOf(firstChild(m_children.name, false), property);
}

int CtEditableRecord::separateFullName(contacts_record_h nameRecord, const char* fullName)
{
	// The split of a full name into its parts is done in CtDataTextRules.
	return CtDataTextRules::separateFullName(nameRecord, fullName);
}

int CtEditableRecord::separatePhoneticFullName(contacts_record_h nameRecord, const char* fullName)
{
	return CtDataTextRules::separatePhoneticFullName(nameRecord, fullName);
}

int CtEditableRecord::setFullName(const char* text)
{
	// Creates the name child if it is missing, then splits text into it.
	return separateFullName(firstChild(m_children.name, true), text);
}

int CtEditableRecord::setPhoneticFullName(const char* text)
{
	return separatePhoneticFullName(firstChild(m_children.name, true), text);
}

int CtEditableRecord::setPrefixName(const char* text) { return setNamePart(_contacts_name.prefix, text); }
int CtEditableRecord::setSuffixName(const char* text) { return setNamePart(_contacts_name.suffix, text); }
int CtEditableRecord::setFirstName(const char* text) { return setNamePart(_contacts_name.first, text); }
int CtEditableRecord::setMiddleName(const char* text) { return setNamePart(_contacts_name.addition, text); }
int CtEditableRecord::setLastName(const char* text) { return setNamePart(_contacts_name.last, text); }
int CtEditableRecord::setPhoneticFirstName(const char* text) { return setNamePart(_contacts_name.phonetic_first, text); }
int CtEditableRecord::setPhoneticMiddleName(const char* text) { return setNamePart(_contacts_name.phonetic_middle, text); }
int CtEditableRecord::setPhoneticLastName(const char* text) { return setNamePart(_contacts_name.phonetic_last, text); }

int CtEditableRecord::setNickname(const char* text)
{
	return setTextIfGiven(firstChild(m_children.nickname, true), _contacts_nickname.name, text ? text : "");
}

int CtEditableRecord::setCompany(const char* text)
{
	contacts_record_h company = firstChild(m_children.company, true);
	int err = setTextIfGiven(company, _contacts_company.name, text ? text : "");
	// Setting a company name clears the department, because getCompany joins name and department
	// and an old department would otherwise show up again. The department is left alone if setting
	// the name failed.
	return err ? err : contacts_record_set_str(company, _contacts_company.department, nullptr);
}

int CtEditableRecord::setJobTitle(const char* text)
{
	return setTextIfGiven(firstChild(m_children.company, true), _contacts_company.job_title, text ? text : "");
}

const char* CtEditableRecord::getPrefixName() { return getNamePart(_contacts_name.prefix); }
const char* CtEditableRecord::getSuffixName() { return getNamePart(_contacts_name.suffix); }
const char* CtEditableRecord::getFirstName() { return getNamePart(_contacts_name.first); }
const char* CtEditableRecord::getMiddleName() { return getNamePart(_contacts_name.addition); }
const char* CtEditableRecord::getLastName() { return getNamePart(_contacts_name.last); }
const char* CtEditableRecord::getPhoneticFirstName() { return getNamePart(_contacts_name.phonetic_first); }
const char* CtEditableRecord::getPhoneticMiddleName() { return getNamePart(_contacts_name.phonetic_middle); }
const char* CtEditableRecord::getPhoneticLastName() { return getNamePart(_contacts_name.phonetic_last); }

std::string CtEditableRecord::getPhoneticFullName()
{
	return joinParts({getPhoneticFirstName(), getPhoneticMiddleName(), getPhoneticLastName()});
}

std::string CtEditableRecord::getFullName()
{
	// The order is prefix, first, middle, last. A suffix "Jr" is added as ", Jr" after them, or
	// stands alone as "Jr" when the other parts are empty.
	std::string name = joinParts({getPrefixName(), getFirstName(), getMiddleName(), getLastName()});
	const char* suffix = getSuffixName();
	if (!isEmpty(suffix))
		name += (name.empty() ? "" : ", ") + std::string(suffix);
	return name;
}

const char* CtEditableRecord::getNickname()
{
	return textOf(firstChild(m_children.nickname, false), _contacts_nickname.name);
}

std::string CtEditableRecord::getCompany()
{
	contacts_record_h company = firstChild(m_children.company, false);
	// The shown company is the name and department joined, matching the department reset in
	// setCompany.
	return joinParts({textOf(company, _contacts_company.name), textOf(company, _contacts_company.department)});
}

const char* CtEditableRecord::getJobTitle()
{
	return textOf(firstChild(m_children.company, false), _contacts_company.job_title);
}

// Numbers

Eina_List* CtEditableRecord::getNumberList() { return childList(m_children.number); }

contacts_record_h CtEditableRecord::addNumber(const char* number)
{
	// The type is worked out before the child is added, so the new row is not counted among the
	// existing types.
	int type = getNextNumberType();
	return addTextChild(m_children.number, _contacts_number._uri, _contacts_number.number, number,
		_contacts_number.type, type);
}

int CtEditableRecord::setNumberNumber(contacts_record_h record, const char* number)
{
	return setTextIfGiven(record, _contacts_number.number, number);
}

// Unlike the reader in CtDetailFields, this one takes an unsigned property id and does not log.
int CtEditableRecord::getDataType(contacts_record_h record, unsigned int propertyId) { return intOf(record, propertyId); }

const char* CtEditableRecord::getDataTypeCustom(contacts_record_h record, unsigned int propertyId)
{
	return textOf(record, propertyId);
}

int CtEditableRecord::setNumberType(contacts_record_h record, int type, const char* label)
{
	// Numbers, e-mails, addresses, messengers and events all share this helper; only the property
	// ids and the CUSTOM constant for the kind differ.
	return setTypeAndLabel(record, _contacts_number.type, _contacts_number.label, type, label,
		CONTACTS_NUMBER_TYPE_CUSTOM);
}

int CtEditableRecord::removeNumber(contacts_record_h record) { return removeChild(m_children.number, record); }
const char* CtEditableRecord::getNumberNumber(contacts_record_h record) { return textOf(record, _contacts_number.number); }
// Conversions between a list index and a number type are done by CtDataTextRules.
int CtEditableRecord::getNumberTypeByIndex(int index) { return numberTypeByIndex(index); }
int CtEditableRecord::getNumberIndexType(int type) { return numberIndexByType(type); }

int CtEditableRecord::getNextNumberType()
{
	// Picks the next number type from the types of all current number children.
	return nextNumberType(childTypes(m_children.number, _contacts_number.type));
}

// The default number is the first number child; reading it never creates one.
contacts_record_h CtEditableRecord::getDefaultNumber() { return firstChild(m_children.number, false); }

// E-mails

Eina_List* CtEditableRecord::getEmailList() { return childList(m_children.email); }

contacts_record_h CtEditableRecord::addEmail(const char* email)
{
	int type = getNextEmailType();
	return addTextChild(m_children.email, _contacts_email._uri, _contacts_email.email, email, _contacts_email.type,
		type);
}

int CtEditableRecord::setEmailEmail(contacts_record_h record, const char* email)
{
	return setTextIfGiven(record, _contacts_email.email, email);
}

int CtEditableRecord::setEmailType(contacts_record_h record, int type, const char* label)
{
	return setTypeAndLabel(record, _contacts_email.type, _contacts_email.label, type, label, CONTACTS_EMAIL_TYPE_CUSTOM);
}

const char* CtEditableRecord::getEmailEmail(contacts_record_h record) { return textOf(record, _contacts_email.email); }

int CtEditableRecord::getNextEmailType()
{
	// E-mails and addresses use the same home/work rule to choose the next type.
	return nextHomeWorkType(childTypes(m_children.email, _contacts_email.type));
}

int CtEditableRecord::removeEmail(contacts_record_h record) { return removeChild(m_children.email, record); }

// Note

Eina_List* CtEditableRecord::getNoteList() { return childList(m_children.note); }
contacts_record_h CtEditableRecord::getNoteRecord() { return firstChild(m_children.note, false); }

contacts_record_h CtEditableRecord::addNote(const char* note)
{
	// A note is added with no type and no label.
	return addTextChild(m_children.note, _contacts_note._uri, _contacts_note.note, note);
}

int CtEditableRecord::setNote(contacts_record_h record, const char* note) { return setTextIfGiven(record, _contacts_note.note, note); }
const char* CtEditableRecord::getNote(contacts_record_h record) { return textOf(record, _contacts_note.note); }
int CtEditableRecord::removeNote(contacts_record_h record) { return removeChild(m_children.note, record); }

// Addresses

Eina_List* CtEditableRecord::getAddressList() { return childList(m_children.address); }

contacts_record_h CtEditableRecord::addAddress(const char* address)
{
	// The type is chosen before the address is attached, for the same reason as in addNumber.
	int type = getNextAddressType();
	contacts_record_h child = addChild(m_children.address, _contacts_address._uri);
	if (child) {
		contacts_record_set_int(child, _contacts_address.type, type);
		// With a null address only the type is set and the text parts stay unset.
		if (address)
			setAddressAddress(child, address);
	}
	return child;
}

int CtEditableRecord::setAddressAddress(contacts_record_h record, const char* address)
{
	// Splitting the text into address parts is done in CtDataTextRules.
	return CtDataTextRules::setAddressText(record, address);
}

int CtEditableRecord::setAddressType(contacts_record_h record, int type, const char* label)
{
	return setTypeAndLabel(record, _contacts_address.type, _contacts_address.label, type, label,
		CONTACTS_ADDRESS_TYPE_CUSTOM);
}

// Here size is unsigned and the result is an error code, unlike getAddress in CtDetailFields,
// which returns nothing.
int CtEditableRecord::getAddressAddress(contacts_record_h record, char* buffer, unsigned int size)
{
	return CtDataTextRules::getAddressText(record, buffer, size);
}

int CtEditableRecord::getNextAddressType()
{
	return nextHomeWorkType(childTypes(m_children.address, _contacts_address.type));
}

int CtEditableRecord::removeAddress(contacts_record_h record) { return removeChild(m_children.address, record); }

// Messengers

Eina_List* CtEditableRecord::getMessengerList() { return childList(m_children.messenger); }

contacts_record_h CtEditableRecord::addMessenger(const char* messenger)
{
	// The messenger type comes from its own rule, based on the types already present.
	int type = getNextMessengerType();
	return addTextChild(m_children.messenger, _contacts_messenger._uri, _contacts_messenger.im_id, messenger,
		_contacts_messenger.type, type);
}

int CtEditableRecord::setMessengerMessenger(contacts_record_h record, const char* messenger)
{
	return setTextIfGiven(record, _contacts_messenger.im_id, messenger);
}

int CtEditableRecord::setMessengerType(contacts_record_h record, int type, const char* label)
{
	return setTypeAndLabel(record, _contacts_messenger.type, _contacts_messenger.label, type, label,
		CONTACTS_MESSENGER_TYPE_CUSTOM);
}

int CtEditableRecord::getMessengerIndexType(int type) { return messengerIndexByType(type); }
int CtEditableRecord::getMessengerTypeByIndex(int index) { return messengerTypeByIndex(index); }

const char* CtEditableRecord::getMessengerMessenger(contacts_record_h record)
{
	return textOf(record, _contacts_messenger.im_id);
}

int CtEditableRecord::getNextMessengerType()
{
	return nextMessengerType(childTypes(m_children.messenger, _contacts_messenger.type));
}

int CtEditableRecord::removeMessenger(contacts_record_h record) { return removeChild(m_children.messenger, record); }

// Websites

Eina_List* CtEditableRecord::getWebsiteList() { return childList(m_children.url); }

contacts_record_h CtEditableRecord::addWebsite(const char* website)
{
	// Websites get no type, so every call to addWebsite adds a plain URL child.
	return addTextChild(m_children.url, _contacts_url._uri, _contacts_url.url, website);
}

int CtEditableRecord::setWebsiteWebsite(contacts_record_h record, const char* website)
{
	return setTextIfGiven(record, _contacts_url.url, website);
}

const char* CtEditableRecord::getWebsiteWebsite(contacts_record_h record) { return textOf(record, _contacts_url.url); }
int CtEditableRecord::removeWebsite(contacts_record_h record) { return removeChild(m_children.url, record); }

// Events

Eina_List* CtEditableRecord::getEventList() { return childList(m_children.event); }

contacts_record_h CtEditableRecord::addEvent(int date)
{
	// The type comes from the events already present; the date is stored exactly as given.
	int type = getNextEventType();
	contacts_record_h child = addChild(m_children.event, _contacts_event._uri);
	if (child) {
		contacts_record_set_int(child, _contacts_event.type, type);
		contacts_record_set_int(child, _contacts_event.date, date);
	}
	return child;
}

int CtEditableRecord::setEventEvent(contacts_record_h record, int date)
{
	// A null record gives CONTACTS_ERROR_INVALID_PARAMETER without touching the store.
	WPRET_VM(!record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	return contacts_record_set_int(record, _contacts_event.date, date);
}

int CtEditableRecord::setEventType(contacts_record_h record, int type, const char* label)
{
	return setTypeAndLabel(record, _contacts_event.type, _contacts_event.label, type, label, CONTACTS_EVENT_TYPE_CUSTOM);
}

int CtEditableRecord::getEventEvent(contacts_record_h record) { return intOf(record, _contacts_event.date); }

int CtEditableRecord::getNextEventType()
{
	// Picks the next event type from the types of all current event children.
	return nextEventType(childTypes(m_children.event, _contacts_event.type));
}

int CtEditableRecord::removeEvent(contacts_record_h record) { return removeChild(m_children.event, record); }

int CtEditableRecord::setCalendarType(contacts_record_h event, int calendarType)
{
	WPRET_VM(!event, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : event");
	// A null event gives CONTACTS_ERROR_INVALID_PARAMETER.
	return contacts_record_set_int(event, _contacts_event.calendar_type, calendarType);
}

int CtEditableRecord::getCalendarType(contacts_record_h event) { return intOf(event, _contacts_event.calendar_type); }

int CtEditableRecord::setIsLeapMonth(contacts_record_h event, bool isLeapMonth)
{
	WPRET_VM(!event, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : event");
	return contacts_record_set_bool(event, _contacts_event.is_leap_month, isLeapMonth);
}

bool CtEditableRecord::getIsLeapMonth(contacts_record_h event)
{
	bool leap = false;
	// A null event, or a failed read, gives false.
	if (event)
		contacts_record_get_bool(event, _contacts_event.is_leap_month, &leap);
	return leap;
}

// What a record without storage, person, groups, relationships, ringtone,
// SIM or ordered pictures answers

bool CtEditableRecord::getIsFavorite() { return false; }
// These give zero ids, null texts and records, empty lists and strings, and setters that do
// nothing.
int CtEditableRecord::getPersonId() { return 0; }
int CtEditableRecord::getAddressbookId() { return 0; }
const char* CtEditableRecord::getAddressbookName() { return nullptr; }
const char* CtEditableRecord::getUserName() { return nullptr; }
// Only logs; the record is not changed.
void CtEditableRecord::setAddressbookInfo(int) { WDEBUG("this record has no storage"); }
bool CtEditableRecord::checkAddressbookIsSimOrNot(int) { return false; }
void CtEditableRecord::setPreferenceHideStoragePopup(bool) { WDEBUG("this record has no storage"); }
contacts_record_h CtEditableRecord::getEmergencyNumber() { return nullptr; }
Eina_List* CtEditableRecord::getRelationshipList() { return nullptr; }
contacts_record_h CtEditableRecord::addRelationship(const char*) { return nullptr; }
// The relationship and ringtone setters return 0, which is CONTACTS_ERROR_NONE, so callers see
// success although nothing was stored.
int CtEditableRecord::setRelationshipRelationship(contacts_record_h, const char*) { return 0; }
int CtEditableRecord::setRelationshipType(contacts_record_h, int, const char*) { return 0; }
const char* CtEditableRecord::getRelationshipRelationship(contacts_record_h) { return nullptr; }
int CtEditableRecord::getNextRelationshipType() { return 0; }
int CtEditableRecord::removeRelationship(contacts_record_h) { return 0; }
const char* CtEditableRecord::getRingtone() { return nullptr; }
int CtEditableRecord::setRingtone(const char*, const char*) { return 0; }
contacts_record_h CtEditableRecord::getDefaultEmail() { return nullptr; }
bool CtEditableRecord::checkChangedTypeIsDeleted() { return false; }
// The listener is not kept, so no change is ever reported to it.
void CtEditableRecord::attachListener(ICtChangeListener*) { WDEBUG("this record is not watched for changes"); }
void CtEditableRecord::detachListener() { WDEBUG("this record is not watched for changes"); }
int CtEditableRecord::getSimUnusedFieldCount(int) { return 0; }
int CtEditableRecord::getSimFieldTextMaxLen(int) { return 0; }
// Every SIM field reports status true, along with a zero unused count and a zero maximum length.
bool CtEditableRecord::getSimFieldStatus(int) { return true; }
int CtEditableRecord::getSimNo() { return 0; }
// SIM insert and update report success without writing anything and without setting the out id.
int CtEditableRecord::insertSIMContact(int*) { return 0; }
int CtEditableRecord::updateSIMContact() { return 0; }
// Adding a group relation gives null, so callers get no relation record.
contacts_record_h CtEditableRecord::addGroupRelation(int) { return nullptr; }
void CtEditableRecord::setAddressbookItemShown(bool) {}
bool CtEditableRecord::getAddressbookItemShown() { return false; }
void CtEditableRecord::removeAllGroups() {}
void CtEditableRecord::getAllGroupsId(std::vector<int>&) {}
void CtEditableRecord::updateGroupsName() {}
std::string CtEditableRecord::getGroupsName() { return std::string(); }
bool CtEditableRecord::isInEmergencyGroup() { return false; }
const char* CtEditableRecord::getImagePath(int) { return nullptr; }
contacts_record_h CtEditableRecord::getImageRecord(int) { return nullptr; }
int CtEditableRecord::getImageOrder(int) { return 0; }
void CtEditableRecord::setImageOrder(int, int) {}
// Gives -1 for any order, while the image count is 0.
int CtEditableRecord::getImageIndex(int) { return -1; }
int CtEditableRecord::getImageCount() { return 0; }
