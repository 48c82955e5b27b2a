// The accessibility interface of the toolkit is part of its beta API.
#define EFL_BETA_API_SUPPORT
#define EFL_ACCESS_OBJECT_PROTECTED
#define EFL_ACCESS_VALUE_PROTECTED
#define EFL_ACCESS_COMPONENT_PROTECTED
#include "CtAccess.h"

#include "ContactsCommon.h"
#include "CtAccessReader.h"
#include "CtCommonTextUtil.h"
#include "WNaviframe.h"
#include "ui_extension.h"

#include <cstring>
#include <vector>

namespace {

// Classes the toolkit exports without a public header for them.
extern "C" const Efl_Class* elm_widget_item_class_get(void);

CtAccessNode boxOf(Eo* obj)
{
	CtAccessNode box;
	box.object = obj;
	if (efl_isa(obj, EFL_ACCESS_COMPONENT_MIXIN)) {
		Eina_Rect r = efl_access_component_extents_get(obj, EINA_FALSE);
		box.x = r.x, box.y = r.y, box.w = r.w, box.h = r.h;
	}
	return box;
}

bool within(const CtAccessNode& outer, int x, int y)
{
	return outer.w > 0 && outer.h > 0 && x >= outer.x && x < outer.x + outer.w && y >= outer.y && y < outer.y + outer.h;
}

Eina_List* toList(const std::vector<CtAccessNode>& nodes)
{
	Eina_List* list = nullptr;
	for (const CtAccessNode& node : nodes)
		list = eina_list_append(list, node.object);
	return list;
}

// A list's rows stay in their order; what the list made for a row (its
// buttons, which the toolkit keeps after all the rows) follows that row,
// as drawn within it. What lies in no row shown keeps its place at the end.
Eina_List* rowsWithTheirControls(std::vector<CtAccessNode>& rows, std::vector<CtAccessNode>& others)
{
	std::vector<CtAccessNode> ordered;
	for (const CtAccessNode& row : rows) {
		ordered.push_back(row);
		std::vector<CtAccessNode> inRow;
		for (CtAccessNode& other : others) {
			if (other.object && within(row, other.x + other.w / 2, other.y + other.h / 2)) {
				inRow.push_back(other);
				other.object = nullptr;
			}
		}
		for (CtAccessNode& node : CtAccessReader::drawnOrder(std::move(inRow)))
			ordered.push_back(node);
	}
	for (const CtAccessNode& other : others)
		if (other.object)
			ordered.push_back(other);
	return toList(ordered);
}

const char* const kReadAsDrawnKey = "ct.access.drawn";
const char* const kRowKey = "ct.access.row";

// The toolkit drops "visible" from a disabled row's states, so a screen
// reader would pass over a row greyed by power saving instead of reading it
// as disabled.
Efl_Access_State_Set shownWhenDisabled(const Eo* obj, void*)
{
	Efl_Access_State_Set states = efl_access_object_state_set_get(efl_super(obj, EFL_OBJECT_OVERRIDE_CLASS));
	if (STATE_TYPE_GET(states, EFL_ACCESS_STATE_TYPE_SHOWING))
		STATE_TYPE_SET(states, EFL_ACCESS_STATE_TYPE_VISIBLE);
	return states;
}

Eina_List* childrenAsDrawn(const Eo* obj, void*);

// A row is read as drawn too: the list hands it its contents in the order
// they were made, and one it remade (a picture renamed) comes last.
void readRowAsDrawn(Eo* row)
{
	if (efl_key_data_get(row, kRowKey))
		return;
	efl_key_data_set(row, kRowKey, row);
	EFL_OPS_DEFINE(ops, EFL_OBJECT_OP_FUNC(efl_access_object_state_set_get, shownWhenDisabled),
		EFL_OBJECT_OP_FUNC(efl_access_object_access_children_get, childrenAsDrawn));
	efl_object_override(row, &ops);
}

void readListsAsDrawn(Evas_Object* obj);

// Whether `obj` is on the screen now. What is not (a picture the list made
// for another text size and keeps hidden) has no place among the lines.
bool isDrawn(Eo* obj, const CtAccessNode& box)
{
	Efl_Access_State_Set states = efl_access_object_state_set_get(obj);
	return box.w > 0 && box.h > 0 && STATE_TYPE_GET(states, EFL_ACCESS_STATE_TYPE_VISIBLE) &&
		STATE_TYPE_GET(states, EFL_ACCESS_STATE_TYPE_SHOWING);
}

Eina_List* orderAsDrawn(Eina_List* children)
{
	std::vector<CtAccessNode> rows, others, hidden;
	void* child = nullptr;
	EINA_LIST_FREE(children, child) {
		Eo* eo = static_cast<Eo*>(child);
		CtAccessNode box = boxOf(eo);
		if (efl_isa(eo, elm_widget_item_class_get())) {
			readRowAsDrawn(eo);
			rows.push_back(box);
		} else {
			(isDrawn(eo, box) ? others : hidden).push_back(box);
		}
	}
	Eina_List* ordered = rows.empty() ? toList(CtAccessReader::drawnOrder(std::move(others)))
									  : rowsWithTheirControls(rows, others);
	for (const CtAccessNode& node : hidden)
		ordered = eina_list_append(ordered, node.object);
	return ordered;
}

Eina_List* childrenAsDrawn(const Eo* obj, void*)
{
	return orderAsDrawn(efl_access_object_access_children_get(efl_super(obj, EFL_OBJECT_OVERRIDE_CLASS)));
}

// A page's lists may be made after it is pushed (rows added as they are
// read): each is ordered too, the first time the page is read.
Eina_List* pageChildrenAsDrawn(const Eo* obj, void*)
{
	readListsAsDrawn(const_cast<Eo*>(obj));
	return childrenAsDrawn(obj, nullptr);
}

enum class Holder { Container, Page };

void readAsDrawn(Eo* obj, Holder holder)
{
	if (!obj || !efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN) || evas_object_data_get(obj, kReadAsDrawnKey))
		return;
	evas_object_data_set(obj, kReadAsDrawnKey, obj);
	if (holder == Holder::Container) {
		EFL_OPS_DEFINE(ops, EFL_OBJECT_OP_FUNC(efl_access_object_access_children_get, childrenAsDrawn));
		efl_object_override(obj, &ops);
	} else {
		EFL_OPS_DEFINE(ops, EFL_OBJECT_OP_FUNC(efl_access_object_access_children_get, pageChildrenAsDrawn));
		efl_object_override(obj, &ops);
	}
}

