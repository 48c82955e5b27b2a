/*
 * A list row for one field record of a person on the share screen. It names the field by kind and
 * record id, gives its label and value as plain text for sharing, and draws itself through genlist
 * callbacks with a check showing its mark. The row borrows its record and data object, so both
 * must outlive it. Notes, addresses and lunar events use a multiline style and other kinds a
 * two-line style, and the text parts filled follow that choice. Checks move between rows through
 * the reusable-content callback, tagged with the row that holds them.
 */
#include "CtShareContactViewItem.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtEventDateText.h"
#include "ClippedSmartData.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kCheckEdj = "contacts/contacts.edj";
// On a check's holder: the row that made it.
const char* const kHolderRowKey = "ct.share.row";
// Buffer size for the formatted address, handed to getAddress.
const int kAddressBytes = 1024;

std::string orEmpty(const char* text)
{
	return text ? text : "";
}

Elm_Genlist_Item_Class makeItemClass(const char* style, Elm_Gen_Item_Text_Get_Cb textGet,
		Elm_Gen_Item_Content_Get_Cb contentGet, Elm_Gen_Item_Reusable_Content_Get_Cb reusableContentGet)
{
	Elm_Genlist_Item_Class itc = {};
	itc.version = ELM_GENLIST_ITEM_CLASS_VERSION;
	itc.item_style = style;
	itc.func.text_get = textGet;
	itc.func.content_get = contentGet;
	itc.func.reusable_content_get = reusableContentGet;
	return itc;
}

} // namespace

// A null kind becomes empty and matches no kind, so such a row has key "/0" and no label or value.
CtShareContactViewItem::CtShareContactViewItem(CtDetailDataBase* data, contacts_record_h record, const char* kind,
		Storage storage)
	: m_data(data), m_record(record), m_kind(orEmpty(kind)), m_storage(storage)
{
}

// Only the check part is redrawn, and only once the row has a list item; before that, just the
// flag is stored.
void CtShareContactViewItem::setMarked(bool marked)
{
	m_marked = marked;
	if (Elm_Object_Item* item = getElmObjectItem())
		elm_genlist_item_fields_update(item, "elm.icon.2", ELM_GENLIST_ITEM_FIELD_CONTENT);
}

// An email record with id 42 gives its view URI, a slash and 42; an unknown kind, or a failed
// read, leaves id 0.
std::string CtShareContactViewItem::getFieldKey() const
{
	int id = 0;
	unsigned int idProperty = 0;
	if (__isKind(_contacts_number._uri))
		idProperty = _contacts_number.id;
	else if (__isKind(_contacts_email._uri))
		idProperty = _contacts_email.id;
	else if (__isKind(_contacts_address._uri))
		idProperty = _contacts_address.id;
	else if (__isKind(_contacts_messenger._uri))
		idProperty = _contacts_messenger.id;
	else if (__isKind(_contacts_url._uri))
		idProperty = _contacts_url.id;
	else if (__isKind(_contacts_relationship._uri))
		idProperty = _contacts_relationship.id;
	else if (__isKind(_contacts_event._uri))
		idProperty = _contacts_event.id;
	else if (__isKind(_contacts_note._uri))
		idProperty = _contacts_note.id;
	if (idProperty)
		contacts_record_get_int(m_record, idProperty, &id);
	return m_kind + "/" + std::to_string(id);
}

