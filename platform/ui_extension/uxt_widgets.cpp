// Edit fields, styled buttons, toolbars and scroller auto-scroll.
#include "ui_extension.h"

#include "ClippedSmartData.h"
#include "ContactsDebug.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

// kEntryKey, kClearKey and kStyleKey hold pointers. The other keys are presence flags, which store
// any non-null pointer and are only tested against null.
const char* const kEntryKey = "uxt_entry";
const char* const kClearKey = "uxt_clear_button";
const char* const kClearEnabledKey = "uxt_clear_enabled";
const char* const kClearPackedKey = "uxt_clear_packed";
const char* const kStyleKey = "uxt_style";
const char* const kAutoScrollKey = "uxt_auto_scroll";

// Frees the strdup copy of a button's style when the button is deleted.
void freeDataCb(void* data, Evas*, Evas_Object*, void*)
{
	free(data);
}

void clearClickedCb(void* data, Evas_Object*, void*);

// A single hook shared by every edit field in the process; each call to set it replaces the
// previous one.
uxt_edit_field_clear_button_made_cb clearButtonMadeCb = nullptr;

// Made the first time it is shown or asked for: a form of many fields
// shows none of them before a field is typed in.
Evas_Object* clearButtonOf(Evas_Object* layout)
{
	auto* clear = static_cast<Evas_Object*>(evas_object_data_get(layout, kClearKey));
	if (clear)
		return clear;
	clear = elm_button_add(layout);
	elm_object_style_set(clear, "editfield_clear");
	elm_object_text_set(clear, "\u00d7");
	elm_object_focus_allow_set(clear, EINA_FALSE);
	evas_object_hide(clear);
	evas_object_smart_callback_add(clear, "clicked", clearClickedCb, layout);
	// Out of the box the button is no member of the layout: it goes with it.
	evas_object_event_callback_add(layout, EVAS_CALLBACK_DEL, [](void* data, Evas*, Evas_Object*, void*) {
		auto* button = static_cast<Evas_Object*>(data);
		if (!evas_object_data_get(button, kClearPackedKey))
			evas_object_del(button);
	}, clear);
	// The button is stored before the hook runs, so a hook that asks for the clear button gets
	// this same one rather than causing a second to be made.
	evas_object_data_set(layout, kClearKey, clear);
	if (clearButtonMadeCb)
		clearButtonMadeCb(clear);
	return clear;
}

void updateClearButton(Evas_Object* layout)
{
	auto* entry = static_cast<Evas_Object*>(evas_object_data_get(layout, kEntryKey));
	if (!entry)
		return;
	bool enabled = evas_object_data_get(layout, kClearEnabledKey) != nullptr;
	// Not elm_entry_is_empty(): its textblock cursor, made while the entry
	// handles a change, leaves the entry's own cursor behind the typed text.
	const char* text = enabled ? elm_entry_entry_get(entry) : nullptr;
	// Only the field being typed in shows it: the others give its room to their text.
	bool show = enabled && !elm_object_disabled_get(entry) && text && *text && elm_object_focus_get(entry);
	auto* clear = static_cast<Evas_Object*>(evas_object_data_get(layout, kClearKey));
	// With no button yet and none to show, it returns here without making one, which keeps
	// creation lazy.
	if (!clear && !show)
		return;
	clear = clearButtonOf(layout);
	// Out of the box while hidden: a hidden member would still take its room.
	bool packed = evas_object_data_get(clear, kClearPackedKey) != nullptr;
	// Packed at the end of the horizontal box, so the button sits to the right of the entry.
	if (show && !packed) {
		elm_box_pack_end(layout, clear);
		evas_object_data_set(clear, kClearPackedKey, clear);
	} else if (!show && packed) {
		elm_box_unpack(layout, clear);
		evas_object_data_del(clear, kClearPackedKey);
	}
	if (show)
		evas_object_show(clear);
	else
		evas_object_hide(clear);
}

void entryStateCb(void* data, Evas_Object*, void*)
{
	updateClearButton(static_cast<Evas_Object*>(data));
}

void clearClickedCb(void* data, Evas_Object*, void*)
{
	auto* layout = static_cast<Evas_Object*>(data);
	auto* entry = static_cast<Evas_Object*>(evas_object_data_get(layout, kEntryKey));
	if (!entry)
		return;
	// Once the entry is empty, the updateClearButton call below unpacks and hides the button.
	elm_entry_entry_set(entry, "");
	elm_object_focus_set(entry, EINA_TRUE);
	updateClearButton(layout);
}

void bringFocusedIntoViewCb(void*, Evas*, Evas_Object* scroller, void*)
{
	// The resize hook stays attached once added; this flag is what turns auto-scroll off.
	if (!evas_object_data_get(scroller, kAutoScrollKey))
		return;
	Evas_Object* focused = elm_object_focused_object_get(scroller);
	if (!focused || focused == scroller)
		return;
	// Turns the focused object's canvas position into scroller content coordinates. For example,
	// with the scroller at y=100, the region top at 300 and the focused object at y=400, the
	// content y is 300+400-100=600.
	int sx = 0, sy = 0, fx = 0, fy = 0, fw = 0, fh = 0, rx = 0, ry = 0;
	evas_object_geometry_get(scroller, &sx, &sy, nullptr, nullptr);
	evas_object_geometry_get(focused, &fx, &fy, &fw, &fh);
	elm_scroller_region_get(scroller, &rx, &ry, nullptr, nullptr);
	elm_scroller_region_bring_in(scroller, rx + fx - sx, ry + fy - sy, fw, fh);
}

} // namespace