void readListsAsDrawn(Evas_Object* obj)
{
	if (!obj)
		return;
	const char* type = evas_object_type_get(obj);
	if (type && strcmp(type, "elm_genlist") == 0) {
		readAsDrawn(obj, Holder::Container);
		return;
	}
	if (!efl_isa(obj, EFL_CANVAS_GROUP_CLASS))
		return;
	Eina_List* members = evas_object_smart_members_get(obj);
	void* member = nullptr;
	EINA_LIST_FREE(members, member)
		readListsAsDrawn(static_cast<Evas_Object*>(member));
}

// The object that holds a pushed view's page with its title, just under the naviframe.
Evas_Object* pageOf(Elm_Object_Item* item)
{
	Evas_Object* naviframe = elm_object_item_widget_get(item);
	for (Evas_Object* obj = elm_object_item_content_get(item); obj; obj = evas_object_smart_parent_get(obj)) {
		if (evas_object_smart_parent_get(obj) == naviframe)
			return obj;
	}
	return nullptr;
}

// Every screen pushed: its title's back button reads "Back" in the language
// shown (not the title of the screen below), the title's buttons come before
// the page, and a list's buttons with their rows.
void onViewPushed(Elm_Object_Item* item)
{
	ctAccessNameId(elm_object_item_part_content_get(item, "elm.swallow.prev_btn"), "IDS_PB_ACCESS_BACK",
		CtAccessRole::Button);
	readAsDrawn(pageOf(item), Holder::Page);
}

