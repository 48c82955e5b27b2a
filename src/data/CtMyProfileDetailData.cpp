/*
 * Reads the device owner's profile from the contacts service into display-ready text fields and
 * lists of cloned child records for a detail view, and rebuilds them whenever the profile changes.
 * Construction connects and runs init, which loads the whole profile record and then derives every
 * field and list from it; if no profile can be read, init stops early and leaves all fields empty.
 * A subscription on the profile URI calls __onPersonChanged, which frees everything with deInit,
 * reads again with init and then notifies the attached listener. The time formatter is made on
 * first use and freed in deInit.
 */
#include "CtMyProfileDetailData.h"

#include "ContactsDebug.h"
#include "CtCommonRecordUtil.h"
#include "CtDbChangeSubscription.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// getImagePath accepts image orders in this inclusive range; anything outside it returns null
// without reading the record.
constexpr int kMinImageOrder = 1;
constexpr int kMaxImageOrder = 5;

bool isEmpty(const char* text)
{
	return !text || !*text;
}

// An empty result becomes null, so callers need only one null check; a company with no name,
// department or title yields null, not "".
char* dupOrNull(const std::string& text)
{
	return text.empty() ? nullptr : strdup(text.c_str());
}

// A failed read is logged and comes back as 0.
int intOf(contacts_record_h record, unsigned int property)
{
	int value = 0;
	int err = contacts_record_get_int(record, property, &value);
	if (err != CONTACTS_ERROR_NONE)
		WERROR("contacts_record_get_int() Failed(%d)", err);
	return value;
}

// Returns null both on error and past the last child, which is what ends the child loops below.
contacts_record_h childAt(contacts_record_h record, unsigned int property, int index)
{
	contacts_record_h child = nullptr;
	if (contacts_record_get_child_record_at_p(record, property, index, &child) != CONTACTS_ERROR_NONE)
		return nullptr;
	return child;
}

// A missing or empty part adds no separator, so separators only ever sit between two present
// parts.
void appendPart(std::string& text, const char* part, const char* separator)
{
	if (isEmpty(part))
		return;
	if (!text.empty())
		text += separator;
	text += part;
}

// "name department, job title", each part only when set.
char* companyLine(contacts_record_h company)
{
	std::string line;
	// Example: name "Acme", no department, job title "Engineer" gives "Acme" and then ",
	// Engineer", so "Acme, Engineer".
	appendPart(line, CtDetailFields::borrowText(company, _contacts_company.name), "");
	appendPart(line, CtDetailFields::borrowText(company, _contacts_company.department), " ");
	appendPart(line, CtDetailFields::borrowText(company, _contacts_company.job_title), ", ");
	return dupOrNull(line);
}

// The phonetic name parts joined by blanks in the name display order.
char* phoneticName(contacts_record_h name)
{
	const char* first = CtDetailFields::borrowText(name, _contacts_name.phonetic_first);
	const char* middle = CtDetailFields::borrowText(name, _contacts_name.phonetic_middle);
	const char* last = CtDetailFields::borrowText(name, _contacts_name.phonetic_last);
	// If the setting cannot be read, the first-last order stays in effect.
	contacts_name_display_order_e order = CONTACTS_NAME_DISPLAY_ORDER_FIRSTLAST;
	int err = contacts_setting_get_name_display_order(&order);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_setting_get_name_display_order", err);
	std::string text;
	const char* parts[3] = {first, middle, last};
	// Last-first puts the middle name after the first: first "Jon", middle "K", last "Doe" gives
	// "Doe Jon K".
	if (order == CONTACTS_NAME_DISPLAY_ORDER_LASTFIRST) {
		parts[0] = last;
		parts[1] = first;
		parts[2] = middle;
	}
	for (const char* part : parts)
		appendPart(text, part, " ");
	return dupOrNull(text);
}

void destroyRecordList(Eina_List*& list)
{
	void* data = nullptr;
	// EINA_LIST_FREE frees every node and leaves the list null; each record is destroyed together
	// with its children.
	EINA_LIST_FREE(list, data) {
		int err = contacts_record_destroy(static_cast<contacts_record_h>(data), true);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_record_destroy", err);
	}
}

} // namespace

CtMyProfileDetailData::CtMyProfileDetailData()
{
	WENTER();
	init();
	// The subscription is made after the first load; from then on every change on the profile URI
	// runs __onPersonChanged with this object.
	m_subscription = std::make_unique<CtDbChangeSubscription>(_contacts_my_profile._uri, __onPersonChanged, this);
}

