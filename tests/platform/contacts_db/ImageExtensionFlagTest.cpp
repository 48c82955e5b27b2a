/*
 * Checks the extension flag that the service keeps on stored pictures. Per owner, the picture with
 * the lowest order gets flag 1 and the others 0; without orders, or when orders tie, the first
 * stored picture gets the flag. flagsOf reads the stored owner back and maps each picture path to
 * its flag. The second test checks that a profile's flag is kept apart from a contact's, that
 * removing the flagged picture moves the flag to the next one, and that a flag value written by
 * the client is not stored.
 */
#include "ContactsTestSupport.h"

#include <map>

using namespace ct::test;

namespace {

// Pictures of a stored owner as path -> extension flag.
std::map<std::string, int> flagsOf(const char* uri, unsigned imageProperty, int id)
{
	// The map is keyed by path, so the comparison ignores child order.
	std::map<std::string, int> flags;
	RecordPtr owner = getRecord(uri, id);
	for (int i = 0; contacts_record_h image = childAt(owner.get(), imageProperty, i); ++i)
		flags[strOf(image, _contacts_image.path)] = intOf(image, _contacts_image_ex.extension_flag);
	return flags;
}

void addPicture(contacts_record_h owner, unsigned imageProperty, const char* path, int order)
{
	contacts_record_h image = addChild(owner, imageProperty, _contacts_image._uri);
	contacts_record_set_str(image, _contacts_image.path, path);
	// An order of 0 is written just as given; the cases read 0 as no order.
	contacts_record_set_int(image, _contacts_image_ex.order, order);
}

} // namespace

TEST(ImageExtensionFlag, FirstPictureByOrderOfEachOwnerIsFlaggedOthersAndUnstoredAreNot)
{
	ConnectedStore store;
	struct Case {
		std::vector<std::pair<const char*, int>> pictures; // path, order (0: none)
		std::map<std::string, int> expected;
	};
	// In the first case b has the lowest order (1) and is flagged. With all orders 0, or a tie at
	// 2, the first stored picture a is flagged.
	const Case cases[] = {
		{{{"a", 3}, {"b", 1}, {"c", 2}}, {{"a", 0}, {"b", 1}, {"c", 0}}},
		// Without orders the stored position decides.
		{{{"a", 0}, {"b", 0}}, {{"a", 1}, {"b", 0}}}, {{{"a", 2}, {"b", 2}}, {{"a", 1}, {"b", 0}}},
	};
	for (const Case& c : cases) {
		RecordPtr contact = makeContact({"Pic", ""});
		for (auto [path, order] : c.pictures)
			addPicture(contact.get(), _contacts_contact.image, path, order);
		// Before insert, the first picture still reads 0, so the flag is set only when the record
		// is stored.
		EXPECT_EQ(0, intOf(childAt(contact.get(), _contacts_contact.image), _contacts_image_ex.extension_flag));
		int id = insertRecord(contact.get());
		EXPECT_EQ(c.expected, flagsOf(_contacts_contact._uri, _contacts_contact.image, id)) << c.pictures.size();
	}
}

TEST(ImageExtensionFlag, TheProfileKeepsItsOwnFlagAndAContactsFlagMovesOnRemoval)
{
	ConnectedStore store;
	RecordPtr first = makeContact({"One", ""});
	addPicture(first.get(), _contacts_contact.image, "one-a", 1);
	addPicture(first.get(), _contacts_contact.image, "one-b", 2);
	int firstId = insertRecord(first.get());
	RecordPtr profile = newRecord(_contacts_my_profile._uri);
	addPicture(profile.get(), _contacts_my_profile.image, "me-a", 1);
	int profileId = insertRecord(profile.get());
	EXPECT_EQ((std::map<std::string, int>{{"me-a", 1}}),
		flagsOf(_contacts_my_profile._uri, _contacts_my_profile.image, profileId));

	RecordPtr stored = getRecord(_contacts_contact._uri, firstId);
	// Child 0 is taken to be one-a, which carries order 1; the map expected after the update holds
	// only one-b.
	contacts_record_h flagged = childAt(stored.get(), _contacts_contact.image, 0);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_record_remove_child_record(stored.get(), _contacts_contact.image, flagged));
	// After removal the parent no longer holds the child, so it is destroyed here.
	contacts_record_destroy(flagged, true);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(stored.get()));
	EXPECT_EQ((std::map<std::string, int>{{"one-b", 1}}), flagsOf(_contacts_contact._uri, _contacts_contact.image, firstId));
	// The flag is the service's: a value set on a record is refused or ignored, never stored.
	contacts_record_set_int(childAt(stored.get(), _contacts_contact.image, 0), _contacts_image_ex.extension_flag, 0);
	// The result is not checked, because the update may be refused; either way the stored flag
	// must stay 1.
	contacts_db_update_record(stored.get());
	EXPECT_EQ((std::map<std::string, int>{{"one-b", 1}}), flagsOf(_contacts_contact._uri, _contacts_contact.image, firstId));
}