void onClearButtonMade(Evas_Object* button)
{
	ctAccessNameId(button, "IDS_PB_ACCESS_CLEAR_TEXT", CtAccessRole::Button);
}

[[maybe_unused]] const bool kViewsNamed = [] {
	app_assist::WNaviframe::setAccessHook(onViewPushed);
	uxt_edit_field_set_clear_button_made_cb(onClearButtonMade);
	return true;
}();

Efl_Access_Role toolkitRole(CtAccessRole role)
{
	switch (role) {
	case CtAccessRole::Button: return EFL_ACCESS_ROLE_PUSH_BUTTON;
	case CtAccessRole::Toggle: return EFL_ACCESS_ROLE_TOGGLE_BUTTON;
	case CtAccessRole::Image: return EFL_ACCESS_ROLE_IMAGE;
	case CtAccessRole::Label: return EFL_ACCESS_ROLE_LABEL;
	case CtAccessRole::Entry: return EFL_ACCESS_ROLE_ENTRY;
	case CtAccessRole::MenuItem: return EFL_ACCESS_ROLE_MENU_ITEM;
	case CtAccessRole::PopupMenu: return EFL_ACCESS_ROLE_POPUP_MENU;
	case CtAccessRole::Notification: return EFL_ACCESS_ROLE_NOTIFICATION;
	case CtAccessRole::Heading: return EFL_ACCESS_ROLE_HEADING;
	case CtAccessRole::ComboBox: return EFL_ACCESS_ROLE_COMBO_BOX;
	case CtAccessRole::Keep: break;
	}
	return EFL_ACCESS_ROLE_INVALID;
}

void nameObject(Eo* obj, const std::string& name, CtAccessRole role)
{
	if (!obj || !efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		return;
	efl_access_object_i18n_name_set(obj, name.c_str());
	if (role != CtAccessRole::Keep)
		efl_access_object_role_set(obj, toolkitRole(role));
}

const char* const kSpinnerNamesKey = "ct.access.spinner.names";

struct SpinnerNames {
	int first;
	std::vector<std::string> names;
};

void spinnerNameGet(const Eo* obj, void*, double* value, const char** text)
{
	auto* spinner = const_cast<Eo*>(obj);
	double shown = elm_spinner_value_get(spinner);
	if (value)
		*value = shown;
	if (!text)
		return;
	*text = nullptr;
	auto* names = static_cast<SpinnerNames*>(evas_object_data_get(spinner, kSpinnerNamesKey));
	long index = names ? static_cast<long>(shown) - names->first : -1;
	if (index >= 0 && index < static_cast<long>(names->names.size()))
		*text = names->names[index].c_str();
}

void spinnerDelCb(void* data, Evas*, Evas_Object*, void*)
{
	delete static_cast<SpinnerNames*>(data);
}

Efl_Access_State_Set checkedStates(const Eo* obj, void*)
{
	Efl_Access_State_Set states = efl_access_object_state_set_get(efl_super(obj, EFL_OBJECT_OVERRIDE_CLASS));
	STATE_TYPE_SET(states, EFL_ACCESS_STATE_TYPE_CHECKED);
	return states;
}

// An entry of a context popup is read and activated through a button that
// nobody sees, laid over the entry: a finger still goes through it to the
// entry, a screen reader's "activate" (the button's own) chooses the entry.
struct EntryCover {
	Elm_Object_Item* entry;
	Evas_Object* track; // follows the entry's place; the entry owns it
};

void coverFollowCb(void* data, Evas*, Evas_Object* track, void*)
{
	auto* button = static_cast<Evas_Object*>(data);
	int x = 0, y = 0, w = 0, h = 0;
	evas_object_geometry_get(track, &x, &y, &w, &h);
	evas_object_move(button, x, y);
	evas_object_resize(button, w, h);
}

void coverClickedCb(void* data, Evas_Object*, void*)
{
	// The entry's track goes with the entry: without it there is nothing to choose.
	auto* cover = static_cast<EntryCover*>(data);
	if (cover->track)
		elm_list_item_selected_set(cover->entry, EINA_TRUE);
}

void coverTrackDelCb(void* data, Evas*, Evas_Object*, void*)
{
	static_cast<EntryCover*>(data)->track = nullptr;
}

void coverDelCb(void* data, Evas*, Evas_Object* button, void*)
{
	auto* cover = static_cast<EntryCover*>(data);
	if (cover->track) {
		evas_object_event_callback_del_full(cover->track, EVAS_CALLBACK_MOVE, coverFollowCb, button);
		evas_object_event_callback_del_full(cover->track, EVAS_CALLBACK_RESIZE, coverFollowCb, button);
		evas_object_event_callback_del_full(cover->track, EVAS_CALLBACK_DEL, coverTrackDelCb, cover);
	}
	delete cover;
}

void coverEntry(Evas_Object* ctxpopup, Elm_Object_Item* entry)
{
	Evas_Object* track = elm_object_item_track(entry);
	if (!track)
		return;
	Evas_Object* button = uxt_button_add(ctxpopup, "transparent");
	nameObject(button, ctAccessGetName(entry), CtAccessRole::MenuItem);
	efl_access_object_access_type_set(entry, EFL_ACCESS_TYPE_DISABLED);
	evas_object_pass_events_set(button, EINA_TRUE);
	elm_object_focus_allow_set(button, EINA_FALSE);
	evas_object_smart_member_add(button, ctxpopup);
	auto* cover = new EntryCover{entry, track};
	evas_object_smart_callback_add(button, "clicked", coverClickedCb, cover);
	evas_object_event_callback_add(button, EVAS_CALLBACK_DEL, coverDelCb, cover);
	evas_object_event_callback_add(track, EVAS_CALLBACK_DEL, coverTrackDelCb, cover);
	evas_object_event_callback_add(track, EVAS_CALLBACK_MOVE, coverFollowCb, button);
	evas_object_event_callback_add(track, EVAS_CALLBACK_RESIZE, coverFollowCb, button);
	coverFollowCb(button, nullptr, track, nullptr);
	evas_object_show(button);
}

} // namespace

