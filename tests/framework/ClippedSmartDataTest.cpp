#include "ScreenHarness.h"

#include "ClippedSmartData.h"
#include "WView.h"

#include <gtest/gtest.h>

#include <cstring>

// Only the sanitizer can tell an allocated block from a freed one, so the
// tests that look at the records themselves run in the sanitizer build; the
// long soak measures what they save in the other.
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's allocator query (its headers are not installed
// with every compiler).
extern "C" int __sanitizer_get_ownership(const volatile void* p);
#endif

extern "C" const Efl_Class* efl_canvas_group_class_get(void);

using namespace ct::test;

namespace {

bool allocated(const void* block)
{
#if defined(__SANITIZE_ADDRESS__)
	return __sanitizer_get_ownership(block);
#else
	(void)block;
	return false;
#endif
}

// A small layout: an edje object with a clipper record.
Evas_Object* addLayout(Evas_Object* parent)
{
	Evas_Object* layout = elm_layout_add(parent);
	elm_layout_theme_set(layout, "layout", "application", "default");
	return layout;
}

// A screen of small layouts.
class ManyLayoutsView : public app_assist::WView {
public:
	const char* getClassName() override { return "ManyLayoutsView"; }

protected:
	Evas_Object* onCreate(Evas_Object* parent, void*) override
	{
		Evas_Object* box = elm_box_add(parent);
		for (int i = 0; i < 50; ++i) {
			Evas_Object* layout = addLayout(box);
			elm_box_pack_end(box, layout);
			evas_object_show(layout);
		}
		return box;
	}
};

size_t stillAllocated(const std::vector<void*>& records)
{
	size_t kept = 0;
	for (void* record : records)
		kept += allocated(record) ? 1 : 0;
	return kept;
}

void collectRecords(Evas_Object* obj, std::vector<void*>& records)
{
	const char* type = evas_object_type_get(obj);
	if (strcmp(type, "edje") == 0 || strcmp(type, "elm_pan") == 0)
		records.push_back(evas_object_smart_data_get(obj));
	if (!efl_isa(obj, efl_canvas_group_class_get()))
		return;
	Eina_List* members = evas_object_smart_members_get(obj);
	void* member;
	EINA_LIST_FREE(members, member)
	collectRecords(static_cast<Evas_Object*>(member), records);
}

// A smart object of a class that keeps its own, larger data where the
// toolkit keeps the clipper record, and frees it itself.
struct OwnData {
	Evas_Object_Smart_Clipped_Data clipped;
	char payload[64];
};

EVAS_SMART_SUBCLASS_NEW("OwnDataSmart", ownDataSmart, Evas_Smart_Class, Evas_Smart_Class,
	evas_object_smart_clipped_class_get, nullptr)

void ownDataAdd(Evas_Object* obj)
{
	evas_object_smart_data_set(obj, calloc(1, sizeof(OwnData)));
	ownDataSmart_parent_sc->add(obj);
}

void ownDataDel(Evas_Object* obj)
{
	auto* data = static_cast<OwnData*>(evas_object_smart_data_get(obj));
	ownDataSmart_parent_sc->del(obj);
	free(data);
}

void ownDataSmart_smart_set_user(Evas_Smart_Class* sc)
{
	sc->add = ownDataAdd;
	sc->del = ownDataDel;
}

class ClippedSmartData : public ::testing::Test {
protected:
	void SetUp() override
	{
#if !defined(__SANITIZE_ADDRESS__)
		GTEST_SKIP() << "needs the sanitizer build";
#endif
	}
};

// Where the toolkit leaves the records to us.
class ReclaimedSmartData : public ClippedSmartData {
protected:
	void SetUp() override
	{
		ClippedSmartData::SetUp();
		if (!IsSkipped() && !ct::platform::ClippedSmartData::isNeeded())
			GTEST_SKIP() << "this toolkit frees the records itself";
	}
	ScreenHarness screen;
};

} // namespace

