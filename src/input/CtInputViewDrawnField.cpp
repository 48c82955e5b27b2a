#include "CtInputViewDrawnField.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonTextUtil.h"

#include <ui_extension.h>

#include <glib.h>
#include <libintl.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char* const kFieldKey = "ct_drawn_field";

// A group of the toolkit's theme (or of an overlay on it) as a plain edje
// object: no widget around it, and no size asked of its parent but what is
// set here.
Evas_Object* themeEdje(Evas_Object* parent, const char* group)
{
	const char* file = elm_theme_group_path_find(nullptr, group);
	Evas_Object* edje = file ? edje_object_add(evas_object_evas_get(parent)) : nullptr;
	if (edje && !edje_object_file_set(edje, file, group)) {
		evas_object_del(edje);
		return nullptr;
	}
	return edje;
}

// What a drawing shows of its text: all of it when it fits the field, else
// its start and an ellipsis, so a person sees there is more (the entry
// scrolls the whole text once made, and a screen reader reads it whole).
class FittedText {
public:
	FittedText(Evas_Object* frame, Evas_Object* edje) : m_frame(frame), m_edje(edje)
	{
		evas_object_data_set(frame, kFittedTextKey, this);
		evas_object_event_callback_add(frame, EVAS_CALLBACK_RESIZE, __resizeCb, this);
		evas_object_event_callback_add(frame, EVAS_CALLBACK_DEL, __delCb, this);
	}

	static FittedText* of(Evas_Object* frame)
	{
		return frame ? static_cast<FittedText*>(evas_object_data_get(frame, kFittedTextKey)) : nullptr;
	}

	// Shows `text` (plain UTF-8) in `part` of the entry's theme.
	void set(const char* part, std::string text)
	{
		if (m_part && strcmp(m_part, part) != 0)
			edje_object_part_text_set(m_edje, m_part, "");
		m_part = part;
		m_text = std::move(text);
		__show(m_text.size());
		Evas_Coord width = 0, height = 0;
		edje_object_size_min_calc(m_edje, &width, &height);
		// Asking no width, the text takes the field's: a wider one would
		// be centred on it.
		evas_object_size_hint_min_set(m_edje, 0, height);
		m_margins = width - __shownWidth();
		m_wholeWidth = width;
		m_room = -1;
		fit();
	}

	void fit()
	{
		Evas_Coord room = 0;
		edje_object_part_geometry_get(m_frame, "elm.swallow.content", nullptr, nullptr, &room, nullptr);
		if (room <= 0 || room == m_room || m_text.empty())
			return;
		m_room = room;
		if (m_wholeWidth <= room) {
			if (m_shownBytes != m_text.size())
				__show(m_text.size());
			return;
		}
		// The longest start that fits with its ellipsis, ending between
		// characters.
		std::vector<size_t> starts;
		for (const char* p = m_text.c_str(); *p; p = g_utf8_find_next_char(p, nullptr))
			starts.push_back(size_t(p - m_text.c_str()));
		size_t low = 0, high = starts.size() - 1;
		while (low < high) {
			size_t middle = (low + high + 1) / 2;
			if (__show(starts[middle]) <= room)
				low = middle;
			else
				high = middle - 1;
		}
		__show(starts[low]);
	}

private:
	static constexpr const char* kFittedTextKey = "ct_fitted_text";

	// Shows the text's first `bytes` (with an ellipsis unless that is all
	// of it) and returns how wide that is drawn with the theme's margins.
	Evas_Coord __show(size_t bytes)
	{
		std::string shown = m_text.substr(0, bytes);
		if (bytes < m_text.size()) {
			shown.erase(shown.find_last_not_of(' ') + 1);
			shown += "\u2026";
		}
		edje_object_part_text_set(m_edje, m_part, ctCommonUtf8ToMarkup(shown.c_str()).c_str());
		m_shownBytes = bytes;
		return m_margins + __shownWidth();
	}

	Evas_Coord __shownWidth() const
	{
		Evas_Coord width = 0;
		evas_object_textblock_size_native_get(edje_object_part_object_get(m_edje, m_part), &width, nullptr);
		return width;
	}