void ctAccessActOnMenuEntries(Evas_Object* ctxpopup)
{
	if (!ctxpopup || !efl_isa(ctxpopup, EFL_ACCESS_OBJECT_MIXIN))
		return;
	// The popup's entries are the items of the list it holds.
	Eina_List* lists = efl_access_object_access_children_get(ctxpopup);
	void* list = nullptr;
	EINA_LIST_FREE(lists, list) {
		const char* type = evas_object_type_get(static_cast<Evas_Object*>(list));
		if (!type || strcmp(type, "elm_list") != 0)
			continue;
		Eina_List* entries = efl_access_object_access_children_get(static_cast<Eo*>(list));
		void* entry = nullptr;
		EINA_LIST_FREE(entries, entry)
			coverEntry(ctxpopup, static_cast<Elm_Object_Item*>(entry));
	}
}

void ctAccessName(Evas_Object* obj, const std::string& name, CtAccessRole role)
{
	nameObject(obj, name, role);
}

void ctAccessReadAsDrawn(Evas_Object* container)
{
	readAsDrawn(container, Holder::Container);
}

void ctAccessNameItem(Elm_Object_Item* item, const std::string& name, CtAccessRole role)
{
	nameObject(item, name, role);
}

void ctAccessNameId(Evas_Object* obj, const char* textId, CtAccessRole role)
{
	if (textId)
		nameObject(obj, ContactsCommon::translate(textId), role);
}

