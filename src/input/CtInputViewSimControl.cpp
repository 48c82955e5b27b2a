/*
 * Builds and runs the SIM contact edit list: a name row, a number row, an optional e-mail row
 * placed right after the number, and the storage row last. Field rows call __updateSaveBtn on each
 * change, which disables Done while every field row is empty. The primary-edit launch types are
 * the exception: there only the number row's emptiness decides. Choosing another storage either
 * moves the same list to another SIM card, adjusting the e-mail row and the counters, or asks the
 * host to rebuild the form, which destroys this control.
 */
#include "CtInputViewSimControl.h"

#include "ContactsDebug.h"
#include "CtAddressbookPopup.h"
#include "CtInputViewAddrBookItem.h"
#include "CtInputViewSimEmailItem.h"
#include "CtInputViewSimNameItem.h"
#include "CtInputViewSimNumberItem.h"
#include "CtScrollIndicator.h"
#include "CtThemeMgr.h"
#include "ICtInputViewHost.h"
#include "WPopup.h"
#include "WUiTimer.h"
#include "WView.h"

namespace {

const int kPrimaryEditType = 112;
const int kEmergencyContactType = 126;
// The list settles its own focus when it realizes its rows; the name entry takes it after that.
const double kKeypadDelay = 0.1;

// Takes the list over: returns its first record and frees the list nodes (not the records). An
// empty list gives null.
contacts_record_h firstOf(Eina_List* list)
{
	auto* record = static_cast<contacts_record_h>(eina_list_data_get(list));
	eina_list_free(list);
	return record;
}

bool isEmpty(const char* text)
{
	return !text || !*text;
}

} // namespace

CtInputViewSimControl::CtInputViewSimControl(std::shared_ptr<CtData> data, ICtInputViewHost* host)
	: m_data(std::move(data)), m_host(host), m_view(host ? host->getHostView() : nullptr)
{
}

CtInputViewSimControl::~CtInputViewSimControl() = default;

Evas_Object* CtInputViewSimControl::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	WPRET_VM(!m_data, nullptr, "data is NULL");
	m_genlist = elm_genlist_add(parent);
	CtThemeMgr::getInstance()->setObjectTheme(m_genlist);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	CtScrollIndicator::attach(m_genlist);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	__addSimAllItems();
	app_assist::WUiTimer::addTimer(kKeypadDelay, [](void* data) {
		__createKeypadTimerCb(data);
		return false;
	}, this, this);
	return m_genlist;
}

void CtInputViewSimControl::onDestroy()
{
	// The rows die with the list; nothing may reach them from now on.
	m_nameItem = nullptr;
	m_addrBookItem = nullptr;
	m_firstItem = m_numberItem = m_emailItem = m_addrBookElmItem = nullptr;
}

bool CtInputViewSimControl::getUgRequestIsForPrimaryOrNot()
{
	// Without a host the type is -1, which matches neither launch type, so the form behaves as an
	// ordinary SIM edit.
	int type = m_host ? m_host->getInputType() : -1;
	return type == kPrimaryEditType || type == kEmergencyContactType;
}

bool CtInputViewSimControl::__hasEmailRoom()
{
	return m_data->getSimFieldTextMaxLen(CONTACTS_SIM_FIELD_EMAIL) > 0
		&& m_data->getSimUnusedFieldCount(CONTACTS_SIM_FIELD_EMAIL) > 0;
}

bool CtInputViewSimControl::__needsEmailItem()
{
	// There is no e-mail row for the primary-edit launch types or for a card without an e-mail
	// field. Otherwise the row appears when the card has free e-mail room, or when a saved person
	// (nonzero person id) has a nonempty e-mail to show even though the card has no room left.
	if (getUgRequestIsForPrimaryOrNot() || !m_data->getSimFieldStatus(CONTACTS_SIM_FIELD_EMAIL))
		return false;
	if (__hasEmailRoom())
		return true;
	contacts_record_h email = firstOf(m_data->getEmailList());
	return m_data->getPersonId() != 0 && email && !isEmpty(m_data->getEmailEmail(email));
}

Elm_Object_Item* CtInputViewSimControl::__appendRow(app_assist::WGenlistItem* row, Elm_Object_Item* after)
{
	// The row object becomes the genlist item's data. On failure the row is deleted here and null
	// is returned, so callers must not touch `row` afterwards; that is why they clear their own
	// row pointers on null.
	Elm_Object_Item* item = after
		? elm_genlist_item_insert_after(m_genlist, row->getItemClass(), row, nullptr, after, ELM_GENLIST_ITEM_NONE,
				row->getSelectCb(), nullptr)
		: elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr, ELM_GENLIST_ITEM_NONE,
				row->getSelectCb(), nullptr);
	if (!item) {
		WERROR("elm_genlist_item_append() is NULL");
		delete row;
		return nullptr;
	}
	row->setElmObjectItem(item);
	if (m_view)
		row->attachToView(m_view);
	return item;
}

