/*
 * Connects the profile editor's picture row to a picture-choice menu. showChoices remembers the
 * tapped slot and opens the menu, offering removal only when that slot already holds a picture. A
 * picked path is written into the remembered slot through CtData, and a removal clears it; both
 * then set the changed flag, redraw the row and run the caller's callback. pushChangeOrder opens
 * the reorder screen, whose completion marks the pictures changed and redraws the row only while
 * the owning view is still alive.
 */
#include "CtMyProfilePictures.h"

#include "ContactsDebug.h"
#include "CtData.h"
#include "CtInputViewMultiImageItem.h"
#include "CtProfileChangeOrderView.h"
#include "WNaviframe.h"
#include "WView.h"

#include <contacts.h>

// m_choices is declared after the other members it depends on, so it is built last; the callbacks
// capture only `this` and read m_slot and m_data when they run.
CtMyProfilePictures::CtMyProfilePictures(std::shared_ptr<CtData> data, app_assist::WView* view, Evas_Object* parent,
		std::function<Elm_Object_Item*()> pictureRow, std::function<void()> changed)
	: m_data(std::move(data)), m_view(view), m_pictureRow(std::move(pictureRow)), m_changedCb(std::move(changed)),
	  m_choices(view, view, parent, { { { "Resolution", "480x480" } }, { { "selfie_mode", "true" } } },
		  __choiceCallbacks())
{
}

CtPictureChoices::Callbacks CtMyProfilePictures::__choiceCallbacks()
{
	CtPictureChoices::Callbacks callbacks;
	callbacks.picked = [this](const std::string& path) { __write(path); };
	callbacks.removeChosen = [this] { __remove(); };
	return callbacks;
}

void CtMyProfilePictures::showChoices(int order)
{
	WHIT();
	m_slot = order;
	m_choices.show("IDS_PB_BUTTON_SET_PICTURE_ABB", m_data->getImagePath(m_slot) != nullptr);
}

void CtMyProfilePictures::__write(const std::string& path)
{
	// With three pictures and empty slot 5 tapped, 5 > 3 + 1, so the picture goes to slot 4
	// instead.
	int slot = m_slot;
	// Pictures stay numbered without gaps: a new one follows the last.
	if (!m_data->getImagePath(slot) && slot > m_data->getImageCount() + 1)
		slot = m_data->getImageCount() + 1;
	contacts_record_h image = m_data->getImageRecord(slot);
	// Without a record for the slot, nothing is written and neither the flag nor the callback
	// fires.
	WPRET_M(!image, "getImageRecord() is failed");
	m_data->setImage(image, path.c_str(), CONTACTS_IMAGE_TYPE_OTHER);
	m_changed = true;
	refreshRow();
	if (m_changedCb)
		m_changedCb();
}

void CtMyProfilePictures::__remove()
{
	// An empty slot is refused, so the change callback never fires without a change.
	WPRET_M(!m_data->getImagePath(m_slot), "no picture in slot %d", m_slot);
	m_data->removeImage(m_data->getImageRecord(m_slot));
	m_changed = true;
	refreshRow();
	if (m_changedCb)
		m_changedCb();
}

void CtMyProfilePictures::refreshRow()
{
	// The row is asked for on each call because it may be gone; with no item, or with item data
	// that is not a CtInputViewMultiImageItem, nothing is redrawn.
	Elm_Object_Item* item = m_pictureRow ? m_pictureRow() : nullptr;
	WPRET_M(!item, "no picture row");
	auto* row = dynamic_cast<CtInputViewMultiImageItem*>(
		static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item)));
	WPRET_M(!row, "no picture row");
	if (m_changed) {
		// The row's changed state takes slot 1's path, or null when the row shows no pictures.
		row->updateChangedState(row->getPictureCount() > 0 ? m_data->getImagePath(1) : nullptr);
		row->setIsChanged(true);
	}
	row->update();
}

void CtMyProfilePictures::pushChangeOrder()
{
	WHIT();
	app_assist::WNaviframe* naviframe = m_view ? m_view->getNaviframe() : nullptr;
	WPRET_M(!naviframe, "naviframe is NULL");
	// The view owns this object, so an expired view means `this` is gone and the reorder callback
	// must not touch it.
	std::weak_ptr<app_assist::WControl> alive = m_view->getWeakPtr();
	naviframe->push(new CtProfileChangeOrderView(m_data, m_pictureRow(), [this, alive] {
		if (alive.expired())
			return;
		m_changed = true;
		refreshRow();
	}));
}
