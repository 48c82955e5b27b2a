/*
 * Builds and drives one dated-event row of the contact edit list: a date button, a type selector
 * and a delete button, each made by getContent for its genlist part. Tapping the date opens a
 * popup whose CtDatePicker starts on popupStartDate of the stored yyyymmdd value. Set writes the
 * calendar type, the leap month and the picked date back through CtData, then refreshes the button
 * text. Type choices write through setEventType, keep the birthday flag shared with the other
 * event rows in step, and queue the owner's typesChanged on an idler. Popups and the picker are
 * held only weakly, and the destructor destroys any popup still open.
 */
#include "CtInputViewEventItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtDatePicker.h"
#include "CtDrawnButton.h"
#include "CtInputDataTypeCustomPopup.h"
#include "WPopup.h"

#include <ui_extension.h>
#include <vconf.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The earliest year the popup opens on; older or missing years are raised to it in popupStartDate.
const int kFirstShownYear = 1902;

std::string readVconf(const char* key)
{
	// The returned string is freed here, and a null result becomes an empty string, so callers
	// only compare text.
	char* value = vconf_get_str(key);
	std::string out(value ? value : "");
	free(value);
	return out;
}

} // namespace

// Without a shared flag the row gets a private one set to false, so it offers Birthday as if no
// other row held it.
CtInputViewEventItem::CtInputViewEventItem(std::shared_ptr<CtData> data, contacts_record_h record,
		const char* initialText, std::shared_ptr<bool> hasBirthday, CtInputViewItemCallbacks callbacks,
		std::function<void()> typesChanged)
	: CtInputViewGenlistItem(initialText), m_data(std::move(data)), m_record(record),
	  m_hasBirthday(hasBirthday ? std::move(hasBirthday) : std::make_shared<bool>(false)),
	  m_callbacks(std::move(callbacks)), m_typesChanged(std::move(typesChanged))
{
	updateChangedState(initialText);
}

CtInputViewEventItem::~CtInputViewEventItem()
{
	// Open popups hold callbacks capturing this row; destroying them here keeps those callbacks
	// from running on a dead row.
	for (const auto& popup : {m_datePopup, m_customPopup})
		if (auto alive = popup.lock())
			alive->destroy();
}

Elm_Genlist_Item_Class* CtInputViewEventItem::getItemClassStatic()
{
	// Created on the first call and shared by every event row afterwards.
	static Elm_Genlist_Item_Class* itc = createItemClass("input.3icon.1");
	return itc;
}

bool CtInputViewEventItem::isLunarSupported()
{
	std::string country = readVconf(VCONFKEY_CSC_COUNTRY_ISO);
	return country == "CN" || country == "KR";
}

bool CtInputViewEventItem::__isProfileSharingStorage()
{
	const char* name = m_data->getAddressbookName();
	// Compared with the translated name, so the match follows the current display language.
	return name && strcmp(name, translate("IDS_PB_MBODY_PROFILE_SHARING")) == 0;
}

int CtInputViewEventItem::__getType()
{
	return m_data->getDataType(m_record, _contacts_event.type);
}

std::string CtInputViewEventItem::getDateText()
{
	int date = m_data->getEventEvent(m_record);
	if (date == 0)
		return translate("IDS_ST_BODY_SET_DATE"); // a new event waiting for its date
	// For example, 19850314 gives year 1985, month 3, day 14; 314 gives year 0, month 3, day 14
	// and is shown without a year.
	int year = date / 10000, month = date % 10000 / 100, day = date % 100;
	// Negative values or a month or day out of range fall back to the "Set date" prompt instead of
	// formatting nonsense.
	if (date < 0 || month < 1 || month > 12 || day < 1 || day > 31) {
		WERROR("Invalid date(mon=%d,day=%d)", month, day);
		return translate("IDS_ST_BODY_SET_DATE");
	}
	struct tm tm = {};
	tm.tm_year = (year ? year : 2000) - 1900; // a leap year, so that 29 February stays valid
	tm.tm_mon = month - 1;
	tm.tm_mday = day;
	int format = year ? UXT_DATE_FORMAT_DATE_WITH_YEAR : UXT_DATE_FORMAT_DATE_WITHOUT_YEAR;
	char* text = uxt_util_get_date_time_text_by_locale(readVconf(VCONFKEY_REGIONFORMAT).c_str(), &tm, format);
	std::string out(text ? text : "");
	free(text);
	return out;
}

void CtInputViewEventItem::updateDateText()
{
	std::string date = getDateText();
	// The button may be gone while the row is unrealized; only a live one is updated.
	if (m_dateButton)
		CtDrawnButton::setText(m_dateButton.get(), date.c_str());
	// The delete button says which date it deletes.
	if (Elm_Object_Item* item = getElmObjectItem())
		ctAccessName(elm_object_item_part_content_get(item, "elm.icon.2"), ctAccessText("IDS_PB_ACCESS_DELETE_PS", date));
}

