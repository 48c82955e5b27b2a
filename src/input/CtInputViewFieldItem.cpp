#include "CtInputViewFieldItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtInputDataTypeCustomPopup.h"
#include "CtInputViewDrawnField.h"

#include <ui_extension.h>

#include <cstring>

namespace {

// The list settles its own focus when it realizes a row; the entry takes it after that.
const double kFocusDelay = 0.1;

// What a part made by a field row is, and which row it serves now: the list
// may give a part to another row (see reuseContent).
const char* const kKindKey = "ct_part_kind";
const char* const kOwnerKey = "ct_part_row";
const char kDrawnField[] = "drawn field";
const char kTypeSelector[] = "type selector";
const char kDeleteMark[] = "delete mark";

Evas_Object* tagPart(Evas_Object* part, const char* kind, const void* row)
{
	if (part) {
		evas_object_data_set(part, kKindKey, kind);
		evas_object_data_set(part, kOwnerKey, row);
	}
	return part;
}

bool isPartOfKind(Evas_Object* part, const char* kind)
{
	return evas_object_data_get(part, kKindKey) == kind;
}

} // namespace

CtInputViewFieldItem::CtInputViewFieldItem(std::shared_ptr<CtData> data, contacts_record_h record, int addKind,
		CtInputViewItemCallbacks callbacks, const char* initialText)
	: CtInputViewGenlistItem(initialText), m_data(std::move(data)), m_record(record), m_addKind(addKind),
	  m_callbacks(std::move(callbacks))
{
	updateChangedState(initialText);
}

CtInputViewFieldItem::~CtInputViewFieldItem()
{
	app_assist::WUiTimer::destroy(m_fitIdler);
	// A custom-label popup still open would write into a dead row.
	if (auto popup = m_customPopup.lock())
		popup->destroy();
}

bool CtInputViewFieldItem::isProfileSharingStorage() const
{
	const char* name = m_data ? m_data->getAddressbookName() : nullptr;
	return name && strcmp(name, translate("IDS_PB_MBODY_PROFILE_SHARING")) == 0;
}

void CtInputViewFieldItem::addCurrentCustomChoice(std::vector<CtInputViewTypeSelector::Choice>& choices,
		unsigned int typeProperty, unsigned int labelProperty, int customType)
{
	if (m_data->getDataType(m_record, typeProperty) != customType)
		return;
	const char* label = m_data->getDataTypeCustom(m_record, labelProperty);
	if (label && *label)
		choices.push_back({label, -1});
}

Evas_Object* CtInputViewFieldItem::getContent(Evas_Object* genlist, const char* part)
{
	EntryTraits traits = getEntryTraits();
	if (strcmp(part, "elm.icon.entry") == 0)
		return __createEntry(genlist);
	if (strcmp(part, "elm.icon.1") == 0)
		return hasTypes() ? __createSelector(genlist) : __createLabel(genlist, traits.guideTextId);
	if (traits.deletePart && strcmp(part, traits.deletePart) == 0) {
		if (isProfileSharingStorage())
			return nullptr;
		Evas_Object* button = ctCommonCreateDeleteImage(genlist, __deleteClickedCb, this);
		ctAccessName(button, __deleteName(), CtAccessRole::Button);
		return tagPart(button, kDeleteMark, this);
	}
	return getExtraContent(genlist, part);
}

