/*
 * Shows the contacts store's bin of deleted persons as a genlist and acts on it through popups.
 * onCreate builds the list, fills it with __reload and then subscribes to bin changes, so each
 * later change reloads the whole list. m_entries holds what the rows show, in row order, and the
 * more menu, the row taps and the delete-all question all read it. Restores and deletes are
 * written straight to the store, and this code never edits the rows after them. Only the change
 * subscription calls __reload again. onDestroy drops the subscription and the genlist pointer, and
 * any reload after that returns at once.
 */
#include "RecentlyDeletedView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtBinRestore.h"
#include "CtCommonTextUtil.h"
#include "CtRegistryMgr.h"
#include "StandInListItem.h"
#include "StoreRecords.h"
#include "WMenuPopup.h"
#include "WPopup.h"

#include <contacts.h>
#include <notification.h>

#include <ctime>
#include <functional>

namespace ct::demo {

namespace {

// Every entry of the bin, newest first; empty (logged) when the store fails.
std::vector<RecentlyDeletedView::Entry> loadEntries()
{
	// forEachRecord sorts by deleted_time with ascending false, so the latest deletion comes
	// first. Its false result is not checked, so a store failure just leaves this vector empty.
	std::vector<RecentlyDeletedView::Entry> entries;
	forEachRecord(_contacts_deleted_person._uri, _contacts_deleted_person.deleted_time, false,
		[&entries](contacts_record_h record) {
			RecentlyDeletedView::Entry entry;
			// The store getter fills an int, which is then widened into the long long deletedTime.
			int deleted = 0;
			contacts_record_get_int(record, _contacts_deleted_person.id, &entry.id);
			contacts_record_get_int(record, _contacts_deleted_person.deleted_time, &deleted);
			entry.deletedTime = deleted;
			// textOf gives an empty string when the record has no name or thumbnail.
			entry.name = textOf(record, _contacts_deleted_person.display_name);
			entry.picturePath = textOf(record, _contacts_deleted_person.image_thumbnail_path);
			entries.push_back(std::move(entry));
		});
	return entries;
}

// "Deleted 2026-12-07 22:07", in local time.
std::string deletedLine(long long deletedTime)
{
	time_t when = static_cast<time_t>(deletedTime);
	struct tm local {};
	// stamp starts empty, so if localtime_r fails the translated line gets an empty stamp instead
	// of unset bytes.
	char stamp[32] = "";
	// The format writes 16 characters (year-month-day hour:minute), well inside the 32-byte
	// buffer.
	if (localtime_r(&when, &local))
		strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M", &local);
	return ctCommonTranslateWithName("IDS_PB_SBODY_DELETED_PS", stamp);
}

std::string markupOf(const std::string& text)
{
	return ctCommonUtf8ToMarkup(text.c_str());
}

void postStatus(const std::string& text)
{
	// A failed status message is only logged, and callers carry on as if it had been shown.
	int err = notification_status_message_post(text.c_str());
	if (err != NOTIFICATION_ERROR_NONE)
		WWARNING("notification_status_message_post() Failed(%d)", err);
}

// Restores the entries in one write and tells `each` how each went.
void restoreEntries(const std::vector<RecentlyDeletedView::Entry>& entries, bool onPhone,
	const std::function<void(const RecentlyDeletedView::Entry&, int)>& each)
{
	std::vector<int> ids;
	for (const RecentlyDeletedView::Entry& entry : entries)
		ids.push_back(entry.id);
	// Each slot starts as CONTACTS_ERROR_NONE and is read once per entry below, with the same
	// index as the entry.
	std::vector<int> results(ids.size(), CONTACTS_ERROR_NONE);
	// All ids go in one batched call. onPhone becomes the flag 1 or 0 for the store.
	int err = contacts_bin_restore_entries(ids.data(), static_cast<int>(ids.size()), onPhone ? 1 : 0, results.data());
	if (err != CONTACTS_ERROR_NONE)
		WWARNING("contacts_bin_restore_entries() Failed(%d)", err);
	for (size_t i = 0; i < entries.size(); ++i) {
		// SIM_UNAVAILABLE is not logged, because callers treat it as something to ask the person
		// about.
		if (results[i] != CONTACTS_ERROR_NONE && results[i] != CONTACTS_ERROR_SIM_UNAVAILABLE)
			WWARNING("restoring entry %d Failed(%d)", entries[i].id, results[i]);
		// each is called once per entry, in input order, with that entry's own result, even when
		// the batched call itself failed.
		each(entries[i], results[i]);
	}
}

// The other screens hear of restored persons as of new ones; the person is
// told how many came back, or that some could not.
void tellRestored(const std::vector<RecentlyDeletedView::Entry>& restored, bool failed)
{
	// Raised once when at least one person came back, with 0 as its value.
	if (!restored.empty())
		CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_CONTACT_LIST_CHANGED, 0);
	// A failure wins over the counts: if one of three fails, only the failure text is posted. If
	// nothing was restored and nothing failed, no text is posted.
	if (failed)
		postStatus(ContactsCommon::translate("IDS_PB_TPOP_UNABLE_TO_RESTORE_CONTACT"));
	else if (restored.size() == 1)
		postStatus(ctCommonTranslateWithName("IDS_PB_TPOP_PS_RESTORED", restored.front().name));
	else if (restored.size() > 1)
		postStatus(ctCommonTranslateWithCount("IDS_PB_TPOP_PD_CONTACTS_RESTORED", static_cast<int>(restored.size())));
}

app_assist::WPopup* newPopup(const std::string& title, const std::string& text)
{
	auto* popup = new app_assist::WPopup();
	// This style is applied when the popup's object is added.
	popup->setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	popup->setTitle(markupOf(title).c_str());
	popup->setContent(markupOf(text).c_str());
	return popup;
}

} // namespace

