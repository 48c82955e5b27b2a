/*
 * Implements a SIM contact field row whose entry takes a text only when the card can store it.
 * Typing fires __entryChangedCb, which calls onTextChanged unless the row is itself rewriting the
 * entry. onTextChanged measures the text against the card's limit. It either accepts it (record
 * written, changed state and counter refreshed, form told) or puts m_acceptedText back and posts a
 * notice. m_acceptedText feeds the counter in the row's sub text and the screen-reader
 * description. Subclasses supply the record access, guide text and keypad, and may replace measure
 * and limitFor.
 */
#include "CtInputViewSimFieldItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtInputViewSimTextSize.h"

#include <ui_extension.h>

#include <cstring>

namespace {

// Typing stops here long before any card's limit; the card's own limit is
// what refuses a text.
const int kEntryMaxChars = 1000;

// `pattern` with "%1$d" and "%2$d" (or two "%d" in order) replaced: a
// translation cannot make this read arguments that are not there.
std::string formatTwo(const char* pattern, int first, int second)
{
	// Positional tokens are filled first, then the two plain "%d" in order. For example, "%2$d of
	// %1$d" with 3 and 14 gives "14 of 3", and "%d of %d left" gives "3 of 14 left". Only the
	// first occurrence of each token is replaced, and other % sequences stay as written. A null
	// pattern gives "".
	std::string text = pattern ? pattern : "";
	const std::pair<const char*, int> slots[] = {{"%1$d", first}, {"%2$d", second}};
	for (const auto& [token, value] : slots) {
		size_t at = text.find(token);
		if (at != std::string::npos)
			text.replace(at, strlen(token), std::to_string(value));
	}
	for (int value : {first, second}) {
		size_t at = text.find("%d");
		if (at != std::string::npos)
			text.replace(at, 2, std::to_string(value));
	}
	return text;
}

} // namespace

CtInputViewSimFieldItem::CtInputViewSimFieldItem(std::shared_ptr<CtData> data, int fieldType,
		std::function<void()> changed, const char* initialText)
	: CtInputViewGenlistItem(initialText), m_data(std::move(data)), m_fieldType(fieldType),
	  m_acceptedText(initialText ? initialText : ""), m_changed(std::move(changed))
{
	updateChangedState(initialText);
}

Elm_Genlist_Item_Class* CtInputViewSimFieldItem::getItemClassStatic()
{
	// The class is created once, on the first call, and shared by every later call.
	static Elm_Genlist_Item_Class* itc = createItemClass("input.sim");
	return itc;
}

int CtInputViewSimFieldItem::getMaxLength()
{
	// Without data the limit is 0, leaving no room.
	return m_data ? m_data->getSimFieldTextMaxLen(m_fieldType) : 0;
}

int CtInputViewSimFieldItem::measure(const std::string& text)
{
	// The whole UTF-8 byte string is measured in UCS-2 code units.
	return CtInputViewSimTextSize::getUcs2CodeSize(text.c_str(), static_cast<int>(text.size()));
}

int CtInputViewSimFieldItem::limitFor(const std::string&)
{
	return getMaxLength();
}

int CtInputViewSimFieldItem::getRoomLeft()
{
	// For example, a limit of 14 and a text measuring 12 leaves 2. After a move to a card with
	// limit 10 it leaves -2, which the counter shows as over the limit.
	return limitFor(m_acceptedText) - measure(m_acceptedText);
}

std::string CtInputViewSimFieldItem::getCounterText()
{
	// An unstorable text is checked first: its size of -1 would otherwise make the room left
	// exceed the limit.
	if (measure(m_acceptedText) < 0)
		return translate("IDS_MUSIC_POP_INVALID_CHARACTER");
	int left = getRoomLeft();
	// Over the limit, the first number is how far over: a room of -2 shows as 2 over a limit of
	// 10.
	if (left < 0)
		return formatTwo(translate("IDS_PB_BODY_PD_OVER_THE_LIMIT_OF_PD"), -left, getMaxLength());
	return formatTwo(translate("IDS_PB_BODY_PD_OF_PD_LEFT"), left, getMaxLength());
}