CtMyProfileDetailData::~CtMyProfileDetailData()
{
	// The subscription goes first, so no change callback can start a reload while deInit frees the
	// fields.
	m_subscription.reset();
	deInit();
}

int CtMyProfileDetailData::makeVcard(char** stream)
{
	WPRET_VM(!m_profileRecord, CONTACTS_ERROR_INVALID_PARAMETER, "no profile to share");
	return contacts_vcard_make_from_my_profile(m_profileRecord, stream);
}

void CtMyProfileDetailData::init()
{
	WENTER();
	connectToStore();
	// Without a connection nothing is read, m_profileRecord stays null and init returns with every
	// field empty.
	if (m_connected)
		__loadProfileRecord();
	if (!m_profileRecord)
		return;
	__getBasicInfo();
	__getStatus();
	__getDefaultNumber();
	__getChildNumberList();
	m_emailList = __getChildDataList(_contacts_my_profile.email);
	m_addressList = __getChildDataList(_contacts_my_profile.address);
	m_messengerList = __getChildDataList(_contacts_my_profile.messenger);
	m_urlList = __getChildDataList(_contacts_my_profile.url);
	m_relationshipList = __getChildDataList(_contacts_my_profile.relationship);
	m_eventList = __getChildDataList(_contacts_my_profile.event);
	m_noteList = __getChildDataList(_contacts_my_profile.note);
}

void CtMyProfileDetailData::__loadProfileRecord()
{
	contacts_list_h list = nullptr;
	// Offset and limit 0 read all profile rows; only the first one is used.
	int err = contacts_db_get_all_records(_contacts_my_profile._uri, 0, 0, &list);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_all_records", err);
		m_readError = err;
	}
	contacts_record_h record = nullptr;
	int count = 0;
	// The id is taken while the list still owns the record; after the list is destroyed, record is
	// only tested for null, never read.
	if (list && contacts_list_get_count(list, &count) == CONTACTS_ERROR_NONE && count > 0
		&& contacts_list_get_current_record_p(list, &record) == CONTACTS_ERROR_NONE)
		m_profileId = intOf(record, _contacts_my_profile.id);
	if (list)
		contacts_list_destroy(list, true);
	if (!record) {
		WDEBUG("record is NULL");
		return;
	}
	// Records of a list come without their children: the profile is read whole.
	err = contacts_db_get_record(_contacts_my_profile._uri, m_profileId, &m_profileRecord);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_record", err);
		// NO_DATA means no profile is stored, so it is logged but not kept in m_readError.
		if (err != CONTACTS_ERROR_NO_DATA)
			m_readError = err;
	}
}

void CtMyProfileDetailData::deInit()
{
	if (m_timeFormatter)
		i18n_udate_destroy(m_timeFormatter);
	m_timeFormatter = nullptr;
	// Each row list is freed along with its cloned records, and every field is reset so init can
	// run again on this object.
	for (Eina_List** list : rowLists())
		destroyRecordList(*list);
	for (contacts_record_h* record : {&m_defaultNumber, &m_profileRecord}) {
		if (*record)
			contacts_record_destroy(*record, true);
		*record = nullptr;
	}
	clearFields();
	m_profileId = 0;
	m_readError = CONTACTS_ERROR_NONE;
	disconnectFromStore();
}

void CtMyProfileDetailData::__getBasicInfo()
{
	char* name = nullptr;
	int err = contacts_record_get_str(m_profileRecord, _contacts_my_profile.display_name, &name);
	if (err != CONTACTS_ERROR_NONE)
		WWARNING("contacts_record_get_str display_name %d", err);
	m_displayName = ctCommonRemoveNewline(name);
	// contacts_record_get_str hands out a copy, which is freed once the display name has been
	// derived from it.
	free(name);
	err = contacts_record_get_str(m_profileRecord, _contacts_my_profile.image_thumbnail_path, &m_thumbnailPath);
	if (err != CONTACTS_ERROR_NONE)
		WWARNING("contacts_record_get_str image_thumbnail_path %d", err);
	__getCompany();
	__getExtraName1();
	// Built from the phonetic name and the nickname, so it must come after __getExtraName1 has
	// read both.
	m_extraName2 = joinExtraNames(m_extraName1Second, m_extraName1First);
}

void CtMyProfileDetailData::__getCompany()
{
	contacts_record_h company = childAt(m_profileRecord, _contacts_my_profile.company, 0);
	if (!company) {
		WDEBUG("no company");
		return;
	}
	m_company = companyLine(company);
}

