// The list screens of CtDllViewFactory, pushed headless: what they list, how
// the search entry filters, and what choosing a row does to the store, the
// caller's request and the registry signal.
#include "../CommonTestSupport.h"

#include "AppControlRouter.h"
#include "CtContactPickerView.h"
#include "CtDllViewFactory.h"
#include "CtPersonPickerItem.h"
#include "CtUnlinkContactView.h"
#include "ScreenHarness.h"

#include <glib.h>

using namespace ct::test;

namespace {

class PickerViewsTest : public StoreTest {
protected:
	static std::vector<std::string> names(CtPersonPickerView* view)
	{
		std::vector<std::string> out;
		for (Elm_Object_Item* item : ScreenHarness::genlistItems(view->getGenlist()))
			out.push_back(ScreenHarness::itemText(item, "elm.text"));
		return out;
	}

	// Taps the row named `name` and lets the choice run.
	void choose(ScreenHarness& screen, CtPersonPickerView* view, const std::string& name)
	{
		for (Elm_Object_Item* item : ScreenHarness::genlistItems(view->getGenlist()))
			if (ScreenHarness::itemText(item, "elm.text") == name) {
				ScreenHarness::selectItem(item);
				// Also runs the idler that makes the choice.
				screen.pumpUntilIdle();
				return;
			}
		ADD_FAILURE() << "no row " << name;
	}

	static CtPersonPickerView* relationshipPicker()
	{
		return static_cast<CtPersonPickerView*>(CtDllViewFactory::getInstance()->getCtListViewClassForRelationship());
	}

	// Types into the search entry, as markup, and lets the list follow.
	static std::vector<std::string> search(ScreenHarness& screen, CtPersonPickerView* view, const char* text)
	{
		elm_entry_entry_set(view->getSearchEntry(), text);
		screen.pumpUntilIdle();
		return names(view);
	}
};

} // namespace

// The list follows persons added and deleted elsewhere, keeping the filter.
TEST_F(PickerViewsTest, RelationshipPickerFiltersByNameFollowsChangesAndRaisesTheChosenPerson)
{
	// Both ids are kept: `anna` is deleted from the store later on, and `aane` is the id the
	// chosen-row signal must carry.
	int anna = addSimplePerson("Anna");
	addSimplePerson("Bert");
	int aane = addSimplePerson("Åne");
	// The recorder is made before the screen is pushed, so it also catches the registry signal
	// that `choose` sets off at the end.
	SignalRecorder signals;
	ScreenHarness screen;
	auto* view = relationshipPicker();
	ASSERT_TRUE(screen.push(view));
	EXPECT_EQ(names(view), (std::vector<std::string>{"Anna", "Bert", "Åne"}));
	// Case does not matter.
	EXPECT_EQ(search(screen, view, "ÅN"), (std::vector<std::string>{"Åne"}));
	// Matching ignores case: "aN" matches Anna and later Hannah, but not Bert, Bart or Åne,
	// because Å does not fold to a.
	search(screen, view, "aN");
	addSimplePerson("Hannah");
	addSimplePerson("Bart");
	// The list only updates once store change events are pumped. Two rows come out because Hannah
	// passes the "an" filter, Bart does not, and Anna stays.
	EXPECT_TRUE(pumpUntil([&] { return names(view).size() == 2; }));
	EXPECT_EQ(names(view), (std::vector<std::string>{"Anna", "Hannah"}));
	// Anna is deleted straight in the store, not through the view, so only Hannah should remain
	// under the filter.
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, anna));
	EXPECT_TRUE(pumpUntil([&] { return names(view).size() == 1; }));
	// An empty search drops the filter, leaving the four persons still stored: Bert, Åne, Hannah
	// and Bart.
	ASSERT_EQ(search(screen, view, "").size(), 4u);

	choose(screen, view, "Åne");
	// Exactly one signal is expected, and it carries the relationship key with the chosen person's
	// id. The view then closes by itself.
	EXPECT_EQ(signals.signals, (std::vector<std::pair<ctRegistryKey, int>>{{CT_REGISTRY_KEY_RELATIONSHIP_PERSON, aane}}));
	EXPECT_TRUE(pumpUntil([&] { return screen.viewCount() == 0; }));
}

TEST_F(PickerViewsTest, SearchSurvivesInvalidUtf8AndOverlongTexts)
{
	addSimplePerson("Anna");
	addSimplePerson("Ann <b>&amp;</b>");
	ScreenHarness screen;
	auto* view = relationshipPicker();
	ASSERT_TRUE(screen.push(view));

	// Invalid UTF-8 gives no matches. "ANN\xff" matches nothing even though "ANN" alone would
	// match both names, so the bad byte is not simply dropped.
	view->setSearchText("\xc3\x28\xff");
	EXPECT_TRUE(view->getShownEntries().empty());
	view->setSearchText("ANN\xff");
	EXPECT_TRUE(view->getShownEntries().empty());
	// Names are plain text: markup characters are matched and shown as typed.
	view->setSearchText("<b>&");
	ASSERT_EQ(view->getShownEntries().size(), 1u);
	Elm_Object_Item* row = ScreenHarness::genlistItems(view->getGenlist()).front();
	// The row shows the name markup-escaped: `<` becomes `&lt;` and the stored "&amp;" becomes
	// "&amp;amp;".
	EXPECT_EQ(ScreenHarness::itemText(row, "elm.text"), "Ann &lt;b&gt;&amp;amp;&lt;/b&gt;");

	// A 100000-byte search must come back at most 256 bytes long and still valid UTF-8. No name
	// matches it.
	std::string huge(100000, 'a');
	huge += "\xc3\xa9";
	view->setSearchText(huge.c_str());
	EXPECT_LE(view->getSearchText().size(), 256u);
	EXPECT_TRUE(g_utf8_validate(view->getSearchText().c_str(), -1, nullptr));
	EXPECT_TRUE(view->getShownEntries().empty());
	// A null search text clears the filter, so both persons are listed again.
	view->setSearchText(nullptr);
	EXPECT_EQ(view->getShownEntries().size(), 2u);
}