// What the reclaiming rests on, checked on the toolkit installed here: the
// record of a deleted edje object is still allocated after the object is
// freed exactly when isNeeded() says so.
TEST_F(ClippedSmartData, TheToolkitDropsTheRecordWithoutFreeingItExactlyWhenItIsSaidTo)
{
	ScreenHarness screen;
	Evas_Object* edje = edje_object_add(evas_object_evas_get(screen.win()));
	void* record = evas_object_smart_data_get(edje);
	ASSERT_NE(nullptr, record);
	evas_object_del(edje);
	screen.pumpUntilIdle();
	const bool kept = allocated(record);
	EXPECT_EQ(ct::platform::ClippedSmartData::isNeeded(), kept);
	if (kept)
		free(record);

	Evas_Object* scroller = elm_scroller_add(screen.win());
	elm_object_content_set(scroller, elm_box_add(scroller));
	std::vector<void*> records;
	collectRecords(scroller, records);
	ASSERT_EQ(2u, records.size()) << "the scroller's layout and its pan";
	evas_object_del(scroller);
	screen.pumpUntilIdle();
	EXPECT_EQ(ct::platform::ClippedSmartData::isNeeded() ? 2u : 0u, stillAllocated(records));
	for (void* scrollerRecord : records)
		if (allocated(scrollerRecord))
			free(scrollerRecord);
}

// The records come back from closed screens, from objects added to a shown
// page and deleted before it, and from widgets made for a screen but never
// placed (a popup's parts, a list row's content the list dropped: no member
// of anything, only owned). The allocator may answer the toolkit's 16-byte
// request with a roomier block when the rest would be too small to keep;
// such a record is as much the toolkit's as any other.
TEST_F(ReclaimedSmartData, ClosedScreensAddedObjectsUnplacedWidgetsAndRoomierRecordsGiveThemBack)
{
	auto* view = new ManyLayoutsView();
	ASSERT_TRUE(screen.push(view));
	std::vector<void*> records;
	collectRecords(screen.naviframe()->getEvasObj(), records);
	ASSERT_GT(records.size(), 50u);
	view->destroy();
	screen.pumpUntilIdle();
	// The naviframe's own objects stay; every page object's record is gone.
	EXPECT_LE(stillAllocated(records), 2u) << "of " << records.size();

	ASSERT_TRUE(screen.push(view = new ManyLayoutsView()));
	records.clear();
	for (int i = 0; i < 20; ++i) {
		Evas_Object* row = addLayout(view->getEvasObj());
		elm_box_pack_end(view->getEvasObj(), row);
		collectRecords(row, records);
		evas_object_del(row);
	}
	Evas_Object* box = elm_box_add(screen.win());
	for (int i = 0; i < 10; ++i)
		collectRecords(addLayout(box), records);
	ct::platform::ClippedSmartData::reclaimOnDelete(box);
	evas_object_del(box);
	screen.pumpUntilIdle();
	EXPECT_EQ(0u, stillAllocated(records)) << "of " << records.size();

	Evas_Object* layout = addLayout(screen.win());
	Evas_Object* edje = elm_layout_edje_get(layout);
	void* record = evas_object_smart_data_get(edje);
	ASSERT_NE(nullptr, record);
	void* roomier = calloc(1, 40);
	memcpy(roomier, record, sizeof(Evas_Object_Smart_Clipped_Data));
	// The toolkit frees the record it replaces.
	evas_object_smart_data_set(edje, roomier);
	ct::platform::ClippedSmartData::reclaimOnDelete(layout);
	evas_object_del(layout);
	screen.pumpUntilIdle();
	const bool kept = allocated(roomier);
	EXPECT_FALSE(kept);
	if (kept)
		free(roomier);
}

TEST_F(ClippedSmartData, ObjectsThatOwnTheirSmartDataAreLeftToFreeIt)
{
	ScreenHarness screen;
	Evas_Object* box = elm_box_add(screen.win());
	for (int i = 0; i < 20; ++i)
		elm_box_pack_end(box, evas_object_smart_add(evas_object_evas_get(box), ownDataSmart_smart_class_new()));
	ct::platform::ClippedSmartData::reclaimOnDelete(box);
	evas_object_del(box);
	// A second free of the class's data is reported here by the sanitizer.
	EXPECT_TRUE(screen.pumpUntilIdle());
}
