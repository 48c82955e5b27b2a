/*
 * Checks three detail rows: the picture row with several images, the row of linked accounts, and
 * the social profile row that launches another application. imageSource reads back which file or
 * edje group an icon shows. b64 encodes text the way the profile's extra data expects each key and
 * value, in base 64. The fixture's host view records picture selections, and the app-control layer
 * records launches, which the tests read after selecting rows.
 */
#include "RowTestSupport.h"

#include "CtCommonAddressbookUtil.h"
#include "CtDetailViewFacebookItem.h"
#include "CtDetailViewLinkItem.h"
#include "CtDetailViewProfileMultiImageItem.h"

#include <glib.h>

#include <cstring>

using namespace ct::test;

namespace {

using Strings = std::vector<std::string>;

// The file of an image, or its edje group when it has one.
std::string imageSource(Evas_Object* image)
{
	const char* file = nullptr;
	const char* group = nullptr;
	elm_image_file_get(image, &file, &group);
	// The group wins when one is set, so a theme icon compares by group name; with neither, the
	// result is empty.
	return group ? group : file ? file : "";
}

std::string b64(const char* text)
{
	// g_base64_encode returns newly allocated text, released with g_free once copied into the
	// string.
	gchar* encoded = g_base64_encode((const guchar*)text, strlen(text));
	std::string out = encoded;
	g_free(encoded);
	return out;
}

using PictureAndAccountRowsTest = RowTest;

} // namespace

TEST_F(PictureAndAccountRowsTest, SeveralPicturesMakeAPagerWithOneIndicatorPerPicture)
{
	std::vector<std::string> paths = {
		picture("p1.png", 400, 300, 0xFFAA3333, 0xFF3333AA),
		picture("p2.png", 400, 300, 0xFF33AA33, 0xFFAAAA33),
		picture("p3.png", 400, 300, 0xFF3333AA, 0xFF33AAAA),
	};
	contacts_record_h contact = newContact(0, "Pia");
	for (size_t i = 0; i < paths.size(); ++i)
		addImage(contact, paths[i].c_str(), i + 1);
	CtDetailData* data = load(storePerson(contact));
	auto* row = new CtDetailViewProfileMultiImageItem(m_view, data, false);
	Elm_Object_Item* item = show(row);
	Evas_Object* pager = row->getPager();
	ASSERT_NE(nullptr, pager);
	// The pager's content is a box with one page per picture; the list elm_box_children_get
	// returns is freed after counting.
	Eina_List* pages = elm_box_children_get(elm_object_content_get(pager));
	EXPECT_EQ(3u, eina_list_count(pages));
	eina_list_free(pages);

	EXPECT_EQ(paths[0], row->getCopyText());
	// Pages count from 0, so page 2 is the third picture, whose path then becomes the copy text.
	elm_scroller_page_show(pager, 2, 0);
	m_screen->pumpUntilIdle();
	EXPECT_EQ(2, row->getCurrentPage());
	EXPECT_EQ(paths[2], row->getCopyText());
	// Selecting the row reports its current page to the owner, which RowHostView keeps in
	// imagePages.
	ScreenHarness::selectItem(item);
	EXPECT_EQ(std::vector<int>{2}, m_view->imagePages);
}

TEST_F(PictureAndAccountRowsTest, LinkedAccountsShowSevenIconsThenTheEighthOrTheMoreIcon)
{
	struct Case { int contacts; int filledSlots; bool moreIcon; };
	// Seven and eight linked contacts fill as many slots. Nine fill seven slots with account icons
	// and put the more icon in slot 8.
	for (Case c : {Case{7, 7, false}, Case{8, 8, false}, Case{9, 8, true}}) {
		SCOPED_TRACE(c.contacts);
		std::vector<int> ids;
		for (int i = 0; i < c.contacts; ++i)
			ids.push_back(store(newContact(0, ("Part" + std::to_string(i)).c_str())));
		CtDetailData* data = load(linkContacts(ids));
		ASSERT_EQ((unsigned)c.contacts, eina_list_count(data->getContactsList()));
		auto* row = new CtDetailViewLinkItem(data);
		Elm_Object_Item* item = show(row);
		Strings icons, expected;
		for (int slot = 1; slot <= 8; ++slot) {
			Evas_Object* icon = content(item, ("elm.icon." + std::to_string(slot)).c_str());
			icons.push_back(icon ? imageSource(icon) : "-");
			// The expectation per slot is "-" past the filled count, the more icon in slot 8 when
			// contacts outnumber slots, and otherwise the account icon of address book 0.
			expected.push_back(slot > c.filledSlots ? "-"
					: slot == 8 && c.moreIcon ? "contacts_ic_linked.png"
											  : ctCommonGetAccountIconPathByAddressbookId(0));
		}
		EXPECT_EQ(expected, icons);
	}
}

TEST_F(PictureAndAccountRowsTest, SocialProfileOpensInTheSocialAppWithDecodedExtras)
{
	ScreenHarness::selectItem(show(new CtDetailViewFacebookItem(load(addSimplePerson("Ari")))));
	// addSimplePerson gives a person with no profile, so selecting its row launches nothing.
	EXPECT_TRUE(ct::appcontrol::launches().empty()) << "a contact without a profile opens nothing";

	// Stores a person whose profile names appId, the view operation, a URI and raw extra data. It
	// then selects the row and returns the one launch this caused, or an empty record when there
	// was none.
	auto open = [this](const char* appId, const char* uri, const std::string& extras) {
		contacts_record_h contact = newContact(0, "Bea");
		contacts_record_h profile = addText(contact, _contacts_contact.profile, _contacts_profile._uri, _contacts_profile.app_id, appId);
		contacts_record_set_str(profile, _contacts_profile.service_operation, APP_CONTROL_OPERATION_VIEW);
		contacts_record_set_str(profile, _contacts_profile.uri, uri);
		contacts_record_set_str(profile, _contacts_profile.extra_data, extras.c_str());
		ct::appcontrol::clearLaunches();
		ScreenHarness::selectItem(show(new CtDetailViewFacebookItem(load(storePerson(contact)))));
		auto launches = ct::appcontrol::launches();
		EXPECT_EQ(1u, launches.size()) << appId;
		return launches.empty() ? ct::appcontrol::LaunchRecord() : launches[0];
	};
	// The extras are comma-separated pairs of base-64 key and value joined by a colon. The
	// trailing entry has no colon; the two decoded pairs still arrive, and no launch type is
	// added.
	auto own = open(FACEBOOK_APP_ID, "fb://profile/7",
			b64("profile_id") + ":" + b64("7") + "," + b64("source") + ":" + b64("contacts") + ",broken");
	EXPECT_EQ((Strings{FACEBOOK_APP_ID, "fb://profile/7", "7", "contacts", ""}),
			(Strings{own.appId, own.uri, own.extra("profile_id"), own.extra("source"),
				own.extra("fb.appcontrol.launch.type")}));
	// A profile of another application opens in the social app instead, as a launch_url with the
	// profile's URI as its info.
	auto other = open("org.example.other", "https://social.example/ari", "");
	EXPECT_EQ((Strings{FACEBOOK_APP_ID, "launch_url", "https://social.example/ari"}),
			(Strings{other.appId, other.extra("fb.appcontrol.launch.type"),
				other.extra("fb.appcontrol.launch.info")}));
}
