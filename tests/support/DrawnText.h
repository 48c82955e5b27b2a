// What a person can read on the window (see CanvasTexts): the texts a test
// finds, taps and compares, and the entry that has the keyboard focus.
#pragma once

#include "CanvasTexts.h"

#include <Evas.h>

#include <optional>
#include <string>
#include <vector>

namespace ct::test {

using ct::platform::DrawnText;

// Exact: the text, or its start and an ellipsis, as a field too narrow for
// it draws it.
enum class TextMatch { Exact, Contains };

bool textMatches(const std::string& drawn, const std::string& text, TextMatch match);

class DrawnTexts {
public:
	explicit DrawnTexts(Evas_Object* win) : m_win(win) {}

	// Every drawn, non-empty text, covered ones included, in reading order.
	std::vector<DrawnText> all() const { return ct::platform::drawnTexts(m_win); }
	// Texts a person sees: drawn and not covered by a popup or another screen.
	std::vector<DrawnText> seen() const;
	std::vector<std::string> seenTexts() const;
	std::optional<DrawnText> find(const std::string& text, TextMatch match = TextMatch::Exact) const;
	bool shows(const std::string& text, TextMatch match = TextMatch::Exact) const { return find(text, match).has_value(); }

	// The text of the entry that has the keyboard focus (nullopt when none has it).
	std::optional<std::string> focusedEntryText() const;
	// The entry widget that has the keyboard focus, or null.
	Evas_Object* focusedEntry() const;

	// The object the canvas would deliver a pointer event at (x, y) to.
	Evas_Object* objectAt(int x, int y) const { return ct::platform::objectAt(m_win, x, y); }

private:
	Evas_Object* m_win;
};

} // namespace ct::test
