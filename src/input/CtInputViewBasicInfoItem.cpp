/*
 * The top row of the contact form: the name or its five parts, the phonetic name or its three
 * parts, the nickname, and the company with the job title, optionally beside the caller-id
 * picture. The constructor snapshots every field's text. Each keystroke writes the field back to
 * CtData, and the changed state is then worked out again against that snapshot. The expand buttons
 * and the delete buttons change which fields are shown, and the whole row is then rebuilt on an
 * idler. A rebuilt row lays out only the shown fields, and any pending focus group puts the cursor
 * into its first entry. A field may first be drawn, and its real entry is made only when it is
 * asked for. FieldSlot entries carry the row and the field into the C callbacks.
 */
#include "CtInputViewBasicInfoItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtDrawnButton.h"
#include "CtInputViewCallerIdPicture.h"
#include "CtInputViewDrawnField.h"
#include "CtEsuAgentMgr.h"

#include <app_preference.h>
#include <ui_extension.h>

#include <cstring>

namespace {

using Field = CtInputViewBasicInfoItem::Field;

// The guide text names the field; nameInput asks the keypad for name input without emoticons.
struct FieldInfo {
	const char* guideTextId;
	int maxChars;
	bool nameInput;
};

// Indexed by Field, so these rows must keep the enum's order, from NAME through JOB_TITLE.
const FieldInfo kFields[] = {
	{"IDS_PB_BODY_NAME", 5005, true},
	{"IDS_PB_BODY_TITLE_M_NAMEPREFIX", 1000, true},
	{"IDS_PB_OPT_FIRST_NAME", 1000, true},
	{"IDS_PB_BODY_MIDDLE_NAME_ABB", 1000, true},
	{"IDS_PB_BODY_LAST_NAME_ABB", 1000, true},
	{"IDS_PB_BODY_NAME_SUFFIX_ABB", 1000, true},
	{"IDS_PB_BODY_PHONETIC_NAME_ABB", 3002, true},
	{"IDS_PB_NPBODY_PHON_1ST_NAME_ABB", 1000, true},
	{"IDS_PB_NPBODY_PHON_MID_NAME_ABB", 1000, true},
	{"IDS_PB_NPBODY_PHON_LAST_NAME_ABB", 1000, true},
	{"IDS_PB_BODY_NICKNAME_ABB", 1000, false},
	{"IDS_PB_BODY_COMPANY_ABB", 1000, false},
	{"IDS_PB_BODY_JOB_TITLE_ABB", 1000, false},
};


// A null value from CtData becomes an empty string.
std::string text(const char* value)
{
	return value ? value : "";
}

} // namespace

CtInputViewBasicInfoItem::CtInputViewBasicInfoItem(std::shared_ptr<CtData> data, Evas_Object** nameEntrySlot,
		Callbacks callbacks, int launchType, Mode mode, bool withPicture)
	: m_data(std::move(data)), m_nameEntrySlot(nameEntrySlot), m_callbacks(std::move(callbacks)),
	  m_launchType(launchType), m_mode(mode), m_withPicture(withPicture)
{
	// m_slots give each field a fixed address that the entry and button callbacks can carry.
	for (int i = 0; i < FIELD_COUNT; ++i) {
		m_slots[i] = {this, static_cast<Field>(i)};
		m_initial[i] = __readField(static_cast<Field>(i));
		m_hasText[i] = !m_initial[i].empty();
	}
	// A group starts shown only when one of its fields already has text; an empty nickname, for
	// example, starts hidden.
	m_phoneticShown = groupHasText(PHONETIC_NAME);
	m_nicknameShown = groupHasText(NICKNAME);
	m_organisationShown = groupHasText(ORGANISATION);
}

CtInputViewBasicInfoItem::~CtInputViewBasicInfoItem()
{
	// The pending rebuild and focus timers both call into this row, so they are destroyed with it.
	app_assist::WUiTimer::destroy(m_refresh);
	app_assist::WUiTimer::destroy(m_focusTimer);
}

const char* CtInputViewBasicInfoItem::getGuideTextId(Field field)
{
	// field must be a valid Field below FIELD_COUNT; there is no range check.
	return kFields[field].guideTextId;
}

