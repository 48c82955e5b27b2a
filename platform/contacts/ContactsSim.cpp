/*
 * Connects the contacts service to SIM cards. Each slot's limits come from an optional key file in
 * the data folder, its power state from vconf, and its address book is a row in address_books
 * found by a fixed name. The public C calls check a contact against its slot's limits and free
 * room. They then write a trimmed copy through ContactsWriter inside conn->write. Every public
 * call other than contacts_sim_is_ready and the field-length query needs a current connection.
 */
#include "ContactsSim.h"

#include "ContactsDebug.h"
#include "ContactsList.h"
#include "ContactsRawValue.h"
#include "ContactsRecord.h"
#include "ContactsWriter.h"
#include "DataDir.h"
#include "contacts_list.h"
#include "contacts_record.h"
#include "contacts_service.h"
#include "vconf.h"

#include <glib.h>

#include <memory>

namespace ct::contacts {
namespace {

// Returns `fallback` when the key is missing or is not an integer, since GLib reports both through
// the error. The error is freed here so it does not leak.
int readInt(GKeyFile* file, const char* group, const char* key, int fallback)
{
	GError* error = nullptr;
	int value = g_key_file_get_integer(file, group, key, &error);
	if (error) {
		g_error_free(error);
		return fallback;
	}
	return value;
}

// The one place that reads the SIM power state.
bool simPowered(int slotNo)
{
	int state = 0;
	// Slot 0 reads the first power key and any other slot number the second; callers only pass 0
	// or 1.
	const char* key = slotNo == 0 ? VCONFKEY_TELEPHONY_SIM_POWER_STATE1 : VCONFKEY_TELEPHONY_SIM_POWER_STATE2;
	// A failed read counts as switched off, so isReady is false rather than an error.
	if (vconf_get_int(key, &state) != VCONF_OK) {
		WFAILED("vconf_get_int", -1);
		return false;
	}
	return state != 0;
}

} // namespace

const char* ContactsSim::bookName(int slotNo)
{
	// Slot 0 gets the first name and any other number the second; only validated callers reach
	// this.
	return slotNo == 0 ? CONTACTS_SIM1_ADDRESS_BOOK_NAME : CONTACTS_SIM2_ADDRESS_BOOK_NAME;
}

const char* ContactsSim::providerName(int slotNo)
{
	return slotNo == 0 ? CONTACTS_SIM1_PROVIDER_NAME : CONTACTS_SIM2_PROVIDER_NAME;
}

ContactsSim::Slot ContactsSim::slot(int slotNo)
{
	// A default Slot has present false, so an out-of-range slot reads as absent with the default
	// limits.
	Slot s;
	if (slotNo < 0 || slotNo >= kSlots)
		return s;
	std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), g_key_file_free);
	std::string path = platform::dataPath("sim.conf");
	if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr)) {
		// A missing or unreadable file leaves slot 0 present with every default (for example
		// capacity 250, nameMax 14) and slot 1 absent.
		s.present = slotNo == 0;
		return s;
	}
	const char* group = providerName(slotNo);
	// The slot needs its group in the file. Within that group a missing "present" key counts as 1,
	// so an empty group still marks the slot present.
	s.present = g_key_file_has_group(file.get(), group) && readInt(file.get(), group, "present", 1) != 0;
	// Each limit falls back to the Slot default when its key is absent or not an integer.
	s.capacity = readInt(file.get(), group, "capacity", s.capacity);
	s.nameMax = readInt(file.get(), group, "name_max", s.nameMax);
	s.numberMax = readInt(file.get(), group, "number_max", s.numberMax);
	s.emailMax = readInt(file.get(), group, "email_max", s.emailMax);
	s.emailCapacity = readInt(file.get(), group, "email_capacity", s.emailCapacity);
	return s;
}

bool ContactsSim::isReady(int slotNo)
{
	// Reads the file and vconf again on every call; nothing is cached.
	return slot(slotNo).present && simPowered(slotNo);
}

