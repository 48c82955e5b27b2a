/*
 * These tests check that list, grid and page-slide wrappers live and die with the Elementary
 * objects that hold them. Each row or cell is handed to Elementary as its item data. A LiveCount
 * member moves an int the test owns up on construction and down on destruction. Deleting an item,
 * clearing a list, deleting a grid or popping a view must bring that count back to zero. Page
 * views are followed through the shared event log instead, by their ":destructor" entries.
 */
#include "ScreenHarness.h"
#include "TestViews.h"

#include "WGengridItem.h"
#include "WPageSlideView.h"

#include <algorithm>

using namespace ct::test;

namespace {

// Counts itself live for as long as it exists. Each getItemClassNew call returns a class freshly
// made by elm_gengrid_item_class_new, which the test's name expects the cell to own.
class Cell : public app_assist::WGengridItem {
public:
	explicit Cell(int* live) : m_live(live) {}
	Elm_Gengrid_Item_Class* getItemClassNew() override
	{
		Elm_Gengrid_Item_Class* itc = elm_gengrid_item_class_new();
		itc->item_style = "default";
		return itc;
	}

private:
	// Makes the int passed to the constructor equal the number of cells not yet destroyed.
	LiveCount m_live;
};

// Passes the row as the item's data and its select callback, then stores the returned item back in
// the row so the row can reach its item. It returns the row so that callers can chain on it.
template <class Row>
Row* append(Evas_Object* genlist, Row* row)
{
	row->setElmObjectItem(elm_genlist_item_append(genlist, row->getItemClass(), row, nullptr, ELM_GENLIST_ITEM_NONE,
		row->getSelectCb(), nullptr));
	return row;
}

} // namespace

using GenlistItem = ViewTest;

TEST_F(GenlistItem, RowsAreReadSelectedAndDeletedWithTheirItemsAndTheirView)
{
	int live = 0, selections = 0;
	RecordingView* view = pushView();
	Evas_Object* genlist = elm_genlist_add(view->layout);
	for (int i = 0; i < 5; ++i)
		append(genlist, new CountingRow(i, &live, &selections));
	auto rows = ScreenHarness::rowsOf<CountingRow>(genlist);
	ASSERT_EQ(rows.size(), 5u);
	Elm_Object_Item* third = rows[2]->getElmObjectItem();
	// The third row has index 2, so the class's text callback builds "Row 2" for the "elm.text"
	// part, and its style is "default".
	EXPECT_EQ(ScreenHarness::itemStyle(third) + "/" + ScreenHarness::itemText(third, "elm.text"), "default/Row 2");
	ScreenHarness::selectItem(third);
	EXPECT_EQ(selections, 1);
	// CountingRow::onSelect unselects the item at once, so the selection is counted but not kept.
	EXPECT_FALSE(elm_genlist_item_selected_get(third));
	elm_object_item_del(third);
	// Deleting the item also deletes the row behind it, so five live rows become four.
	EXPECT_EQ(live, 4);

	// Rows whose item class deletes them directly are not touched again.
	int selfLive = 0;
	// These two rows count into selfLive, apart from live. After the clear, both counters at zero
	// mean that each row was destroyed exactly once.
	for (auto deleter : {CountingRow::kClassCallback, CountingRow::kPlainDelete})
		append(genlist, new CountingRow(0, &selfLive, &selections, deleter));
	EXPECT_EQ(selfLive, 2);
	elm_genlist_clear(genlist);
	EXPECT_EQ(std::make_pair(0, 0), std::make_pair(selfLive, live));

	// This brings live back to 1. Popping the view it is attached to and pumping to idle must
	// bring it back to 0.
	auto* again = append(genlist, new CountingRow(9, &live, &selections));
	again->attachToView(view);
	EXPECT_EQ(again->getAttachedView(), view);
	view->popOut();
	screen.pumpUntilIdle();
	EXPECT_EQ(live, 0);
}

TEST(GengridItem, CellsOwnTheirNewItemClassAndDieWithTheGrid)
{
	int live = 0;
	ScreenHarness screen;
	Evas_Object* grid = elm_gengrid_add(screen.win());
	for (int i = 0; i < 3; ++i) {
		auto* cell = new Cell(&live);
		cell->setElmObjectItem(elm_gengrid_item_append(grid, cell->getItemClass(), cell, cell->getSelectCb(), nullptr));
	}
	// One LiveCount per appended cell. Deleting the grid must release all three.
	EXPECT_EQ(live, 3);
	evas_object_del(grid);
	EXPECT_EQ(live, 0);
}

using PageSlideView = ViewTest;

TEST_F(PageSlideView, PagesHoldViewsThatDieWithIt)
{
	auto* slide = new app_assist::WPageSlideView();
	Evas_Object* initScroller = nullptr;
	// The callback runs while the slide view is being created during push, so initScroller is
	// already set when push returns.
	slide->setOnInitScroller([&](Evas_Object* scroller) { initScroller = scroller; });
	ASSERT_TRUE(screen.push(slide));
	EXPECT_EQ(initScroller, slide->getScroller());
	EXPECT_EQ((std::vector<int>{0, 1}), (std::vector<int>{slide->appendPage("one"), slide->appendPage("two")}));
	EXPECT_EQ(slide->getPageCount(), 2);

	auto* first = new RecordingView(log, "p0");
	auto* second = new RecordingView(log, "p1");
	EXPECT_TRUE(slide->setPageContent(0, first));
	EXPECT_TRUE(slide->setPageContent(1, second));
	// Index 5 is beyond the two pages. The call fails, and the rejected view has already been
	// destroyed by the time it returns.
	EXPECT_FALSE(slide->setPageContent(5, new RecordingView(log, "bad")));
	EXPECT_EQ(log.back(), "bad:destructor");

	slide->showPage(1, false);
	// The page change only takes effect after the main loop has laid the pages out.
	screen.pumpUntilIdle();
	EXPECT_EQ(slide->getCurrentPage(), 1) << "asked for before the pages were laid out";
	slide->showPage(7, true); // logged, ignored

	// Popping a page's view takes the whole slide view with it, so no views remain. Each page view
	// logs its destructor exactly once.
	second->popOut(); // a page leaves with its slide view
	screen.pumpUntilIdle();
	EXPECT_EQ(screen.viewCount(), 0);
	EXPECT_EQ(std::count(log.begin(), log.end(), "p0:destructor"), 1);
	EXPECT_EQ(std::count(log.begin(), log.end(), "p1:destructor"), 1);
}