int CtInputViewBasicInfoItem::getMaxChars(Field field)
{
	return kFields[field].maxChars;
}

bool CtInputViewBasicInfoItem::isProfileSharingStorage() const
{
	const char* name = m_data->getAddressbookName();
	// Compared with the translated storage name, so the test follows the current language.
	return name && strcmp(name, translate("IDS_PB_MBODY_PROFILE_SHARING")) == 0;
}

bool CtInputViewBasicInfoItem::isEasySignUpStorage() const
{
	int book = CtEsuAgentMgr::getInstance()->getEasySignUpAddressBookId();
	// A negative id means there is no such address book, and the test is then false.
	return book >= 0 && book == m_data->getAddressbookId();
}

// The full name, the phonetic full name and the company come as strings from CtData; the other
// getters may return null, which text() turns into "".
std::string CtInputViewBasicInfoItem::__readField(Field field)
{
	switch (field) {
	case NAME: return m_data->getFullName();
	case PREFIX: return text(m_data->getPrefixName());
	case FIRST: return text(m_data->getFirstName());
	case MIDDLE: return text(m_data->getMiddleName());
	case LAST: return text(m_data->getLastName());
	case SUFFIX: return text(m_data->getSuffixName());
	case PHONETIC: return m_data->getPhoneticFullName();
	case PHONETIC_FIRST: return text(m_data->getPhoneticFirstName());
	case PHONETIC_MIDDLE: return text(m_data->getPhoneticMiddleName());
	case PHONETIC_LAST: return text(m_data->getPhoneticLastName());
	case NICKNAME_FIELD: return text(m_data->getNickname());
	case COMPANY: return m_data->getCompany();
	case JOB_TITLE: return text(m_data->getJobTitle());
	default: return std::string();
	}
}

void CtInputViewBasicInfoItem::__writeField(Field field, const char* value)
{
	switch (field) {
	case NAME:
		// The two full names are set only when the text differs from what CtData already gives, so
		// an event that carries the same text does not call the setter.
		if (m_data->getFullName() != value)
			m_data->setFullName(value);
		break;
	case PREFIX: m_data->setPrefixName(value); break;
	case FIRST: m_data->setFirstName(value); break;
	case MIDDLE: m_data->setMiddleName(value); break;
	case LAST: m_data->setLastName(value); break;
	case SUFFIX: m_data->setSuffixName(value); break;
	case PHONETIC:
		if (m_data->getPhoneticFullName() != value)
			m_data->setPhoneticFullName(value);
		break;
	case PHONETIC_FIRST: m_data->setPhoneticFirstName(value); break;
	case PHONETIC_MIDDLE: m_data->setPhoneticMiddleName(value); break;
	case PHONETIC_LAST: m_data->setPhoneticLastName(value); break;
	case NICKNAME_FIELD: m_data->setNickname(value); break;
	case COMPANY: m_data->setCompany(value); break;
	case JOB_TITLE: m_data->setJobTitle(value); break;
	default: break;
	}
}

bool CtInputViewBasicInfoItem::groupHasText(ITEM_DELETED group) const
{
	switch (group) {
	case PHONETIC_NAME:
		return m_hasText[PHONETIC] || m_hasText[PHONETIC_FIRST] || m_hasText[PHONETIC_MIDDLE] || m_hasText[PHONETIC_LAST];
	case NICKNAME: return m_hasText[NICKNAME_FIELD];
	case ORGANISATION: return m_hasText[COMPANY] || m_hasText[JOB_TITLE];
	}
	return false;
}

// The compact fields and their parts are never shown together: with the name collapsed only NAME
// is shown; when it is expanded, PREFIX through SUFFIX are shown instead. The phonetic fields also
// need m_phoneticShown.
bool CtInputViewBasicInfoItem::__isShown(Field field) const
{
	switch (field) {
	case NAME: return !m_nameExpanded;
	case PREFIX: case FIRST: case MIDDLE: case LAST: case SUFFIX: return m_nameExpanded;
	case PHONETIC: return m_phoneticShown && !m_phoneticExpanded;
	case PHONETIC_FIRST: case PHONETIC_MIDDLE: case PHONETIC_LAST: return m_phoneticShown && m_phoneticExpanded;
	case NICKNAME_FIELD: return m_nicknameShown;
	case COMPANY: case JOB_TITLE: return m_organisationShown;
	default: return false;
	}
}

