// A stored contact changed in its edit form, reached by a long press in the list.
#include "FormFlow.h"
#include "WindowPixels.h"

#include <contacts.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>

namespace ct::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Dark pixels in the strip at the window's right edge, below the title bar,
// where a list draws its scroll bar.
int scrollBarPixels(Evas_Object* window)
{
	WindowPixels pixels(window);
	int dark = 0;
	for (int y = 120; pixels.ok() && y < pixels.height(); ++y)
		for (int x = pixels.width() - 8; x < pixels.width(); ++x) {
			uint32_t p = pixels.at(x, y);
			dark += ((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff)) / 3 < 200;
		}
	return dark;
}

class EditFlow : public FormFlow {
protected:
	// Stores a contact named `first` with the e-mails mail1@`domain` to
	// mail`count`@`domain`; returns its person.
	static int storeWithEmails(const char* first, int count, const std::string& domain = "example.com")
	{
		contacts_record_h contact = nullptr, name = nullptr;
		contacts_record_create(_contacts_contact._uri, &contact);
		contacts_record_create(_contacts_name._uri, &name);
		contacts_record_set_str(name, _contacts_name.first, first);
		contacts_record_add_child_record(contact, _contacts_contact.name, name);
		for (int i = 1; i <= count; ++i) {
			contacts_record_h email = nullptr;
			contacts_record_create(_contacts_email._uri, &email);
			contacts_record_set_str(email, _contacts_email.email, ("mail" + std::to_string(i) + "@" + domain).c_str());
			contacts_record_add_child_record(contact, _contacts_contact.email, email);
		}
		int id = 0, person = 0;
		EXPECT_EQ(CONTACTS_ERROR_NONE, contacts_db_insert_record(contact, &id));
		contacts_record_destroy(contact, true);
		if (contacts_db_get_record(_contacts_contact._uri, id, &contact) == CONTACTS_ERROR_NONE) {
			contacts_record_get_int(contact, _contacts_contact.person_id, &person);
			contacts_record_destroy(contact, true);
		}
		return person;
	}
};

// A long form shows no scroll bar at rest: turning the wheel brings it up,
// and it goes again once the list stands still. (Shown at rest, it jumped
// while the rows below the first screen were still being added.) A drag
// that starts on a field is no tap on it.
TEST_F(EditFlow, TheScrollBarShowsOnlyWhileTheListMoves)
{
	ASSERT_TRUE(openScreen("edit", storeWithEmails("Quinn", 9)));
	ASSERT_TRUE(hands().waitFor("mail1@example.com")) << seenText();
	hands().pump().untilIdle();
	EXPECT_EQ(0, scrollBarPixels(window()));
	hands().wheel(180, 400, 3, PointerDriver::Settle::No);
	EXPECT_TRUE(hands().pump().until([this] { return scrollBarPixels(window()) > 40; })) << "the bar shows";
	shot("edit-scrolling");
	EXPECT_TRUE(hands().pump().until([this] { return scrollBarPixels(window()) == 0; })) << "and goes at rest";
	EXPECT_FALSE(screen().shows("mail1@example.com")) << "the list moved\n" << seenText();
	std::optional<DrawnText> field = screen().find("mail6@example.com");
	ASSERT_TRUE(field) << seenText();
	hands().drag(field->centreX(), field->centreY(), field->centreX(), field->centreY() - 200);
	EXPECT_EQ(std::nullopt, screen().focusedEntryText()) << seenText();
}

TEST_F(EditFlow, TypingGoesIntoTheNameFieldTappedAndReturnMovesToTheNext)
{
	openEdit("Brian O'Connor");
	typeInto("Dispatcher", " Lead");
	typeInto("Golden Gate Logistics", " Inc");
	hands().pressKey("Return");
	hands().pressKey("End");
	hands().type(" (night)");
	shot("edit-name-fields");
	EXPECT_TRUE(screen().shows("Brian O'Connor")) << seenText();
	EXPECT_TRUE(screen().shows("Golden Gate Logistics Inc")) << seenText();
	EXPECT_TRUE(screen().shows("Dispatcher Lead (night)")) << seenText();
	saveAndWaitForDetail("Brian O'Connor");
	std::string card = storedCard("Brian O'Connor");
	EXPECT_THAT(card, HasSubstr("ORG:Golden Gate Logistics Inc\n"));
	EXPECT_THAT(card, HasSubstr("TITLE:Dispatcher Lead (night)\n"));
}

// Return goes on to the fields the form holds below the screen.
TEST_F(EditFlow, ReturnMovesOnToTheFieldsBelowTheScreen)
{
	ASSERT_TRUE(openScreen("edit", storeWithEmails("Quinn", 9)));
	ASSERT_TRUE(hands().waitFor("mail1@example.com")) << seenText();
	hands().pump().untilIdle();
	ASSERT_FALSE(screen().shows("mail9@example.com")) << seenText();
	ASSERT_TRUE(hands().tapText("mail1@example.com")) << seenText();
	for (int i = 1; i < 9; ++i)
		hands().pressKey("Return");
	hands().pressKey("End");
	hands().type(".uk");
	EXPECT_EQ("mail9@example.com.uk", screen().focusedEntryText().value_or("")) << seenText();
	EXPECT_TRUE(hands().waitFor("mail9@example.com.uk")) << "the field is brought into view\n" << seenText();
	shot("edit-return-below-the-screen");
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	EXPECT_THAT(storedCard("Quinn"), HasSubstr(":mail9@example.com.uk\n"));
}