int ContactsSim::addressBookOf(ContactsConnection& conn, int slotNo)
{
	if (slotNo < 0 || slotNo >= kSlots)
		return -1;
	// SIM books are told apart by their fixed name together with account_id 0.
	CachedStatement st(conn.statement("SELECT id FROM address_books WHERE name = ? AND account_id = 0"));
	return st->bind(1, bookName(slotNo)).step() == SQLITE_ROW ? st->columnInt(0) : -1;
}

int ContactsSim::slotOf(ContactsConnection& conn, int addressBookId)
{
	// Ids of 0 or below never match. Otherwise each slot's book is looked up in turn, so a call
	// makes up to kSlots queries.
	for (int i = 0; i < kSlots; ++i)
		if (addressBookId > 0 && addressBookOf(conn, i) == addressBookId)
			return i;
	return -1;
}

int ContactsSim::unusedCount(ContactsConnection& conn, int slotNo, int field)
{
	Slot s = slot(slotNo);
	int book = addressBookOf(conn, slotNo);
	// E-mails have their own capacity. Every other field counts whole contacts in the book, since
	// each SIM entry holds one name and one number.
	bool emails = field == CONTACTS_SIM_FIELD_EMAIL;
	CachedStatement st(conn.statement(emails ? "SELECT count(*) FROM emails e JOIN contacts c ON c.id = e.contact_id "
											   "WHERE e.owner = 0 AND c.address_book_id = ?"
											 : "SELECT count(*) FROM contacts WHERE address_book_id = ?"));
	int used = st->bind(1, book).step() == SQLITE_ROW ? st->columnInt(0) : 0;
	// Example: capacity 250 with 248 contacts gives 2. Going over capacity is clamped to 0 rather
	// than a negative count.
	int unused = (emails ? s.emailCapacity : s.capacity) - used;
	return unused > 0 ? unused : 0;
}

int ContactsSim::ensureAddressBooks(ContactsConnection& conn)
{
	for (int i = 0; i < kSlots; ++i) {
		// Absent slots and slots whose book already exists are skipped, so repeated calls insert
		// nothing new.
		if (!slot(i).present || addressBookOf(conn, i) >= 0)
			continue;
		// Each book gets its own transaction. A failure on slot 1 returns early, but slot 0's book
		// stays committed.
		db::Transaction tx(conn.database());
		CachedStatement st(conn.statement(
			"INSERT INTO address_books(account_id, name, mode, provider_name) VALUES (0, ?, 0, ?)"));
		int rc = st->bind(1, bookName(i)).bind(2, providerName(i)).run();
		if (rc != SQLITE_DONE)
			return conn.failed("SIM address book", rc);
		rc = tx.commit();
		if (rc != SQLITE_OK)
			return conn.failed("COMMIT", rc);
	}
	return CONTACTS_ERROR_NONE;
}

} // namespace ct::contacts

using namespace ct::contacts;

