/*
 * Builds, once per process, a registry of the views declared in contacts_view_list.h, each with
 * its properties, the table or SQL view it is read from and the text of its SELECT statements; it
 * also holds the SQL that creates the database and upgrades it from older schema tags. The
 * Registry constructor expands the list's macros into ViewInfo entries. A first pass collects each
 * view's stored columns and links record properties to their child views, and a second pass builds
 * the UNION ALL reads that fetch a row together with its children. Every public lookup goes
 * through registry(). The person, simple contact and contact views and the contact view's children
 * share one change key.
 */
#include "ContactsSchema.h"

#include "contacts_types.h"
#include "contacts_views.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace ct::contacts {
namespace {

// Per view number: the table written, the table or SQL view read from (these differ for images and
// group relations), an extra condition added to reads by id, and the isChild flag copied into the
// view.
struct TableInfo {
	unsigned number;
	const char* table;
	const char* readSource;
	const char* baseWhere;
	bool isChild;
};

// viewFor searches this list by number. Numbers 4 and 5 both read and write contacts. Tables whose
// baseWhere is owner=0 let a read by id find only rows whose owner is 0.
const TableInfo kTables[] = {
	{ 1, "address_books", "address_books", nullptr, false },
	{ 2, "groups", "groups", nullptr, false },
	{ 3, "persons", "persons", nullptr, false },
	{ 4, "contacts", "contacts", nullptr, false },
	{ 5, "contacts", "contacts", nullptr, false },
	{ 6, "my_profiles", "my_profiles", nullptr, false },
	{ 7, "names", "names", "owner=0", true },
	{ 8, "numbers", "numbers", "owner=0", true },
	{ 9, "emails", "emails", "owner=0", true },
	{ 10, "addresses", "addresses", "owner=0", true },
	{ 11, "messengers", "messengers", "owner=0", true },
	{ 12, "urls", "urls", "owner=0", true },
	{ 13, "relationships", "relationships", "owner=0", true },
	{ 14, "events", "events", "owner=0", true },
	{ 15, "notes", "notes", "owner=0", true },
	{ 16, "images", "images_v", "owner=0", true },
	{ 17, "nicknames", "nicknames", "owner=0", true },
	{ 18, "companies", "companies", "owner=0", true },
	{ 19, "group_relations", "group_relations_v", "owner=0", true },
	{ 20, "contact_changes", "contact_changes", nullptr, false },
	{ 21, "phone_logs", "phone_logs", nullptr, false },
	{ 22, "emergencies", "emergencies", nullptr, false },
	{ 23, "profiles", "profiles", "owner=0", true },
	{ 24, "vcard_properties", "vcard_properties", "owner=0", true },
	{ 25, "deleted_persons", "deleted_persons", nullptr, false },
};

// Built once by registry(). Views are held by unique_ptr, so the raw pointers kept in byUri,
// children and PropertyInfo::child stay valid while the maps grow.
struct Registry {
	// Owns every view, ordered by number; both passes of the constructor walk views in this order.
	std::map<unsigned, std::unique_ptr<ViewInfo>> byNumber;
	std::map<std::string, ViewInfo*> byUri;
	// Child views of a parent, in the order its record properties were declared; that order gives
	// each child its part number (index + 1) in the UNION ALL reads.
	std::map<const ViewInfo*, std::vector<const ViewInfo*>> children;

	// Returns the view for a number, creating it on first use and filling its table fields from
	// kTables. A later call with the same number returns the existing view and ignores its uri. A
	// number missing from kTables leaves those fields as ViewInfo sets them by default.
	ViewInfo& viewFor(unsigned number, const char* uri)
	{
		auto& slot = byNumber[number];
		if (!slot) {
			slot = std::make_unique<ViewInfo>();
			slot->uri = uri;
			slot->number = number;
			for (const TableInfo& t : kTables) {
				if (t.number == number) {
					slot->table = t.table;
					slot->readSource = t.readSource;
					slot->baseWhere = t.baseWhere;
					slot->isChild = t.isChild;
				}
			}
			byUri[uri] = slot.get();
		}
		return *slot;
	}

