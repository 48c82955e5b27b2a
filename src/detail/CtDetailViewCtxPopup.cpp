/*
 * Implements the long-press Copy popup of detail rows. open checks the row, highlights it unless
 * it is a picture row, blocks vertical scrolling and attaches a new popup to the owner. onCreate
 * then builds a ctxpopup with a single Copy entry and places it over the row's copy area or
 * picture. Rows can be rebuilt while the popup is open, so every later access to the row goes
 * through __getRow, which first checks that the item is still in the genlist. Copying puts the
 * text, or a picture file's bytes, on the clipboard, posts a notice and destroys the popup;
 * onDestroy removes the highlight.
 */
#include "CtDetailViewCtxPopup.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtDetailViewGenlistItem.h"

#include <efl_assist.h>

namespace {

// These are unscaled sizes; computePosition multiplies each by the screen scale and truncates to
// int.
const int kGap = 14;
const int kBand = 72;
const int kLimit = 150;
const int kMargin = 20;

bool isPictureKind(int kind)
{
	return kind == DETAIL_ITEM_MULTI_IMAGE || kind == DETAIL_ITEM_PROFILE_MULTI_IMAGE;
}

// Whether `item` is still one of `genlist`'s items (rows can be rebuilt
// while the popup is open).
bool isListed(Evas_Object* genlist, Elm_Object_Item* item)
{
	if (!genlist)
		return false;
	// A linear walk over every item. It runs only from popup events (placing, copying,
	// destroying), not per frame.
	for (Elm_Object_Item* it = elm_genlist_first_item_get(genlist); it; it = elm_genlist_item_next_get(it))
		if (it == item)
			return true;
	return false;
}

} // namespace

CtDetailViewCtxPopup::CtDetailViewCtxPopup(Evas_Object* window, Elm_Object_Item* item)
	: m_window(window), m_item(item)
{
	// The genlist is taken from the item now, while the item is known to be valid. Later checks
	// use it to tell whether m_item still belongs to the list.
	m_genlist.watch(item ? elm_object_item_widget_get(item) : nullptr);
}

std::weak_ptr<app_assist::WControl> CtDetailViewCtxPopup::open(app_assist::WControl* owner, Evas_Object* window,
		Elm_Object_Item* item)
{
	WPRET_VM(!owner || !item, std::weak_ptr<app_assist::WControl>(), "Invalid param : owner or item");
	// The selection made by the long press is cleared first, so the row does not stay selected
	// even when no popup opens.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	auto* row = static_cast<CtDetailViewGenlistItem*>(elm_object_item_data_get(item));
	WPRET_VM(!row, std::weak_ptr<app_assist::WControl>(), "row is nullptr");
	// A row with nothing to copy gets no popup, no highlight and no scroll block.
	if (row->getCopyText().empty()) {
		WERROR("no copy text");
		return std::weak_ptr<app_assist::WControl>();
	}
	// Only text rows are highlighted. The item update redraws the row, and onDestroy reverses the
	// highlight the same way.
	if (!isPictureKind(row->getItemType())) {
		row->setHighlighted(true);
		elm_genlist_item_update(item);
	}
	elm_scroller_movement_block_set(elm_object_item_widget_get(item), ELM_SCROLLER_MOVEMENT_BLOCK_VERTICAL);
	auto* popup = new CtDetailViewCtxPopup(window, item);
	owner->attachPopup(popup);
	// attachPopup may not keep this popup. The owner's current popup is compared with it, and an
	// empty pointer is returned when they differ.
	return owner->getPopup() == popup ? popup->getWeakPtr() : std::weak_ptr<app_assist::WControl>();
}

CtDetailViewCtxPopup::Position CtDetailViewCtxPopup::computePosition(Evas_Coord x, Evas_Coord y, Evas_Coord w,
		Evas_Coord h, bool isPicture, double scale)
{
	int gap = (int)(kGap * scale);
	int band = (int)(kBand * scale);
	int limit = (int)(kLimit * scale);
	int margin = (int)(kMargin * scale);
	// At scale 1, a text anchor at y=200 gives wanted=186. Then 186-72=114 is not above 150, so y
	// falls back to 150+72+20=242. A picture anchor at y=400, h=100 gives 400+50+36-14=472;
	// 472-72=400 is above 150, so y=472. The x is always the anchor's horizontal centre.
	Evas_Coord wanted = isPicture ? y + h / 2 + band / 2 - gap : y - gap;
	if (wanted - band > limit)
		return {x + w / 2, wanted};
	return {x + w / 2, limit + band + margin};
}

