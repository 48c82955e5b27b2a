/*
 * Lets the user choose which of a linked person's pictures, and which linked contact's name, stand
 * for the whole person. The constructor reads CtDetailDataBase into two Entry vectors, m_pictures
 * and m_names, and records the current default of each as both the selection and the initial
 * value. onPushed then adds Cancel/Done and one header plus one radio group of rows per non-empty
 * vector. Choosing a row updates the selection, and Done is enabled only while a selection differs
 * from its initial value. Done writes each changed choice to the contacts service and then pops
 * the view. An entry's index is its position in its vector and also serves as its radio value.
 */
#include "CtDetailMarkAsDefaultView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtDetailDataBase.h"
#include "WNaviframe.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

// Set on push and set again on every language change.
const char* const kTitleId = "IDS_PB_HEADER_SET_AS_DEFAULT_ABB2";

// A failed read is logged and yields 0, so callers cannot tell a failure from a stored 0.
int intOf(contacts_record_h record, unsigned int property)
{
	int value = 0;
	int err = contacts_record_get_int(record, property, &value);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_get_int", err);
	return value;
}

// The _p getter lends a pointer owned by the record, so the text is copied at once. A null value
// becomes an empty string.
std::string textOf(contacts_record_h record, unsigned int property)
{
	char* value = nullptr;
	contacts_record_get_str_p(record, property, &value);
	return value ? value : "";
}

// The linked contact with this id, owned by the data; null when none.
contacts_record_h contactOf(Eina_List* contacts, int contactId)
{
	// A linear scan over the data's linked contacts in which the first contact with the matching
	// id wins.
	Eina_List* l = nullptr;
	void* data = nullptr;
	EINA_LIST_FOREACH(contacts, l, data) {
		auto* contact = static_cast<contacts_record_h>(data);
		if (intOf(contact, _contacts_contact.id) == contactId)
			return contact;
	}
	return nullptr;
}

// The account texts of the contact's address book.
std::pair<std::string, std::string> accountTexts(contacts_record_h contact)
{
	// With no contact, both texts are empty, and the rows show blanks in their place.
	if (!contact)
		return {};
	char* first = nullptr;
	char* second = nullptr;
	// Both strings come back allocated. They are copied into the pair and then freed, and a null
	// string becomes empty.
	ctCommonGetAccountInforByAddressbookId(intOf(contact, _contacts_contact.address_book_id), &first, &second);
	std::pair<std::string, std::string> texts(first ? first : "", second ? second : "");
	free(first);
	free(second);
	return texts;
}

std::vector<contacts_record_h> recordsOf(Eina_List* list)
{
	std::vector<contacts_record_h> records;
	Eina_List* l = nullptr;
	void* data = nullptr;
	EINA_LIST_FOREACH(list, l, data)
		records.push_back(static_cast<contacts_record_h>(data));
	return records;
}

// Pictures that stand for their contact: the service flags one per contact.
std::vector<contacts_record_h> choosablePictures(CtDetailDataBase* data)
{
	std::vector<contacts_record_h> pictures;
	// With fewer than two images in total there is no list, even if one image is flagged.
	std::vector<contacts_record_h> images = recordsOf(data->getImageList());
	if (images.size() < 2)
		return pictures;
	// The size check counts all images, so this filter can still leave 0 or 1 picture. For
	// example, flags 1, 0, 0 give one picture, which callers reject again. Flags 1, 0, 1 give two.
	for (contacts_record_h image : images)
		if (intOf(image, _contacts_image_ex.extension_flag) == 1)
			pictures.push_back(image);
	return pictures;
}

