// The user's own profile. The read side: what it answers without a profile,
// pictures by order (bad stored orders too), the composed texts, and
// reloading on change only while a listener is attached. The editable side:
// a new one is inserted, a stored one updated (and a failed save changes
// nothing), the own number stays out of the list, pictures keep orders 1 to
// 5, and the type rules that differ from a contact.
#include "CtMyProfileDetailData.h"
#include "CtMyProfileInputData.h"
#include "MyProfileTestStore.h"

#include "SqliteFaultInjector.h"

using namespace ct::test;

namespace {

// Takes ownership of an allocated string, frees it, and returns its text, or "<null>" when it is
// null.
std::string taken(char* text)
{
	std::string out = text ? text : "<null>";
	free(text);
	return out;
}

// The stored profile's pictures as "order:path" in stored order; "<none>" without a profile.
std::string storedPictures()
{
	// Built without arguments, the object loads the stored profile, if there is one.
	CtMyProfileInputData data;
	// An id of 0 means no profile is stored.
	if (data.getContactId() == 0)
		return "<none>";
	std::string out;
	for (int i = 0; i < data.getImageCount(); ++i) {
		contacts_record_h image = nullptr;
		// Reads image children in stored order; each one's order comes from getImageOrder.
		contacts_record_get_child_record_at_p(data.getProfileRecord(), _contacts_my_profile.image, i, &image);
		char* path = nullptr;
		contacts_record_get_str_p(image, _contacts_image.path, &path);
		out += (i ? " " : "") + std::to_string(data.getImageOrder(i)) + ":" + str(path);
	}
	return out;
}

std::vector<std::string> numbers(CtMyProfileInputData& data)
{
	std::vector<std::string> out;
	Eina_List* list = data.getNumberList();
	void* record = nullptr;
	// EINA_LIST_FREE frees each node as it is walked, but not the records the nodes point to.
	EINA_LIST_FREE(list, record)
		out.push_back(str(data.getNumberNumber(static_cast<contacts_record_h>(record))));
	return out;
}

} // namespace

using CtMyProfileInputDataTest = StoreTest;
using CtMyProfileDetailDataTest = StoreTest;

TEST_F(CtMyProfileInputDataTest, ANewProfileIsInsertedAndTheStoredOneIsUpdatedInPlace)
{
	int id = -1;
	{
		CtMyProfileInputData data;
		// With no profile stored, the object starts as a new one with id 0.
		EXPECT_EQ(0, data.getContactId());
		data.setFullName("Ines Maria Lopez");
		data.setStatus("Reading");
		// A null status is ignored, so "Reading" is still read back after the reload.
		data.setStatus(nullptr);
		ASSERT_EQ(CONTACTS_ERROR_NONE, data.insertContact(&id));
		EXPECT_TRUE(id > 0 && id == data.getContactId());
	}
	reopenStore();
	{
		// The stored profile wins over a record passed in.
		CtMyProfileInputData data(newProfile("Passed"));
		// The stored profile's id comes back, not the passed record's.
		EXPECT_EQ(id, data.getContactId());
		EXPECT_EQ("Ines Maria Lopez|Reading", data.getFullName() + "|" + str(data.getStatus()));
		data.setFirstName("Renamed");
		data.addEmail("me@example.com");
		ASSERT_EQ(CONTACTS_ERROR_NONE, data.updateContact());
	}
	reopenStore();
	{
		// A company typed in replaces the whole company line, department too.
		contacts_record_h profile = nullptr;
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(_contacts_my_profile._uri, id, &profile));
		contacts_record_h company = addChild(profile, _contacts_my_profile.company, _contacts_company._uri);
		contacts_record_set_str(company, _contacts_company.name, "Acme");
		contacts_record_set_str(company, _contacts_company.department, "Sales");
		// The company line is written straight to the store, including a department.
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(profile));
		contacts_record_destroy(profile, true);
		CtMyProfileInputData data;
		EXPECT_EQ("Acme Sales", data.getCompany());
		// "Beta" replaces the department as well as the name.
		data.setCompany("Beta");
		EXPECT_EQ("Beta", data.getCompany());
		std::string unsuffixed = data.getFullName();
		// The suffix is added to the full name after ", ", and the prefix stays unset.
		data.setSuffixName("Jr");
		EXPECT_EQ(unsuffixed + ", Jr|Jr|<null>", data.getFullName() + "|" + str(data.getSuffixName()) + "|" + str(data.getPrefixName()));
		contacts_record_h number = data.addNumber("0301");
		data.setNumberType(number, CONTACTS_NUMBER_TYPE_OTHER, nullptr);
		EXPECT_EQ(CONTACTS_NUMBER_TYPE_OTHER, data.getDataType(number, _contacts_number.type));
		// Type -1 with a label stores the custom type with "Studio".
		data.setNumberType(number, -1, "Studio");
		EXPECT_EQ(std::to_string(CONTACTS_NUMBER_TYPE_CUSTOM) + " Studio",
			std::to_string(data.getDataType(number, _contacts_number.type)) + " " + str(data.getDataTypeCustom(number, _contacts_number.label)));
		data.removeNumber(number);
		// The suffix is cleared before saving, so only the first name and the company remain
		// changed.
		data.setSuffixName("");
		ASSERT_EQ(CONTACTS_ERROR_NONE, data.updateContact());
	}
	reopenStore();
	CtMyProfileInputData loaded;
	EXPECT_EQ("Renamed|Beta", str(loaded.getFirstName()) + "|" + loaded.getCompany());
	Eina_List* emails = loaded.getEmailList();
	ASSERT_EQ(1u, eina_list_count(emails));
	EXPECT_EQ("me@example.com", str(loaded.getEmailEmail(static_cast<contacts_record_h>(eina_list_data_get(emails)))));
	eina_list_free(emails);
	// The update happened in place, so exactly one profile is stored.
	EXPECT_EQ(1, profileCount());
}

