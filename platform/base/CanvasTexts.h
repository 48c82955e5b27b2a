// What a person can read on a window: every text object its canvas draws,
// with the part of it that is not clipped away, in reading order (top to
// bottom, then left to right). Entries' values and placeholders are texts
// like any other. The screen tests read screens this way, and the host
// writes them out for scripts that drive a real window. Reads only.
#pragma once

#include <Evas.h>

#include <string>
#include <vector>

namespace ct::platform {

struct DrawnText {
	Evas_Object* object = nullptr;
	std::string text;   // plain UTF-8, markup removed, lines joined with "\n"
	int x = 0, y = 0, w = 0, h = 0;   // the visible part, in window coordinates
	bool covered = false;   // a popup or menu that is not its own lies over its centre

	int centreX() const { return x + w / 2; }
	int centreY() const { return y + h / 2; }
};

// A box in window coordinates.
struct CanvasBox {
	int x = 0, y = 0, w = 0, h = 0;
	bool empty() const { return w <= 0 || h <= 0; }
};

// Every drawn, non-empty text of the canvas `win` lives on, covered ones
// included, in reading order.
std::vector<DrawnText> drawnTexts(Evas_Object* win);
// The object (a smart object's member included) where a pointer event at
// (x, y) stops: the top-most one there that neither passes nor repeats it.
Evas_Object* objectAt(Evas_Object* win, int x, int y);
// `textObject`'s text with its markup removed, as drawn.
std::string plainText(Evas_Object* textObject);

// The pieces the reading above is made of, for other looks at a screen.
// The object's type in lower case with '.' as '_' ("elm_popup", "evas_text").
std::string typeName(Evas_Object* obj);
bool isTextObject(Evas_Object* obj);
// Plain canvas objects, which have no members to walk.
bool isLeaf(Evas_Object* obj);
// Widgets that lie over the screen below them while they are open.
bool isOverlay(Evas_Object* obj);
// The outermost open overlay holding `obj` (popups nest notifies), or null.
Evas_Object* overlayOf(Evas_Object* obj);
// Whether the object and every smart object holding it are shown.
bool isShownWithAncestors(Evas_Object* obj);
// The part of `obj` within `window` its clippers let through; empty when one
// of them hides it.
CanvasBox visiblePart(Evas_Object* obj, const CanvasBox& window);

} // namespace ct::platform
