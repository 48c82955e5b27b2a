#ifndef _CT_INPUT_FORM_RECORDS_H_
#define _CT_INPUT_FORM_RECORDS_H_

#include "CtData.h"
#include "CtInputFormModel.h"

#include <string>
#include <vector>

// The field records of an edited contact by the kind of the form row that
// shows them: listing, adding an empty one, removing one, and reading the
// text its row shows. Kinds without records (basic info, storage, ...) list
// and add nothing.
class CtInputFormRecords {
public:
	// The records of `kind`, in the contact's order; the data keeps them.
	static std::vector<contacts_record_h> list(CtData& data, CtInputFormModel::Kind kind);
	// A new empty record of `kind`; null when it could not be added.
	static contacts_record_h add(CtData& data, CtInputFormModel::Kind kind);
	// A new event on `date` (yyyymmdd) of the lunar or solar calendar; null when it could not be added.
	static contacts_record_h addEvent(CtData& data, int date, bool lunar, bool leapMonth);
	static void remove(CtData& data, CtInputFormModel::Kind kind, contacts_record_h record);
	// The text of `record` ("" when none); an event's is its date number.
	static std::string text(CtData& data, CtInputFormModel::Kind kind, contacts_record_h record);
	// Whether the record holds a value (an event: a date other than 0).
	static bool hasValue(CtData& data, CtInputFormModel::Kind kind, contacts_record_h record);
	// Whether the name part the add-field `entry` opens (organisation,
	// nickname, phonetic name) holds a value.
	static bool namePartHasValue(CtData& data, CtInputFormModel::MoreEntry entry);
	// Whether one of the contact's events is a birthday.
	static bool hasBirthday(CtData& data);
};

#endif