std::string CtShareContactViewItem::getShareLabel() const
{
	// Every number of a SIM contact gets one fixed label instead of its type.
	if (__isKind(_contacts_number._uri) && m_storage == Storage::Sim)
		return ContactsCommon::translate("IDS_PB_HEADER_PHONE_M_CALL");
	if (__isKind(_contacts_number._uri))
		return orEmpty(CtCommonGetNumberTypeStr(__type(_contacts_number.type), __custom(_contacts_number.label)));
	if (__isKind(_contacts_email._uri))
		return orEmpty(CtCommonGetEmailTypeStr(__type(_contacts_email.type), __custom(_contacts_email.label)));
	if (__isKind(_contacts_address._uri))
		return orEmpty(CtCommonGetAddressTypeStr(__type(_contacts_address.type), __custom(_contacts_address.label)));
	if (__isKind(_contacts_messenger._uri))
		return orEmpty(CtCommonGetMessengerTypeStr(__type(_contacts_messenger.type), __custom(_contacts_messenger.label)));
	// URLs get one fixed label and notes fall through to none; the other kinds turn type and
	// custom label into text.
	if (__isKind(_contacts_url._uri))
		return ContactsCommon::translate("IDS_PB_OPT_WEB_ADDRESS_ABB");
	if (__isKind(_contacts_relationship._uri))
		return orEmpty(CtCommonGetRelationshipTypeStr(__type(_contacts_relationship.type),
				__custom(_contacts_relationship.label)));
	if (__isKind(_contacts_event._uri))
		return orEmpty(CtCommonGetEventTypeStr(__type(_contacts_event.type), __custom(_contacts_event.label)));
	return std::string();
}

std::string CtShareContactViewItem::getShareValue() const
{
	WPRET_VM(!m_data || !m_record, std::string(), "Invalid param : record");
	if (__isKind(_contacts_number._uri))
		return orEmpty(m_data->getNumber(m_record));
	if (__isKind(_contacts_email._uri))
		return orEmpty(m_data->getEmail(m_record));
	if (__isKind(_contacts_address._uri)) {
		// Zeroed so the result is empty if getAddress writes nothing.
		char address[kAddressBytes] = {0};
		m_data->getAddress(m_record, address, sizeof(address));
		return address;
	}
	if (__isKind(_contacts_messenger._uri))
		return orEmpty(m_data->getMessenger(m_record));
	if (__isKind(_contacts_url._uri))
		return orEmpty(m_data->getUrl(m_record));
	if (__isKind(_contacts_relationship._uri))
		return orEmpty(m_data->getRelationship(m_record));
	if (__isKind(_contacts_event._uri))
		return __eventDate();
	if (__isKind(_contacts_note._uri))
		return orEmpty(m_data->getNote(m_record));
	WERROR("unknown kind %s", m_kind.c_str());
	return std::string();
}

std::string CtShareContactViewItem::__eventDate() const
{
	return CtEventDateText::of(m_data, m_record);
}

Elm_Gen_Item_Class* CtShareContactViewItem::getItemClassStatic()
{
	// Both classes are built once on the first call and shared by every row; the one returned
	// depends on this row.
	static Elm_Genlist_Item_Class multiline =
		makeItemClass("detail/multiline_main.sub.1icon", __textGetCb, __contentGetCb, __reusableContentGetCb);
	static Elm_Genlist_Item_Class twoLine = makeItemClass("2line.bottom", __textGetCb, __contentGetCb, __reusableContentGetCb);
	return __isMultiline() ? &multiline : &twoLine;
}

bool CtShareContactViewItem::__isMultiline() const
{
	return __isKind(_contacts_note._uri) || __isKind(_contacts_address._uri) || __isLunarEvent();
}

bool CtShareContactViewItem::__isLunarEvent() const
{
	return __isKind(_contacts_event._uri) && m_data->getCalendarType(m_record) == 1;
}

// A lunar date says on a line of its own when it next falls.
std::string CtShareContactViewItem::__shownValue() const
{
	// Other rows show exactly what they share; a lunar row shows the stored date, while sharing
	// still uses getShareValue.
	if (!__isLunarEvent())
		return getShareValue();
	std::string next = CtEventDateText::nextDate(m_data, m_record, CtEventDateText::today());
	std::string date = CtEventDateText::storedDate(m_data, m_record);
	// Without a next date, just the stored date is shown, with no trailing line break.
	return next.empty() ? date : date + "\n" + next;
}

bool CtShareContactViewItem::__isKind(const char* uri) const
{
	// Kinds are compared as strings with the view URIs, not as pointers.
	return m_kind == uri;
}

int CtShareContactViewItem::__type(unsigned int typeProperty) const
{
	// Without data, the type is 0 and the custom label null.
	return m_data ? m_data->getDataType(m_record, typeProperty) : 0;
}

const char* CtShareContactViewItem::__custom(unsigned int labelProperty) const
{
	return m_data ? m_data->getDataTypeCustom(m_record, labelProperty) : nullptr;
}

