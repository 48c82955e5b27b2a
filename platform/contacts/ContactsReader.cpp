/*
 * Reads records of a view from the SQLite store into contacts_record_s objects. readRecord either
 * selects one row by id or runs a statement that returns the record and its children as rows
 * tagged in a part column. readList builds a SELECT from the query's projection, filter, sort and
 * a LIMIT/OFFSET, then loads the children of every returned record with one further statement.
 * fillRecord maps result columns onto record slots in the order of a property list. For limited
 * reads a search planner decides, per "contains" text, whether to narrow through the trigram
 * index, and a read snapshot keeps planning and reading on one database state.
 */
#include "ContactsReader.h"

#include "ContactsDebug.h"
#include "ContactsList.h"
#include "ContactsSearchPlanner.h"
#include "contacts_list.h"
#include "contacts_views.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace ct::contacts {

// Column firstColumn + i feeds props[i], so the statement's column order must match the list. Each
// listed value is marked set even when its column is NULL. Str and Double get their own readers;
// every other type, Int, Bool and Lli included, is read as a 64-bit integer into v.i.
void fillRecord(contacts_record_s& record, db::Statement& st, const std::vector<const PropertyInfo*>& props,
	int firstColumn)
{
	for (size_t i = 0; i < props.size(); ++i) {
		const PropertyInfo* p = props[i];
		auto& v = record.values[p->slot];
		int col = firstColumn + static_cast<int>(i);
		v.set = true;
		switch (p->type) {
		case PropType::Str:
			// A null pointer means an SQL NULL, which leaves the string absent rather than empty;
			// the length comes from columnBytes, so the copy does not stop at an embedded NUL.
			if (const char* text = st.columnTextPtr(col))
				v.s = std::string(text, static_cast<size_t>(st.columnBytes(col)));
			else
				v.s.reset();
			break;
		case PropType::Double:
			v.d = st.columnDouble(col);
			break;
		default:
			v.i = st.columnInt64(col);
			break;
		}
	}
}

namespace {

// Children come in no set order: each list in id order, as they were added.
void sortChildrenById(contacts_record_s& record, const std::vector<const PropertyInfo*>& parts)
{
	// Lists of zero or one child are already in order. stable_sort keeps rows with equal ids in
	// the order the statement returned them.
	for (const PropertyInfo* p : parts) {
		auto& list = record.childLists[p->slot];
		if (list.size() < 2)
			continue;
		int idSlot = p->child->findByName("id")->slot;
		std::stable_sort(list.begin(), list.end(), [idSlot](const contacts_record_s* a, const contacts_record_s* b) {
			return a->values[idSlot].i < b->values[idSlot].i;
		});
	}
}

// The position in this list defines the part numbers in the child result sets: part n is a child
// of parts[n-1], and part 0 is the record itself.
std::vector<const PropertyInfo*> childParts(const ViewInfo& view)
{
	std::vector<const PropertyInfo*> parts;
	for (const PropertyInfo& p : view.props)
		if (p.type == PropType::Record)
			parts.push_back(&p);
	return parts;
}

// Bound as the second parameter of both children statements; it is 1 only for the my-profile view.
int ownerKind(const ViewInfo& view)
{
	return view.number == kMyProfileView ? 1 : 0;
}

} // namespace

// A view without a table or a negative id answers false without touching the database.
bool ContactsReader::exists(const ViewInfo& view, int id)
{
	if (!view.table || id < 0)
		return false;
	CachedStatement st(m_conn.statement(std::string("SELECT 1 FROM ") + view.table + " WHERE id = ?"));
	return st->bind(1, id).step() == SQLITE_ROW;
}

std::vector<int> ContactsReader::contactIdsOfPerson(int personId)
{
	std::vector<int> ids;
	CachedStatement st(m_conn.statement("SELECT id FROM contacts WHERE person_id = ? ORDER BY id"));
	st->bind(1, personId);
	while (st->step() == SQLITE_ROW)
		ids.push_back(st->columnInt(0));
	return ids;
}

