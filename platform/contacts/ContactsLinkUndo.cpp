/*
 * Keeps, inside the write that links or unlinks persons, enough to reverse that change later, and
 * reverses it on request. recordLink keeps the removed person's row, without its derived columns,
 * along with its ringtone rows, the moved contacts and the moved emergency rows. recordUnlink
 * keeps the contact, both persons and the first person's display contact and image. __store writes
 * the row to link_undos, drops rows older than kKeepSeconds and makes the row id the connection's
 * token once the write commits. undo reads a row that is still within the window, checks that the
 * store still matches it, reverses the change and deletes the row.
 */
#include "ContactsLinkUndo.h"

#include "ContactsDebug.h"
#include "ContactsPersons.h"
#include "ContactsWriter.h"
#include "contacts_service.h"

#include <ctime>
#include <sstream>

namespace ct::contacts {
namespace {

enum Kind { kLink = 1, kUnlink = 2 };

// What a person row holds that its contacts do not give again: the rest is
// recomputed (ContactsPersons::refresh) and not kept.
const char* const kDerivedPersonColumns[] = { "display_name", "display_name_index", "image_thumbnail_path",
	"ringtone_path", "vibration", "message_alert", "addressbook_ids" };

// Space-separated, for split to read back: {3, 7} becomes "3 7".
std::string joined(const std::vector<int>& ids)
{
	std::string out;
	for (int id : ids)
		out += (out.empty() ? "" : " ") + std::to_string(id);
	return out;
}

std::vector<int> split(const std::string& text)
{
	std::vector<int> ids;
	std::istringstream in(text);
	// Reading stops at the end of the text or at the first text that is not a number.
	for (int id; in >> id;)
		ids.push_back(id);
	return ids;
}

} // namespace

struct ContactsLinkUndo::Record {
	int kind = 0;
	int personId = 0;      // the base person of a link; the person a contact left by an unlink
	int otherPersonId = 0; // the person a link removed; the person an unlink made
	std::vector<int> contacts;
	// Emergency rows the link moved to the base person; undo moves back only those still with it.
	std::vector<int> emergencies;
	int displayContactId = 0;
	int imageId = 0;
	// A serialized ContactsRowSnapshot; it is empty for an unlink and then stored as NULL.
	std::string snapshot;
};

ContactsLinkUndo::ContactsLinkUndo(ContactsConnection& conn, WriteContext& ctx, ContactsWriter& writer)
	: m_conn(conn), m_ctx(ctx), m_writer(writer)
{
}

int ContactsLinkUndo::recordLink(int basePersonId, int personId, const std::vector<int>& moved,
	const std::vector<int>& emergencies, const ContactsRowSnapshot& gone)
{
	// A link removes exactly one person row; any other count fails the write.
	WPRET_VM(gone.rows("persons").size() != 1, CONTACTS_ERROR_INTERNAL, "a linked person of %zu rows",
		gone.rows("persons").size());
	ContactsRowSnapshot kept;
	ContactsRowSnapshot::Row person = gone.rows("persons").front();
	const auto& columns = m_conn.tableColumns("persons");
	// Columns are matched by position against the table's stored column names; a derived column is
	// blanked, and columns beyond either list stay as they are.
	for (size_t i = 0; i < columns.size() && i < person.size(); ++i)
		for (const char* derived : kDerivedPersonColumns)
			if (columns[i] == derived)
				person[i] = ContactsRowSnapshot::Value();
	kept.add("persons", person);
	// Ringtone rows are kept whole.
	for (const auto& ringtone : gone.rows("ringtones"))
		kept.add("ringtones", ringtone);
	Record r;
	r.kind = kLink;
	r.personId = basePersonId;
	r.otherPersonId = personId;
	r.contacts = moved;
	r.emergencies = emergencies;
	r.snapshot = kept.serialize();
	return __store(r);
}

int ContactsLinkUndo::recordUnlink(int personId, int contactId, int newPersonId, int displayContactId, int imageId)
{
	Record r;
	r.kind = kUnlink;
	r.personId = personId;
	r.otherPersonId = newPersonId;
	r.contacts = { contactId };
	r.displayContactId = displayContactId;
	r.imageId = imageId;
	return __store(r);
}

int ContactsLinkUndo::__store(const Record& r)
{
	int64_t now = time(nullptr);
	{
		// Each stored entry first deletes the entries older than kKeepSeconds, counted in seconds
		// of time().
		CachedStatement st(m_conn.statement("DELETE FROM link_undos WHERE made_time < ?"));
		int rc = st->bind(1, now - kKeepSeconds).run();
		if (rc != SQLITE_DONE)
			return m_conn.failed("forget old undos", rc);
	}
	CachedStatement st(m_conn.statement("INSERT INTO link_undos(kind, made_time, person_id, other_person_id, "
		"contact_ids, emergency_ids, display_contact_id, image_id, snapshot) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
	st->bind(1, r.kind).bind(2, now).bind(3, r.personId).bind(4, r.otherPersonId).bind(5, joined(r.contacts));
	st->bind(6, joined(r.emergencies)).bind(7, r.displayContactId).bind(8, r.imageId);
	if (r.snapshot.empty())
		st->bindNull(9);
	else
		st->bindBlob(9, r.snapshot.data(), static_cast<int>(r.snapshot.size()));
	int rc = st->run();
	if (rc != SQLITE_DONE)
		return m_conn.failed("record undo", rc);
	// The new row's id is the token passed to undo.
	int token = static_cast<int>(m_conn.database().lastInsertRowId());
	ContactsConnection* conn = &m_conn;
	// The token becomes the connection's only after the commit, so a rolled-back write leaves the
	// previous one. The connection pointer is captured because the hook runs after this object is
	// gone.
	m_ctx.onCommit.push_back([conn, token]() { conn->setLastLinkUndoToken(token); });
	return CONTACTS_ERROR_NONE;
}

int ContactsLinkUndo::undo(int token)
{
	Record r;
	{
		CachedStatement st(m_conn.statement("SELECT kind, person_id, other_person_id, contact_ids, emergency_ids, "
			"display_contact_id, image_id, snapshot FROM link_undos WHERE id = ? AND made_time >= ?"));
		// An entry past the window is treated as missing even if it has not been deleted yet.
		int rc = st->bind(1, token).bind(2, static_cast<int64_t>(time(nullptr)) - kKeepSeconds).step();
		if (rc == SQLITE_DONE) {
			WERROR("no undo %d (unknown or older than %d s)", token, kKeepSeconds);
			return CONTACTS_ERROR_NO_DATA;
		}
		if (rc != SQLITE_ROW)
			return m_conn.failed("read undo", rc);
		r.kind = st->columnInt(0);
		r.personId = st->columnInt(1);
		r.otherPersonId = st->columnInt(2);
		r.contacts = split(st->columnText(3));
		r.emergencies = split(st->columnText(4));
		r.displayContactId = st->columnInt(5);
		r.imageId = st->columnInt(6);
		// A NULL or empty snapshot leaves r.snapshot empty.
		if (st->columnBytes(7) > 0)
			r.snapshot.assign(static_cast<const char*>(st->columnBlob(7)), static_cast<size_t>(st->columnBytes(7)));
	}
	// Any kind other than kLink is undone as an unlink.
	int err = r.kind == kLink ? __undoLink(r) : __undoUnlink(r);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	// The entry is deleted in the same write, so a failed undo keeps it for another try.
	CachedStatement st(m_conn.statement("DELETE FROM link_undos WHERE id = ?"));
	int rc = st->bind(1, token).run();
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("forget undo", rc);
}

int ContactsLinkUndo::__personOfContact(int contactId)
{
	CachedStatement st(m_conn.statement("SELECT person_id FROM contacts WHERE id = ?"));
	return st->bind(1, contactId).step() == SQLITE_ROW ? st->columnInt(0) : 0;
}

bool ContactsLinkUndo::__personExists(int personId)
{
	CachedStatement st(m_conn.statement("SELECT 1 FROM persons WHERE id = ?"));
	return st->bind(1, personId).step() == SQLITE_ROW;
}

int ContactsLinkUndo::__moveContact(int contactId, int personId)
{
	CachedStatement st(m_conn.statement("UPDATE contacts SET person_id = ? WHERE id = ?"));
	int rc = st->bind(1, personId).bind(2, contactId).run();
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("move contact", rc);
}

int ContactsLinkUndo::__undoLink(const Record& r)
{
	// Every moved contact must still belong to the base person.
	for (int contactId : r.contacts)
		WPRET_VM(__personOfContact(contactId) != r.personId, CONTACTS_ERROR_NO_DATA,
			"contact %d is no longer in person %d", contactId, r.personId);
	// The base person must have more contacts than were moved in, so it keeps at least one of its
	// own after the undo.
	WPRET_VM(ContactsReader(m_conn).contactIdsOfPerson(r.personId).size() <= r.contacts.size(), CONTACTS_ERROR_NO_DATA,
		"person %d has none of its own contacts left", r.personId);
	// The removed person's id must still be free for the restored row.
	WPRET_VM(__personExists(r.otherPersonId), CONTACTS_ERROR_NO_DATA, "person %d exists again", r.otherPersonId);
	ContactsRowSnapshot kept;
	bool read = ContactsRowSnapshot::parse(r.snapshot.data(), r.snapshot.size(), &kept);
	WPRET_VM(!read || kept.rows("persons").size() != 1, CONTACTS_ERROR_DB, "undo of person %d cannot be read",
		r.otherPersonId);
	int64_t id = 0;
	int err = ContactsRowSnapshot::insertRow(m_conn, "persons", kept.rows("persons").front(), &id);
	// Once a step fails, the steps after it are skipped and the error is returned, which rolls the
	// write back.
	for (const auto& ringtone : kept.rows("ringtones"))
		if (err == CONTACTS_ERROR_NONE)
			err = ContactsRowSnapshot::insertRow(m_conn, "ringtones", ringtone, &id);
	for (int contactId : r.contacts)
		if (err == CONTACTS_ERROR_NONE)
			err = __moveContact(contactId, r.otherPersonId);
	for (int emergencyId : r.emergencies) {
		if (err != CONTACTS_ERROR_NONE)
			break;
		// The person_id condition moves back only emergency rows still held by the base person.
		CachedStatement st(m_conn.statement("UPDATE emergencies SET person_id = ? WHERE id = ? AND person_id = ?"));
		int rc = st->bind(1, r.otherPersonId).bind(2, emergencyId).bind(3, r.personId).run();
		err = rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("move emergency", rc);
		m_ctx.touch(*ContactsSchema::view("contacts.view.emergency"));
	}
	for (int contactId : r.contacts)
		if (err == CONTACTS_ERROR_NONE)
			err = m_writer.touchContact(contactId, CONTACTS_CHANGE_UPDATED);
	// The base person lost contacts, so its derived columns are computed again.
	return err == CONTACTS_ERROR_NONE ? ContactsPersons(m_conn, m_ctx).refresh(r.personId) : err;
}

int ContactsLinkUndo::__undoUnlink(const Record& r)
{
	// An unlink entry always holds one contact.
	WPRET_VM(r.contacts.size() != 1, CONTACTS_ERROR_DB, "an unlink of %zu contacts", r.contacts.size());
	int contactId = r.contacts.front();
	// The contact must still be in the person the unlink made, and the person it left must still
	// exist.
	WPRET_VM(__personOfContact(contactId) != r.otherPersonId, CONTACTS_ERROR_NO_DATA,
		"contact %d is no longer in person %d", contactId, r.otherPersonId);
	WPRET_VM(!__personExists(r.personId), CONTACTS_ERROR_NO_DATA, "person %d is gone", r.personId);
	int err = __moveContact(contactId, r.personId);
	if (err == CONTACTS_ERROR_NONE) {
		// Restores the display contact and image the first person had before the unlink.
		CachedStatement st(m_conn.statement("UPDATE persons SET display_contact_id = ?, image_id = ? WHERE id = ?"));
		int rc = st->bind(1, r.displayContactId).bind(2, r.imageId).bind(3, r.personId).run();
		err = rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("restore person", rc);
	}
	if (err == CONTACTS_ERROR_NONE)
		err = ContactsPersons(m_conn, m_ctx).refresh(r.otherPersonId);
	return err == CONTACTS_ERROR_NONE ? m_writer.touchContact(contactId, CONTACTS_CHANGE_UPDATED) : err;
}

} // namespace ct::contacts

using namespace ct::contacts;

extern "C" {

int contacts_person_get_link_undo_token(int* undo_token)
{
	WPRET_VM(!undo_token, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : undo_token");
	*undo_token = 0;
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	*undo_token = conn->lastLinkUndoToken();
	// A token of 0 means this connection has committed no link or unlink yet, which is reported as
	// NO_DATA.
	return *undo_token > 0 ? CONTACTS_ERROR_NONE : CONTACTS_ERROR_NO_DATA;
}

int contacts_person_undo_link(int undo_token)
{
	WPRET_VM(undo_token <= 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : token %d", undo_token);
	ContactsConnection* conn = ContactsConnection::current();
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected");
	// The undo runs in one write; any failed check rolls back everything it had changed.
	return conn->write([&](WriteContext& ctx) {
		ContactsWriter writer(*conn, ctx);
		return ContactsLinkUndo(*conn, ctx, writer).undo(undo_token);
	});
}

} // extern "C"