TEST_F(PickerViewsTest, LinkPickerLeavesOutTheBasePersonRefusesWithNoRoomAndLinksTheChoiceForGood)
{
	int baseContact = 0;
	// The out-parameter gets the id of the contact behind the new person. The final checks use it
	// to see which person each contact ends up in.
	int base = addSimplePerson("Base", &baseContact);
	int otherContact = 0;
	int other = addSimplePerson("Other", &otherContact);
	addSimplePerson("Third");
	// The same link request runs twice: with a limit of 0 and with a limit of 9. The request names
	// Base as the person to link into and hides the create button.
	for (int max : {0, 9}) {
		Request link = request(nullptr, {{"type", "131"}, {"ct_selected_person_id", std::to_string(base)},
			{"ct_max", std::to_string(max)}, {"hide_create_button", "1"}});
		ContactsData data{0, link.get(), nullptr, 0};
		ScreenHarness screen;
		auto* view = static_cast<CtContactPickerView*>(CtDllViewFactory::getInstance()->getCtListViewClass(&data));
		link.reset(); // the picker keeps its own copy
		ASSERT_TRUE(screen.push(view));
		EXPECT_EQ(view->getLaunchType(), CtContactPickerView::kTypeLinkContacts);
		EXPECT_EQ(view->getMaxCount(), max);
		// Base is the person being linked into, so it is left out of the list it picks from.
		EXPECT_EQ(names(view), (std::vector<std::string>{"Other", "Third"}));
		choose(screen, view, "Other");
		// With a limit of 0, the choice is refused. The log names the limit, the screen stays
		// open, and Other is still its own person. With a limit of 9, the view closes after
		// linking.
		if (max == 0) {
			EXPECT_TRUE(pumpUntil([] { return ScreenHarness::logContains("ct_max 0"); }));
			EXPECT_EQ(screen.viewCount(), 1);
			EXPECT_EQ(personOf(otherContact), other);
		} else {
			EXPECT_TRUE(pumpUntil([&] { return screen.viewCount() == 0; }));
		}
	}
	// The link made in the limit-9 round must survive a reopen of the store: both contacts now
	// belong to Base.
	reopenStore();
	EXPECT_EQ(personOf(otherContact), base);
	EXPECT_EQ(personOf(baseContact), base);
}

TEST_F(PickerViewsTest, PickerAnswersTheRequestThatStartedIt)
{
	int anna = addSimplePerson("Anna");
	app_control_h received = nullptr;
	// The handler keeps a clone of the incoming request so the picker can be built from it after
	// the handler returns. The clone is destroyed at the end of the test.
	auto registration = ct::appcontrol::registerAppHandler("org.test.picker", [&](app_control_h request, const auto&) {
		app_control_clone(&received, request);
		return 0;
	});
	Request launch = request(nullptr);
	app_control_set_app_id(launch.get(), "org.test.picker");
	app_control_h reply = nullptr;
	// The reply callback checks that the result is success and clones the answer into `reply`
	// through the data pointer.
	ASSERT_EQ(APP_CONTROL_ERROR_NONE, app_control_send_launch_request(launch.get(),
		[](app_control_h, app_control_h answer, app_control_result_e result, void* data) {
			EXPECT_EQ(result, APP_CONTROL_RESULT_SUCCEEDED);
			app_control_clone(static_cast<app_control_h*>(data), answer);
		},
		&reply));
	// The test expects the handler to have run by the time the launch request returns.
	ASSERT_NE(received, nullptr);
	{
		// This block tears the screen down before the reply is read.
		ScreenHarness screen;
		ContactsData data{0, received, nullptr, 0};
		auto* view = static_cast<CtPersonPickerView*>(CtDllViewFactory::getInstance()->getCtListViewClass(&data));
		ASSERT_TRUE(screen.push(view));
		choose(screen, view, "Anna");
		EXPECT_TRUE(screen.pumpUntil([&] { return reply != nullptr; }));
	}
	ASSERT_NE(reply, nullptr);
	char** selected = nullptr;
	int count = 0;
	// The reply must carry the chosen person's id twice: as a one-element selected array, whose
	// strings and array are freed here, and as the single id extra.
	ASSERT_EQ(0, app_control_get_extra_data_array(reply, APP_CONTROL_DATA_SELECTED, &selected, &count));
	ASSERT_EQ(count, 1);
	EXPECT_EQ(selected[0], std::to_string(anna));
	free(selected[0]);
	free(selected);
	char* id = nullptr;
	ASSERT_EQ(0, app_control_get_extra_data(reply, APP_CONTROL_DATA_ID, &id));
	EXPECT_EQ(take(id).get(), std::to_string(anna));
	app_control_destroy(reply);
	app_control_destroy(received);
}

// Unlinking is DetailFlow's; a person that does not exist gives an empty list, not a crash.
TEST_F(PickerViewsTest, UnlinkListOfAMissingPersonIsEmpty)
{
	ScreenHarness screen;
	// The id 999 names no person, and the unlink list is expected to push and show no rows.
	auto* gone = static_cast<CtUnlinkContactView*>(CtDllViewFactory::getInstance()->getCtListUnlinkContactViewClass(999));
	ASSERT_TRUE(screen.push(gone));
	EXPECT_TRUE(names(gone).empty());
}
