/*
 * Shared base for the rows of the contact edit list. The genlist's item-class callbacks are turned
 * into virtual getText/getContent calls, edit fields are built with a character limit, and each
 * row tracks whether its text is empty or differs from its starting text. The limit is one heap
 * record per entry, stored under an object-data key, freed with the entry and read by two markup
 * filters run in order: a fast whole-character cut, then the toolkit's size filter. Contents made
 * while the list measures a row are kept by keepMeasured until the loop goes idle, then handed
 * back once through the reusable-content callback.
 */
#include "CtInputViewGenlistItem.h"

#include "ClippedSmartData.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"

#include <efl_assist.h>
#include <ui_extension.h>

#include <cstdlib>
#include <cstring>

namespace {

// How long further limit hits stay silent after a notice; the timer only marks this window and
// does nothing when it fires.
const double kLimitNoticeSeconds = 3.5;
// Object-data key of an entry's limit record; its presence makes addLengthLimit refuse a second
// limit and lets setEntryText find the filters to lift.
const char* const kLimitKey = "ct_limit_size";
// Object-data key set while the back-key hook is on an entry, so the hook is added once and
// removed only if it was added.
const char* const kBackHookKey = "ea_entry";

// Registered for the entry's delete event, so the record shared by both filters is freed together
// with the entry.
void freeLimitCb(void* data, Evas*, Evas_Object*, void*)
{
	delete static_cast<Elm_Entry_Filter_Limit_Size*>(data);
}

// Null when addLengthLimit was never applied to the entry.
Elm_Entry_Filter_Limit_Size* limitOf(Evas_Object* entry)
{
	return static_cast<Elm_Entry_Filter_Limit_Size*>(evas_object_data_get(entry, kLimitKey));
}

// The toolkit's size filter trims an over-long insert one character at a
// time (seconds for a pasted 100 KB); cut it to the limit first, on a whole
// character, so that filter only fine-tunes.
void capInsertCb(void* data, Evas_Object* entry, char** text)
{
	auto* limit = static_cast<Elm_Entry_Filter_Limit_Size*>(data);
	// The markup's byte length is at least its character count, so a text with no more bytes than
	// the limit cannot exceed it and is left to the size filter. A limit of zero or below skips
	// the cut.
	if (!text || !*text || limit->max_char_count <= 0 || strlen(*text) <= static_cast<size_t>(limit->max_char_count))
		return;
	// Characters are counted on plain text, so an entity such as &amp; counts as one.
	char* plain = elm_entry_markup_to_utf8(*text);
	if (!plain)
		return;
	size_t pos = 0;
	// Each step adds the length returned for the byte at pos, so pos ends after max_char_count
	// characters or at the end; e.g. a limit of 2 on "abc" stops at pos 2.
	for (int chars = 0; plain[pos] && chars < limit->max_char_count; ++chars)
		pos += ctCommonCheckUtf8(plain[pos]);
	// Only a text with characters past the limit is replaced; otherwise the original markup goes
	// on unchanged.
	if (plain[pos]) {
		plain[pos] = '\0';
		char* markup = elm_entry_utf8_to_markup(plain);
		free(*text);
		*text = markup;
		// Raised here because the size filter may then find nothing to trim; this signal drives
		// the limit notice.
		evas_object_smart_callback_call(entry, "maxlength,reached", nullptr);
	}
	free(plain);
}

// A one-line field too short for its value shows the value's start while
// it is read, and its end, where typing goes on, once it takes the focus;
// a tap into the text keeps the cursor where the finger put it.
const char* const kPressedKey = "ct_pressed";

void pressedCb(void*, Evas*, Evas_Object* entry, void*)
{
	evas_object_data_set(entry, kPressedKey, entry);
}

// evas_object_data_del returns the removed value, so a mark left by a press is consumed here. The
// cursor goes to the end only for focus that came some other way, such as the Next key.
void showEndCb(void*, Evas_Object* entry, void*)
{
	if (!evas_object_data_del(entry, kPressedKey))
		elm_entry_cursor_end_set(entry);
}

// Also drops a mark from a press that never led to focus, so later keyboard focus is not taken for
// a tap.
void showStartCb(void*, Evas_Object* entry, void*)
{
	evas_object_data_del(entry, kPressedKey);
	elm_entry_cursor_begin_set(entry);
}

} // namespace