void CtInputViewSimControl::__addSimAllItems()
{
	// A contact id above 0 means the contact was loaded from storage. Only then do rows get stored
	// text (possibly ""); a new contact's rows start from null.
	bool stored = m_data->getContactId() > 0;
	auto changed = [this] { __updateSaveBtn(); };

	std::string name = m_data->getFullName();
	m_nameItem = new CtInputViewSimNameItem(m_data, changed, stored ? name.c_str() : nullptr);
	m_firstItem = __appendRow(m_nameItem);
	if (!m_firstItem)
		m_nameItem = nullptr;

	contacts_record_h number = firstOf(m_data->getNumberList());
	// A contact without a number gets an empty one added, so the number row always edits a record.
	if (!number)
		number = m_data->addNumber("");
	const char* numberText = m_data->getNumberNumber(number);
	m_numberItem = __appendRow(new CtInputViewSimNumberItem(m_data, number, changed,
			[this](bool empty) {
				if (getUgRequestIsForPrimaryOrNot())
					updateNumberSaveBtn(empty);
			},
			stored ? (numberText ? numberText : "") : nullptr));

	if (__needsEmailItem())
		__insertEmailItem(stored);

	// The storage row is appended last because __fieldRows stops when it reaches this item.
	m_addrBookItem = new CtInputViewAddrBookItem(m_data, [this] { __onAddrbookItemSelectedCb(); });
	m_addrBookElmItem = __appendRow(m_addrBookItem);
	if (!m_addrBookElmItem)
		m_addrBookItem = nullptr;
}

void CtInputViewSimControl::__insertEmailItem(bool stored)
{
	contacts_record_h email = firstOf(m_data->getEmailList());
	if (!email)
		email = m_data->addEmail("");
	const char* text = m_data->getEmailEmail(email);
	auto* row = new CtInputViewSimEmailItem(m_data, email, [this] { __updateSaveBtn(); },
			stored ? (text ? text : "") : nullptr);
	// The e-mail row is inserted after the number row, so the storage row stays last even when
	// this row appears after the list was built.
	m_emailItem = __appendRow(row, m_numberItem);
}

void CtInputViewSimControl::__removeEmailItem()
{
	if (!m_emailItem)
		return;
	// m_emailItem is cleared before the delete, so later calls see no e-mail row.
	Elm_Object_Item* item = m_emailItem;
	m_emailItem = nullptr;
	elm_object_item_del(item);
}

std::vector<CtInputViewGenlistItem*> CtInputViewSimControl::__fieldRows() const
{
	std::vector<CtInputViewGenlistItem*> rows;
	// Walks from the name row up to, but not including, the storage row. Items that are not
	// CtInputViewGenlistItem are skipped. If the name row failed to append, m_firstItem is null
	// and the result is empty.
	for (Elm_Object_Item* item = m_firstItem; item && item != m_addrBookElmItem; item = elm_genlist_item_next_get(item)) {
		auto* base = static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item));
		if (auto* row = dynamic_cast<CtInputViewGenlistItem*>(base))
			rows.push_back(row);
	}
	return rows;
}

bool CtInputViewSimControl::getIsEmpty()
{
	// With no field rows this returns true.
	for (CtInputViewGenlistItem* row : __fieldRows()) {
		if (!row->getIsEmpty())
			return false;
	}
	return true;
}

bool CtInputViewSimControl::getIsChanged()
{
	// Rows made since the list was built have no stored text: they count as
	// changed exactly when they hold text.
	for (CtInputViewGenlistItem* row : __fieldRows()) {
		if (row->getIsChanged())
			return true;
	}
	return false;
}

void CtInputViewSimControl::updateNameRecordForSim()
{
	// Returns quietly when the name row is gone or its entry is not realized.
	Evas_Object* entry = m_nameItem ? m_nameItem->getEntry() : nullptr;
	WPRET_M(!entry, "__nameEntry is NULL");
	std::string name = CtInputViewGenlistItem::getEntryUtf8(entry);
	m_data->setFirstName(name.c_str());
	m_data->setPrefixName("");
	m_data->setSuffixName("");
	m_data->setMiddleName("");
	m_data->setLastName("");
}

void CtInputViewSimControl::focusForRename()
{
	Evas_Object* entry = m_nameItem ? m_nameItem->getEntry() : nullptr;
	WPRET_M(!entry, "__nameEntry is NULL");
	elm_object_focus_set(entry, EINA_TRUE);
	// The cursor goes to the end so the person continues the existing name.
	elm_entry_cursor_end_set(entry);
}

void CtInputViewSimControl::updateNumberSaveBtn(bool disabled)
{
	if (m_view)
		m_host->updateSaveBtn(disabled);
}

