// A contact with every kind of field the store keeps, and a description of
// a stored record that compares two contacts field by field.
#pragma once

#include "../contacts_db/ContactsTestSupport.h"

#include <map>
#include <sstream>

namespace ct::test {

inline std::string repeated(const std::string& text, size_t times)
{
	// Concatenates times copies of text, giving an empty string for zero. It builds texts with a
	// known count of multibyte characters.
	std::string out;
	for (size_t i = 0; i < times; ++i)
		out += text;
	return out;
}

inline void expectHas(const std::string& text, const std::vector<std::string>& lines, const std::string& where = "")
{
	// Each line must occur as a substring anywhere in text. Order and extra content are not
	// checked, and where names the case in failure messages.
	for (const std::string& line : lines)
		EXPECT_NE(std::string::npos, text.find(line)) << where << ": missing \"" << line << "\" in\n" << text;
}

// A small file that starts like a picture of the format.
inline std::string writePicture(const TempDataDir& dir, const std::string& name, const std::string& magic, size_t size)
{
	// The magic bytes come first, then filler bytes up to size bytes in all. A size not above the
	// magic's length gives just the magic.
	std::string bytes = magic;
	for (size_t i = bytes.size(); i < size; ++i)
		bytes += static_cast<char>((i * 7919) % 251);
	std::string path = dir.file(name);
	// The file is written in binary mode, so the bytes land in the file as they are.
	std::ofstream(path, std::ios::binary) << bytes;
	return path;
}

inline std::string base64(const std::string& bytes)
{
	// GLib allocates the encoded text, which is copied into a std::string and then freed.
	gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
	std::string out = encoded;
	g_free(encoded);
	return out;
}

// Opening bytes used as the magic of writePicture and at the front of pngBytes.
inline const std::string kPng = "\x89PNG\r\n\x1A\n";
inline const std::string kJpeg = "\xFF\xD8\xFF\xE0";

inline void setStr(contacts_record_h r, unsigned prop, const char* value) { contacts_record_set_str(r, prop, value); }

inline std::string personVcard(int personId)
{
	// Exports the person with the given id, failing the expectation on an error. It returns an
	// empty string when no stream came back and releases the stream with free.
	char* stream = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NONE,
		contacts_vcard_make_from_person(getRecord(_contacts_person._uri, personId).get(), &stream));
	std::string text = stream ? stream : "";
	free(stream);
	return text;
}

// Paths of the two picture files and the logo file that fillRich wrote.
struct RichContact {
	std::string picture1, picture2, logo;
};

inline void setAll(contacts_record_h r, std::initializer_list<std::pair<unsigned, const char*>> values)
{
	// Each value is passed on as it is, nullptr labels included.
	for (const auto& [prop, value] : values)
		setStr(r, prop, value);
}

// Adds a child to the list of that name, which contacts and profiles share.
inline contacts_record_h addTo(contacts_record_h r, const char* list, const char* uri, unsigned typeProp = 0, int type = 0)
{
	// The list's property id is looked up by name in the record's own view, so the same call works
	// on contact and profile records. A typeProp of 0 leaves the type unset.
	contacts_record_h child = addChild(r, r->view->findByName(list)->id, uri);
	if (typeProp)
		contacts_record_set_int(child, typeProp, type);
	return child;
}