namespace {

int fieldMaxLen(const ContactsSim::Slot& s, int field)
{
	// An unknown field gives 0, which the public calls read as not supported.
	switch (field) {
	case CONTACTS_SIM_FIELD_NAME: return s.nameMax;
	case CONTACTS_SIM_FIELD_NUMBER: return s.numberMax;
	case CONTACTS_SIM_FIELD_EMAIL: return s.emailMax;
	default: return 0;
	}
}

const char* firstText(const contacts_record_s& contact, const char* child, const char* prop)
{
	const auto* list = contact.children(child);
	// Only the first child is ever looked at; null when the list is missing or empty.
	return list && !list->empty() ? list->front()->getStr(prop) : nullptr;
}

bool fits(const char* text, int maxLen)
{
	// A missing text always fits. Length is counted in UTF-8 characters, not bytes, so a
	// three-letter name with an accented letter counts as 3.
	return !text || g_utf8_strlen(text, -1) <= maxLen;
}

// Checks a contact against the SIM of its address book; *slotNo gets the slot.
int checkSimContact(ContactsConnection& conn, const contacts_record_s& contact, int* slotNo)
{
	// The checks run in this order and the first failure is returned, so a record that is not a
	// contact never reaches the slot lookup.
	WPRET_VM(contact.view->number != kContactView, CONTACTS_ERROR_INVALID_PARAMETER, "not a contact record");
	*slotNo = ContactsSim::slotOf(conn, contact.getInt("address_book_id"));
	WPRET_VM(*slotNo < 0, CONTACTS_ERROR_INVALID_PARAMETER, "address book %d is not a SIM",
		contact.getInt("address_book_id"));
	WPRET_VM(!ContactsSim::isReady(*slotNo), CONTACTS_ERROR_NOT_SUPPORTED, "SIM %d is not ready", *slotNo + 1);
	ContactsSim::Slot s = ContactsSim::slot(*slotNo);
	WPRET_VM(!fits(firstText(contact, "name", "first"), s.nameMax), CONTACTS_ERROR_INVALID_PARAMETER,
		"name too long for the SIM");
	// A leading '+' is kept in the number's type of number, not among its digits.
	const char* number = firstText(contact, "number", "number");
	// Example: "+4912345" is measured as the 7 characters after the '+'.
	if (number && *number == '+')
		++number;
	WPRET_VM(!fits(number, s.numberMax), CONTACTS_ERROR_INVALID_PARAMETER, "number too long for the SIM");
	WPRET_VM(!fits(firstText(contact, "email", "email"), s.emailMax), CONTACTS_ERROR_INVALID_PARAMETER,
		"e-mail too long for the SIM");
	return CONTACTS_ERROR_NONE;
}

// A copy holding only what a SIM stores: first name, first number, first e-mail.
contacts_record_s* simCopy(const contacts_record_s& contact)
{
	// The copy shares the view and all top-level values; only the three child lists below are
	// filled, so any other children are dropped. The caller owns the copy.
	auto* copy = new contacts_record_s(*contact.view);
	copy->values = contact.values;
	for (const char* child : { "name", "number", "email" }) {
		const auto* list = contact.children(child);
		if (list && !list->empty()) {
			contacts_record_s* c = list->front()->clone();
			// The clone is re-parented to the copy so it no longer points at the caller's record.
			c->parent = copy;
			copy->children(child)->push_back(c);
		}
	}
	return copy;
}

ContactsConnection* connectionOrLog()
{
	ContactsConnection* conn = ContactsConnection::current();
	if (!conn)
		WERROR("not connected");
	return conn;
}

} // namespace

