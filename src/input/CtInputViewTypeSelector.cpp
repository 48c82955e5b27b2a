/*
 * Gives each input row a type selector that costs little until used. create() swallows a themed
 * drawing of the hoversel's button into the layout, and the first tap or screen-reader activation
 * goes through __open(), which builds the real hoversel, swaps it in and opens its menu. The
 * object is found from its layout through a data key and deleted from the layout's DEL callback,
 * so it lives as long as the layout. The menu is filled once, with m_values kept parallel to its
 * items; a pick is only recorded by __selectedCb and handed to the row's handler in __dismissedCb.
 */
#include "CtInputViewTypeSelector.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"

namespace {

// Data key under which the layout carries its selector; of() reads it back.
const char* const kSelectorKey = "ct_type_selector";
const char* const kSwallow = "elm.swallow.content";

// Read as the type it shows, and that a tap opens the list of types.
void nameAsComboBox(Evas_Object* obj, const std::string& label)
{
	// Used for the drawing; the hoversel gets its role and description directly in
	// __createHoversel.
	ctAccessName(obj, label, CtAccessRole::ComboBox);
	ctAccessDescribe(obj, ContactsCommon::translate("IDS_PB_ACCESS_OPENS_LIST"));
}

} // namespace

CtInputViewTypeSelector::CtInputViewTypeSelector(Evas_Object* layout, Evas_Object* hoverParent, std::string label,
		ChoicesProvider choices, SelectedHandler selected)
	: m_layout(layout), m_hoverParent(hoverParent), m_label(std::move(label)), m_choices(std::move(choices)),
	  m_selected(std::move(selected))
{
}

// The hoversel's DEL callback is removed first, since it writes into this object, which is being
// deleted.
CtInputViewTypeSelector::~CtInputViewTypeSelector()
{
	if (m_hoversel)
		evas_object_event_callback_del_full(m_hoversel, EVAS_CALLBACK_DEL, __hoverselDelCb, this);
	// Once replaced by the hoversel, the drawing is kept hidden beside it:
	// it was tapped in its own callback.
	if (m_drawingDropped)
		evas_object_del(m_drawing);
}

// Null for a null layout and for any layout that never had a selector attached.
CtInputViewTypeSelector* CtInputViewTypeSelector::of(Evas_Object* layout)
{
	return layout ? static_cast<CtInputViewTypeSelector*>(evas_object_data_get(layout, kSelectorKey)) : nullptr;
}

Evas_Object* CtInputViewTypeSelector::create(Evas_Object* parent, Evas_Object* hoverParent, const std::string& label,
		ChoicesProvider choices, SelectedHandler selected)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, "contacts/detail_layout.edj", "input/number/type");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	auto* self = new CtInputViewTypeSelector(layout, hoverParent, label, std::move(choices), std::move(selected));
	// Ownership passes to the layout: its DEL callback deletes the object.
	evas_object_data_set(layout, kSelectorKey, self);
	evas_object_event_callback_add(layout, EVAS_CALLBACK_DEL, __layoutDelCb, self);
	self->m_drawing = self->__createDrawing();
	// Without the themed drawing the hoversel is made at once, so the row still has a working
	// selector.
	if (!self->m_drawing)
		self->m_hoversel = self->__createHoversel();
	elm_object_part_content_set(layout, kSwallow, self->m_drawing ? self->m_drawing : self->m_hoversel);
	return layout;
}

// The hoversel's button as its theme draws it, without the widget.
Evas_Object* CtInputViewTypeSelector::__createDrawing()
{
	// A theme failure returns null, and create() then falls back to a real hoversel.
	Evas_Object* drawing = elm_layout_add(m_layout);
	if (!drawing || !elm_layout_theme_set(drawing, "button", "base", "hoversel_vertical/default")) {
		WERROR("no type selector theme");
		if (drawing)
			evas_object_del(drawing);
		return nullptr;
	}
	elm_object_part_text_set(drawing, "elm.text", m_label.c_str());
	elm_layout_signal_emit(drawing, "elm,state,text,visible", "elm");
	elm_layout_signal_callback_add(drawing, "elm,action,click", "elm", __drawingClickedCb, this);
	nameAsComboBox(drawing, m_label);
	// Lets a screen reader activate the drawing the way a tap does.
	ctAccessDrawnControl(drawing, std::string(), [this] { __open(); });
	evas_object_show(drawing);
	return drawing;
}

