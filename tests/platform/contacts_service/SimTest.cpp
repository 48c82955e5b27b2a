/*
 * Checks SIM address books. Readiness follows the SIM power setting, and an insert into a SIM's
 * book keeps one number and respects that SIM's name length, capacity and field limits. Updates
 * and deletes also go through the card. A sim.conf written to the data directory before connecting
 * sets each SIM's capacity and limits.
 */
#include "../contacts_db/ContactsTestSupport.h"

#include "vconf.h"

using namespace ct::test;

namespace {

// Returns the id of the address book named for SIM slot 0 or 1, or -1 when no such book exists.
int simBook(int slot)
{
	QueryOwner q(_contacts_address_book._uri);
	contacts_filter_add_str(q.filter, _contacts_address_book.name, CONTACTS_MATCH_EXACTLY, slot == 0 ? CONTACTS_SIM1_ADDRESS_BOOK_NAME : CONTACTS_SIM2_ADDRESS_BOOK_NAME);
	std::vector<int> ids = q.run(_contacts_address_book.id);
	return ids.empty() ? -1 : ids[0];
}

} // namespace

TEST(Sim, DefaultSimTakesNamesNumbersAndEmailsWithinItsLimits)
{
	ConnectedStore store;
	// With power on for the first SIM only, slot 0 is ready, slot 1 is not, and slot 2 is out of
	// range.
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 1);
	bool ready = false, other = true;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_sim_is_ready(0, &ready));
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_sim_is_ready(1, &other));
	EXPECT_TRUE(ready && !other);
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_sim_is_ready(2, &ready));
	int unused = 0;

	int book = simBook(0);
	ASSERT_GT(book, 0);
	// Two numbers and an email, placed in the SIM's book.
	RecordPtr contact = makeContact({ "Simone", "", { "0101", "0202" }, { "s@x" }, book });
	int id = 0;
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_sim_insert(contact.get(), &id));
	// Reopening reads back what the store kept rather than the record held in memory.
	store.reopen();
	RecordPtr read = getRecord(_contacts_contact._uri, id);
	EXPECT_EQ(1, childCount(read.get(), _contacts_contact.number)); // a SIM keeps one number
	contacts_sim_get_unused_field_count(0, CONTACTS_SIM_FIELD_NAME, &unused);
	EXPECT_EQ(249, unused);

	// The first name is too long for the card, and "Phone" is in address book 0 rather than the
	// SIM's book.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
		contacts_sim_insert(makeContact({ "A name far too long for a SIM", "", {}, {}, book }).get(), &id));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_sim_insert(makeContact({ "Phone", "" }).get(), &id));

	contacts_record_set_str(childAt(read.get(), _contacts_contact.name), _contacts_name.first, "Simon");
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_sim_update(read.get()));
	EXPECT_EQ("Simon", strOf(getRecord(_contacts_contact._uri, id).get(), _contacts_contact.display_name));

	// With the power off the card is not ready and an insert is not supported; power is restored
	// afterwards.
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 0);
	contacts_sim_is_ready(0, &ready);
	EXPECT_FALSE(ready);
	EXPECT_EQ(CONTACTS_ERROR_NOT_SUPPORTED, contacts_sim_insert(makeContact({ "Off", "", {}, {}, book }).get(), &id));
	vconf_set_int(VCONFKEY_TELEPHONY_SIM_POWER_STATE1, 1);

	// Deletion goes by person id, and the second attempt finds nothing.
	int person = personOf(intOf(read.get(), _contacts_contact.id));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_sim_delete(person));
	EXPECT_EQ(CONTACTS_ERROR_NO_DATA, contacts_sim_delete(person));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, contacts_sim_delete(-1));
}

TEST(Sim, ConfiguredSimsHaveTheirOwnCapacityAndLimits)
{
	TempDataDir dir;
	// SIM1 holds one card, with names of at most 5 and no email; SIM2 holds three. The file is
	// written before contacts_connect reads it.
	std::ofstream(dir.file("sim.conf")) << "[SIM1]\ncapacity=1\nname_max=5\nemail_max=0\n[SIM2]\ncapacity=3\n";
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	int book1 = simBook(0), book2 = simBook(1);
	EXPECT_TRUE(book1 > 0 && book2 > 0);
	bool supported = true;
	int len = 0;
	contacts_sim_get_field_status(0, CONTACTS_SIM_FIELD_EMAIL, &supported);
	contacts_sim_get_field_text_max_len(0, CONTACTS_SIM_FIELD_NAME, &len);
	EXPECT_TRUE(!supported && len == 5) << len;
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_sim_insert(makeContact({ "One", "", { "1" }, {}, book1 }).get(), nullptr));
	// A second card on SIM1 exceeds its capacity of 1, which leaves no unused name slot.
	EXPECT_EQ(CONTACTS_ERROR_FILE_NO_SPACE, contacts_sim_insert(makeContact({ "Two", "", { "2" }, {}, book1 }).get(), nullptr));
	int unused = -1;
	contacts_sim_get_unused_field_count(0, CONTACTS_SIM_FIELD_NAME, &unused);
	EXPECT_EQ(0, unused);
	// SIM2's own capacity still takes a card after SIM1 is full.
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_sim_insert(makeContact({ "Zwei", "", {}, {}, book2 }).get(), nullptr));
	contacts_disconnect();

	// The leading plus of an international number takes no digit of the card.
	std::ofstream(dir.file("sim.conf")) << "[SIM1]\nnumber_max=4\n";
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
	// With number_max at 4, "+1234" fits because the plus takes no digit, while "12345" and
	// "+12345" both have five digits.
	EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_sim_insert(makeContact({ "Plus", "", { "+1234" }, {}, book1 }).get(), nullptr));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
		contacts_sim_insert(makeContact({ "Long", "", { "12345" }, {}, book1 }).get(), nullptr));
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER,
		contacts_sim_insert(makeContact({ "Plus2", "", { "+12345" }, {}, book1 }).get(), nullptr));
	contacts_disconnect();
}
