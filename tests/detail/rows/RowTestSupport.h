// Detail rows shown in a pushed view that records what the rows ask of their
// owner, with recording app-control handlers.
#pragma once

#include "../../data/detail/ScreenStoreTest.h"
#include "TestPictures.h"

#include "AppControlRouter.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "CtDetailData.h"
#include "CtDetailViewGenlistItem.h"
#include "CtDetailViewItemOwner.h"
#include "GenlistHostView.h"
#include "ScreenHarness.h"

#include <Edje.h>

#include <algorithm>

namespace ct::test {

class RowHostView : public GenlistHostView, public CtDetailViewItemOwner {
public:
	std::vector<contacts_record_h> addresses;
	std::vector<int> imagePages;
	std::vector<contacts_record_h> notes;

	void onVideoCallSelected() override {}
	void onAddressSelected(contacts_record_h address) override { addresses.push_back(address); }
	void onImageSelected(int page) override { imagePages.push_back(page); }
	void onNoteSelected(contacts_record_h note) override { notes.push_back(note); }

	// Appends `row` (the list owns it) and returns its item.
	Elm_Object_Item* append(CtDetailViewGenlistItem* row)
	{
		Elm_Object_Item* item = elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr,
				ELM_GENLIST_ITEM_NONE, row->getSelectCb(), nullptr);
		row->setElmObjectItem(item);
		row->attachToView(this);
		return item;
	}
};

// Records every launch to the applications the rows start.
class LaunchRecorder {
public:
	LaunchRecorder()
	{
		auto accept = [](app_control_h, const appcontrol::Reply&) { return 0; };
		for (const char* op : {APP_CONTROL_OPERATION_CALL, APP_CONTROL_OPERATION_COMPOSE, APP_CONTROL_OPERATION_VIEW})
			m_registrations.push_back(appcontrol::registerOperationHandler(op, accept));
		for (const char* app : {MESSAGE_COMPOSER_APP_ID, FACEBOOK_APP_ID})
			m_registrations.push_back(appcontrol::registerAppHandler(app, accept));
		appcontrol::clearLaunches();
	}

private:
	std::vector<appcontrol::Registration> m_registrations;
};

// The rows' fixture: a fresh store, a shown host view, recording handlers.
class RowTest : public ScreenStoreTest {
protected:
	void SetUp() override
	{
		ScreenStoreTest::SetUp();
		ASSERT_TRUE(m_screen->push(m_view = new RowHostView()));
		m_launches = std::make_unique<LaunchRecorder>();
	}
	void TearDown() override
	{
		m_launches.reset();
		m_screen.reset();
		m_data.clear();
		ScreenStoreTest::TearDown();
	}

	// Stores a contact and returns its person id.
	int storePerson(contacts_record_h contact) { return personOf(store(contact)); }
	// Loads the person's detail data (kept until the test ends).
	CtDetailData* load(int personId) { return m_data.emplace_back(std::make_unique<CtDetailData>(personId)).get(); }
	Elm_Object_Item* show(CtDetailViewGenlistItem* row)
	{
		Elm_Object_Item* item = m_view->append(row);
		m_screen->pumpUntilIdle();
		return item;
	}
	static contacts_record_h nth(Eina_List* list, int index = 0)
	{
		return static_cast<contacts_record_h>(eina_list_nth(list, index));
	}
	static CtDetailViewGenlistItem* rowOf(Elm_Object_Item* item)
	{
		return static_cast<CtDetailViewGenlistItem*>(elm_object_item_data_get(item));
	}
	std::string text(Elm_Object_Item* item, const char* part) { return ScreenHarness::itemText(item, part); }
	Evas_Object* content(Elm_Object_Item* item, const char* part) { return elm_object_item_part_content_get(item, part); }
	// A click on `touchPart` of an icon layout.
	static void tapIcon(Evas_Object* layout, const char* touchPart)
	{
		ASSERT_NE(nullptr, layout);
		elm_layout_signal_emit(layout, "mouse,clicked,1", touchPart);
		edje_object_message_signal_process(elm_layout_edje_get(layout));
	}
	std::string picture(const char* name, int w, int h, uint32_t top, uint32_t bottom)
	{
		return writeBandedPicture(m_screen->win(), m_dir.file(name), w, h, top, bottom);
	}

	RowHostView* m_view = nullptr;
	std::unique_ptr<LaunchRecorder> m_launches;
	std::vector<std::unique_ptr<CtDetailData>> m_data;
};

} // namespace ct::test
