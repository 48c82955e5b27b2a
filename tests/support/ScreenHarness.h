// Headless screen tests (ELM_ENGINE=buffer): a window with a naviframe,
// pushing views, pumping the main loop, reading and driving widgets, the back
// and more keys, posted notices, log lines and a PNG of the window.
#pragma once

#include "LoopPump.h"
#include "WGenlistItem.h"
#include "WNaviframe.h"
#include "WView.h"
#include "WWindow.h"

#include <Elementary.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ct::test {

class ScreenHarness {
public:
	static constexpr int kWidth = 480;
	static constexpr int kHeight = 800;

	explicit ScreenHarness(int width = kWidth, int height = kHeight);
	// Destroys the naviframe (and so every pushed view), then the window.
	~ScreenHarness();
	ScreenHarness(const ScreenHarness&) = delete;
	ScreenHarness& operator=(const ScreenHarness&) = delete;

	app_assist::WWindow& window() { return *m_window; }
	Evas_Object* win() const { return m_window ? m_window->getEvasObj() : nullptr; }
	app_assist::WNaviframe* naviframe() const { return m_naviframe; }

	// Pushes `view` (the naviframe owns it) and pumps until idle.
	bool push(app_assist::WView* view, const char* name = nullptr, void* param = nullptr);
	app_assist::WView* topView() const { return m_naviframeAlive.expired() ? nullptr : m_naviframe->getTopView(); }
	int viewCount() const { return m_naviframeAlive.expired() ? 0 : m_naviframe->getViewCount(); }

	// The window's LoopPump: until idle, for frames or seconds, or until
	// `done` holds (prefer this to pumpFor when waiting for something).
	bool pumpUntilIdle(double maxSeconds = LoopPump::kIdleSeconds) { return LoopPump(win()).untilIdle(maxSeconds); }
	void pumpFrames(int frames) { LoopPump(nullptr).frames(frames); }
	void pumpFor(double seconds) { LoopPump(nullptr).forSeconds(seconds); }
	bool pumpUntil(const std::function<bool()>& done, double maxSeconds = 20.0)
	{
		return LoopPump(nullptr).until(done, maxSeconds);
	}

	// Hardware keys, fed to the window's canvas as the device would.
	void sendBackKey(Settle settle = Settle::Yes) { __feedKey("Escape", settle); }
	void sendMoreKey() { __feedKey("Menu"); }

	// The on-screen keypad stand-in: raised while an entry takes input;
	// these raise and lower it as the person would, then pump until idle.
	void raiseKeypad() { m_window->getVirtualKeypad()->show(); pumpUntilIdle(); }
	void lowerKeypad() { m_window->getVirtualKeypad()->hide(); pumpUntilIdle(); }
	bool isKeypadShown() const { return m_window->getVirtualKeypad()->isShown(); }

	// Widgets anywhere on the window (popups included), top-most first;
	// `type` is the widget class name such as "Elm_Genlist".
	std::vector<Evas_Object*> findWidgets(const char* type) const;
	// The shown button whose label is `label` (null when none).
	Evas_Object* findButton(const std::string& label) const;

	static std::vector<Elm_Object_Item*> genlistItems(Evas_Object* genlist);
	// Rows of class `Row` (or derived) for which `pred(row)` holds (e.g. rows
	// of one kind), in list order.
	template <class Row, class Pred>
	static std::vector<Row*> rowsWhere(Evas_Object* genlist, Pred pred)
	{
		std::vector<Row*> rows;
		for (Elm_Object_Item* item : genlistItems(genlist)) {
			auto* row = dynamic_cast<Row*>(static_cast<app_assist::WGenlistItem*>(elm_object_item_data_get(item)));
			if (row && pred(row))
				rows.push_back(row);
		}
		return rows;
	}
	template <class Row>
	static std::vector<Row*> rowsOf(Evas_Object* genlist) { return rowsWhere<Row>(genlist, [](Row*) { return true; }); }
	static std::string itemStyle(Elm_Object_Item* item);
	// The item class's text for `part`, realized or not ("" when none).
	static std::string itemText(Elm_Object_Item* item, const char* part);
	static void selectItem(Elm_Object_Item* item);

	// A text part of a view's naviframe item ("elm.text.title" is its title).
	static std::string naviText(app_assist::WView* view, const char* part = "elm.text.title");

	static std::string buttonLabel(Evas_Object* button);
	static bool isDisabled(Evas_Object* obj) { return obj && elm_object_disabled_get(obj); }
	// Taps the button (a drawn one with the pointer); a disabled one ignores
	// it. Returns whether it fired.
	static bool click(Evas_Object* button);
	// A finger's tap at the centre of what `obj` draws, then a pump until
	// idle. False when it is not shown.
	bool tap(Evas_Object* obj) const;
	static bool tapCentre(Evas_Object* win, Evas_Object* obj, Settle settle = Settle::Yes);
	// A button drawn by its theme without the button widget.
	static bool isDrawnButton(Evas_Object* obj);

	// Notices posted through the notification service, oldest first.
	static std::vector<std::string> notices();
	static void clearNotices();
	static bool logContains(const std::string& needle);

	// Renders the window and writes it as a PNG. Returns success.
	bool savePng(const std::string& path) const;

private:
	void __feedKey(const char* key, Settle settle = Settle::Yes);

	std::unique_ptr<app_assist::WWindow> m_window;
	app_assist::WNaviframe* m_naviframe = nullptr;
	std::weak_ptr<app_assist::WControl> m_naviframeAlive;
};

} // namespace ct::test