bool CtInputViewBasicInfoItem::__compareWithOldVal(Field field, const std::string& value) const
{
	return value != m_initial[field];
}

bool CtInputViewBasicInfoItem::getIsChanged()
{
	// The base item's flag counts first; otherwise the row is changed only if a field's current
	// text differs from the snapshot taken at construction.
	if (CtInputViewGenlistItem::getIsChanged())
		return true;
	for (int i = 0; i < FIELD_COUNT; ++i)
		if (__compareWithOldVal(static_cast<Field>(i), __readField(static_cast<Field>(i))))
			return true;
	return false;
}

bool CtInputViewBasicInfoItem::getIsEmpty()
{
	// Only shown fields count: text kept only in a hidden field leaves the row empty.
	for (int i = 0; i < FIELD_COUNT; ++i)
		if (__isShown(static_cast<Field>(i)) && m_hasText[i])
			return false;
	return true;
}

Elm_Genlist_Item_Class* CtInputViewBasicInfoItem::getItemClassNew()
{
	const char* style;
	// Four styles in all: with or without the picture, and dimmed when the contact is in the easy
	// sign-up address book.
	bool dim = isEasySignUpStorage();
	if (m_withPicture)
		style = dim ? "baseinfo.image.contract.dim" : "baseinfo.image.contract";
	else
		style = dim ? "baseinfo.contract.dim" : "baseinfo.contract";
	return createItemClass(style);
}


Evas_Object* CtInputViewBasicInfoItem::getContent(Evas_Object* genlist, const char* part)
{
	// Made to measure the row, the fields and picture are shown as they are.
	if (strcmp(part, "elm.icon.1") == 0)
		return keepMeasured(genlist, part, __createFieldScroller(genlist));
	if (strcmp(part, "elm.icon") == 0 && m_withPicture)
		return keepMeasured(genlist, part, __createPicture(genlist));
	return nullptr;
}

