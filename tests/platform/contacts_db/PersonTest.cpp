/*
 * Exercises person aggregation through the public contacts API. Linking merges one person into
 * another, and the display name, image, number and email defaults can be chosen among the linked
 * contacts; unlinking splits a contact off into a new person. Further tests cover person-level
 * settings reaching every contact, projected updates, deletes that cascade to contacts, relations
 * and emergency records, ids that are never reused, and the profile kept apart from contacts.
 * store.reopen() is called before the checks that must hold in stored data.
 */
#include "ContactsTestSupport.h"

using namespace ct::test;

namespace {

// Returns 0 when the call fails, besides the EXPECT failure.
int defaultOf(contacts_person_property_e property, int person)
{
	int id = 0;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_person_get_default_property(property, person, &id));
	return id;
}

// "display name|display contact|link count|books|thumbnail|has e-mail" of the person.
std::string summary(int personId)
{
	// Booleans go through std::to_string, so has_email prints as "1" or "0"; addressbook_ids is a
	// string of ids separated by spaces.
	RecordPtr p = getRecord(_contacts_person._uri, personId);
	return strOf(p.get(), _contacts_person.display_name) + "|" + std::to_string(intOf(p.get(), _contacts_person.display_contact_id))
		+ "|" + std::to_string(intOf(p.get(), _contacts_person.link_count)) + "|" + strOf(p.get(), _contacts_person.addressbook_ids)
		+ "|" + strOf(p.get(), _contacts_person.image_thumbnail_path) + "|" + std::to_string(boolOf(p.get(), _contacts_person.has_email));
}

} // namespace

TEST(Person, LinkedContactsAggregateIntoOnePersonWithDefaultsAndUnlinkAgain)
{
	ConnectedStore store;
	int book = insertBook("Social", 101, 3);
	int a = insertContact({ "Ann", "Lee", { "111" }, {}, 0, "/img/a.jpg" });
	int b = insertContact({ "Annie", "", {}, { "ann@x.org" }, book, "/img/b.jpg" });
	int personA = personOf(a), personB = personOf(b);
	int markerBefore = intOf(getRecord(_contacts_person._uri, personA).get(), _contacts_person.changed_ver);

	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(personA, personB));
	store.reopen();
	EXPECT_EQ(personA, personOf(b));
	contacts_record_h gone = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_db_get_record(_contacts_person._uri, personB, &gone));
	// With book id 2 this is "|0 2|": the phone book of a and the new book of b.
	const std::string books = "|0 " + std::to_string(book) + "|";
	// The expected values are: a's name and contact as display name and display contact, a link
	// count of 2, both books, a's picture, and has_email 1 because of b's address.
	EXPECT_EQ("Ann Lee|" + std::to_string(a) + "|2" + books + "/img/a.jpg|1", summary(personA));
	EXPECT_GT(intOf(getRecord(_contacts_person._uri, personA).get(), _contacts_person.changed_ver), markerBefore);

	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, personA, b));
	int imageId = intOf(childAt(getRecord(_contacts_contact._uri, b).get(), _contacts_contact.image), _contacts_image.id);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_IMAGE, personA, imageId));
	store.reopen();
	EXPECT_EQ(imageId, defaultOf(CONTACTS_PERSON_PROPERTY_IMAGE, personA));
	EXPECT_EQ("Annie|" + std::to_string(b) + "|2" + books + "/img/b.jpg|1", summary(personA));
	// stranger belongs to another person, and 9 matches no property, so both defaults in the loop
	// below are refused.
	int stranger = insertContact({ "Zed", "" });
	// (An unknown property stays an int until the call: no enum holds 9.)
	for (auto [property, id] : { std::pair{ int(CONTACTS_PERSON_PROPERTY_NAME_CONTACT), stranger }, { 9, a } })
		EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
			contacts_person_set_default_property(static_cast<contacts_person_property_e>(property), personA, id))
			<< property;
	int id = 0;
	// 9999 names no person, so the lookup reports NO_DATA instead of an invalid parameter.
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_person_get_default_property(CONTACTS_PERSON_PROPERTY_IMAGE, 9999, &id));

	int newPerson = 0;
	// Once b is split off, personA holds a alone: link count 1, book "0", and has_email 0 because
	// only b had an address.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_unlink_contact(personA, b, &newPerson));
	EXPECT_EQ(newPerson, personOf(b));
	EXPECT_EQ("Ann Lee|" + std::to_string(a) + "|1|0|/img/a.jpg|0", summary(personA));
	// a is now personA's only contact, so unlinking it is refused.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_person_unlink_contact(personA, a, &newPerson));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_person_link_person(personA, personA));
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_person_link_person(personA, 9999));
}