struct tm CtInputViewEventItem::popupStartDate(int date)
{
	// Worked cases: 229 takes the current year, stepping back to a year whose February has 29
	// days; 18000431 becomes 1902, April, day 30.
	int year = date / 10000, month = date % 10000 / 100, day = date % 100;
	struct tm tm = {};
	// A date stored without a year opens on this year (29 February on the
	// last leap year).
	if (year == 0) {
		year = CtDatePicker::today().tm_year + 1900;
		while (month == 2 && day == 29 && CtDatePicker::daysInMonth(year, 2) < 29)
			--year;
	}
	year = year < kFirstShownYear ? kFirstShownYear : year;
	month = month < 1 ? 1 : month > 12 ? 12 : month;
	int lastDay = CtDatePicker::daysInMonth(year, month);
	day = day < 1 ? 1 : day > lastDay ? lastDay : day;
	tm.tm_year = year - 1900;
	tm.tm_mon = month - 1;
	tm.tm_mday = day;
	return CtDatePicker::withWeekDays(tm);
}

Evas_Object* CtInputViewEventItem::getContent(Evas_Object* genlist, const char* part)
{
	// Made to measure the row, the parts are shown as they are.
	return keepMeasured(genlist, part, __createPart(genlist, part));
}

Evas_Object* CtInputViewEventItem::__createPart(Evas_Object* genlist, const char* part)
{
	// Any other part gets nullptr and stays empty.
	if (strcmp(part, "elm.icon.entry") == 0)
		return __createDateButton(genlist);
	if (strcmp(part, "elm.icon.1") == 0)
		return __createSelector(genlist);
	if (strcmp(part, "elm.icon.2") == 0) {
		Evas_Object* button = ctCommonCreateDeleteImage(genlist, __deleteClickedCb, this);
		ctAccessName(button, ctAccessText("IDS_PB_ACCESS_DELETE_PS", getDateText()), CtAccessRole::Button);
		return button;
	}
	return nullptr;
}

Evas_Object* CtInputViewEventItem::__createDateButton(Evas_Object* genlist)
{
	Evas_Object* button = CtDrawnButton::create(genlist, "datetime", __dateClickedCb, this);
	WPRET_VM(!button, nullptr, "button is NULL");
	CtDrawnButton::setText(button, getDateText().c_str());
	// Contacts in the profile-sharing storage keep their date: the button is disabled.
	if (__isProfileSharingStorage())
		elm_object_disabled_set(button, EINA_TRUE);
	m_dateButton.watch(button);
	return button;
}

Evas_Object* CtInputViewEventItem::__createSelector(Evas_Object* genlist)
{
	// The choices are a callback, so the menu is built when opened and sees the current shared
	// birthday flag.
	Evas_Object* layout = CtInputViewTypeSelector::create(genlist, genlist, __getTypeLabel(),
			[this] { return __getTypeChoices(); }, [this](int value) { selectType(value); });
	WPRET_VM(!layout, nullptr, "layout is NULL");
	if (__isProfileSharingStorage())
		CtInputViewTypeSelector::setDisabled(layout, true);
	m_typeSelector.watch(layout);
	return layout;
}

std::vector<CtInputViewTypeSelector::Choice> CtInputViewEventItem::__getTypeChoices()
{
	std::vector<CtInputViewTypeSelector::Choice> choices;
	int type = __getType();
	const char* label = m_data->getDataTypeCustom(m_record, _contacts_event.label);
	// The current custom label comes first with value -1, which selectType ignores.
	if (type == CONTACTS_EVENT_TYPE_CUSTOM && label && *label)
		choices.push_back({label, -1});
	// Birthday is offered only while no row holds it, or when this row is the birthday.
	if (!*m_hasBirthday || type == CONTACTS_EVENT_TYPE_BIRTH)
		choices.push_back({translate("IDS_PB_OPT_BIRTHDAY"), CONTACTS_EVENT_TYPE_BIRTH});
	choices.push_back({translate("IDS_PB_OPT_ANNIVERSARY_ABB"), CONTACTS_EVENT_TYPE_ANNIVERSARY});
	choices.push_back({translate("IDS_PB_OPT_OTHER"), CONTACTS_EVENT_TYPE_OTHER});
	choices.push_back({translate("IDS_PB_OPT_CUSTOM"), CONTACTS_EVENT_TYPE_CUSTOM});
	return choices;
}

std::string CtInputViewEventItem::__getTypeLabel()
{
	const char* label = CtCommonGetEventTypeStr(m_record, __getType());
	return label ? label : "";
}