Evas_Object* CtInputViewBasicInfoItem::__createFieldScroller(Evas_Object* genlist)
{
	// A list that manages its rows' focus hands it to a row's first field
	// whenever any field of the row takes it: a tap into the job title, or
	// Return in the first name, would type into the name. A scroller keeps
	// the focus among its own content; this one never scrolls and is as
	// tall as the fields.
	Evas_Object* scroller = elm_scroller_add(genlist);
	// Without edge shadows, that would fade while the row is first laid out.
	elm_object_style_set(scroller, "still");
	elm_scroller_policy_set(scroller, ELM_SCROLLER_POLICY_OFF, ELM_SCROLLER_POLICY_OFF);
	elm_scroller_content_min_limit(scroller, EINA_FALSE, EINA_TRUE);
	elm_scroller_bounce_set(scroller, EINA_FALSE, EINA_FALSE);
	elm_scroller_wheel_disabled_set(scroller, EINA_TRUE);
	elm_object_scroll_lock_x_set(scroller, EINA_TRUE);
	elm_object_scroll_lock_y_set(scroller, EINA_TRUE);
	evas_object_size_hint_weight_set(scroller, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(scroller, EVAS_HINT_FILL, EVAS_HINT_FILL);
	elm_object_content_set(scroller, __createFieldBox(scroller));
	evas_object_show(scroller);
	return scroller;
}

Evas_Object* CtInputViewBasicInfoItem::__createFieldBox(Evas_Object* parent)
{
	// As tall as the row when the fields need less, with them in its middle.
	Evas_Object* box = elm_box_add(parent);
	evas_object_size_hint_weight_set(box, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(box, EVAS_HINT_FILL, EVAS_HINT_FILL);
	// Fields are packed in Field order, which is also the order they appear in on screen.
	for (int i = 0; i < FIELD_COUNT; ++i)
		if (__isShown(static_cast<Field>(i)))
			__addField(box, static_cast<Field>(i));
	if (m_phoneticShown && m_phoneticExpanded)
		ctCommonInsertUsageLog("0041", nullptr);
	// Points the owner's slot at the first entry of the name, which is FIRST when expanded and
	// NAME otherwise; the slot is null while that field is still drawn.
	if (m_nameEntrySlot)
		*m_nameEntrySlot = m_entries[m_nameExpanded ? FIRST : NAME].get();

	if (m_focusGroup >= 0) {
		// The group's first entry takes the focus as soon as the row is in
		// the list (the toolkit focuses only what it has placed).
		app_assist::WUiTimer::destroy(m_focusTimer);
		m_focusTimer = app_assist::WUiTimer::addTimer(0.0, [this](void*) {
			__focusFirstOfGroup();
			return false;
		}, nullptr, box);
	} else if (m_data->getContactId() <= 0 && !m_keypadRaised) {
		bool hide = false;
		preference_get_boolean("hide_storage_popup", &hide);
		if ((hide || m_mayRaiseKeypad) && m_callbacks.showKeypad) {
			m_keypadRaised = true;
			m_callbacks.showKeypad();
		}
	}
	evas_object_show(box);
	return box;
}

void CtInputViewBasicInfoItem::__focusFirstOfGroup()
{
	// The default covers FOCUS_NAME: PREFIX heads the expanded name, NAME the collapsed one.
	Field first = NAME;
	switch (m_focusGroup) {
	case FOCUS_PHONETIC: first = m_phoneticExpanded ? PHONETIC_FIRST : PHONETIC; break;
	case FOCUS_NICKNAME: first = NICKNAME_FIELD; break;
	case FOCUS_ORGANISATION: first = COMPANY; break;
	default: first = m_nameExpanded ? PREFIX : NAME; break;
	}
	// The group is cleared before focusing, so later rebuilds do not take the focus again.
	__dropFocus();
	if (Evas_Object* entry = getFieldEntry(first)) {
		elm_object_focus_set(entry, EINA_TRUE);
		elm_entry_cursor_end_set(entry);
	}
}

void CtInputViewBasicInfoItem::__addField(Evas_Object* box, Field field)
{
	// Example: the profile-sharing storage without the picture gives NAME the group
	// "baseinfo_sub_layout_esu/side".
	bool esu = isProfileSharingStorage() && (field == NAME || field == PHONETIC);
	// Beside the picture a field's name stands over it; without the picture
	// it takes the type column of the rows under the block.
	std::string group = esu ? "baseinfo_sub_layout_esu" : "baseinfo_sub_layout";
	if (!m_withPicture)
		group += "/side";
	Evas_Object* layout = ctCommonCreateLayout(box, "contacts/contacts.edj", group.c_str());
	WPRET_M(!layout, "ctCommonCreateLayout() is fail");
	elm_object_domain_translatable_part_text_set(layout, "elm.text", "contacts", kFields[field].guideTextId);
	// The field carries the same name: the label is not read a second time.
	ctAccessPassOver(layout);
	// The slot, not the layout, carries the field, so the click handler knows which entry to
	// focus.
	elm_layout_signal_callback_add(layout, "mouse,clicked,1", "elm.text", __labelClickedCb, &m_slots[field]);
	evas_object_size_hint_weight_set(layout, EVAS_HINT_EXPAND, 0.0);
	evas_object_size_hint_align_set(layout, EVAS_HINT_FILL, 0.0);
	// Drawn fields put off making the real entry until it is needed.
	Evas_Object* editField = __drawsField(field) ? __createDrawnField(layout, field) : __createEditField(layout, field);
	elm_object_part_content_set(layout, "elm.icon.1", editField);
	if (Evas_Object* button = __createFieldButton(layout, field))
		elm_object_part_content_set(layout, "elm.icon.2", button);
	elm_box_pack_end(box, layout);
	evas_object_show(layout);
}

bool CtInputViewBasicInfoItem::__drawsField(Field field) const
{
	// A new contact's name gets its entry when the form gives it the keypad.
	return CtInputViewDrawnField::isOn() && !__isReadOnly(field);
}

bool CtInputViewBasicInfoItem::__isReadOnly(Field field) const
{
	// In the profile-sharing storage, the name, the phonetic full name and PREFIX through SUFFIX
	// cannot be edited; the range test relies on the enum order.
	return isProfileSharingStorage() && (field == NAME || field == PHONETIC || (field >= PREFIX && field <= SUFFIX));
}

Evas_Object* CtInputViewBasicInfoItem::__createDrawnField(Evas_Object* parent, Field field)
{
	// The drawn look shows the current text, with the translated guide text.
	CtInputViewDrawnField::Look look{__readField(field), nullptr, translate(kFields[field].guideTextId)};
	Evas_Object* holder = CtInputViewDrawnField::create(parent, look,
			[this, field](Evas_Object* holderParent) { return __createEditField(holderParent, field); });
	// If the drawn field cannot be made, a real entry is used straight away.
	if (!holder)
		return __createEditField(parent, field);
	m_drawn[field].watch(holder);
	return holder;
}

Evas_Object* CtInputViewBasicInfoItem::__createEditField(Evas_Object* parent, Field field)
{
	// Named over or beside it, the field needs no placeholder saying the same.
	Evas_Object* editField = createEditField(parent, nullptr, false, kFields[field].maxChars);
	WPRET_VM(!editField, nullptr, "createEditField() failed");
	Evas_Object* entry = uxt_edit_field_layout_get_entry(editField);
	ctAccessNameId(entry, kFields[field].guideTextId, CtAccessRole::Entry);
	// Only the name and phonetic fields get the name keypad; the nickname and organisation fields
	// keep the default.
	if (kFields[field].nameInput)
		elm_entry_input_panel_imdata_set(entry, "type=name&action=disable_emoticons",
				strlen("type=name&action=disable_emoticons"));
	std::string value = __readField(field);
	if (!value.empty())
		setEntryText(entry, value.c_str());
	if (__isReadOnly(field)) {
		elm_entry_editable_set(entry, EINA_FALSE);
		elm_object_disabled_set(entry, EINA_TRUE);
	}
	// Pre-edit text counts too, so a word still being composed already updates the data and the
	// changed state.
	for (const char* signal : {"changed", "preedit,changed"})
		evas_object_smart_callback_add(entry, signal, __entryChangedCb, &m_slots[field]);
	evas_object_smart_callback_add(entry, "activated", __entryActivatedCb, &m_slots[field]);
	// When the entry is deleted, the owner's slot is cleared if it still points at it, so it never
	// keeps a deleted object.
	m_entries[field].watch(entry, [this, entry] {
		if (m_nameEntrySlot && *m_nameEntrySlot == entry)
			*m_nameEntrySlot = nullptr;
	});
	if (m_nameEntrySlot && field == (m_nameExpanded ? FIRST : NAME))
		*m_nameEntrySlot = entry;
	return editField;
}

Evas_Object* CtInputViewBasicInfoItem::getNameEntry()
{
	return getFieldEntry(m_nameExpanded ? FIRST : NAME);
}

Evas_Object* CtInputViewBasicInfoItem::getFieldEntry(Field field)
{
	// A drawn field is turned into its real entry here; the factory lambda from __createDrawnField
	// runs __createEditField, which fills m_entries.
	if (!m_entries[field] && m_drawn[field])
		CtInputViewDrawnField::makeEntry(m_drawn[field].get());
	return m_entries[field].get();
}

Evas_Object* CtInputViewBasicInfoItem::__createFieldButton(Evas_Object* parent, Field field)
{
	const char* icon = nullptr;
	// The collapsed NAME and PHONETIC fields carry the button that expands them; PREFIX and
	// PHONETIC_FIRST, the first of each expanded group, carry the one that collapses it.
	if (field == NAME || field == PHONETIC)
		icon = "core_icon_expand_close.png";
	else if (field == PREFIX || field == PHONETIC_FIRST)
		icon = "core_icon_expand_open.png";
	else if (field == NICKNAME_FIELD || field == COMPANY) {
		Evas_Object* button = ctCommonCreateDeleteImage(parent, __fieldButtonClickedCb, &m_slots[field]);
		const char* label =
			translate(field == COMPANY ? "IDS_PB_BODY_COMPANY_ABB" : "IDS_PB_BODY_NICKNAME_ABB");
		ctAccessName(button, ctAccessText("IDS_PB_ACCESS_DELETE_PS", label), CtAccessRole::Button);
		return button;
	}
	if (!icon)
		return nullptr;
	Evas_Object* button = CtDrawnButton::create(parent, "arrow_btn_with_swallow", __fieldButtonClickedCb, &m_slots[field]);
	WPRET_VM(!button, nullptr, "CtDrawnButton::create() failed");
	Evas_Object* image = ctCommonCreateImage(button, "contacts/image_layout.edj", icon, "A03O004");
	CtDrawnButton::setIcon(button, image);
	ctAccessHide(image);
	ctAccessNameId(button, "IDS_PB_ACCESS_SHOW_MORE_NAME_FIELDS", CtAccessRole::Button);
	return button;
}

Evas_Object* CtInputViewBasicInfoItem::__createPicture(Evas_Object* genlist)
{
	// The picture cannot be tapped for a caller-id launch or in the easy sign-up storage.
	bool touchable = m_launchType != kCallerIdLaunchType && !isEasySignUpStorage();
	return CtInputViewCallerIdPicture::create(genlist, m_data->getImagePath(), m_data->getFullName(), touchable,
		__defaultImageClickedCb, this);
}

void CtInputViewBasicInfoItem::__entryTextChanged(Field field, Evas_Object* entry)
{
	std::string value = getEntryUtf8(entry);
	// Nothing is done when the text matches CtData and the has-text flag already agrees with it.
	if (value == __readField(field) && m_hasText[field] == !value.empty())
		return;
	__writeField(field, value.c_str());
	m_hasText[field] = !value.empty();
	// Changed is what the fields hold now: a field typed into and emptied again is not.
	setIsChanged(false);
	// The base getIsChanged returns true whenever the flag is set, so the flag is cleared first.
	// Example: typing "A" and then deleting it gives the snapshot's text again, so the row is not
	// changed.
	setIsChanged(getIsChanged());
	if (m_callbacks.changed)
		m_callbacks.changed();
	if (field == NAME && m_callbacks.nameChanged)
		m_callbacks.nameChanged(entry);
	// Only NAME through SUFFIX change the picture's name, and the test relies on the enum order.
	if (m_withPicture && field <= SUFFIX)
		CtInputViewCallerIdPicture::rename(elm_object_item_part_content_get(getElmObjectItem(), "elm.icon"),
			m_data->getImagePath(), m_data->getFullName());
}

void CtInputViewBasicInfoItem::toggleNameExpanded()
{
	// Profile-sharing names cannot be expanded or collapsed.
	if (isProfileSharingStorage())
		return;
	m_nameExpanded = !m_nameExpanded;
	setFocusGroup(FOCUS_NAME);
	__scheduleRefresh();
}

void CtInputViewBasicInfoItem::togglePhoneticExpanded()
{
	if (isProfileSharingStorage())
		return;
	m_phoneticExpanded = !m_phoneticExpanded;
	setFocusGroup(FOCUS_PHONETIC);
	__scheduleRefresh();
}

void CtInputViewBasicInfoItem::setFocusGroup(FocusGroup group)
{
	m_focusGroup = group;
	Elm_Object_Item* item = getElmObjectItem();
	// Any press on the list drops the pending focus group; with no list item there is nothing to
	// watch.
	m_listPresses.watch(item ? elm_object_item_widget_get(item) : nullptr);
	m_listPresses.listen(EVAS_CALLBACK_MOUSE_DOWN, [this](void*) { __dropFocus(); });
}

void CtInputViewBasicInfoItem::__dropFocus()
{
	m_focusGroup = -1;
	app_assist::WUiTimer::destroy(m_focusTimer);
	m_listPresses.reset();
}

// A field the person taps while the rebuilt row is still on its way keeps
// the focus: the group's first entry does not take it afterwards.
void CtInputViewBasicInfoItem::removeGroup(ITEM_DELETED group)
{
	// The group is hidden, its data emptied (for the phonetic name only its three parts are
	// written) and all of its has-text flags cleared, and the row is then rebuilt.
	switch (group) {
	case PHONETIC_NAME:
		m_phoneticShown = false;
		for (Field field : {PHONETIC_FIRST, PHONETIC_MIDDLE, PHONETIC_LAST})
			__writeField(field, "");
		for (Field field : {PHONETIC, PHONETIC_FIRST, PHONETIC_MIDDLE, PHONETIC_LAST})
			m_hasText[field] = false;
		break;
	case NICKNAME:
		m_nicknameShown = false;
		__writeField(NICKNAME_FIELD, "");
		m_hasText[NICKNAME_FIELD] = false;
		break;
	case ORGANISATION:
		m_organisationShown = false;
		for (Field field : {COMPANY, JOB_TITLE}) {
			__writeField(field, "");
			m_hasText[field] = false;
		}
		break;
	}
	__scheduleRefresh();
}

void CtInputViewBasicInfoItem::refreshFields()
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_M(!item, "getElmObjectItem() is NULL");
	// The whole row is made again: the list measures a row's height only then.
	forgetMeasured();
	elm_genlist_item_update(item);
}

void CtInputViewBasicInfoItem::refreshPicture()
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_M(!item, "getElmObjectItem() is NULL");
	forgetMeasured();
	// Only the picture part is made again; the fields are kept.
	elm_genlist_item_fields_update(item, "elm.icon", ELM_GENLIST_ITEM_FIELD_CONTENT);
}

