#define EFL_BETA_API_SUPPORT
#include "ScreenCheck.h"

#include "CanvasTexts.h"
#include "WindowPixels.h"

#include <Ecore_Evas.h>
#include <Elementary.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace ct::test {

namespace {

struct Rect {
	int x = 0, y = 0, w = 0, h = 0;
	bool empty() const { return w <= 0 || h <= 0; }
	int right() const { return x + w; }
	int bottom() const { return y + h; }
	Rect intersect(const Rect& o) const
	{
		int l = std::max(x, o.x), t = std::max(y, o.y);
		int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
		return {l, t, r - l, b - t};
	}
	Rect unite(const Rect& o) const
	{
		if (empty())
			return o;
		if (o.empty())
			return *this;
		int l = std::min(x, o.x), t = std::min(y, o.y);
		return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
	}
	bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
	bool within(const Rect& o, int slack = 0) const
	{
		return x >= o.x - slack && y >= o.y - slack && right() <= o.right() + slack && bottom() <= o.bottom() + slack;
	}
};

// A control drawn without its widget (a form row's type, a delete mark),
// judged as the widget it stands for.
bool readsAsDrawnControl(Evas_Object* obj)
{
	return ScreenCheck::readsAsButton(obj) ||
		(efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN) && efl_access_object_role_get(obj) == EFL_ACCESS_ROLE_COMBO_BOX);
}

Rect geometryOf(Evas_Object* obj)
{
	Rect r;
	evas_object_geometry_get(obj, &r.x, &r.y, &r.w, &r.h);
	return r;
}

using platform::isShownWithAncestors;
using platform::overlayOf;

using platform::typeName;

bool isTextblock(Evas_Object* obj)
{
	std::string type = typeName(obj);
	return type == "textblock" || type == "evas_textblock";
}

Rect visiblePart(Evas_Object* obj, const Rect& window)
{
	platform::CanvasBox seen = platform::visiblePart(obj, {window.x, window.y, window.w, window.h});
	return {seen.x, seen.y, seen.w, seen.h};
}

bool isScrollingContainer(Evas_Object* obj)
{
	std::string type = obj ? typeName(obj) : "";
	return type.find("pan") != std::string::npos || type == "elm_genlist" || type == "elm_scroller" ||
		type == "elm_gengrid" || type == "elm_list" || type == "elm_entry";
}

// What the object's own layout lets through: its clippers up to the first
// one a scrolling list or scroller owns (that one only scrolls it away).
Rect layoutPart(Evas_Object* obj)
{
	Rect r = geometryOf(obj);
	for (Evas_Object* clip = evas_object_clip_get(obj); clip; clip = evas_object_clip_get(clip)) {
		if (isScrollingContainer(evas_object_smart_parent_get(clip)))
			break;
		r = r.intersect(geometryOf(clip));
	}
	return r;
}

Evas_Object* ancestorOfType(Evas_Object* obj, const std::vector<std::string>& types)
{
	for (Evas_Object* o = evas_object_smart_parent_get(obj); o; o = evas_object_smart_parent_get(o)) {
		if (std::find(types.begin(), types.end(), typeName(o)) != types.end())
			return o;
	}
	return nullptr;
}

std::string groupOf(Evas_Object* edje)
{
	const char* group = nullptr;
	if (edje && typeName(edje) == "edje")
		edje_object_file_get(edje, nullptr, &group);
	return group ? group : "";
}

// Inside an entry, or inside a form's field drawn as its entry until used
// (it scrolls its text the same way once made).
bool inField(Evas_Object* obj)
{
	for (Evas_Object* o = evas_object_smart_parent_get(obj); o; o = evas_object_smart_parent_get(o))
		if (typeName(o) == "elm_entry" || evas_object_data_get(o, "ct_drawn_field"))
			return true;
	return false;
}

// A one-line field scrolls its text; one of several lines wraps it and
// shows all of it, so what it cuts is lost. A drawn field shows what does
// not fit as an ellipsis.
bool scrollsItsText(Evas_Object* obj)
{
	for (Evas_Object* o = evas_object_smart_parent_get(obj); o; o = evas_object_smart_parent_get(o)) {
		if (evas_object_data_get(o, "ct_drawn_field"))
			return false;
		if (typeName(o) == "elm_entry")
			return elm_entry_scrollable_get(o);
	}
	return false;
}

