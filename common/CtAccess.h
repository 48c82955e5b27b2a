#ifndef _CT_ACCESS_H_
#define _CT_ACCESS_H_

#include <Elementary.h>

#include <functional>
#include <string>
#include <vector>

// What a screen tells assistive technology about its controls, through the
// toolkit's accessibility interface, so the platform's screen reader reads
// translated names instead of "button, button". Set beside the widget's
// creation; every call accepts null (and does nothing).

enum class CtAccessRole {
	Keep,        // the toolkit's own role for the widget
	Button,
	Toggle,      // a button with an on/off state (a favourite star)
	Image,
	Label,
	Entry,
	MenuItem,
	PopupMenu,
	Notification,
	Heading,
	ComboBox,    // opens a list to choose from (a type selector)
};

// The name a screen reader reads for `obj` (already translated), and its
// role. (A list item is an object too: the Item form is for one.)
void ctAccessName(Evas_Object* obj, const std::string& name, CtAccessRole role = CtAccessRole::Keep);
void ctAccessNameItem(Elm_Object_Item* item, const std::string& name, CtAccessRole role = CtAccessRole::Keep);
// The same with the translation of `textId` as the name.
void ctAccessNameId(Evas_Object* obj, const char* textId, CtAccessRole role = CtAccessRole::Keep);
// Only the role: the name stays what the widget shows (its label).
void ctAccessSetRole(Evas_Object* obj, CtAccessRole role);
// A second text read after the name and role ("12 of 14 characters left").
void ctAccessDescribe(Evas_Object* obj, const std::string& description);
// Left out of the reading order with everything inside it: decorative
// pictures, separators, a picture whose person's name is read beside it.
void ctAccessHide(Evas_Object* obj);
// Read as one control: what the toolkit builds inside `obj` (a spinner's
// arrows and value button) is left out.
void ctAccessHideInside(Evas_Object* obj);
// A spinner reads `names[value - first]` as its value instead of the number
// behind it (a month's full name where it shows "Dec").
void ctAccessReadSpinnerNames(Evas_Object* spinner, int first, std::vector<std::string> names);
// An indicator shown while something is on (a favourite's star beside a
// name in a list, which a person cannot change there): read as `name`
// with a checked state (also when it was hidden as a picture).
void ctAccessNameOnIndicator(Evas_Object* obj, const std::string& name);
// What `container` holds is read the way it is drawn: from the top, left to
// right on a line, whatever order the toolkit made it in; a list's controls
// with their rows. (Every pushed screen's page and its lists get this.)
void ctAccessReadAsDrawn(Evas_Object* container);
// A row whose controls are read one by one: the row itself is passed over.
// (Also a layout around a field that reads its label as its own name.)
void ctAccessPassOver(Eo* item);
// A control drawn in place of a toolkit widget (a form's field drawn until
// it is used) reads `value` as a widget's text, and a screen reader's
// activation runs `activate`.
void ctAccessDrawnControl(Evas_Object* obj, const std::string& value, std::function<void()> activate);
// The value and the activation set by ctAccessDrawnControl ("" and false for none).
std::string ctAccessDrawnValue(Eo* obj);
bool ctAccessActivateDrawn(Eo* obj);
// The entries of `ctxpopup` (a context popup with its entries appended)
// answer a screen reader's "activate" by being chosen, as a tap chooses
// them. The toolkit gives its menu entries no actions of their own.
void ctAccessActOnMenuEntries(Evas_Object* ctxpopup);
// What a screen reader reads as the name of `obj` or a list item ("" for none).
std::string ctAccessGetName(Eo* obj);
// The translation of `textId` with "%s" replaced by `value` ("Call %s").
std::string ctAccessText(const char* textId, const std::string& value);

#endif
