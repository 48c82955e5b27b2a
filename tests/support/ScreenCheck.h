// A look over a shown window as a reviewer would give it: walks every shown
// object (popups included, what they cover left out), reads the pixels the
// canvas drew, and reports what a person would find hard to read or to tap:
//  - "text-size":    text under 12 px; entry values, placeholders and the
//                    main text of a list row under 15 px
//  - "contrast":     text under 4.5:1 against what is drawn behind it
//  - "control-contrast": a radio, check, switch or button (its label left
//                    out) whose marks are under 3:1 against its surroundings
//  - "target":       something a person taps under 44 x 44 px (its whole
//                    object, invisible parts included; a check or radio in a
//                    row that is tapped as a whole counts as the row)
//  - "cut":          text cut off by its box without an ellipsis
//  - "overflow":     text drawn outside the row it belongs to
//  - "overlap":      texts and widgets of one row that overlap
//  - "title":        a title that does not fit and ends in an ellipsis
//                    within its first ten characters
// Sizes are the window's pixels, so a check at another toolkit scale
// measures what that scale draws.
#pragma once

#include <Evas.h>

#include <string>
#include <vector>

namespace ct::test {

struct ScreenFinding {
	std::string rule;   // one of the names above
	std::string what;   // the object: widget type and style, or text part and its group
	std::string text;   // what it shows ("" when nothing)
	std::string detail; // the measure that failed, e.g. "10.3 px < 15"
	int x = 0, y = 0, w = 0, h = 0;

	std::string describe() const;
};

class ScreenCheck {
public:
	static constexpr double kMinTextPx = 12.0;
	static constexpr double kMinValuePx = 15.0;
	static constexpr double kMinTextContrast = 4.5;
	static constexpr double kMinControlContrast = 3.0;
	static constexpr int kMinTarget = 44;
	static constexpr int kTitleMinChars = 10;

	// Everything found on the window `win` as it is drawn now.
	static std::vector<ScreenFinding> run(Evas_Object* win);
	// A control a screen reader reads as a button, widget or drawn (an icon).
	static bool readsAsButton(Evas_Object* obj);
	// The findings, one per line, for messages.
	static std::string describe(const std::vector<ScreenFinding>& findings);
};

} // namespace ct::test
