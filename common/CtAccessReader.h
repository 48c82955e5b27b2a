#ifndef _CT_ACCESS_READER_H_
#define _CT_ACCESS_READER_H_

#include <Evas.h>

#include <string>
#include <vector>

// One object a screen reader stops at, as the toolkit's accessibility
// interface describes it.
struct CtAccessNode {
	Evas_Object* object = nullptr; // the widget or list item (both are Eo objects)
	int role = 0;                  // Efl_Access_Role
	std::string roleName;          // "push button", "check box", ...
	std::string name;
	std::string description;
	std::string value;             // an entry's text
	bool actionable = false;       // a person can act on it (button, check, entry, row, ...)
	bool checkable = false;        // check, radio, switch, toggle
	bool checked = false;
	bool enabled = true;
	bool modal = false;            // a popup, menu or open list that holds the reading order
	int x = 0, y = 0, w = 0, h = 0;
	// The part of that box a person sees: what clips it (a list's edge
	// where a row goes on under the panel below it) cut away.
	int seenX = 0, seenY = 0, seenW = 0, seenH = 0;

	// "push button: Call +44 7700 900777", ", checked", " (disabled)", ...
	std::string line() const;
};

// Walks a window's accessibility tree from the window down, without an
// accessibility bus, and reads it the way the platform's screen reader moves
// through a screen: shown objects only, hidden subtrees left out, only the
// topmost popup or menu while one is open, in the order of the tree.
class CtAccessReader {
public:
	// The objects of `win` that a screen reader reads, in reading order.
	static std::vector<CtAccessNode> read(Evas_Object* win);
	// `nodes` as a person sees them: line by line from the top, left to
	// right within a line (a line: objects whose middles lie within each
	// other's height). What the reading order should be.
	static std::vector<CtAccessNode> drawnOrder(std::vector<CtAccessNode> nodes);
	// What a screen reader does on a double tap: runs the object's
	// "activate" action. False when it has none.
	static bool activate(const CtAccessNode& node);
	// One line per object, as `contacts-demo --read-aloud` prints them.
	static std::string readAloud(Evas_Object* win);
};

#endif