TEST(Person, FirstNumberAndEmailBecomeDefaultsUntilAnotherIsChosen)
{
	ConnectedStore store;
	// a gets two numbers and two emails, so the choice of the default can be seen.
	int a = insertContact({ "A", "", { "1", "2" }, { "a@x", "b@x" } });
	int b = insertContact({ "B", "", { "3" } });
	int person = personOf(a);
	RecordPtr contact = getRecord(_contacts_contact._uri, a);
	contacts_record_h first = childAt(contact.get(), _contacts_contact.number, 0);
	contacts_record_h second = childAt(contact.get(), _contacts_contact.number, 1);
	EXPECT_TRUE(boolOf(first, _contacts_number.is_default) && !boolOf(second, _contacts_number.is_default));
	EXPECT_EQ(intOf(first, _contacts_number.id), defaultOf(CONTACTS_PERSON_PROPERTY_NUMBER, person));

	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(person, personOf(b)));
	int secondId = intOf(second, _contacts_number.id);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NUMBER, person, secondId));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(getRecord(_contacts_contact._uri, b).get()));
	EXPECT_EQ(secondId, defaultOf(CONTACTS_PERSON_PROPERTY_NUMBER, person));
	// An email default also exists, since a's first address became the default on insert.
	EXPECT_GT(defaultOf(CONTACTS_PERSON_PROPERTY_EMAIL, person), 0);
}

TEST(Person, SettingsReachEveryContactAndProjectedUpdatesWriteOnlyWhatTheyHold)
{
	ConnectedStore store;
	int a = insertContact({ "A", "" });
	int b = insertContact({ "B", "" });
	int person = personOf(a);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(person, personOf(b)));
	RecordPtr p = getRecord(_contacts_person._uri, person);
	contacts_record_set_str(p.get(), _contacts_person.ringtone_path, "/ring.ogg");
	contacts_record_set_str(p.get(), _contacts_person.vibration, "pattern");
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(p.get()));

	// A record read with only its id sets the favourite and keeps the ringtone.
	QueryOwner q(_contacts_person._uri);
	// Only the id is projected, so the update below writes is_favorite alone and does not clear
	// the ringtone set earlier.
	unsigned props[] = { _contacts_person.id };
	contacts_query_set_projection(q.query, props, 1);
	ListPtr list = queryRecords(q.query);
	contacts_record_h projected = recordsOf(list.get()).at(0);
	contacts_record_set_bool(projected, _contacts_person.is_favorite, true);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(projected));

	store.reopen();
	for (int id : { a, b }) {
		RecordPtr c = getRecord(_contacts_contact._uri, id);
		EXPECT_TRUE(boolOf(c.get(), _contacts_contact.is_favorite));
		EXPECT_EQ("/ring.ogg", strOf(c.get(), _contacts_contact.ringtone_path));
	}
	p = getRecord(_contacts_person._uri, person);
	EXPECT_EQ("/ring.ogg|pattern", strOf(p.get(), _contacts_person.ringtone_path) + "|" + strOf(p.get(), _contacts_person.vibration));
	EXPECT_TRUE(boolOf(p.get(), _contacts_person.is_favorite));

	// Deleting the person takes its contacts and their name children with it, so all three views
	// count 0.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
	for (const char* uri : { _contacts_contact._uri, _contacts_person._uri, _contacts_name._uri })
		EXPECT_EQ(0, countOf(uri)) << uri;
}

// An open screen may still hold the deleted ids: they are never given out
// again. (A person goes with its last contact: the bin test's.)
TEST(Person, IdsOfADeletedContactAndItsPersonAreNeverGivenAgain)
{
	// The new contact's id and its person's id both exceed the deleted ones.
	ConnectedStore store;
	int a = insertContact({ "Solo", "" });
	int person = personOf(a);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_contact._uri, a));
	int next = insertContact({ "Next", "" });
	EXPECT_GT(next, a);
	EXPECT_GT(personOf(next), person);
}

TEST(AddressBook, PhoneBookAlwaysExistsAndDeletingABookDeletesItsContacts)
{
	ConnectedStore store;
	// Book 0 can be read but not deleted.
	EXPECT_TRUE(getRecord(_contacts_address_book._uri, 0));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_delete_record(_contacts_address_book._uri, 0));
	// The readonly mode and account id 5 do not stop the delete below from removing the book's
	// contact.
	int book = insertBook("Work", CONTACTS_ADDRESS_BOOK_MODE_READONLY, 5);
	int c = insertContact({ "W", "", {}, {}, book });
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_address_book._uri, book));
	contacts_record_h r = nullptr;
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_db_get_record(_contacts_contact._uri, c, &r));
}

