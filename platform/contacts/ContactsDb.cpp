// The contacts_db_*, contacts_person_*, contacts_group_* and setting entry points.
#include "ContactsConnection.h"
#include "ContactsDebug.h"
#include "ContactsList.h"
#include "ContactsRawValue.h"
#include "ContactsReader.h"
#include "ContactsWriter.h"
#include "contacts_db.h"
#include "contacts_list.h"
#include "contacts_record.h"
#include "contacts_service.h"

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace ct::contacts;

namespace {

// Declares conn in the caller's scope and returns CONTACTS_ERROR_DB from the caller when the
// thread has no connection.
#define CT_CONNECTION_OR_RETURN(conn) \
	ContactsConnection* conn = ContactsConnection::current(); \
	WPRET_VM(!conn, CONTACTS_ERROR_DB, "not connected")

// Runs fn in one write transaction of the current connection.
int write(const std::function<int(ContactsWriter&)>& fn)
{
	// The writer is built over this write's context; whatever fn returns decides between commit
	// and rollback.
	CT_CONNECTION_OR_RETURN(conn);
	return conn->write([&](WriteContext& ctx) {
		ContactsWriter writer(*conn, ctx);
		return fn(writer);
	});
}

const ViewInfo* viewOrLog(const char* uri)
{
	// A null uri is logged as "(null)" and yields no view, like an unknown one.
	const ViewInfo* v = ContactsSchema::view(uri);
	if (!v)
		WERROR("unknown view %s", uri ? uri : "(null)");
	return v;
}

} // namespace

