// The contact forms reached as a person reaches them from the host's list,
// and what the store holds afterwards.
#pragma once

#include "HostFlow.h"

#include <string>
#include <vector>
#include <contacts.h>

namespace ct::test {

class FormFlow : public HostFlow {
protected:
	// Taps Create and answers the "Save contact to" question a new contact
	// shows first by choosing `storage` (a row of the question) and Save.
	void openNewContact(const std::string& storage);
	// The edit form of the first contact of `name`, by a long press in the list.
	void openEdit(const std::string& name);
	// The edit form of `name` from their detail screen's more menu.
	void openEditFromDetail(const std::string& name);
	// Taps the entry showing `shown` (its text or its guide), puts the cursor
	// at its end and types `typed`.
	void typeInto(const std::string& shown, const std::string& typed);
	// Taps the add button `label` under the rows and waits until the new
	// row's entry has the keyboard focus.
	void addRow(const std::string& label);
	// Whether `text` is seen and not cut by what clips it.
	bool seenWhole(const std::string& text);
	// The texts of the open type list (a row's type selector), top to bottom.
	std::vector<std::string> typeListChoices();
	// Opens the type list of the row whose type reads `type` and whose entry
	// shows `value`, as a tap on the type does.
	void openTypeList(const std::string& type, const std::string& value);
	// Taps Done and waits for the detail screen, which shows `name`.
	void saveAndWaitForDetail(const std::string& name);

	// The stored person named `name` as a vCard, its picture's data left
	// out (the PHOTO line stays); "" when there is none.
	std::string storedCard(const std::string& name);
	int storedPersonCount();
	// How many child records of `property` (_contacts_contact.number, ...)
	// the contacts of the person named `name` hold, empty ones included.
	int storedChildCount(const std::string& name, unsigned int property);
	// How many emergency numbers the person named `name` has.
	int storedEmergencyNumbers(const std::string& name);
};

} // namespace ct::test