RecentlyDeletedView::RecentlyDeletedView()
{
	// Set at construction so that onPushed can read it back through getTitle.
	setTitle(ContactsCommon::translate("IDS_PB_HEADER_RECENTLY_DELETED"));
}

RecentlyDeletedView::~RecentlyDeletedView() = default;

Evas_Object* RecentlyDeletedView::onCreate(Evas_Object* parent, void*)
{
	m_genlist = elm_genlist_add(parent);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	// The first fill happens before subscribing, so the list does not wait for a change to appear.
	__reload();
	// this is the callback data, so the subscription must be reset before the view goes. onDestroy
	// does that.
	m_binListener = std::make_unique<CtDbChangeSubscription>(_contacts_deleted_person._uri, __onBinChangedCb, this);
	return m_genlist;
}

void RecentlyDeletedView::onPushed(Elm_Object_Item* naviItem)
{
	elm_object_item_part_text_set(naviItem, "elm.text.title", getTitle());
	enableMoreButton(naviItem, __onMoreCb, this);
	// Gives the more button an accessible name and the button role.
	ctAccessNameId(elm_object_item_part_content_get(naviItem, kMoreButtonPart), "IDS_PB_ACCESS_MORE_OPTIONS",
		CtAccessRole::Button);
}

void RecentlyDeletedView::__onMoreCb(void* data, Evas_Object*, void*)
{
	static_cast<RecentlyDeletedView*>(data)->__showMoreMenu();
}

void RecentlyDeletedView::__showMoreMenu()
{
	// Both menu items share this state, so they are disabled together when the bin is empty.
	auto state = m_entries.empty() ? app_assist::WMenuPopup::ItemState::Disabled
		: app_assist::WMenuPopup::ItemState::Enabled;
	auto* menu = new app_assist::WMenuPopup(getWindow(), getNaviframe());
	menu->setTextTranslatable("contacts");
	menu->setTitle("IDS_PB_ACCESS_MORE_OPTIONS");
	menu->appendItem("IDS_PB_OPT_RESTORE_ALL", [this] { __restoreAll(); }, state);
	menu->appendItem("IDS_PB_OPT_DELETE_ALL", [this] { __askToDeleteAll(); }, state);
	attachPopup(menu);
}