void CtInputViewBasicInfoItem::__scheduleRefresh()
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_M(!item, "getElmObjectItem() is NULL");
	// The pressed button is part of what the refresh deletes: rebuild after its callback.
	app_assist::WUiTimer::destroy(m_refresh);
	m_refresh = app_assist::WUiTimer::addIdler([this](void*) {
		refreshFields();
		return false;
	}, nullptr, elm_object_item_widget_get(item));
}

void CtInputViewBasicInfoItem::__entryChangedCb(void* data, Evas_Object* obj, void*)
{
	auto* slot = static_cast<FieldSlot*>(data);
	slot->row->__entryTextChanged(slot->field, obj);
}

void CtInputViewBasicInfoItem::__entryActivatedCb(void* data, Evas_Object* obj, void*)
{
	auto* slot = static_cast<FieldSlot*>(data);
	if (slot->row->m_callbacks.activated)
		slot->row->m_callbacks.activated(obj, slot->row->getElmObjectItem());
}

void CtInputViewBasicInfoItem::__fieldButtonClickedCb(void* data, Evas_Object*, void*)
{
	auto* slot = static_cast<FieldSlot*>(data);
	CtInputViewBasicInfoItem* row = slot->row;
	switch (slot->field) {
	// NAME and PREFIX carry the name's button, PHONETIC and PHONETIC_FIRST the phonetic one.
	case NAME: case PREFIX: row->toggleNameExpanded(); break;
	case PHONETIC: case PHONETIC_FIRST: row->togglePhoneticExpanded(); break;
	case NICKNAME_FIELD:
		// Deleting a group goes through the owner, which decides whether to call removeGroup.
		if (row->m_callbacks.groupDeleted)
			row->m_callbacks.groupDeleted(NICKNAME);
		break;
	case COMPANY:
		if (row->m_callbacks.groupDeleted)
			row->m_callbacks.groupDeleted(ORGANISATION);
		break;
	default: break;
	}
}

// A tap on a field's name goes to its entry, as a tap on the field.
void CtInputViewBasicInfoItem::__labelClickedCb(void* data, Evas_Object*, const char*, const char*)
{
	auto* slot = static_cast<FieldSlot*>(data);
	Evas_Object* entry = slot->row->getFieldEntry(slot->field);
	// A read-only entry is disabled and takes no focus; a drawn field gets its real entry first.
	if (entry && !elm_object_disabled_get(entry)) {
		elm_object_focus_set(entry, EINA_TRUE);
		elm_entry_cursor_end_set(entry);
	}
}

void CtInputViewBasicInfoItem::__defaultImageClickedCb(void* data, Evas_Object* obj, const char*, const char*)
{
	auto* row = static_cast<CtInputViewBasicInfoItem*>(data);
	// The picture cannot be touched in caller-id mode, but the tap is still checked here and
	// ignored.
	if (row->m_launchType == kCallerIdLaunchType) {
		WDEBUG("Set image as ug.");
		return;
	}
	elm_object_signal_emit(obj, "play,sound", "");
	if (row->m_callbacks.pictureClicked)
		row->m_callbacks.pictureClicked();
}