// Null and empty starting text are kept apart: m_hasInitialText records null, and m_initialText
// holds the copy, which is empty for null.
CtInputViewGenlistItem::CtInputViewGenlistItem(const char* initialText)
	: m_hasInitialText(initialText != nullptr), m_initialText(initialText ? initialText : "")
{
}

CtInputViewGenlistItem::~CtInputViewGenlistItem()
{
	// Both timers are destroyed with the row; the idler's lambda captures this.
	app_assist::WUiTimer::destroy(m_notificationTimer);
	app_assist::WUiTimer::destroy(m_forgetMeasured);
}

const char* CtInputViewGenlistItem::translate(const char* textId)
{
	return ContactsCommon::translate(textId);
}

bool CtInputViewGenlistItem::isEntryEmpty(Evas_Object* entry)
{
	const char* markup = entry ? elm_entry_entry_get(entry) : nullptr;
	// Reads the raw markup instead of calling elm_entry_is_empty. A null entry counts as empty.
	return !markup || !*markup;
}

std::string CtInputViewGenlistItem::getEntryUtf8(Evas_Object* entry)
{
	if (!entry)
		return std::string();
	// The markup is converted so entities come back as characters; a null result gives an empty
	// string.
	char* text = ctCommonMarkupToUtf8(elm_entry_entry_get(entry));
	std::string out(text ? text : "");
	free(text);
	return out;
}

Evas_Object* CtInputViewGenlistItem::createEditField(Evas_Object* parent, const char* guideTextId, bool multiline,
		int maxChars)
{
	Evas_Object* layout = uxt_edit_field_layout_add(parent,
			multiline ? UXT_EDIT_FIELD_LAYOUT_STYLE_MULTILINE : UXT_EDIT_FIELD_LAYOUT_STYLE_SINGLELINE);
	// Returns null, making no entry, when the layout cannot be made.
	WPRET_VM(!layout, nullptr, "layout is NULL");
	Evas_Object* entry = uxt_edit_field_layout_get_entry(layout);
	elm_entry_input_panel_imdata_set(entry, "action=disable_emoticons", strlen("action=disable_emoticons"));
	// Selection start and clear add and remove the back-key hook.
	evas_object_smart_callback_add(entry, "selection,start", __selectionStartCb, this);
	evas_object_smart_callback_add(entry, "selection,cleared", __selectionClearedCb, this);
	if (guideTextId) {
		// The guide is set by text ID in the contacts domain, so it follows language changes; the
		// same ID names the entry for accessibility.
		elm_object_domain_translatable_part_text_set(entry, "elm.guide", "contacts", guideTextId);
		ctAccessNameId(entry, guideTextId, CtAccessRole::Entry);
	}
	// Multi-line fields get no clear button. Single-line ones get a Next return key and the cursor
	// handling for short fields.
	if (multiline)
		uxt_edit_field_layout_set_clear_button_enabled(layout, EINA_FALSE);
	else {
		elm_entry_input_panel_return_key_type_set(entry, ELM_INPUT_PANEL_RETURN_KEY_TYPE_NEXT);
		evas_object_event_callback_add(entry, EVAS_CALLBACK_MOUSE_DOWN, pressedCb, nullptr);
		evas_object_smart_callback_add(entry, "focused", showEndCb, nullptr);
		evas_object_smart_callback_add(entry, "unfocused", showStartCb, nullptr);
	}

	addLengthLimit(entry, maxChars);

	elm_entry_cnp_mode_set(entry, ELM_CNP_MODE_PLAINTEXT);
	elm_entry_input_panel_layout_set(entry, ELM_INPUT_PANEL_LAYOUT_NORMAL);
	// Raised by both capInsertCb and the size filter; the handler throttles the notice.
	evas_object_smart_callback_add(entry, "maxlength,reached", __editfieldTextMaxReachedCb, this);
	elm_entry_autocapital_type_set(entry, ELM_AUTOCAPITAL_TYPE_WORD);
	return layout;
}

