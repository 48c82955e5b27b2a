/*
 * The picture row of the contact detail list, whose content depends on how many pictures are
 * stored. With none it shows the default picture, with one a single picture, and with two or more
 * a horizontally paged scroller with a page-control index. m_scroller tracks the live pager so
 * that getCurrentPage can give the shown page to the copy text and to onImageSelected. A delete
 * callback clears it when the scroller goes, and __forgetPager unhooks that callback before a
 * rebuild and in the destructor. Pages count from 0, while picture orders passed to getImagePath
 * count from 1.
 */
#include "CtDetailViewMultiImageItem.h"

#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonWidgetUtil.h"
#include "CtDetailViewItemOwner.h"

#include <vconf.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

const char* const kDetailEdj = "contacts/detail_layout.edj";
const char* const kImageEdj = "contacts/image_layout.edj";
const char* const kDefaultImageKey = "db/deco-contact-image-editor/contact_default_image_path";
const char* const kIndexKey = "ct_index";

using CString = std::unique_ptr<char, decltype(&free)>;

std::string takeString(char* text)
{
	// Takes ownership of a malloc'd string and frees it on every path; null gives an empty string.
	CString owned(text, free);
	return owned ? std::string(owned.get()) : std::string();
}

// Keeps every page as large as the pager.
void pagerResizeCb(void* data, Evas*, Evas_Object* scroller, void*)
{
	Evas_Coord w = 0, h = 0;
	evas_object_geometry_get(scroller, nullptr, nullptr, &w, &h);
	// elm_box_children_get returns a new list, and EINA_LIST_FREE frees it while visiting each
	// page.
	Eina_List* pages = elm_box_children_get(static_cast<Evas_Object*>(data));
	void* page = nullptr;
	EINA_LIST_FREE(pages, page)
		evas_object_size_hint_min_set(static_cast<Evas_Object*>(page), w, h);
}

Evas_Object* createPicture(Evas_Object* parent, const char* path, bool lowSize)
{
	// Low-size pictures go through the mask helper. Others fill outside, so the picture covers the
	// whole area and is cropped rather than letterboxed.
	if (lowSize)
		return ctCommonCreateMaskImageForLowSizeImage(parent, path);
	Evas_Object* image = ctCommonCreateImage(parent, path, nullptr);
	if (image)
		elm_image_fill_outside_set(image, EINA_TRUE);
	return image;
}

} // namespace

CtDetailViewMultiImageItem::CtDetailViewMultiImageItem(CtDetailViewItemOwner* owner, CtDetailDataBase* data,
		bool isLowSize)
	: CtDetailViewGenlistItem(data), m_owner(owner), m_isLowSize(isLowSize)
{
}

CtDetailViewMultiImageItem::~CtDetailViewMultiImageItem()
{
	__forgetPager();
}

const char* CtDetailViewMultiImageItem::getItemStyle()
{
	return m_isLowSize ? "detail.multi.image/low" : "detail.multi.image";
}

int CtDetailViewMultiImageItem::getCurrentPage() const
{
	int page = 0;
	if (m_scroller)
		elm_scroller_current_page_get(m_scroller, &page, nullptr);
	// Without a pager (zero or one picture) the page is 0; a negative page is clamped to 0.
	return page < 0 ? 0 : page;
}

std::string CtDetailViewMultiImageItem::getCopyText()
{
	// Page 0 is picture order 1, so the copy text is the path of the shown picture.
	return takeString(getData()->getImagePath(getCurrentPage() + 1));
}

void CtDetailViewMultiImageItem::onSelect(Elm_Object_Item* item)
{
	elm_genlist_item_selected_set(item, EINA_FALSE);
	WPRET_M(!m_owner, "owner is nullptr");
	m_owner->onImageSelected(getCurrentPage());
}

Evas_Object* CtDetailViewMultiImageItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "elm.icon") != 0)
		return nullptr;
	// The row reads as the picture it opens (see onSetElmObjectItem); what
	// it draws stays silent.
	Evas_Object* content = __createContent(genlist);
	ctAccessHide(content);
	return content;
}

void CtDetailViewMultiImageItem::onSetElmObjectItem(Elm_Object_Item* item)
{
	const char* name = getData()->getDisplayName();
	ctAccessNameItem(item, ctAccessText("IDS_PB_ACCESS_PICTURE_OF_PS", name ? name : ""), CtAccessRole::Button);
}

Evas_Object* CtDetailViewMultiImageItem::__createContent(Evas_Object* genlist)
{
	// An empty first path means no pictures are stored, and then the second path is not read.
	std::string first = takeString(getData()->getImagePath(1));
	if (first.empty())
		return __createDefaultPicture(genlist);
	std::string second = takeString(getData()->getImagePath(2));
	if (second.empty()) {
		const char* group = m_isLowSize ? "layout/detail/contact_image/low_resolution" : "layout/detail/contact_image";
		return __createSinglePicture(genlist, first.c_str(), group);
	}
	return __createPager(genlist);
}

