/*
 * Drives the app's screens in a real toolkit window. The constructor builds a window holding a
 * naviframe, sends toasts to it and lets it settle. Tests then push views onto it and act through
 * taps, key presses and "clicked" signals; most of these pump the main loop until idle, so the
 * caller reads the settled screen. Lookups walk the canvas for widgets by class, read genlist
 * items and naviframe texts, and hand notices and logs through to their sinks. Teardown clears the
 * toast window, destroys the naviframe and then the window, pumping one frame after each step.
 */
#include "ScreenHarness.h"

#include "CanvasPng.h"
#include "CanvasTexts.h"
#include "EflEnvironment.h"
#include "LogSink.h"
#include "NotificationLog.h"
#include "PointerDriver.h"
#include "ScreenCheck.h"

#include <cctype>

namespace ct::test {

namespace {

// One frame at 60 Hz: the time pumped after each teardown step.
constexpr double kFrame = 1.0 / 60.0;

// Programs that use the harness start the toolkit once.
const bool kEflRegistered = EflEnvironment::registerOnce();

// Top-most first: the object, then its members from the top one down.
void collect(Evas_Object* obj, const std::string& type, std::vector<Evas_Object*>& found)
{
	// A matching object goes in before its members, so a widget comes ahead of the ones inside it.
	if (ct::platform::typeName(obj) == type && ct::platform::isShownWithAncestors(obj))
		found.push_back(obj);
	// Reversed so the top-most member is walked first; EINA_LIST_FREE frees the list as it goes.
	Eina_List* reversed = eina_list_reverse(evas_object_smart_members_get(obj));
	void* child;
	EINA_LIST_FREE(reversed, child)
	collect(static_cast<Evas_Object*>(child), type, found);
}

} // namespace

ScreenHarness::ScreenHarness(int width, int height)
{
	(void)kEflRegistered;
	m_window = std::make_unique<app_assist::WWindow>("contacts-test", width, height);
	m_naviframe = new app_assist::WNaviframe(m_window.get());
	// If create fails, the harness keeps no naviframe and push returns false from then on.
	if (m_naviframe->create(m_window->getBaseLayoutEvasObj(), nullptr)) {
		m_window->setContent(m_naviframe->getEvasObj());
		// The weak pointer lets push and the destructor tell whether the naviframe has already
		// been destroyed.
		m_naviframeAlive = m_naviframe->getWeakPtr();
	} else {
		m_naviframe = nullptr;
	}
	ct::notification::setToastWindow(win());
	// Settles the loop so the window is laid out before a test reads it.
	pumpUntilIdle(1.0);
}

ScreenHarness::~ScreenHarness()
{
	// Toasts stop going to this window before it is deleted.
	ct::notification::setToastWindow(nullptr);
	if (auto naviframe = m_naviframeAlive.lock())
		naviframe->destroy();
	pumpFor(kFrame);
	m_window.reset();
	pumpFor(kFrame);
}

bool ScreenHarness::push(app_assist::WView* view, const char* name, void* param)
{
	if (!m_naviframe || m_naviframeAlive.expired())
		return false;
	bool pushed = m_naviframe->push(view, name, param);
	pumpUntilIdle();
	return pushed;
}

void ScreenHarness::__feedKey(const char* key, Settle settle)
{
	Evas* canvas = evas_object_evas_get(win());
	// Timestamps are milliseconds from ecore's clock; the key-up gets the next one so it comes
	// after the key-down.
	unsigned int stamp = static_cast<unsigned int>(ecore_time_get() * 1000);
	evas_event_feed_key_down(canvas, key, key, nullptr, nullptr, stamp, nullptr);
	evas_event_feed_key_up(canvas, key, key, nullptr, nullptr, stamp + 1, nullptr);
	// Settle::No leaves the events queued, so a test can look at the screen before it updates.
	if (settle == Settle::Yes)
		pumpUntilIdle();
}

std::vector<Evas_Object*> ScreenHarness::findWidgets(const char* type) const
{
	// Class names read "elm_genlist", "Elm_Genlist" or "Elm.Genlist"
	// depending on the API that made the object.
	std::string wanted(type);
	// Lowercases and turns dots into underscores, e.g. "Elm.Genlist" becomes "elm_genlist", the
	// form typeName gives.
	for (char& c : wanted)
		c = c == '.' ? '_' : static_cast<char>(tolower(static_cast<unsigned char>(c)));
	std::vector<Evas_Object*> found;
	// Goes from the canvas's top object downwards, so the result lists top-most objects first.
	for (Evas_Object* obj = evas_object_top_get(evas_object_evas_get(win())); obj; obj = evas_object_below_get(obj))
		collect(obj, wanted, found);
	return found;
}

Evas_Object* ScreenHarness::findButton(const std::string& label) const
{
	for (Evas_Object* button : findWidgets("Elm_Button")) {
		if (buttonLabel(button) == label)
			return button;
	}
	// A button drawn without the widget (a title's Cancel and Done).
	for (Evas_Object* layout : findWidgets("Elm_Layout")) {
		if (isDrawnButton(layout) && buttonLabel(layout) == label)
			return layout;
	}
	return nullptr;
}

bool ScreenHarness::isDrawnButton(Evas_Object* obj)
{
	return obj && ct::platform::typeName(obj) == "elm_layout" && ScreenCheck::readsAsButton(obj);
}

std::vector<Elm_Object_Item*> ScreenHarness::genlistItems(Evas_Object* genlist)
{
	std::vector<Elm_Object_Item*> items;
	if (!genlist)
		return items;
	for (Elm_Object_Item* it = elm_genlist_first_item_get(genlist); it; it = elm_genlist_item_next_get(it))
		items.push_back(it);
	return items;
}

std::string ScreenHarness::itemStyle(Elm_Object_Item* item)
{
	const Elm_Genlist_Item_Class* itc = item ? elm_genlist_item_item_class_get(item) : nullptr;
	return itc && itc->item_style ? itc->item_style : "";
}

std::string ScreenHarness::itemText(Elm_Object_Item* item, const char* part)
{
	const Elm_Genlist_Item_Class* itc = item ? elm_genlist_item_item_class_get(item) : nullptr;
	if (!itc || !itc->func.text_get || !part)
		return "";
	// The text_get callback returns a string the caller owns, so it is copied and then freed.
	char* text = itc->func.text_get(elm_object_item_data_get(item), elm_object_item_widget_get(item), part);
	std::string result = text ? text : "";
	free(text);
	return result;
}

void ScreenHarness::selectItem(Elm_Object_Item* item)
{
	if (!item)
		return;
	// Deselecting first makes the select fire again even when the item is already selected.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	elm_genlist_item_selected_set(item, EINA_TRUE);
}

std::string ScreenHarness::naviText(app_assist::WView* view, const char* part)
{
	Elm_Object_Item* item = view ? view->getNaviItem() : nullptr;
	const char* text = item ? elm_object_item_part_text_get(item, part) : nullptr;
	return text ? text : "";
}

std::string ScreenHarness::buttonLabel(Evas_Object* button)
{
	const char* text = button ? elm_object_text_get(button) : nullptr;
	return text ? text : "";
}

bool ScreenHarness::click(Evas_Object* button)
{
	// Refuses null and disabled buttons, returning false without acting.
	if (!button || isDisabled(button))
		return false;
	// Only a finger reaches a drawn one: a tap at its centre.
	if (isDrawnButton(button))
		return tapCentre(elm_object_top_widget_get(button), button);
	// A widget button gets its "clicked" signal directly, with no pointer events and no pumping.
	evas_object_smart_callback_call(button, "clicked", nullptr);
	return true;
}

bool ScreenHarness::tap(Evas_Object* obj) const
{
	return tapCentre(win(), obj);
}

bool ScreenHarness::tapCentre(Evas_Object* win, Evas_Object* obj, Settle settle)
{
	if (!win || !obj || !evas_object_visible_get(obj))
		return false;
	Evas_Coord x = 0, y = 0, w = 0, h = 0;
	evas_object_geometry_get(obj, &x, &y, &w, &h);
	if (w <= 0 || h <= 0)
		return false;
	// Integer centre: at x 10 with width 45, the tap lands at x 32.
	PointerDriver(win).tap(x + w / 2, y + h / 2, settle);
	return true;
}

std::vector<std::string> ScreenHarness::notices()
{
	auto posted = ct::notification::postedMessages();
	return std::vector<std::string>(posted.begin(), posted.end());
}

void ScreenHarness::clearNotices()
{
	ct::notification::clearPostedMessages();
}

bool ScreenHarness::logContains(const std::string& needle)
{
	return ct::log::contains(needle);
}

bool ScreenHarness::savePng(const std::string& path) const
{
	return ct::platform::saveCanvasPng(win(), path);
}

} // namespace ct::test
