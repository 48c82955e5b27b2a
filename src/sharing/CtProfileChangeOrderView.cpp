/*
 * Shows the edited person's pictures as a grid the user can drag to reorder, and on Done writes
 * the grid's order back as picture orders 1, 2, 3 and so on. The cells are built once, when the
 * screen is pushed, from picturesInOrder. A "moved" signal from the grid enables Done. Saving
 * reads the records in grid order, maps each one back to its child index through indexOf, and only
 * then rewrites the orders. The caller's picture row is tracked, so after saving it is redrawn
 * unless it was deleted in the meantime, and onDone runs after the rewrite.
 */
#include "CtProfileChangeOrderView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonUsageLog.h"
#include "CtCommonWidgetUtil.h"
#include "CtData.h"
#include "CtProfileOrderImageItem.h"
#include "WNaviframe.h"

#include <algorithm>

namespace {

const char* const kTitleId = "IDS_PB_OPT_REORDER";
// Used for both width and height, so every cell is square after scaling.
constexpr int kCellSize = 110;

// Pairs a picture's order with its record; the order is the sort key.
struct OrderedImage {
	int order;
	contacts_record_h image;
};

// The edited pictures in picture order; pictures without an order go last.
std::vector<OrderedImage> picturesInOrder(CtData& data)
{
	std::vector<OrderedImage> pictures;
	int count = data.getImageCount();
	for (int index = 0; index < count; ++index) {
		// Every child index is asked for its order. The check below keeps a child only when that
		// order maps back to the same index, so when two children report the same order, only the
		// one getImageIndex returns is kept.
		int order = data.getImageOrder(index);
		// Only an existing order: asking for a missing one would add a picture.
		if (data.getImageIndex(order) != index)
			continue;
		// A null record for an order is skipped, not shown as an empty cell.
		if (contacts_record_h image = data.getImageRecord(order))
			pictures.push_back({order, image});
	}
	// Sorted ascending by order. Example: children 0, 1 and 2 with orders 3, 1 and 2 give the
	// cells child 1, child 2, child 0.
	std::stable_sort(pictures.begin(), pictures.end(),
		[](const OrderedImage& a, const OrderedImage& b) { return a.order < b.order; });
	return pictures;
}

// The path stays nullptr when the getter sets nothing, and the cell is then given nullptr.
const char* pathOf(contacts_record_h image)
{
	char* path = nullptr;
	contacts_record_get_str_p(image, _contacts_image.path, &path);
	return path;
}

// The child index of `image` in the edited record, -1 when it is gone.
int indexOf(CtData& data, contacts_record_h image)
{
	int count = data.getImageCount();
	for (int index = 0; index < count; ++index) {
		int order = data.getImageOrder(index);
		if (data.getImageIndex(order) == index && data.getImageRecord(order) == image)
			return index;
	}
	return -1;
}

} // namespace

// The shared CtData keeps the edited record alive while this screen exists. onDone may be empty.
CtProfileChangeOrderView::CtProfileChangeOrderView(std::shared_ptr<CtData> data, Elm_Object_Item* pictureRow,
		std::function<void()> onDone)
	: m_data(std::move(data)), m_onDone(std::move(onDone))
{
	WENTER();
	__trackPictureRow(pictureRow);
}

CtProfileChangeOrderView::~CtProfileChangeOrderView()
{
	WENTER();
	// The tracker is non-null only while the row lives; __pictureRowDeletedCb clears it, so a
	// deleted row is never untracked twice.
	if (m_pictureRowTracker) {
		evas_object_event_callback_del_full(m_pictureRowTracker, EVAS_CALLBACK_DEL, __pictureRowDeletedCb, this);
		elm_object_item_untrack(m_pictureRow);
	}
}

// The caller's row may be deleted while this screen is shown.
void CtProfileChangeOrderView::__trackPictureRow(Elm_Object_Item* pictureRow)
{
	if (!pictureRow)
		return;
	// The tracker object is deleted together with the item, and its DEL event tells this view that
	// the row is gone.
	m_pictureRowTracker = elm_object_item_track(pictureRow);
	if (!m_pictureRowTracker)
		return;
	m_pictureRow = pictureRow;
	evas_object_event_callback_add(m_pictureRowTracker, EVAS_CALLBACK_DEL, __pictureRowDeletedCb, this);
}

void CtProfileChangeOrderView::__pictureRowDeletedCb(void* data, Evas*, Evas_Object*, void*)
{
	auto* view = static_cast<CtProfileChangeOrderView*>(data);
	// Clearing both members makes the destructor and __save skip the row.
	view->m_pictureRow = nullptr;
	view->m_pictureRowTracker = nullptr;
}

Evas_Object* CtProfileChangeOrderView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	Evas_Object* layout = ctCommonCreateLayout(parent, "contacts/detail_layout.edj", "layout/reorder");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is failed");
	// When the grid fails, the layout is still returned; __appendCells then returns early because
	// m_gengrid is null.
	m_gengrid = __createGengrid(layout);
	if (!m_gengrid)
		WERROR("__createGengrid() is failed");
	return layout;
}

