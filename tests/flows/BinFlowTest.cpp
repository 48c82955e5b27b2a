// The recently-deleted bin, reached from the person list as a person does.
#include "HostFlow.h"
#include "PersonStore.h"

#include <contacts.h>
#include <vconf.h>

namespace ct::test {
namespace {

// Each name is used both to look the person up in the store and to find the person's row by its
// drawn text, so it must match the stored display name exactly.
const char* const kBrian = "Brian O'Connor";
const char* const kChloe = "Chloé Dubois";

// The entry id is returned only when the lookup succeeds; any error yields 0, which these tests
// read as "not in the bin".
int binEntryOf(int personId)
{
	int entry = 0;
	return contacts_bin_get_entry_of_person(personId, &entry) == CONTACTS_ERROR_NONE ? entry : 0;
}

TEST_F(HostFlow, RecentlyDeletedRestoresOnePersonAndDeletesAnotherForGoodAfterAsking)
{
	// The ids and Brian's numbers are taken before the deletes, so the restore can later be
	// checked to bring back the very same person with the same numbers.
	int brian = store::personNamed(kBrian);
	int chloe = store::personNamed(kChloe);
	std::vector<std::string> briansNumbers = store::numbersOf(brian);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, brian));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, chloe));
	// Waiting for Chloé's row, the later of the two deletes, to leave the list keeps the bin row
	// from being sought while the list still shows her.
	ASSERT_TRUE(hands().waitUntilGone(kChloe)) << seenText();

	// The list's last row, the bin, is drawn again once the list has reloaded.
	ASSERT_TRUE(hands().pump().until([this] { return hands().scrollTo(tr("IDS_PB_HEADER_RECENTLY_DELETED")); }))
		<< seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_HEADER_RECENTLY_DELETED"))) << seenText();
	ASSERT_TRUE(hands().waitFor(kBrian)) << seenText();
	EXPECT_TRUE(screen().shows(kChloe)) << seenText();
	// Only the English prefix of the deleted-time label is matched, so the time it names may be
	// anything.
	EXPECT_TRUE(screen().shows("Deleted ", TextMatch::Contains)) << seenText();
	shot("bin-list");

	// Restoring from an entry's own screen takes Brian out of the bin, and the store then holds
	// him under his old id with his old numbers and no bin entry.
	ASSERT_TRUE(hands().tapText(kBrian));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_RESTORE"))) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_RESTORE")));
	ASSERT_TRUE(hands().waitUntilGone(kBrian)) << seenText();
	EXPECT_EQ(brian, store::personNamed(kBrian));
	EXPECT_EQ(briansNumbers, store::numbersOf(brian));
	EXPECT_EQ(0, binEntryOf(brian));

	// Delete now asks first; Cancel keeps the entry.
	for (const char* answer : {"IDS_PB_BUTTON_CANCEL", "IDS_PB_BUTTON_DELETE_ABB4"}) {
		// The first pass answers Cancel, so Chloé must still be listed for the second pass to tap
		// her again; the second pass answers Delete.
		ASSERT_TRUE(hands().tapText(kChloe)) << seenText();
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_DELETE_NOW"))) << seenText();
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_DELETE_NOW")));
		// The question names the person, and its text is matched whole in English.
		ASSERT_TRUE(hands().waitFor("Chloé Dubois will be deleted for good. This can't be undone.")) << seenText();
		shot("bin-delete-now-question");
		ASSERT_TRUE(tapLast(tr(answer)));
		ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_DELETE_NOW"))) << seenText();
	}
	// With both entries gone the bin draws its empty text; Chloé then has neither a bin entry nor
	// a person in the store.
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BODY_NO_RECENTLY_DELETED_CONTACTS"))) << seenText();
	EXPECT_EQ(0, binEntryOf(chloe));
	EXPECT_EQ(0, store::personNamed(kChloe));

	// Back on the person list, the restored Brian is shown and the deleted-for-good Chloé is not.
	hands().pressBack();
	ASSERT_TRUE(hands().waitFor(kBrian)) << seenText();
	EXPECT_FALSE(screen().shows(kChloe)) << seenText();
}

// The more menu restores the whole bin, asking once about a SIM person whose
// card is off, and deletes the whole bin for good after asking.
TEST_F(HostFlow, RecentlyDeletedRestoresAllAndDeletesAllFromTheMoreMenu)
{
	const char* const taxi = "Taxi";
	// Ids taken before the deletes; the restore must give each person back under the same id.
	std::vector<int> persons = {store::personNamed(kBrian), store::personNamed(kChloe), store::personNamed(taxi)};
	for (int person : persons)
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
	// Turning the first card off before the restore is what makes the restore ask about the SIM
	// person Taxi.
	ASSERT_EQ(0, vconf_set_int("db/telephony/sim_power_state1", 0));
	ASSERT_TRUE(hands().waitUntilGone(kChloe)) << seenText();
	// The list's last row, the bin, is drawn again once the list has reloaded.
	ASSERT_TRUE(hands().pump().until([this] { return hands().scrollTo(tr("IDS_PB_HEADER_RECENTLY_DELETED")); }))
		<< seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_HEADER_RECENTLY_DELETED"))) << seenText();
	ASSERT_TRUE(hands().waitFor(taxi)) << seenText();

	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_DELETE_ALL")) << seenText();
	// Cancelling the delete-all question must leave all three entries in the bin for the restore
	// that follows.
	ASSERT_TRUE(hands().waitFor("All 3 contacts will be deleted for good. This can't be undone.")) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_CANCEL")));
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_CANCEL"))) << seenText();

	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_RESTORE_ALL")) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_SIM_CARD_NOT_AVAILABLE"))) << seenText();
	shot("bin-restore-all-sim-question");
	// While the SIM question is still open, Brian and Chloé are already restored under their old
	// ids, but Taxi is not yet in the store.
	EXPECT_EQ(persons[0], store::personNamed(kBrian));
	EXPECT_EQ(persons[1], store::personNamed(kChloe));
	EXPECT_EQ(0, store::personNamed(taxi));
	// Keeping Taxi on the phone restores it too, which empties the bin.
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_KEEP_ON_PHONE")));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BODY_NO_RECENTLY_DELETED_CONTACTS"))) << seenText();
	EXPECT_EQ(persons[2], store::personNamed(taxi));

	// Only Brian and Chloé go back into the bin; Taxi stays restored for now.
	for (int i : {0, 1})
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, persons[i]));
	// The bin screen is still open, so Chloé's row coming back shows the bin has reloaded.
	ASSERT_TRUE(hands().waitFor(kChloe)) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_DELETE_ALL")) << seenText();
	// The count in the question is two, taken when the question opened.
	ASSERT_TRUE(hands().waitFor("All 2 contacts will be deleted for good. This can't be undone.")) << seenText();
	// A person deleted while the question is open was not counted: it stays.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, persons[2]));
	// Confirming deletes only the two counted entries; Taxi, deleted after the question opened,
	// stays in the bin with a nonzero entry.
	ASSERT_TRUE(tapLast(tr("IDS_PB_BUTTON_DELETE_ABB4")));
	ASSERT_TRUE(hands().waitUntilGone(kChloe)) << seenText();
	ASSERT_TRUE(hands().waitFor(taxi)) << seenText();
	EXPECT_EQ(0, binEntryOf(persons[0]));
	EXPECT_EQ(0, binEntryOf(persons[1]));
	EXPECT_NE(0, binEntryOf(persons[2]));
	EXPECT_EQ(0, store::personNamed(kChloe));
}

} // namespace
} // namespace ct::test
