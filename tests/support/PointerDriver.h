// A person's hands on a window: taps, long presses, drags and wheel turns at
// window coordinates and key presses into whatever has the focus, handed to
// the main loop's input handlers as a display server's events are, which
// feed them to the window's real canvas, so hit-testing, focus, layout and
// clipping decide what happens. It finds where to act by reading what is
// drawn (DrawnTexts) and never sets a widget's state itself. After each
// action the main loop runs until the window is idle.
#pragma once

#include "DrawnText.h"
#include "LoopPump.h"

#include <Ecore_Evas.h>
#include <Evas.h>

#include <string>

namespace ct::test {

class PointerDriver {
public:
	explicit PointerDriver(Evas_Object* win);
	~PointerDriver();
	PointerDriver(const PointerDriver&) = delete;
	PointerDriver& operator=(const PointerDriver&) = delete;

	const DrawnTexts& screen() const { return m_texts; }
	const LoopPump& pump() const { return m_pump; }

	using Settle = ct::test::Settle;

	void tap(int x, int y, Settle settle = Settle::Yes);
	void longPress(int x, int y);
	// Presses at (x1, y1), moves to (x2, y2) over a few frames, holds still
	// there (no fling) and lets go.
	void drag(int x1, int y1, int x2, int y2);
	// Turns the mouse wheel at (x, y): positive steps scroll down.
	void wheel(int x, int y, int steps, Settle settle = Settle::Yes);

	// Taps the centre of the seen text `text`, scrolling the list under the
	// window's centre to it first when it is not in view. False when no such
	// text can be brought into view.
	bool tapText(const std::string& text, TextMatch match = TextMatch::Exact);
	bool longPressText(const std::string& text, TextMatch match = TextMatch::Exact);
	// Scrolls (wheel turns at the window's centre, or at (x, y)) until `text`
	// is seen: down to the end, then up to the top. False when it never is.
	bool scrollTo(const std::string& text, TextMatch match = TextMatch::Exact);
	bool scrollTo(const std::string& text, TextMatch match, int x, int y);

	// Types UTF-8 text one character at a time: a key press with the key's
	// real name and the composed string, as a keyboard sends it.
	void type(const std::string& utf8);
	// One named key, such as "BackSpace", "Return", "Tab" or "Left".
	void pressKey(const char* keyName);
	// The hardware keys: back (Escape) and more (Menu).
	void pressBack() { pressKey("Escape"); }
	void pressMore() { pressKey("Menu"); }

	// Runs the loop until `text` is seen (at most `maxSeconds`: generous, as a
	// sanitizer build on a busy machine is many times slower than a phone).
	bool waitFor(const std::string& text, TextMatch match = TextMatch::Exact, double maxSeconds = 30.0);
	bool waitUntilGone(const std::string& text, TextMatch match = TextMatch::Exact, double maxSeconds = 30.0);

private:
	unsigned int __stamp(unsigned int advanceMs = 1);
	void __claimWindowId();
	void __move(int x, int y, unsigned int stamp);
	void __button(bool down, unsigned int stamp);
	void __key(const char* keyName, const char* string);
	// Whether a tap at the text's centre would reach the widget drawing it.
	bool __reaches(const DrawnText& text) const;
	// `text` scrolled to and found, once a tap on it would reach it (a screen
	// just made is hit-tested only once the loop has drawn it), or when it
	// never would.
	std::optional<DrawnText> __findReachable(const std::string& text, TextMatch match);

	Evas_Object* m_win;
	Evas* m_canvas;
	DrawnTexts m_texts;
	LoopPump m_pump;
	unsigned int m_stamp = 0;
	Ecore_Window m_window = 0;
	int m_lastX = 0, m_lastY = 0;
};

} // namespace ct::test
