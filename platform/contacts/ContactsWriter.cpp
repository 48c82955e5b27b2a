/*
 * Turns inserts, updates and deletes of records into SQL on the contacts database, choosing the
 * path by the record's view. Contacts carry derived columns (display name, number and e-mail
 * flags, thumbnail). These are computed from the record on insert, and touchContact recomputes
 * them after any change to a contact or its child rows, then fixes defaults, refreshes the person
 * and logs the change. Ids and owner ids reach the caller's records only through m_ctx.onCommit
 * callbacks. Deletes that can empty a person capture the removed rows into a snapshot that goes to
 * the bin, and linking or unlinking persons records what undoes it.
 */
#include "ContactsWriter.h"

#include "ContactsBin.h"
#include "ContactsDebug.h"
#include "ContactsLinkUndo.h"

#include <ctime>
#include <cstring>
#include <set>

namespace ct::contacts {
namespace {

// A null string becomes SQL NULL rather than an empty text. Any type that is neither string nor
// double goes through the integer member with the kind SqlParam starts with, the same way intParam
// builds its values.
SqlParam paramOf(const PropertyInfo& p, const contacts_record_s::Value& v)
{
	SqlParam out;
	if (p.type == PropType::Str) {
		out.kind = v.s ? SqlParam::Kind::Text : SqlParam::Kind::Null;
		if (v.s)
			out.text = *v.s;
	} else if (p.type == PropType::Double) {
		out.kind = SqlParam::Kind::Double;
		out.d = v.d;
	} else {
		out.i = v.i;
	}
	return out;
}

SqlParam intParam(int64_t v)
{
	SqlParam p;
	p.i = v;
	return p;
}

SqlParam textParam(const std::string& s)
{
	SqlParam p;
	p.kind = SqlParam::Kind::Text;
	p.text = s;
	return p;
}

// Extra columns take the place of record columns with the same name, so no column is listed twice
// in one statement.
bool inExtra(const std::vector<std::pair<std::string, SqlParam>>& extra, const char* name)
{
	for (const auto& e : extra)
		if (e.first == name)
			return true;
	return false;
}

// Digits (and a leading +) of a phone number, for matching.
std::string cleanedNumber(const char* number)
{
	std::string out;
	for (const char* c = number ? number : ""; *c; ++c)
		if ((*c >= '0' && *c <= '9') || (*c == '+' && out.empty()))
			out += *c;
	return out;
}

SqlParam optionalText(const std::optional<std::string>& s)
{
	SqlParam p;
	p.kind = s ? SqlParam::Kind::Text : SqlParam::Kind::Null;
	if (s)
		p.text = *s;
	return p;
}

// A new contact of a new person: its first number and first e-mail become the
// defaults unless the record names one.
std::set<const contacts_record_s*> firstChildrenAsDefaults(const contacts_record_s& contact)
{
	std::set<const contacts_record_s*> out;
	for (const char* prop : { "number", "email" }) {
		const auto* list = contact.children(prop);
		bool named = false;
		for (const contacts_record_s* c : *list)
			named |= c->getInt("is_default") != 0;
		if (!named && !list->empty())
			out.insert(list->front());
	}
	return out;
}

bool isContactOwned(const ViewInfo& v) { return v.isChild; }

struct ChildDelete {
	const char* table;
	std::string sql;
};

// What deletes a contact's rows of each child table, made once.
const std::vector<ChildDelete>& childDeletes()
{
	static const std::vector<ChildDelete> deletes = [] {
		std::vector<ChildDelete> out;
		for (const ViewInfo* child : ContactsSchema::childViews(*ContactsSchema::view("contacts.view.contact")))
			out.push_back({ child->table, std::string("DELETE FROM ") + child->table + " WHERE contact_id = ? AND owner = 0" });
		return out;
	}();
	return deletes;
}

} // namespace

ContactsWriter::ContactsWriter(ContactsConnection& conn, WriteContext& ctx)
	: m_conn(conn), m_ctx(ctx), m_reader(conn), m_persons(conn, ctx)
{
}

// Binds the values in order from index 1. Any result other than SQLITE_DONE, including a returned
// row, is reported through m_conn.failed.
int ContactsWriter::__run(const char* sql, std::initializer_list<int> values)
{
	CachedStatement st(m_conn.statement(sql));
	int index = 1;
	for (int v : values)
		st->bind(index++, v);
	int rc = st->run();
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed(sql, rc);
}

// Unlike __updateRow, every writable column is written, including unset ones. Number rows also get
// cleaned_number and normalized_number, both set to the same cleaned digits. The new id comes from
// the connection's last inserted row id.
int ContactsWriter::__insertRow(const ViewInfo& view, const contacts_record_s& record, const Extra& extra, int* id)
{
	std::string cols, marks;
	std::vector<SqlParam> params;
	auto add = [&](const std::string& name, const SqlParam& p) {
		cols += (cols.empty() ? "" : ", ") + quoted(name.c_str());
		marks += marks.empty() ? "?" : ", ?";
		params.push_back(p);
	};
	for (const PropertyInfo* p : view.columns)
		if (!p->readOnly && !inExtra(extra, p->name))
			add(p->name, paramOf(*p, record.values[p->slot]));
	for (const auto& e : extra)
		add(e.first, e.second);
	if (view.number == kNumberView) {
		std::string cleaned = cleanedNumber(record.getStr("number"));
		add("cleaned_number", textParam(cleaned));
		add("normalized_number", textParam(cleaned));
	}
	CachedStatement st(m_conn.statement(std::string("INSERT INTO ") + view.table + " (" + cols + ") VALUES (" + marks + ")"));
	bindParams(*st, params);
	int rc = st->run();
	if (rc != SQLITE_DONE)
		return m_conn.failed(view.table, rc);
	*id = static_cast<int>(m_conn.database().lastInsertRowId());
	return CONTACTS_ERROR_NONE;
}

int ContactsWriter::__updateRow(const ViewInfo& view, const contacts_record_s& record, const Extra& extra, int id,
	bool* found)
{
	std::string sets;
	std::vector<SqlParam> params;
	auto add = [&](const std::string& name, const SqlParam& p) {
		sets += (sets.empty() ? "" : ", ") + quoted(name.c_str()) + " = ?";
		params.push_back(p);
	};
	// Only what the record holds is written, so a record read with a
	// projection cannot clear the properties it did not read.
	for (const PropertyInfo* p : view.columns)
		if (!p->readOnly && !inExtra(extra, p->name) && record.values[p->slot].set)
			add(p->name, paramOf(*p, record.values[p->slot]));
	for (const auto& e : extra)
		add(e.first, e.second);
	if (view.number == kNumberView && record.value("number")->set) {
		std::string cleaned = cleanedNumber(record.getStr("number"));
		add("cleaned_number", textParam(cleaned));
		add("normalized_number", textParam(cleaned));
	}
	// A statement with nothing to set would be invalid. "id = id" keeps it valid, so changes()
	// still tells whether the row exists.
	if (sets.empty())
		sets = "id = id";
	params.push_back(intParam(id));
	CachedStatement st(m_conn.statement(std::string("UPDATE ") + view.table + " SET " + sets + " WHERE id = ?"));
	bindParams(*st, params);
	int rc = st->run();
	if (rc != SQLITE_DONE)
		return m_conn.failed(view.table, rc);
	*found = m_conn.database().changes() > 0;
	return CONTACTS_ERROR_NONE;
}

// The id reaches the record only when the transaction commits, so a rolled-back write leaves the
// record as it was. Only a pointer is kept, so the record must still exist when the callbacks run.
int ContactsWriter::__setIdAfterCommit(contacts_record_s& record, int id)
{
	contacts_record_s* r = &record;
	m_ctx.onCommit.push_back([r, id]() { r->setInt("id", id); });
	return CONTACTS_ERROR_NONE;
}

// Only group relations are checked: the group they name must exist. Any other child view passes.
int ContactsWriter::__checkChild(const ViewInfo& view, const contacts_record_s& child)
{
	if (view.number != kGroupRelationView)
		return CONTACTS_ERROR_NONE;
	static const ViewInfo* groups = ContactsSchema::view("contacts.view.group");
	WPRET_VM(!m_reader.exists(*groups, child.getInt("group_id")), CONTACTS_ERROR_INVALID_PARAMETER,
		"no group %d", child.getInt("group_id"));
	return CONTACTS_ERROR_NONE;
}

void ContactsWriter::__numberImageOrder(contacts_record_s& record)
{
	// Pictures keep their place in the picture order: one stored without an
	// order takes its position among the contact's.
	auto* images = record.children("image");
	if (!images)
		return;
	int position = 0;
	for (contacts_record_s* image : *images) {
		++position;
		// Positions count from 1 over the whole list. Orders {0, 5, 0} become {1, 5, 3}; only
		// orders of 0 or less are replaced.
		if (image->getInt("order") <= 0)
			image->setInt("order", position);
	}
}

// Handles every record-typed property of the view. With replace, the ids already stored for this
// owner are read first. A child whose id is among them updates its row once; a second child with
// the same id, or any other id, is inserted as a new row. Stored rows that no child kept are
// deleted afterwards. Without replace, every child is inserted. contact_id and owner always come
// from the arguments, never from the child.
int ContactsWriter::__writeChildren(contacts_record_s& record, int ownerId, int owner, bool replace,
	const std::set<const contacts_record_s*>& defaults)
{
	__numberImageOrder(record);
	for (const PropertyInfo& p : record.view->props) {
		if (p.type != PropType::Record)
			continue;
		const ViewInfo& child = *p.child;
		std::set<int> stored;
		if (replace) {
			CachedStatement st(m_conn.statement(std::string("SELECT id FROM ") + child.table
				+ " WHERE contact_id = ? AND owner = ?"));
			st->bind(1, ownerId).bind(2, owner);
			while (st->step() == SQLITE_ROW)
				stored.insert(st->columnInt(0));
		}
		std::set<int> kept;
		for (contacts_record_s* c : record.childLists[p.slot]) {
			int err = __checkChild(child, *c);
			if (err != CONTACTS_ERROR_NONE)
				return err;
			Extra extra = { { "contact_id", intParam(ownerId) }, { "owner", intParam(owner) } };
			if (defaults.count(c))
				extra.push_back({ "is_default", intParam(1) });
			int id = c->getInt("id");
			if (stored.count(id) && !kept.count(id)) {
				bool found = false;
				err = __updateRow(child, *c, extra, id, &found);
				kept.insert(id);
			} else {
				err = __insertRow(child, *c, extra, &id);
				__setIdAfterCommit(*c, id);
			}
			if (err != CONTACTS_ERROR_NONE)
				return err;
			// The owner id is written into the child only at commit, like the ids above.
			m_ctx.onCommit.push_back([c, ownerId]() { c->setInt("contact_id", ownerId); });
		}
		for (int id : stored) {
			if (kept.count(id))
				continue;
			CachedStatement st(m_conn.statement(std::string("DELETE FROM ") + child.table + " WHERE id = ?"));
			int rc = st->bind(1, id).run();
			if (rc != SQLITE_DONE)
				return m_conn.failed(child.table, rc);
		}
	}
	return CONTACTS_ERROR_NONE;
}

// The contact, simple contact and person views and the contact's child
// views share one change key: touching one touches them all.
void ContactsWriter::__touchContactViews()
{
	static const ViewInfo* contactView = ContactsSchema::view("contacts.view.contact");
	m_ctx.touch(*contactView);
}

// A negative book means the caller does not know it. It is read from the contact row, and 0 is
// used when that row is gone.
int ContactsWriter::__logChange(int contactId, contacts_changed_e change, int addressBookId)
{
	if (addressBookId < 0) {
		CachedStatement st(m_conn.statement("SELECT address_book_id FROM contacts WHERE id = ?"));
		addressBookId = st->bind(1, contactId).step() == SQLITE_ROW ? st->columnInt(0) : 0;
	}
	CachedStatement st(m_conn.statement(
		"INSERT INTO contact_changes(contact_id, address_book_id, type, version) VALUES (?, ?, ?, ?)"));
	int rc = st->bind(1, contactId).bind(2, addressBookId).bind(3, static_cast<int>(change)).bind(4, m_ctx.version).run();
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("change log", rc);
}

// For numbers and then e-mails, marks the lowest-id row of this contact as default only when no
// row of any contact of the same person is default already. The two values bind as contactId, then
// personId.
int ContactsWriter::__ensureDefaults(int contactId, int personId)
{
	for (const char* table : { "numbers", "emails" }) {
		std::string sql = std::string("UPDATE ") + table + " SET is_default = 1 WHERE id = (SELECT min(id) FROM "
			+ table + " WHERE contact_id = ? AND owner = 0) AND NOT EXISTS (SELECT 1 FROM " + table
			+ " t JOIN contacts c ON c.id = t.contact_id WHERE c.person_id = ? AND t.owner = 0 AND t.is_default = 1)";
		int err = __run(sql.c_str(), { contactId, personId });
		if (err != CONTACTS_ERROR_NONE)
			return err;
	}
	return CONTACTS_ERROR_NONE;
}

// Reads the whole contact back, so the summary reflects all of its stored child rows, and rewrites
// the derived columns with the current time and version. Defaults, the person refresh and the
// change log follow in that order, each only if the step before succeeded. The views are touched
// even on failure.
int ContactsWriter::touchContact(int contactId, contacts_changed_e change)
{
	static const ViewInfo* contactView = ContactsSchema::view("contacts.view.contact");
	contacts_record_s* raw = nullptr;
	int err = m_reader.readRecord(*contactView, contactId, &raw);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	std::unique_ptr<contacts_record_s> record(raw);
	ContactSummary summary = ContactsPersons::summaryOf(*record, __nameOrder());
	CachedStatement st(m_conn.statement("UPDATE contacts SET display_name = ?, display_source_type = ?, "
		"has_phonenumber = ?, has_email = ?, image_thumbnail_path = ?, changed_time = ?, changed_ver = ? WHERE id = ?"));
	st->bind(1, summary.name.text).bind(2, summary.name.source).bind(3, summary.hasNumber ? 1 : 0);
	st->bind(4, summary.hasEmail ? 1 : 0).bind(5, summary.thumbnail ? summary.thumbnail->c_str() : nullptr);
	st->bind(6, static_cast<int64_t>(time(nullptr))).bind(7, m_ctx.version).bind(8, contactId);
	int rc = st->run();
	if (rc != SQLITE_DONE)
		return m_conn.failed("update contact", rc);
	err = __ensureDefaults(contactId, record->getInt("person_id"));
	if (err == CONTACTS_ERROR_NONE)
		err = m_persons.refresh(record->getInt("person_id"));
	if (err == CONTACTS_ERROR_NONE)
		err = __logChange(contactId, change, record->getInt("address_book_id"));
	__touchContactViews();
	return err;
}

// A negative value means the display order has not been read yet. It is read once and reused for
// every later record of this writer.
int ContactsWriter::__nameOrder()
{
	if (m_nameOrder < 0)
		m_nameOrder = m_conn.nameDisplayOrder();
	return m_nameOrder;
}

// A new contact founds its own person. Everything both rows derive is taken
// from the record in memory, so each row is written once and nothing is read
// back.
int ContactsWriter::__insertContact(contacts_record_s& record, int* id)
{
	static const ViewInfo* books = ContactsSchema::view("contacts.view.address_book");
	int book = record.getInt("address_book_id");
	// The book is checked before the person is created, so a bad book leaves no person row behind.
	WPRET_VM(!m_reader.exists(*books, book), CONTACTS_ERROR_INVALID_PARAMETER, "no address book %d", book);
	// Numbered before the summary is taken, so the summary sees the final picture orders. The call
	// inside __writeChildren then changes nothing, since every order is already positive.
	__numberImageOrder(record);
	ContactSummary summary = ContactsPersons::summaryOf(record, __nameOrder());
	int personId = 0, expectedId = 0;
	int err = m_persons.createFor(record, summary, &personId, &expectedId);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	Extra extra = { { "person_id", intParam(personId) }, { "display_name", textParam(summary.name.text) },
		{ "display_source_type", intParam(summary.name.source) }, { "has_phonenumber", intParam(summary.hasNumber) },
		{ "has_email", intParam(summary.hasEmail) }, { "image_thumbnail_path", optionalText(summary.thumbnail) },
		{ "changed_time", intParam(time(nullptr)) }, { "changed_ver", intParam(m_ctx.version) } };
	err = __insertRow(*record.view, record, extra, id);
	// createFor supplies the contact id it expects. When the inserted id differs, the person's
	// display contact is pointed at the real one.
	if (err == CONTACTS_ERROR_NONE && *id != expectedId)
		err = m_persons.setDisplayContact(personId, *id);
	if (err == CONTACTS_ERROR_NONE)
		err = __writeChildren(record, *id, 0, false, firstChildrenAsDefaults(record));
	if (err == CONTACTS_ERROR_NONE)
		err = __logChange(*id, CONTACTS_CHANGE_INSERTED, book);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	__touchContactViews();
	contacts_record_s* r = &record;
	m_ctx.onCommit.push_back([r, personId]() { r->setInt("person_id", personId); });
	return __setIdAfterCommit(record, *id);
}

// Only the full contact view writes children, with replace. A simple-contact record updates just
// the contact row. A missing row gives CONTACTS_ERROR_NO_DATA before anything else is written, and
// touchContact then recomputes the derived columns.
int ContactsWriter::__updateContact(contacts_record_s& record)
{
	static const ViewInfo* books = ContactsSchema::view("contacts.view.address_book");
	int id = record.getInt("id");
	int book = record.getInt("address_book_id");
	WPRET_VM(!m_reader.exists(*books, book), CONTACTS_ERROR_INVALID_PARAMETER, "no address book %d", book);
	bool found = false;
	int err = __updateRow(*record.view, record, {}, id, &found);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	if (!found)
		return CONTACTS_ERROR_NO_DATA;
	if (record.view->number == kContactView)
		err = __writeChildren(record, id, 0, true);
	return err == CONTACTS_ERROR_NONE ? touchContact(id, CONTACTS_CHANGE_UPDATED) : err;
}

// Deletes without putting anything in the bin. It refreshes the person even if this was its last
// contact; rows are captured only when a capture is already set.
int ContactsWriter::__deleteContact(int id)
{
	int personId = 0, book = 0;
	{
		CachedStatement st(m_conn.statement("SELECT person_id, address_book_id FROM contacts WHERE id = ?"));
		if (st->bind(1, id).step() != SQLITE_ROW)
			return CONTACTS_ERROR_NO_DATA;
		personId = st->columnInt(0);
		book = st->columnInt(1);
	}
	int err = __deleteContactRows(id, book);
	if (err == CONTACTS_ERROR_NONE)
		err = m_persons.refresh(personId);
	return err;
}

// Child rows go first, then the contact row, then its ringtone row (kind 1, keyed by the contact
// id). Each deletion goes through the current capture, so when one is set every removed row is
// recorded. The change log is written only if all deletions succeeded, but the views are touched
// either way.
int ContactsWriter::__deleteContactRows(int id, int book)
{
	static const std::string kContact = "DELETE FROM contacts WHERE id = ?";
	static const std::string kRingtone = "DELETE FROM ringtones WHERE kind = 1 AND id = ?";
	for (const ChildDelete& child : childDeletes()) {
		int rc = ContactsRowSnapshot::deleteRows(m_conn, m_capture, child.table, child.sql, { id });
		if (rc != SQLITE_DONE)
			return m_conn.failed(child.table, rc);
	}
	int rc = ContactsRowSnapshot::deleteRows(m_conn, m_capture, "contacts", kContact, { id });
	if (rc == SQLITE_DONE)
		rc = ContactsRowSnapshot::deleteRows(m_conn, m_capture, "ringtones", kRingtone, { id });
	int err = rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("delete contact", rc);
	if (err == CONTACTS_ERROR_NONE)
		err = __logChange(id, CONTACTS_CHANGE_DELETED, book);
	__touchContactViews();
	return err;
}

// A contact that is its person's last takes the person with it, into the bin.
int ContactsWriter::__deleteContactOrPerson(int id)
{
	int personId = 0, book = 0, contacts = 0;
	{
		CachedStatement st(m_conn.statement("SELECT c.person_id, c.address_book_id, (SELECT count(*) FROM contacts o "
			"WHERE o.person_id = c.person_id) FROM contacts c WHERE c.id = ?"));
		if (st->bind(1, id).step() != SQLITE_ROW)
			return CONTACTS_ERROR_NO_DATA;
		personId = st->columnInt(0);
		book = st->columnInt(1);
		contacts = st->columnInt(2);
	}
	// The count includes this contact. With other contacts left, the person stays and is only
	// refreshed. With none left, the removed rows are captured so that __keepPerson can move them
	// to the bin.
	if (contacts != 1) {
		int err = __deleteContactRows(id, book);
		return err == CONTACTS_ERROR_NONE ? m_persons.refresh(personId) : err;
	}
	ContactsRowSnapshot rows;
	__capture(&rows);
	int err = __deleteContactRows(id, book);
	return __keepPerson(personId, err, &rows);
}

// The writer and its persons helper share one snapshot, so contact rows and person rows land
// together. nullptr stops capturing for both.
void ContactsWriter::__capture(ContactsRowSnapshot* rows)
{
	m_capture = rows;
	m_persons.setCapture(rows);
}

// Profiles use owner 1 for their child rows and get no person, default fixing or change log. Only
// display_name is derived, and the view is touched even on failure.
int ContactsWriter::__insertProfile(contacts_record_s& record, int* id)
{
	DisplayName name = ContactsPersons::displayNameOf(record, __nameOrder());
	int err = __insertRow(*record.view, record, { { "display_name", textParam(name.text) } }, id);
	if (err == CONTACTS_ERROR_NONE)
		err = __writeChildren(record, *id, 1, false);
	m_ctx.touch(*record.view);
	return err == CONTACTS_ERROR_NONE ? __setIdAfterCommit(record, *id) : err;
}

int ContactsWriter::__updateProfile(contacts_record_s& record)
{
	DisplayName name = ContactsPersons::displayNameOf(record, __nameOrder());
	int id = record.getInt("id");
	bool found = false;
	int err = __updateRow(*record.view, record, { { "display_name", textParam(name.text) } }, id, &found);
	if (err == CONTACTS_ERROR_NONE && !found)
		err = CONTACTS_ERROR_NO_DATA;
	if (err == CONTACTS_ERROR_NONE)
		err = __writeChildren(record, id, 1, true);
	m_ctx.touch(*record.view);
	return err;
}

int ContactsWriter::__deleteProfile(int id)
{
	if (!m_reader.exists(*ContactsSchema::view("contacts.view.my_profile"), id))
		return CONTACTS_ERROR_NO_DATA;
	for (const ViewInfo* child : ContactsSchema::childViews(*ContactsSchema::view("contacts.view.my_profile"))) {
		CachedStatement st(m_conn.statement(std::string("DELETE FROM ") + child->table
			+ " WHERE contact_id = ? AND owner = 1"));
		int rc = st->bind(1, id).run();
		if (rc != SQLITE_DONE)
			return m_conn.failed(child->table, rc);
	}
	m_ctx.touch(*ContactsSchema::view("contacts.view.my_profile"));
	return __run("DELETE FROM my_profiles WHERE id = ?", { id });
}

int ContactsWriter::__updatePerson(contacts_record_s& record)
{
	int personId = record.getInt("id");
	std::vector<int> contacts = m_reader.contactIdsOfPerson(personId);
	if (contacts.empty())
		return CONTACTS_ERROR_NO_DATA;
	// The person's own settings live in its contacts; only those the record holds are written.
	std::string sets = "changed_ver = ?";
	std::vector<SqlParam> params = { intParam(m_ctx.version) };
	// Each property is written only when the record holds it; changed_ver is written every time.
	// The values go to every contact of the person.
	for (const char* name : { "ringtone_path", "vibration", "message_alert", "is_favorite" }) {
		const contacts_record_s::Value* v = record.value(name);
		if (!v->set)
			continue;
		sets += std::string(", ") + name + " = ?";
		params.push_back(paramOf(*record.view->findByName(name), *v));
	}
	params.push_back(intParam(personId));
	CachedStatement st(m_conn.statement("UPDATE contacts SET " + sets + " WHERE person_id = ?"));
	bindParams(*st, params);
	int rc = st->run();
	if (rc != SQLITE_DONE)
		return m_conn.failed("update person", rc);
	for (int id : contacts) {
		int err = __logChange(id, CONTACTS_CHANGE_UPDATED);
		if (err != CONTACTS_ERROR_NONE)
			return err;
	}
	__touchContactViews();
	return m_persons.refresh(personId);
}

// Contact by contact, in id order, each with its change log row. (One
// statement per table for the rows of all the contacts, contact_id IN
// (SELECT ...), builds a temporary index each time and costs more than a
// lookup per contact.)
int ContactsWriter::__deletePerson(int id)
{
	std::vector<std::pair<int, int>> contacts; // id, address book
	{
		CachedStatement st(m_conn.statement("SELECT id, address_book_id FROM contacts WHERE person_id = ? ORDER BY id"));
		st->bind(1, id);
		int rc;
		while ((rc = st->step()) == SQLITE_ROW)
			contacts.emplace_back(st->columnInt(0), st->columnInt(1));
		if (rc != SQLITE_DONE)
			return m_conn.failed("contacts of person", rc);
	}
	if (contacts.empty())
		return CONTACTS_ERROR_NO_DATA;
	ContactsRowSnapshot rows;
	__capture(&rows);
	int err = CONTACTS_ERROR_NONE;
	// Stops at the first failure, but the error still goes to __keepPerson, which clears the
	// capture.
	for (const auto& [contactId, book] : contacts)
		if (err == CONTACTS_ERROR_NONE)
			err = __deleteContactRows(contactId, book);
	return __keepPerson(id, err, &rows);
}

// The person row is left as it was until every contact is gone: it goes
// into the snapshot unchanged, with the rows captured so far.
int ContactsWriter::__keepPerson(int personId, int err, ContactsRowSnapshot* rows)
{
	// The empty person is removed only after every contact deletion has succeeded, and the removal
	// is captured into the same snapshot. The capture is cleared on every path. Without a persons
	// row in the snapshot there is nothing to put in the bin, and the result is
	// CONTACTS_ERROR_NO_DATA.
	if (err == CONTACTS_ERROR_NONE)
		err = m_persons.removeEmpty(personId);
	__capture(nullptr);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	WPRET_VM(rows->count("persons") == 0, CONTACTS_ERROR_NO_DATA, "no person %d", personId);
	return ContactsBin(m_conn, m_ctx, *this).keep(*rows);
}

int ContactsWriter::__insertStandaloneChild(contacts_record_s& record, int* id)
{
	// owner is forced to 0, so a standalone child always belongs to a contact and never to a
	// profile. touchContact then recomputes the contact's derived columns.
	int contactId = record.getInt("contact_id");
	WPRET_VM(!m_reader.exists(*ContactsSchema::view("contacts.view.contact"), contactId),
		CONTACTS_ERROR_INVALID_PARAMETER, "no contact %d", contactId);
	int err = __checkChild(*record.view, record);
	if (err == CONTACTS_ERROR_NONE)
		err = __insertRow(*record.view, record, { { "owner", intParam(0) } }, id);
	if (err == CONTACTS_ERROR_NONE)
		err = touchContact(contactId, CONTACTS_CHANGE_UPDATED);
	return err == CONTACTS_ERROR_NONE ? __setIdAfterCommit(record, *id) : err;
}

int ContactsWriter::__updateStandaloneChild(contacts_record_s& record)
{
	const ViewInfo& view = *record.view;
	int id = record.getInt("id");
	int contactId = 0;
	{
		// Only rows with owner 0 are found, so a profile's child gives CONTACTS_ERROR_NO_DATA. The
		// stored contact_id overrides the record's value below, so an update cannot move the row
		// to another contact.
		CachedStatement st(m_conn.statement(std::string("SELECT contact_id FROM ") + view.table
			+ " WHERE id = ? AND owner = 0"));
		if (st->bind(1, id).step() != SQLITE_ROW)
			return CONTACTS_ERROR_NO_DATA;
		contactId = st->columnInt(0);
	}
	int err = __checkChild(view, record);
	bool found = false;
	if (err == CONTACTS_ERROR_NONE)
		err = __updateRow(view, record, { { "contact_id", intParam(contactId) } }, id, &found);
	return err == CONTACTS_ERROR_NONE ? touchContact(contactId, CONTACTS_CHANGE_UPDATED) : err;
}

int ContactsWriter::__deleteStandaloneChild(const ViewInfo& view, int id)
{
	int contactId = 0;
	{
		CachedStatement st(m_conn.statement(std::string("SELECT contact_id FROM ") + view.table
			+ " WHERE id = ? AND owner = 0"));
		if (st->bind(1, id).step() != SQLITE_ROW)
			return CONTACTS_ERROR_NO_DATA;
		contactId = st->columnInt(0);
	}
	CachedStatement st(m_conn.statement(std::string("DELETE FROM ") + view.table + " WHERE id = ?"));
	int rc = st->bind(1, id).run();
	if (rc != SQLITE_DONE)
		return m_conn.failed(view.table, rc);
	return touchContact(contactId, CONTACTS_CHANGE_UPDATED);
}

// Collects every id before the caller changes the rows, so the deletions that follow do not
// disturb the list being walked.
std::vector<int> ContactsWriter::__selectIds(const char* sql, int param)
{
	std::vector<int> ids;
	CachedStatement st(m_conn.statement(sql));
	st->bind(1, param);
	while (st->step() == SQLITE_ROW)
		ids.push_back(st->columnInt(0));
	return ids;
}

int ContactsWriter::__deleteAddressBook(int id)
{
	// Book 0 is refused outright. Its contacts are deleted through __deleteContact, which uses no
	// bin, then its groups, and last the book row.
	WPRET_VM(id == 0, CONTACTS_ERROR_INVALID_PARAMETER, "the phone address book cannot be deleted");
	if (!m_reader.exists(*ContactsSchema::view("contacts.view.address_book"), id))
		return CONTACTS_ERROR_NO_DATA;
	std::vector<int> contacts = __selectIds("SELECT id FROM contacts WHERE address_book_id = ?", id);
	for (int contactId : contacts) {
		int err = __deleteContact(contactId);
		if (err != CONTACTS_ERROR_NONE)
			return err;
	}
	std::vector<int> groups = __selectIds("SELECT id FROM groups WHERE address_book_id = ?", id);
	for (int groupId : groups) {
		int err = __deleteGroup(groupId);
		if (err != CONTACTS_ERROR_NONE)
			return err;
	}
	m_ctx.touch(*ContactsSchema::view("contacts.view.address_book"));
	return __run("DELETE FROM address_books WHERE id = ?", { id });
}

int ContactsWriter::__deleteGroup(int id)
{
	if (!m_reader.exists(*ContactsSchema::view("contacts.view.group"), id))
		return CONTACTS_ERROR_NO_DATA;
	// Members are read before their relations are deleted, so their summaries can be recomputed
	// afterwards. The relation delete has no owner filter, so profile relations to the group go
	// too.
	std::vector<int> members = __selectIds("SELECT DISTINCT contact_id FROM group_relations WHERE group_id = ? AND owner = 0", id);
	int err = __run("DELETE FROM group_relations WHERE group_id = ?", { id });
	if (err == CONTACTS_ERROR_NONE)
		err = __run("DELETE FROM groups WHERE id = ?", { id });
	for (int contactId : members)
		if (err == CONTACTS_ERROR_NONE)
			err = touchContact(contactId, CONTACTS_CHANGE_UPDATED);
	m_ctx.touch(*ContactsSchema::view("contacts.view.group"));
	return err;
}

int ContactsWriter::insert(contacts_record_s& record, int* id)
{
	const ViewInfo& view = *record.view;
	*id = 0;
	// Person, simple contact, updated-info and deleted-person views are refused. A group needs an
	// existing address book, and an emergency entry needs a person with at least one contact.
	switch (view.number) {
	case kContactView:
		return __insertContact(record, id);
	case kMyProfileView:
		return __insertProfile(record, id);
	case kPersonView:
	case kSimpleContactView:
	case kUpdatedInfoView:
	case kDeletedPersonView:
		WERROR("records of %s cannot be inserted", view.uri);
		return CONTACTS_ERROR_INVALID_PARAMETER;
	default:
		break;
	}
	if (isContactOwned(view))
		return __insertStandaloneChild(record, id);
	if (view.number == kGroupView) {
		int book = record.getInt("address_book_id");
		WPRET_VM(!m_reader.exists(*ContactsSchema::view("contacts.view.address_book"), book),
			CONTACTS_ERROR_INVALID_PARAMETER, "no address book %d", book);
	}
	if (view.number == kEmergencyView) {
		WPRET_VM(m_reader.contactIdsOfPerson(record.getInt("person_id")).empty(), CONTACTS_ERROR_INVALID_PARAMETER,
			"no person %d", record.getInt("person_id"));
	}
	int err = __insertRow(view, record, {}, id);
	m_ctx.touch(view);
	return err == CONTACTS_ERROR_NONE ? __setIdAfterCommit(record, *id) : err;
}

int ContactsWriter::update(contacts_record_s& record)
{
	const ViewInfo& view = *record.view;
	int id = record.getInt("id");
	// Update refuses a negative id and the updated-info and deleted-person views. A simple contact
	// takes the contact path, which writes the contact row but no children.
	WPRET_VM(id < 0 || view.number == kUpdatedInfoView || view.number == kDeletedPersonView,
		CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	switch (view.number) {
	case kContactView:
	case kSimpleContactView:
		return __updateContact(record);
	case kMyProfileView:
		return __updateProfile(record);
	case kPersonView:
		return __updatePerson(record);
	default:
		break;
	}
	if (isContactOwned(view))
		return __updateStandaloneChild(record);
	bool found = false;
	int err = __updateRow(view, record, {}, id, &found);
	if (err == CONTACTS_ERROR_NONE && !found)
		return CONTACTS_ERROR_NO_DATA;
	m_ctx.touch(view);
	return err;
}

int ContactsWriter::remove(const ViewInfo& view, int id)
{
	// A view without a table is refused before any lookup.
	WPRET_VM(id < 0 || !view.table || view.number == kUpdatedInfoView, CONTACTS_ERROR_INVALID_PARAMETER,
		"Invalid param : id %d", id);
	switch (view.number) {
	case kContactView:
	case kSimpleContactView:
		// Deleting a contact or a simple contact takes the person with it when it is the last one.
		return __deleteContactOrPerson(id);
	case kPersonView:
		return __deletePerson(id);
	case kDeletedPersonView:
		// A deleted person is removed from the bin for good.
		return ContactsBin(m_conn, m_ctx, *this).deleteNow(id);
	case kMyProfileView:
		return __deleteProfile(id);
	case kAddressBookView:
		return __deleteAddressBook(id);
	case kGroupView:
		return __deleteGroup(id);
	default:
		break;
	}
	if (isContactOwned(view))
		return __deleteStandaloneChild(view, id);
	if (!m_reader.exists(view, id))
		return CONTACTS_ERROR_NO_DATA;
	m_ctx.touch(view);
	CachedStatement st(m_conn.statement(std::string("DELETE FROM ") + view.table + " WHERE id = ?"));
	int rc = st->bind(1, id).run();
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed(view.table, rc);
}

int ContactsWriter::linkPersons(int basePersonId, int personId)
{
	WPRET_VM(basePersonId <= 0 || personId <= 0 || basePersonId == personId, CONTACTS_ERROR_INVALID_PARAMETER,
		"Invalid param : %d, %d", basePersonId, personId);
	std::vector<int> moved = m_reader.contactIdsOfPerson(personId);
	if (moved.empty() || m_reader.contactIdsOfPerson(basePersonId).empty())
		return CONTACTS_ERROR_NO_DATA;
	// Every contact of personId moves to the base person, and its emergency entries follow. The
	// moved ids are kept for the change log and the undo record.
	int err = __run("UPDATE contacts SET person_id = ? WHERE person_id = ?", { basePersonId, personId });
	std::vector<int> emergencies;
	if (err == CONTACTS_ERROR_NONE)
		err = __moveEmergencies(personId, basePersonId, &emergencies);
	for (int id : moved)
		if (err == CONTACTS_ERROR_NONE)
			err = __logChange(id, CONTACTS_CHANGE_UPDATED);
	// The person that goes keeps what undoes the link.
	ContactsRowSnapshot gone;
	// Only the refresh of the emptied person is captured into gone, so the undo record keeps what
	// that refresh removes. The base person is refreshed afterwards without capture.
	m_persons.setCapture(&gone);
	if (err == CONTACTS_ERROR_NONE)
		err = m_persons.refresh(personId);
	m_persons.setCapture(nullptr);
	if (err == CONTACTS_ERROR_NONE)
		err = m_persons.refresh(basePersonId);
	if (err == CONTACTS_ERROR_NONE)
		err = ContactsLinkUndo(m_conn, m_ctx, *this).recordLink(basePersonId, personId, moved, emergencies, gone);
	__touchContactViews();
	return err;
}

int ContactsWriter::__moveEmergencies(int fromPersonId, int toPersonId, std::vector<int>* ids)
{
	// RETURNING yields one row per moved entry, and each id is collected before the step reports
	// SQLITE_DONE.
	CachedStatement st(m_conn.statement("UPDATE emergencies SET person_id = ? WHERE person_id = ? RETURNING id"));
	st->bind(1, toPersonId).bind(2, fromPersonId);
	int rc;
	while ((rc = st->step()) == SQLITE_ROW)
		ids->push_back(st->columnInt(0));
	return rc == SQLITE_DONE ? CONTACTS_ERROR_NONE : m_conn.failed("move emergencies", rc);
}

int ContactsWriter::unlinkContact(int personId, int contactId, int* newPersonId)
{
	std::vector<int> contacts = m_reader.contactIdsOfPerson(personId);
	if (contacts.empty())
		return CONTACTS_ERROR_NO_DATA;
	bool member = false;
	for (int id : contacts)
		member |= id == contactId;
	WPRET_VM(!member, CONTACTS_ERROR_INVALID_PARAMETER, "contact %d is not in person %d", contactId, personId);
	// The contact must belong to the person, and at least two contacts are needed, so the old
	// person keeps one.
	WPRET_VM(contacts.size() < 2, CONTACTS_ERROR_INVALID_PARAMETER, "the last contact cannot be unlinked");
	int displayContactId = 0, imageId = 0;
	{
		// The person's display contact and image are read before anything changes, for the undo
		// record. Both stay 0 when the person row is missing.
		CachedStatement st(m_conn.statement("SELECT display_contact_id, image_id FROM persons WHERE id = ?"));
		if (st->bind(1, personId).step() == SQLITE_ROW) {
			displayContactId = st->columnInt(0);
			imageId = st->columnInt(1);
		}
	}
	int err = m_persons.create(newPersonId);
	if (err == CONTACTS_ERROR_NONE)
		err = __run("UPDATE contacts SET person_id = ? WHERE id = ?", { *newPersonId, contactId });
	if (err == CONTACTS_ERROR_NONE)
		err = m_persons.refresh(*newPersonId);
	if (err == CONTACTS_ERROR_NONE)
		err = m_persons.refresh(personId);
	if (err == CONTACTS_ERROR_NONE)
		err = __logChange(contactId, CONTACTS_CHANGE_UPDATED);
	if (err == CONTACTS_ERROR_NONE)
		err = ContactsLinkUndo(m_conn, m_ctx, *this).recordUnlink(personId, contactId, *newPersonId, displayContactId, imageId);
	__touchContactViews();
	return err;
}

int ContactsWriter::setDefaultProperty(int property, int personId, int id)
{
	std::vector<int> contacts = m_reader.contactIdsOfPerson(personId);
	if (contacts.empty())
		return CONTACTS_ERROR_NO_DATA;
	const char* table = nullptr;
	// The property picks the table. The check that follows proves the id belongs to the person,
	// through its contact for child tables, and only owner-0 rows count.
	switch (property) {
	case CONTACTS_PERSON_PROPERTY_NAME_CONTACT: table = "contacts"; break;
	case CONTACTS_PERSON_PROPERTY_NUMBER: table = "numbers"; break;
	case CONTACTS_PERSON_PROPERTY_EMAIL: table = "emails"; break;
	case CONTACTS_PERSON_PROPERTY_IMAGE: table = "images"; break;
	default:
		WERROR("Invalid param : property %d", property);
		return CONTACTS_ERROR_INVALID_PARAMETER;
	}
	std::string owned = property == CONTACTS_PERSON_PROPERTY_NAME_CONTACT
		? "SELECT 1 FROM contacts WHERE id = ? AND person_id = ?"
		: std::string("SELECT 1 FROM ") + table + " t JOIN contacts c ON c.id = t.contact_id "
			"WHERE t.id = ? AND t.owner = 0 AND c.person_id = ?";
	{
		CachedStatement st(m_conn.statement(owned));
		WPRET_VM(st->bind(1, id).bind(2, personId).step() != SQLITE_ROW, CONTACTS_ERROR_INVALID_PARAMETER,
			"%d is not a %s of person %d", id, table, personId);
	}
	int err = CONTACTS_ERROR_NONE;
	if (property == CONTACTS_PERSON_PROPERTY_NAME_CONTACT) {
		err = __run("UPDATE persons SET display_contact_id = ? WHERE id = ?", { id, personId });
	} else {
		// (id = ?) is 1 for the chosen row and 0 for every other owner-0 row of the person's
		// contacts. With numbers 4, 7 and 9 and id 7, is_default becomes 0, 1, 0. For images, the
		// person's image_id is set as well.
		std::string sql = std::string("UPDATE ") + table + " SET is_default = (id = ?) WHERE owner = 0 AND "
			"contact_id IN (SELECT id FROM contacts WHERE person_id = ?)";
		err = __run(sql.c_str(), { id, personId });
		if (err == CONTACTS_ERROR_NONE && property == CONTACTS_PERSON_PROPERTY_IMAGE)
			err = __run("UPDATE persons SET image_id = ? WHERE id = ?", { id, personId });
	}
	for (int contactId : contacts)
		if (err == CONTACTS_ERROR_NONE)
			err = __logChange(contactId, CONTACTS_CHANGE_UPDATED);
	__touchContactViews();
	return err == CONTACTS_ERROR_NONE ? m_persons.refresh(personId) : err;
}

} // namespace ct::contacts