Evas_Object* CtInputViewTypeSelector::__createHoversel()
{
	Evas_Object* hoversel = elm_hoversel_add(m_layout);
	// A tap opens the list; the keyboard focus stays with the row's entry,
	// which the list would otherwise hand to the first focusable widget of
	// the row the person tapped into.
	elm_object_focus_allow_set(hoversel, EINA_FALSE);
	elm_hoversel_hover_parent_set(hoversel, m_hoverParent);
	// A vertical menu, with auto update off so a pick does not overwrite the label; the row sets
	// the label through setLabel().
	elm_hoversel_horizontal_set(hoversel, EINA_FALSE);
	elm_hoversel_auto_update_set(hoversel, EINA_FALSE);
	elm_object_text_set(hoversel, m_label.c_str());
	// A selector disabled while it was only drawn is made disabled here too.
	elm_object_disabled_set(hoversel, m_disabled);
	ctAccessSetRole(hoversel, CtAccessRole::ComboBox);
	ctAccessDescribe(hoversel, ContactsCommon::translate("IDS_PB_ACCESS_OPENS_LIST"));
	// Clearing m_hoversel when the widget dies keeps the setters and the destructor off a dead
	// object.
	evas_object_event_callback_add(hoversel, EVAS_CALLBACK_DEL, __hoverselDelCb, this);
	evas_object_smart_callback_add(hoversel, "clicked", __clickedCb, this);
	evas_object_smart_callback_add(hoversel, "selected", __selectedCb, this);
	evas_object_smart_callback_add(hoversel, "dismissed", __dismissedCb, this);
	evas_object_show(hoversel);
	return hoversel;
}

bool CtInputViewTypeSelector::rebind(Evas_Object* layout, const std::string& label, ChoicesProvider choices,
		SelectedHandler selected)
{
	CtInputViewTypeSelector* self = of(layout);
	// Only a drawing that was never tapped can move to another row: once the hoversel exists, its
	// menu has been built from the old choices. Since __fill runs only with a hoversel, m_values
	// is still empty here.
	if (!self || self->m_hoversel || !self->m_drawing || self->m_drawingDropped)
		return false;
	self->m_choices = std::move(choices);
	self->m_selected = std::move(selected);
	setLabel(layout, label);
	return true;
}

Evas_Object* CtInputViewTypeSelector::getHoversel(Evas_Object* layout)
{
	CtInputViewTypeSelector* self = of(layout);
	return self ? self->m_hoversel : nullptr;
}

void CtInputViewTypeSelector::setLabel(Evas_Object* layout, const std::string& label)
{
	CtInputViewTypeSelector* self = of(layout);
	WPRET_M(!self, "not a type selector");
	self->m_label = label;
	// m_label is kept too, so a hoversel made later starts with the current label.
	if (self->m_hoversel)
		elm_object_text_set(self->m_hoversel, label.c_str());
	else if (self->m_drawing) {
		elm_object_part_text_set(self->m_drawing, "elm.text", label.c_str());
		nameAsComboBox(self->m_drawing, label);
	}
}

void CtInputViewTypeSelector::setDisabled(Evas_Object* layout, bool disabled)
{
	CtInputViewTypeSelector* self = of(layout);
	WPRET_M(!self, "not a type selector");
	self->m_disabled = disabled;
	if (self->m_hoversel)
		elm_object_disabled_set(self->m_hoversel, disabled);
	else if (self->m_drawing)
		elm_object_disabled_set(self->m_drawing, disabled); // __open() refuses while disabled
}