Evas_Object* CtDetailViewCtxPopup::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	// The ctxpopup is parented to the top widget when there is one, and to the given parent
	// otherwise.
	Evas_Object* top = elm_object_top_widget_get(parent);
	Evas_Object* ctxpopup = elm_ctxpopup_add(top ? top : parent);
	WPRET_VM(!ctxpopup, nullptr, "elm_ctxpopup_add() is fail");
	elm_ctxpopup_horizontal_set(ctxpopup, EINA_TRUE);
	// Announced as the row it copies from ("Mobile, +44 7700 900777").
	ctAccessName(ctxpopup, ctAccessGetName(m_item), CtAccessRole::PopupMenu);
	// The back key only dismisses the popup. The destroy then happens in __dismissedCb, the same
	// path a tap outside the popup takes.
	ea_object_event_callback_add(ctxpopup, EA_CALLBACK_BACK, __backCb, this);
	evas_object_smart_callback_add(ctxpopup, "dismissed", __dismissedCb, this);
	elm_ctxpopup_item_append(ctxpopup, ContactsCommon::translate("IDS_PB_OPT_VIEW_COPY"), nullptr,
			__copySelectedCb, this);
	ctAccessActOnMenuEntries(ctxpopup);
	// Moved before evas_object_show, so the popup first appears at its computed place.
	__place(ctxpopup);
	evas_object_show(ctxpopup);
	return ctxpopup;
}

void CtDetailViewCtxPopup::onDestroy()
{
	WENTER();
	// The highlight is removed only if the row is still listed; a rebuilt list no longer holds
	// this item.
	if (CtDetailViewGenlistItem* row = __getRow()) {
		row->setHighlighted(false);
		elm_genlist_item_update(m_item);
	}
	if (Evas_Object* obj = getEvasObj())
		ea_object_event_callback_del(obj, EA_CALLBACK_BACK, __backCb);
}

CtDetailViewGenlistItem* CtDetailViewCtxPopup::__getRow() const
{
	if (!isListed(m_genlist.get(), m_item))
		return nullptr;
	return static_cast<CtDetailViewGenlistItem*>(elm_object_item_data_get(m_item));
}

bool CtDetailViewCtxPopup::__isPictureRow() const
{
	CtDetailViewGenlistItem* row = __getRow();
	return row && isPictureKind(row->getItemType());
}

void CtDetailViewCtxPopup::__place(Evas_Object* ctxpopup)
{
	bool picture = __isPictureRow();
	// With no row or no anchor, the geometry stays zero. In that case wanted is negative, so the
	// popup goes to x=0 at the fixed fallback height.
	Evas_Object* anchor = __getRow()
		? elm_object_item_part_content_get(m_item, picture ? "elm.icon" : "copy.text.area")
		: nullptr;
	Evas_Coord x = 0, y = 0, w = 0, h = 0;
	if (anchor)
		evas_object_geometry_get(anchor, &x, &y, &w, &h);
	else
		WERROR("no anchor");
	m_position = computePosition(x, y, w, h, picture, ctCommonGetScale());
	evas_object_move(ctxpopup, m_position.x, m_position.y);
}

void CtDetailViewCtxPopup::copy()
{
	WENTER();
	CtDetailViewGenlistItem* row = __getRow();
	bool copied = false;
	if (row) {
		std::string text = row->getCopyText();
		// For a picture row, the copy text is a path to the image file, whose bytes are copied
		// instead of the text.
		if (__isPictureRow())
			copied = __copyPicture(text);
		else
			copied = elm_cnp_selection_set(m_window, ELM_SEL_TYPE_CLIPBOARD, ELM_SEL_FORMAT_TEXT, text.c_str(),
				text.size());
	} else {
		WERROR("row is gone");
	}
	// Nothing on the screen changes: the message (a screen reader announces
	// it) is what tells the person the copy took place.
	if (copied)
		ctCommonPostNotice("IDS_PB_TPOP_COPIED_TO_CLIPBOARD");
	// The popup is destroyed whether or not anything was copied.
	destroy();
}

// The toolkit's image clipboard takes the picture's bytes (it reads the
// format from them); a "file://" text handed over as an image crashes it.
bool CtDetailViewCtxPopup::__copyPicture(const std::string& path)
{
	if (path.rfind("file://", 0) == 0)
		return __copyPicture(path.substr(7));
	Eina_File* file = eina_file_open(path.c_str(), EINA_FALSE);
	WPRET_VM(!file, false, "cannot open %s", path.c_str());
	size_t size = eina_file_size_get(file);
	// An empty file is never mapped, so it copies nothing and returns false.
	void* bytes = size ? eina_file_map_all(file, EINA_FILE_SEQUENTIAL) : nullptr;
	bool copied = false;
	if (bytes) {
		copied = elm_cnp_selection_set(m_window, ELM_SEL_TYPE_CLIPBOARD, ELM_SEL_FORMAT_IMAGE, bytes, size);
		if (!copied)
			WERROR("elm_cnp_selection_set() is fail");
		eina_file_map_free(file, bytes);
	} else {
		WERROR("cannot read %s", path.c_str());
	}
	// The file is closed on every path once it has been opened; the mapping is freed before that.
	eina_file_close(file);
	return copied;
}

void CtDetailViewCtxPopup::__copySelectedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	static_cast<CtDetailViewCtxPopup*>(data)->copy();
}

void CtDetailViewCtxPopup::__dismissedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	static_cast<CtDetailViewCtxPopup*>(data)->destroy();
}

void CtDetailViewCtxPopup::__backCb(void*, Evas_Object* obj, void*)
{
	WHIT();
	// Dismissing raises the ctxpopup's "dismissed" signal, which destroys the popup.
	elm_ctxpopup_dismiss(obj);
}