	// Appends a property; its slot is its index in props, and both lookup maps store that index. A
	// duplicate id or name repoints the map to the later slot, while the earlier entry stays in
	// props.
	void add(ViewInfo& v, unsigned id, const char* name, PropType type, bool readOnly, const char* child)
	{
		PropertyInfo p;
		p.id = id;
		p.name = name;
		p.type = type;
		p.readOnly = readOnly;
		p.childViewName = child;
		p.slot = static_cast<int>(v.props.size());
		v.slotById[id] = p.slot;
		v.slotByName[name] = p.slot;
		v.props.push_back(p);
	}

	Registry();
};

// Only the exact string RO marks a property read-only; any other access string does not.
bool accessIsReadOnly(const char* access) { return strcmp(access, "RO") == 0; }

// Builds a comma-led list of the view's stored columns, quoted and optionally prefixed, then pads
// it with NULLs up to width so that every part of a UNION ALL has the same column count. For
// example, columns a and b with width 4 and prefix t. give: , t."a", t."b", NULL, NULL.
std::string columnList(const ViewInfo& view, size_t width, const char* table = "")
{
	std::string cols;
	for (const PropertyInfo* p : view.columns)
		cols += ", " + std::string(table) + "\"" + std::string(p->name) + "\"";
	for (size_t i = view.columns.size(); i < width; ++i)
		cols += ", NULL";
	return cols;
}

// See ViewInfo::selectWithChildrenSql. The id is repeated as column 1. An
// ORDER BY would sort every part in a temporary tree; the reader orders the
// few rows itself.
std::string selectWithChildren(const ViewInfo& view, const std::vector<const ViewInfo*>& children)
{
	// Width is the widest of the parent and its children. With 3 parent columns and children of 2
	// and 5 columns, every part yields 2 + 5 columns, and the parent pads two NULLs.
	size_t width = view.columns.size();
	for (const ViewInfo* child : children)
		width = std::max(width, child->columns.size());
	// Part 0 is the parent row. ?1 is its id and also the contact_id its children are looked up
	// by; ?2 is the children's owner.
	std::string sql = "SELECT 0, id" + columnList(view, width) + " FROM " + view.readSource + " WHERE id = ?1";
	if (view.baseWhere)
		sql += std::string(" AND ") + view.baseWhere;
	for (size_t i = 0; i < children.size(); ++i) {
		// Child i is tagged i + 1, matching its position in childViews, so the reader can tell
		// which child view each row came from.
		sql += " UNION ALL SELECT " + std::to_string(i + 1) + ", id" + columnList(*children[i], width) + " FROM "
			+ children[i]->readSource + " WHERE contact_id = ?1 AND owner = ?2";
	}
	return sql;
}

// See ViewInfo::selectChildrenOfManySql. Each part walks the ids and looks
// its rows up by the (contact_id, owner) index: no temporary tables.
std::string selectChildrenOfMany(const std::vector<const ViewInfo*>& children)
{
	// Width is taken over the children only, since this read has no parent part.
	size_t width = 0;
	for (const ViewInfo* child : children)
		width = std::max(width, child->columns.size());
	std::string sql;
	for (size_t i = 0; i < children.size(); ++i) {
		// ?1 is a JSON array of contact ids that json_each walks. Column 1 is the row's
		// contact_id, so rows can be grouped by contact. Columns are prefixed with t. because
		// json_each has columns of its own, such as id and value, which would make bare names
		// ambiguous.
		sql += (i ? " UNION ALL " : "") + std::string("SELECT ") + std::to_string(i + 1) + ", t.contact_id"
			+ columnList(*children[i], width, "t.") + " FROM json_each(?1) j JOIN " + children[i]->readSource
			+ " t ON t.contact_id = j.value AND t.owner = ?2";
	}
	return sql;
}

Registry::Registry()
{
	// Maps a view's macro name to its uri. CONTACTS_CHILD names the child by its macro name, so
	// the child is resolved only after the whole list is read and may be declared after its
	// parent.
	std::map<std::string, const char*> uriOfViewName;
	ViewInfo* current = nullptr;
// Each CONTACTS_VIEW makes its view current, and the CONTACTS_PROP and CONTACTS_CHILD lines after
// it add to that view. A property therefore belongs to the last view declared before it.
#define CONTACTS_VIEW(view, number, uri, index_base) \
	current = &viewFor(number, uri); \
	uriOfViewName[#view] = uri;
#define CONTACTS_PROP(view, name, type, access) \
	add(*current, view.name, #name, PropType(CONTACTS_PROPERTY_TYPE_OF(view.name)), accessIsReadOnly(#access), nullptr);
// A child is a Record property: it has no stored column and is skipped when columns are collected.
#define CONTACTS_CHILD(view, name, child_view) add(*current, view.name, #name, PropType::Record, false, #child_view);
#define CONTACTS_VIEW_END(view)
#include "contacts_view_list.h"
#undef CONTACTS_VIEW
#undef CONTACTS_PROP
#undef CONTACTS_CHILD
#undef CONTACTS_VIEW_END
	// columns holds pointers into props, so it is filled only here, after every add. Adding a
	// property later could move props and leave these pointers pointing at freed memory.
	for (auto& [number, view] : byNumber) {
		std::string cols;
		for (const PropertyInfo& p : view->props) {
			if (p.type == PropType::Record)
				continue;
			view->columns.push_back(&p);
			cols += (cols.empty() ? "\"" : ", \"") + std::string(p.name) + "\"";
		}
		// Reads all stored columns in props order. A null readSource leaves nothing after FROM.
		view->selectSql = "SELECT " + cols + " FROM " + (view->readSource ? view->readSource : "");
		// The single-row read appends baseWhere, so rows of tables carrying owner=0 are found by
		// id only when their owner is 0.
		view->selectByIdSql = view->selectSql + " WHERE id = ?";
		if (view->baseWhere)
			view->selectByIdSql += std::string(" AND ") + view->baseWhere;
		for (PropertyInfo& p : view->props) {
			if (p.type != PropType::Record)
				continue;
			// Resolves the child's macro name to its view through uriOfViewName and then byUri.
			p.child = byUri[uriOfViewName[p.childViewName]];
			children[view.get()].push_back(p.child);
		}
	}
	// A second pass is needed because columns are collected in the first pass. A child numbered
	// above its parent would still have no columns when the parent was reached there.
	for (auto& [number, view] : byNumber) {
		auto kids = children.find(view.get());
		if (kids != children.end()) {
			view->selectWithChildrenSql = selectWithChildren(*view, kids->second);
			view->selectChildrenOfManySql = selectChildrenOfMany(kids->second);
		}
	}
}

const Registry& registry()
{
	// Function-local static: built on the first call, initialized once even across threads, and
	// never rebuilt.
	static const Registry r;
	return r;
}

} // namespace

const PropertyInfo* ViewInfo::find(unsigned propertyId) const
{
	auto it = slotById.find(propertyId);
	return it == slotById.end() ? nullptr : &props[it->second];
}

const PropertyInfo* ViewInfo::findByName(const char* name) const
{
	// A null name finds nothing instead of being handed to the map.
	auto it = name ? slotByName.find(name) : slotByName.end();
	return it == slotByName.end() ? nullptr : &props[it->second];
}

const ViewInfo* ContactsSchema::view(const char* uri)
{
	if (!uri)
		return nullptr;
	const auto& r = registry();
	auto it = r.byUri.find(uri);
	return it == r.byUri.end() ? nullptr : it->second;
}

const ViewInfo* ContactsSchema::viewOf(unsigned propertyId)
{
	const auto& r = registry();
	// A property id carries its view number in the high 16 bits: id 0x00030005 finds view 3.
	auto it = r.byNumber.find(propertyId >> 16);
	return it == r.byNumber.end() ? nullptr : it->second.get();
}

const std::vector<const ViewInfo*>& ContactsSchema::childViews(const ViewInfo& parent)
{
	// Returned for views without children, so callers get a reference to a live vector in every
	// case.
	static const std::vector<const ViewInfo*> none;
	const auto& r = registry();
	auto it = r.children.find(&parent);
	return it == r.children.end() ? none : it->second;
}

namespace {

// Shared by the person, simple contact and contact views and every child view of the contact view,
// so a change to any of them is reported under this one key.
const char* kContactFamilyKey = "contacts.view.contact+children";

bool isContactFamily(const ViewInfo& view)
{
	if (view.number == kPersonView || view.number == kSimpleContactView || view.number == kContactView)
		return true;
	// Any view listed as a child of contacts.view.contact also belongs to the family. That view
	// must be registered, because its pointer is dereferenced.
	const auto& kids = ContactsSchema::childViews(*ContactsSchema::view("contacts.view.contact"));
	return std::find(kids.begin(), kids.end(), &view) != kids.end();
}

} // namespace

std::string ContactsSchema::changeKeyOf(const ViewInfo& view)
{
	// Views outside the family use their own uri as the key, so urisOfChangeKey can map the key
	// back.
	return isContactFamily(view) ? kContactFamilyKey : view.uri;
}

std::vector<std::string> ContactsSchema::urisOfChangeKey(const std::string& key)
{
	// Any key other than the family key is taken as a uri: a registered uri maps to itself, and an
	// unknown one maps to an empty list.
	if (key != kContactFamilyKey) {
		const ViewInfo* v = view(key.c_str());
		return v ? std::vector<std::string>{ v->uri } : std::vector<std::string>{};
	}
	// The family key expands to these three uris plus each child uri of the contact view, in
	// childViews order.
	std::vector<std::string> uris = { "contacts.view.person", "contacts.view.simple_contact", "contacts.view.contact" };
	for (const ViewInfo* child : childViews(*view("contacts.view.contact")))
		uris.push_back(child->uri);
	return uris;
}

// Tag stored for the current schema. upgradeSql has scripts from tags 1 through 7 that lead to it.
const char* ContactsSchema::schemaTag() { return "contacts-service/8"; }

namespace {

// Pictures as read: each with its extension flag (see contacts_view_list.h).
#define CT_IMAGES_VIEW_SQL \
	"CREATE VIEW IF NOT EXISTS images_v AS SELECT i.id AS id, i.contact_id AS contact_id, i.owner AS owner, i.type AS type,\n" \
	"	i.label AS label, i.path AS path, i.is_default AS is_default, i.\"order\" AS \"order\",\n" \
	"	(i.id = (SELECT j.id FROM images j WHERE j.contact_id = i.contact_id AND j.owner = i.owner\n" \
	"		ORDER BY j.\"order\", j.id LIMIT 1)) AS extension_flag FROM images i;\n"

#define CT_VCARD_PROPERTIES_SQL \
	"CREATE TABLE IF NOT EXISTS vcard_properties(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0,\n" \
	"	type INTEGER DEFAULT 0, group_name TEXT, name TEXT, parameters TEXT, value TEXT, stored_as TEXT);\n" \
	"CREATE INDEX IF NOT EXISTS vcard_properties_contact ON vcard_properties(contact_id, owner);\n"

// Recently deleted persons (ContactsBin): an entry in one row, its rows'
// snapshot last, so that a delete writes one row and no index for the bin.
// Entry ids go on from the highest stored or noted in meta's 'bin_entry'
// (ContactsBin::keep), never given twice without AUTOINCREMENT's table to
// write. What undoes a link or unlink (ContactsLinkUndo).
#define CT_BIN_SQL \
	"CREATE TABLE IF NOT EXISTS deleted_persons(id INTEGER PRIMARY KEY, person_id INTEGER,\n" \
	"	display_name TEXT, image_thumbnail_path TEXT, link_count INTEGER DEFAULT 0, addressbook_ids TEXT,\n" \
	"	deleted_time INTEGER DEFAULT 0, contact_ids TEXT, folder TEXT, snapshot BLOB);\n" \
	"CREATE TABLE IF NOT EXISTS link_undos(id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER, made_time INTEGER,\n" \
	"	person_id INTEGER, other_person_id INTEGER, contact_ids TEXT, emergency_ids TEXT,\n" \
	"	display_contact_id INTEGER DEFAULT 0, image_id INTEGER DEFAULT 0, snapshot BLOB);\n"

// Bins of tag 6 held the same row with two indexes and an AUTOINCREMENT id;
// the entries keep their ids.
#define CT_BIN_OF_6_SQL \
	"INSERT OR REPLACE INTO meta(key, value) SELECT 'bin_entry', max(coalesce((SELECT max(seq) FROM sqlite_sequence\n" \
	"	WHERE name = 'deleted_persons'), 0), coalesce(max(id), 0)) FROM deleted_persons;\n" \
	"ALTER TABLE deleted_persons RENAME TO deleted_persons_6;\n" CT_BIN_SQL \
	"INSERT INTO deleted_persons SELECT id, person_id, display_name, image_thumbnail_path, link_count,\n" \
	"	addressbook_ids, deleted_time, contact_ids, folder, snapshot FROM deleted_persons_6;\n" \
	"DROP TABLE deleted_persons_6;\n"

// Bins of tag 7 held an entry's snapshot in a table of its own.
#define CT_BIN_OF_7_SQL \
	"ALTER TABLE deleted_persons ADD COLUMN snapshot BLOB;\n" \
	"UPDATE deleted_persons SET snapshot = (SELECT r.snapshot FROM deleted_person_rows r WHERE r.id = deleted_persons.id);\n" \
	"DROP TABLE deleted_person_rows;\n"

} // namespace

// Returns the script that takes a database at fromTag to schemaTag(), or nullptr for any other
// tag, including the current one. Scripts are cumulative: an older tag also runs every later step,
// so tag 3 renames the built-in books, creates vcard_properties and then the bin tables.
const char* ContactsSchema::upgradeSql(const std::string& fromTag)
{
	// The built-in books were named like their providers before tag 4.
#define CT_RENAME_BUILT_IN_BOOKS \
	"UPDATE address_books SET name = '" CONTACTS_PHONE_ADDRESS_BOOK_NAME "' WHERE id = 0 AND name = 'Phone';\n" \
	"UPDATE address_books SET name = '" CONTACTS_SIM1_ADDRESS_BOOK_NAME "' WHERE account_id = 0 AND name = 'SIM1';\n" \
	"UPDATE address_books SET name = '" CONTACTS_SIM2_ADDRESS_BOOK_NAME "' WHERE account_id = 0 AND name = 'SIM2';\n"
	if (fromTag == "contacts-service/1")
		return R"SQL(
CREATE TABLE profiles(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, uid TEXT, text TEXT, service_operation TEXT, mime TEXT, app_id TEXT, uri TEXT, category TEXT,
	extra_data TEXT);
CREATE INDEX profiles_contact ON profiles(contact_id, owner);
)SQL" CT_IMAGES_VIEW_SQL CT_RENAME_BUILT_IN_BOOKS CT_VCARD_PROPERTIES_SQL CT_BIN_SQL;
	// From tag 2 on, the images_v view is created. Its extension_flag is 1 for the first picture
	// of a contact and owner, ordered by order and then id. With pictures (id 5, order 1), (id 3,
	// order 1) and (id 9, order 0), only id 9 is flagged; without it, id 3 would be.
	if (fromTag == "contacts-service/2")
		return CT_IMAGES_VIEW_SQL CT_RENAME_BUILT_IN_BOOKS CT_VCARD_PROPERTIES_SQL CT_BIN_SQL;
	// The renames match only the old literal names (id 0 for Phone, account 0 for SIM1 and SIM2),
	// so a book that already has another name keeps it.
	if (fromTag == "contacts-service/3")
		return CT_RENAME_BUILT_IN_BOOKS CT_VCARD_PROPERTIES_SQL CT_BIN_SQL;
	if (fromTag == "contacts-service/4")
		return CT_VCARD_PROPERTIES_SQL CT_BIN_SQL;
	// A tag 5 database lacks only the bin tables, deleted_persons and link_undos.
	if (fromTag == "contacts-service/5")
		return CT_BIN_SQL;
	// Tag 6 rebuilds deleted_persons without AUTOINCREMENT, and rows are copied with their ids.
	// The highest id ever given is stored in meta as bin_entry first: it is the larger of the
	// table's sqlite_sequence entry and its max id (40 and 35 give 40). This must come first
	// because the sequence row is found under the name deleted_persons, which the rename changes
	// and the drop removes.
	if (fromTag == "contacts-service/6")
		return CT_BIN_OF_6_SQL;
	// Tag 7 moves each entry's snapshot into a column added at the end, where a fresh table has
	// it; an entry with no row in deleted_person_rows gets NULL.
	if (fromTag == "contacts-service/7")
		return CT_BIN_OF_7_SQL;
#undef CT_RENAME_BUILT_IN_BOOKS
	return nullptr;
}

const char* ContactsSchema::createSql()
{
	// Creates a fresh database at schemaTag(). persons_fts is an external-content FTS5 index on
	// persons.display_name, kept in step by triggers: a removal must pass FTS5 the old value
	// through its delete command, and only updates of display_name touch the index. Top-level
	// tables use AUTOINCREMENT, so their ids are never reused; child tables use a plain INTEGER
	// PRIMARY KEY. The phone address book is inserted with id 0.
	return R"SQL(
CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;
CREATE TABLE view_versions(uri TEXT PRIMARY KEY, version INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE ringtones(kind INTEGER, id INTEGER, path TEXT, flag INTEGER, position INTEGER, PRIMARY KEY(kind, id));
CREATE TABLE address_books(id INTEGER PRIMARY KEY AUTOINCREMENT, account_id INTEGER DEFAULT 0, name TEXT,
	mode INTEGER DEFAULT 0, provider_name TEXT, user_name TEXT);
CREATE TABLE groups(id INTEGER PRIMARY KEY AUTOINCREMENT, address_book_id INTEGER DEFAULT 0, name TEXT, ringtone_path TEXT,
	image_path TEXT, vibration TEXT, message_alert TEXT, system_id TEXT, is_read_only INTEGER DEFAULT 0);
CREATE TABLE persons(id INTEGER PRIMARY KEY AUTOINCREMENT, display_name TEXT, display_name_index TEXT,
	display_contact_id INTEGER DEFAULT 0, ringtone_path TEXT, image_thumbnail_path TEXT, vibration TEXT,
	message_alert TEXT, status TEXT, is_favorite INTEGER DEFAULT 0, favorite_priority REAL DEFAULT 0,
	link_count INTEGER DEFAULT 0, addressbook_ids TEXT, has_phonenumber INTEGER DEFAULT 0,
	has_email INTEGER DEFAULT 0, image_id INTEGER DEFAULT 0, changed_ver INTEGER DEFAULT 0);
CREATE INDEX persons_name ON persons(display_name);
CREATE VIRTUAL TABLE persons_fts USING fts5(display_name, content='persons', content_rowid='id', tokenize='trigram');
CREATE TRIGGER persons_fts_ai AFTER INSERT ON persons BEGIN
	INSERT INTO persons_fts(rowid, display_name) VALUES (new.id, new.display_name); END;
CREATE TRIGGER persons_fts_ad AFTER DELETE ON persons BEGIN
	INSERT INTO persons_fts(persons_fts, rowid, display_name) VALUES ('delete', old.id, old.display_name); END;
CREATE TRIGGER persons_fts_au AFTER UPDATE OF display_name ON persons BEGIN
	INSERT INTO persons_fts(persons_fts, rowid, display_name) VALUES ('delete', old.id, old.display_name);
	INSERT INTO persons_fts(rowid, display_name) VALUES (new.id, new.display_name); END;
CREATE TABLE contacts(id INTEGER PRIMARY KEY AUTOINCREMENT, display_name TEXT, display_source_type INTEGER DEFAULT 0,
	address_book_id INTEGER DEFAULT 0, ringtone_path TEXT, image_thumbnail_path TEXT, is_favorite INTEGER DEFAULT 0,
	has_phonenumber INTEGER DEFAULT 0, has_email INTEGER DEFAULT 0, person_id INTEGER NOT NULL, uid TEXT,
	vibration TEXT, message_alert TEXT, changed_time INTEGER DEFAULT 0, link_mode INTEGER DEFAULT 0,
	changed_ver INTEGER DEFAULT 0);
CREATE INDEX contacts_person ON contacts(person_id);
CREATE INDEX contacts_book ON contacts(address_book_id);
CREATE TABLE my_profiles(id INTEGER PRIMARY KEY AUTOINCREMENT, display_name TEXT, address_book_id INTEGER DEFAULT 0,
	image_thumbnail_path TEXT, uid TEXT, changed_time INTEGER DEFAULT 0, status TEXT, profile_type INTEGER DEFAULT 0,
	privacy INTEGER DEFAULT 0, sharing_enabled INTEGER DEFAULT 0);
CREATE TABLE names(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, first TEXT, last TEXT,
	addition TEXT, suffix TEXT, prefix TEXT, phonetic_first TEXT, phonetic_middle TEXT, phonetic_last TEXT);
CREATE TABLE numbers(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, is_default INTEGER DEFAULT 0, number TEXT, normalized_number TEXT, cleaned_number TEXT);
CREATE TABLE emails(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, is_default INTEGER DEFAULT 0, email TEXT);
CREATE TABLE addresses(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, postbox TEXT, postal_code TEXT, region TEXT, locality TEXT, street TEXT, country TEXT,
	extended TEXT, is_default INTEGER DEFAULT 0);
CREATE TABLE messengers(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0,
	type INTEGER DEFAULT 0, label TEXT, im_id TEXT);
CREATE TABLE urls(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, url TEXT);
CREATE TABLE relationships(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0,
	type INTEGER DEFAULT 0, label TEXT, name TEXT);
CREATE TABLE events(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, date INTEGER DEFAULT 0, calendar_type INTEGER DEFAULT 0, is_leap_month INTEGER DEFAULT 0);
CREATE TABLE notes(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, note TEXT);
CREATE TABLE images(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, path TEXT, is_default INTEGER DEFAULT 0, "order" INTEGER DEFAULT 0);
)SQL" CT_IMAGES_VIEW_SQL R"SQL(
CREATE TABLE nicknames(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, name TEXT);
CREATE TABLE profiles(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, uid TEXT, text TEXT, service_operation TEXT, mime TEXT, app_id TEXT, uri TEXT, category TEXT,
	extra_data TEXT);
)SQL" CT_VCARD_PROPERTIES_SQL CT_BIN_SQL R"SQL(
CREATE TABLE companies(id INTEGER PRIMARY KEY, contact_id INTEGER, owner INTEGER DEFAULT 0, type INTEGER DEFAULT 0,
	label TEXT, name TEXT, department TEXT, job_title TEXT, assistant_name TEXT, role TEXT, logo TEXT,
	location TEXT, description TEXT, phonetic_name TEXT);
CREATE TABLE group_relations(id INTEGER PRIMARY KEY, group_id INTEGER, contact_id INTEGER, owner INTEGER DEFAULT 0);
CREATE VIEW group_relations_v AS SELECT r.id AS id, r.group_id AS group_id, r.contact_id AS contact_id,
	r.owner AS owner, g.name AS name FROM group_relations r LEFT JOIN groups g ON g.id = r.group_id;
CREATE INDEX names_contact ON names(contact_id, owner);
CREATE INDEX numbers_contact ON numbers(contact_id, owner);
CREATE INDEX emails_contact ON emails(contact_id, owner);
CREATE INDEX addresses_contact ON addresses(contact_id, owner);
CREATE INDEX messengers_contact ON messengers(contact_id, owner);
CREATE INDEX urls_contact ON urls(contact_id, owner);
CREATE INDEX relationships_contact ON relationships(contact_id, owner);
CREATE INDEX events_contact ON events(contact_id, owner);
CREATE INDEX notes_contact ON notes(contact_id, owner);
CREATE INDEX images_contact ON images(contact_id, owner);
CREATE INDEX nicknames_contact ON nicknames(contact_id, owner);
CREATE INDEX profiles_contact ON profiles(contact_id, owner);
CREATE INDEX companies_contact ON companies(contact_id, owner);
CREATE INDEX group_relations_contact ON group_relations(contact_id, owner);
CREATE INDEX group_relations_group ON group_relations(group_id);
CREATE INDEX numbers_number ON numbers(number);
CREATE TABLE contact_changes(contact_id INTEGER, address_book_id INTEGER, type INTEGER, version INTEGER,
	image_changed INTEGER DEFAULT 0);
CREATE INDEX contact_changes_version ON contact_changes(version);
CREATE TABLE phone_logs(id INTEGER PRIMARY KEY, person_id INTEGER DEFAULT 0, address TEXT, log_time INTEGER DEFAULT 0,
	log_type INTEGER DEFAULT 0, extra_data1 INTEGER DEFAULT 0, extra_data2 TEXT);
CREATE TABLE emergencies(id INTEGER PRIMARY KEY, person_id INTEGER, number_id INTEGER, value INTEGER DEFAULT 0);
INSERT INTO meta(key, value) VALUES ('version', 0), ('name_display_order', 0);
)SQL"
	"INSERT INTO address_books(id, account_id, name, mode, provider_name) VALUES (0, 0, '"
	CONTACTS_PHONE_ADDRESS_BOOK_NAME "', 0, '" CONTACTS_PHONE_PROVIDER_NAME "');\n";
}

} // namespace ct::contacts