void CtMyProfileDetailData::__getExtraName1()
{
	contacts_record_h name = childAt(m_profileRecord, _contacts_my_profile.name, 0);
	contacts_record_h nickname = childAt(m_profileRecord, _contacts_my_profile.nickname, 0);
	if (!name && !nickname)
		return;
	if (nickname) {
		const char* text = CtDetailFields::borrowText(nickname, _contacts_nickname.name);
		// An empty nickname is stored as null.
		m_extraName1First = isEmpty(text) ? nullptr : strdup(text);
	}
	if (name)
		m_extraName1Second = phoneticName(name);
}

void CtMyProfileDetailData::__getStatus()
{
	const char* status = CtDetailFields::borrowText(m_profileRecord, _contacts_my_profile_ex.status);
	// Unlike the nickname, a present but empty status is copied as is instead of becoming null.
	m_status = status ? strdup(status) : nullptr;
}

// The phone's own number: the default one, kept apart from the number list.
void CtMyProfileDetailData::__getDefaultNumber()
{
	// Only the first number flagged default is cloned; when none is flagged, m_defaultNumber stays
	// null.
	for (int i = 0; contacts_record_h number = childAt(m_profileRecord, _contacts_my_profile.number, i); ++i) {
		bool isDefault = false;
		contacts_record_get_bool(number, _contacts_number.is_default, &isDefault);
		if (!isDefault)
			continue;
		int err = contacts_record_clone(number, &m_defaultNumber);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_record_clone", err);
		return;
	}
}

void CtMyProfileDetailData::__getChildNumberList()
{
	for (int i = 0; contacts_record_h number = childAt(m_profileRecord, _contacts_my_profile.number, i); ++i) {
		bool isDefault = false;
		int err = contacts_record_get_bool(number, _contacts_number.is_default, &isDefault);
		// A flag read failure stops the scan and keeps the numbers cloned so far.
		if (err != CONTACTS_ERROR_NONE) {
			WFAILED("contacts_record_get_bool", err);
			return;
		}
		contacts_record_h clone = nullptr;
		// The default number is left out because __getDefaultNumber keeps it apart; a failed clone
		// drops only that number.
		if (!isDefault && contacts_record_clone(number, &clone) == CONTACTS_ERROR_NONE)
			m_numberList = eina_list_append(m_numberList, clone);
	}
}

Eina_List* CtMyProfileDetailData::__getChildDataList(unsigned int property)
{
	Eina_List* list = nullptr;
	for (int i = 0; contacts_record_h child = childAt(m_profileRecord, property, i); ++i) {
		// Stops at the first child that appendClone reports as failed and keeps the earlier ones.
		if (!appendClone(&list, child))
			break;
	}
	return list;
}

int CtMyProfileDetailData::getPersonId()
{
	// Returns 0 when no profile is loaded.
	WPRET_VM(!m_profileRecord, 0, "no profile record");
	return intOf(m_profileRecord, _contacts_my_profile.id);
}

char* CtMyProfileDetailData::getImagePath(int order)
{
	// Example: order 6 is rejected here and returns null.
	WPRET_VM(order < kMinImageOrder || order > kMaxImageOrder, nullptr, "Invalid Param : order : %d", order);
	const char* path = nullptr;
	for (int i = 0; contacts_record_h image = childAt(m_profileRecord, _contacts_my_profile.image, i); ++i) {
		int imageOrder = 0;
		if (contacts_record_get_int(image, _contacts_image_ex.order, &imageOrder) != CONTACTS_ERROR_NONE)
			return nullptr;
		// There is no break, so when several images share the order the last one wins; an order
		// read failure returns null even after a match.
		if (imageOrder == order)
			path = CtDetailFields::borrowText(image, _contacts_image.path);
	}
	return isEmpty(path) ? nullptr : strdup(path);
}

i18n_udate_h CtMyProfileDetailData::getTimeFormatter()
{
	// Made on first request and kept until deInit.
	if (!m_timeFormatter)
		m_timeFormatter = CtCommonGetTimeFormatter();
	return m_timeFormatter;
}

void CtMyProfileDetailData::__onPersonChanged(const char*, void* userData)
{
	WHIT();
	WPRET_M(!userData, "userData is NULL");
	auto* data = static_cast<CtMyProfileDetailData*>(userData);
	// With no listener attached, nothing is reloaded and the data stays as first loaded.
	WPRET_M(!data->m_listener, "__listener is NULL");
	// The reload finishes before the listener is told, so the listener reads the new data.
	data->deInit();
	data->init();
	data->m_listener->onDbChanged(_contacts_my_profile._uri);
}