// The list measures a row by making its parts and makes them again to show
// it: a field still only drawn, a type selector not yet opened and a delete
// mark are given to the next row as they are, told whose they are now.
Evas_Object* CtInputViewFieldItem::reuseContent(Evas_Object*, const char* part, Evas_Object* old)
{
	EntryTraits traits = getEntryTraits();
	if (strcmp(part, "elm.icon.entry") == 0) {
		if (!isPartOfKind(old, kDrawnField) || !__drawsEntry(traits))
			return nullptr;
		m_lastText = readText();
		if (!CtInputViewDrawnField::rebind(old, __drawnLook(traits), __drawnMaker(), __drawnRemaker()))
			return nullptr;
		m_drawnField.watch(old);
		return tagPart(old, kDrawnField, this);
	}
	if (strcmp(part, "elm.icon.1") == 0) {
		if (!hasTypes() || !isPartOfKind(old, kTypeSelector) ||
				!CtInputViewTypeSelector::rebind(old, getTypeLabel(), __typeChoices(), __typeSelected()))
			return nullptr;
		CtInputViewTypeSelector::setDisabled(old, isProfileSharingStorage());
		m_typeSelector.watch(old);
		return tagPart(old, kTypeSelector, this);
	}
	if (traits.deletePart && strcmp(part, traits.deletePart) == 0) {
		if (isProfileSharingStorage() || !isPartOfKind(old, kDeleteMark) ||
				!ctCommonRebindDeleteImage(old, __deleteClickedCb, this))
			return nullptr;
		ctAccessName(old, __deleteName());
		return tagPart(old, kDeleteMark, this);
	}
	return nullptr;
}

// A part this row watches, unless the list has given it to another row since.
Evas_Object* CtInputViewFieldItem::__own(const CtObjectWatch& part) const
{
	Evas_Object* obj = part.get();
	return obj && evas_object_data_get(obj, kOwnerKey) == this ? obj : nullptr;
}

Evas_Object* CtInputViewFieldItem::getHoverselObj()
{
	return CtInputViewTypeSelector::getHoversel(__own(m_typeSelector));
}

// "Delete Phone number +44 7700 900777": what the button deletes.
std::string CtInputViewFieldItem::__deleteName()
{
	const char* label = getEntryTraits().guideTextId;
	std::string what = label ? translate(label) : std::string();
	std::string text = readText();
	if (!text.empty())
		what += what.empty() ? text : " " + text;
	return ctAccessText("IDS_PB_ACCESS_DELETE_PS", what);
}

Evas_Object* CtInputViewFieldItem::getEntry()
{
	if (Evas_Object* drawn = m_entry ? nullptr : __own(m_drawnField))
		CtInputViewDrawnField::makeEntry(drawn);
	return m_entry.get();
}

bool CtInputViewFieldItem::focusEntry()
{
	if (m_entry && !m_entryInDrawing) {
		if (elm_object_disabled_get(m_entry.get()))
			return false;
		CtInputViewDrawnField::focusAt(m_entry.get(), std::nullopt);
		return true;
	}
	if (!__own(m_drawnField))
		return false;
	__remakeAsEntry(std::nullopt);
	return true;
}

bool CtInputViewFieldItem::hasEntry() const
{
	return m_entry || __own(m_drawnField);
}

bool CtInputViewFieldItem::__drawsEntry(const EntryTraits& traits) const
{
	bool focusOnShow = traits.focusAddKind && m_addKind == traits.focusAddKind && !m_focusedOnShow;
	return CtInputViewDrawnField::isOn() && !m_used && !traits.multiline && !focusOnShow && !isProfileSharingStorage();
}

// The list gives the focus only to a field it made with the row: the row
// is made again, its field taking the focus once made.
Evas_Object* CtInputViewFieldItem::__remakeAsEntry(std::optional<CtInputViewDrawnField::Tap> tap)
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_VM(!item, nullptr, "item is NULL");
	m_used = true;
	m_entryInDrawing = false;
	m_focusOnMake = true;
	m_tapToMake = tap;
	elm_genlist_item_update(item);
	return nullptr;
}

Evas_Object* CtInputViewFieldItem::__createEntry(Evas_Object* genlist)
{
	EntryTraits traits = getEntryTraits();
	if (!__drawsEntry(traits))
		return __createEditField(genlist);
	m_lastText = readText();
	Evas_Object* holder = CtInputViewDrawnField::create(genlist, __drawnLook(traits), __drawnMaker(), __drawnRemaker());
	if (!holder)
		return __createEditField(genlist);
	m_drawnField.watch(holder);
	return tagPart(holder, kDrawnField, this);
}