// "Mobile, +44 7700 900777": the row's label and value as plain text.
std::string CtShareContactViewItem::__accessName() const
{
	// Notes read out the same translated label as their text part, since getShareLabel gives them
	// none.
	const char* label = __isKind(_contacts_note._uri) ? ContactsCommon::translate("IDS_PB_BUTTON_NOTES") : nullptr;
	return (label ? std::string(label) : getShareLabel()) + ", " + __shownValue();
}

std::string CtShareContactViewItem::__text(const char* part) const
{
	bool multiline = __isMultiline();
	// The part names for label and value depend on the style chosen in getItemClassStatic; any
	// other part gets no text.
	if (strcmp(part, multiline ? "elm.text.sub" : "elm.text.sub.left.top") == 0) {
		const char* label = __isKind(_contacts_note._uri) ? ContactsCommon::translate("IDS_PB_BUTTON_NOTES")
			: nullptr;
		return ctCommonUtf8ToMarkup(label ? label : getShareLabel().c_str());
	}
	if (strcmp(part, multiline ? "elm.text.multiline" : "elm.text.main.left.bottom") == 0)
		return ctCommonUtf8ToMarkup(__shownValue().c_str());
	return std::string();
}

Evas_Object* CtShareContactViewItem::__content(Evas_Object* genlist, const char* part) const
{
	// Only the check part gets content.
	if (strcmp(part, "elm.icon.2") != 0)
		return nullptr;
	Evas_Object* layout = ctCommonCreateLayout(genlist, kCheckEdj, "list/C/type.2");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	Evas_Object* check = elm_check_add(layout);
	elm_check_state_set(check, m_marked ? EINA_TRUE : EINA_FALSE);
	ctAccessName(check, __accessName());
	ctAccessPassOver(getElmObjectItem());
	elm_object_part_content_set(layout, "elm.swallow.content", check);
	// Taps belong to the row, whose selection toggles the mark.
	elm_layout_signal_emit(layout, "elm,event,pass,enabled", "");
	evas_object_pass_events_set(layout, EINA_TRUE);
	// Tagging the holder with its row lets __reusableContentGetCb accept only holders made here.
	evas_object_data_set(layout, kHolderRowKey, this);
	// The list makes these while the screen is built and replaces them
	// before it is shown, out of reach of the page's own reclaiming.
	ct::platform::ClippedSmartData::reclaimOnDelete(layout);
	return layout;
}

char* CtShareContactViewItem::__textGetCb(void* data, Evas_Object*, const char* part)
{
	auto* row = static_cast<CtShareContactViewItem*>(data);
	std::string text = row && part ? row->__text(part) : std::string();
	// The list frees the returned copy; empty text returns null, so the part stays empty.
	return text.empty() ? nullptr : strdup(text.c_str());
}

Evas_Object* CtShareContactViewItem::__contentGetCb(void* data, Evas_Object* obj, const char* part)
{
	auto* row = static_cast<CtShareContactViewItem*>(data);
	return row && part ? row->__content(obj, part) : nullptr;
}

// The list realizes a row once to measure it and again to show it, and
// hands the checks of rows it let go to the rows it shows: every field's
// check is alike, so any of them is taken, set as this row's mark is now.
Evas_Object* CtShareContactViewItem::__reusableContentGetCb(void* data, Evas_Object*, const char* part, Evas_Object* old)
{
	auto* row = static_cast<CtShareContactViewItem*>(data);
	// For a holder without the tag, null is returned and the list falls back to content_get.
	if (!row || !old || !part || strcmp(part, "elm.icon.2") != 0 || !evas_object_data_get(old, kHolderRowKey))
		return nullptr;
	Evas_Object* check = elm_object_part_content_get(old, "elm.swallow.content");
	if (!check)
		return nullptr;
	elm_check_state_set(check, row->m_marked ? EINA_TRUE : EINA_FALSE);
	ctAccessName(check, row->__accessName());
	ctAccessPassOver(row->getElmObjectItem());
	// The tag moves to the row that now holds the check.
	evas_object_data_set(old, kHolderRowKey, row);
	return old;
}