// Views with no id property or no read source cannot be read this way. On any error *out stays
// null, and the unique_ptr frees the partly filled record together with any children already
// attached.
int ContactsReader::readRecord(const ViewInfo& view, int id, contacts_record_s** out)
{
	*out = nullptr;
	WPRET_VM(!view.findByName("id") || !view.readSource, CONTACTS_ERROR_INVALID_PARAMETER,
		"records of %s cannot be read by id", view.uri);
	WPRET_VM(id < 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : id %d", id);
	auto record = std::make_unique<contacts_record_s>(view);
	// Views with no children statement are read as a single row.
	int err = view.selectWithChildrenSql.empty() ? __readRow(*record, id) : __readWithChildren(*record, id);
	if (err == CONTACTS_ERROR_NONE)
		*out = record.release();
	return err;
}

int ContactsReader::__readRow(contacts_record_s& record, int id)
{
	const ViewInfo& view = *record.view;
	CachedStatement st(m_conn.statement(view.selectByIdSql));
	int rc = st->bind(1, id).step();
	if (rc == SQLITE_DONE)
		return CONTACTS_ERROR_NO_DATA;
	if (rc != SQLITE_ROW)
		return m_conn.failed(view.uri, rc);
	fillRecord(record, *st, view.columns);
	return CONTACTS_ERROR_NONE;
}

int ContactsReader::__readWithChildren(contacts_record_s& record, int id)
{
	const ViewInfo& view = *record.view;
	std::vector<const PropertyInfo*> parts = childParts(view);
	// One statement reads one state of the file: no transaction is needed.
	CachedStatement st(m_conn.statement(view.selectWithChildrenSql));
	// Each row carries its part number; one statement returns the record and all its children from
	// the same database state.
	st->bind(1, id).bind(2, ownerKind(view));
	bool found = false;
	int rc;
	while ((rc = st->step()) == SQLITE_ROW) {
		size_t part = static_cast<size_t>(st->columnInt(ViewInfo::kPartColumn));
		if (part == 0) {
			fillRecord(record, *st, view.columns, ViewInfo::kFirstValueColumn);
			found = true;
		} else if (part <= parts.size()) {
			const PropertyInfo& p = *parts[part - 1];
			auto* c = new contacts_record_s(*p.child);
			fillRecord(*c, *st, p.child->columns, ViewInfo::kFirstValueColumn);
			c->parent = &record;
			record.childLists[p.slot].push_back(c);
		}
	}
	if (rc != SQLITE_DONE)
		return m_conn.failed(view.uri, rc);
	sortChildrenById(record, parts);
	return found ? CONTACTS_ERROR_NONE : CONTACTS_ERROR_NO_DATA;
}

int ContactsReader::__readChildrenOfList(const ViewInfo& view, std::vector<contacts_record_h>& records)
{
	std::vector<const PropertyInfo*> parts = childParts(view);
	std::unordered_map<int64_t, contacts_record_s*> byId;
	// The ids are sent as a JSON array in one parameter; for records with ids 3 and 7 the text
	// becomes "[3,7]". The comma test uses size() > 1 because the string already holds "[" before
	// the first id.
	std::string ids = "[";
	for (contacts_record_h r : records) {
		int64_t id = r->getInt64("id");
		// With duplicate ids the map keeps the last record, so all children of that id go to it.
		byId[id] = r;
		ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
	}
	ids += "]";
	CachedStatement st(m_conn.statement(view.selectChildrenOfManySql));
	st->bind(1, ids).bind(2, ownerKind(view));
	int rc;
	while ((rc = st->step()) == SQLITE_ROW) {
		size_t part = static_cast<size_t>(st->columnInt(ViewInfo::kPartColumn));
		// Column 1 holds the id of the parent record. Rows for unknown parents or out-of-range
		// parts are skipped rather than treated as errors.
		auto parent = byId.find(st->columnInt64(1));
		if (part == 0 || part > parts.size() || parent == byId.end())
			continue;
		const PropertyInfo& p = *parts[part - 1];
		auto* c = new contacts_record_s(*p.child);
		fillRecord(*c, *st, p.child->columns, ViewInfo::kFirstValueColumn);
		c->parent = parent->second;
		parent->second->childLists[p.slot].push_back(c);
	}
	if (rc != SQLITE_DONE)
		return m_conn.failed(view.uri, rc);
	for (contacts_record_h r : records)
		sortChildrenById(*r, parts);
	return CONTACTS_ERROR_NONE;
}

contacts_filter_s::IndexChoice ContactsReader::__indexChoice(const contacts_query_s* query, int offset, int limit)
{
	// A limit of 0 means unlimited, and a null choice makes the filter always narrow through the
	// index.
	if (limit <= 0)
		return nullptr;
	using Order = ContactsSearchPlanner::Order;
	Order order = Order::Rowid;
	if (query && !query->sort.empty()) {
		bool byName = query->sort.front().first->id == _contacts_person.display_name;
		// Rowid order when unsorted. Name order only when the first sort key is the person display
		// name. Any other first key gives Other.
		order = !byName ? Order::Other : query->sort.front().second ? Order::NameAscending : Order::NameDescending;
	}
	ContactsSearchPlanner& planner = m_conn.searchPlanner();
	// wanted is offset + limit: offset 40 with limit 20 asks the planner about the first 60 rows.
	// The planner is captured by reference, so the connection must outlive the returned function.
	return [&planner, order, wanted = offset + limit](const std::string& text) {
		return planner.choose(text, wanted, order);
	};
}

int ContactsReader::__where(const ViewInfo& view, const contacts_query_s* query, std::string& sql,
	std::vector<SqlParam>& params, const contacts_filter_s::IndexChoice& useIndex)
{
	// The view's fixed condition and the query filter are joined with AND; with neither, no WHERE
	// is written.
	bool hasBase = view.baseWhere != nullptr;
	bool hasFilter = query && query->filter;
	if (!hasBase && !hasFilter)
		return CONTACTS_ERROR_NONE;
	sql += " WHERE ";
	if (hasBase)
		sql += view.baseWhere;
	if (hasBase && hasFilter)
		sql += " AND ";
	return hasFilter ? query->filter->toSql(sql, params, useIndex) : CONTACTS_ERROR_NONE;
}

int ContactsReader::readList(const ViewInfo& view, const contacts_query_s* query, int offset, int limit,
	contacts_list_h* out)
{
	*out = nullptr;
	WPRET_VM(!view.readSource || offset < 0 || limit < 0, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	const std::vector<const PropertyInfo*>* props = &view.columns;
	std::string cols;
	if (query && !query->projection.empty())
		props = &query->projection;
	for (const PropertyInfo* p : *props)
		cols += (cols.empty() ? "" : ", ") + quoted(p->name);
	std::string sql = std::string("SELECT ") + (query && query->distinct ? "DISTINCT " : "") + cols + " FROM "
		+ view.readSource;
	std::vector<SqlParam> params;
	// A planned read sees one state of the file from planning to reading,
	// and takes the read lock once.
	std::optional<db::ReadSnapshot> snapshot;
	contacts_filter_s::IndexChoice plan = __indexChoice(query, offset, limit);
	// The wrapper stays null when there is no plan. Otherwise the snapshot is opened on the first
	// planning call, before the planner looks at the database.
	contacts_filter_s::IndexChoice choice = !plan ? plan : [&](const std::string& text) {
		if (!snapshot)
			snapshot.emplace(m_conn.database());
		return plan(text);
	};
	int err = __where(view, query, sql, params, choice);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	if (query && !query->sort.empty()) {
		sql += " ORDER BY ";
		for (size_t i = 0; i < query->sort.size(); ++i)
			sql += (i ? ", " : "") + quoted(query->sort[i].first->name) + (query->sort[i].second ? " ASC" : " DESC");
	}
	sql += " LIMIT ? OFFSET ?";
	// Records of a view with children come whole unless only some columns
	// were asked for; rows and children are read from one state of the file.
	bool withChildren = !view.selectChildrenOfManySql.empty() && props == &view.columns;
	if (withChildren && !snapshot)
		snapshot.emplace(m_conn.database());
	SqlParam lim, off;
	// SQLite treats a negative LIMIT as no limit, so limit 0 returns every matching row from the
	// offset on.
	lim.i = limit > 0 ? limit : -1;
	off.i = offset;
	params.push_back(lim);
	params.push_back(off);

	CachedStatement st(m_conn.statement(sql));
	// The list is created only after the statement compiles, so a bad query leaves *out null.
	WPRET_VM(!st->valid(), CONTACTS_ERROR_DB, "bad query");
	contacts_list_create(out);
	bindParams(*st, params);
	int rc;
	while ((rc = st->step()) == SQLITE_ROW) {
		auto* r = new contacts_record_s(view);
		fillRecord(*r, *st, *props);
		(*out)->records.push_back(r);
	}
	err = rc != SQLITE_DONE ? m_conn.failed("query", rc) : CONTACTS_ERROR_NONE;
	// Children are read only after all parent rows have been read and only when there is at least
	// one record, so the id array is never empty.
	if (err == CONTACTS_ERROR_NONE && withChildren && !(*out)->records.empty())
		err = __readChildrenOfList(view, (*out)->records);
	if (err != CONTACTS_ERROR_NONE) {
		// On failure the list is destroyed together with every record already added.
		contacts_list_destroy(*out, true);
		*out = nullptr;
	}
	return err;
}

int ContactsReader::count(const ViewInfo& view, const contacts_query_s* query, int* out)
{
	*out = 0;
	WPRET_VM(!view.readSource, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param");
	std::string sql = std::string("SELECT count(*) FROM ") + view.readSource;
	// With DISTINCT and a projection, distinct tuples are counted in a subquery; the closing
	// parenthesis is added after the WHERE clause.
	if (query && query->distinct && !query->projection.empty()) {
		std::string cols;
		for (const PropertyInfo* p : query->projection)
			cols += (cols.empty() ? "" : ", ") + quoted(p->name);
		sql = "SELECT count(*) FROM (SELECT DISTINCT " + cols + " FROM " + view.readSource;
	}
	std::vector<SqlParam> params;
	// No index choice is passed, so any "contains" filter always narrows through the trigram index
	// here.
	int err = __where(view, query, sql, params);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	if (query && query->distinct && !query->projection.empty())
		sql += ")";
	CachedStatement st(m_conn.statement(sql));
	bindParams(*st, params);
	int rc = st->step();
	if (rc != SQLITE_ROW)
		return m_conn.failed("count", rc);
	*out = st->columnInt(0);
	return CONTACTS_ERROR_NONE;
}

} // namespace ct::contacts