TEST(Group, GroupsAndRelationsFollowTheirContacts)
{
	ConnectedStore store;
	int groupId = insertGroup("Family");
	// The group relation's name is read back after a reopen, so it is the name stored for the
	// group.
	int id = insertContact({ "G", "", {}, {}, 0, "", { groupId } });
	store.reopen();
	RecordPtr read = getRecord(_contacts_contact._uri, id);
	EXPECT_EQ(std::vector<std::string>{ "Family" }, texts(read.get(), _contacts_contact.group_relation, _contacts_group_relation.name));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_group._uri, groupId));
	// Deleting the group removes every relation to it.
	EXPECT_EQ(0, countOf(_contacts_group_relation._uri));
	// A relation to a group that does not exist is refused with the whole save.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
		contacts_db_insert_record(makeContact({ "X", "", {}, {}, 0, "", { 999 } }).get(), nullptr));
	// The count stays at 1 (the contact "G"), so nothing of the refused contact was stored; the
	// out id was passed as null.
	EXPECT_EQ(1, countOf(_contacts_contact._uri));
}

TEST(MyProfile, ProfileKeepsChildrenStatusAndPictureOrderApartFromContacts)
{
	ConnectedStore store;
	RecordPtr profile = newRecord(_contacts_my_profile._uri);
	contacts_record_set_str(addChild(profile.get(), _contacts_my_profile.name, _contacts_name._uri), _contacts_name.first, "Me");
	contacts_record_set_str(profile.get(), _contacts_my_profile_ex.status, "Busy");
	// The pictures are added with order 2 first, then order 1.
	for (int order : { 2, 1 }) {
		contacts_record_h image = addChild(profile.get(), _contacts_my_profile.image, _contacts_image._uri);
		contacts_record_set_str(image, _contacts_image.path, ("/p" + std::to_string(order)).c_str());
		EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_record_set_int(image, _contacts_image_ex.order, order));
	}
	contacts_record_set_str(addChild(profile.get(), _contacts_my_profile.number, _contacts_number._uri),
		_contacts_number.number, "555");
	int id = insertRecord(profile.get());
	store.reopen();
	RecordPtr read = getRecord(_contacts_my_profile._uri, id);
	EXPECT_EQ("Me|Busy", strOf(read.get(), _contacts_my_profile.display_name) + "|" + strOf(read.get(), _contacts_my_profile_ex.status));
	// Pictures come back in stored order, not sorted by their order values, and the second keeps
	// its order 1.
	EXPECT_EQ((std::vector<std::string>{ "/p2", "/p1" }), texts(read.get(), _contacts_my_profile.image, _contacts_image.path));
	EXPECT_EQ(1, intOf(childAt(read.get(), _contacts_my_profile.image, 1), _contacts_image_ex.order));
	// Neither the profile's number nor a person appears in the contact views.
	EXPECT_EQ(0, countOf(_contacts_number._uri) + countOf(_contacts_person._uri));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_my_profile._uri, id));
	EXPECT_EQ(0, countOf(_contacts_my_profile._uri));
}

TEST(Emergency, EmergencyRecordsNameAPersonAndANumberAndGoWithThePerson)
{
	ConnectedStore store;
	int c = insertContact({ "Mom", "", { "112" } });
	// The number's id is read from the stored contact, since it is given only on insert.
	int numberId = intOf(childAt(getRecord(_contacts_contact._uri, c).get(), _contacts_contact.number), _contacts_number.id);
	RecordPtr e = newRecord(_contacts_emergency._uri);
	contacts_record_set_int(e.get(), _contacts_emergency.person_id, personOf(c));
	contacts_record_set_int(e.get(), _contacts_emergency.number_id, numberId);
	contacts_record_set_int(e.get(), _contacts_emergency.value, 1);
	int id = insertRecord(e.get());
	QueryOwner q(_contacts_emergency._uri);
	contacts_filter_add_int(q.filter, _contacts_emergency.person_id, CONTACTS_MATCH_EQUAL, personOf(c));
	EXPECT_EQ(std::vector<int>{ id }, q.run(_contacts_emergency.id));
	// The same record is reused with 4444, which names no person, so the insert is refused.
	contacts_record_set_int(e.get(), _contacts_emergency.person_id, 4444);
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_db_insert_record(e.get(), nullptr));
	// The result is not checked; the empty query afterwards shows that the emergency record went
	// with the person.
	contacts_db_delete_record(_contacts_person._uri, personOf(c));
	EXPECT_TRUE(q.run(_contacts_emergency.id).empty());
}
