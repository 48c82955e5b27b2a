// The read side of the user's own profile: what it answers without a
// profile, pictures by order (bad stored orders too), the composed texts,
// and reloading on change only while a listener is attached.
#include "CtMyProfileDetailData.h"
#include "MyProfileTestStore.h"


using namespace ct::test;

namespace {

// Turns a getter's heap string into a std::string and frees it, so tests can compare owned results
// without leaking them; a null result becomes the text "<null>", which lets a missing value be
// checked with the same string comparison.
std::string taken(char* text)
{
	// The copy is made before free, so the returned string does not point into freed memory.
	std::string out = text ? text : "<null>";
	free(text);
	return out;
}

} // namespace

class CtMyProfileDetailDataTest : public StoreTest {};

TEST_F(CtMyProfileDetailDataTest, WithoutAProfileEverythingIsEmptyAndNothingIsWritten)
{
	// No profile has been stored, so this object has nothing to load; each getter below must
	// answer null or zero.
	CtMyProfileDetailData data;
	EXPECT_EQ(nullptr, data.getPersonRecord());
	EXPECT_EQ(nullptr, data.getDefaultNumberRecord());
	for (Eina_List* list : {data.getNumberList(), data.getEmailList(), data.getAddressList(), data.getMessengerList(),
			 data.getUrlList(), data.getRelationshipList(), data.getEventList(), data.getNoteList(),
			 data.getContactsList(), data.getNameList(), data.getImageList()})
		EXPECT_EQ(nullptr, list);
	for (const char* text : {data.getDisplayName(), data.getImageThumbnailPath(), data.getExtraName2(),
			 data.getExtraName1First(), data.getExtraName1Second(), data.getCompany(), data.getStatus(),
			 data.getRingtonePath()})
		EXPECT_EQ(nullptr, text);
	// getImagePath hands back a string the caller must free, so it goes through taken; with no
	// profile, even order 1 gives null.
	EXPECT_EQ("<null>", taken(data.getImagePath(1)));
	EXPECT_EQ(0, data.getPersonId());
	EXPECT_EQ(nullptr, data.getVcardStream());
	// Reading alone must not create a profile in the store.
	EXPECT_EQ(0, profileCount());
}

TEST_F(CtMyProfileDetailDataTest, PicturesAreFoundByTheirOrderAndStoredOrdersOutsideOneToFiveAreNeverShown)
{
	contacts_record_h profile = newProfile("Me");
	// Orders 1, 2 and 4 are in range and 7 is not; order 7 is stored as is to check that it is
	// never returned.
	addProfilePictures(profile, {{"/p/one.png", 1}, {"/p/two.png", 2}, {"/p/four.png", 4}, {"/p/seven.png", 7}});
	storeProfile(profile);
	CtMyProfileDetailData data;
	// Orders 3 and 5 are in range but have no picture; 0, 6 and -1 are out of range; 7 is out of
	// range even though a picture is stored with it.
	const std::pair<int, const char*> cases[] = {{1, "/p/one.png"}, {2, "/p/two.png"}, {3, "<null>"}, {4, "/p/four.png"},
		{5, "<null>"}, {0, "<null>"}, {6, "<null>"}, {7, "<null>"}, {-1, "<null>"}};
	// Streaming the order into each expectation names the failing case.
	for (const auto& [order, expected] : cases)
		EXPECT_EQ(expected, taken(data.getImagePath(order))) << order;
}