// What tells two contacts of one person apart beside their account: how
// many fields each holds and its first number or e-mail ("3 fields · +46 8 ...").
std::string contentSummary(contacts_record_h contact)
{
	if (!contact)
		return "";
	// Ten child lists are summed. A list whose count cannot be read adds nothing. For example, 2
	// numbers, 1 email and 1 note give 4.
	static const unsigned int kFields[] = {_contacts_contact.number, _contacts_contact.email,
		_contacts_contact.address, _contacts_contact.event, _contacts_contact.messenger, _contacts_contact.url,
		_contacts_contact.note, _contacts_contact.company, _contacts_contact.nickname, _contacts_contact.relationship};
	int fields = 0;
	for (unsigned int property : kFields) {
		int count = 0;
		if (contacts_record_get_child_record_count(contact, property, &count) == CONTACTS_ERROR_NONE)
			fields += count;
	}
	std::string summary = ctCommonTranslateWithCount("IDS_PB_BODY_PD_FIELDS", fields);
	struct First {
		unsigned int list, text;
	};
	// Only the first child of each list is tried, numbers before emails. An empty first number
	// falls through to the email. With neither, the field count stands alone.
	for (First first : {First{_contacts_contact.number, _contacts_number.number},
			 First{_contacts_contact.email, _contacts_email.email}}) {
		contacts_record_h child = nullptr;
		if (contacts_record_get_child_record_at_p(contact, first.list, 0, &child) == CONTACTS_ERROR_NONE && child) {
			std::string text = textOf(child, first.text);
			if (!text.empty())
				return summary + " \u00b7 " + text;
		}
	}
	return summary;
}

} // namespace

// With null data the constructor returns early, leaving both vectors empty, so onPushed adds no
// groups.
CtDetailMarkAsDefaultView::CtDetailMarkAsDefaultView(CtDetailDataBase* data)
{
	WENTER();
	WPRET_M(!data, "Invalid param : data");
	m_personId = data->getPersonId();
	// The two collectors fill separate vectors and separate initial indexes, so their order does
	// not affect either group.
	__collectPictures(data);
	__collectNames(data);
}

CtDetailMarkAsDefaultView::~CtDetailMarkAsDefaultView()
{
	WENTER();
}

// Applies the same thresholds as the collectors: more than one flagged picture, or more than one
// name record. When this is true, at least one group will be shown.
bool CtDetailMarkAsDefaultView::hasChoice(CtDetailDataBase* data)
{
	return data && (choosablePictures(data).size() > 1 || eina_list_count(data->getNameList()) > 1);
}

void CtDetailMarkAsDefaultView::__collectPictures(CtDetailDataBase* data)
{
	std::vector<contacts_record_h> pictures = choosablePictures(data);
	if (pictures.size() < 2)
		return; // a single picture is no choice
	for (contacts_record_h image : pictures) {
		Entry entry;
		entry.kind = CtDetailMarkAsDefaultItem::Kind::Picture;
		// Taken before push_back, so the index equals the entry's position in the vector. It is
		// used as the radio value and as the selection.
		entry.index = static_cast<int>(m_pictures.size());
		entry.id = intOf(image, _contacts_image.id);
		contacts_record_h contact = contactOf(data->getContactsList(), intOf(image, _contacts_image.contact_id));
		std::tie(entry.text1, entry.text2) = accountTexts(contact);
		// A book without a user name (the phone's own) says whose picture it is instead.
		if (entry.text2.empty() && contact)
			entry.text2 = textOf(contact, _contacts_contact.display_name);
		entry.path = textOf(image, _contacts_image.path);
		// The stored default sets both the selection and the baseline that __updateDoneButton and
		// __doSetDefault compare against.
		if (entry.id == data->getDefaultImageId())
			m_selectedPicture = m_initialPicture = entry.index;
		m_pictures.push_back(entry);
	}
	// Without a chosen default the person shows the picture of its thumbnail.
	const char* shown = data->getImageThumbnailPath();
	// Used only while no default matched. The first picture whose path equals the thumbnail path
	// wins. For example, if no id matches and the second path matches, both indexes become 1.
	for (const Entry& entry : m_pictures)
		if (m_initialPicture < 0 && shown && entry.path == shown)
			m_selectedPicture = m_initialPicture = entry.index;
}