// The form the profile wizard opens works on the connection its caller holds.
TEST_F(CtMyProfileInputDataTest, TheFormOnTheCallersConnectionHoldsNoConnectionOfItsOwn)
{
	int id = storeProfile(newProfile("Ines"));
	{
		// This object uses the connection that the test already holds.
		CtMyProfileInputData data(CtMyProfileInputData::Connection::Callers);
		EXPECT_EQ(id, data.getContactId());
		EXPECT_EQ("Ines", str(data.getFirstName()));
		data.setFirstName("Inés");
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_disconnect());
		// With the caller's connection closed, the save fails.
		EXPECT_NE(CONTACTS_ERROR_NONE, data.updateContact()) << "the caller let go of the store";
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
		// After reconnecting, the same object saves.
		ASSERT_EQ(CONTACTS_ERROR_NONE, data.updateContact());
	}
	// Its end leaves the caller connected.
	CtMyProfileInputData loaded(CtMyProfileInputData::Connection::Callers);
	EXPECT_EQ("Inés", str(loaded.getFirstName()));

	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_disconnect());
	{
		// With no connection the profile cannot be read, so the object starts a new profile but
		// still has a record.
		CtMyProfileInputData unconnected(CtMyProfileInputData::Connection::Callers);
		EXPECT_EQ(0, unconnected.getContactId()) << "nothing could be read: a new profile";
		EXPECT_NE(nullptr, unconnected.getProfileRecord());
	}
	// Reconnects, leaving the connection as the test found it.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
}

TEST_F(CtMyProfileInputDataTest, FailedSaveLeavesTheStoredProfileAsItWas)
{
	contacts_record_h profile = newProfile("Kept");
	addProfilePictures(profile, {{"/p/a.png", 1}, {"/p/b.png", 2}});
	storeProfile(profile);
	CtMyProfileInputData data;
	data.setFirstName("Lost");
	// Removes the picture at order 1 in memory.
	data.removeImage(data.getImageRecord(1));
	{
		// The first write fails, so the update cannot complete.
		ct::db::ScopedWriteFailure full(1);
		EXPECT_NE(CONTACTS_ERROR_NONE, data.updateContact());
	}
	reopenStore();
	CtMyProfileInputData loaded;
	EXPECT_EQ("Kept", str(loaded.getFirstName()));
	// Neither the new name nor the removed picture reached the store.
	EXPECT_EQ("1:/p/a.png 2:/p/b.png", storedPictures());
}