CtInputViewDrawnField::Look CtInputViewFieldItem::__drawnLook(const EntryTraits& traits) const
{
	// Named beside it, or by its placeholder: read with the same name either way.
	const char* nameId = traits.guideTextId;
	return {m_lastText, hasTypes() ? traits.guideTextId : nullptr, nameId ? translate(nameId) : std::string()};
}

CtInputViewDrawnField::Maker CtInputViewFieldItem::__drawnMaker()
{
	return [this](Evas_Object* parent) {
		m_entryInDrawing = true;
		return __createEditField(parent);
	};
}

CtInputViewDrawnField::Remake CtInputViewFieldItem::__drawnRemaker()
{
	return [this](std::optional<CtInputViewDrawnField::Tap> tap) { return __remakeAsEntry(tap); };
}

Evas_Object* CtInputViewFieldItem::__createEditField(Evas_Object* genlist)
{
	EntryTraits traits = getEntryTraits();
	// A field named beside it needs no placeholder saying the same.
	Evas_Object* field = createEditField(genlist, hasTypes() ? traits.guideTextId : nullptr, traits.multiline,
			traits.maxChars);
	WPRET_VM(!field, nullptr, "layout is NULL");
	Evas_Object* entry = uxt_edit_field_layout_get_entry(field);
	if (!hasTypes() && traits.guideTextId)
		ctAccessNameId(entry, traits.guideTextId, CtAccessRole::Entry);
	elm_entry_input_panel_layout_set(entry, traits.panelLayout);
	m_lastText = readText();
	if (!m_lastText.empty())
		setEntryText(entry, m_lastText.c_str());
	if (isProfileSharingStorage()) {
		elm_entry_editable_set(entry, EINA_FALSE);
		elm_object_disabled_set(entry, EINA_TRUE);
	}
	for (const char* signal : {"changed", "preedit,changed"})
		evas_object_smart_callback_add(entry, signal, __entryChangedCb, this);
	if (traits.passesReturnKey)
		evas_object_smart_callback_add(entry, "activated", __entryActivatedCb, this);
	evas_object_smart_callback_add(entry, "focused", __entryFocusedCb, this);
	if (traits.focusAddKind && m_addKind == traits.focusAddKind && !m_focusedOnShow) {
		// The field is shown as soon as it is made: focus it once the row is on screen.
		app_assist::WUiTimer::addTimer(kFocusDelay, [this, entry](void*) {
			__focusOnFirstShow(entry);
			return false;
		}, nullptr, entry);
	}
	m_entry.watch(entry);
	if (m_focusOnMake) {
		// The list settles its own focus when it makes a row; the entry takes it after that.
		m_focusOnMake = false;
		std::optional<CtInputViewDrawnField::Tap> tap = m_tapToMake;
		app_assist::WUiTimer::addIdler([entry, tap](void*) {
			CtInputViewDrawnField::focusAt(entry, tap);
			return false;
		}, nullptr, entry);
	}
	return traits.multiline ? __watchTextHeight(genlist, field, entry) : field;
}