void CtInputViewEventItem::selectType(int type)
{
	if (type < 0)
		return;
	// The type changes only once the popup returns a label through setCustomType.
	if (type == CONTACTS_EVENT_TYPE_CUSTOM) {
		app_assist::WControl* view = getAttachedView();
		WPRET_M(!view, "view is NULL");
		auto* popup = new CtInputDataTypeCustomPopup();
		popup->setResultCallback([this](const char* label) { setCustomType(label); });
		view->attachPopup(popup);
		m_customPopup = popup->getWeakPtr();
		return;
	}
	setIsChanged(true);
	// Read before writing, so leaving Birthday clears the flag: Birthday to Anniversary sets it
	// false and the other rows offer Birthday again.
	int previous = __getType();
	if (type == CONTACTS_EVENT_TYPE_BIRTH)
		*m_hasBirthday = true;
	else if (previous == CONTACTS_EVENT_TYPE_BIRTH)
		*m_hasBirthday = false;
	m_data->setEventType(m_record, type, nullptr);
	if (m_typeSelector)
		CtInputViewTypeSelector::setLabel(m_typeSelector.get(), __getTypeLabel());
	if (m_callbacks.changed)
		m_callbacks.changed();
	__notifyTypesChanged();
}

void CtInputViewEventItem::setCustomType(const char* label)
{
	WPRET_M(!label || !*label, "label is NULL");
	setIsChanged(true);
	// Turning a birthday into a custom label frees Birthday for the other rows.
	if (__getType() == CONTACTS_EVENT_TYPE_BIRTH)
		*m_hasBirthday = false;
	m_data->setEventType(m_record, CONTACTS_EVENT_TYPE_CUSTOM, label);
	if (m_typeSelector)
		CtInputViewTypeSelector::setLabel(m_typeSelector.get(), __getTypeLabel());
	if (m_callbacks.changed)
		m_callbacks.changed();
	__notifyTypesChanged();
}

void CtInputViewEventItem::__notifyTypesChanged()
{
	Elm_Object_Item* item = getElmObjectItem();
	if (!m_typesChanged || !item)
		return;
	// The owner rebuilds the rows, this one's menu included: not from inside its callback.
	std::function<void()> typesChanged = m_typesChanged;
	app_assist::WUiTimer::addIdler([typesChanged](void*) {
		typesChanged();
		return false;
	}, nullptr, elm_object_item_widget_get(item));
}

void CtInputViewEventItem::deleteRow()
{
	Elm_Object_Item* item = getElmObjectItem();
	WPRET_M(!item, "item is NULL");
	// The row is recorded as emptied before the owner learns of the deletion with its changed
	// state.
	updateChangedState(nullptr);
	if (m_callbacks.deleted)
		m_callbacks.deleted(item, getIsChanged(), m_record);
	elm_object_item_del(item); // deletes this row
}

void CtInputViewEventItem::openDatePopup()
{
	// Only one date popup at a time: an open one is closed first.
	if (auto open = m_datePopup.lock())
		open->destroy();
	app_assist::WControl* view = getAttachedView();
	WPRET_M(!view, "view is NULL");
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_ST_BODY_SET_DATE");
	popup->setContent([this](Evas_Object* parent) { return __createDatePopupContent(parent); });
	// Cancel has no handler and only closes; Set stores the picked date.
	popup->addButton("IDS_PB_BUTTON_CANCEL", nullptr);
	popup->addButton("IDS_PB_SK_SET", [this](bool*) { __setDate(); });
	view->attachPopup(popup);
	m_datePopup = popup->getWeakPtr();
}

Evas_Object* CtInputViewEventItem::__createDatePopupContent(Evas_Object* parent)
{
	// The picker starts on the stored date; the solar/lunar switch appears only where lunar is
	// supported, a nonzero calendar type meaning lunar.
	auto* picker = new CtDatePicker(popupStartDate(m_data->getEventEvent(m_record)));
	if (isLunarSupported())
		picker->setCalendarSwitch(m_data->getCalendarType(m_record) != 0, m_data->getIsLeapMonth(m_record));
	picker->create(parent, nullptr);
	m_datePicker = picker->getWeakPtr();
	return picker->getEvasObj();
}

CtDatePicker* CtInputViewEventItem::__datePicker() const
{
	// Null once the picker is gone, which __setDate checks.
	return static_cast<CtDatePicker*>(m_datePicker.lock().get());
}

void CtInputViewEventItem::__setDate()
{
	CtDatePicker* picker = __datePicker();
	WPRET_M(!picker, "picker is NULL");
	if (isLunarSupported()) {
		// The leap-month flag is written only for a lunar date; a solar date leaves it as stored.
		m_data->setCalendarType(m_record, picker->isLunar() ? 1 : 0);
		if (picker->isLunar())
			m_data->setIsLeapMonth(m_record, picker->isLeapMonth());
	}
	int date = picker->getDateNumber();
	m_data->setEventEvent(m_record, date);
	updateDateText();
	// The changed state compares the new date as decimal text, the same form as the row's text.
	updateChangedState(std::to_string(date).c_str());
	if (m_callbacks.changed)
		m_callbacks.changed();
}

void CtInputViewEventItem::__dateClickedCb(void* data, Evas_Object*, void*)
{
	// data is the row registered when the date button was made.
	static_cast<CtInputViewEventItem*>(data)->openDatePopup();
}

void CtInputViewEventItem::__deleteClickedCb(void* data, Evas_Object*, void*)
{
	static_cast<CtInputViewEventItem*>(data)->deleteRow();
}
