// The accessibility interface of the toolkit is part of its beta API.
#define EFL_BETA_API_SUPPORT
#define EFL_ACCESS_OBJECT_PROTECTED
#define EFL_ACCESS_COMPONENT_PROTECTED
#define EFL_ACCESS_VALUE_PROTECTED
#define EFL_ACCESS_ACTION_PROTECTED
#include "CtAccessReader.h"

#include "CtAccess.h"

#include "CtCommonTextUtil.h"

#include <Elementary.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

// Classes the toolkit exports without a public header for them.
extern "C" {
const Efl_Class* elm_entry_class_get(void);
const Efl_Class* elm_widget_item_class_get(void);
}

namespace {

struct Walked {
	CtAccessNode node;
	bool reads = false;             // a screen reader stops here
	std::vector<Walked> children;
};

bool hasState(Efl_Access_State_Set states, Efl_Access_State_Type type)
{
	return STATE_TYPE_GET(states, type) != 0;
}

bool isLayoutRole(int role)
{
	return role == EFL_ACCESS_ROLE_FILLER || role == EFL_ACCESS_ROLE_PANEL;
}

// Objects that only group others: a screen reader passes through them.
bool isGroupingRole(int role)
{
	switch (role) {
	case EFL_ACCESS_ROLE_INVALID:
	case EFL_ACCESS_ROLE_APPLICATION:
	case EFL_ACCESS_ROLE_WINDOW:
	case EFL_ACCESS_ROLE_FILLER:
	case EFL_ACCESS_ROLE_REDUNDANT_OBJECT:
	case EFL_ACCESS_ROLE_UNKNOWN:
	case EFL_ACCESS_ROLE_LIST:
	case EFL_ACCESS_ROLE_TREE_TABLE:
	case EFL_ACCESS_ROLE_SCROLL_PANE:
	case EFL_ACCESS_ROLE_SCROLL_BAR:
	case EFL_ACCESS_ROLE_PANEL:
	case EFL_ACCESS_ROLE_PAGE_TAB_LIST:
	case EFL_ACCESS_ROLE_LAYERED_PANE:
	case EFL_ACCESS_ROLE_VIEWPORT:
		return true;
	default:
		return false;
	}
}

bool isActionableRole(int role)
{
	switch (role) {
	case EFL_ACCESS_ROLE_PUSH_BUTTON:
	case EFL_ACCESS_ROLE_TOGGLE_BUTTON:
	case EFL_ACCESS_ROLE_CHECK_BOX:
	case EFL_ACCESS_ROLE_RADIO_BUTTON:
	case EFL_ACCESS_ROLE_CHECK_MENU_ITEM:
	case EFL_ACCESS_ROLE_RADIO_MENU_ITEM:
	case EFL_ACCESS_ROLE_MENU_ITEM:
	case EFL_ACCESS_ROLE_LIST_ITEM:
	case EFL_ACCESS_ROLE_ENTRY:
	case EFL_ACCESS_ROLE_PASSWORD_TEXT:
	case EFL_ACCESS_ROLE_COMBO_BOX:
	case EFL_ACCESS_ROLE_LINK:
	case EFL_ACCESS_ROLE_SLIDER:
	case EFL_ACCESS_ROLE_SPIN_BUTTON:
	case EFL_ACCESS_ROLE_DATE_EDITOR:
		return true;
	default:
		return false;
	}
}

bool isCheckableRole(int role)
{
	return role == EFL_ACCESS_ROLE_TOGGLE_BUTTON || role == EFL_ACCESS_ROLE_CHECK_BOX ||
		role == EFL_ACCESS_ROLE_RADIO_BUTTON || role == EFL_ACCESS_ROLE_CHECK_MENU_ITEM ||
		role == EFL_ACCESS_ROLE_RADIO_MENU_ITEM;
}

bool isModalRole(int role)
{
	return role == EFL_ACCESS_ROLE_DIALOG || role == EFL_ACCESS_ROLE_POPUP_MENU || role == EFL_ACCESS_ROLE_ALERT;
}

// What an entry holds, or the value a spinner shows ("December").
std::string shownValue(Eo* obj)
{
	if (efl_isa(obj, EFL_ACCESS_VALUE_INTERFACE)) {
		double number = 0;
		const char* text = nullptr;
		efl_access_value_and_text_get(obj, &number, &text);
		return text && *text ? text : std::to_string(static_cast<long long>(number));
	}
	if (!efl_isa(obj, elm_entry_class_get()))
		return ctAccessDrawnValue(obj);
	std::unique_ptr<char, decltype(&free)> text(ctCommonMarkupToUtf8(elm_entry_entry_get(obj)), free);
	return text ? text.get() : "";
}

CtAccessNode describe(Eo* obj)
{
	CtAccessNode node;
	node.object = obj;
	node.role = efl_access_object_role_get(obj);
	const char* roleName = efl_access_object_role_name_get(obj);
	node.roleName = roleName ? roleName : "";
	const char* name = efl_access_object_i18n_name_get(obj);
	node.name = name ? name : "";
	const char* description = efl_access_object_description_get(obj);
	node.description = description ? description : "";
	node.value = shownValue(obj);
	Efl_Access_State_Set states = efl_access_object_state_set_get(obj);
	node.actionable = isActionableRole(node.role);
	// An indicator that is on (a favourite's star) has a state, not a role, to say so.
	node.checkable = isCheckableRole(node.role) || hasState(states, EFL_ACCESS_STATE_TYPE_CHECKED);
	node.checked = hasState(states, EFL_ACCESS_STATE_TYPE_CHECKED);
	node.enabled = hasState(states, EFL_ACCESS_STATE_TYPE_ENABLED);
	node.modal = isModalRole(node.role);
	if (efl_isa(obj, EFL_ACCESS_COMPONENT_MIXIN)) {
		Eina_Rect r = efl_access_component_extents_get(obj, EINA_FALSE);
		node.x = r.x, node.y = r.y, node.w = r.w, node.h = r.h;
	}
	return node;
}

// What a person can see of `obj`: its box cut by every clipper above it
// (a list hides the rows it scrolled away, and contents of rows it has not
// laid out yet, behind its own clipper).
Eina_Rectangle seenArea(Eo* obj, const CtAccessNode& node)
{
	Eina_Rectangle area;
	EINA_RECTANGLE_SET(&area, node.x, node.y, node.w, node.h);
	if (efl_isa(obj, elm_widget_item_class_get()))
		return area;
	for (Evas_Object* clip = evas_object_clip_get(obj); clip; clip = evas_object_clip_get(clip)) {
		Eina_Rectangle clipArea;
		evas_object_geometry_get(clip, &clipArea.x, &clipArea.y, &clipArea.w, &clipArea.h);
		if (!eina_rectangle_intersection(&area, &clipArea))
			return Eina_Rectangle{0, 0, 0, 0};
	}
	return area;
}

bool isShown(Eo* obj, const CtAccessNode& node)
{
	Efl_Access_State_Set states = efl_access_object_state_set_get(obj);
	if (!hasState(states, EFL_ACCESS_STATE_TYPE_VISIBLE))
		return false;
	// A menu has no size of its own: what it shows is its list.
	if (node.modal)
		return true;
	if (!hasState(states, EFL_ACCESS_STATE_TYPE_SHOWING) || node.w <= 0 || node.h <= 0)
		return false;
	Eina_Rectangle seen = seenArea(obj, node);
	return seen.w > 0 && seen.h > 0;
}

// Whether two objects stand on one line: each one's middle lies within the
// other's height.
bool sameLine(const CtAccessNode& a, const CtAccessNode& b)
{
	int ac = a.y + a.h / 2, bc = b.y + b.h / 2;
	return ac >= b.y && ac < b.y + b.h && bc >= a.y && bc < a.y + a.h;
}

void sortByLines(std::vector<CtAccessNode>& nodes)
{
	std::stable_sort(nodes.begin(), nodes.end(), [](const CtAccessNode& a, const CtAccessNode& b) { return a.y < b.y; });
	std::vector<CtAccessNode> sorted;
	sorted.reserve(nodes.size());
	for (size_t first = 0; first < nodes.size();) {
		size_t end = first + 1;
		while (end < nodes.size() && sameLine(nodes[first], nodes[end]))
			++end;
		std::stable_sort(nodes.begin() + first, nodes.begin() + end,
			[](const CtAccessNode& a, const CtAccessNode& b) { return a.x < b.x; });
		for (size_t i = first; i < end; ++i)
			sorted.push_back(std::move(nodes[i]));
		first = end;
	}
	nodes = std::move(sorted);
}

// `inOpenList`: a choice of a list opened from its selector. The toolkit
// counts those as showing only where they overlap the selector itself.
bool walk(Eo* obj, Walked& out, bool inOpenList = false)
{
	Efl_Access_Type type = efl_access_object_access_type_get(obj);
	if (type == EFL_ACCESS_TYPE_DISABLED)
		return false;
	out.node = describe(obj);
	bool visible = hasState(efl_access_object_state_set_get(obj), EFL_ACCESS_STATE_TYPE_VISIBLE);
	bool shown = inOpenList ? visible && out.node.w > 0 && out.node.h > 0 : isShown(obj, out.node);
	if (!shown && !efl_isa(obj, EFL_UI_WIN_CLASS))
		return false;
	Eina_Rectangle seen = seenArea(obj, out.node);
	out.node.seenX = seen.x, out.node.seenY = seen.y, out.node.seenW = seen.w, out.node.seenH = seen.h;
	// A layout that only groups others is passed through, unless it carries
	// a text of its own (a heading, a line of explanation).
	bool grouping = isGroupingRole(out.node.role);
	out.reads = type == EFL_ACCESS_TYPE_REGULAR && (!grouping || (!out.node.name.empty() && isLayoutRole(out.node.role)));
	// A page without a title, or a popup's frame without a text, says
	// nothing: what is inside is read.
	bool frame = out.node.role == EFL_ACCESS_ROLE_PAGE_TAB || out.node.role == EFL_ACCESS_ROLE_NOTIFICATION;
	if (frame && out.node.name.empty())
		out.reads = false;
	Eina_List* children = efl_access_object_access_children_get(obj);
	void* child = nullptr;
	EINA_LIST_FREE(children, child) {
		Walked walked;
		if (walk(static_cast<Eo*>(child), walked, out.node.role == EFL_ACCESS_ROLE_COMBO_BOX))
			out.children.push_back(std::move(walked));
	}
	return true;
}

// A list that opened from its selector (a hoversel's types) holds the
// reading order as a menu does, until a type is chosen.
bool isOpenList(const Walked& w)
{
	return w.node.role == EFL_ACCESS_ROLE_COMBO_BOX && !w.children.empty();
}

const Walked* topmostModal(const Walked& w)
{
	const Walked* found = (w.node.modal || isOpenList(w)) && w.reads ? &w : nullptr;
	for (const Walked& child : w.children)
		if (const Walked* inChild = topmostModal(child))
			found = inChild;
	return found;
}

void flatten(const Walked& w, std::vector<CtAccessNode>& out)
{
	if (w.reads)
		out.push_back(w.node);
	for (const Walked& child : w.children)
		flatten(child, out);
}

// A text of several lines on one ("10117 Berlin, Germany" for a line break).
std::string oneLine(const std::string& text)
{
	std::string out;
	for (char c : text) {
		if (c == '\n')
			out += ", ";
		else if (c != '\r')
			out += c;
	}
	return out;
}

} // namespace