TEST_F(CtMyProfileInputDataTest, OwnNumberIsTheDefaultLabelledSimCardNumberAndStaysOutOfTheList)
{
	struct Case {
		bool isDefault;
		const char* label;
		std::vector<std::string> listed;
		const char* own;
	};
	// Only the default number labelled "sim_card_number" is treated as the own number, kept out of
	// the list and returned as the default. Dropping either the default flag or the label puts it
	// back in the list.
	const Case cases[] = {
		{true, "sim_card_number", {}, "555"},
		{true, nullptr, {"555"}, "<null>"},
		{false, "sim_card_number", {"555"}, "<null>"},
	};
	for (const Case& c : cases) {
		contacts_record_h profile = newProfile("Me");
		addProfileNumber(profile, "555", c.isDefault, c.label);
		int id = storeProfile(profile);
		CtMyProfileInputData data;
		EXPECT_EQ(c.listed, numbers(data)) << c.isDefault << str(c.label);
		EXPECT_EQ(c.own, str(data.getNumberNumber(data.getDefaultNumber())));
		data.addNumber("777");
		// A newly added number is listed after the stored ones.
		std::vector<std::string> withNew = c.listed;
		withNew.push_back("777");
		EXPECT_EQ(withNew, numbers(data));
		// Deleting the profile lets the next case start without one.
		contacts_db_delete_record(_contacts_my_profile._uri, id);
	}
}

TEST_F(CtMyProfileInputDataTest, RemovingAPictureMovesTheLaterOrdersDownAndIsSaved)
{
	contacts_record_h profile = newProfile("Me");
	addProfilePictures(profile, {{"/p/1.png", 1}, {"/p/2.png", 2}, {"/p/3.png", 3}});
	storeProfile(profile);
	CtMyProfileInputData data;
	// Removing order 2 moves order 3 down to 2, and the save keeps that.
	ASSERT_EQ(CONTACTS_ERROR_NONE, data.removeImage(data.getImageRecord(2)));
	// A null picture is refused.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, data.removeImage(nullptr));
	ASSERT_EQ(CONTACTS_ERROR_NONE, data.updateContact());
	reopenStore();
	EXPECT_EQ("1:/p/1.png 2:/p/3.png", storedPictures());
}

TEST_F(CtMyProfileInputDataTest, PictureOperationsRefuseOrdersOutsideOneToFiveAndCreateNothing)
{
	CtMyProfileInputData data;
	// Orders 0, 6 and -1 are all refused, and each is also tried as a new order for image 0, which
	// does not exist.
	for (int order : {0, 6, -1}) {
		EXPECT_TRUE(!data.getImageRecord(order) && !data.getImagePath(order) && data.getImageIndex(order) == -1) << order;
		data.setImageOrder(0, order);
	}
	// No picture was created by those calls, and orders asked of images that are not there come
	// back as -1.
	EXPECT_EQ((std::vector<int>{0, -1, -1}), (std::vector<int>{data.getImageCount(), data.getImageOrder(-1), data.getImageOrder(0)}));

	// The last place, asked for twice, is made once.
	contacts_record_h fourth = data.getImageRecord(5);
	ASSERT_NE(nullptr, fourth);
	EXPECT_EQ(fourth, data.getImageRecord(5));
	EXPECT_EQ(CONTACTS_ERROR_NONE, data.setImage(fourth, "/p/four.png", 1));
	// Moves that picture to order 2, where its path is then found.
	data.setImageOrder(0, 2);
	EXPECT_EQ("/p/four.png", str(data.getImagePath(2)));
	// A null picture is refused, and the count stays at 1.
	EXPECT_EQ(CONTACTS_ERROR_INVALID_PARAMETER, data.setImage(nullptr, "/p/x.png", 1));
	EXPECT_EQ(1, data.getImageCount());
}