Evas_Object* CtProfileChangeOrderView::__createGengrid(Evas_Object* parent)
{
	WPRET_VM(!parent, nullptr, "parent is NULL");
	Evas_Object* grid = elm_gengrid_add(parent);
	WPRET_VM(!grid, nullptr, "elm_gengrid_add() is fail");
	// Reorder mode lets cells be dragged, and each drop emits "moved".
	elm_gengrid_reorder_mode_set(grid, EINA_TRUE);
	elm_gengrid_item_size_set(grid, ELM_SCALE_SIZE(kCellSize), ELM_SCALE_SIZE(kCellSize));
	// Cells are centred horizontally and start at the top.
	elm_gengrid_align_set(grid, 0.5, 0.0);
	evas_object_size_hint_weight_set(grid, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
	evas_object_size_hint_align_set(grid, EVAS_HINT_FILL, EVAS_HINT_FILL);
	evas_object_smart_callback_add(grid, "moved", __gengridMovedCb, this);
	evas_object_smart_callback_add(grid, "selected", __gengridSelectedCb, this);
	elm_object_part_content_set(parent, "elm.swallow.content", grid);
	return grid;
}

void CtProfileChangeOrderView::onCreated()
{
	WENTER();
}

void CtProfileChangeOrderView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	// The title is set first, then the Cancel and Done buttons, then the cells. The cells are
	// added on push, not on create.
	elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(kTitleId));
	__addTitleButtons(naviItem);
	__appendCells();
}

void CtProfileChangeOrderView::onDestroy()
{
	WENTER();
}

void CtProfileChangeOrderView::__addTitleButtons(Elm_Object_Item* naviItem)
{
	app_assist::WNaviframe* naviframe = getNaviframe();
	WPRET_M(!naviframe, "naviframe is nullptr");
	m_doneButton = ctCommonSetTitleCancelDone(naviItem, naviframe->getEvasObj(), __cancelCb, __saveCb, this);
	// Done stays disabled until the first move, so an unchanged order cannot be saved.
	elm_object_disabled_set(m_doneButton, EINA_TRUE);
}

void CtProfileChangeOrderView::__appendCells()
{
	WPRET_M(!m_data || !m_gengrid, "Invalid param : data");
	// One cell per picture in picture order. When an append fails, the cell is deleted here
	// because no item holds it.
	for (const OrderedImage& picture : picturesInOrder(*m_data)) {
		auto* cell = new CtProfileOrderImageItem(picture.image, pathOf(picture.image));
		Elm_Object_Item* item = elm_gengrid_item_append(m_gengrid, cell->getItemClass(), cell,
			nullptr, nullptr);
		if (!item) {
			WERROR("elm_gengrid_item_append() is fail");
			delete cell;
			continue;
		}
		cell->setElmObjectItem(item);
		cell->attachToView(this);
	}
}

// Walks the items in their current grid order, which reflects the drags. Item data that is not a
// CtProfileOrderImageItem is skipped.
std::vector<contacts_record_h> CtProfileChangeOrderView::getCellImages() const
{
	std::vector<contacts_record_h> images;
	for (Elm_Object_Item* item = m_gengrid ? elm_gengrid_first_item_get(m_gengrid) : nullptr; item;
			item = elm_gengrid_item_next_get(item)) {
		auto* cell = dynamic_cast<CtProfileOrderImageItem*>(
			static_cast<app_assist::WGengridItem*>(elm_object_item_data_get(item)));
		if (cell)
			images.push_back(cell->getImage());
	}
	return images;
}

// Example: the grid shows the records of children 2, 0 and 1, so indices becomes {2, 0, 1}, and
// the writes are setImageOrder(2, 1), setImageOrder(0, 2) and setImageOrder(1, 3). Records that
// are no longer found are left out, and the orders after them close up.
void CtProfileChangeOrderView::__save()
{
	WENTER();
	// All positions first: the lookups go by order, which is being rewritten.
	std::vector<int> indices;
	for (contacts_record_h image : getCellImages()) {
		int index = indexOf(*m_data, image);
		if (index < 0)
			WERROR("picture removed while reordering");
		else
			indices.push_back(index);
	}
	int order = 1;
	for (int index : indices)
		m_data->setImageOrder(index, order++);
	// Redraws the caller's row so it shows the new first picture.
	if (m_pictureRow)
		elm_genlist_item_update(m_pictureRow);
	if (m_onDone)
		m_onDone();
	ctCommonInsertUsageLog("CT15", nullptr);
}

void CtProfileChangeOrderView::__gengridMovedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	auto* view = static_cast<CtProfileChangeOrderView*>(data);
	if (view->m_doneButton)
		elm_object_disabled_set(view->m_doneButton, EINA_FALSE);
}

void CtProfileChangeOrderView::__gengridSelectedCb(void*, Evas_Object*, void* eventInfo)
{
	WHIT();
	WPRET_M(!eventInfo, "event_info is NULL");
	// The selection is cleared at once, so a tap leaves no highlight.
	elm_gengrid_item_selected_set(static_cast<Elm_Object_Item*>(eventInfo), EINA_FALSE);
}

void CtProfileChangeOrderView::__saveCb(void* data, Evas_Object*, void*)
{
	WHIT();
	auto* view = static_cast<CtProfileChangeOrderView*>(data);
	// The orders are written before the screen pops.
	view->__save();
	view->popOut();
}

void CtProfileChangeOrderView::__cancelCb(void* data, Evas_Object*, void*)
{
	WHIT();
	// Pops without writing anything, so the stored orders stay as they were.
	static_cast<CtProfileChangeOrderView*>(data)->popOut();
}
