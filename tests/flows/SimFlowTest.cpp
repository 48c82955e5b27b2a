// Contacts on the SIM card: made, moved there from the phone form, opened.
#include "FormFlow.h"

#include "CtCommonAddressbookUtil.h"
#include "DataDir.h"

#include <gmock/gmock.h>

#include <fstream>

namespace ct::test {
namespace {

using testing::HasSubstr;
using testing::Not;

using SimFlow = FormFlow;

// Counts the contacts in the first SIM's address book, whose id is looked up by name; the count
// stays 0 when the query fails.
int simContactCount()
{
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	contacts_query_create(_contacts_contact._uri, &query);
	contacts_filter_create(_contacts_contact._uri, &filter);
	contacts_filter_add_int(filter, _contacts_contact.address_book_id, CONTACTS_MATCH_EQUAL,
		ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME));
	contacts_query_set_filter(query, filter);
	int count = 0;
	contacts_db_get_count_with_query(query, &count);
	contacts_filter_destroy(filter);
	contacts_query_destroy(query);
	return count;
}

TEST_F(SimFlow, ASimContactStopsAtTheCardsLimitsWithItsCountersAndANotice)
{
	openNewContact(tr("IDS_PB_OPT_SIM_CARD"));
	// The name field starts with 14 characters free; the 21-character name typed next keeps only
	// its first 14, so the counter reads 0 of 14 and the maximum-characters notice shows.
	EXPECT_TRUE(screen().shows("14 of 14 left")) << seenText();
	typeInto(tr("IDS_PB_BODY_NAME"), "Maximiliana Alexandra");
	EXPECT_TRUE(screen().shows("Maximiliana Al")) << seenText();
	EXPECT_TRUE(screen().shows("0 of 14 left")) << seenText();
	EXPECT_TRUE(screen().shows(tr("IDS_PB_POP_MAXIMUM_NUMBER_OF_CHARACTERS_REACHED"))) << seenText();
	typeInto(tr("IDS_PB_BODY_PHONE_NUMBER_ABB"), "+44 7700 900777");
	// The card keeps digits: the blanks go as they are typed, the plus is free.
	EXPECT_TRUE(screen().shows("+447700900777")) << seenText();
	// The shown number has 13 characters; with the plus not counted, 12 digits are used and 20 −
	// 12 = 8 are left.
	EXPECT_TRUE(screen().shows("8 of 20 left")) << seenText();
	shot("sim-limits");

	saveAndWaitForDetail("Maximiliana Al");
	// The card keeps the name as one field.
	std::string card = storedCard("Maximiliana Al");
	// In the N line the family part before the first semicolon is empty, and the whole clipped
	// name sits in the next part.
	EXPECT_THAT(card, HasSubstr("\nN:;Maximiliana Al;"));
	EXPECT_THAT(card, HasSubstr(":+447700900777\n"));
}

TEST_F(SimFlow, ChoosingTheSimInTheAddFieldListAsksAndSwitchesToTheSimForm)
{
	openNewContact(tr("IDS_PB_OPT_DEVICE"));
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	addRow(tr("IDS_PB_BUTTON_NOTES"));
	hands().type("Met at the harbour");
	// The lambda holds ASSERTs, so a failure inside it returns only from the lambda and the test
	// goes on.
	auto chooseSim = [&] {
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_MORE")));
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB"))) << seenText();
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_SIM_CARD"))) << seenText();
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_CHANGE_SAVE_LOCATION_ABB"))) << seenText();
	};
	chooseSim();
	shot("sim-change-question");
	// Cancel keeps the device form, shown by the typed note still being there.
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CANCEL"))) << seenText();
	EXPECT_TRUE(hands().waitFor("Met at the harbour")) << seenText();

	chooseSim();
	// Change switches to the SIM form, recognised by its characters-left counter; the name carries
	// over, the note is dropped, and the stored card has no NOTE.
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CHANGE_ABB"))) << seenText();
	ASSERT_TRUE(hands().waitFor("of 14 left", TextMatch::Contains)) << "no SIM form\n" << seenText();
	EXPECT_TRUE(screen().shows("Zoë Adler")) << seenText();
	EXPECT_FALSE(screen().shows("Met at the harbour")) << seenText();
	shot("sim-switched");
	saveAndWaitForDetail("Zoë Adler");
	EXPECT_THAT(storedCard("Zoë Adler"), Not(HasSubstr("NOTE")));
}

TEST_F(SimFlow, OpeningASimContactChangesNothingSoBackLeavesAtOnce)
{
	// Opening a SIM contact's form and pressing Back must close it without the discard question,
	// since nothing counts as changed; the stored number keeps its blanks.
	openEdit("Taxi");
	EXPECT_TRUE(screen().shows("+44 20 7946 0000")) << seenText();
	hands().pressBack();
	EXPECT_FALSE(screen().shows(tr("IDS_PB_HEADER_DISCARD_CHANGES_ABB"))) << seenText();
	EXPECT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	EXPECT_THAT(storedCard("Taxi"), HasSubstr(":+44 20 7946 0000\n"));
}

TEST_F(SimFlow, AFullCardRefusesTheNewContactAndKeepsTheForm)
{
	// The card has room for the SIM contacts already on it and no more.
	int onCard = simContactCount();
	// At least one SIM contact must exist, so the capacity written is above zero.
	ASSERT_GT(onCard, 0);
	// Writes the card's capacity as the current count into the data folder's sim.conf before the
	// form opens; the stream is tested, so a failed write fails the test.
	ASSERT_TRUE(std::ofstream(ct::platform::dataPath("sim.conf")) << "[SIM1]\ncapacity=" << onCard << "\n");
	int persons = storedPersonCount();
	openNewContact(tr("IDS_PB_OPT_SIM_CARD"));
	typeInto(tr("IDS_PB_BODY_NAME"), "Zoë Adler");
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_POP_SIM_MEMROY_FULL"))) << seenText();
	shot("sim-full");
	EXPECT_TRUE(screen().shows("Zoë Adler")) << seenText();
	EXPECT_TRUE(screen().shows(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	// The refusal keeps the form with the typed name and its Done button, and adds no person to
	// the store.
	EXPECT_EQ(persons, storedPersonCount());
}

} // namespace
} // namespace ct::test