// The whole bin in one write: the list reloads once, whatever its length.
// SIM persons whose card is not there are asked about once, together.
void RecentlyDeletedView::__restoreAll()
{
	std::vector<Entry> onMissingCards;
	std::vector<Entry> restored;
	bool failed = false;
	// A copy of m_entries is passed, so the walk never goes over the vector that __reload
	// replaces. This first pass restores persons to where they were, not to the phone (onPhone
	// false).
	restoreEntries(std::vector<Entry>(m_entries), false, [&](const Entry& entry, int err) {
		// Each result falls into one of three groups: restored, waiting on a missing card, or
		// failed.
		if (err == CONTACTS_ERROR_NONE)
			restored.push_back(entry);
		else if (err == CONTACTS_ERROR_SIM_UNAVAILABLE)
			onMissingCards.push_back(entry);
		else
			failed = true;
	});
	tellRestored(restored, failed);
	// Persons on missing cards were counted neither as restored nor as failed above. They get one
	// shared question.
	if (!onMissingCards.empty())
		__askToKeepAllOnPhone(std::move(onMissingCards));
}

void RecentlyDeletedView::__askToKeepAllOnPhone(std::vector<Entry> entries)
{
	// One person is named in the question. Two or more are counted instead.
	std::string question = entries.size() == 1
		? ctCommonTranslateWithName("IDS_PB_POP_THE_SIM_CARD_IS_MISSING_OFF_OR_FULL_KEEP_PS_ON_THE_PHONE_Q", entries.front().name)
		: ctCommonTranslateWithCount("IDS_PB_POP_PD_CONTACTS_WERE_ON_A_SIM_CARD_THAT_IS_MISSING_OFF_OR_FULL_KEEP_THEM_ON_THE_PHONE_Q",
			  static_cast<int>(entries.size()));
	auto* popup = newPopup(ContactsCommon::translate("IDS_PB_HEADER_SIM_CARD_NOT_AVAILABLE"), question);
	// Cancel has no action, so those persons stay in the bin.
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_CANCEL"), nullptr);
	// entries is captured by value, because the button may be pressed after the list has reloaded.
	// This second pass asks the store to keep them on the phone. Here any error, SIM_UNAVAILABLE
	// included, counts as failed.
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_KEEP_ON_PHONE"), [entries](bool*) {
		std::vector<Entry> restored;
		bool failed = false;
		restoreEntries(entries, true, [&](const Entry& entry, int err) {
			if (err == CONTACTS_ERROR_NONE)
				restored.push_back(entry);
			else
				failed = true;
		});
		tellRestored(restored, failed);
	});
	attachPopup(popup);
}

void RecentlyDeletedView::__askToDeleteAll()
{
	int count = static_cast<int>(m_entries.size());
	// front() is read only when count is 1. Any other count, zero included, takes the count text.
	std::string question = count == 1
		? ctCommonTranslateWithName("IDS_PB_POP_PS_WILL_BE_DELETED_FOR_GOOD_THIS_CANNOT_BE_UNDONE", m_entries.front().name)
		: ctCommonTranslateWithCount("IDS_PB_POP_ALL_PD_CONTACTS_WILL_BE_DELETED_FOR_GOOD_THIS_CANNOT_BE_UNDONE", count);
	// Exactly the entries counted: one deleted after the question stays.
	std::vector<int> ids;
	for (const Entry& entry : m_entries)
		ids.push_back(entry.id);
	auto* popup = newPopup(ContactsCommon::translate("IDS_PB_OPT_DELETE_ALL"), question);
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_CANCEL"), nullptr);
	// The ids are captured by value and deleted in one call. nullptr for per-entry results means
	// only the overall error is seen.
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_DELETE_ABB4"), [ids](bool*) {
		int err = contacts_bin_delete_entries(ids.data(), static_cast<int>(ids.size()), nullptr);
		if (err != CONTACTS_ERROR_NONE) {
			WWARNING("contacts_bin_delete_entries() Failed(%d)", err);
			// Only a failure is told. Success posts nothing.
			postStatus(ContactsCommon::translate("IDS_PB_TPOP_FAILED_TO_DELETE_CONTACTS_TRY_AGAIN"));
		}
	});
	attachPopup(popup);
}