extern "C" {

int contacts_db_insert_record(contacts_record_h record, int* id)
{
	WPRET_VM(!record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	// A record that has a parent is rejected; it is saved only through its parent.
	WPRET_VM(record->parent, CONTACTS_ERROR_INVALID_PARAMETER, "a child record is saved with its parent");
	// *id is zeroed first and set only after the commit succeeds, so a failed or rolled-back
	// insert leaves it at 0.
	if (id)
		*id = 0;
	int newId = 0;
	int err = write([&](ContactsWriter& w) { return w.insert(*record, &newId); });
	if (err == CONTACTS_ERROR_NONE && id)
		*id = newId;
	return err;
}

int contacts_db_update_record(contacts_record_h record)
{
	WPRET_VM(!record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	WPRET_VM(record->parent, CONTACTS_ERROR_INVALID_PARAMETER, "a child record is saved with its parent");
	return write([&](ContactsWriter& w) { return w.update(*record); });
}

int contacts_db_delete_record(const char* view_uri, int record_id)
{
	// The view is checked before the connection, so a bad uri gives INVALID_PARAMETER even without
	// a connection.
	const ViewInfo* view = viewOrLog(view_uri);
	WPRET_VM(!view, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : view");
	return write([&](ContactsWriter& w) { return w.remove(*view, record_id); });
}

int contacts_db_get_record(const char* view_uri, int record_id, contacts_record_h* record)
{
	// *record is cleared before any check that can fail, so the caller never sees a stale handle.
	WPRET_VM(!record, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : record");
	*record = nullptr;
	const ViewInfo* view = viewOrLog(view_uri);
	WPRET_VM(!view, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : view");
	CT_CONNECTION_OR_RETURN(conn);
	return ContactsReader(*conn).readRecord(*view, record_id, record);
}

int contacts_db_get_all_records(const char* view_uri, int offset, int limit, contacts_list_h* record_list)
{
	WPRET_VM(!record_list, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : list");
	*record_list = nullptr;
	const ViewInfo* view = viewOrLog(view_uri);
	WPRET_VM(!view, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : view");
	CT_CONNECTION_OR_RETURN(conn);
	// A null query reads every record of the view; offset and limit are passed to the reader
	// unchanged.
	return ContactsReader(*conn).readList(*view, nullptr, offset, limit, record_list);
}

int contacts_db_get_records_with_query(contacts_query_h query, int offset, int limit, contacts_list_h* record_list)
{
	WPRET_VM(!record_list || !query, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	*record_list = nullptr;
	CT_CONNECTION_OR_RETURN(conn);
	// The view comes from the query itself, not from a uri.
	return ContactsReader(*conn).readList(*query->view, query, offset, limit, record_list);
}

int contacts_db_get_count(const char* view_uri, int* count)
{
	WPRET_VM(!count, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : count");
	*count = 0;
	const ViewInfo* view = viewOrLog(view_uri);
	WPRET_VM(!view, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : view");
	CT_CONNECTION_OR_RETURN(conn);
	return ContactsReader(*conn).count(*view, nullptr, count);
}

int contacts_db_get_count_with_query(contacts_query_h query, int* count)
{
	WPRET_VM(!count || !query, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	*count = 0;
	CT_CONNECTION_OR_RETURN(conn);
	return ContactsReader(*conn).count(*query->view, query, count);
}

int contacts_db_insert_records(contacts_list_h record_list, int** ids, int* count)
{
	// A null or empty list is rejected before any transaction starts.
	WPRET_VM(!record_list || record_list->records.empty(), CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : list");
	// Sized up front so that newIds[i] belongs to records[i].
	std::vector<int> newIds(record_list->records.size());
	int err = write([&](ContactsWriter& w) {
		// The first failing insert returns its error and rolls back the whole batch; no ids are
		// returned then.
		for (size_t i = 0; i < record_list->records.size(); ++i) {
			int e = w.insert(*record_list->records[i], &newIds[i]);
			if (e != CONTACTS_ERROR_NONE)
				return e;
		}
		// The cast makes both returns of the lambda int.
		return static_cast<int>(CONTACTS_ERROR_NONE);
	});
	if (err != CONTACTS_ERROR_NONE)
		return err;
	if (ids) {
		*ids = static_cast<int*>(malloc(sizeof(int) * newIds.size()));
		if (!*ids)
			return CONTACTS_ERROR_OUT_OF_MEMORY;
		for (size_t i = 0; i < newIds.size(); ++i)
			(*ids)[i] = newIds[i];
	}
	if (count)
		*count = static_cast<int>(newIds.size());
	return CONTACTS_ERROR_NONE;
}

int contacts_db_update_records(contacts_list_h record_list)
{
	WPRET_VM(!record_list || record_list->records.empty(), CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : list");
	// Every update runs in one transaction; the first failure rolls them all back.
	return write([&](ContactsWriter& w) {
		for (contacts_record_h r : record_list->records) {
			int e = w.update(*r);
			if (e != CONTACTS_ERROR_NONE)
				return e;
		}
		return static_cast<int>(CONTACTS_ERROR_NONE);
	});
}

int contacts_db_get_changes_by_version(const char* view_uri, int address_book_id, int contacts_db_version,
	contacts_list_h* change_record_list, int* current_contacts_db_version)
{
	WPRET_VM(!change_record_list || !current_contacts_db_version, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	*change_record_list = nullptr;
	*current_contacts_db_version = 0;
	const ViewInfo* view = viewOrLog(view_uri);
	// Changes are read only from the view whose number is kUpdatedInfoView.
	WPRET_VM(!view || view->number != kUpdatedInfoView, CONTACTS_ERROR_INVALID_PARAMETER,
		"changes are read from the contact-updated view");
	WPRET_VM(contacts_db_version < 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : version");
	CT_CONNECTION_OR_RETURN(conn);
	contacts_list_create(change_record_list);
	// A negative address_book_id matches every address book. With version 10 this returns the rows
	// of versions 11 and above, in version order and then in rowid order.
	CachedStatement st(conn->statement(view->selectSql
		+ " WHERE version > ? AND (? < 0 OR address_book_id = ?) ORDER BY version, rowid"));
	// The address book id is bound twice, once for the negative test and once for the equality.
	st->bind(1, contacts_db_version).bind(2, address_book_id).bind(3, address_book_id);
	int rc;
	while ((rc = st->step()) == SQLITE_ROW) {
		// Each record is allocated here and owned by the list; on failure the list is destroyed
		// with its records.
		auto* r = new contacts_record_s(*view);
		fillRecord(*r, *st, view->columns);
		(*change_record_list)->records.push_back(r);
	}
	if (rc != SQLITE_DONE) {
		contacts_list_destroy(*change_record_list, true);
		*change_record_list = nullptr;
		return conn->failed("changes", rc);
	}
	*current_contacts_db_version = conn->currentVersion();
	return CONTACTS_ERROR_NONE;
}

int contacts_person_link_person(int base_person_id, int person_id)
{
	return write([&](ContactsWriter& w) { return w.linkPersons(base_person_id, person_id); });
}

int contacts_person_unlink_contact(int person_id, int contact_id, int* unlinked_person_id)
{
	int newId = 0;
	int err = write([&](ContactsWriter& w) { return w.unlinkContact(person_id, contact_id, &newId); });
	if (unlinked_person_id)
		*unlinked_person_id = err == CONTACTS_ERROR_NONE ? newId : 0;
	return err;
}

int contacts_person_set_default_property(contacts_person_property_e property, int person_id, int id)
{
	WPRET_VM(person_id <= 0 || id <= 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : %d, %d", person_id, id);
	int kind = rawValue(property);
	return write([&](ContactsWriter& w) { return w.setDefaultProperty(kind, person_id, id); });
}

int contacts_person_get_default_property(contacts_person_property_e property, int person_id, int* id)
{
	WPRET_VM(!id, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : id");
	*id = 0;
	WPRET_VM(person_id <= 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : person %d", person_id);
	CT_CONNECTION_OR_RETURN(conn);
	// One statement: a row only when the person exists, NULL when it has none.
	const char* sql = nullptr;
	switch (rawValue(property)) {
	case CONTACTS_PERSON_PROPERTY_NAME_CONTACT: sql = "SELECT display_contact_id FROM persons WHERE id = ?"; break;
	case CONTACTS_PERSON_PROPERTY_IMAGE: sql = "SELECT image_id FROM persons WHERE id = ?"; break;
	case CONTACTS_PERSON_PROPERTY_NUMBER:
		// Only entries with owner 0 count; the default entry wins, otherwise the one with the
		// lowest id.
		sql = "SELECT (SELECT t.id FROM numbers t JOIN contacts c ON c.id = t.contact_id WHERE c.person_id = p.id "
		      "AND t.owner = 0 ORDER BY t.is_default DESC, t.id LIMIT 1) FROM persons p WHERE p.id = ?";
		break;
	case CONTACTS_PERSON_PROPERTY_EMAIL:
		sql = "SELECT (SELECT t.id FROM emails t JOIN contacts c ON c.id = t.contact_id WHERE c.person_id = p.id "
		      "AND t.owner = 0 ORDER BY t.is_default DESC, t.id LIMIT 1) FROM persons p WHERE p.id = ?";
		break;
	default:
		WERROR("Invalid param : property %d", rawValue(property));
		return CONTACTS_ERROR_INVALID_PARAMETER;
	}
	CachedStatement st(conn->statement(sql));
	int rc = st->bind(1, person_id).step();
	// No row means the person does not exist, which is NO_DATA rather than a database error.
	if (rc == SQLITE_DONE)
		return CONTACTS_ERROR_NO_DATA;
	if (rc != SQLITE_ROW)
		return conn->failed("default property", rc);
	*id = st->columnInt(0);
	return CONTACTS_ERROR_NONE;
}

int contacts_group_add_contact(int group_id, int contact_id)
{
	contacts_record_h relation = nullptr;
	// The relation is saved as a record of the group relation view, through the normal insert
	// path.
	int err = contacts_record_create("contacts.view.group_relation", &relation);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	relation->setInt("group_id", group_id);
	relation->setInt("contact_id", contact_id);
	err = contacts_db_insert_record(relation, nullptr);
	// The temporary record is destroyed whatever the insert returned.
	contacts_record_destroy(relation, true);
	return err;
}

int contacts_setting_get_name_display_order(contacts_name_display_order_e* name_display_order)
{
	WPRET_VM(!name_display_order, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	*name_display_order = CONTACTS_NAME_DISPLAY_ORDER_FIRSTLAST;
	CT_CONNECTION_OR_RETURN(conn);
	*name_display_order = static_cast<contacts_name_display_order_e>(conn->nameDisplayOrder());
	return CONTACTS_ERROR_NONE;
}

int contacts_setting_set_name_display_order(contacts_name_display_order_e order)
{
	int value = rawValue(order);
	// Only the two named orders are accepted.
	WPRET_VM(value != CONTACTS_NAME_DISPLAY_ORDER_FIRSTLAST && value != CONTACTS_NAME_DISPLAY_ORDER_LASTFIRST,
		CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : order %d", value);
	CT_CONNECTION_OR_RETURN(conn);
	// The setting and the marking of every contact as updated share one transaction and one
	// version, so either both are stored or neither is.
	return conn->write([&](WriteContext& ctx) {
		{
			CachedStatement st(conn->statement("UPDATE meta SET value = ? WHERE key = 'name_display_order'"));
			int rc = st->bind(1, value).run();
			if (rc != SQLITE_DONE)
				return conn->failed("setting", rc);
		}
		// The ids are collected and the SELECT is finished before any contact is touched, so no
		// write runs while that statement is still stepping.
		std::vector<int> ids;
		{
			CachedStatement st(conn->statement("SELECT id FROM contacts"));
			while (st->step() == SQLITE_ROW)
				ids.push_back(st->columnInt(0));
		}
		ContactsWriter writer(*conn, ctx);
		for (int id : ids) {
			int err = writer.touchContact(id, CONTACTS_CHANGE_UPDATED);
			if (err != CONTACTS_ERROR_NONE)
				return err;
		}
		return static_cast<int>(CONTACTS_ERROR_NONE);
	});
}

} // extern "C"
