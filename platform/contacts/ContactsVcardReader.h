// Turns one card of the vCard lexer into a new contact record, or tells why
// the card cannot be stored as it is.
#pragma once

#include "ContactsVcardLexer.h"
#include "ContactsVcardTypes.h"
#include "contacts_types.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ct::contacts {

struct VcardRecordDeleter {
	void operator()(contacts_record_h record) const;
};
using VcardRecordPtr = std::unique_ptr<contacts_record_s, VcardRecordDeleter>;

// A decoded picture: its bytes and their format ("JPEG", "PNG", ...).
struct VcardPicture {
	std::string bytes;
	const char* format = nullptr;
};

// What one card holds. Pictures and groups need the store (files, group
// ids), so they are kept beside the record for the importer.
struct VcardEntry {
	VcardRecordPtr contact;             // a contacts.view.contact record
	std::string name;                   // FN, else the name, for reports
	std::vector<VcardPicture> pictures; // PHOTO lines in order
	// LOGO lines: the company record (owned by contact) and its picture.
	std::vector<std::pair<contacts_record_h, VcardPicture>> logos;
	std::vector<std::string> groups; // CATEGORIES
	// Fields left out, one "BDAY (line 45): why" each; the rest of the card is read.
	std::vector<std::string> skipped;
	// Fields longer than a stored field takes, kept cut: one "NOTE (line 45): why" each.
	std::vector<std::string> cut;
};

class ContactsVcardReader {
public:
	// Largest picture a card may carry (decoded).
	static constexpr size_t kMaxPictureBytes = 4 * 1024 * 1024;

	// Reads the card into `entry`. A field whose value cannot be stored
	// faithfully (bad charset or UTF-8, bad base64, a picture too big or of
	// no known format, a date that is not one) is left out and listed in
	// entry.skipped; a text longer than its field takes (ContactsFieldLimits)
	// is cut and listed in entry.cut. Properties that no field holds are kept as written in
	// vcard_property records. False, with the reason in *refusal, when the
	// card cannot be read (an unknown version, too many lines) or holds
	// nothing a person would see.
	static bool read(const VcardRawCard& card, VcardEntry& entry, std::string* refusal);

private:
	ContactsVcardReader(const VcardRawCard& card, VcardEntry& entry);
	bool __read();
	bool __readProperty(const VcardProperty& p);
	bool __text(const VcardProperty& p, std::string* out);
	bool __components(const VcardProperty& p, std::vector<std::string>* out, char separator = ';');
	bool __setStr(contacts_record_h record, unsigned property, const std::string& value);
	// `value`, cut to what the property takes (and the cut listed).
	std::string __withinLimit(unsigned property, const std::string& value);
	bool __skip(const VcardProperty& p, const std::string& why);
	bool __keep(const VcardProperty& p);
	contacts_record_h __vcardProperty(int type, const std::string& name, const std::string& value);
	bool __keepOriginals();
	void __keepGroupLabels();
	contacts_record_h __child(unsigned property, const char* uri);
	contacts_record_h __name();
	contacts_record_h __company(const std::string& group, const char* field);
	std::string __groupLabel(const std::string& group) const;
	bool __readName(const VcardProperty& p);
	bool __readPhonetic(const VcardProperty& p);
	bool __readSound(const VcardProperty& p);
	bool __readTyped(const VcardProperty& p);
	struct TypedValue {
		int type = 0;
		bool pref = false;
		std::string label;
	};
	TypedValue __typedValue(const VcardProperty& p, ContactsVcardTypes::Kind kind) const;
	bool __addNumber(const std::string& number, const TypedValue& typed);
	bool __addEmail(const std::string& email, const TypedValue& typed);
	bool __addAddress(const std::vector<std::string>& parts, const TypedValue& typed);
	bool __addUrl(const std::string& url, const TypedValue& typed);
	bool __readCompany(const VcardProperty& p);
	bool __readOrganization(const VcardProperty& p);
	bool __readCompanyExtra(const VcardProperty& p, const char* field, unsigned property);
	bool __readLabel(const VcardProperty& p);
	bool __readEvent(const VcardProperty& p);
	bool __readMessenger(const VcardProperty& p);
	bool __readRelationship(const VcardProperty& p);
	bool __readSocialProfile(const VcardProperty& p);
	bool __readPicture(const VcardProperty& p, VcardPicture* picture);
	bool __readList(const VcardProperty& p);
	bool __finish();

	const VcardRawCard& m_card;
	VcardEntry& m_entry;
	std::string m_refusal;
	std::string m_fn;
	std::string m_fnParameters;
	contacts_record_h m_nameRecord = nullptr;
	std::map<std::string, contacts_record_h> m_companies; // by group ("" for ungrouped lines)
	// ORG values with more units than a company holds exactly.
	struct Organization {
		contacts_record_h company;
		std::string written;  // the value as a 3.0 line holds it
		std::string storedAs; // the company's value when it was read
	};
	std::vector<Organization> m_organizations;
	// Properties kept as written, with their group as the card wrote it.
	std::vector<std::pair<contacts_record_h, std::string>> m_kept;
	std::set<std::string> m_storedGroups; // groups with a property read into a field
	bool m_settled = false;               // the property at hand was kept or skipped
	const VcardProperty* m_current = nullptr; // the property at hand, for reports
	const VcardProperty* m_fnProperty = nullptr;
	bool m_hasAddress = false;
	bool m_hasData = false;
};

} // namespace ct::contacts