// The pan of a genlist: what holds its rows.
bool isListPan(Evas_Object* obj)
{
	std::string type = typeName(obj);
	return (type == "elm_pan" || type.find("genlist_pan") != std::string::npos) && ancestorOfType(obj, {"elm_genlist"});
}

// A row of a plain list (menus): its item's edje object.
bool isPlainListRow(Evas_Object* obj)
{
	if (typeName(obj) != "edje")
		return false;
	std::string group = groupOf(obj);
	return group.rfind("elm/list/item", 0) == 0 || group.rfind("elm/list/h_item", 0) == 0;
}

// The row of a list that holds `obj`: the object the list's pan holds, or a
// plain list's item.
Evas_Object* rowOf(Evas_Object* obj)
{
	for (Evas_Object* o = obj; o; o = evas_object_smart_parent_get(o)) {
		Evas_Object* parent = evas_object_smart_parent_get(o);
		if ((parent && isListPan(parent)) || isPlainListRow(o))
			return o;
	}
	return nullptr;
}

Elm_Object_Item* listItemAt(Evas_Object* row)
{
	Evas_Object* list = ancestorOfType(row, {"elm_genlist"});
	if (!list)
		return nullptr;
	Rect g = geometryOf(row);
	int pos = 0;
	return elm_genlist_at_xy_item_get(list, g.x + g.w / 2, g.y + g.h / 2, &pos);
}

// A row the person taps as a whole (choosing it does something).
bool isTappableRow(Evas_Object* row)
{
	if (row && isPlainListRow(row))
		return true;
	Elm_Object_Item* item = row ? listItemAt(row) : nullptr;
	if (!item || elm_object_item_disabled_get(item))
		return false;
	Evas_Object* list = elm_object_item_widget_get(item);
	auto listMode = elm_genlist_select_mode_get(list);
	auto itemMode = elm_genlist_item_select_mode_get(item);
	auto off = [](Elm_Object_Select_Mode m) { return m == ELM_OBJECT_SELECT_MODE_NONE || m == ELM_OBJECT_SELECT_MODE_DISPLAY_ONLY; };
	return !off(listMode) && !off(itemMode);
}

// The part name of the text object `obj` in the edje object holding it.
std::string partName(Evas_Object* obj)
{
	Evas_Object* edje = evas_object_smart_parent_get(obj);
	if (!edje || typeName(edje) != "edje")
		return "";
	std::vector<std::string> names = {"elm.text", "elm.guide", "elm.text.title", "elm.text.subtitle", "elm.text.main",
		"elm.text.sub", "elm.text.main.left", "elm.text.main.left.top", "elm.text.main.left.bottom",
		"elm.text.sub.left.top", "elm.text.sub.left.bottom", "elm.text.multiline", "elm.text.1", "elm.text.2",
		"elm.text.sub.end", "elm.text.end", "elm.info.text", "elm.text.more", "elm.text.tab", "default"};
	if (const char* texts = edje_object_data_get(edje, "texts")) {
		std::istringstream in(texts);
		for (std::string name; in >> name;)
			names.push_back(name);
	}
	for (const std::string& name : names) {
		if (edje_object_part_object_get(edje, name.c_str()) == obj)
			return name;
	}
	return "?";
}

std::string widgetName(Evas_Object* widget)
{
	std::string type = typeName(widget);
	const char* style = elm_object_style_get(widget);
	return type + (style && *style ? "/" + std::string(style) : "");
}

// ---- text metrics ----

std::string styleOf(Evas_Object* textblock)
{
	std::string style;
	if (const Evas_Textblock_Style* st = evas_object_textblock_style_get(textblock))
		style += evas_textblock_style_get(st) ? evas_textblock_style_get(st) : "";
	if (const Evas_Textblock_Style* user = evas_object_textblock_style_user_peek(textblock))
		style += std::string(" ") + (evas_textblock_style_get(user) ? evas_textblock_style_get(user) : "");
	return style;
}

// The last "font_size=" of the style's default format (later settings
// win; the tags after it size only the text they mark), 0 when none.
double lastFontSize(const std::string& style)
{
	double size = 0;
	for (size_t at = style.find("DEFAULT='"); at != std::string::npos; at = style.find("DEFAULT='", at + 1)) {
		size_t end = style.find('\'', at + 9);
		std::string format = style.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
		size_t fs = format.rfind("font_size=");
		if (fs != std::string::npos)
			size = atof(format.c_str() + fs + 10);
	}
	return size;
}