	static void __resizeCb(void* data, Evas*, Evas_Object*, void*) { static_cast<FittedText*>(data)->fit(); }
	static void __delCb(void* data, Evas*, Evas_Object*, void*)
	{
		auto* fitted = static_cast<FittedText*>(data);
		evas_object_del(fitted->m_edje);
		delete fitted;
	}

	Evas_Object* m_frame;
	Evas_Object* m_edje;
	const char* m_part = nullptr;
	std::string m_text;
	size_t m_shownBytes = 0;
	Evas_Coord m_margins = 0;
	Evas_Coord m_wholeWidth = 0;
	Evas_Coord m_room = -1;
};

// The frame of the entry's scroller around the entry's text parts, as tall
// as the entry and, as an entry, asking no width for a long text.
Evas_Object* entryFrame(Evas_Object* parent)
{
	Evas_Object* frame = themeEdje(parent, "elm/scroller/entry_single/default");
	Evas_Object* content = frame ? themeEdje(parent, "ct/drawn_field/single") : nullptr;
	if (frame && !content)
		content = themeEdje(parent, "elm/entry/base-single/default");
	if (!content) {
		if (frame)
			evas_object_del(frame);
		return nullptr;
	}
	// The fitted text goes with its frame, and the text's edje with it.
	new FittedText(frame, content);
	edje_object_part_swallow(frame, "elm.swallow.content", content);
	evas_object_size_hint_weight_set(frame, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(frame, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_show(frame);
	return frame;
}

} // namespace

bool CtInputViewDrawnField::isOn()
{
	static const bool on = [] {
		const char* value = getenv("CONTACTS_DRAWN_FIELDS");
		return !value || strcmp(value, "0") != 0;
	}();
	return on;
}

CtInputViewDrawnField::CtInputViewDrawnField(Evas_Object* holder, Maker make, Remake remake)
	: m_holder(holder), m_make(std::move(make)), m_remake(std::move(remake))
{
}

CtInputViewDrawnField::~CtInputViewDrawnField()
{
	app_assist::WUiTimer::destroy(m_focusIdler);
	if (m_entry)
		evas_object_event_callback_del_full(m_entry, EVAS_CALLBACK_DEL, __entryDelCb, this);
	// Out of the box, the drawing left for the finger's release is nobody's member.
	__dropLeftDrawing();
}

CtInputViewDrawnField* CtInputViewDrawnField::of(Evas_Object* holder)
{
	return holder ? static_cast<CtInputViewDrawnField*>(evas_object_data_get(holder, kFieldKey)) : nullptr;
}

Evas_Object* CtInputViewDrawnField::create(Evas_Object* parent, const Look& look, Maker make, Remake remake)
{
	WPRET_VM(!parent || !make, nullptr, "parent or maker is NULL");
	Evas_Object* holder = elm_box_add(parent);
	WPRET_VM(!holder, nullptr, "elm_box_add() failed");
	evas_object_size_hint_weight_set(holder, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(holder, EVAS_HINT_FILL, EVAS_HINT_FILL);
	auto* field = new CtInputViewDrawnField(holder, std::move(make), std::move(remake));
	evas_object_data_set(holder, kFieldKey, field);
	evas_object_event_callback_add(holder, EVAS_CALLBACK_DEL, __holderDelCb, field);
	field->m_drawing = entryFrame(holder);
	if (!field->m_drawing) {
		WERROR("no entry theme");
		evas_object_del(holder);
		return nullptr;
	}
	field->__showLook(look);
	elm_box_pack_end(holder, field->m_drawing);
	evas_object_event_callback_add(holder, EVAS_CALLBACK_MOUSE_DOWN, __mouseDownCb, field);
	evas_object_event_callback_add(holder, EVAS_CALLBACK_MOUSE_UP, __mouseUpCb, field);
	evas_object_show(holder);
	return holder;
}

void CtInputViewDrawnField::__showLook(const Look& look)
{
	// The entry shows its guide only while it is empty.
	const char* guideTextId = look.text.empty() ? look.guideTextId : nullptr;
	FittedText* fitted = FittedText::of(m_drawing);
	if (guideTextId)
		fitted->set("elm.guide", dgettext("contacts", guideTextId));
	else
		fitted->set("elm.text", look.text);
	Evas_Coord height = 0;
	edje_object_size_min_calc(m_drawing, nullptr, &height);
	evas_object_size_hint_min_set(m_drawing, 0, height);
	if (m_guideTextId)
		evas_object_smart_callback_del_full(m_holder, "language,changed", __languageChangedCb, this);
	m_guideTextId = guideTextId;
	if (m_guideTextId)
		evas_object_smart_callback_add(m_holder, "language,changed", __languageChangedCb, this);
	// The holder is read as the field until the field is made.
	ctAccessName(m_holder, look.accessName, CtAccessRole::Entry);
	Evas_Object* holder = m_holder;
	ctAccessDrawnControl(m_holder, look.text, [holder] { use(holder); });
}

bool CtInputViewDrawnField::rebind(Evas_Object* holder, const Look& look, Maker make, Remake remake)
{
	CtInputViewDrawnField* field = of(holder);
	if (!field || !make || field->m_entry || !field->m_drawing || field->m_drawingLeft || field->m_tapped ||
			app_assist::WUiTimer::isAlive(field->m_focusIdler))
		return false;
	field->m_make = std::move(make);
	field->m_remake = std::move(remake);
	field->__showLook(look);
	return true;
}

Evas_Object* CtInputViewDrawnField::makeEntry(Evas_Object* holder)
{
	CtInputViewDrawnField* field = of(holder);
	if (!field)
		return nullptr;
	return field->__make(Drawing::Drop);
}

void CtInputViewDrawnField::use(Evas_Object* holder)
{
	CtInputViewDrawnField* field = of(holder);
	if (!field)
		return;
	if (field->m_remake && !field->m_entry) {
		Remake remake = field->m_remake; // deletes the holder, and the field with it
		remake(std::nullopt);
		return;
	}
	if (Evas_Object* entry = field->__make(Drawing::Drop))
		focusAt(entry, std::nullopt);
}

bool CtInputViewDrawnField::isDrawn(Evas_Object* holder)
{
	CtInputViewDrawnField* field = of(holder);
	return field && !field->m_entry;
}

Evas_Object* CtInputViewDrawnField::__make(Drawing drawing)
{
	if (m_entry)
		return m_entry;
	Evas_Object* made = m_make(m_holder);
	Evas_Object* entry = made ? uxt_edit_field_layout_get_entry(made) : nullptr;
	WPRET_VM(!entry, nullptr, "the field was not made");
	m_entry = entry;
	evas_object_event_callback_add(entry, EVAS_CALLBACK_DEL, __entryDelCb, this);
	ctAccessDrawnControl(m_holder, std::string(), nullptr);
	ctAccessPassOver(m_holder);
	elm_box_unpack(m_holder, m_drawing);
	if (drawing == Drawing::DropLater) {
		// The drawing is the object under the finger, whose release is
		// being handled: it goes once that is over.
		evas_object_hide(m_drawing);
		m_drawingLeft = m_drawing;
	} else {
		evas_object_del(m_drawing);
	}
	m_drawing = nullptr;
	elm_box_pack_end(m_holder, made);
	evas_object_show(made);
	evas_object_smart_calculate(m_holder);
	return entry;
}

void CtInputViewDrawnField::focusAt(Evas_Object* entry, std::optional<Tap> tap)
{
	elm_object_focus_set(entry, EINA_TRUE);
	if (tap)
		__putCursorAt(entry, tap->x, tap->y);
	else
		elm_entry_cursor_end_set(entry);
}

// The cursor goes where the finger went down, as in an entry tapped.
void CtInputViewDrawnField::__putCursorAt(Evas_Object* entry, int x, int y)
{
	evas_smart_objects_calculate(evas_object_evas_get(entry));
	Evas_Object* textblock = elm_entry_textblock_get(entry);
	WPRET_M(!textblock, "no textblock");
	Evas_Coord tx = 0, ty = 0;
	evas_object_geometry_get(textblock, &tx, &ty, nullptr, nullptr);
	Evas_Textblock_Cursor* cursor = evas_object_textblock_cursor_new(textblock);
	if (!evas_textblock_cursor_char_coord_set(cursor, x - tx, y - ty)) {
		// Right of the text (or under it): its end.
		evas_textblock_cursor_paragraph_last(cursor);
	} else {
		// A tap on a character's right half goes after it.
		Evas_Coord cx = 0, cw = 0;
		evas_textblock_cursor_char_geometry_get(cursor, &cx, nullptr, &cw, nullptr);
		if (x - tx > cx + cw / 2)
			evas_textblock_cursor_char_next(cursor);
	}
	int pos = evas_textblock_cursor_pos_get(cursor);
	evas_textblock_cursor_free(cursor);
	elm_entry_cursor_pos_set(entry, pos);
}

void CtInputViewDrawnField::__onPressed(int x, int y)
{
	if (m_entry)
		return;
	m_tapX = x;
	m_tapY = y;
	m_tapped = true;
}

// Made when the finger lifts (not when it went on to scroll the list), and
// focused after the list has acted on the tap, which takes the focus for
// the list itself.
void CtInputViewDrawnField::__onReleased(bool scrolled)
{
	if (!m_tapped)
		return;
	m_tapped = false;
	if (scrolled || m_entry)
		return;
	if (m_remake) {
		// The owner makes the field in place of this drawing, once the tap is over.
		Remake remake = m_remake;
		int x = m_tapX, y = m_tapY;
		app_assist::WUiTimer::destroy(m_focusIdler);
		m_focusIdler = app_assist::WUiTimer::addIdler([remake, x, y](void*) {
			remake(Tap{x, y});
			return false;
		}, nullptr, elm_object_parent_widget_get(m_holder));
		return;
	}
	if (!__make(Drawing::DropLater))
		return;
	app_assist::WUiTimer::destroy(m_focusIdler);
	m_focusIdler = app_assist::WUiTimer::addIdler([this](void*) {
		__dropLeftDrawing();
		if (m_entry) {
			elm_object_focus_set(m_entry, EINA_TRUE);
			__putCursorAt(m_entry, m_tapX, m_tapY);
		}
		return false;
	}, nullptr, m_holder);
}

void CtInputViewDrawnField::__dropLeftDrawing()
{
	if (m_drawingLeft)
		evas_object_del(m_drawingLeft);
	m_drawingLeft = nullptr;
}

void CtInputViewDrawnField::__mouseDownCb(void* data, Evas*, Evas_Object*, void* eventInfo)
{
	auto* event = static_cast<Evas_Event_Mouse_Down*>(eventInfo);
	if (event->button != 1 || (event->event_flags & EVAS_EVENT_FLAG_ON_HOLD))
		return;
	static_cast<CtInputViewDrawnField*>(data)->__onPressed(event->canvas.x, event->canvas.y);
}

// A finger that went further than a list lets it before scrolling moved the
// list, though the list may not say so on the lift.
void CtInputViewDrawnField::__mouseUpCb(void* data, Evas*, Evas_Object*, void* eventInfo)
{
	auto* event = static_cast<Evas_Event_Mouse_Up*>(eventInfo);
	auto* field = static_cast<CtInputViewDrawnField*>(data);
	int dx = event->canvas.x - field->m_tapX, dy = event->canvas.y - field->m_tapY;
	int threshold = static_cast<int>(elm_config_scroll_thumbscroll_threshold_get());
	bool moved = dx * dx + dy * dy > threshold * threshold;
	field->__onReleased(event->button != 1 || (event->event_flags & EVAS_EVENT_FLAG_ON_HOLD) || moved);
}

void CtInputViewDrawnField::__translateGuide()
{
	if (FittedText* fitted = FittedText::of(m_drawing); fitted && m_guideTextId)
		fitted->set("elm.guide", dgettext("contacts", m_guideTextId));
}

void CtInputViewDrawnField::__languageChangedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewDrawnField*>(data)->__translateGuide();
}

void CtInputViewDrawnField::__holderDelCb(void* data, Evas*, Evas_Object* obj, void*)
{
	evas_object_data_del(obj, kFieldKey);
	delete static_cast<CtInputViewDrawnField*>(data);
}

void CtInputViewDrawnField::__entryDelCb(void* data, Evas*, Evas_Object* obj, void*)
{
	auto* field = static_cast<CtInputViewDrawnField*>(data);
	if (field->m_entry == obj)
		field->m_entry = nullptr;
}