TEST_F(CtMyProfileDetailDataTest, ExtraNamesAndCompanyLineJoinOnlyThePartsThatAreSet)
{
	struct Case {
		const char* nickname;
		std::vector<const char*> phonetic; // first, middle, last
		std::vector<const char*> company;  // name, department, job title
		contacts_name_display_order_e order;
		const char* extraName2;
		const char* companyLine;
	};
	const auto firstLast = CONTACTS_NAME_DISPLAY_ORDER_FIRSTLAST;
	// Worked cases: nickname only gives "Nick", and name plus department join with a space before
	// ", Manager"; phonetic first and last give "Pa Pc" followed by ", Nick"; last-first order
	// puts "Pc" first, and a missing department leaves "Acme, Boss"; with nothing set the extra
	// name is null and the line is just "Sales".
	const Case cases[] = {{"Nick", {nullptr, nullptr, nullptr}, {"Acme", "Sales", "Manager"}, firstLast, "Nick", "Acme Sales, Manager"},
		{"Nick", {"Pa", nullptr, "Pc"}, {nullptr, nullptr, "Manager"}, firstLast, "Pa Pc, Nick", "Manager"},
		{nullptr, {"Pa", "Pb", "Pc"}, {"Acme", nullptr, "Boss"}, CONTACTS_NAME_DISPLAY_ORDER_LASTFIRST, "Pc Pa Pb", "Acme, Boss"},
		{nullptr, {nullptr, nullptr, nullptr}, {nullptr, "Sales", nullptr}, firstLast, "<null>", "Sales"}};
	for (const Case& c : cases) {
		// The display order is set before the profile is stored and read, because the phonetic
		// parts are joined in that order.
		contacts_setting_set_name_display_order(c.order);
		contacts_record_h profile = newProfile("Me");
		contacts_record_h name = nullptr;
		// newProfile already added a name child; this borrows it by pointer so its phonetic parts
		// can be set.
		contacts_record_get_child_record_at_p(profile, _contacts_my_profile.name, 0, &name);
		const unsigned phonetic[] = {_contacts_name.phonetic_first, _contacts_name.phonetic_middle,
			_contacts_name.phonetic_last};
		// Each phonetic part is written, null ones included, so each case controls exactly which
		// parts exist.
		for (int i = 0; i < 3; ++i)
			contacts_record_set_str(name, phonetic[i], c.phonetic[i]);
		if (c.nickname)
			addText(profile, _contacts_my_profile.nickname, _contacts_nickname._uri, _contacts_nickname.name, c.nickname);
		contacts_record_h company = addChild(profile, _contacts_my_profile.company, _contacts_company._uri);
		contacts_record_set_str(company, _contacts_company.name, c.company[0]);
		contacts_record_set_str(company, _contacts_company.department, c.company[1]);
		contacts_record_set_str(company, _contacts_company.job_title, c.company[2]);
		int id = storeProfile(profile);
		CtMyProfileDetailData data;
		EXPECT_EQ(id, data.getPersonId());
		// Both texts are joined with "|" so that one expectation checks them and a failure shows
		// both.
		EXPECT_EQ(std::string(c.extraName2) + "|" + c.companyLine, str(data.getExtraName2()) + "|" + str(data.getCompany()));
		// Each case's profile is deleted so that the next case's data object does not read it.
		contacts_db_delete_record(_contacts_my_profile._uri, id);
	}
}

// Its address lines are composed as a person's (CtDetailDataLoadTest).
TEST_F(CtMyProfileDetailDataTest, StatusNameAndVcardComeFromTheStoredProfile)
{
	contacts_record_h profile = newProfile("Ines");
	contacts_record_set_str(profile, _contacts_my_profile_ex.status, "On holiday");
	storeProfile(profile);
	CtMyProfileDetailData data;
	EXPECT_EQ("On holiday", str(data.getStatus()));
	EXPECT_EQ("Ines", str(data.getDisplayName()));
	std::string vcard = taken(data.getVcardStream());
	EXPECT_NE(std::string::npos, vcard.find("Ines")) << vcard;
}

TEST_F(CtMyProfileDetailDataTest, ChangesReloadOnlyWhileAListenerIsAttached)
{
	int id = storeProfile(newProfile("Before"));
	CtMyProfileDetailData data;
	// Reads the stored profile, changes its first name, writes it back and frees the handle; an
	// ASSERT failure here leaves only the lambda.
	auto rename = [id](const char* first) {
		contacts_record_h profile = nullptr;
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(_contacts_my_profile._uri, id, &profile));
		contacts_record_h name = nullptr;
		contacts_record_get_child_record_at_p(profile, _contacts_my_profile.name, 0, &name);
		contacts_record_set_str(name, _contacts_name.first, first);
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(profile));
		contacts_record_destroy(profile, true);
	};

	// No listener is attached yet, so after the change settles the data must still show the old
	// name.
	rename("Unheard");
	settle();
	EXPECT_EQ("Before", str(data.getDisplayName()));

	RecordingListener listener;
	// A null listener is attached first, and it must not stop the real listener that replaces it
	// from being notified.
	data.attachListener(nullptr);
	data.attachListener(&listener);
	rename("Heard");
	// Waits until the listener has recorded at least one changed URI. Only then is the reloaded
	// name checked.
	ASSERT_TRUE(pumpUntil([&] { return !listener.uris.empty(); }));
	EXPECT_EQ("Heard", str(data.getDisplayName()));
	EXPECT_EQ(_contacts_my_profile._uri, listener.uris.front());

	// After detaching, a further change neither reloads the data nor reaches the listener, so it
	// still holds exactly one URI.
	data.detachListener();
	rename("Gone");
	settle();
	EXPECT_EQ("Heard", str(data.getDisplayName()));
	EXPECT_EQ(1u, listener.uris.size());
}
