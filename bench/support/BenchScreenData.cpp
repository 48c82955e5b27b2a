/*
 * Builds the records that the screen benchmarks display and inserts them into whichever contacts
 * store the process is already connected to. Each function builds one record tree in memory with
 * addChildRecord and addChildText, inserts it with one call, then destroys the tree together with
 * its children. A failed insert is only reported on stderr, and the function goes on. The
 * profile's pictures are written as PNG files first, so that their paths can be stored in its
 * image records.
 */
#include "BenchScreenData.h"

#include "BenchPicture.h"
#include "ContactsBenchData.h"

#include <contacts.h>

#include <cstdio>

namespace ct::bench {
namespace {

// Count of each repeatable profile field and of profile pictures; the loop also uses
// 1..kProfileChildren as the text suffixes and picture orders.
constexpr int kProfileChildren = 5;

// The new event is owned by `parent` and gets only a date, stored as the int given; for example,
// 19800101 for the first profile event.
void addEvent(contacts_record_h parent, unsigned int property, int date)
{
	contacts_record_h event = addChildRecord(parent, property, _contacts_event._uri);
	contacts_record_set_int(event, _contacts_event.date, date);
}

std::string writeProfilePicture(Evas* canvas, const std::string& dir, int i)
{
	std::string path = dir + "/profile" + std::to_string(i) + ".png";
	// The top byte is forced to 0xFF, and the low 24 bits are the constant times i, masked. Each
	// index therefore gets its own colour; for example, i = 1 gives 0xFF3C78B4.
	uint32_t colour = 0xFF000000u | (0x3C78B4u * static_cast<uint32_t>(i) & 0xFFFFFFu);
	// The lambda returns the same colour whatever int writePicture passes it.
	writePicture(canvas, path, 320, [colour](int) { return colour; });
	return path;
}

} // namespace

// The loops add 20 numbers (01012341000 to 01012341019), 15 e-mails, and 5 each of addresses, web
// sites and events, 50 children in all.
int storeFiftyFieldContact()
{
	contacts_record_h contact = nullptr;
	contacts_record_create(_contacts_contact._uri, &contact);
	contacts_record_h name = addChildRecord(contact, _contacts_contact.name, _contacts_name._uri);
	contacts_record_set_str(name, _contacts_name.first, "Ada");
	contacts_record_set_str(name, _contacts_name.last, "Byron");
	for (int i = 0; i < 20; ++i)
		addChildText(contact, _contacts_contact.number, _contacts_number._uri, _contacts_number.number,
			"0101234" + std::to_string(1000 + i));
	for (int i = 0; i < 15; ++i)
		addChildText(contact, _contacts_contact.email, _contacts_email._uri, _contacts_email.email,
			"ada" + std::to_string(i) + "@example.com");
	for (int i = 0; i < 5; ++i) {
		addChildText(contact, _contacts_contact.address, _contacts_address._uri, _contacts_address.street,
			std::to_string(i + 1) + " Analytical Street");
		addChildText(contact, _contacts_contact.url, _contacts_url._uri, _contacts_url.url,
			"https://example.com/" + std::to_string(i));
		// Event dates are consecutive ints counting up from 18151210.
		addEvent(contact, _contacts_contact.event, 18151210 + i);
	}
	int id = 0;
	// The id starts at 0 and is returned even when the insert failed.
	if (contacts_db_insert_record(contact, &id) != CONTACTS_ERROR_NONE)
		fprintf(stderr, "cannot store the fifty-field contact\n");
	// true also destroys every child added above, since the contact owns them.
	contacts_record_destroy(contact, true);
	return id;
}

int storeNotePerson(const char* first, size_t noteBytes)
{
	contacts_record_h contact = nullptr;
	contacts_record_create(_contacts_contact._uri, &contact);
	addChildText(contact, _contacts_contact.name, _contacts_name._uri, _contacts_name.first, first);
	addChildText(contact, _contacts_contact.number, _contacts_number._uri, _contacts_number.number, "01012349999");
	std::string note;
	// Whole lines are appended until at least noteBytes bytes exist, then resize cuts to exactly
	// noteBytes. Each line is 46 bytes at first, so noteBytes 100 builds 138 bytes and keeps 100,
	// splitting the third line. noteBytes 0 gives an empty note.
	for (int line = 0; note.size() < noteBytes; ++line)
		note += "Line " + std::to_string(line) + " of the note, with a few words to wrap.\n";
	note.resize(noteBytes);
	addChildText(contact, _contacts_contact.note, _contacts_note._uri, _contacts_note.note, note);
	int id = 0, personId = 0;
	if (contacts_db_insert_record(contact, &id) != CONTACTS_ERROR_NONE)
		fprintf(stderr, "cannot store the contact with a note\n");
	contacts_record_destroy(contact, true);
	// Only the store assigns the person, so the inserted contact is read back to learn its
	// person_id; 0 is returned when that read fails.
	contacts_record_h stored = nullptr;
	if (contacts_db_get_record(_contacts_contact._uri, id, &stored) == CONTACTS_ERROR_NONE) {
		contacts_record_get_int(stored, _contacts_contact.person_id, &personId);
		contacts_record_destroy(stored, true);
	}
	return personId;
}

void storeRichProfile(Evas* canvas, const std::string& pictureDir)
{
	contacts_record_h profile = nullptr;
	contacts_record_create(_contacts_my_profile._uri, &profile);
	addChildText(profile, _contacts_my_profile.name, _contacts_name._uri, _contacts_name.first, "Maximiliana");
	contacts_record_set_str(profile, _contacts_my_profile_ex.status, "Measuring");
	// Counting from 1 makes the suffixes, event dates (19800101 to 19800105) and picture orders
	// run 1..5.
	for (int i = 1; i <= kProfileChildren; ++i) {
		std::string n = std::to_string(i);
		addChildText(profile, _contacts_my_profile.number, _contacts_number._uri, _contacts_number.number, "010555000" + n);
		addChildText(profile, _contacts_my_profile.email, _contacts_email._uri, _contacts_email.email, "me" + n + "@example.org");
		addChildText(profile, _contacts_my_profile.address, _contacts_address._uri, _contacts_address.street, n + " Long Street");
		addChildText(profile, _contacts_my_profile.url, _contacts_url._uri, _contacts_url.url, "https://example.org/" + n);
		addChildText(profile, _contacts_my_profile.messenger, _contacts_messenger._uri, _contacts_messenger.im_id, "im" + n);
		addEvent(profile, _contacts_my_profile.event, 19800100 + i);
		contacts_record_h image = addChildRecord(profile, _contacts_my_profile.image, _contacts_image._uri);
		// The file is written before its path is set; the temporary string lives until the end of
		// this statement, so c_str stays valid for the call.
		contacts_record_set_str(image, _contacts_image.path, writeProfilePicture(canvas, pictureDir, i).c_str());
		contacts_record_set_int(image, _contacts_image_ex.order, i);
	}
	addChildText(profile, _contacts_my_profile.relationship, _contacts_relationship._uri, _contacts_relationship.name, "Kim");
	addChildText(profile, _contacts_my_profile.note, _contacts_note._uri, _contacts_note.note, "A note");
	// No id is asked for, since nothing returns it.
	if (contacts_db_insert_record(profile, nullptr) != CONTACTS_ERROR_NONE)
		fprintf(stderr, "cannot store the profile\n");
	contacts_record_destroy(profile, true);
}

} // namespace ct::bench