Evas_Object* CtInputViewFieldItem::__watchTextHeight(Evas_Object* genlist, Evas_Object* field, Evas_Object* entry)
{
	// Beside the field, a strut as tall as the text was when the row was
	// last made again: the field itself asks for less until it is laid out.
	Evas_Object* holder = elm_box_add(genlist);
	elm_box_horizontal_set(holder, EINA_TRUE);
	evas_object_size_hint_weight_set(holder, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(holder, EVAS_HINT_FILL, EVAS_HINT_FILL);
	Evas_Object* strut = evas_object_rectangle_add(evas_object_evas_get(genlist));
	evas_object_color_set(strut, 0, 0, 0, 0);
	evas_object_size_hint_min_set(strut, 0, m_fittedHeight);
	elm_box_pack_end(holder, field);
	elm_box_pack_end(holder, strut);
	evas_object_show(strut);
	evas_object_show(holder);
	m_field = field;
	if (m_cursorAfterFit >= 0) {
		elm_object_focus_set(entry, EINA_TRUE);
		elm_entry_cursor_pos_set(entry, m_cursorAfterFit);
		m_cursorAfterFit = -1;
	}
	evas_object_smart_callback_add(entry, "changed", [](void* data, Evas_Object*, void*) {
		static_cast<CtInputViewFieldItem*>(data)->__fitRowToText();
	}, this);
	evas_object_event_callback_add(field, EVAS_CALLBACK_RESIZE, [](void* data, Evas*, Evas_Object*, void*) {
		static_cast<CtInputViewFieldItem*>(data)->__fitRowToText();
	}, this);
	return holder;
}

void CtInputViewFieldItem::__fitRowToText()
{
	Elm_Object_Item* item = getElmObjectItem();
	if (!item || app_assist::WUiTimer::isAlive(m_fitIdler))
		return;
	m_fitIdler = app_assist::WUiTimer::addIdler([this](void*) {
		__onFitCheck();
		return false;
	}, nullptr, elm_object_item_widget_get(item));
}

void CtInputViewFieldItem::__onFitCheck()
{
	Elm_Object_Item* item = getElmObjectItem();
	Evas_Object* holder = m_field ? elm_object_parent_widget_get(m_field) : nullptr;
	Evas_Object* row = holder ? evas_object_smart_parent_get(holder) : nullptr;
	if (!item || !m_entry || !row)
		return;
	elm_entry_calc_force(m_entry.get());
	evas_object_smart_calculate(m_field);
	// The room between the top of the entry's part and the row's bottom
	// padding; a field taller than its minimum overflows the row.
	Evas_Coord needed = 0, top = 0, bottom = 0;
	evas_object_size_hint_min_get(m_field, nullptr, &needed);
	edje_object_part_geometry_get(row, getEntryPartName(), nullptr, &top, nullptr, nullptr);
	edje_object_part_geometry_get(row, "pad.b", nullptr, &bottom, nullptr, nullptr);
	Evas_Coord room = bottom - top;
	if (room <= 0)
		return;
	// Taller: made again at the height the text needs. Shorter: made again
	// at its own height; a text still taller than that grows it once more.
	if (needed > room && needed > m_fittedHeight)
		m_fittedHeight = needed;
	else if (m_fittedHeight > 0 && needed < m_fittedHeight)
		m_fittedHeight = 0;
	else
		return;
	m_cursorAfterFit = elm_object_focus_get(m_entry.get()) ? elm_entry_cursor_pos_get(m_entry.get()) : -1;
	elm_genlist_item_update(item);
	ctCommonRemeasureGenlist(elm_object_item_widget_get(item));
}

Evas_Object* CtInputViewFieldItem::__createSelector(Evas_Object* genlist)
{
	Evas_Object* layout =
		CtInputViewTypeSelector::create(genlist, genlist, getTypeLabel(), __typeChoices(), __typeSelected());
	WPRET_VM(!layout, nullptr, "layout is NULL");
	if (isProfileSharingStorage())
		CtInputViewTypeSelector::setDisabled(layout, true);
	m_typeSelector.watch(layout);
	return tagPart(layout, kTypeSelector, this);
}

CtInputViewTypeSelector::ChoicesProvider CtInputViewFieldItem::__typeChoices()
{
	return [this] { return getTypeChoices(); };
}

CtInputViewTypeSelector::SelectedHandler CtInputViewFieldItem::__typeSelected()
{
	return [this](int value) { selectType(value); };
}

// A row without a type to choose names its field where the others show
// their type; a tap on the name goes to the entry, as a tap on the field.
Evas_Object* CtInputViewFieldItem::__createLabel(Evas_Object* genlist, const char* labelId)
{
	Evas_Object* layout = ctCommonCreateLayout(genlist, "contacts/detail_layout.edj", "input/field/label");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	elm_object_domain_translatable_part_text_set(layout, "elm.text", "contacts", labelId);
	elm_layout_signal_callback_add(layout, "mouse,clicked,1", "elm.text", __labelClickedCb, this);
	// The entry is named the same: a screen reader reads the name once, with the field.
	ctAccessHide(layout);
	return layout;
}

void CtInputViewFieldItem::__labelClickedCb(void* data, Evas_Object*, const char*, const char*)
{
	static_cast<CtInputViewFieldItem*>(data)->focusEntry();
}

void CtInputViewFieldItem::notifyChanged()
{
	if (m_callbacks.changed)
		m_callbacks.changed();
}

void CtInputViewFieldItem::onTextChanged(Evas_Object* entry)
{
	std::string text = getEntryUtf8(entry);
	if (text == m_lastText)
		return;
	m_lastText = text;
	writeText(text.c_str());
	updateChangedState(text.c_str());
	renameDeleteButton();
	notifyChanged();
}

void CtInputViewFieldItem::renameDeleteButton()
{
	const char* part = getEntryTraits().deletePart;
	Elm_Object_Item* item = getElmObjectItem();
	if (part && item)
		ctAccessName(elm_object_item_part_content_get(item, part), __deleteName());
}

void CtInputViewFieldItem::selectType(int value)
{
	int type = mapChoiceToType(value);
	if (value < 0)
		return; // the current custom label: nothing changes
	if (type == getCustomType()) {
		__openCustomPopup();
		return;
	}
	setIsChanged(true);
	writeType(type, nullptr);
	if (Evas_Object* selector = __own(m_typeSelector))
		CtInputViewTypeSelector::setLabel(selector, getTypeLabel());
	focusEntry();
	notifyChanged();
}

void CtInputViewFieldItem::setCustomType(const char* label)
{
	WPRET_M(!label || !*label, "label is NULL");
	setIsChanged(true);
	writeType(getCustomType(), label);
	if (Evas_Object* selector = __own(m_typeSelector))
		CtInputViewTypeSelector::setLabel(selector, getTypeLabel());
	notifyChanged();
}

void CtInputViewFieldItem::__openCustomPopup()
{
	app_assist::WControl* view = getAttachedView();
	WPRET_M(!view, "view is NULL");
	auto* popup = new CtInputDataTypeCustomPopup();
	popup->setResultCallback([this](const char* label) { setCustomType(label); });
	view->attachPopup(popup);
	m_customPopup = popup->getWeakPtr();
}

void CtInputViewFieldItem::deleteRow()
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_M(!item, "item is NULL");
	updateChangedState(nullptr);
	if (m_callbacks.deleted)
		m_callbacks.deleted(item, getIsChanged(), m_record);
	elm_object_item_del(item); // deletes this row
}