extern "C" {

// Every argument is checked before the power state is read.
int contacts_sim_is_ready(int sim_slot_no, bool* is_ready)
{
	WPRET_VM(!is_ready || sim_slot_no < 0 || sim_slot_no >= ContactsSim::kSlots, CONTACTS_ERROR_INVALID_PARAMETER,
		"Invalid param : slot %d", sim_slot_no);
	*is_ready = ContactsSim::isReady(sim_slot_no);
	return CONTACTS_ERROR_NONE;
}

int contacts_sim_get_field_text_max_len(int sim_slot_no, contacts_sim_field_e field, int* max_len)
{
	WPRET_VM(!max_len || sim_slot_no < 0 || sim_slot_no >= ContactsSim::kSlots, CONTACTS_ERROR_INVALID_PARAMETER,
		"Invalid param : slot %d", sim_slot_no);
	ContactsSim::Slot s = ContactsSim::slot(sim_slot_no);
	*max_len = s.present ? fieldMaxLen(s, rawValue(field)) : 0;
	return CONTACTS_ERROR_NONE;
}

int contacts_sim_get_field_status(int sim_slot_no, contacts_sim_field_e field, bool* supported)
{
	int maxLen = 0;
	int err = contacts_sim_get_field_text_max_len(sim_slot_no, field, &maxLen);
	// `supported` may be null; the error from the length query is returned either way.
	if (supported)
		*supported = err == CONTACTS_ERROR_NONE && maxLen > 0;
	return err;
}

int contacts_sim_get_unused_field_count(int sim_slot_no, contacts_sim_field_e field, int* count)
{
	WPRET_VM(!count || sim_slot_no < 0 || sim_slot_no >= ContactsSim::kSlots, CONTACTS_ERROR_INVALID_PARAMETER,
		"Invalid param : slot %d", sim_slot_no);
	*count = 0;
	ContactsSim::Slot s = ContactsSim::slot(sim_slot_no);
	// An absent slot or an unsupported field gives 0 without touching the database.
	if (!s.present || fieldMaxLen(s, rawValue(field)) <= 0)
		return CONTACTS_ERROR_NONE;
	ContactsConnection* conn = connectionOrLog();
	if (!conn)
		return CONTACTS_ERROR_DB;
	*count = ContactsSim::unusedCount(*conn, sim_slot_no, rawValue(field));
	return CONTACTS_ERROR_NONE;
}

int contacts_sim_insert(contacts_record_h contact, int* contact_id)
{
	WPRET_VM(!contact, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : contact");
	ContactsConnection* conn = connectionOrLog();
	if (!conn)
		return CONTACTS_ERROR_DB;
	int slotNo = -1;
	int err = checkSimContact(*conn, *contact, &slotNo);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	int unused = 0;
	// The name field counts whole contacts, so this checks room for one more entry; the call's
	// return value is not checked.
	contacts_sim_get_unused_field_count(slotNo, CONTACTS_SIM_FIELD_NAME, &unused);
	WPRET_VM(unused <= 0, CONTACTS_ERROR_FILE_NO_SPACE, "SIM %d is full", slotNo + 1);
	// E-mail room is checked only when the contact has an e-mail to store.
	if (firstText(*contact, "email", "email")) {
		contacts_sim_get_unused_field_count(slotNo, CONTACTS_SIM_FIELD_EMAIL, &unused);
		WPRET_VM(unused <= 0, CONTACTS_ERROR_FILE_NO_SPACE, "no room for e-mails on SIM %d", slotNo + 1);
	}
	std::unique_ptr<contacts_record_s> copy(simCopy(*contact));
	int id = 0;
	// The trimmed copy is written, not the caller's record; on success only the new id is copied
	// back into it.
	err = conn->write([&](WriteContext& ctx) { return ContactsWriter(*conn, ctx).insert(*copy, &id); });
	if (contact_id)
		*contact_id = err == CONTACTS_ERROR_NONE ? id : 0;
	if (err == CONTACTS_ERROR_NONE)
		contact->setInt("id", id);
	return err;
}

int contacts_sim_update(contacts_record_h contact)
{
	WPRET_VM(!contact, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : contact");
	ContactsConnection* conn = connectionOrLog();
	if (!conn)
		return CONTACTS_ERROR_DB;
	int slotNo = -1;
	int err = checkSimContact(*conn, *contact, &slotNo);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	std::unique_ptr<contacts_record_s> copy(simCopy(*contact));
	// No capacity check here: the contact already holds its place on the SIM.
	return conn->write([&](WriteContext& ctx) { return ContactsWriter(*conn, ctx).update(*copy); });
}

int contacts_sim_delete(int person_id)
{
	WPRET_VM(person_id <= 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : person %d", person_id);
	ContactsConnection* conn = connectionOrLog();
	if (!conn)
		return CONTACTS_ERROR_DB;
	// A person can link contacts from several books. Only those whose book maps to a SIM slot are
	// removed.
	std::vector<int> contacts = ContactsReader(*conn).contactIdsOfPerson(person_id);
	std::vector<int> simContacts;
	for (int id : contacts) {
		CachedStatement st(conn->statement("SELECT address_book_id FROM contacts WHERE id = ?"));
		if (st->bind(1, id).step() == SQLITE_ROW && ContactsSim::slotOf(*conn, st->columnInt(0)) >= 0)
			simContacts.push_back(id);
	}
	// A person with no SIM contacts is reported as no data, and nothing is written.
	if (simContacts.empty())
		return CONTACTS_ERROR_NO_DATA;
	return conn->write([&](WriteContext& ctx) {
		ContactsWriter writer(*conn, ctx);
		// A person of SIM contacts only goes whole, into the bin.
		if (simContacts.size() == contacts.size())
			return writer.remove(*ContactsSchema::view("contacts.view.person"), person_id);
		for (int id : simContacts) {
			int e = writer.remove(*ContactsSchema::view("contacts.view.contact"), id);
			if (e != CONTACTS_ERROR_NONE)
				return e;
		}
		return static_cast<int>(CONTACTS_ERROR_NONE);
	});
}

} // extern "C"