// Fills a contact or profile record with every field kind; a contact also
// gets a uid, a social-network profile and two groups of address book 0.
inline RichContact fillRich(contacts_record_h c, const TempDataDir& dir)
{
	RichContact rich;
	// The pictures are written to the test's data folder first, so the image and logo paths point
	// at real files.
	rich.picture1 = writePicture(dir, "one.png", kPng, 3000);
	rich.picture2 = writePicture(dir, "two.jpg", kJpeg, 1500);
	rich.logo = writePicture(dir, "logo.jpg", kJpeg, 700);
	setAll(addTo(c, "name", _contacts_name._uri),
		{ { _contacts_name.first, "Ánna" }, { _contacts_name.last, "O'Neil; Jr" }, { _contacts_name.addition, "Maria" },
			{ _contacts_name.prefix, "Dr." }, { _contacts_name.suffix, "PhD" }, { _contacts_name.phonetic_first, "Ana" },
			{ _contacts_name.phonetic_middle, "Mari" }, { _contacts_name.phonetic_last, "Oneel" } });
	// Only the cell number is default. The custom label holds a ';' and the last number holds '*'
	// and '#'.
	struct { int type; const char* label; const char* number; } numbers[] = {
		{ CONTACTS_NUMBER_TYPE_CELL, nullptr, "+1 555 0100" },
		{ CONTACTS_NUMBER_TYPE_HOME | CONTACTS_NUMBER_TYPE_VOICE, nullptr, "+1 555 0101" },
		{ CONTACTS_NUMBER_TYPE_WORK | CONTACTS_NUMBER_TYPE_FAX, nullptr, "+1 555 0102" },
		{ CONTACTS_NUMBER_TYPE_CUSTOM, "Boat; deck", "+1 555 0103" },
		{ CONTACTS_NUMBER_TYPE_ASSISTANT, nullptr, "+1 555 0104" },
		{ CONTACTS_NUMBER_TYPE_COMPANY_MAIN, nullptr, "+1 555 0105" }, { CONTACTS_NUMBER_TYPE_OTHER, nullptr, "*31#" } };
	for (const auto& n : numbers) {
		contacts_record_h number = addTo(c, "number", _contacts_number._uri, _contacts_number.type, n.type);
		setAll(number, { { _contacts_number.number, n.number }, { _contacts_number.label, n.label } });
		contacts_record_set_bool(number, _contacts_number.is_default, n.type == CONTACTS_NUMBER_TYPE_CELL);
	}
	// Only the home email is default, and the custom one carries a label.
	struct { int type; const char* label; const char* email; } emails[] = {
		{ CONTACTS_EMAIL_TYPE_HOME, nullptr, "anna@home.example" }, { CONTACTS_EMAIL_TYPE_CUSTOM, "Club", "anna@club.example" },
		{ CONTACTS_EMAIL_TYPE_MOBILE, nullptr, "anna@mobile.example" }, { CONTACTS_EMAIL_TYPE_WORK, nullptr, "anna@work.example" } };
	for (const auto& m : emails) {
		contacts_record_h email = addTo(c, "email", _contacts_email._uri, _contacts_email.type, m.type);
		setAll(email, { { _contacts_email.email, m.email }, { _contacts_email.label, m.label } });
		contacts_record_set_bool(email, _contacts_email.is_default, m.type == CONTACTS_EMAIL_TYPE_HOME);
	}
	contacts_record_h home = addTo(c, "address", _contacts_address._uri, _contacts_address.type, CONTACTS_ADDRESS_TYPE_HOME);
	// The home address fills every part, with a comma and a newline in its street. The second
	// address has a custom label and only a locality.
	setAll(home, { { _contacts_address.postbox, "PO 7" }, { _contacts_address.extended, "Flat 2" },
		{ _contacts_address.street, "1 Main St, Rear\nBuilding B" }, { _contacts_address.locality, "Springfield" },
		{ _contacts_address.region, "IL" }, { _contacts_address.postal_code, "62701" }, { _contacts_address.country, "USA" } });
	contacts_record_set_bool(home, _contacts_address.is_default, true);
	setAll(addTo(c, "address", _contacts_address._uri, _contacts_address.type, CONTACTS_ADDRESS_TYPE_CUSTOM),
		{ { _contacts_address.label, "Cabin" }, { _contacts_address.locality, "Lakeside" } });
	// Every type of each kind, with a label on the custom one.
	for (int type = CONTACTS_MESSENGER_TYPE_OTHER; type <= CONTACTS_MESSENGER_TYPE_IRC; ++type)
		setAll(addTo(c, "messenger", _contacts_messenger._uri, _contacts_messenger.type, type),
			{ { _contacts_messenger.im_id, ("anna" + std::to_string(type) + "@im.example").c_str() },
				{ _contacts_messenger.label, type == CONTACTS_MESSENGER_TYPE_CUSTOM ? "Signal" : nullptr } });
	// Each url has '?', '=' and ',' in its query.
	for (int type = CONTACTS_URL_TYPE_OTHER; type <= CONTACTS_URL_TYPE_WORK; ++type)
		setAll(addTo(c, "url", _contacts_url._uri, _contacts_url.type, type),
			{ { _contacts_url.url, ("https://example.org/" + std::to_string(type) + "?a=1,b=2").c_str() },
				{ _contacts_url.label, type == CONTACTS_URL_TYPE_CUSTOM ? "Blog" : nullptr } });
	for (int type = CONTACTS_RELATIONSHIP_TYPE_OTHER; type <= CONTACTS_RELATIONSHIP_TYPE_CUSTOM; ++type)
		setAll(addTo(c, "relationship", _contacts_relationship._uri, _contacts_relationship.type, type),
			{ { _contacts_relationship.name, ("Person " + std::to_string(type)).c_str() },
				{ _contacts_relationship.label, type == CONTACTS_RELATIONSHIP_TYPE_CUSTOM ? "Godmother" : nullptr } });
	// Dates are whole numbers: 19900102 has a year, while 615 is month and day only, as the reader
	// stores a yearless 03-04 as 304.
	struct { int type; int date; const char* label; } events[] = { { CONTACTS_EVENT_TYPE_BIRTH, 19900102, nullptr },
		{ CONTACTS_EVENT_TYPE_ANNIVERSARY, 615, nullptr }, { CONTACTS_EVENT_TYPE_OTHER, 20200101, nullptr },
		{ CONTACTS_EVENT_TYPE_CUSTOM, 20120630, "Graduation" } };
	for (const auto& e : events) {
		contacts_record_h event = addTo(c, "event", _contacts_event._uri, _contacts_event.type, e.type);
		contacts_record_set_int(event, _contacts_event.date, e.date);
		if (e.label) { // a lunar date in a leap month
			setStr(event, _contacts_event.label, e.label);
			contacts_record_set_int(event, _contacts_event.calendar_type, CONTACTS_EVENT_CALENDAR_TYPE_LUNAR);
			contacts_record_set_bool(event, _contacts_event.is_leap_month, true);
		}
	}
	// The notes hold ';', ',', a backslash, a newline and non-ASCII text, all of which the vCard
	// must escape or encode.
	for (const char* text : { "Line one; with, specials \\ and\nanother line", "Second note: ünïcödé 한국어" })
		setStr(addTo(c, "note", _contacts_note._uri), _contacts_note.note, text);
	for (const char* text : { "Annie", "A, the great" })
		setStr(addTo(c, "nickname", _contacts_nickname._uri), _contacts_nickname.name, text);
	// The first company fills every field, including the logo path. Its name holds a ';' and its
	// job title a ','.
	setAll(addTo(c, "company", _contacts_company._uri),
		{ { _contacts_company.name, "ACME; Inc." }, { _contacts_company.department, "R&D" },
			{ _contacts_company.job_title, "Chief, Rockets" }, { _contacts_company.role, "Engineer" },
			{ _contacts_company.assistant_name, "Bob" }, { _contacts_company.phonetic_name, "Akmee" },
			{ _contacts_company.location, "Building 3" }, { _contacts_company.description, "Makes everything" },
			{ _contacts_company.logo, rich.logo.c_str() } });
	setAll(addTo(c, "company", _contacts_company._uri),
		{ { _contacts_company.name, "Other Co" }, { _contacts_company.job_title, "Advisor" } });
	for (const std::string* picture : { &rich.picture1, &rich.picture2 })
		setStr(addTo(c, "image", _contacts_image._uri), _contacts_image.path, picture->c_str());
	// What only contacts keep: a uid, a social-network profile and groups.
	if (c->view->uri != std::string(_contacts_contact._uri))
		return rich;
	contacts_record_set_str(c, _contacts_contact.uid, "uid-123@example");
	contacts_record_h social = addChild(c, _contacts_contact.profile, _contacts_profile._uri);
	contacts_record_set_int(social, _contacts_profile.type, 1);
	// The social profile fills each string field, and its uri holds a ';'.
	setAll(social, { { _contacts_profile.label, "Friendbook" }, { _contacts_profile.uid, "anna.oneil" },
		{ _contacts_profile.text, "Anna on Friendbook" }, { _contacts_profile.app_id, "com.example.friendbook" },
		{ _contacts_profile.service_operation, "http://example.org/appcontrol/operation/social/view" },
		{ _contacts_profile.mime, "vnd.example/profile" }, { _contacts_profile.category, "social" },
		{ _contacts_profile.extra_data, "aWQ=:MTIz,bmFtZQ==:QW5uYQ==" },
		{ _contacts_profile.uri, "https://friendbook.example/anna;p=1" } });
	// insertGroup makes each group and its id goes into a new group relation. 'Work, Team' has a
	// comma that the export must escape.
	for (const char* group : { "Family", "Work, Team" })
		contacts_record_set_int(addChild(c, _contacts_contact.group_relation, _contacts_group_relation._uri),
			_contacts_group_relation.group_id, insertGroup(group));
	return rich;
}

// Every property of the record and its children as sorted "name=value"
// lines; ids, owners, times and paths left out, files compared by content.
// What an imported card kept as written (vcard_property) is left out too:
// it is compared where it is the point.
inline std::string describe(const contacts_record_s& r, bool childrenOnly = false)
{
	// Fields with the listed names are dropped wherever they occur. childrenOnly is passed on to
	// recordText, and MyProfileComesBackEqualAsAContact sets it when comparing a profile with a
	// contact.
	return recordText(r, { { "id", "contact_id", "person_id", "changed_time", "changed_ver", "group_id", "address_book_id",
							   "image_thumbnail_path", "link_mode", "vcard_property" },
							 true, true, childrenOnly });
}

} // namespace ct::test