Evas_Object* uxt_edit_field_layout_add(Evas_Object* parent, int style)
{
	WPRET_VM(!parent, nullptr, "Invalid param : parent");
	WPRET_VM(style != UXT_EDIT_FIELD_LAYOUT_STYLE_MULTILINE && style != UXT_EDIT_FIELD_LAYOUT_STYLE_SINGLELINE,
		nullptr, "Invalid param : style %d", style);
	Evas_Object* layout = elm_box_add(parent);
	elm_box_horizontal_set(layout, EINA_TRUE);
	evas_object_size_hint_weight_set(layout, EVAS_HINT_EXPAND, 0.0);
	evas_object_size_hint_align_set(layout, EVAS_HINT_FILL, EVAS_HINT_FILL);

	Evas_Object* entry = elm_entry_add(layout);
	// Each style change below reloads the entry's theme, whose cursor objects
	// are deleted before the field joins any page.
	ct::platform::ClippedSmartData::reclaimFromNowOn(entry);
	// A single-line entry is made scrollable so long text moves inside it; a multiline one is not.
	bool single = style == UXT_EDIT_FIELD_LAYOUT_STYLE_SINGLELINE;
	elm_entry_single_line_set(entry, single ? EINA_TRUE : EINA_FALSE);
	elm_entry_scrollable_set(entry, single ? EINA_TRUE : EINA_FALSE);
	// The whole height of its place takes a tap, not just the line of text.
	evas_object_size_hint_weight_set(entry, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(entry, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_box_pack_end(layout, entry);
	evas_object_show(entry);

	evas_object_data_set(layout, kEntryKey, entry);
	// The clear button is enabled by default.
	evas_object_data_set(layout, kClearEnabledKey, layout);
	// Both text changes and focus changes can flip the button's visibility, so all four signals
	// re-evaluate it.
	for (const char* signal : { "changed", "changed,user", "focused", "unfocused" })
		evas_object_smart_callback_add(entry, signal, entryStateCb, layout);
	// A new entry is empty and unfocused, so this makes no button yet.
	updateClearButton(layout);
	evas_object_show(layout);
	return layout;
}

Evas_Object* uxt_edit_field_layout_get_entry(Evas_Object* layout)
{
	WPRET_VM(!layout, nullptr, "Invalid param : layout");
	return static_cast<Evas_Object*>(evas_object_data_get(layout, kEntryKey));
}

Evas_Object* uxt_edit_field_layout_get_clear_button(Evas_Object* layout)
{
	// A null layout, or a box not made by uxt_edit_field_layout_add (it has no entry key), gives
	// NULL here without making a button.
	WPRET_VM(!uxt_edit_field_layout_get_entry(layout), nullptr, "not an edit field");
	return clearButtonOf(layout);
}

void uxt_edit_field_set_clear_button_made_cb(uxt_edit_field_clear_button_made_cb cb)
{
	clearButtonMadeCb = cb;
}

int uxt_edit_field_layout_set_clear_button_enabled(Evas_Object* layout, Eina_Bool enabled)
{
	WPRET_VM(!uxt_edit_field_layout_get_entry(layout), UXT_ERROR_INVALID_PARAMETER, "not an edit field");
	// The flag takes effect at once: turning it off hides and unpacks a shown button.
	evas_object_data_set(layout, kClearEnabledKey, enabled ? layout : nullptr);
	updateClearButton(layout);
	return UXT_ERROR_NONE;
}

Evas_Object* uxt_button_add(Evas_Object* parent, const char* style)
{
	WPRET_VM(!parent, nullptr, "Invalid param : parent");
	Evas_Object* button = elm_button_add(parent);
	if (style && *style) {
		elm_object_style_set(button, style);
		// The copy keeps the style text valid for the button's lifetime, whatever happens to the
		// caller's string; freeDataCb frees it when the button is deleted.
		evas_object_data_set(button, kStyleKey, strdup(style));
		evas_object_event_callback_add(button, EVAS_CALLBACK_DEL, freeDataCb, evas_object_data_get(button, kStyleKey));
	}
	return button;
}

const char* uxt_button_style_get(const Evas_Object* button)
{
	if (!button)
		return nullptr;
	auto* style = static_cast<const char*>(evas_object_data_get(button, kStyleKey));
	// A button given no style, or not made through uxt_button_add, reports "default".
	return style ? style : "default";
}

Evas_Object* uxt_toolbar_add(Evas_Object* parent, const char* style)
{
	WPRET_VM(!parent, nullptr, "Invalid param : parent");
	Evas_Object* toolbar = elm_toolbar_add(parent);
	if (style && *style)
		elm_object_style_set(toolbar, style);
	return toolbar;
}

int uxt_scroller_set_auto_scroll_enabled(Evas_Object* scroller, Eina_Bool enabled)
{
	WPRET_VM(!scroller, UXT_ERROR_INVALID_PARAMETER, "Invalid param : scroller");
	// The resize callback is added once per scroller; later calls only change the enabled flag.
	bool hooked = evas_object_data_get(scroller, "uxt_auto_scroll_hooked") != nullptr;
	if (!hooked) {
		evas_object_event_callback_add(scroller, EVAS_CALLBACK_RESIZE, bringFocusedIntoViewCb, nullptr);
		evas_object_data_set(scroller, "uxt_auto_scroll_hooked", scroller);
	}
	evas_object_data_set(scroller, kAutoScrollKey, enabled ? scroller : nullptr);
	return UXT_ERROR_NONE;
}

Eina_Bool uxt_scroller_is_auto_scroll_enabled(const Evas_Object* scroller)
{
	// A null scroller reports EINA_FALSE.
	return scroller && evas_object_data_get(scroller, kAutoScrollKey) ? EINA_TRUE : EINA_FALSE;
}
