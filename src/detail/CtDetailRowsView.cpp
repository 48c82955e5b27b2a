/*
 * Serves as the base of detail screens that lay out a person's fields as genlist rows. The
 * make*Item methods build one row per record from shownData(), passing in the current power-saving
 * flag. appendRow adds each row and disables rows that have a power-saving icon while the mode is
 * on. A vconf callback keeps that flag current and applies it to the existing list. Selection
 * handlers open maps, push the image viewer or push the note reader.
 */
#include "CtDetailRowsView.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtDetailDataBase.h"
#include "CtDetailImageView.h"
#include "CtDetailNoteReaderView.h"
#include "CtDetailViewAddressItem.h"
#include "CtDetailViewEmailItem.h"
#include "CtDetailViewEventItem.h"
#include "CtDetailViewNoteItem.h"
#include "CtDetailViewTypedTextItem.h"
#include "CtDetailViewUtil.h"
#include "CtDetailViewWebsiteItem.h"
#include "CtRegistryMgr.h"
#include "WNaviframe.h"

bool CtDetailRowsView::readPowerSaving()
{
	// If the read fails, value stays 0, so power saving reads as off.
	int value = 0;
	int err = vconf_get_int(VCONFKEY_SETAPPL_PSMODE, &value);
	if (err != VCONF_OK)
		WWARNING("vconf_get_int() Failed(%d)", err);
	return value != 0;
}

// Registered last in the constructor; a subclass constructor that throws
// still runs this class's destructor, which unregisters it.
CtDetailRowsView::CtDetailRowsView(bool isMyProfile)
	: m_isPowerSaving(readPowerSaving()), m_isMyProfile(isMyProfile)
{
	// The callback receives this view, and the destructor removes the callback with the same key,
	// function and data.
	CtRegistryMgr::getInstance()->registerVconfChangedCb(VCONFKEY_SETAPPL_PSMODE, __powerSavingModeChangedCb, this);
}

CtDetailRowsView::~CtDetailRowsView()
{
	CtRegistryMgr::getInstance()->unRegisterVconfChangedCb(VCONFKEY_SETAPPL_PSMODE, __powerSavingModeChangedCb, this);
}

int CtDetailRowsView::getPersoinId()
{
	// Returns 0 when no data is shown.
	CtDetailDataBase* data = shownData();
	WPRET_VM(!data, 0, "WASSERT! __detailData is null");
	return data->getPersonId();
}

// These handlers only log here.
void CtDetailRowsView::onCompleteGetContacts()
{
	WHIT();
}

void CtDetailRowsView::onConditionChagned()
{
	WHIT();
}

void CtDetailRowsView::onVideoCallSelected()
{
	WHIT();
}

void CtDetailRowsView::onAddressSelected(contacts_record_h address)
{
	WHIT();
	// Hands the shown data and the chosen address record to ctDetailOpenAddressInMaps.
	ctDetailOpenAddressInMaps(shownData(), address);
}

void CtDetailRowsView::onImageSelected(int page)
{
	WHIT();
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe || !shownData(), "naviframe or data is nullptr");
	// page is passed to CtDetailImageView unchanged.
	naviframe->push(new CtDetailImageView(shownData(), m_isMyProfile, page));
}

void CtDetailRowsView::onNoteSelected(contacts_record_h note)
{
	WHIT();
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe || !shownData(), "naviframe or data is nullptr");
	// The note text is passed as a const char*, and the reader keeps its own copy.
	naviframe->push(new CtDetailNoteReaderView(shownData()->getNote(note)));
}

void CtDetailRowsView::onPowerSavingChanged(bool on)
{
	// The stored flag is used for rows made from now on. Existing rows are updated through the
	// genlist.
	m_isPowerSaving = on;
	if (m_genlist)
		ctDetailApplyPowerSaving(m_genlist, on);
}