void ctAccessSetRole(Evas_Object* obj, CtAccessRole role)
{
	if (obj && role != CtAccessRole::Keep && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_role_set(obj, toolkitRole(role));
}

void ctAccessDescribe(Evas_Object* obj, const std::string& description)
{
	if (obj && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_description_set(obj, description.empty() ? nullptr : description.c_str());
}

void ctAccessHide(Evas_Object* obj)
{
	if (obj && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_access_type_set(obj, EFL_ACCESS_TYPE_DISABLED);
}

void ctAccessHideInside(Evas_Object* obj)
{
	if (!obj || !efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		return;
	Eina_List* children = efl_access_object_access_children_get(obj);
	void* child = nullptr;
	EINA_LIST_FREE(children, child)
		efl_access_object_access_type_set(static_cast<Eo*>(child), EFL_ACCESS_TYPE_DISABLED);
}

void ctAccessReadSpinnerNames(Evas_Object* spinner, int first, std::vector<std::string> names)
{
	if (!spinner || !efl_isa(spinner, EFL_ACCESS_VALUE_INTERFACE) || evas_object_data_get(spinner, kSpinnerNamesKey))
		return;
	auto* held = new SpinnerNames{first, std::move(names)};
	evas_object_data_set(spinner, kSpinnerNamesKey, held);
	evas_object_event_callback_add(spinner, EVAS_CALLBACK_DEL, spinnerDelCb, held);
	EFL_OPS_DEFINE(ops, EFL_OBJECT_OP_FUNC(efl_access_value_and_text_get, spinnerNameGet));
	efl_object_override(spinner, &ops);
}

void ctAccessNameOnIndicator(Evas_Object* obj, const std::string& name)
{
	if (!obj || !efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		return;
	efl_access_object_access_type_set(obj, EFL_ACCESS_TYPE_REGULAR);
	nameObject(obj, name, CtAccessRole::Image);
	EFL_OPS_DEFINE(ops, EFL_OBJECT_OP_FUNC(efl_access_object_state_set_get, checkedStates));
	efl_object_override(obj, &ops);
}

void ctAccessPassOver(Eo* item)
{
	if (item && efl_isa(item, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_access_type_set(item, EFL_ACCESS_TYPE_SKIPPED);
}

std::string ctAccessGetName(Eo* obj)
{
	const char* name = obj && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN) ? efl_access_object_i18n_name_get(obj) : nullptr;
	return name ? name : "";
}

std::string ctAccessText(const char* textId, const std::string& value)
{
	return ctCommonTranslateWithName(textId, value);
}

namespace {

const char* const kDrawnKey = "ct.access.drawn.control";

struct DrawnControl {
	std::string value;
	std::function<void()> activate;
};

void drawnDelCb(void* data, Evas*, Evas_Object*, void*)
{
	delete static_cast<DrawnControl*>(data);
}

DrawnControl* drawnOf(Eo* obj)
{
	if (!obj || !efl_isa(obj, EFL_CANVAS_OBJECT_CLASS))
		return nullptr;
	return static_cast<DrawnControl*>(evas_object_data_get(obj, kDrawnKey));
}

} // namespace

void ctAccessDrawnControl(Evas_Object* obj, const std::string& value, std::function<void()> activate)
{
	if (!obj)
		return;
	// Read itself, whatever its kind of widget passes over otherwise.
	if (activate && efl_isa(obj, EFL_ACCESS_OBJECT_MIXIN))
		efl_access_object_access_type_set(obj, EFL_ACCESS_TYPE_REGULAR);
	if (DrawnControl* old = drawnOf(obj)) {
		old->value = value;
		old->activate = std::move(activate);
		return;
	}
	auto* drawn = new DrawnControl{value, std::move(activate)};
	evas_object_data_set(obj, kDrawnKey, drawn);
	evas_object_event_callback_add(obj, EVAS_CALLBACK_DEL, drawnDelCb, drawn);
}

std::string ctAccessDrawnValue(Eo* obj)
{
	DrawnControl* drawn = drawnOf(obj);
	return drawn ? drawn->value : std::string();
}

bool ctAccessActivateDrawn(Eo* obj)
{
	DrawnControl* drawn = drawnOf(obj);
	if (!drawn || !drawn->activate)
		return false;
	// The activation may delete the drawn control, and this with it.
	std::function<void()> activate = drawn->activate;
	activate();
	return true;
}
