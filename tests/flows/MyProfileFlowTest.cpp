// The user's own profile, reached from the top of the person list: its
// sharing settings, its fields, and the set-up wizard, as a person uses them.
#include "HostFlow.h"
#include "PersonStore.h"

#include "CtContactsAgentMgr.h"
#include "CtContactsAgentUtil.h"
#include "CtEsuAgentMgr.h"

#include <contacts.h>

namespace ct::test {
namespace {

// The own profile's display name in the demo data: the list test finds it above another person's
// row, and the Back test types after it in the editor.
const char* const kProfileName = "Alex Morgan";
// Values the tests compare with the stored preferences: the privacy level after Favourites is
// chosen, and the profile type after the wizard's business choice.
const int kFavouritesOnly = 2;
const int kBusinessProfile = 1;

class MyProfileFlow : public HostFlow {
protected:
	// Taps the profile row in the person list and waits for the profile screen's Share button;
	// false when the row is not seen or the screen never shows.
	bool openMyProfile()
	{
		if (!hands().tapText(tr("IDS_PB_HEADER_MY_PROFILE")) || !hands().waitFor(tr("IDS_PB_BUTTON_SHARE_ABB6")))
			return false;
		// Pumping until idle lets the profile screen finish drawing, so later finds and taps see
		// it settled.
		hands().pump().untilIdle();
		return true;
	}
	// Walks the wizard's three steps, choosing the business profile, to its editor.
	void walkTheWizardToItsEditor()
	{
		// Each step waits for the next step's text before tapping, so a tap never lands on the
		// step being left.
		ASSERT_TRUE(openScreen("wizard"));
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_SELF_PROMOTION_MADE_EASY"))) << seenText();
		shot("wizard-1");
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_NEXT_ABB4")));
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BODY_SELECT_A_PROFILE_TYPE"))) << seenText();
		// This choice is what the later check of the stored profile type against kBusinessProfile
		// rests on.
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_HEADER_BUSINESS_PROFILE_ABB")));
		shot("wizard-2");
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_NEXT_ABB4")));
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_MBODY_PROFILE_SHARING"))) << seenText();
		// Every field is offered for sharing; the person may turn some off.
		CtContactsAgentMgr* agent = CtContactsAgentMgr::getInstance();
		// EXPECT rather than ASSERT: a field found off still lets the walk reach the editor, and
		// the streamed property names the failing one.
		for (CtProfileProperty property : {CT_PROFILE_PROPERTY_EMAIL, CT_PROFILE_PROPERTY_ORGANIZATION,
				 CT_PROFILE_PROPERTY_ADDRESS, CT_PROFILE_PROPERTY_BIRTHDAY})
			EXPECT_TRUE(agent->getProfileProperty(property)) << property;
		shot("wizard-3");
		ASSERT_TRUE(hands().tapText(tr("IDS_PB_BUTTON_NEXT_ABB4")));
		// Ends with the editor showing; callers wrap the call in ASSERT_NO_FATAL_FAILURE, because
		// an ASSERT here returns only from this helper.
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_CREATE_PROFILE_ABB"))) << seenText();
	}
	// Presses Back and answers the question about the changes with `answerId`.
	void backAndAnswer(const char* answerId)
	{
		// Both the question's title and body must show before the answer is tapped; waiting until
		// the title is gone means the caller then sees the screen behind the popup.
		hands().pressBack();
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_DISCARD_CHANGES_ABB"))) << seenText();
		ASSERT_TRUE(hands().waitFor(tr("IDS_PB_POP_ALL_CHANGES_WILL_BE_DISCARDED"))) << seenText();
		ASSERT_TRUE(hands().tapText(tr(answerId))) << seenText();
		ASSERT_TRUE(hands().waitUntilGone(tr("IDS_PB_HEADER_DISCARD_CHANGES_ABB"))) << seenText();
	}
};

TEST_F(MyProfileFlow, TheListOpensMyProfileFromItsFirstRow)
{
	std::optional<DrawnText> first = screen().find(kProfileName);
	ASSERT_TRUE(first) << seenText();
	// y grows downwards in window coordinates, so the smaller y puts the profile row above the
	// other person's row.
	EXPECT_LT(first->y, screen().find("Anna Müller")->y);
	shot("person-list");
	ASSERT_TRUE(openMyProfile()) << seenText();
	EXPECT_TRUE(screen().shows(kProfileName)) << seenText();
	EXPECT_TRUE(screen().shows("+44 7700 900777")) << seenText();
	shot("my-profile");
}

TEST_F(MyProfileFlow, SharingWithFavouritesThenNewFields)
{
	ASSERT_TRUE(openMyProfile()) << seenText();
	// Reaches the sharing settings through the ⋯ menu; tapping the mode row turns sharing on, and
	// the pump runs until the agent reports it on instead of waiting a fixed time.
	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_PROFILE_SHARING_ABB"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_MBODY_PROFILE_SHARING_MODE_ABB"))) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_MBODY_PROFILE_SHARING_MODE_ABB")));
	ASSERT_TRUE(hands().pump().until([] { return CtEsuAgentMgr::getInstance()->getProfileSharingStatus(); }));

	// Exactly one button must sit right of the personal profile header, so index 0 is the audience
	// control to tap.
	std::vector<Box> audience = buttonsBeside(tr("IDS_PB_HEADER_PERSONAL_PROFILE_ABB"));
	ASSERT_EQ(1u, audience.size()) << seenText();
	hands().tap(audience[0].centreX(), audience[0].centreY());
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_HEADER_FAVOURITES"))) << seenText();
	shot("profile-share-with");
	// Back from the audience choice returns to the sharing screen, which must name Favourites; the
	// preference and the usage log are checked too, the log holding one record of that feature
	// with Favourites as its extra.
	hands().pressBack();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_MBODY_PROFILE_SHARING_MODE_ABB"))) << seenText();
	EXPECT_TRUE(screen().shows(tr("IDS_PB_HEADER_FAVOURITES"))) << seenText();
	EXPECT_EQ(kFavouritesOnly, CtContactsAgentUtil::getPreferenceProfilePrivacyLevel());
	EXPECT_EQ(std::vector<std::string>{"Favourites"}, store::usageExtras("CT10"));
	shot("profile-sharing");

	// A second Back leaves the sharing screen for the profile screen, where the editor is opened.
	hands().pressBack();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_SHARE_ABB6"))) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_EDIT"));
	// Each field takes what is typed once it is tapped.
	struct Typing {
		const char* field;
		const char* added;
		const char* shown;
	};
	// Each row gives a field's current text, what is typed after End moves the cursor to its end,
	// and what the field then shows; the number field shows its edited value without blanks, so
	// its expected text is the compacted number plus the added digit.
	const Typing typing[] = {{"Out hiking until Monday", ", back Tuesday", "Out hiking until Monday, back Tuesday"},
		{"+44 20 7946 0777", "8", "+4420794607778"}, {"alex.morgan@example.com", ".uk", "alex.morgan@example.com.uk"}};
	for (const auto& [field, added, shown] : typing) {
		ASSERT_TRUE(hands().tapText(field)) << seenText();
		hands().pressKey("End");
		hands().type(added);
		ASSERT_TRUE(hands().waitFor(shown)) << seenText();
	}
	shot("my-profile-edit");
	// Done saves and returns to the profile screen, where the new status must show.
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB")));

	const std::string status = "Out hiking until Monday, back Tuesday";
	ASSERT_TRUE(hands().waitFor(status)) << seenText();
	EXPECT_TRUE(screen().shows(tr("IDS_PB_BUTTON_SHARE_ABB6"))) << seenText();
	// The store then holds the status, both numbers in order (the first untouched, the second
	// compacted as shown) and only the edited email.
	EXPECT_EQ(status, store::myProfileStatus());
	EXPECT_EQ(std::vector<std::string>({"+44 7700 900777", "+4420794607778"}),
		store::myProfileTexts(_contacts_my_profile.number, _contacts_number.number));
	EXPECT_EQ(std::vector<std::string>{"alex.morgan@example.com.uk"},
		store::myProfileTexts(_contacts_my_profile.email, _contacts_email.email));
	shot("my-profile-status");
}