TEST_F(CtMyProfileInputDataTest, TypeRulesDifferFromAContactWhereTheProfileSaysSo)
{
	CtMyProfileInputData data;
	using namespace CtDataType;
	// Plain voice and fax fall to the other-or-custom position.
	const std::pair<int, int> numberIndexes[] = {{CONTACTS_NUMBER_TYPE_VOICE, NUMBER_MENU_OTHER_OR_CUSTOM},
		{CONTACTS_NUMBER_TYPE_FAX, NUMBER_MENU_OTHER_OR_CUSTOM}, {kNumberHomeVoice, NUMBER_MENU_HOME},
		{kNumberWorkFax, NUMBER_MENU_WORK_FAX}, {CONTACTS_NUMBER_TYPE_CELL, NUMBER_MENU_MOBILE}};
	for (const auto& [type, index] : numberIndexes)
		EXPECT_EQ(index, data.getNumberIndexType(type)) << type;
	// The Hangouts position gives the Jabber type, and the Google type shows at the Jabber
	// position.
	EXPECT_EQ(CONTACTS_MESSENGER_TYPE_JABBER, data.getMessengerTypeByIndex(CtDataType::MESSENGER_MENU_HANGOUTS));
	EXPECT_EQ(CtDataType::MESSENGER_MENU_JABBER, data.getMessengerIndexType(CONTACTS_MESSENGER_TYPE_GOOGLE));
	// Choosing the shown position again keeps the type, for every position.
	for (int i = CtDataType::MESSENGER_MENU_CUSTOM; i <= CtDataType::MESSENGER_MENU_JABBER; ++i)
		EXPECT_EQ(i, data.getMessengerIndexType(data.getMessengerTypeByIndex(i))) << i;

	std::vector<int> proposed;
	// Each proposed type is used by adding a messenger, so the next proposal moves on.
	for (int i = CtDataType::MESSENGER_MENU_AIM; i <= CtDataType::MESSENGER_MENU_JABBER; ++i) {
		proposed.push_back(data.getNextMessengerType());
		data.addMessenger("id");
	}
	EXPECT_EQ((std::vector<int>{CONTACTS_MESSENGER_TYPE_AIM, CONTACTS_MESSENGER_TYPE_YAHOO,
				  CONTACTS_MESSENGER_TYPE_SKYPE, CONTACTS_MESSENGER_TYPE_QQ, CONTACTS_MESSENGER_TYPE_JABBER,
				  CONTACTS_MESSENGER_TYPE_ICQ, CONTACTS_MESSENGER_TYPE_GOOGLE}),
		proposed);
	// Once all seven types are used, custom is proposed.
	EXPECT_EQ(CONTACTS_MESSENGER_TYPE_CUSTOM, data.getNextMessengerType());

	// The next event: a birthday until there is one, then anniversaries.
	std::vector<int> events = {data.getNextEventType()};
	// An anniversary does not count as a birthday, so a birthday is still proposed.
	data.setEventType(data.addEvent(20000101), CONTACTS_EVENT_TYPE_ANNIVERSARY, nullptr);
	events.push_back(data.getNextEventType());
	// This event takes the proposed birthday, after which anniversaries are proposed.
	data.addEvent(19800101);
	events.push_back(data.getNextEventType());
	data.addEvent(19900101);
	events.push_back(data.getNextEventType());
	EXPECT_EQ((std::vector<int>{CONTACTS_EVENT_TYPE_BIRTH, CONTACTS_EVENT_TYPE_BIRTH, CONTACTS_EVENT_TYPE_ANNIVERSARY,
				  CONTACTS_EVENT_TYPE_ANNIVERSARY}), events);
}

TEST_F(CtMyProfileDetailDataTest, WithoutAProfileEverythingIsEmptyAndNothingIsWritten)
{
	// No profile is stored, so every getter below must answer empty.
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
	// The image path is handed over allocated, even though here it is empty.
	EXPECT_EQ("<null>", taken(data.getImagePath(1)));
	EXPECT_EQ(0, data.getPersonId());
	EXPECT_EQ(nullptr, data.getVcardStream());
	// Reading created no profile.
	EXPECT_EQ(0, profileCount());
}

