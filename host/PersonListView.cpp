/*
 * Builds the person list screen and keeps it in step with the store. onCreate makes the genlist,
 * fills it through __reload and subscribes to changes of persons and, when a profile handler
 * exists, of the profile. Each change calls __reload, which clears the list and appends the
 * profile row, one row per person and the recently-deleted row, in that order. onPushed sets the
 * title and adds a Create button; onDestroy drops both subscriptions and the genlist pointer, so a
 * late reload does nothing.
 */
#include "PersonListView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "StandInListItem.h"
#include "StoreRecords.h"

#include <contacts.h>
#include <ui_extension.h>

namespace ct::demo {

namespace {

PersonSummary summaryOf(contacts_record_h person)
{
	PersonSummary summary;
	contacts_record_get_int(person, _contacts_person.id, &summary.id);
	summary.name = textOf(person, _contacts_person.display_name);
	summary.picturePath = textOf(person, _contacts_person.image_thumbnail_path);
	contacts_record_get_bool(person, _contacts_person.is_favorite, &summary.favourite);
	return summary;
}

// Every person sorted by display name; empty (logged) when the store fails.
std::vector<PersonSummary> loadPersons()
{
	std::vector<PersonSummary> persons;
	forEachRecord(_contacts_person._uri, _contacts_person.display_name, true,
		[&persons](contacts_record_h person) { persons.push_back(summaryOf(person)); });
	return persons;
}

// The stored profile's name and picture; empty when there is none.
ProfileSummary loadMyProfile()
{
	ProfileSummary summary;
	contacts_list_h list = nullptr;
	int err = contacts_db_get_all_records(_contacts_my_profile._uri, 0, 1, &list);
	// A failed read gives the empty summary, which the profile row shows as "My profile" with the
	// default picture.
	WPRET_VM(err != CONTACTS_ERROR_NONE, summary, "contacts_db_get_all_records() Failed(%d)", err);
	contacts_record_h listed = nullptr;
	int id = 0;
	// Only one profile is used: the read asked for at most one record.
	contacts_list_first(list);
	if (contacts_list_get_current_record_p(list, &listed) == CONTACTS_ERROR_NONE && listed)
		contacts_record_get_int(listed, _contacts_my_profile.id, &id);
	contacts_list_destroy(list, true);
	// A listed profile holds no child records: the picture is read whole.
	contacts_record_h profile = nullptr;
	// id stays 0 when no profile was listed, and then the empty summary is returned.
	if (id < 1 || contacts_db_get_record(_contacts_my_profile._uri, id, &profile) != CONTACTS_ERROR_NONE)
		return summary;
	summary.name = textOf(profile, _contacts_my_profile.display_name);
	contacts_record_h image = nullptr;
	// The first image child gives the picture; without one, picturePath stays empty and the row
	// uses the default picture.
	if (contacts_record_get_child_record_at_p(profile, _contacts_my_profile.image, 0, &image) == CONTACTS_ERROR_NONE)
		summary.picturePath = textOf(image, _contacts_image.path);
	// The whole record, children included, is freed once its texts have been taken.
	contacts_record_destroy(profile, true);
	return summary;
}

} // namespace

PersonListView::PersonListView(PersonListItem::SelectHandler onSelect, std::function<void()> onCreate,
		PersonListItem::SelectHandler onEdit, std::function<void()> onMyProfile,
		std::function<void()> onRecentlyDeleted)
	: m_onSelect(std::move(onSelect))
	, m_onCreate(std::move(onCreate))
	, m_onEdit(std::move(onEdit))
	, m_onMyProfile(std::move(onMyProfile))
	, m_onRecentlyDeleted(std::move(onRecentlyDeleted))
{
	setTitle("Contacts");
}

PersonListView::~PersonListView() = default;

Evas_Object* PersonListView::onCreate(Evas_Object* parent, void*)
{
	m_genlist = elm_genlist_add(parent);
	elm_genlist_mode_set(m_genlist, ELM_LIST_COMPRESS);
	// Homogeneous mode lets the genlist treat every row as having the same height.
	elm_genlist_homogeneous_set(m_genlist, EINA_TRUE);
	evas_object_size_hint_weight_set(m_genlist, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(m_genlist, EVAS_HINT_FILL, EVAS_HINT_FILL);
	// Long presses are only listened for when an edit handler was given.
	if (m_onEdit)
		evas_object_smart_callback_add(m_genlist, "longpressed", __longpressedCb, this);
	__reload();
	// Both subscriptions share one callback, since any change leads to the same full rebuild.
	m_personsListener = std::make_unique<CtDbChangeSubscription>(_contacts_person._uri, __onPersonsChangedCb, this);
	if (m_onMyProfile)
		m_profileListener = std::make_unique<CtDbChangeSubscription>(_contacts_my_profile._uri, __onPersonsChangedCb, this);
	return m_genlist;
}

void PersonListView::onPushed(Elm_Object_Item* naviItem)
{
	elm_object_item_part_text_set(naviItem, "elm.text.title", getTitle());
	if (!m_onCreate)
		return;
	// The genlist's parent widget serves as the button's parent.
	Evas_Object* create = uxt_button_add(elm_object_parent_widget_get(m_genlist), "naviframe/title_right");
	elm_object_text_set(create, ContactsCommon::translate("IDS_PB_BUTTON_CREATE_ABB2"));
	evas_object_smart_callback_add(create, "clicked", __createClickedCb, this);
	elm_object_item_part_content_set(naviItem, "title_right_btn", create);
}

void PersonListView::__createClickedCb(void* data, Evas_Object*, void*)
{
	auto* view = static_cast<PersonListView*>(data);
	if (view->m_onCreate)
		view->m_onCreate();
}

void PersonListView::__longpressedCb(void* data, Evas_Object*, void* eventInfo)
{
	auto* view = static_cast<PersonListView*>(data);
	// eventInfo is the long-pressed genlist item, whose data is the row object; the dynamic_cast
	// leaves out the profile and recently-deleted rows, so only person rows start an edit.
	auto* row = dynamic_cast<PersonListItem*>(
		static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(static_cast<Elm_Object_Item*>(eventInfo))));
	if (row && view->m_onEdit)
		view->m_onEdit(row->person().id);
}

void PersonListView::onDestroy()
{
	// Unsubscribing and nulling m_genlist keep a late change notice from reaching the deleted
	// list: __reload returns at once without a genlist.
	m_personsListener.reset();
	m_profileListener.reset();
	m_genlist = nullptr;
}

void PersonListView::__onPersonsChangedCb(const char*, void* data)
{
	WHIT();
	static_cast<PersonListView*>(data)->__reload();
}

void PersonListView::__reload()
{
	if (!m_genlist)
		return;
	// Clearing first removes the old items, so rows never pile up across reloads; m_persons is
	// then replaced to match what is shown.
	elm_genlist_clear(m_genlist);
	__appendMyProfile();
	m_persons = loadPersons();
	for (const PersonSummary& person : m_persons) {
		// Each row gets its own copy of the summary and of the select handler, so replacing
		// m_persons on a later reload does not change rows that already exist.
		auto* row = new PersonListItem(person, m_onSelect);
		row->attachToView(this);
		row->setElmObjectItem(elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, row->getSelectCb(), row));
	}
	__appendRecentlyDeleted();
}

void PersonListView::__appendMyProfile()
{
	if (!m_onMyProfile)
		return;
	auto* row = new MyProfileListItem(loadMyProfile(), m_onMyProfile);
	row->attachToView(this);
	row->setElmObjectItem(elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
			ELM_GENLIST_ITEM_NONE, row->getSelectCb(), row));
}

void PersonListView::__appendRecentlyDeleted()
{
	if (!m_onRecentlyDeleted)
		return;
	auto* row = new StandInListItem(ContactsCommon::translate("IDS_PB_HEADER_RECENTLY_DELETED"), "", "",
		[this](StandInListItem&) { m_onRecentlyDeleted(); });
	row->attachToView(this);
	row->setElmObjectItem(elm_genlist_item_append(m_genlist, row->getItemClass(), row, nullptr,
			ELM_GENLIST_ITEM_NONE, row->getSelectCb(), row));
}

} // namespace ct::demo