void CtInputViewTypeSelector::__open()
{
	if (m_disabled)
		return;
	// First open only: the hoversel takes the drawing's place. If it cannot be made, the drawing
	// stays and nothing opens.
	if (!m_hoversel) {
		m_hoversel = __createHoversel();
		WPRET_M(!m_hoversel, "elm_hoversel_add() failed");
		__dropDrawing();
		elm_object_part_content_set(m_layout, kSwallow, m_hoversel);
		// The menu opens under the hoversel: it needs its place first.
		edje_object_calc_force(elm_layout_edje_get(m_layout));
	}
	__fill();
	elm_hoversel_hover_begin(m_hoversel);
}

void CtInputViewTypeSelector::__dropDrawing()
{
	// Runs once; the drawing stays alive, hidden, until the destructor deletes it.
	if (!m_drawing || m_drawingDropped)
		return;
	elm_object_part_content_unset(m_layout, kSwallow);
	evas_object_hide(m_drawing);
	m_drawingDropped = true;
}

void CtInputViewTypeSelector::__fill()
{
	// The menu is built once per selector, whether it is reached from __open or from the
	// hoversel's clicked signal; later changes in the provided choices do not reach it.
	if (m_filled)
		return;
	m_filled = true;
	for (const Choice& choice : m_choices()) {
		Elm_Object_Item* item =
			elm_hoversel_item_add(m_hoversel, choice.label.c_str(), nullptr, ELM_ICON_NONE, nullptr, nullptr);
		ctAccessNameItem(item, choice.label, CtAccessRole::MenuItem);
		// m_values[i] is the value of the i-th menu item, which __selectedCb relies on.
		m_values.push_back(choice.value);
	}
}

void CtInputViewTypeSelector::__drawingClickedCb(void* data, Evas_Object*, const char*, const char*)
{
	static_cast<CtInputViewTypeSelector*>(data)->__open();
}

void CtInputViewTypeSelector::__clickedCb(void* data, Evas_Object*, void*)
{
	// A tap on an existing hoversel opens its menu by itself; the menu only needs its items first.
	static_cast<CtInputViewTypeSelector*>(data)->__fill();
}

void CtInputViewTypeSelector::__selectedCb(void* data, Evas_Object* obj, void* eventInfo)
{
	auto* self = static_cast<CtInputViewTypeSelector*>(data);
	int index = 0;
	const Eina_List* node;
	void* item;
	// Finds the position of the picked item; for example, the third item gives index 2, which maps
	// to m_values[2]. An item not in the list leaves index at the item count, which the check
	// below rejects.
	EINA_LIST_FOREACH(elm_hoversel_items_get(obj), node, item) {
		if (item == eventInfo)
			break;
		++index;
	}
	WPRET_M(index >= static_cast<int>(self->m_values.size()), "item is NULL");
	self->m_chosen = index;
}

void CtInputViewTypeSelector::__dismissedCb(void* data, Evas_Object*, void*)
{
	// The choice is acted on once the list has closed: closing gives the
	// keyboard focus back to where it was, which would take it from a
	// popup the choice opened.
	auto* self = static_cast<CtInputViewTypeSelector*>(data);
	int chosen = self->m_chosen;
	// Cleared before the handler runs, so a later dismiss without a pick does nothing.
	self->m_chosen = -1;
	if (chosen >= 0 && self->m_selected)
		self->m_selected(self->m_values[chosen]);
}

void CtInputViewTypeSelector::__hoverselDelCb(void* data, Evas*, Evas_Object*, void*)
{
	static_cast<CtInputViewTypeSelector*>(data)->m_hoversel = nullptr;
}

void CtInputViewTypeSelector::__layoutDelCb(void* data, Evas*, Evas_Object*, void*)
{
	// The layout is the selector's only owner; nothing else deletes it.
	delete static_cast<CtInputViewTypeSelector*>(data);
}