void CtInputViewSimControl::__updateSaveBtn()
{
	// For the primary-edit launch types only the number row's callback sets Done, so this does
	// nothing there.
	if (m_view && !getUgRequestIsForPrimaryOrNot())
		m_host->updateSaveBtn(getIsEmpty());
}

void CtInputViewSimControl::updateAddrBookItem()
{
	if (m_addrBookItem)
		m_addrBookItem->update();
}

void CtInputViewSimControl::__createKeypadTimerCb(void* data)
{
	auto* self = static_cast<CtInputViewSimControl*>(data);
	// m_nameItem is read when the timer fires, so a name row cleared by onDestroy, or one without
	// an entry, gets no focus.
	Evas_Object* entry = self->m_nameItem ? self->m_nameItem->getEntry() : nullptr;
	if (entry)
		elm_object_focus_set(entry, EINA_TRUE);
}

void CtInputViewSimControl::__onAddrbookItemSelectedCb()
{
	WHIT();
	WPRET_M(!m_view, "view is NULL");
	// A saved contact keeps its storage, so selecting the row does nothing.
	if (m_data->getContactId() > 0)
		return;
	auto* popup = new CtAddressbookPopup(m_host->getInputType(), m_data->getAddressbookId());
	popup->setTitle("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB");
	popup->setTextTranslatable("contacts");
	std::weak_ptr<app_assist::WControl> self = getWeakPtr();
	std::weak_ptr<app_assist::WControl> popupAlive = popup->getWeakPtr();
	// The callback holds weak pointers to this control and to the popup, and the idler checks each
	// before using it. Either may be gone by the time the idler runs.
	popup->setOnResultCb([this, self, popupAlive](int addressbookId) {
		// The popup's list is still in its selection callback: close it and act once that returned.
		app_assist::WUiTimer::addIdler([this, self, popupAlive, addressbookId](void*) {
			if (auto popup = popupAlive.lock())
				popup->destroy();
			if (!self.expired())
				__onStorageChosen(addressbookId);
			return false;
		}, nullptr, m_view);
	});
	m_view->attachPopup(popup);
}

void CtInputViewSimControl::__onStorageChosen(int addressbookId)
{
	// Choosing the current storage changes nothing. Another SIM card keeps this control and its
	// list, while any other storage needs the form rebuilt. An empty form switches at once; a
	// filled one asks first.
	if (addressbookId == m_data->getAddressbookId())
		return;
	if (m_data->checkAddressbookIsSimOrNot(addressbookId)) {
		__moveToOtherCard(addressbookId);
		return;
	}
	if (getIsEmpty())
		__switchToStorage(addressbookId);
	else
		__askChangeLocation(addressbookId);
}

void CtInputViewSimControl::__moveToOtherCard(int addressbookId)
{
	// The storage changes first so the limits read below belong to the new card. For example,
	// moving from a card without an e-mail field to one with free e-mail slots inserts an empty
	// e-mail row after the number. A card with no e-mail room removes the row.
	m_data->setAddressbookInfo(addressbookId);
	updateAddrBookItem();
	if (!__hasEmailRoom())
		__removeEmailItem();
	else if (!m_emailItem && m_data->getSimFieldStatus(CONTACTS_SIM_FIELD_EMAIL) && !getUgRequestIsForPrimaryOrNot())
		__insertEmailItem(false);
	// The new card may give each field another limit.
	for (CtInputViewGenlistItem* row : __fieldRows()) {
		if (auto* field = dynamic_cast<CtInputViewSimFieldItem*>(row))
			field->updateCounter();
	}
	// Done may change, because removing the e-mail row can leave every field empty.
	__updateSaveBtn();
}

void CtInputViewSimControl::__askChangeLocation(int addressbookId)
{
	auto* popup = new app_assist::WPopup("IDS_PB_HEADER_CHANGE_SAVE_LOCATION_ABB",
			"IDS_PB_POP_SOME_CONTACT_INFORMATION_MAY_BE_LOST");
	popup->setTextTranslatable("contacts");
	// Cancel only closes the popup; storage and form stay as they are.
	popup->addButton("IDS_PB_BUTTON_CANCEL", [](bool*) {});
	std::weak_ptr<app_assist::WControl> self = getWeakPtr();
	// `self` guards against the control having been destroyed while the popup was open.
	popup->addButton("IDS_PB_BUTTON_CHANGE_ABB", [this, self, addressbookId](bool*) {
		if (!self.expired())
			__switchToStorage(addressbookId);
	});
	m_view->attachPopup(popup);
}

void CtInputViewSimControl::__switchToStorage(int addressbookId)
{
	// The storage is set before the rebuild so the new control starts from it.
	m_data->setAddressbookInfo(addressbookId);
	// Replaces (and so destroys) this control: nothing of it may be used afterwards.
	m_host->createInputViewControl(m_host->getLayout(), m_data->checkAddressbookIsSimOrNot(addressbookId));
}
