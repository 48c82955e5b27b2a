#ifndef _CT_INPUT_FORM_MODEL_H_
#define _CT_INPUT_FORM_MODEL_H_

#include <array>
#include <cstddef>
#include <vector>

// The rules of the contact create/edit form, apart from its widgets: which
// rows the form is made of and in what order, where a row the person adds
// goes, what the add-field popup still offers, and whether the form holds
// anything to save or anything changed. The list control tells it each row
// it makes and deletes, and asks it before it shows anything.
class CtInputFormModel {
public:
	// Row kinds, in list order.
	enum Kind {
		BASIC_INFO = 0,
		STATUS,
		NUMBER,
		EMAIL,
		NOTE,
		ADDRESS,
		EVENT,
		RELATIONSHIP,
		WEBSITE,
		MESSENGER,
		RINGTONE,
		GROUPS,
		ADDRESSBOOK,
		IMPORTANT_FIELDS,
		KIND_COUNT
	};

	// The entries of the add-field popup, numbered from 1 in the popup's order.
	enum MoreEntry {
		MORE_STORAGE = 1,
		MORE_GROUPS,
		MORE_ORGANISATION,
		MORE_ADDRESS,
		MORE_WEBSITE,
		MORE_MESSENGER,
		MORE_EVENT,
		MORE_NICKNAME,
		MORE_PHONETIC,
		MORE_RELATIONSHIP,
		MORE_RINGTONE,
		MORE_ENTRY_COUNT = MORE_RINGTONE
	};

	// What the form is made from.
	struct Facts {
		bool isNew = false;
		bool easySignUpStorage = false;
		bool easySignUpFeature = false;
		bool hasName = false;
		bool hasStatus = false;
		bool hasRingtone = false;
		// The person asked to see the storage row of a new contact.
		bool storageShown = false;
	};

	// The parts of the basic info row the person has opened.
	struct NameParts {
		bool organisation = false;
		bool nickname = false;
		bool phonetic = false;
	};

	struct Offer {
		MoreEntry entry;
		bool disabled;
	};

	// What a row holds, as its widgets tell it.
	struct RowState {
		bool empty = true;
		bool changed = false;
		// Filled in by whoever launched the form, not read from the store.
		bool prefilled = false;
	};

	// A stored contact with more field records than this is listed in two steps.
	static constexpr size_t kTwoStepRecords = 10;

	// Whether a form made from `facts` lists the row of `kind` (the record
	// kinds: one row per record).
	static bool listsRow(Kind kind, const Facts& facts);
	// Whether a new contact without numbers gets an empty number row.
	static bool addsEmptyNumber(size_t numbers, const Facts& facts);
	static bool listsInTwoSteps(size_t records, const Facts& facts);
	// Whether a new contact's storage moves to the phone once power saving is
	// on: a storage other than the phone and the SIM cards.
	static bool movesToPhoneStorage(bool powerSaving, bool isNew, bool hasStorageName, int storageId, bool simStorage);
	// The row kind an add-field entry adds; KIND_COUNT for an entry that adds no row.
	static Kind kindAddedBy(MoreEntry entry);

	void rowAdded(Kind kind);
	void rowRemoved(Kind kind);
	bool hasRow(Kind kind) const;
	// The kind whose last row a new row of `kind` goes after; KIND_COUNT when
	// the new row goes first.
	Kind insertAfter(Kind kind) const;
	// Whether the person can add one more row of `kind` (a contact has one note).
	bool canAdd(Kind kind) const;
	// The entries of the add-field popup for what the form does not show yet.
	std::vector<Offer> moreOffers(const NameParts& shown, bool powerSaving) const;

	// A row or a part of a row went away; what it held counts as a change,
	// except a number the launcher filled in.
	void valueDeleted(Kind kind, bool heldValue, bool prefilled);
	void pictureChanged() { m_pictureChanged = true; }

	// The rows from the first down to the storage row. A form of the
	// profile-sharing storage holds the sharer's fields: never empty.
	bool isEmpty(const std::vector<RowState>& rows, bool profileSharing) const;
	// Whether switching the storage would lose anything.
	bool hasInput(const std::vector<RowState>& rows, bool profileSharing, bool hasPicture) const;
	bool isChanged(const std::vector<RowState>& rows) const;

private:
	std::array<int, KIND_COUNT> m_rowCounts = {};
	bool m_valueDeleted = false;
	bool m_pictureChanged = false;
};

#endif