// The minus beside a field deletes that field when it is tapped; a finger
// that goes down on it and moves away before lifting deletes nothing.
TEST_F(EditFlow, TheMinusBesideAFieldDeletesItOnATapOnly)
{
	ASSERT_TRUE(openScreen("edit", storeWithEmails("Sasha", 4)));
	ASSERT_TRUE(hands().waitFor("mail4@example.com")) << seenText();
	hands().pump().untilIdle();
	std::vector<Box> minus = buttonsBeside("mail2@example.com");
	ASSERT_EQ(1u, minus.size()) << seenText();
	hands().drag(minus[0].centreX(), minus[0].centreY(), minus[0].centreX() - 150, minus[0].centreY());
	hands().pump().untilIdle();
	EXPECT_TRUE(screen().shows("mail2@example.com")) << seenText();

	minus = buttonsBeside("mail2@example.com");
	ASSERT_EQ(1u, minus.size()) << seenText();
	hands().tap(minus[0].centreX(), minus[0].centreY());
	EXPECT_TRUE(hands().waitUntilGone("mail2@example.com")) << seenText();
	EXPECT_TRUE(screen().shows("mail1@example.com") && screen().shows("mail3@example.com")) << seenText();

	// Each mark deletes its own field, whichever row the list made it for.
	for (const char* gone : {"mail3@example.com", "mail1@example.com"}) {
		minus = buttonsBeside(gone);
		ASSERT_EQ(1u, minus.size()) << seenText();
		hands().tap(minus[0].centreX(), minus[0].centreY());
		EXPECT_TRUE(hands().waitUntilGone(gone)) << seenText();
	}
	EXPECT_TRUE(screen().shows("mail4@example.com")) << seenText();
	ASSERT_TRUE(hands().tapText(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	ASSERT_TRUE(hands().waitUntilGone(tr("IDS_TPLATFORM_ACBUTTON_DONE_ABB"))) << seenText();
	std::string card = storedCard("Sasha");
	EXPECT_THAT(card, HasSubstr(":mail4@example.com\n"));
	for (const char* gone : {"mail1@", "mail2@", "mail3@"})
		EXPECT_THAT(card, Not(HasSubstr(gone)));
}

// A field shows its text until it is tapped, a text too long for it cut
// with an ellipsis; typing goes in where the finger went down, at the
// text's start here, and at once.
TEST_F(EditFlow, TypingGoesInWhereTheFieldWasTapped)
{
	const std::string address = "mail1@mail.a-long-company-name.example.com";
	ASSERT_TRUE(openScreen("edit", storeWithEmails("Rosa", 1, "mail.a-long-company-name.example.com")));
	ASSERT_TRUE(hands().waitFor(address)) << seenText();
	hands().pump().untilIdle();
	std::optional<DrawnText> mail = screen().find(address);
	ASSERT_TRUE(mail) << seenText();
	EXPECT_THAT(mail->text, testing::MatchesRegex("mail1@mail\\..*…")) << seenText();
	hands().tap(mail->x + 1, mail->centreY());
	hands().type("x");
	EXPECT_EQ("x" + address, screen().focusedEntryText().value_or("")) << seenText();
	EXPECT_TRUE(screen().shows("x" + address, TextMatch::Contains)) << "the entry holds the whole text\n" << seenText();
}

TEST_F(EditFlow, ANumbersTypeAndAnEmailsOwnLabelAreStoredAndShown)
{
	openEditFromDetail("Anna Müller");
	// Typing goes into the number tapped, whichever row the list first made its field for.
	std::optional<DrawnText> number = screen().find("+49 30 8765432");
	ASSERT_TRUE(number) << seenText();
	hands().tap(number->x + number->w - 1, number->centreY());
	hands().type("9");
	const std::string shownNumber = screen().focusedEntryText().value_or("");
	std::string typed = shownNumber;
	typed.erase(std::remove_if(typed.begin(), typed.end(), [](char c) { return c == ' ' || c == '-'; }), typed.end());
	EXPECT_EQ("+493087654329", typed) << seenText();
	openTypeList(tr("IDS_PB_OPT_HOME_ABB2"), shownNumber);
	shot("edit-number-types");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_WORK"))) << seenText();

	openTypeList(tr("IDS_PB_OPT_HOME_ABB2"), "anna.mueller@example.de");
	shot("edit-email-types");
	// The list offers the type the row shows, under the same name.
	EXPECT_THAT(typeListChoices(), ElementsAre(tr("IDS_PB_OPT_HOME_ABB2"), tr("IDS_PB_OPT_WORK"), tr("IDS_PB_OPT_OTHER"),
		tr("IDS_PB_OPT_CUSTOM")));
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_OPT_CUSTOM"))) << seenText();
	ASSERT_TRUE(hands().waitFor(tr("IDS_PB_HEADER_ENTER_CUSTOM_LABEL_ABB"))) << seenText();
	// Typed at once, without a tap into the popup's entry.
	hands().type("Sailing club");
	shot("edit-custom-label");
	ASSERT_TRUE(hands().tapText(tr("IDS_PB_SK_CREATE_ABB"))) << seenText();
	EXPECT_TRUE(hands().waitFor("Sailing club")) << seenText();


	saveAndWaitForDetail("Anna Müller");
	shot("edit-types-detail");
	for (const char* shown : { "Work", "Sailing club" })
		EXPECT_TRUE(hands().scrollTo(shown, TextMatch::Exact, 180, 500)) << shown << "\n" << seenText();
	std::string card = storedCard("Anna Müller");
	EXPECT_THAT(card, testing::ContainsRegex("TEL;TYPE=WORK,VOICE:\\+49.30.87654329\n"));
	EXPECT_THAT(card, HasSubstr(":+49 30 12345678\n"));
	EXPECT_THAT(card, HasSubstr(".EMAIL;TYPE=INTERNET"));
	EXPECT_THAT(card, HasSubstr(".X-ABLabel:Sailing club\n"));
}

} // namespace
} // namespace ct::test