void CtInputViewGenlistItem::addLengthLimit(Evas_Object* entry, int maxChars)
{
	// An entry takes one limit, since the key holds a single record and a second pair of filters
	// would stack on the first.
	WPRET_M(!entry || limitOf(entry), "entry is NULL or limited already");
	// The size filter reads max_char_count; a max_byte_count of 0 sets no byte limit.
	auto* limit = new Elm_Entry_Filter_Limit_Size{maxChars, 0};
	evas_object_data_set(entry, kLimitKey, limit);
	evas_object_event_callback_add(entry, EVAS_CALLBACK_DEL, freeLimitCb, limit);
	// capInsertCb is appended first, so the size filter sees text that is already cut.
	elm_entry_markup_filter_append(entry, capInsertCb, limit);
	elm_entry_markup_filter_append(entry, elm_entry_filter_limit_size, limit);
}

void CtInputViewGenlistItem::setEntryText(Evas_Object* entry, const char* text)
{
	WPRET_M(!entry, "entry is NULL");
	WPRET_M(!text, "text is NULL");
	std::string markup = ctCommonUtf8ToMarkup(text);
	// The limit is for typing: a stored text must not be cut (and then saved cut).
	Elm_Entry_Filter_Limit_Size* limit = limitOf(entry);
	if (limit) {
		// Both filters are removed with the same function and data they were appended with, so the
		// whole stored text goes in.
		elm_entry_markup_filter_remove(entry, capInsertCb, limit);
		elm_entry_markup_filter_remove(entry, elm_entry_filter_limit_size, limit);
	}
	// Clearing first and then inserting replaces the old text while no limit filter runs.
	elm_entry_entry_set(entry, "");
	elm_entry_entry_insert(entry, markup.c_str());
	// An entry's cursor is kept in view by the list: a field not being typed
	// in keeps it at its start, so a long text does not scroll the form.
	if (!elm_object_focus_get(entry))
		elm_entry_cursor_begin_set(entry);
	if (limit) {
		// The filters are appended again in the same order as in addLengthLimit.
		elm_entry_markup_filter_append(entry, capInsertCb, limit);
		elm_entry_markup_filter_append(entry, elm_entry_filter_limit_size, limit);
	}
}

void CtInputViewGenlistItem::updateChangedState(const char* text)
{
	bool empty = !text || !*text;
	m_isEmpty = empty;
	// The text is compared with the starting text. With starting text "Ann", "" and "Anna" count
	// as changed and "Ann" does not. With no starting text, any non-empty text counts as changed.
	if (empty)
		m_isChanged = m_hasInitialText && !m_initialText.empty();
	else
		m_isChanged = !m_hasInitialText || m_initialText != text;
}

Elm_Genlist_Item_Class* CtInputViewGenlistItem::createItemClass(const char* style)
{
	Elm_Genlist_Item_Class* itc = elm_genlist_item_class_new();
	itc->item_style = style;
	itc->func.text_get = __textGetCb;
	itc->func.content_get = __contentGetCb;
	itc->func.reusable_content_get = __reusableContentGetCb;
	// Each callback gets the row as data and calls its virtual methods; deleteRowCb is set as the
	// del function.
	itc->func.del = deleteRowCb;
	return itc;
}

std::string CtInputViewGenlistItem::getText(Evas_Object*, const char*)
{
	return std::string();
}

Evas_Object* CtInputViewGenlistItem::getContent(Evas_Object*, const char*)
{
	return nullptr;
}

char* CtInputViewGenlistItem::__textGetCb(void* data, Evas_Object* obj, const char* part)
{
	auto* row = static_cast<CtInputViewGenlistItem*>(data);
	std::string text = row->getText(obj, part);
	// An empty string gives null (no text). Otherwise a strdup copy is returned for the list to
	// free.
	return text.empty() ? nullptr : strdup(text.c_str());
}

Evas_Object* CtInputViewGenlistItem::__contentGetCb(void* data, Evas_Object* obj, const char* part)
{
	auto* row = static_cast<CtInputViewGenlistItem*>(data);
	Evas_Object* content = row->getContent(obj, part);
	// A form row is read as its fields and buttons, each with its own name.
	if (content)
		ctAccessPassOver(row->getElmObjectItem());
	// The list may drop a row's content before it ever joins the page.
	ct::platform::ClippedSmartData::reclaimOnDelete(content);
	return content;
}

