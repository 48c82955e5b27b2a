/*
 * Shows a video call row. Its one icon and a tap on the row both end in onIconClicked, which asks
 * the owner to start the video call unless power saving is on. The power-saving state comes from
 * the constructor and can later be switched by ctDetailApplyPowerSaving.
 */
#include "CtDetailViewVideoCallItem.h"

#include "ContactsDebug.h"
#include "CtDetailViewItemOwner.h"

#include <cstring>

CtDetailViewVideoCallItem::CtDetailViewVideoCallItem(CtDetailViewItemOwner* owner, CtDetailDataBase* data,
		bool powerSaving)
	: CtDetailViewGenlistItem(data), m_owner(owner)
{
	// m_powerSaving belongs to the base class, so it is set in the body; a derived initializer
	// list cannot set it.
	m_powerSaving = powerSaving;
}

std::string CtDetailViewVideoCallItem::getText(const char* part)
{
	if (strcmp(part, "elm.text.main.left") == 0)
		return translate("IDS_PB_OPT_VIDEO_CALL");
	return std::string();
}

Evas_Object* CtDetailViewVideoCallItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "elm.icon.2") != 0)
		return nullptr;
	Evas_Object* layout = createIconLayout(genlist, "list/C/detail/icon");
	addIconButton(layout, "elm.icon", "contacts_btn_ic_video_call.png", "touch.icon", m_powerSaving,
		translate("IDS_PB_OPT_VIDEO_CALL"));
	return layout;
}

void CtDetailViewVideoCallItem::onSetElmObjectItem(Elm_Object_Item* item)
{
	// Disables the row as soon as it is placed in the list. Nothing in this class enables it
	// again.
	if (m_powerSaving)
		elm_object_item_disabled_set(item, EINA_TRUE);
}

void CtDetailViewVideoCallItem::onSelect(Elm_Object_Item* item)
{
	elm_genlist_item_selected_set(item, EINA_FALSE);
	// A row tap that the icon did not take acts like the icon itself, with no part name.
	if (!takeIconTap())
		onIconClicked(nullptr);
}

void CtDetailViewVideoCallItem::onIconClicked(const char*)
{
	// Power saving blocks the action even if a tap gets through. A null owner is only logged.
	if (m_powerSaving) {
		WINFO("power saving mode");
		return;
	}
	WPRET_M(!m_owner, "owner is nullptr");
	m_owner->onVideoCallSelected();
}