void CtDetailMarkAsDefaultView::__collectNames(CtDetailDataBase* data)
{
	std::vector<contacts_record_h> names = recordsOf(data->getNameList());
	// A single name offers no choice, so m_names stays empty and no name group is built.
	if (names.size() < 2)
		return;
	for (contacts_record_h name : names) {
		Entry entry;
		entry.kind = CtDetailMarkAsDefaultItem::Kind::Name;
		entry.index = static_cast<int>(m_names.size());
		// The contact id of the name record. It locates the contact here and is also the value
		// __doSetDefault writes for the name property.
		entry.id = intOf(name, _contacts_name.contact_id);
		contacts_record_h contact = contactOf(data->getContactsList(), entry.id);
		entry.text1 = contact ? textOf(contact, _contacts_contact.display_name) : "";
		entry.text2 = accountTexts(contact).first;
		entry.path = contact ? textOf(contact, _contacts_contact.image_thumbnail_path) : "";
		if (entry.id == data->getNameContactId())
			m_selectedName = m_initialName = entry.index;
		m_names.push_back(entry);
	}
	// Contacts in one account under one name differ by what they hold: such
	// rows say it after the account.
	std::vector<bool> alike;
	// All flags are computed before any text2 changes, because the next loop rewrites text2 and
	// would spoil the later comparisons. For example, rows (A,x), (A,x), (B,x) give true, true,
	// false.
	for (const Entry& entry : m_names) {
		auto same = [&entry](const Entry& other) { return other.text1 == entry.text1 && other.text2 == entry.text2; };
		alike.push_back(std::count_if(m_names.begin(), m_names.end(), same) > 1);
	}
	for (size_t i = 0; i < m_names.size(); ++i) {
		if (!alike[i])
			continue;
		Entry& entry = m_names[i];
		contacts_record_h contact = contactOf(data->getContactsList(), entry.id);
		std::string summary = contentSummary(contact);
		// Without a contact the summary is empty, and the row keeps its plain account text.
		if (!summary.empty())
			entry.text2 = std::string(ContactsCommon::translate(entry.text2.c_str())) + " \u00b7 " + summary;
	}
}

Evas_Object* CtDetailMarkAsDefaultView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	// Sets m_genlist, which every later row append needs, so this must run before onPushed.
	Evas_Object* layout = createListLayout(parent, {"contacts/contacts.edj", "contacts/detail_layout.edj"}, &m_genlist);
	WPRET_VM(!layout, nullptr, "createListLayout() failed");
	return layout;
}

void CtDetailMarkAsDefaultView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	// The groups are appended in this order, so pictures appear above names.
	elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(kTitleId));
	__addTitleButtons(naviItem);
	__addGroup("IDS_PB_HEADER_CONTACT_PICTURE_ABB", m_pictures, &m_pictureRadio, m_selectedPicture);
	__addGroup("IDS_PB_BODY_NAME", m_names, &m_nameRadio, m_selectedName);
}

void CtDetailMarkAsDefaultView::__addTitleButtons(Elm_Object_Item* naviItem)
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe, "naviframe is nullptr");
	// The button is kept so __updateDoneButton can toggle it. It starts disabled because no
	// selection differs yet.
	m_doneButton = ctCommonSetTitleCancelDone(naviItem, naviframe->getEvasObj(), __cancelClickedCb, __doneClickedCb,
		this);
	elm_object_disabled_set(m_doneButton, EINA_TRUE);
}

void CtDetailMarkAsDefaultView::__addGroup(const char* titleId, const std::vector<Entry>& entries,
		Evas_Object** radio, int selected)
{
	// An empty group gets no radio and no header, so its radio pointer stays null, which
	// __onRowSelected checks for.
	if (entries.empty())
		return;
	*radio = elm_radio_add(m_genlist);
	// The group radio is never shown. Its value is the selected index, or -1 when nothing is
	// selected.
	elm_radio_state_value_set(*radio, -1);
	elm_radio_value_set(*radio, selected);
	evas_object_hide(*radio);
	Entry title;
	title.kind = CtDetailMarkAsDefaultItem::Kind::GroupIndex;
	title.text1 = titleId;
	Elm_Object_Item* titleItem = nullptr;
	// The header row has no radio. It is fetched as the genlist's last item, so the fetch must
	// follow its append directly. Display-only mode keeps the header from being selected.
	__appendRow(title, nullptr);
	titleItem = elm_genlist_last_item_get(m_genlist);
	if (titleItem)
		elm_genlist_item_select_mode_set(titleItem, ELM_OBJECT_SELECT_MODE_DISPLAY_ONLY);
	for (const Entry& entry : entries)
		__appendRow(entry, *radio);
}