// Under the profile's picture the editor offers five places: the first
// picture's and four empty ones for the next.
TEST_F(MyProfileFlow, ASecondPictureGoesToTheEmptyPlaceUnderTheFirst)
{
	// Precondition: the demo profile starts with exactly one picture, so after one is added the
	// store must hold two.
	ASSERT_EQ(1u, store::myProfileTexts(_contacts_my_profile.image, _contacts_image.path).size());
	ASSERT_TRUE(openMyProfile()) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_EDIT"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	// Pumping to idle lets the editor finish laying out its picture buttons before they are
	// measured.
	hands().pump().untilIdle();
	shot("my-profile-edit-pictures");
	// The main picture, then the empty places beside the first picture's,
	// side by side in one line.
	std::vector<Box> pictures = buttonsAbove(tr("IDS_PB_BODY_NAME"));
	// The second button is narrower than the main one, and each later one shares its y and begins
	// right of the previous one's right edge, so the small places stand in one row with gaps
	// between them.
	ASSERT_EQ(5u, pictures.size()) << seenText();
	EXPECT_LT(pictures[1].w, pictures[0].w);
	for (size_t i = 2; i < pictures.size(); ++i) {
		EXPECT_EQ(pictures[1].y, pictures[i].y) << i;
		EXPECT_GT(pictures[i].x, pictures[i - 1].x + pictures[i - 1].w) << i;
	}
	// Taps the first empty place, then picks an image from the gallery and confirms; the store is
	// read only once the profile screen is back.
	hands().tap(pictures[1].centreX(), pictures[1].centreY());
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_OPT_FROM_GALLERY_ABB2"))) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_FROM_GALLERY_ABB2")));
	ASSERT_TRUE(hands().tapText("portrait-4.png")) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();

	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_SHARE_ABB6"))) << seenText();
	std::vector<std::string> stored = store::myProfileTexts(_contacts_my_profile.image, _contacts_image.path);
	ASSERT_EQ(2u, stored.size());
	// Two different paths show the new picture was added beside the first, not written over it.
	EXPECT_NE(stored[0], stored[1]);
	shot("my-profile-two-pictures");
}

