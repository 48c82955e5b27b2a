#ifndef _CT_INPUT_VIEW_ENTRY_CHAIN_H_
#define _CT_INPUT_VIEW_ENTRY_CHAIN_H_

#include <Elementary.h>

#include <vector>

class CtInputViewGenlistItem;

// The entries of an edit form's rows, top to bottom: where the keypad's
// return key moves the focus, which entry's return key reads Done, and
// which entry holds the focus. Made for one question from the rows the
// form shows at that moment.
class CtInputViewEntryChain {
public:
	explicit CtInputViewEntryChain(std::vector<Elm_Object_Item*> items) : m_items(std::move(items)) {}

	// The row object of a list item; null for another kind of item.
	static CtInputViewGenlistItem* rowOf(Elm_Object_Item* item);
	// Focuses the first entry of `item`, the cursor at its end; false when it has none.
	static bool focusFirstEntry(Elm_Object_Item* item);

	// Moves the focus from `entry` of `item` to the next entry. A row below
	// that makes its entry only once shown is brought in and returned: it is
	// to take the focus once made. After the last entry the keypad goes down.
	Elm_Object_Item* activateNext(Evas_Object* entry, Elm_Object_Item* item) const;
	// Next on every one-line entry, Done on the last (the row `except` left out).
	void updateReturnKeys(Elm_Object_Item* except) const;
	// Takes the focus and the keypad from the focused entry.
	void hideKeypad() const;
	// Closes every open type selector.
	void closeHoversels() const;

private:
	std::vector<Elm_Object_Item*> m_items;
};

#endif
