#include "PointerDriver.h"

#include <Ecore.h>
#include <Ecore_Evas.h>
#include <Ecore_Input.h>
#include <Ecore_Input_Evas.h>
#include <Elementary.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

// The toolkit's own hooks by which a display engine (the X one among them)
// hands input to the window as pointer and key events with their seat,
// rather than through the older per-canvas feed.
extern "C" {
void _ecore_event_window_direct_cb_set(Ecore_Window id, Eina_Bool (*fptr)(void* data, int type, const void* event));
Eina_Bool _ecore_evas_input_direct_cb(void* window, int type, const void* info);
}

namespace ct::test {

namespace {

constexpr int kDragMoves = 8;
constexpr int kWheelStepsPerTry = 2;
constexpr int kMaxScrollTries = 60;
constexpr double kMaxReachWait = 1.0;

std::string keyNameOf(const std::string& ch, Eina_Unicode codePoint)
{
	// The X key names a keyboard sends for characters that are not their own name.
	static const std::map<std::string, const char*> names = {
		{" ", "space"}, {"+", "plus"}, {"-", "minus"}, {"@", "at"}, {".", "period"}, {",", "comma"},
		{"(", "parenleft"}, {")", "parenright"}, {"#", "numbersign"}, {"*", "asterisk"}, {"/", "slash"},
		{"_", "underscore"}, {"'", "apostrophe"}, {"\"", "quotedbl"}, {":", "colon"}, {";", "semicolon"},
		{"!", "exclam"}, {"?", "question"}, {"&", "ampersand"}, {"=", "equal"}, {"<", "less"},
		{">", "greater"}, {"%", "percent"}, {"$", "dollar"}, {"~", "asciitilde"}, {"\\", "backslash"},
		{"ä", "adiaeresis"}, {"ö", "odiaeresis"}, {"ü", "udiaeresis"}, {"Ä", "Adiaeresis"},
		{"Ö", "Odiaeresis"}, {"Ü", "Udiaeresis"}, {"ß", "ssharp"}, {"é", "eacute"}, {"è", "egrave"},
		{"ë", "ediaeresis"}, {"à", "agrave"}, {"ç", "ccedilla"}, {"ñ", "ntilde"}, {"å", "aring"},
		{"ø", "oslash"},
	};
	auto found = names.find(ch);
	if (found != names.end())
		return found->second;
	if (ch.size() == 1 && isalnum(static_cast<unsigned char>(ch[0])))
		return ch;
	char name[16];
	snprintf(name, sizeof(name), "U%04X", codePoint);
	return name;
}

template <class Event>
Event newEvent(Ecore_Window window, unsigned int stamp)
{
	Event ev{};
	ev.window = window;
	ev.event_window = window;
	ev.timestamp = stamp;
	return ev;
}

// A pointer event at (x, y) with a full press, as a finger gives.
template <class Event>
Event pointerEvent(Ecore_Window window, unsigned int stamp, int x, int y)
{
	auto ev = newEvent<Event>(window, stamp);
	ev.x = ev.root.x = ev.multi.x = ev.multi.root.x = x;
	ev.y = ev.root.y = ev.multi.y = ev.multi.root.y = y;
	ev.multi.pressure = 1.0;
	ev.same_screen = 1;
	return ev;
}

} // namespace

PointerDriver::PointerDriver(Evas_Object* win)
	: m_win(win)
	, m_canvas(evas_object_evas_get(win))
	, m_texts(win)
	, m_pump(win)
	, m_stamp(static_cast<unsigned int>(ecore_time_get() * 1000))
{
	// Input arrives as the display server's events do: through the main
	// loop's input events to the window, then its canvas.
	ecore_event_evas_init();
	// A person's window has the keyboard focus, as the window manager gives it;
	// without it the toolkit's focus rules never run. A buffer canvas counts
	// as focused from the start without the window having been told, so it
	// is told as a window manager does: focus out, then in.
	if (Ecore_Evas* ee = ecore_evas_ecore_evas_get(m_canvas)) {
		ecore_evas_focus_set(ee, EINA_FALSE);
		ecore_evas_focus_set(ee, EINA_TRUE);
	}
	__claimWindowId();
	auto in = newEvent<Ecore_Event_Mouse_IO>(m_window, __stamp());
	ecore_event_evas_mouse_in(nullptr, ECORE_EVENT_MOUSE_IN, &in);
	m_pump.untilIdle();
}

PointerDriver::~PointerDriver()
{
	ecore_event_evas_shutdown();
}

void PointerDriver::__claimWindowId()
{
	// Every buffer-engine canvas registers under the same window id (0), so
	// another one made meanwhile (a widget's off-screen canvas) takes it over.
	Ecore_Evas* ee = ecore_evas_ecore_evas_get(m_canvas);
	m_window = ee ? ecore_evas_window_get(ee) : 0;
	if (!ee)
		return;
	if (ecore_event_window_match(m_window) != ee) {
		for (int i = 0; i < 8 && ecore_event_window_match(m_window); ++i)
			ecore_event_window_unregister(m_window);
		ecore_evas_input_event_register(ee);
	}
	_ecore_event_window_direct_cb_set(m_window, _ecore_evas_input_direct_cb);
}

// Events are handed to the main loop's own input handlers, the ones a
// display server's events reach, at once rather than queued.
void PointerDriver::__move(int x, int y, unsigned int stamp)
{
	__claimWindowId();
	auto ev = pointerEvent<Ecore_Event_Mouse_Move>(m_window, stamp, x, y);
	ecore_event_evas_mouse_move(nullptr, ECORE_EVENT_MOUSE_MOVE, &ev);
	m_lastX = x;
	m_lastY = y;
}

void PointerDriver::__button(bool down, unsigned int stamp)
{
	__claimWindowId();
	auto ev = pointerEvent<Ecore_Event_Mouse_Button>(m_window, stamp, m_lastX, m_lastY);
	ev.buttons = 1;
	if (down)
		ecore_event_evas_mouse_button_down(nullptr, ECORE_EVENT_MOUSE_BUTTON_DOWN, &ev);
	else
		ecore_event_evas_mouse_button_up(nullptr, ECORE_EVENT_MOUSE_BUTTON_UP, &ev);
}

unsigned int PointerDriver::__stamp(unsigned int advanceMs)
{
	unsigned int now = static_cast<unsigned int>(ecore_time_get() * 1000);
	m_stamp = std::max(m_stamp + advanceMs, now);
	return m_stamp;
}

void PointerDriver::tap(int x, int y, Settle settle)
{
	__move(x, y, __stamp());
	__button(true, __stamp());
	m_pump.frames(2);
	__button(false, __stamp(80));
	if (settle == Settle::Yes)
		m_pump.untilIdle();
}

void PointerDriver::longPress(int x, int y)
{
	__move(x, y, __stamp());
	__button(true, __stamp());
	// The press is held in real time: the widgets time it with the loop's clock.
	double held = elm_config_longpress_timeout_get() + 0.3;
	m_pump.forSeconds(held);
	m_pump.frames(2);
	__button(false, __stamp(static_cast<unsigned int>(held * 1000)));
	m_pump.untilIdle();
}

void PointerDriver::drag(int x1, int y1, int x2, int y2)
{
	__move(x1, y1, __stamp());
	__button(true, __stamp());
	for (int i = 1; i <= kDragMoves; ++i) {
		__move(x1 + (x2 - x1) * i / kDragMoves, y1 + (y2 - y1) * i / kDragMoves, __stamp(16));
		m_pump.frames(1);
	}
	// Still for a moment before letting go: a drag, not a fling.
	__move(x2, y2, __stamp(300));
	m_pump.frames(1);
	__button(false, __stamp(16));
	m_pump.untilIdle();
}

void PointerDriver::wheel(int x, int y, int steps, Settle settle)
{
	__move(x, y, __stamp());
	for (int i = 0; i < std::abs(steps); ++i) {
		auto ev = newEvent<Ecore_Event_Mouse_Wheel>(m_window, __stamp(16));
		ev.z = steps > 0 ? 1 : -1;
		ev.x = ev.root.x = x;
		ev.y = ev.root.y = y;
		ev.same_screen = 1;
		ecore_event_evas_mouse_wheel(nullptr, ECORE_EVENT_MOUSE_WHEEL, &ev);
	}
	if (settle == Settle::Yes)
		m_pump.untilIdle();
}

bool PointerDriver::scrollTo(const std::string& text, TextMatch match)
{
	Evas_Coord w = 0, h = 0;
	evas_object_geometry_get(m_win, nullptr, nullptr, &w, &h);
	return scrollTo(text, match, w / 2, h / 2);
}

bool PointerDriver::scrollTo(const std::string& text, TextMatch match, int x, int y)
{
	for (int direction : {1, -1}) {
		std::vector<std::string> before;
		for (int tries = 0; tries < kMaxScrollTries; ++tries) {
			if (auto found = m_texts.find(text, match)) {
				// Not only peeking out at an edge: whole, unless it is taller than the view.
				Evas_Coord top = 0, height = 0;
				evas_object_geometry_get(found->object, nullptr, &top, nullptr, &height);
				if (found->h >= height - 1 || found->h >= 40)
					return true;
			}
			std::vector<std::string> now = m_texts.seenTexts();
			if (tries > 0 && now == before)
				break;
			before = now;
			wheel(x, y, direction * kWheelStepsPerTry);
		}
	}
	return m_texts.shows(text, match);
}

bool PointerDriver::__reaches(const DrawnText& text) const
{
	Evas_Object* holder = evas_object_smart_parent_get(text.object);
	for (Evas_Object* o = m_texts.objectAt(text.centreX(), text.centreY()); o; o = evas_object_smart_parent_get(o)) {
		if (o == holder || o == text.object)
			return true;
	}
	return false;
}

std::optional<DrawnText> PointerDriver::__findReachable(const std::string& text, TextMatch match)
{
	if (!scrollTo(text, match))
		return std::nullopt;
	m_pump.until([&] {
		auto found = m_texts.find(text, match);
		return found && __reaches(*found);
	}, kMaxReachWait);
	return m_texts.find(text, match);
}

bool PointerDriver::tapText(const std::string& text, TextMatch match)
{
	auto found = __findReachable(text, match);
	if (found)
		tap(found->centreX(), found->centreY());
	return found.has_value();
}

bool PointerDriver::longPressText(const std::string& text, TextMatch match)
{
	auto found = __findReachable(text, match);
	if (found)
		longPress(found->centreX(), found->centreY());
	return found.has_value();
}

void PointerDriver::__key(const char* keyName, const char* string)
{
	__claimWindowId();
	for (bool down : {true, false}) {
		auto ev = newEvent<Ecore_Event_Key>(m_window, __stamp(down ? 1 : 30));
		ev.keyname = keyName;
		ev.key = keyName;
		ev.string = string;
		ev.compose = string;
		ev.same_screen = 1;
		if (down)
			ecore_event_evas_key_down(nullptr, ECORE_EVENT_KEY_DOWN, &ev);
		else
			ecore_event_evas_key_up(nullptr, ECORE_EVENT_KEY_UP, &ev);
	}
}

void PointerDriver::type(const std::string& utf8)
{
	for (int i = 0; i < static_cast<int>(utf8.size());) {
		int start = i;
		Eina_Unicode codePoint = eina_unicode_utf8_next_get(utf8.c_str(), &i);
		std::string ch = utf8.substr(start, i - start);
		if (ch == "\n")
			__key("Return", "\r");
		else
			__key(keyNameOf(ch, codePoint).c_str(), ch.c_str());
		m_pump.frames(1);
	}
	m_pump.untilIdle();
}

void PointerDriver::pressKey(const char* keyName)
{
	const char* string = nullptr;
	if (!strcmp(keyName, "Return") || !strcmp(keyName, "KP_Enter"))
		string = "\r";
	else if (!strcmp(keyName, "BackSpace"))
		string = "\b";
	else if (!strcmp(keyName, "Tab"))
		string = "\t";
	__key(keyName, string);
	m_pump.untilIdle();
}

bool PointerDriver::waitFor(const std::string& text, TextMatch match, double maxSeconds)
{
	return m_pump.until([&] { return m_texts.shows(text, match); }, maxSeconds);
}

bool PointerDriver::waitUntilGone(const std::string& text, TextMatch match, double maxSeconds)
{
	return m_pump.until([&] { return !m_texts.shows(text, match); }, maxSeconds);
}

} // namespace ct::test