Elm_Object_Item* CtDetailRowsView::appendRow(CtDetailViewGenlistItem* row)
{
	// Also catches a null from a maker, such as makeEventItem for an event without a calendar
	// date.
	WPRET_VM(!row, nullptr, "Invalid param : row");
	Elm_Object_Item* item = elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
			ELM_GENLIST_ITEM_NONE, row->getSelectCb(), nullptr);
	if (!item) {
		WERROR("elm_genlist_item_append() failed");
		// The row is deleted here when it could not be added, so callers must not use it
		// afterwards.
		delete row;
		return nullptr;
	}
	row->setElmObjectItem(item);
	row->attachToView(this);
	// Only row types with a power-saving icon part are disabled while the mode is on.
	if (ctDetailPowerSavingIconPart(row->getItemType()))
		elm_object_item_disabled_set(item, m_isPowerSaving ? EINA_TRUE : EINA_FALSE);
	return item;
}

void CtDetailRowsView::refreshRows()
{
	if (!m_genlist)
		return;
	// Every row's content is invalidated first, then only the realized rows are redrawn
	// immediately.
	for (Elm_Object_Item* item = elm_genlist_first_item_get(m_genlist); item; item = elm_genlist_item_next_get(item)) {
		if (CtDetailViewGenlistItem* row = ctDetailRowOf(item))
			row->invalidateContent();
	}
	elm_genlist_realized_items_update(m_genlist);
}

void CtDetailRowsView::updateTitle()
{
	ctDetailUpdateTitle(getNaviItem(), shownData());
}

void CtDetailRowsView::showMoreButton(Elm_Object_Item* naviItem)
{
	enableMoreButton(naviItem, __moreButtonCb, this);
	// Gives the More button an accessible name after it has been placed in its part.
	ctAccessNameId(elm_object_item_part_content_get(naviItem, kMoreButtonPart), "IDS_PB_ACCESS_MORE_OPTIONS",
		CtAccessRole::Button);
}

CtDetailViewGenlistItem* CtDetailRowsView::makeEmailItem(contacts_record_h record)
{
	return new CtDetailViewEmailItem(shownData(), record, m_isPowerSaving);
}

CtDetailViewGenlistItem* CtDetailRowsView::makeNoteItem(contacts_record_h record)
{
	return new CtDetailViewNoteItem(this, shownData(), record);
}

CtDetailViewGenlistItem* CtDetailRowsView::makeAddressItem(contacts_record_h record)
{
	return new CtDetailViewAddressItem(this, shownData(), record, m_isPowerSaving);
}

CtDetailViewGenlistItem* CtDetailRowsView::makeEventItem(contacts_record_h record)
{
	// An event without a calendar date gets no row, and appendRow logs the null.
	if (!CtDetailViewEventItem::hasCalendarDate(shownData(), record))
		return nullptr;
	return new CtDetailViewEventItem(shownData(), record);
}

CtDetailViewGenlistItem* CtDetailRowsView::makeRelationItem(contacts_record_h record)
{
	return new CtDetailViewTypedTextItem(shownData(), record, CtDetailViewTypedTextItem::RELATIONSHIP);
}

CtDetailViewGenlistItem* CtDetailRowsView::makeWebsiteItem(contacts_record_h record)
{
	return new CtDetailViewWebsiteItem(shownData(), record);
}

CtDetailViewGenlistItem* CtDetailRowsView::makeMessengerItem(contacts_record_h record)
{
	return new CtDetailViewTypedTextItem(shownData(), record, CtDetailViewTypedTextItem::MESSENGER);
}

void CtDetailRowsView::__powerSavingModeChangedCb(keynode_t* node, void* data)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	// With no key node, the setting is read again from vconf.
	bool on = node ? vconf_keynode_get_int(node) != 0 : readPowerSaving();
	static_cast<CtDetailRowsView*>(data)->onPowerSavingChanged(on);
}

void CtDetailRowsView::__moreButtonCb(void* data, Evas_Object*, void*)
{
	WHIT();
	WPRET_M(!data, "Invalid param : data");
	static_cast<CtDetailRowsView*>(data)->openMoreMenu();
}
