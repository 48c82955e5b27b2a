// What a person can read on the window: every text object the canvas draws,
// with the part of it that is not clipped away, in reading order (top to
// bottom, then left to right). Entries' values and placeholders are texts
// like any other. Reads only; never changes what is shown.
#pragma once

#include <Evas.h>

#include <optional>
#include <string>
#include <vector>

namespace ct::test {

struct DrawnText {
	Evas_Object* object = nullptr;
	std::string text;   // plain UTF-8, markup removed, lines joined with "\n"
	int x = 0, y = 0, w = 0, h = 0;   // the visible part, in window coordinates
	bool covered = false;   // something that takes the pointer lies over its centre

	int centreX() const { return x + w / 2; }
	int centreY() const { return y + h / 2; }
};

enum class TextMatch { Exact, Contains };

class DrawnTexts {
public:
	explicit DrawnTexts(Evas_Object* win) : m_win(win) {}

	// Every drawn, non-empty text, covered ones included, in reading order.
	std::vector<DrawnText> all() const;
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
	Evas_Object* objectAt(int x, int y) const;

private:
	Evas_Object* m_win;
};

// `text` with its markup removed, as drawn.
std::string plainText(Evas_Object* textObject);

} // namespace ct::test