// The counter as a screen reader reads it with the field: "12 of 14 characters left".
std::string CtInputViewSimFieldItem::__accessCounterText()
{
	// Error states read the same as the visible counter; only the normal count gets the access
	// wording.
	if (measure(m_acceptedText) < 0 || getRoomLeft() < 0)
		return getCounterText();
	return formatTwo(translate("IDS_PB_ACCESS_PD_OF_PD_CHARACTERS_LEFT"), getRoomLeft(), getMaxLength());
}

void CtInputViewSimFieldItem::updateCounter()
{
	// The sub text can be refreshed only while the row has a genlist item.
	ctAccessDescribe(m_entry.get(), __accessCounterText());
	if (Elm_Object_Item* item = getElmObjectItem())
		elm_genlist_item_fields_update(item, "elm.text.sub", ELM_GENLIST_ITEM_FIELD_TEXT);
}

std::string CtInputViewSimFieldItem::getText(Evas_Object*, const char* part)
{
	return strcmp(part, "elm.text.sub") == 0 ? getCounterText() : std::string();
}

Evas_Object* CtInputViewSimFieldItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "elm.icon.entry") != 0)
		return nullptr;
	Evas_Object* field = createEditField(genlist, getGuideTextId(), false, kEntryMaxChars);
	WPRET_VM(!field, nullptr, "layout is NULL");
	Evas_Object* entry = uxt_edit_field_layout_get_entry(field);
	elm_entry_input_panel_layout_set(entry, getPanelLayout());
	// Realizing re-reads the record, so m_acceptedText matches what the record now holds. The text
	// is set before the "changed" callback is added, so loading it does not go through
	// onTextChanged.
	m_acceptedText = readText();
	if (!m_acceptedText.empty())
		setEntryText(entry, m_acceptedText.c_str());
	evas_object_smart_callback_add(entry, "changed", __entryChangedCb, this);
	m_entry.watch(entry);
	ctAccessDescribe(entry, __accessCounterText());
	return field;
}

void CtInputViewSimFieldItem::onTextChanged(Evas_Object* entry)
{
	std::string text = getEntryUtf8(entry);
	// An unchanged text is ignored, so a repeated signal neither measures nor notifies twice.
	if (text == m_acceptedText)
		return;
	int size = measure(text);
	// The limit is taken for the new text, so subclasses can vary it by content. A refused text
	// puts m_acceptedText back through rewriteEntry, which does not call this method again.
	if (size < 0 || size > limitFor(text)) {
		rewriteEntry(entry, m_acceptedText);
		postNotice(size < 0 ? "IDS_MUSIC_POP_INVALID_CHARACTER" : "IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED");
		return;
	}
	accept(text);
	// An emptied entry shows its guide text again.
	if (text.empty())
		elm_object_signal_emit(entry, "elm,state,guide,enabled", "elm");
}

void CtInputViewSimFieldItem::accept(const std::string& text)
{
	// The record is written and the row's state and counter updated before the form is told, so
	// the form sees the new text.
	m_acceptedText = text;
	writeText(text.c_str());
	updateChangedState(text.c_str());
	updateCounter();
	if (m_changed)
		m_changed();
}

void CtInputViewSimFieldItem::rewriteEntry(Evas_Object* entry, const std::string& text, int cursor)
{
	// While m_rewriting is set, __entryChangedCb ignores any "changed" signal raised while the
	// text is set. This stops a put-back text from being measured and refused again.
	m_rewriting = true;
	setEntryText(entry, text.c_str());
	if (cursor >= 0)
		elm_entry_cursor_pos_set(entry, cursor);
	m_rewriting = false;
}

void CtInputViewSimFieldItem::postNotice(const char* textId)
{
	ctCommonPostNotice(textId);
}

void CtInputViewSimFieldItem::__entryChangedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtInputViewSimFieldItem*>(data);
	if (!self->m_rewriting)
		self->onTextChanged(obj);
}