std::vector<Rect> lineBoxes(Evas_Object* obj)
{
	std::vector<Rect> lines;
	Rect g = geometryOf(obj);
	if (!isTextblock(obj)) {
		lines.push_back(g);
		return lines;
	}
	for (int i = 0;; ++i) {
		Evas_Coord x = 0, y = 0, w = 0, h = 0;
		if (!evas_object_textblock_line_number_geometry_get(obj, i, &x, &y, &w, &h))
			break;
		lines.push_back({g.x + x, g.y + y, w, h});
	}
	return lines;
}

// The drawn size in pixels: the style's size (or the smallest one the
// text's markup asks for) times the scale the object is drawn at.
double fontPx(Evas_Object* obj)
{
	double size = 0;
	if (!isTextblock(obj)) {
		const char* font = nullptr;
		Evas_Font_Size fontSize = 0;
		evas_object_text_font_get(obj, &font, &fontSize);
		size = fontSize;
	} else {
		// Sizes the markup sets win over the style's.
		double inMarkup = 0;
		const char* markup = evas_object_textblock_text_markup_get(obj);
		for (const char* at = markup ? strstr(markup, "font_size=") : nullptr; at; at = strstr(at + 1, "font_size=")) {
			double set = atof(at + 10);
			if (set > 0)
				inMarkup = inMarkup > 0 ? std::min(inMarkup, set) : set;
		}
		size = inMarkup > 0 ? inMarkup : lastFontSize(styleOf(obj));
	}
	return size * evas_object_scale_get(obj);
}

// The width the text object's whole text takes (an ellipsized one takes
// only the width of what it draws).
int wholeAdvance(Evas_Object* obj)
{
	const char* font = nullptr;
	Evas_Font_Size size = 0;
	evas_object_text_font_get(obj, &font, &size);
	Evas_Object* probe = evas_object_text_add(evas_object_evas_get(obj));
	evas_object_scale_set(probe, evas_object_scale_get(obj));
	evas_object_text_font_set(probe, font, size);
	evas_object_text_text_set(probe, evas_object_text_text_get(obj));
	int w = 0;
	evas_object_geometry_get(probe, nullptr, nullptr, &w, nullptr);
	evas_object_del(probe);
	return w;
}

// ---- pixels ----

// The window's pixels, with the box they cover.
class Pixels : public WindowPixels {
public:
	using WindowPixels::WindowPixels;
	Rect bounds() const { return {0, 0, width(), height()}; }
};