std::string CtAccessNode::line() const
{
	std::string text = roleName + ": " + oneLine(name);
	if (!value.empty())
		text += ", \"" + oneLine(value) + "\"";
	if (!description.empty())
		text += "; " + oneLine(description);
	if (checkable)
		text += checked ? ", checked" : ", not checked";
	if (!enabled)
		text += " (disabled)";
	return text;
}

std::vector<CtAccessNode> CtAccessReader::read(Evas_Object* win)
{
	std::vector<CtAccessNode> nodes;
	Walked root;
	if (!win || !walk(win, root))
		return nodes;
	// An open popup or menu is announced first, then what it holds.
	const Walked* modal = topmostModal(root);
	const Walked& from = modal ? *modal : root;
	for (const Walked& child : from.children)
		flatten(child, nodes);
	if (from.reads) {
		CtAccessNode holder = from.node;
		holder.modal = modal != nullptr;
		nodes.insert(nodes.begin(), holder);
	}
	return nodes;
}

std::vector<CtAccessNode> CtAccessReader::drawnOrder(std::vector<CtAccessNode> nodes)
{
	sortByLines(nodes);
	return nodes;
}

bool CtAccessReader::activate(const CtAccessNode& node)
{
	Eo* obj = node.object;
	if (ctAccessActivateDrawn(obj))
		return true;
	if (!obj || !efl_isa(obj, EFL_ACCESS_ACTION_MIXIN))
		return false;
	for (int id = 0; const char* name = efl_access_action_name_get(obj, id); ++id) {
		if (strcmp(name, "activate") == 0)
			return efl_access_action_do(obj, id);
	}
	return false;
}

std::string CtAccessReader::readAloud(Evas_Object* win)
{
	std::string text;
	for (const CtAccessNode& node : read(win))
		text += node.line() + "\n";
	return text;
}
