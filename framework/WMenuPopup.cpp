// The accessibility interface of the toolkit is part of its beta API.
#define EFL_BETA_API_SUPPORT
#include "WMenuPopup.h"

#include "ContactsDebug.h"
#include "IWWindow.h"
#include "WNaviframe.h"
#include "WView.h"
#include "efl_extension.h"

#include <libintl.h>

namespace app_assist {

WMenuPopup::WMenuPopup(Evas_Object* window, Evas_Object* naviframe)
	: m_window(window)
	, m_naviframe(naviframe)
{
}

// Null arguments leave no window or naviframe, so placement falls back to the window bottom and
// the owner to the parent's top widget.
WMenuPopup::WMenuPopup(IWWindow* window, WNaviframe* naviframe)
	: m_window(window ? window->getEvasObj() : nullptr)
	, m_naviframe(naviframe ? naviframe->getEvasObj() : nullptr)
{
}

WMenuPopup::~WMenuPopup() = default;

const char* WMenuPopup::getClassName()
{
	return "WMenuPopup";
}

void WMenuPopup::setTextTranslatable(const char* domain)
{
	m_domain = domain ? domain : "";
}

void WMenuPopup::appendItem(const char* label, std::function<void()> action, ItemState state)
{
	WPRET_M(!label, "Invalid param : label");
	// Items are only read in onCreate, so items appended after it would never be shown.
	WPRET_M(isCreated(), "items are appended before the menu is shown");
	// Each item is heap-allocated so its address, passed as the selection callback data, stays
	// fixed as the vector grows.
	m_items.push_back(std::make_unique<Item>(Item { this, label, std::move(action), state }));
}

Evas_Object* WMenuPopup::onCreate(Evas_Object* parent, void*)
{
	// The ctxpopup is parented to the given window, else to the parent's top widget, else to the
	// parent itself.
	Evas_Object* owner = m_window ? m_window : elm_object_top_widget_get(parent);
	Evas_Object* ctxpopup = elm_ctxpopup_add(owner ? owner : parent);
	WPRET_VM(!ctxpopup, nullptr, "elm_ctxpopup_add() failed");
	elm_object_style_set(ctxpopup, "more/default");
	// Auto-hide is off, so resizing or rotating does not dismiss it; closing comes only through
	// the dismissed signal and the key callbacks.
	elm_ctxpopup_auto_hide_disabled_set(ctxpopup, EINA_TRUE);
	if (!m_title.empty())
		efl_access_object_i18n_name_set(ctxpopup,
			m_domain.empty() ? m_title.c_str() : dgettext(m_domain.c_str(), m_title.c_str()));
	for (auto& item : m_items) {
		Elm_Object_Item* it = elm_ctxpopup_item_append(ctxpopup, nullptr, nullptr, __itemSelectedCb, item.get());
		// With no domain, labels are set as plain text; with one, they are translation ids that
		// are retranslated when the language changes.
		if (m_domain.empty())
			elm_object_item_text_set(it, item->label.c_str());
		else
			elm_object_item_domain_translatable_text_set(it, m_domain.c_str(), item->label.c_str());
		elm_object_item_disabled_set(it, item->state == ItemState::Disabled);
	}
	eext_object_event_callback_add(ctxpopup, EEXT_CALLBACK_BACK, __dismissCb, this);
	// The back key and the more key both close the menu, so pressing more again takes it away.
	eext_object_event_callback_add(ctxpopup, EEXT_CALLBACK_MORE, __dismissCb, this);
	evas_object_smart_callback_add(ctxpopup, "dismissed", __dismissCb, this);
	__place(ctxpopup);
	evas_object_show(ctxpopup);
	return ctxpopup;
}

void WMenuPopup::setTitle(const char* title)
{
	m_title = title ? title : "";
}

// Under the title bar's more button when the shown screen has one (whether
// the button or the more key opened it), else rising from the bottom edge.
void WMenuPopup::__place(Evas_Object* ctxpopup)
{
	if (Evas_Object* button = __moreButton()) {
		int x = 0, y = 0, w = 0, h = 0;
		evas_object_geometry_get(button, &x, &y, &w, &h);
		elm_ctxpopup_direction_priority_set(ctxpopup, ELM_CTXPOPUP_DIRECTION_DOWN, ELM_CTXPOPUP_DIRECTION_LEFT,
			ELM_CTXPOPUP_DIRECTION_UP, ELM_CTXPOPUP_DIRECTION_RIGHT);
		// Anchored at the bottom centre of the button, trying downward first: a button at x 600, y
		// 40, 80 wide and 60 high gives the point 640, 100.
		evas_object_move(ctxpopup, x + w / 2, y + h);
		return;
	}
	Evas_Object* win = elm_object_top_widget_get(ctxpopup);
	int w = 0, h = 0;
	evas_object_geometry_get(win, nullptr, nullptr, &w, &h);
	elm_ctxpopup_direction_priority_set(ctxpopup, ELM_CTXPOPUP_DIRECTION_UP, ELM_CTXPOPUP_DIRECTION_UNKNOWN,
		ELM_CTXPOPUP_DIRECTION_UNKNOWN, ELM_CTXPOPUP_DIRECTION_UNKNOWN);
	// Bottom centre of the window, opening upward only.
	evas_object_move(ctxpopup, w / 2, h);
}

Evas_Object* WMenuPopup::__moreButton() const
{
	Elm_Object_Item* top = m_naviframe ? elm_naviframe_top_item_get(m_naviframe) : nullptr;
	Evas_Object* button = top ? elm_object_item_part_content_get(top, WView::kMoreButtonPart) : nullptr;
	// A hidden button counts as none, so the menu falls back to the window bottom.
	return button && evas_object_visible_get(button) ? button : nullptr;
}

void WMenuPopup::__itemSelectedCb(void* data, Evas_Object*, void*)
{
	WHIT();
	auto* item = static_cast<Item*>(data);
	// Disabled items are ignored, and so is any selection arriving while the menu is already
	// closing.
	if (item->owner->isDestroying() || item->state == ItemState::Disabled)
		return;
	// Copied before destroy, because the item and its action belong to the menu that destroy may
	// delete.
	std::function<void()> action = item->action;
	item->owner->destroy();
	if (action)
		action();
}

void WMenuPopup::__dismissCb(void* data, Evas_Object*, void*)
{
	WHIT();
	auto* self = static_cast<WMenuPopup*>(data);
	if (!self->isDestroying())
		self->destroy();
}

} // namespace app_assist