double luminance(uint32_t rgb)
{
	auto channel = [](int c) {
		double v = c / 255.0;
		return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
	};
	return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrast(uint32_t a, uint32_t b)
{
	double la = luminance(a), lb = luminance(b);
	return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<uint32_t> mostCommon(const std::map<uint32_t, int>& counts)
{
	if (counts.empty())
		return std::nullopt;
	return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The colour most pixels of `box` have: what the text or mark lies on.
std::optional<uint32_t> commonColour(const Pixels& px, const Rect& box)
{
	std::map<uint32_t, int> counts;
	Rect r = box.intersect(px.bounds());
	for (int y = r.y; y < r.bottom(); ++y)
		for (int x = r.x; x < r.right(); ++x)
			++counts[px.at(x, y)];
	return mostCommon(counts);
}

// The strongest contrast of a pixel of `box` (outside `skip`) against `bg`.
double strongestContrast(const Pixels& px, const Rect& box, uint32_t bg, const std::vector<Rect>& skip = {})
{
	double best = 1.0;
	Rect r = box.intersect(px.bounds());
	for (int y = r.y; y < r.bottom(); ++y)
		for (int x = r.x; x < r.right(); ++x) {
			bool skipped = std::any_of(skip.begin(), skip.end(), [&](const Rect& s) { return s.contains(x, y); });
			if (!skipped)
				best = std::max(best, contrast(px.at(x, y), bg));
		}
	return best;
}

// The colour around `box`: the most common one of a ring just outside it.
std::optional<uint32_t> surroundingColour(const Pixels& px, const Rect& box)
{
	std::map<uint32_t, int> counts;
	Rect b = px.bounds();
	auto count = [&](int x, int y) {
		if (b.contains(x, y))
			++counts[px.at(x, y)];
	};
	for (int x = box.x - 2; x < box.right() + 2; ++x) {
		count(x, box.y - 2);
		count(x, box.bottom() + 1);
	}
	for (int y = box.y; y < box.bottom(); ++y) {
		count(box.x - 2, y);
		count(box.right() + 1, y);
	}
	return mostCommon(counts);
}

// One decimal, whatever the locale.
std::string fmt(double v)
{
	long tenths = lround(v * 10);
	return std::to_string(tenths / 10) + "." + std::to_string(std::labs(tenths % 10));
}

size_t utf8Length(const std::string& s)
{
	return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// ---- the walk ----

struct Walk {
	Evas_Object* win;
	Rect window;
	Pixels pixels;
	std::vector<ScreenFinding> findings;
	// Per row: the boxes of its texts and widgets, for overlaps.
	std::map<Evas_Object*, std::vector<std::pair<Rect, std::string>>> rowParts;

	explicit Walk(Evas_Object* w) : win(w), window(geometryOf(w)), pixels(w) {}

	void add(const std::string& rule, const std::string& what, const std::string& text, const std::string& detail, const Rect& r)
	{
		findings.push_back({rule, what, text, detail, r.x, r.y, r.w, r.h});
	}

	// Whether a popup or menu other than the object's own lies over `r`'s centre.
	bool covered(Evas_Object* obj, const Rect& r) const
	{
		Evas_Object* hit = ct::platform::objectAt(win, r.x + r.w / 2, r.y + r.h / 2);
		Evas_Object* hitOverlay = hit ? overlayOf(hit) : nullptr;
		return hitOverlay && hitOverlay != overlayOf(obj);
	}

	bool disabled(Evas_Object* obj) const
	{
		Evas_Object* widget = ancestorOfType(obj, {"elm_button", "elm_check", "elm_radio", "elm_entry", "elm_hoversel", "elm_spinner"});
		if (widget && elm_object_disabled_get(widget))
			return true;
		Evas_Object* drawn = ancestorOfType(obj, {"elm_layout"});
		if (drawn && ScreenCheck::readsAsButton(drawn) && elm_object_disabled_get(drawn))
			return true;
		Evas_Object* row = rowOf(obj);
		Elm_Object_Item* item = row ? listItemAt(row) : nullptr;
		return item && elm_object_item_disabled_get(item);
	}

	void visit(Evas_Object* obj)
	{
		std::string type = typeName(obj);
		if (!evas_object_visible_get(obj))
			return;
		if (platform::isTextObject(obj))
			checkText(obj);
		else if (type == "elm_button" || type == "elm_check" || type == "elm_radio" || type == "elm_hoversel")
			checkControl(obj, type);
		else if (readsAsDrawnControl(obj))
			checkControl(obj, type, touchTargetOf(obj));
		else if (type == "elm_entry")
			checkTarget(obj, widgetName(obj));
		Evas_Object* parent = evas_object_smart_parent_get(obj);
		if ((parent && isListPan(parent)) || isPlainListRow(obj))
			checkRow(obj);
		if (platform::isLeaf(obj))
			return;
		Eina_List* members = evas_object_smart_members_get(obj);
		void* child;
		EINA_LIST_FREE(members, child)
		visit(static_cast<Evas_Object*>(child));
	}

	void checkText(Evas_Object* obj)
	{
		if (!isShownWithAncestors(obj))
			return;
		Rect seen = visiblePart(obj, window);
		if (seen.empty())
			return;
		std::string text = ct::platform::plainText(obj);
		if (text.find_first_not_of(" \n\t") == std::string::npos)
			return;
		if (covered(obj, seen))
			return;
		std::string part = partName(obj);
		std::string group = groupOf(evas_object_smart_parent_get(obj));
		std::string what = (part.empty() ? typeName(obj) : part) + (group.empty() ? "" : " in " + group);
		std::vector<Rect> lines = lineBoxes(obj);
		Rect inked;
		for (const Rect& l : lines)
			inked = inked.unite(l);
		Evas_Object* row = rowOf(obj);
		bool inEntry = inField(obj);
		// A one-line field's text goes on under its edge, cut there.
		if (scrollsItsText(obj))
			inked = inked.intersect(layoutPart(obj));
		// A row's main text is its own (not a button's in it), named so, and
		// not styled as a secondary text (a label above a value).
		bool ownText = row && evas_object_smart_parent_get(obj) == row;
		// (The theme draws secondary texts in its secondary colour.)
		bool secondary = isTextblock(obj) ? styleOf(obj).find("color=#6B7280") != std::string::npos : part == "elm.text";
		bool isMain = ownText && !secondary && (part == "elm.text" || part.find(".main") != std::string::npos);

		double px = fontPx(obj);
		double needed = inEntry || isMain ? ScreenCheck::kMinValuePx : ScreenCheck::kMinTextPx;
		if (px + 0.05 < needed)
			add("text-size", what, text, fmt(px) + " px < " + fmt(needed), seen);

		// A text scrolled mostly out of view is read once scrolled in.
		Rect ink = inked.intersect(seen);
		if (pixels.ok() && !ink.empty() && ink.h * 2 >= inked.h && !disabled(obj)) {
			std::optional<uint32_t> bg = commonColour(pixels, ink);
			double c = bg ? strongestContrast(pixels, ink, *bg) : 21.0;
			if (c + 0.005 < ScreenCheck::kMinTextContrast)
				add("contrast", what, text, fmt(c) + ":1 < 4.5:1", seen);
		}

		checkCut(obj, text, what, part, inked);
		if (row) {
			if (!inked.within(geometryOf(row), 1))
				add("overflow", what, text, "drawn outside its row", inked);
			rowParts[row].push_back({inked.intersect(geometryOf(obj)), what + " \"" + text + "\""});
		}
	}

	void checkCut(Evas_Object* obj, const std::string& text, const std::string& what, const std::string& part, const Rect& inked)
	{
		if (scrollsItsText(obj))
			return;
		Rect g = geometryOf(obj);
		bool ellipsis = false;
		int natural = 0; // the width of the whole text on one line
		bool overflowing = false;
		if (isTextblock(obj)) {
			std::string style = styleOf(obj);
			size_t at = style.rfind("ellipsis=");
			ellipsis = at != std::string::npos && atof(style.c_str() + at + 9) >= 0.0;
			int nh = 0, fw = 0, fh = 0;
			evas_object_textblock_size_native_get(obj, &natural, &nh);
			evas_object_textblock_size_formatted_get(obj, &fw, &fh);
			bool wraps = style.find("wrap=word") != std::string::npos || style.find("wrap=char") != std::string::npos ||
				style.find("wrap=mixed") != std::string::npos;
			overflowing = (!wraps && natural > g.w + 1) || fh > g.h + 1;
		} else {
			// An ellipsized text object draws its whole text shortened.
			ellipsis = evas_object_text_ellipsis_get(obj) >= 0.0;
			natural = wholeAdvance(obj);
			overflowing = natural > g.w + 1;
		}
		if (ellipsis && overflowing && part == "elm.text.title") {
			size_t shown = size_t(utf8Length(text) * double(g.w) / std::max(natural, 1));
			if (shown < size_t(ScreenCheck::kTitleMinChars))
				add("title", what, text, "about " + std::to_string(shown) + " characters before the ellipsis", g);
		}
		if (overflowing && !ellipsis) {
			add("cut", what, text, "needs more than its " + std::to_string(g.w) + "x" + std::to_string(g.h), g);
			return;
		}
		// Off the window's edge with nothing to scroll it back (a popup wider
		// than the screen).
		bool scrolls = ancestorOfType(obj, {"elm_genlist", "elm_scroller", "elm_gengrid", "elm_list"}) != nullptr;
		if (!scrolls && !inked.empty() && (inked.x < window.x - 1 || inked.right() > window.right() + 1)) {
			add("cut", what, text, "runs off the window", inked);
			return;
		}
		if (!inked.empty() && !ellipsis && !inked.within(layoutPart(obj), 1))
			add("cut", what, text, "clipped by its layout", inked);
	}

	// What a finger at the control's centre touches: the control, or a touch
	// area its row lays over it.
	Evas_Object* touchTargetOf(Evas_Object* obj) const
	{
		Rect g = geometryOf(obj);
		Evas_Object* hit = ct::platform::objectAt(win, g.x + g.w / 2, g.y + g.h / 2);
		for (Evas_Object* o = hit; o; o = evas_object_smart_parent_get(o))
			if (o == obj)
				return obj;
		return hit && rowOf(hit) == rowOf(obj) ? hit : obj;
	}

	void checkControl(Evas_Object* obj, const std::string& type, Evas_Object* target = nullptr)
	{
		if (!isShownWithAncestors(obj))
			return;
		std::string what = widgetName(obj);
		Rect seen = visiblePart(obj, window);
		if (seen.empty() || covered(obj, seen))
			return;
		Evas_Object* row = rowOf(obj);
		bool rowTaps = (type == "elm_check" || type == "elm_radio") && isTappableRow(row);
		if (!rowTaps)
			checkTarget(target ? target : obj, what);
		if (row)
			rowParts[row].push_back({geometryOf(obj), what});
		// Disabled, or scrolled mostly out of view: read once usable.
		if (!pixels.ok() || elm_object_disabled_get(obj) || seen.h * 2 < geometryOf(obj).h)
			return;
		// The control's marks, its label left out, against its surroundings.
		std::vector<Rect> labels;
		std::function<void(Evas_Object*)> collect = [&](Evas_Object* o) {
			if (platform::isTextObject(o)) {
				for (const Rect& l : lineBoxes(o))
					labels.push_back(l);
				return;
			}
			if (platform::isLeaf(o))
				return;
			Eina_List* members = evas_object_smart_members_get(o);
			void* child;
			EINA_LIST_FREE(members, child)
			collect(static_cast<Evas_Object*>(child));
		};
		collect(obj);
		std::optional<uint32_t> around = surroundingColour(pixels, seen);
		if (!around)
			return;
		double c = strongestContrast(pixels, seen, *around, labels);
		bool hasLabel = !labels.empty() && (type == "elm_button" || type == "elm_hoversel" || readsAsDrawnControl(obj));
		// A button with a label is read by its label; one without (an icon,
		// an outline) by its marks.
		if (!hasLabel && c + 0.005 < ScreenCheck::kMinControlContrast)
			add("control-contrast", what, elm_object_text_get(obj) ? elm_object_text_get(obj) : "", fmt(c) + ":1 < 3:1", seen);
	}

	void checkTarget(Evas_Object* obj, const std::string& what)
	{
		if (!isShownWithAncestors(obj))
			return;
		Rect g = geometryOf(obj);
		Rect seen = visiblePart(obj, window);
		if (seen.empty() || covered(obj, seen) || evas_object_pass_events_get(obj))
			return;
		if (g.w < ScreenCheck::kMinTarget || g.h < ScreenCheck::kMinTarget) {
			const char* label = typeName(obj) == "elm_entry" ? elm_entry_entry_get(obj) : elm_object_text_get(obj);
			add("target", what, label ? label : "", std::to_string(g.w) + "x" + std::to_string(g.h) + " < 44x44", g);
		}
	}

	void checkRow(Evas_Object* row)
	{
		Rect seen = visiblePart(row, window);
		if (seen.empty() || !isShownWithAncestors(row) || covered(row, seen))
			return;
		Rect g = geometryOf(row);
		if (isTappableRow(row) && g.h < ScreenCheck::kMinTarget)
			add("target", "list row " + groupOf(row), "", std::to_string(g.w) + "x" + std::to_string(g.h) + " < 44 high", g);
	}

	void checkOverlaps()
	{
		for (auto& [row, parts] : rowParts) {
			for (size_t i = 0; i < parts.size(); ++i)
				for (size_t j = i + 1; j < parts.size(); ++j) {
					Rect both = parts[i].first.intersect(parts[j].first);
					// A widget's own texts lie inside it by design.
					if (both.empty() || both.w * both.h <= 4 || parts[j].first.within(parts[i].first) ||
						parts[i].first.within(parts[j].first))
						continue;
					add("overlap", parts[i].second, parts[j].second, "overlaps by " + std::to_string(both.w) + "x" + std::to_string(both.h), both);
				}
		}
	}
};

} // namespace

std::string ScreenFinding::describe() const
{
	return rule + ": " + what + (text.empty() ? "" : " \"" + text + "\"") + " at " + std::to_string(x) + "," +
		std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h) + ": " + detail;
}

bool ScreenCheck::readsAsButton(Evas_Object* obj)
{
	return efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN) && efl_access_object_role_get(obj) == EFL_ACCESS_ROLE_PUSH_BUTTON;
}

std::vector<ScreenFinding> ScreenCheck::run(Evas_Object* win)
{
	if (!win)
		return {};
	Walk walk(win);
	Evas* canvas = evas_object_evas_get(win);
	for (Evas_Object* top = evas_object_bottom_get(canvas); top; top = evas_object_above_get(top))
		walk.visit(top);
	walk.checkOverlaps();
	return walk.findings;
}

std::string ScreenCheck::describe(const std::vector<ScreenFinding>& findings)
{
	std::string out;
	for (const ScreenFinding& f : findings)
		out += "  " + f.describe() + "\n";
	return out;
}

} // namespace ct::test
