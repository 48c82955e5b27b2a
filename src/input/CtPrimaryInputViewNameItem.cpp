/*
 * Builds the name row of the emergency-contact forms: a caller-id picture in "elm.icon" and one
 * name edit field in "elm.icon.1". Every real change of the entry's text is written into the
 * shared CtData first; then the changed and nameChanged callbacks run and the picture is redrawn
 * with the new name. The name read at construction is kept as the baseline that getIsChanged
 * compares against.
 */
#include "CtPrimaryInputViewNameItem.h"

#include "ContactsDebug.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtInputViewCallerIdPicture.h"

#include <ui_extension.h>

#include <cstring>

CtPrimaryInputViewNameItem::CtPrimaryInputViewNameItem(std::shared_ptr<CtData> data, Callbacks callbacks,
		int launchType)
	: m_data(std::move(data)), m_callbacks(std::move(callbacks)), m_launchType(launchType),
	  m_initialName(m_data->getFullName())
{
}

Elm_Genlist_Item_Class* CtPrimaryInputViewNameItem::getItemClassStatic()
{
	// Made once on first use and shared by every row of this class.
	static Elm_Genlist_Item_Class* itc = createItemClass("baseinfo.image.contract");
	return itc;
}

bool CtPrimaryInputViewNameItem::getIsChanged()
{
	return __compareWithOldVal(m_data->getFullName());
}

bool CtPrimaryInputViewNameItem::getIsEmpty()
{
	return m_data->getFullName().empty();
}

Evas_Object* CtPrimaryInputViewNameItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "elm.icon") == 0) {
		// When launched with the caller-id launch type, the picture does not react to touch.
		bool touchable = m_launchType != CtInputViewBasicInfoItem::kCallerIdLaunchType;
		return CtInputViewCallerIdPicture::create(genlist, m_data->getImagePath(), m_data->getFullName(), touchable,
			__pictureClickedCb, this);
	}
	if (strcmp(part, "elm.icon.1") != 0)
		return nullptr;
	using Row = CtInputViewBasicInfoItem;
	Evas_Object* field = createEditField(genlist, Row::getGuideTextId(Row::NAME), false, Row::getMaxChars(Row::NAME));
	WPRET_VM(!field, nullptr, "layout is NULL");
	Evas_Object* entry = uxt_edit_field_layout_get_entry(field);
	// Asks the input panel for a name layout with emoticons turned off.
	elm_entry_input_panel_imdata_set(entry, "type=name&action=disable_emoticons",
			strlen("type=name&action=disable_emoticons"));
	std::string name = m_data->getFullName();
	if (!name.empty())
		setEntryText(entry, name.c_str());
	// Both signals are handled, so text still being composed also counts as a change.
	for (const char* signal : {"changed", "preedit,changed"})
		evas_object_smart_callback_add(entry, signal, __nameChangedCb, this);
	evas_object_smart_callback_add(entry, "activated", __activatedCb, this);
	m_entry.watch(entry);
	return field;
}

void CtPrimaryInputViewNameItem::__nameChangedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtPrimaryInputViewNameItem*>(data);
	std::string text = getEntryUtf8(obj);
	// Text equal to the stored name, such as the text set when the field is created, fires no
	// callbacks.
	if (text == self->m_data->getFullName())
		return;
	// The data is updated before the callbacks run, so they read the new name.
	self->m_data->setFullName(text.c_str());
	self->updateChangedState(text.c_str());
	if (self->m_callbacks.changed)
		self->m_callbacks.changed();
	if (self->m_callbacks.nameChanged)
		self->m_callbacks.nameChanged(obj);
	CtInputViewCallerIdPicture::rename(elm_object_item_part_content_get(self->getElmObjectItem(), "elm.icon"),
		self->m_data->getImagePath(), text);
}

void CtPrimaryInputViewNameItem::__activatedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtPrimaryInputViewNameItem*>(data);
	if (self->m_callbacks.activated)
		self->m_callbacks.activated(obj, self->getElmObjectItem());
}

void CtPrimaryInputViewNameItem::__pictureClickedCb(void* data, Evas_Object* obj, const char*, const char*)
{
	auto* self = static_cast<CtPrimaryInputViewNameItem*>(data);
	// Sends the "play,sound" signal on the picture before the callback runs.
	elm_object_signal_emit(obj, "play,sound", "");
	if (self->m_callbacks.pictureClicked)
		self->m_callbacks.pictureClicked();
}