void RecentlyDeletedView::onDestroy()
{
	// Stops bin callbacks first, since they reach the view through its this pointer.
	m_binListener.reset();
	// With the genlist null, a callback that still arrives makes __reload return early.
	m_genlist = nullptr;
}

void RecentlyDeletedView::__onBinChangedCb(const char*, void* data)
{
	WHIT();
	static_cast<RecentlyDeletedView*>(data)->__reload();
}

void RecentlyDeletedView::__reload()
{
	if (!m_genlist)
		return;
	// Every row is removed before the bin is read again, so rows are always rebuilt from scratch.
	elm_genlist_clear(m_genlist);
	m_entries = loadEntries();
	if (m_entries.empty()) {
		auto* row = new StandInListItem(ContactsCommon::translate("IDS_PB_BODY_NO_RECENTLY_DELETED_CONTACTS"), "", "", nullptr);
		row->attachToView(this);
		row->setElmObjectItem(elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, nullptr, nullptr));
		return;
	}
	for (size_t i = 0; i < m_entries.size(); ++i) {
		const Entry& entry = m_entries[i];
		auto* row = new StandInListItem(entry.name, deletedLine(entry.deletedTime), entry.picturePath,
			[this, i](StandInListItem&) {
				if (i < m_entries.size())
					__showChoices(m_entries[i]);
			});
		row->attachToView(this);
		row->setElmObjectItem(elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, row->getSelectCb(), row));
	}
}

// Popups keep copies of the entry: the list may reload under them.
void RecentlyDeletedView::__showChoices(const Entry& entry)
{
	auto* popup = newPopup(entry.name, deletedLine(entry.deletedTime));
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_DELETE_NOW"), [this, entry](bool* destroyPopup) {
		*destroyPopup = false;
		__askToDeleteNow(entry);
	});
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_RESTORE"), [this, entry](bool*) {
		// One person is restored through CtBinRestore on the view's object. The name is copied
		// into the callback for the restored text.
		CtBinRestore(entry.id, entry.name, [name = entry.name](int) {
			postStatus(ctCommonTranslateWithName("IDS_PB_TPOP_PS_RESTORED", name));
		}).run(getEvasObj());
	});
	attachPopup(popup);
}

void RecentlyDeletedView::__askToDeleteNow(const Entry& entry)
{
	auto* popup = newPopup(ContactsCommon::translate("IDS_PB_BUTTON_DELETE_NOW"),
		ctCommonTranslateWithName("IDS_PB_POP_PS_WILL_BE_DELETED_FOR_GOOD_THIS_CANNOT_BE_UNDONE", entry.name));
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_CANCEL"), nullptr);
	// Only the id is captured. The single delete_now call posts a text only when it fails.
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_DELETE_ABB4"), [entryId = entry.id](bool*) {
		int err = contacts_bin_delete_now(entryId);
		if (err != CONTACTS_ERROR_NONE) {
			WWARNING("contacts_bin_delete_now() Failed(%d)", err);
			postStatus(ContactsCommon::translate("IDS_PB_TPOP_FAILED_TO_DELETE_CONTACTS_TRY_AGAIN"));
		}
	});
	// Replaces the choice before it.
	attachPopup(popup);
}

} // namespace ct::demo