TEST_F(MyProfileFlow, TheWizardTakesThreeStepsToTheProfileEditor)
{
	// ASSERT_NO_FATAL_FAILURE ends the test here when any assertion inside the helper failed.
	ASSERT_NO_FATAL_FAILURE(walkTheWizardToItsEditor());
	// The editor offers an organisation, now shared.
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BODY_COMPANY_ABB"))) << seenText();
	hands().type("Harbour Labs");
	shot("wizard-editor");
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB")));
	// Saving closes the editor and the wizard under it.
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	// Back on the person list (its Create button shows), the stored profile type is the business
	// one and the typed organisation is the only company stored.
	EXPECT_EQ(kBusinessProfile, CtContactsAgentUtil::getPreferenceProfileType());
	EXPECT_EQ(std::vector<std::string>{"Harbour Labs"}, store::myProfileTexts(_contacts_my_profile.company, _contacts_company.name));
}

TEST_F(MyProfileFlow, BackFromTheEditorAsksBeforeDroppingWhatWasTyped)
{
	ASSERT_TRUE(openMyProfile()) << seenText();
	ASSERT_TRUE(chooseFromMore("IDS_PB_OPT_EDIT"));
	// Cancel must keep both the typed name and the editor; Discard must return to the profile
	// screen with the name as it was stored.
	const std::string typed = std::string(kProfileName) + " Jr";
	ASSERT_TRUE(hands().waitFor(kProfileName)) << seenText();
	ASSERT_TRUE(hands().tapText(kProfileName)) << seenText();
	hands().pressKey("End");
	hands().type(" Jr");
	ASSERT_TRUE(hands().waitFor(typed)) << seenText();

	ASSERT_NO_FATAL_FAILURE(backAndAnswer("IDS_PB_BUTTON_CANCEL"));
	EXPECT_TRUE(screen().shows(typed)) << seenText();
	EXPECT_TRUE(screen().shows(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();

	ASSERT_NO_FATAL_FAILURE(backAndAnswer("IDS_PB_BUTTON_DISCARD_ABB"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_SHARE_ABB6"))) << seenText();
	EXPECT_TRUE(screen().shows(kProfileName)) << seenText();
	EXPECT_FALSE(screen().shows(typed)) << seenText();
}

// The editor makes the rows below its first screen after showing it: Done
// pressed as soon as it shows keeps every field.
TEST_F(MyProfileFlow, DoneAsSoonAsTheEditorShowsKeepsEveryField)
{
	// Reads the status, numbers, emails, address streets and web addresses from the store; equal
	// reads before and after show that Done lost no rows the editor had not built yet.
	auto stored = [] {
		return std::vector<std::vector<std::string>>{{store::myProfileStatus()},
			store::myProfileTexts(_contacts_my_profile.number, _contacts_number.number),
			store::myProfileTexts(_contacts_my_profile.email, _contacts_email.email),
			store::myProfileTexts(_contacts_my_profile.address, _contacts_address.street),
			store::myProfileTexts(_contacts_my_profile.url, _contacts_url.url)};
	};
	const auto before = stored();
	ASSERT_TRUE(openMyProfile()) << seenText();
	// The menu is opened by hand instead of through chooseFromMore so the Edit tap can use
	// Settle::No, which skips settling after the tap and lets Done be reached as early as
	// possible.
	hands().pressMore();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_OPT_EDIT"))) << seenText();
	std::optional<DrawnText> edit = screen().find(tr("IDS_PB_OPT_EDIT"));
	ASSERT_TRUE(edit);
	hands().tap(edit->centreX(), edit->centreY(), PointerDriver::Settle::No);
	ASSERT_TRUE(hands().waitFor(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();

	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_SHARE_ABB6"))) << seenText();
	EXPECT_EQ(before, stored());
	// Makes sure the last field compared is not empty, so the equality above cannot pass by
	// matching two empty lists.
	EXPECT_FALSE(before[4].empty()) << "the profile has a web site, its last field";
}

// The wizard was only the way to the editor: discarding leaves both.
TEST_F(MyProfileFlow, DiscardingTheWizardsEditorClosesTheWizardToo)
{
	// Walks the wizard, types a company, then discards; back on the list the wizard's Next must
	// not show and no company may be stored.
	ASSERT_NO_FATAL_FAILURE(walkTheWizardToItsEditor());
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_BODY_COMPANY_ABB"))) << seenText();
	hands().type("Harbour Labs");
	ASSERT_TRUE(hands().waitFor("Harbour Labs")) << seenText();

	ASSERT_NO_FATAL_FAILURE(backAndAnswer("IDS_PB_BUTTON_DISCARD_ABB"));
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_BUTTON_CREATE_ABB2"))) << seenText();
	EXPECT_TRUE(screen().shows(kProfileName)) << seenText();
	EXPECT_FALSE(screen().shows(tr("IDS_PB_BUTTON_NEXT_ABB4"))) << seenText();
	EXPECT_TRUE(store::myProfileTexts(_contacts_my_profile.company, _contacts_company.name).empty());
}

} // namespace
} // namespace ct::test