TEST_F(CtMyProfileDetailDataTest, PicturesAreFoundByTheirOrderAndStoredOrdersOutsideOneToFiveAreNeverShown)
{
	contacts_record_h profile = newProfile("Me");
	// Order 7 is stored, but it lies outside 1 to 5.
	addProfilePictures(profile, {{"/p/one.png", 1}, {"/p/two.png", 2}, {"/p/four.png", 4}, {"/p/seven.png", 7}});
	storeProfile(profile);
	CtMyProfileDetailData data;
	// The empty places 3 and 5, the stored order 7, and the orders 0, 6 and -1 all give no path.
	const std::pair<int, const char*> cases[] = {{1, "/p/one.png"}, {2, "/p/two.png"}, {3, "<null>"}, {4, "/p/four.png"},
		{5, "<null>"}, {0, "<null>"}, {6, "<null>"}, {7, "<null>"}, {-1, "<null>"}};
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
	// The nickname alone gives "Nick". Phonetic first and last plus a nickname give "Pa Pc, Nick".
	// Last-first order gives "Pc Pa Pb". The company joins name and department with a space and
	// puts the job title after a comma.
	const Case cases[] = {{"Nick", {nullptr, nullptr, nullptr}, {"Acme", "Sales", "Manager"}, firstLast, "Nick", "Acme Sales, Manager"},
		{"Nick", {"Pa", nullptr, "Pc"}, {nullptr, nullptr, "Manager"}, firstLast, "Pa Pc, Nick", "Manager"},
		{nullptr, {"Pa", "Pb", "Pc"}, {"Acme", nullptr, "Boss"}, CONTACTS_NAME_DISPLAY_ORDER_LASTFIRST, "Pc Pa Pb", "Acme, Boss"},
		{nullptr, {nullptr, nullptr, nullptr}, {nullptr, "Sales", nullptr}, firstLast, "<null>", "Sales"}};
	for (const Case& c : cases) {
		// The display order is a store-wide setting, so it is set again for each case.
		contacts_setting_set_name_display_order(c.order);
		contacts_record_h profile = newProfile("Me");
		contacts_record_h name = nullptr;
		contacts_record_get_child_record_at_p(profile, _contacts_my_profile.name, 0, &name);
		const unsigned phonetic[] = {_contacts_name.phonetic_first, _contacts_name.phonetic_middle,
			_contacts_name.phonetic_last};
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
		EXPECT_EQ(std::string(c.extraName2) + "|" + c.companyLine, str(data.getExtraName2()) + "|" + str(data.getCompany()));
		// Deleting the profile lets the next case store a new one.
		contacts_db_delete_record(_contacts_my_profile._uri, id);
	}
}

TEST_F(CtMyProfileDetailDataTest, ChangesReloadOnlyWhileAListenerIsAttached)
{
	int id = storeProfile(newProfile("Before"));
	CtMyProfileDetailData data;
	auto rename = [id](const char* first) {
		contacts_record_h profile = nullptr;
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_get_record(_contacts_my_profile._uri, id, &profile));
		contacts_record_h name = nullptr;
		contacts_record_get_child_record_at_p(profile, _contacts_my_profile.name, 0, &name);
		contacts_record_set_str(name, _contacts_name.first, first);
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_update_record(profile));
		contacts_record_destroy(profile, true);
	};

	rename("Unheard");
	// Lets pending events pass; without a listener the name read earlier stays.
	settle();
	EXPECT_EQ("Before", str(data.getDisplayName()));

	RecordingListener listener;
	// A null listener is ignored, and the recording listener attaches.
	data.attachListener(nullptr);
	data.attachListener(&listener);
	rename("Heard");
	// Waits for the notice, after which the data has reloaded the new name.
	ASSERT_TRUE(pumpUntil([&] { return !listener.uris.empty(); }));
	EXPECT_EQ("Heard", str(data.getDisplayName()));
	EXPECT_EQ(_contacts_my_profile._uri, listener.uris.front());

	// After detaching, renames are no longer heard or reloaded, and the listener keeps its single
	// notice.
	data.detachListener();
	rename("Gone");
	settle();
	EXPECT_EQ("Heard", str(data.getDisplayName()));
	EXPECT_EQ(1u, listener.uris.size());
}