Evas_Object* CtDetailViewMultiImageItem::__createDefaultPicture(Evas_Object* parent)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, kDetailEdj, "layout/detail/contact_image");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	// A null or empty setting falls back to the theme's default caller-id image.
	std::string custom = takeString(vconf_get_str(kDefaultImageKey));
	Evas_Object* image = custom.empty()
		? ctCommonCreateImage(layout, kImageEdj, "contacts_caller_id_default_full.png")
		: ctCommonCreateImage(layout, custom.c_str(), nullptr);
	if (image) {
		elm_image_fill_outside_set(image, EINA_TRUE);
		elm_object_part_content_set(layout, "elm.swallow.content", image);
	}
	return layout;
}

Evas_Object* CtDetailViewMultiImageItem::__createSinglePicture(Evas_Object* parent, const char* path,
		const char* group)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, kDetailEdj, group);
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	Evas_Object* image = createPicture(layout, path, m_isLowSize);
	if (image)
		elm_object_part_content_set(layout, "elm.swallow.content", image);
	return layout;
}

Evas_Object* CtDetailViewMultiImageItem::__createPager(Evas_Object* parent)
{
	Evas_Object* layout = ctCommonCreateLayout(parent, kDetailEdj, "layout/multi_image");
	WPRET_VM(!layout, nullptr, "ctCommonCreateLayout() is fail");
	// The previous scroller's delete callback is removed first; otherwise its later deletion could
	// clear m_scroller after it points at the new scroller.
	__forgetPager();
	Evas_Object* scroller = elm_scroller_add(layout);
	elm_object_style_set(scroller, "effect");
	elm_scroller_loop_set(scroller, EINA_FALSE, EINA_FALSE);
	elm_scroller_policy_set(scroller, ELM_SCROLLER_POLICY_OFF, ELM_SCROLLER_POLICY_OFF);
	// A swipe moves at most one page, and each page is one scroller wide. pagerResizeCb keeps the
	// pages' minimum size equal to the scroller's size.
	elm_scroller_page_scroll_limit_set(scroller, 1, 0);
	elm_scroller_page_relative_set(scroller, 1.0, 1.0);
	elm_scroller_movement_block_set(scroller, ELM_SCROLLER_MOVEMENT_BLOCK_VERTICAL);
	Evas_Object* box = elm_box_add(scroller);
	elm_box_horizontal_set(box, EINA_TRUE);
	elm_object_content_set(scroller, box);

	Evas_Object* index = elm_index_add(layout);
	elm_object_style_set(index, "pagecontrol");
	elm_index_horizontal_set(index, EINA_TRUE);
	elm_index_autohide_disabled_set(index, EINA_TRUE);
	// pageCount counts only the pages actually packed, so index item data follows box order. The
	// labels use the picture order instead.
	intptr_t pageCount = 0;
	for (int order = 1; order <= kMaxPictures; ++order) {
		std::string path = takeString(getData()->getImagePath(order));
		if (path.empty())
			continue;
		Evas_Object* page = ctCommonCreateLayout(box, kDetailEdj, "layout/multi_image/page");
		if (!page)
			continue;
		elm_object_part_content_set(page, "elm.swallow.content", createPicture(page, path.c_str(), false));
		elm_box_pack_end(box, page);
		// Item data is the page number + 1, so a page finds its item.
		elm_index_item_append(index, std::to_string(order).c_str(), nullptr, (void*)++pageCount);
	}
	// Going to level 0 makes the appended index items show.
	elm_index_level_go(index, 0);
	// Item data 1 is the first page, which starts selected.
	if (Elm_Object_Item* first = elm_index_item_find(index, (void*)1))
		elm_index_item_selected_set(first, EINA_TRUE);
	evas_object_data_set(scroller, kIndexKey, index);
	evas_object_event_callback_add(scroller, EVAS_CALLBACK_RESIZE, pagerResizeCb, box);
	// If the scroller is deleted with its row content, m_scroller is cleared before getCurrentPage
	// can read a dead object.
	evas_object_event_callback_add(scroller, EVAS_CALLBACK_DEL, __pagerDelCb, this);
	evas_object_smart_callback_add(scroller, "scroll,page,changed", __pageChangedCb, index);
	elm_object_part_content_set(layout, "scroller", scroller);
	elm_object_part_content_set(layout, "controller", index);
	m_scroller = scroller;
	return layout;
}

void CtDetailViewMultiImageItem::__forgetPager()
{
	// Unhooking lets a scroller that outlives this row not call back into a freed row.
	if (m_scroller)
		evas_object_event_callback_del_full(m_scroller, EVAS_CALLBACK_DEL, __pagerDelCb, this);
	m_scroller = nullptr;
}

void CtDetailViewMultiImageItem::__pagerDelCb(void* data, Evas*, Evas_Object* obj, void*)
{
	auto* row = static_cast<CtDetailViewMultiImageItem*>(data);
	// Only the tracked scroller clears m_scroller, so deleting an older pager leaves a newer one
	// tracked.
	if (row->m_scroller == obj)
		row->m_scroller = nullptr;
}

void CtDetailViewMultiImageItem::__pageChangedCb(void* data, Evas_Object* obj, void*)
{
	int page = 0;
	elm_scroller_current_page_get(obj, &page, nullptr);
	auto* index = static_cast<Evas_Object*>(data);
	// Item data is the page + 1: page 2 finds the item with data 3, which is then selected in the
	// page control.
	if (Elm_Object_Item* item = elm_index_item_find(index, (void*)(intptr_t)(page + 1)))
		elm_index_item_selected_set(item, EINA_TRUE);
}
