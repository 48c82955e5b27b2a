// The recently-deleted bin, reached from the person list as a person does.
#include "HostFlow.h"
#include "PersonStore.h"

#include <contacts.h>

namespace ct::test {
namespace {

const char* const kBrian = "Brian O'Connor";
const char* const kChloe = "Chloé Dubois";

int binEntryOf(int personId)
{
	int entry = 0;
	return contacts_bin_get_entry_of_person(personId, &entry) == CONTACTS_ERROR_NONE ? entry : 0;
}

TEST_F(HostFlow, RecentlyDeletedRestoresOnePersonAndDeletesAnotherForGoodAfterAsking)
{
	int brian = store::personNamed(kBrian);
	int chloe = store::personNamed(kChloe);
	std::vector<std::string> briansNumbers = store::numbersOf(brian);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, brian));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, chloe));
	ASSERT_TRUE(hands().waitUntilGone(kChloe)) << seenText();

	ASSERT_TRUE(hands().tapText(tr("IDS_PB_HEADER_RECENTLY_DELETED"))) << seenText();
	ASSERT_TRUE(hands().waitFor(kBrian)) << seenText();
	EXPECT_TRUE(screen().shows(kChloe)) << seenText();
	EXPECT_TRUE(screen().shows("Deleted ", TextMatch::Contains)) << seenText();
	shot("bin-list");

	ASSERT_TRUE(hands().tapText(kBrian));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_RESTORE"))) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_RESTORE")));
	ASSERT_TRUE(hands().waitUntilGone(kBrian)) << seenText();
	EXPECT_EQ(brian, store::personNamed(kBrian));
	EXPECT_EQ(briansNumbers, store::numbersOf(brian));
	EXPECT_EQ(0, binEntryOf(brian));

	// Delete now asks first; Cancel keeps the entry.
	for (const char* answer : {"IDS_PB_BUTTON_CANCEL", "IDS_PB_BUTTON_DELETE_ABB4"}) {
		ASSERT_TRUE(hands().tapText(kChloe)) << seenText();
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_DELETE_NOW"))) << seenText();
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_DELETE_NOW")));
		ASSERT_TRUE(hands().waitFor("Chloé Dubois will be deleted for good. This can't be undone.")) << seenText();
		shot("bin-delete-now-question");
		ASSERT_TRUE(tapLast(tr(answer)));
		ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_BUTTON_DELETE_NOW"))) << seenText();
	}
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BODY_NO_RECENTLY_DELETED_CONTACTS"))) << seenText();
	EXPECT_EQ(0, binEntryOf(chloe));
	EXPECT_EQ(0, store::personNamed(kChloe));

	hands().pressBack();
	ASSERT_TRUE(hands().waitFor(kBrian)) << seenText();
	EXPECT_FALSE(screen().shows(kChloe)) << seenText();
}

} // namespace
} // namespace ct::test
