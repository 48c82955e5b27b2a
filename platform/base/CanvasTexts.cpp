/*
 * Collects what a person can read in a window from its canvas. drawnTexts walks every top-level
 * object of the canvas from the bottom up, descending through smart objects' members until it
 * reaches plain objects. It keeps the text objects that are shown and have non-blank text, cuts
 * each one down to the window and to every clipper above it, and marks a text as covered when a
 * hit test at its centre lands in an open overlay other than its own. The helper predicates are
 * shared with other code that inspects screens, and nothing here changes the canvas.
 */
#include "CanvasTexts.h"

#include <Elementary.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>

namespace ct::platform {

namespace {

// The result can have a negative width or height when the boxes do not meet; CanvasBox::empty
// treats that as empty. For example, {0,0,10,10} and {20,0,10,10} give left 20 and right 10, so
// the width is -10.
CanvasBox intersect(const CanvasBox& a, const CanvasBox& b)
{
	int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
	int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
	return {left, top, right - left, bottom - top};
}

CanvasBox geometryOf(Evas_Object* obj)
{
	CanvasBox r;
	evas_object_geometry_get(obj, &r.x, &r.y, &r.w, &r.h);
	return r;
}

// Whether a pointer event at the object stops there: it is shown, and
// neither it nor a smart object holding it lets events pass or repeat.
bool takesEvents(Evas_Object* obj)
{
	// Repeating is checked only on the object itself, but passing and freezing are checked on
	// every smart parent too, since either one on a holder stops the event from ending at any of
	// its members.
	if (!evas_object_visible_get(obj) || evas_object_repeat_events_get(obj))
		return false;
	for (Evas_Object* o = obj; o; o = evas_object_smart_parent_get(o)) {
		if (evas_object_pass_events_get(o) || evas_object_freeze_events_get(o))
			return false;
	}
	return true;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
	// The search resumes after the inserted text, so a replacement that contains `from` is not
	// searched again and cannot loop forever.
	for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
		text.replace(at, from.size(), to);
}

void visitTree(Evas_Object* obj, const std::function<void(Evas_Object*)>& visit)
{
	// Pre-order: a smart object is visited before its members, and plain objects end the descent.
	// EINA_LIST_FREE releases the member list as it goes through it.
	visit(obj);
	if (isLeaf(obj))
		return;
	Eina_List* members = evas_object_smart_members_get(obj);
	void* child;
	EINA_LIST_FREE(members, child)
	visitTree(static_cast<Evas_Object*>(child), visit);
}

} // namespace

std::string typeName(Evas_Object* obj)
{
	const char* name = evas_object_type_get(obj);
	// An object with no type yields an empty name, which matches none of the type checks. For
	// example, "Elm.Popup" becomes "elm_popup".
	std::string type(name ? name : "");
	for (char& c : type)
		c = c == '.' ? '_' : static_cast<char>(tolower(static_cast<unsigned char>(c)));
	return type;
}

bool isTextObject(Evas_Object* obj)
{
	std::string type = typeName(obj);
	// Both the short names and the "evas_"-prefixed forms are accepted, so either naming of the
	// same object kinds is recognised.
	return type == "text" || type == "textblock" || type == "evas_text" || type == "evas_textblock";
}

bool isLeaf(Evas_Object* obj)
{
	static const char* const leaves[] = {"rectangle", "image", "text", "textblock", "line", "polygon", "textgrid",
		"evas_rectangle", "evas_image", "evas_text", "evas_textblock", "evas_line", "evas_polygon"};
	std::string type = typeName(obj);
	return std::find(std::begin(leaves), std::end(leaves), type) != std::end(leaves);
}

bool isOverlay(Evas_Object* obj)
{
	// A popup or a notify counts as an overlay only while it blocks events. Context popups and
	// hovers always count.
	std::string type = typeName(obj);
	// A notice that lets taps through (a toast) hides nothing but itself.
	if (type == "elm_popup")
		return !elm_popup_allow_events_get(obj);
	if (type == "elm_notify")
		return !elm_notify_allow_events_get(obj);
	return type == "elm_ctxpopup" || type == "elm_hover";
}

Evas_Object* overlayOf(Evas_Object* obj)
{
	Evas_Object* outermost = nullptr;
	// The walk goes all the way up and keeps the last match, so the outermost overlay wins. For a
	// notify nested in a popup, the popup is returned.
	for (Evas_Object* o = obj; o; o = evas_object_smart_parent_get(o)) {
		if (isOverlay(o))
			outermost = o;
	}
	return outermost;
}

bool isShownWithAncestors(Evas_Object* obj)
{
	for (Evas_Object* o = obj; o; o = evas_object_smart_parent_get(o)) {
		if (!evas_object_visible_get(o))
			return false;
	}
	return true;
}

CanvasBox visiblePart(Evas_Object* obj, const CanvasBox& window)
{
	// Clipped to the window first. A fully transparent object, or any clipper in its chain that is
	// hidden or transparent, makes the result empty. Alpha starts at 255 in case the getter leaves
	// it unset. The loop stops early once nothing is left.
	CanvasBox r = intersect(geometryOf(obj), window);
	int alpha = 255;
	evas_object_color_get(obj, nullptr, nullptr, nullptr, &alpha);
	if (alpha == 0)
		return {};
	for (Evas_Object* clip = evas_object_clip_get(obj); clip && !r.empty(); clip = evas_object_clip_get(clip)) {
		evas_object_color_get(clip, nullptr, nullptr, nullptr, &alpha);
		if (!evas_object_visible_get(clip) || alpha == 0)
			return {};
		r = intersect(r, geometryOf(clip));
	}
	return r;
}

std::string plainText(Evas_Object* textObject)
{
	std::string type = typeName(textObject);
	std::string text;
	// Plain text objects are read directly. Textblocks have their markup turned into UTF-8 text,
	// which is freed after it is copied.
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

std::vector<DrawnText> drawnTexts(Evas_Object* win)
{
	std::vector<DrawnText> texts;
	if (!win)
		return texts;
	CanvasBox window = geometryOf(win);
	Evas* canvas = evas_object_evas_get(win);
	// Every top-level object of the whole canvas is walked, not only those under `win`; objects
	// outside the window drop out through the window box.
	for (Evas_Object* top = evas_object_bottom_get(canvas); top; top = evas_object_above_get(top)) {
		visitTree(top, [&](Evas_Object* obj) {
			if (!isTextObject(obj) || !isShownWithAncestors(obj))
				return;
			CanvasBox r = visiblePart(obj, window);
			if (r.empty())
				return;
			std::string text = plainText(obj);
			// Text made only of spaces, newlines and tabs is skipped.
			if (text.find_first_not_of(" \n\t") == std::string::npos)
				return;
			DrawnText drawn{obj, text, r.x, r.y, r.w, r.h, false};
			// Covered means the hit object lies in an overlay and that overlay is not the text's
			// own outermost one. A label under a popup: the hit is in the popup and the label has
			// no overlay, so it is covered. A label inside that popup: both resolve to the same
			// popup, so it is not covered. A hit outside any overlay never covers.
			Evas_Object* hit = objectAt(win, drawn.centreX(), drawn.centreY());
			Evas_Object* hitOverlay = hit ? overlayOf(hit) : nullptr;
			drawn.covered = hitOverlay && hitOverlay != overlayOf(obj);
			texts.push_back(std::move(drawn));
		});
	}
	// Sorted by top edge, then left edge. The stable sort keeps canvas order for texts with the
	// same position.
	std::stable_sort(texts.begin(), texts.end(), [](const DrawnText& a, const DrawnText& b) {
		return a.y != b.y ? a.y < b.y : a.x < b.x;
	});
	return texts;
}

Evas_Object* objectAt(Evas_Object* win, int x, int y)
{
	if (!win)
		return nullptr;
	// Objects that let events through (a toast's backdrop, a list's event
	// rectangle that repeats them) are not where a tap ends.
	Eina_List* under = evas_tree_objects_at_xy_get(evas_object_evas_get(win), nullptr, x, y);
	Evas_Object* hit = nullptr;
	// Takes the first object in the returned list that takesEvents accepts. The list is freed
	// whether or not anything matched.
	for (Eina_List* l = under; l && !hit; l = eina_list_next(l)) {
		auto* obj = static_cast<Evas_Object*>(eina_list_data_get(l));
		if (takesEvents(obj))
			hit = obj;
	}
	eina_list_free(under);
	return hit;
}

} // namespace ct::platform
