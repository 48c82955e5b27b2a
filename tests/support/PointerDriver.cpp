#include "PointerDriver.h"

#include <Ecore.h>
#include <Elementary.h>

#include <cstdio>
#include <cstring>
#include <map>

namespace ct::test {

namespace {

constexpr int kDragMoves = 8;
constexpr int kWheelStepsPerTry = 2;
constexpr int kMaxScrollTries = 60;

// The X key names a keyboard sends for characters that are not their own name.
const std::map<std::string, const char*>& keyNames()
{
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
	return names;
}

size_t utf8Length(unsigned char lead)
{
	if (lead < 0x80)
		return 1;
	if ((lead >> 5) == 0x6)
		return 2;
	if ((lead >> 4) == 0xE)
		return 3;
	if ((lead >> 3) == 0x1E)
		return 4;
	return 1;
}

unsigned int codePoint(const std::string& ch)
{
	auto b = [&](size_t i) { return static_cast<unsigned char>(ch[i]); };
	switch (ch.size()) {
	case 1: return b(0);
	case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
	case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
	default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
	}
}

std::string keyNameOf(const std::string& ch)
{
	auto found = keyNames().find(ch);
	if (found != keyNames().end())
		return found->second;
	if (ch.size() == 1 && isalnum(static_cast<unsigned char>(ch[0])))
		return ch;
	char name[16];
	snprintf(name, sizeof(name), "U%04X", codePoint(ch));
	return name;
}

} // namespace

PointerDriver::PointerDriver(Evas_Object* win)
	: m_win(win)
	, m_canvas(evas_object_evas_get(win))
	, m_texts(win)
	, m_pump(win)
	, m_stamp(static_cast<unsigned int>(ecore_time_get() * 1000))
{
}

unsigned int PointerDriver::__stamp(unsigned int advanceMs)
{
	unsigned int now = static_cast<unsigned int>(ecore_time_get() * 1000);
	m_stamp = std::max(m_stamp + advanceMs, now);
	return m_stamp;
}

void PointerDriver::__settle()
{
	m_pump.untilIdle();
}

void PointerDriver::tap(int x, int y)
{
	evas_event_feed_mouse_move(m_canvas, x, y, __stamp(), nullptr);
	evas_event_feed_mouse_down(m_canvas, 1, EVAS_BUTTON_NONE, __stamp(), nullptr);
	m_pump.frames(2);
	evas_event_feed_mouse_up(m_canvas, 1, EVAS_BUTTON_NONE, __stamp(80), nullptr);
	__settle();
}

void PointerDriver::longPress(int x, int y)
{
	evas_event_feed_mouse_move(m_canvas, x, y, __stamp(), nullptr);
	evas_event_feed_mouse_down(m_canvas, 1, EVAS_BUTTON_NONE, __stamp(), nullptr);
	// The press is held in real time: the widgets time it with the loop's clock.
	double held = elm_config_longpress_timeout_get() + 0.3;
	m_pump.forSeconds(held);
	m_pump.frames(2);
	evas_event_feed_mouse_up(m_canvas, 1, EVAS_BUTTON_NONE, __stamp(static_cast<unsigned int>(held * 1000)), nullptr);
	__settle();
}

void PointerDriver::drag(int x1, int y1, int x2, int y2)
{
	evas_event_feed_mouse_move(m_canvas, x1, y1, __stamp(), nullptr);
	evas_event_feed_mouse_down(m_canvas, 1, EVAS_BUTTON_NONE, __stamp(), nullptr);
	for (int i = 1; i <= kDragMoves; ++i) {
		int x = x1 + (x2 - x1) * i / kDragMoves;
		int y = y1 + (y2 - y1) * i / kDragMoves;
		evas_event_feed_mouse_move(m_canvas, x, y, __stamp(16), nullptr);
		m_pump.frames(1);
	}
	// Still for a moment before letting go: a drag, not a fling.
	evas_event_feed_mouse_move(m_canvas, x2, y2, __stamp(300), nullptr);
	m_pump.frames(1);
	evas_event_feed_mouse_up(m_canvas, 1, EVAS_BUTTON_NONE, __stamp(16), nullptr);
	__settle();
}

void PointerDriver::wheel(int x, int y, int steps)
{
	evas_event_feed_mouse_move(m_canvas, x, y, __stamp(), nullptr);
	int direction = steps > 0 ? 1 : -1;
	for (int i = 0; i < std::abs(steps); ++i)
		evas_event_feed_mouse_wheel(m_canvas, 0, direction, __stamp(16), nullptr);
	__settle();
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

bool PointerDriver::tapText(const std::string& text, TextMatch match)
{
	if (!scrollTo(text, match))
		return false;
	auto found = m_texts.find(text, match);
	if (!found)
		return false;
	tap(found->centreX(), found->centreY());
	return true;
}

bool PointerDriver::longPressText(const std::string& text, TextMatch match)
{
	if (!scrollTo(text, match))
		return false;
	auto found = m_texts.find(text, match);
	if (!found)
		return false;
	longPress(found->centreX(), found->centreY());
	return true;
}

void PointerDriver::__key(const char* keyName, const char* string)
{
	evas_event_feed_key_down(m_canvas, keyName, keyName, string, string, __stamp(), nullptr);
	evas_event_feed_key_up(m_canvas, keyName, keyName, string, string, __stamp(30), nullptr);
}

void PointerDriver::type(const std::string& utf8)
{
	for (size_t i = 0; i < utf8.size();) {
		size_t length = std::min(utf8Length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
		std::string ch = utf8.substr(i, length);
		i += length;
		if (ch == "\n")
			__key("Return", "\r");
		else
			__key(keyNameOf(ch).c_str(), ch.c_str());
		m_pump.frames(1);
	}
	__settle();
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
	__settle();
}

void PointerDriver::pressBack()
{
	pressKey("Escape");
}

void PointerDriver::pressMore()
{
	pressKey("Menu");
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
