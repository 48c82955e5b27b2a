// The recently-deleted bin. A deleted person's rows (its contacts with every
// child record, its ringtones, emergency records and the person row itself)
// are kept as one snapshot in the entry's row of deleted_persons, and its
// picture files are kept beside (ContactsBinFiles), for kKeepDays days.
// Keeping and restoring are part of the write that deletes or restores, so the
// person is either stored or in the bin, whole.
#pragma once

#include "ContactsConnection.h"
#include "ContactsRowSnapshot.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ct::contacts {

class ContactsWriter;

class ContactsBin {
public:
	static constexpr int kKeepDays = 30;

	enum class Place {
		AsItWas, // SIM contacts go back to their card, or the restore is refused
		OnPhone, // SIM contacts go to the phone's address book
	};

	ContactsBin(ContactsConnection& conn, WriteContext& ctx, ContactsWriter& writer);

	// Keeps the rows of a person just deleted in this write, and its
	// pictures, as a new entry.
	int keep(ContactsRowSnapshot& rows);
	// Puts the entry's person back as it was and removes the entry. Person,
	// contact and record ids are the old ones where they are free; *personId
	// gets the person's. SIM_UNAVAILABLE (and nothing changed) when `place`
	// is AsItWas and a SIM contact's card is missing, off or full.
	int restore(int entryId, Place place, int* personId);
	// Restores each entry as restore() does, in this write; (*results)[i]
	// gets entry i's error. An entry that fails is rolled back to where it
	// began and the next one goes on. Returns an error only when the write
	// itself cannot go on.
	int restoreEach(const std::vector<int>& entryIds, Place place, std::vector<int>* results);
	// Removes one entry for good (NO_DATA when there is none).
	int deleteNow(int entryId);
	// Removes these entries for good; *count gets how many there were.
	int deleteEntries(const std::vector<int>& entryIds, int* count);
	// Removes every entry deleted before `before` (seconds since the epoch);
	// *count (may be null) gets how many.
	int purge(int64_t before, int* count);

	// What keeping the bin needs when a store opens: entries older than
	// kKeepDays purged, folders that no entry owns removed.
	static int purgeExpired(ContactsConnection& conn);

private:
	using Row = ContactsRowSnapshot::Row;
	using Value = ContactsRowSnapshot::Value;

	// Old id -> new id, per table.
	struct IdMap {
		std::map<std::string, std::map<int64_t, int64_t>> byTable;
		int64_t of(const std::string& table, int64_t old) const;
	};

	int __column(const std::string& table, const char* name);
	const Value* __field(const std::string& table, const Row& row, const char* name);
	int64_t __int(const std::string& table, const Row& row, const char* name);
	void __set(const std::string& table, Row& row, const char* name, Value v);

	// Links the rows' picture files into the bin; *kept gets (path, kept name) of each.
	int __keepPictures(ContactsRowSnapshot& rows, const std::string& folder,
		std::vector<std::pair<std::string, std::string>>* kept);
	// The names of the entry's kept picture files.
	static std::vector<std::string> __keptNames(const ContactsRowSnapshot& rows);
	// Notes the highest entry id given in meta ('bin_entry').
	int __keepLastId();
	int __checkSimRoom(const ContactsRowSnapshot& rows);
	void __putBackPictures(ContactsRowSnapshot& rows, const std::string& folder);
	int __restoreRows(ContactsRowSnapshot& rows, Place place, IdMap* ids);
	int __restoreChildren(ContactsRowSnapshot& rows, IdMap* ids);
	int __restoreRingtonesAndEmergencies(ContactsRowSnapshot& rows, const IdMap& ids);
	int __pointPersonAtRestoredRows(const ContactsRowSnapshot& rows, const IdMap& ids);
	int __bookOf(int64_t book, Place place);
	bool __exists(const char* sql, int64_t id);
	int __remove(const char* where, const std::function<void(db::Statement&)>& bind, int* count);

	ContactsConnection& m_conn;
	WriteContext& m_ctx;
	ContactsWriter& m_writer;
};

} // namespace ct::contacts
