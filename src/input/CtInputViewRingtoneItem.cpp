/*
 * A ringtone row of the contact form: it shows the ringtone's file name or the default, a delete
 * icon clears the ringtone and removes the row, and a tap runs the selected callback.
 */
#include "CtInputViewRingtoneItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"

#include <cstring>

namespace {

const int kFileNameBytes = 1024;

} // namespace

CtInputViewRingtoneItem::CtInputViewRingtoneItem(std::shared_ptr<CtData> data, CtInputViewItemCallbacks callbacks,
		std::function<void()> selected)
	: CtInputViewGenlistItem(data ? data->getRingtone() : nullptr), m_data(std::move(data)),
	  m_callbacks(std::move(callbacks)), m_selected(std::move(selected))
{
	updateChangedState(m_data->getRingtone());
}

Elm_Genlist_Item_Class* CtInputViewRingtoneItem::getItemClassStatic()
{
	static Elm_Genlist_Item_Class* itc = createItemClass("2line.bottom");
	return itc;
}

std::string CtInputViewRingtoneItem::getRingtoneName()
{
	const char* path = m_data->getRingtone();
	// A null or empty ringtone shows the translated default.
	if (!path || !*path)
		return translate("IDS_PB_BODY_DEFAULT");
	// The name buffer is zero-filled and its size bounds the display name.
	char name[kFileNameBytes] = {};
	ctCommonGetDisplayfileName(path, name, sizeof(name));
	return name;
}

std::string CtInputViewRingtoneItem::getText(Evas_Object*, const char* part)
{
	if (strcmp(part, "elm.text.sub.left.top") == 0)
		return translate("IDS_PB_OPT_RINGTONE");
	if (strcmp(part, "elm.text.main.left.bottom") == 0)
		return ctCommonUtf8ToMarkup(getRingtoneName().c_str());
	return std::string();
}

Evas_Object* CtInputViewRingtoneItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "elm.icon.1") == 0)
		return ctCommonCreateLayout(genlist, "contacts/detail_layout.edj", "list/C/ringtone/icon");
	if (strcmp(part, "elm.icon.2") == 0) {
		Evas_Object* button = ctCommonCreateDeleteImage(genlist, __deleteClickedCb, this);
		ctAccessName(button, ctAccessText("IDS_PB_ACCESS_DELETE_PS", translate("IDS_PB_OPT_RINGTONE")), CtAccessRole::Button);
		return button;
	}
	return nullptr;
}

void CtInputViewRingtoneItem::onSelect(Elm_Object_Item* item)
{
	// The row is deselected at once so it can be tapped again.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	if (m_selected)
		m_selected();
}

void CtInputViewRingtoneItem::deleteRow()
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_M(!item, "item is NULL");
	// The ringtone is cleared and the changed state updated before the deleted callback reads
	// getIsChanged; deleting the item last ends this row, so nothing may touch its members
	// afterwards.
	m_data->setRingtone(nullptr);
	updateChangedState(nullptr);
	if (m_callbacks.deleted)
		m_callbacks.deleted(item, getIsChanged(), nullptr);
	elm_object_item_del(item); // deletes this row
}

void CtInputViewRingtoneItem::__deleteClickedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewRingtoneItem*>(data)->deleteRow();
}