void CtInputViewFieldItem::showGuideWhenEmpty(Evas_Object* entry)
{
	if (isEntryEmpty(entry))
		elm_object_signal_emit(entry, "elm,state,guide,enabled", "elm");
}

void CtInputViewFieldItem::__entryChangedCb(void* data, Evas_Object* obj, void*)
{
	static_cast<CtInputViewFieldItem*>(data)->onTextChanged(obj);
}

void CtInputViewFieldItem::__entryActivatedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtInputViewFieldItem*>(data);
	if (self->m_callbacks.activated)
		self->m_callbacks.activated(obj, self->getElmObjectItem());
}

void CtInputViewFieldItem::__entryFocusedCb(void* data, Evas_Object* obj, void*)
{
	auto* self = static_cast<CtInputViewFieldItem*>(data);
	evas_object_smart_callback_del_full(obj, "focused", __entryFocusedCb, data);
	if (self->m_callbacks.focus)
		self->m_callbacks.focus(true);
}

void CtInputViewFieldItem::__focusOnFirstShow(Evas_Object* entry)
{
	if (m_focusedOnShow)
		return;
	m_focusedOnShow = true;
	if (m_callbacks.focus)
		m_callbacks.focus(false);
	elm_object_focus_set(entry, EINA_TRUE);
}

void CtInputViewFieldItem::__deleteClickedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewFieldItem*>(data)->deleteRow();
}