void CtDetailMarkAsDefaultView::__appendRow(const Entry& entry, Evas_Object* radio)
{
	// The lambda captures this, so the row reports back to this view. If the append fails, the row
	// is deleted here and never shown.
	auto* row = new CtDetailMarkAsDefaultItem(entry, radio,
		[this](CtDetailMarkAsDefaultItem* chosen) { __onRowSelected(chosen); });
	Elm_Object_Item* item = elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
		ELM_GENLIST_ITEM_NONE, row->getSelectCb(), nullptr);
	if (!item) {
		WERROR("elm_genlist_item_append() failed");
		delete row;
		return;
	}
	row->setElmObjectItem(item);
	row->attachToView(this);
}

void CtDetailMarkAsDefaultView::__onRowSelected(CtDetailMarkAsDefaultItem* row)
{
	// The entry's kind decides which selection and which radio the choice updates.
	const Entry& entry = row->getEntry();
	bool isPicture = entry.kind == CtDetailMarkAsDefaultItem::Kind::Picture;
	(isPicture ? m_selectedPicture : m_selectedName) = entry.index;
	// The radio is null only for a group that was never built.
	if (Evas_Object* radio = isPicture ? m_pictureRadio : m_nameRadio)
		elm_radio_value_set(radio, entry.index);
	__updateDoneButton();
}

void CtDetailMarkAsDefaultView::__updateDoneButton()
{
	// A selection of -1 never counts as a change. For example, with initial 0, choosing 2 enables
	// Done, and choosing 0 again disables it.
	bool pictureChanged = m_selectedPicture != -1 && m_selectedPicture != m_initialPicture;
	bool nameChanged = m_selectedName != -1 && m_selectedName != m_initialName;
	if (m_doneButton)
		elm_object_disabled_set(m_doneButton, (pictureChanged || nameChanged) ? EINA_FALSE : EINA_TRUE);
}

// Only a choice that differs from the current one is written. A contact
// unlinked meanwhile is refused by the service and leaves the person as it was.
void CtDetailMarkAsDefaultView::__doSetDefault()
{
	WENTER();
	// Holds a reference to the member vector. The array lives only for the duration of this call.
	struct Choice {
		contacts_person_property_e property;
		const std::vector<Entry>& entries;
		int selected;
		int initial;
	};
	const Choice choices[] = {
		{CONTACTS_PERSON_PROPERTY_IMAGE, m_pictures, m_selectedPicture, m_initialPicture},
		{CONTACTS_PERSON_PROPERTY_NAME_CONTACT, m_names, m_selectedName, m_initialName},
	};
	for (const Choice& choice : choices) {
		// Skips a group with no selection, an unchanged selection, or an index beyond its entries.
		if (choice.selected < 0 || choice.selected == choice.initial
			|| choice.selected >= static_cast<int>(choice.entries.size()))
			continue;
		// Pictures write the image id and names write the contact id. A failure is only logged,
		// and the other choice is still tried.
		int err = contacts_person_set_default_property(choice.property, m_personId, choice.entries[choice.selected].id);
		if (err != CONTACTS_ERROR_NONE)
			WWARNING("contacts_person_set_default_property() Failed(%d)", err);
	}
}

void CtDetailMarkAsDefaultView::__cancelClickedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	// Cancel closes the view without writing anything.
	static_cast<CtDetailMarkAsDefaultView*>(data)->popOut();
}

void CtDetailMarkAsDefaultView::__doneClickedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	auto* view = static_cast<CtDetailMarkAsDefaultView*>(data);
	// The choices are written from this view's members before popOut is called.
	view->__doSetDefault();
	view->popOut();
}

void CtDetailMarkAsDefaultView::onLanguageChanged()
{
	WENTER();
	if (Elm_Object_Item* naviItem = getNaviItem())
		elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(kTitleId));
	// Realized rows request their texts again, so group titles follow the new language.
	if (m_genlist)
		elm_genlist_realized_items_update(m_genlist);
}
