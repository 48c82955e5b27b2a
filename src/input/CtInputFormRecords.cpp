/*
 * Maps each record kind of the form model onto CtData's per-kind list, add, remove and getter
 * calls, so the form can handle all record rows the same way. Kinds outside the switches get an
 * empty list, a null record, no removal or an empty text. Events differ from the other kinds: they
 * are added with a date through addEvent, and their value is a number, not text.
 */
#include "CtInputFormRecords.h"

namespace {

const int kAddressBytes = 1024;

// The data object hands out a new list of its child records each time.
std::vector<contacts_record_h> takeRecords(Eina_List* list)
{
	std::vector<contacts_record_h> records;
	void* record = nullptr;
	// EINA_LIST_FREE frees the list nodes while it takes each record, so the list passed in is
	// used up; the records themselves are not freed, and null entries are skipped.
	EINA_LIST_FREE(list, record)
	if (record)
		records.push_back(static_cast<contacts_record_h>(record));
	return records;
}

std::string textOf(const char* text)
{
	return text ? text : "";
}

} // namespace

std::vector<contacts_record_h> CtInputFormRecords::list(CtData& data, CtInputFormModel::Kind kind)
{
	switch (kind) {
	case CtInputFormModel::NUMBER: return takeRecords(data.getNumberList());
	case CtInputFormModel::EMAIL: return takeRecords(data.getEmailList());
	case CtInputFormModel::NOTE: return takeRecords(data.getNoteList());
	case CtInputFormModel::ADDRESS: return takeRecords(data.getAddressList());
	case CtInputFormModel::EVENT: return takeRecords(data.getEventList());
	case CtInputFormModel::RELATIONSHIP: return takeRecords(data.getRelationshipList());
	case CtInputFormModel::WEBSITE: return takeRecords(data.getWebsiteList());
	case CtInputFormModel::MESSENGER: return takeRecords(data.getMessengerList());
	default: return {};
	}
}

contacts_record_h CtInputFormRecords::add(CtData& data, CtInputFormModel::Kind kind)
{
	switch (kind) {
	case CtInputFormModel::NUMBER: return data.addNumber("");
	case CtInputFormModel::EMAIL: return data.addEmail("");
	case CtInputFormModel::NOTE: return data.addNote("");
	case CtInputFormModel::ADDRESS: return data.addAddress("");
	case CtInputFormModel::WEBSITE: return data.addWebsite("");
	case CtInputFormModel::MESSENGER: return data.addMessenger("");
	case CtInputFormModel::RELATIONSHIP: return data.addRelationship("");
	// EVENT is missing here because an event needs a date and is added through addEvent, so a null
	// return also means the kind has no plain add.
	default: return nullptr;
	}
}

contacts_record_h CtInputFormRecords::addEvent(CtData& data, int date, bool lunar, bool leapMonth)
{
	contacts_record_h record = data.addEvent(date);
	// Only a lunar event gets its calendar type and leap-month flag set; a solar event keeps what
	// addEvent gave it, and a failed add returns null without being touched.
	if (record && lunar) {
		data.setCalendarType(record, 1);
		data.setIsLeapMonth(record, leapMonth);
	}
	return record;
}

void CtInputFormRecords::remove(CtData& data, CtInputFormModel::Kind kind, contacts_record_h record)
{
	switch (kind) {
	case CtInputFormModel::NUMBER: data.removeNumber(record); break;
	case CtInputFormModel::EMAIL: data.removeEmail(record); break;
	case CtInputFormModel::NOTE: data.removeNote(record); break;
	case CtInputFormModel::ADDRESS: data.removeAddress(record); break;
	case CtInputFormModel::EVENT: data.removeEvent(record); break;
	case CtInputFormModel::RELATIONSHIP: data.removeRelationship(record); break;
	case CtInputFormModel::WEBSITE: data.removeWebsite(record); break;
	case CtInputFormModel::MESSENGER: data.removeMessenger(record); break;
	default: break;
	}
}

std::string CtInputFormRecords::text(CtData& data, CtInputFormModel::Kind kind, contacts_record_h record)
{
	switch (kind) {
	case CtInputFormModel::NUMBER: return textOf(data.getNumberNumber(record));
	case CtInputFormModel::EMAIL: return textOf(data.getEmailEmail(record));
	case CtInputFormModel::NOTE: return textOf(data.getNote(record));
	case CtInputFormModel::ADDRESS: {
		// The address is written into this zeroed buffer, so an address that writes nothing reads
		// as "".
		char address[kAddressBytes] = {};
		data.getAddressAddress(record, address, sizeof(address));
		return address;
	}
	// The date number is returned as its decimal digits: a yyyymmdd value gives eight digits, and
	// 0 gives "0".
	case CtInputFormModel::EVENT: return std::to_string(data.getEventEvent(record));
	case CtInputFormModel::RELATIONSHIP: return textOf(data.getRelationshipRelationship(record));
	case CtInputFormModel::WEBSITE: return textOf(data.getWebsiteWebsite(record));
	case CtInputFormModel::MESSENGER: return textOf(data.getMessengerMessenger(record));
	default: return std::string();
	}
}

bool CtInputFormRecords::hasValue(CtData& data, CtInputFormModel::Kind kind, contacts_record_h record)
{
	// Events are checked by their number because an unset event's text is "0", which is not empty.
	if (kind == CtInputFormModel::EVENT)
		return data.getEventEvent(record) != 0;
	return !text(data, kind, record).empty();
}

bool CtInputFormRecords::namePartHasValue(CtData& data, CtInputFormModel::MoreEntry entry)
{
	switch (entry) {
	case CtInputFormModel::MORE_PHONETIC:
		return !textOf(data.getPhoneticFirstName()).empty() || !textOf(data.getPhoneticMiddleName()).empty()
				|| !textOf(data.getPhoneticLastName()).empty();
	case CtInputFormModel::MORE_NICKNAME: return !textOf(data.getNickname()).empty();
	// getCompany is tested directly with empty(); the other getters may return null, which textOf
	// turns into an empty string.
	case CtInputFormModel::MORE_ORGANISATION: return !data.getCompany().empty() || !textOf(data.getJobTitle()).empty();
	default: return false;
	}
}

bool CtInputFormRecords::hasBirthday(CtData& data)
{
	// Builds a fresh event list on each call and stops at the first birthday.
	for (contacts_record_h event : list(data, CtInputFormModel::EVENT))
		if (data.getDataType(event, _contacts_event.type) == CONTACTS_EVENT_TYPE_BIRTH)
			return true;
	return false;
}
