#include "DrawnText.h"

#include <Elementary.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace ct::test {

namespace {

struct Rect {
	int x = 0, y = 0, w = 0, h = 0;
	bool empty() const { return w <= 0 || h <= 0; }
	Rect intersect(const Rect& o) const
	{
		int left = std::max(x, o.x), top = std::max(y, o.y);
		int right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
		return {left, top, right - left, bottom - top};
	}
};

Rect geometryOf(Evas_Object* obj)
{
	Rect r;
	evas_object_geometry_get(obj, &r.x, &r.y, &r.w, &r.h);
	return r;
}

std::string lowerType(Evas_Object* obj)
{
	const char* name = evas_object_type_get(obj);
	std::string type(name ? name : "");
	for (char& c : type)
		c = c == '.' ? '_' : static_cast<char>(tolower(static_cast<unsigned char>(c)));
	return type;
}

bool isTextObject(Evas_Object* obj)
{
	std::string type = lowerType(obj);
	return type == "text" || type == "textblock" || type == "evas_text" || type == "evas_textblock";
}

// Widgets that lie over the screen below them while they are open.
bool isOverlay(Evas_Object* obj)
{
	std::string type = lowerType(obj);
	return type == "elm_popup" || type == "elm_ctxpopup" || type == "elm_notify" || type == "elm_hover";
}

Evas_Object* overlayOf(Evas_Object* obj)
{
	for (Evas_Object* o = obj; o; o = evas_object_smart_parent_get(o)) {
		if (isOverlay(o))
			return o;
	}
	return nullptr;
}

bool isShownWithAncestors(Evas_Object* obj)
{
	for (Evas_Object* o = obj; o; o = evas_object_smart_parent_get(o)) {
		if (!evas_object_visible_get(o))
			return false;
	}
	return true;
}

// The part of `obj` its clippers let through, empty when one of them hides it.
Rect visiblePart(Evas_Object* obj, const Rect& window)
{
	Rect r = geometryOf(obj).intersect(window);
	int alpha = 255;
	evas_object_color_get(obj, nullptr, nullptr, nullptr, &alpha);
	if (alpha == 0)
		return {};
	for (Evas_Object* clip = evas_object_clip_get(obj); clip && !r.empty(); clip = evas_object_clip_get(clip)) {
		evas_object_color_get(clip, nullptr, nullptr, nullptr, &alpha);
		if (!evas_object_visible_get(clip) || alpha == 0)
			return {};
		r = r.intersect(geometryOf(clip));
	}
	return r;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
	for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
		text.replace(at, from.size(), to);
}

// Plain canvas objects have no members to walk.
bool isLeaf(Evas_Object* obj)
{
	static const char* const leaves[] = {"rectangle", "image", "text", "textblock", "line", "polygon", "textgrid",
		"evas_rectangle", "evas_image", "evas_text", "evas_textblock", "evas_line", "evas_polygon"};
	std::string type = lowerType(obj);
	return std::find(std::begin(leaves), std::end(leaves), type) != std::end(leaves);
}

void visitTree(Evas_Object* obj, const std::function<void(Evas_Object*)>& visit)
{
	visit(obj);
	if (isLeaf(obj))
		return;
	Eina_List* members = evas_object_smart_members_get(obj);
	void* child;
	EINA_LIST_FREE(members, child)
	visitTree(static_cast<Evas_Object*>(child), visit);
}

} // namespace

std::string plainText(Evas_Object* textObject)
{
	std::string type = lowerType(textObject);
	std::string text;
	if (type == "text" || type == "evas_text") {
		const char* t = evas_object_text_text_get(textObject);
		text = t ? t : "";
	} else {
		const char* markup = evas_object_textblock_text_markup_get(textObject);
		char* utf8 = markup ? evas_textblock_text_markup_to_utf8(textObject, markup) : nullptr;
		text = utf8 ? utf8 : "";
		free(utf8);
	}
	replaceAll(text, "\xE2\x80\xA9", "\n");   // paragraph separator
	replaceAll(text, "\xE2\x80\xA8", "\n");   // line separator
	return text;
}

std::vector<DrawnText> DrawnTexts::all() const
{
	std::vector<DrawnText> texts;
	if (!m_win)
		return texts;
	Rect window = geometryOf(m_win);
	Evas* canvas = evas_object_evas_get(m_win);
	for (Evas_Object* top = evas_object_bottom_get(canvas); top; top = evas_object_above_get(top)) {
		visitTree(top, [&](Evas_Object* obj) {
			if (!isTextObject(obj) || !isShownWithAncestors(obj))
				return;
			Rect r = visiblePart(obj, window);
			if (r.empty())
				return;
			std::string text = plainText(obj);
			if (text.find_first_not_of(" \n\t") == std::string::npos)
				return;
			DrawnText drawn{obj, text, r.x, r.y, r.w, r.h, false};
			Evas_Object* hit = objectAt(drawn.centreX(), drawn.centreY());
			Evas_Object* hitOverlay = hit ? overlayOf(hit) : nullptr;
			drawn.covered = hitOverlay && hitOverlay != overlayOf(obj);
			texts.push_back(std::move(drawn));
		});
	}
	std::stable_sort(texts.begin(), texts.end(), [](const DrawnText& a, const DrawnText& b) {
		return a.y != b.y ? a.y < b.y : a.x < b.x;
	});
	return texts;
}

std::vector<DrawnText> DrawnTexts::seen() const
{
	std::vector<DrawnText> texts = all();
	texts.erase(std::remove_if(texts.begin(), texts.end(), [](const DrawnText& t) { return t.covered; }), texts.end());
	return texts;
}

std::vector<std::string> DrawnTexts::seenTexts() const
{
	std::vector<std::string> texts;
	for (const DrawnText& t : seen())
		texts.push_back(t.text);
	return texts;
}

std::optional<DrawnText> DrawnTexts::find(const std::string& text, TextMatch match) const
{
	for (const DrawnText& t : seen()) {
		if (match == TextMatch::Exact ? t.text == text : t.text.find(text) != std::string::npos)
			return t;
	}
	return std::nullopt;
}

Evas_Object* DrawnTexts::focusedEntry() const
{
	if (!m_win)
		return nullptr;
	Evas_Object* focused = elm_object_focused_object_get(m_win);
	if (!focused || lowerType(focused) != "elm_entry" || !elm_object_focus_get(focused))
		return nullptr;
	return focused;
}

std::optional<std::string> DrawnTexts::focusedEntryText() const
{
	Evas_Object* entry = focusedEntry();
	if (!entry)
		return std::nullopt;
	const char* markup = elm_entry_entry_get(entry);
	char* utf8 = markup ? elm_entry_markup_to_utf8(markup) : nullptr;
	std::string text = utf8 ? utf8 : "";
	free(utf8);
	return text;
}

Evas_Object* DrawnTexts::objectAt(int x, int y) const
{
	return m_win ? evas_object_top_at_xy_get(evas_object_evas_get(m_win), x, y, EINA_FALSE, EINA_FALSE) : nullptr;
}

} // namespace ct::test
