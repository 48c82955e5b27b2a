/*
 * Lets the caller of an app-control request tick a contact's groups, then answers with the ids
 * that were ticked. createContent decodes the preselected ids from the selected_group_id_list
 * extra and loads every group of the store, sorted by shown name. It appends one check row per
 * group, tagged with its id, and m_rows keeps those rows so Done can collect the marked tags. Ids
 * travel both ways as base64 of 32-bit integers in host byte order. Done answers with
 * group_id_list, or with no data when nothing is ticked. Cancel only pops the view.
 */
#include "StandInGroupPickerView.h"

#include "ContactsDebug.h"
#include "CtGroupGroupInfo.h"
#include "StoreRecords.h"

#include <contacts.h>
#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ct::demo {

namespace {

struct Group {
	int id = 0;
	std::string name;
	std::string book;
};

std::string addressbookName(int addressbookId)
{
	contacts_record_h book = nullptr;
	// Any lookup failure gives an empty book name.
	if (contacts_db_get_record(_contacts_address_book._uri, addressbookId, &book) != CONTACTS_ERROR_NONE)
		return "";
	std::string name = textOf(book, _contacts_address_book.name);
	contacts_record_destroy(book, true);
	return name;
}

// Every group of the store by shown name; the phone's own book unnamed.
std::vector<Group> loadGroups()
{
	std::vector<Group> groups;
	contacts_list_h list = nullptr;
	int err = contacts_db_get_all_records(_contacts_group._uri, 0, 0, &list);
	WPRET_VM(err != CONTACTS_ERROR_NONE, groups, "contacts_db_get_all_records() Failed(%d)", err);
	contacts_record_h record = nullptr;
	// Walks the list's cursor until there is no current record or contacts_list_next fails.
	while (contacts_list_get_current_record_p(list, &record) == CONTACTS_ERROR_NONE && record) {
		Group group;
		int book = 0;
		contacts_record_get_int(record, _contacts_group.id, &group.id);
		contacts_record_get_int(record, _contacts_group.address_book_id, &book);
		std::string name = textOf(record, _contacts_group.name), systemId = textOf(record, _contacts_group.system_id);
		group.name = CtGroupGroupInfo::getDisplayName(name.c_str(), systemId.c_str());
		// Address book 0 is never looked up, so its groups show no book line. Every other group
		// costs one extra store read.
		group.book = book == 0 ? "" : addressbookName(book);
		groups.push_back(group);
		if (contacts_list_next(list) != CONTACTS_ERROR_NONE)
			break;
	}
	contacts_list_destroy(list, true);
	// stable_sort keeps the store's order among groups whose shown names compare equal byte by
	// byte.
	std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.name < b.name; });
	return groups;
}

} // namespace

StandInGroupPickerView::StandInGroupPickerView(app_control_h request, ct::appcontrol::Reply reply)
	: StandInView(request, std::move(reply), "Groups", "Check the groups of this contact, then Done.")
{
}

std::string StandInGroupPickerView::encodeIds(const std::vector<int>& ids)
{
	// Each id is copied into an int32_t so it takes four bytes. For example, ids {1, 2} become
	// eight bytes and a 12-character base64 string.
	std::vector<int32_t> raw(ids.begin(), ids.end());
	gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(raw.data()), raw.size() * sizeof(int32_t));
	std::string out = text ? text : "";
	g_free(text);
	return out;
}

std::vector<int> StandInGroupPickerView::decodeIds(const std::string& base64)
{
	std::vector<int> ids;
	// Base64 text is always a multiple of four characters. Empty text and any other length give no
	// ids without decoding.
	if (base64.empty() || base64.size() % 4 != 0)
		return ids;
	gsize length = 0;
	guchar* raw = g_base64_decode(base64.c_str(), &length);
	// Trailing bytes that fall short of a whole int32_t are dropped.
	for (gsize i = 0; raw && i + sizeof(int32_t) <= length; i += sizeof(int32_t)) {
		int32_t id = 0;
		memcpy(&id, raw + i, sizeof(id));
		ids.push_back(id);
	}
	g_free(raw);
	return ids;
}

Evas_Object* StandInGroupPickerView::createContent(Evas_Object* parent)
{
	std::string selectedText = getExtra("selected_group_id_list");
	std::vector<int> selected = decodeIds(selectedText);
	// If non-empty text decodes to nothing, it is logged and the view carries on with nothing
	// ticked.
	if (selected.empty() && !selectedText.empty())
		WERROR("selected_group_id_list is not a list of ids: %s", selectedText.c_str());
	std::vector<Group> groups = loadGroups();
	if (groups.empty())
		setCaption("There are no groups in the contacts store.");
	Evas_Object* list = createList(parent);
	for (const Group& group : groups) {
		auto* row = appendRow(new StandInListItem(group.name, group.book, "", nullptr));
		row->setTag(group.id);
		// A row is ticked when its group id appears anywhere in the decoded list. Duplicates there
		// do no harm.
		row->setMark(StandInListItem::Mark::Check,
				std::find(selected.begin(), selected.end(), group.id) != selected.end());
		m_rows.push_back(row);
	}
	addButton("Cancel", __cancelClickedCb);
	addButton("Done", __doneClickedCb, true);
	return list;
}

void StandInGroupPickerView::__doneClickedCb(void* data, Evas_Object*, void*)
{
	auto* self = static_cast<StandInGroupPickerView*>(data);
	std::vector<int> chosen;
	for (StandInListItem* row : self->m_rows)
		if (row->isMarked())
			chosen.push_back(row->getTag());
	// With no group ticked, the answer carries no data rather than an empty list.
	if (chosen.empty())
		self->answer(nullptr);
	else
		self->answerText("group_id_list", encodeIds(chosen));
}

void StandInGroupPickerView::__cancelClickedCb(void* data, Evas_Object*, void*)
{
	static_cast<StandInGroupPickerView*>(data)->popOut();
}

} // namespace ct::demo