Evas_Object* CtInputViewGenlistItem::reuseContent(Evas_Object*, const char* part, Evas_Object* old)
{
	for (auto& measured : m_measured) {
		// Matches by part name and by the exact kept object. E.g. after keepMeasured for
		// "elm.icon.1", the first reuse of that object returns it and a second returns null,
		// because the watch is reset.
		if (measured->part != part || !measured->content || measured->content.get() != old)
			continue;
		measured->content.reset();
		return old;
	}
	return nullptr;
}

Evas_Object* CtInputViewGenlistItem::keepMeasured(Evas_Object* genlist, const char* part, Evas_Object* content)
{
	if (!content)
		return nullptr;
	// Only the first content per part is watched; later ones for a seen part are returned without
	// being kept.
	for (auto& measured : m_measured)
		if (measured->part == part)
			return content;
	m_measured.push_back(std::make_unique<MeasuredPart>());
	m_measured.back()->part = part;
	m_measured.back()->content.watch(content);
	// Kept until the loop goes idle: a row changed later is made anew.
	if (!app_assist::WUiTimer::isAlive(m_forgetMeasured))
		m_forgetMeasured = app_assist::WUiTimer::addIdler([this](void*) {
			forgetMeasured();
			// Returning false ends the idler after one run.
			return false;
		}, nullptr, genlist);
	return content;
}

void CtInputViewGenlistItem::forgetMeasured()
{
	// The entries stay with an empty watch, so keepMeasured still counts those parts as seen.
	for (auto& measured : m_measured)
		measured->content.reset();
}

Evas_Object* CtInputViewGenlistItem::__reusableContentGetCb(void* data, Evas_Object* obj, const char* part,
		Evas_Object* old)
{
	auto* row = static_cast<CtInputViewGenlistItem*>(data);
	// With no old object there is nothing to reuse, and null is returned.
	Evas_Object* content = old ? row->reuseContent(obj, part, old) : nullptr;
	// Reused content is passed over for accessibility, just like new content in __contentGetCb.
	if (content)
		ctAccessPassOver(row->getElmObjectItem());
	return content;
}

void CtInputViewGenlistItem::__editfieldTextMaxReachedCb(void* data, Evas_Object* obj, void*)
{
	auto* row = static_cast<CtInputViewGenlistItem*>(data);
	// While the timer is alive, a further limit hit posts nothing.
	if (app_assist::WUiTimer::isAlive(row->m_notificationTimer))
		return;
	ctCommonPostNotice("IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED");
	Elm_Object_Item* item = row->getElmObjectItem();
	// The owner passed to the timer is the list widget when the row has an item, otherwise the
	// entry.
	Evas_Object* owner = item ? elm_object_item_widget_get(item) : obj;
	row->m_notificationTimer = app_assist::WUiTimer::addTimer(kLimitNoticeSeconds,
			[](void*) { return false; }, nullptr, owner);
}

void CtInputViewGenlistItem::__selectionStartCb(void*, Evas_Object* obj, void*)
{
	if (evas_object_data_get(obj, kBackHookKey))
		return;
	ea_object_event_callback_add(obj, EA_CALLBACK_BACK, __backKeyCb, nullptr);
	evas_object_data_set(obj, kBackHookKey, obj);
}

void CtInputViewGenlistItem::__selectionClearedCb(void*, Evas_Object* obj, void*)
{
	// Removes the hook only if the marker was there, so a clear without a hook does nothing.
	if (!evas_object_data_del(obj, kBackHookKey))
		return;
	ea_object_event_callback_del(obj, EA_CALLBACK_BACK, __backKeyCb);
}

void CtInputViewGenlistItem::__backKeyCb(void*, Evas_Object* obj, void*)
{
	// While text is selected, back first clears the selection.
	elm_entry_select_none(obj);
	// Drops the hook and marker now; a later selection,cleared then finds no marker.
	__selectionClearedCb(nullptr, obj, nullptr);
}
