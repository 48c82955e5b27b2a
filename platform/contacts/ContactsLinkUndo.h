// What undoes a link or an unlink: recorded by the write that links or
// unlinks (in link_undos, for an hour), named by a token that the connection
// which made it learns after the commit. A record holds ids and the settings
// of a person that linking removed, no names, numbers or other texts of it.
#pragma once

#include "ContactsConnection.h"
#include "ContactsRowSnapshot.h"

#include <string>
#include <vector>

namespace ct::contacts {

class ContactsWriter;

class ContactsLinkUndo {
public:
	static constexpr int kKeepSeconds = 60 * 60;

	ContactsLinkUndo(ContactsConnection& conn, WriteContext& ctx, ContactsWriter& writer);

	// After `moved` contacts and `emergencies` went into basePersonId from
	// personId, which is gone; `gone` holds the rows deleting it removed.
	int recordLink(int basePersonId, int personId, const std::vector<int>& moved, const std::vector<int>& emergencies,
		const ContactsRowSnapshot& gone);
	// After contactId left personId for newPersonId; the person named
	// displayContactId and imageId before.
	int recordUnlink(int personId, int contactId, int newPersonId, int displayContactId, int imageId);
	// Puts the persons back as they were before the link or unlink and
	// forgets the token. NO_DATA when the token is unknown or older than
	// kKeepSeconds, or when the persons have changed so that it cannot be
	// undone (a contact moved or deleted since, a person gone).
	int undo(int token);

private:
	struct Record;

	int __store(const Record& record);
	int __undoLink(const Record& record);
	int __undoUnlink(const Record& record);
	int __personOfContact(int contactId);
	bool __personExists(int personId);
	int __moveContact(int contactId, int personId);

	ContactsConnection& m_conn;
	WriteContext& m_ctx;
	ContactsWriter& m_writer;
};

} // namespace ct::contacts
