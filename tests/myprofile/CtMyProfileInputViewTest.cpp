// The profile editor: a save that fails in the store keeping the form and
// what was typed, and callers' gadgets. Its title, Back, the
// status, a picture put in a free place and the rows the wizard adds are
// walked in MyProfileFlow; removing a picture is the profile data's.
#include "../sharing/SharingScreenTest.h"

#include "CtCommonTextUtil.h"
#include "CtInputViewBasicInfoItem.h"
#include "CtMyProfileInputData.h"
#include "CtMyProfileInputView.h"
#include "SqliteFaultInjector.h"
#include "UiGadget.h"

using namespace ct::test;

namespace {

// The stored profile's first name, read as a new editor would.
std::string storedFirstName()
{
	CtMyProfileInputData stored;
	const char* first = stored.getFirstName();
	return first ? first : "";
}

} // namespace

class CtMyProfileInputViewTest : public SharingScreenTest {
protected:
	CtMyProfileInputView* show(CtMyProfileInputView* view)
	{
		EXPECT_TRUE(m_screen->push(view));
		m_screen->pumpUntilIdle();
		return view;
	}
	CtMyProfileInputView* showEditor() { return show(new CtMyProfileInputView(nullptr, nullptr)); }

	static Evas_Object* nameEntry(CtMyProfileInputView* view)
	{
		auto rows = ScreenHarness::rowsOf<CtInputViewBasicInfoItem>(view->getGenlist());
		return rows.empty() ? nullptr : rows[0]->getFieldEntry(CtInputViewBasicInfoItem::NAME);
	}
	void type(Evas_Object* entry, const char* text)
	{
		elm_entry_entry_insert(entry, ctCommonUtf8ToMarkup(text).c_str());
		m_screen->pumpUntilIdle();
	}
};

TEST_F(CtMyProfileInputViewTest, FailedSaveKeepsTheFormAndTheTypedText)
{
	for (auto [stored, signal] : {std::pair{false, CT_REGISTRY_KEY_CONTACT_DATA_CHANGED}, {true, CT_REGISTRY_KEY_PROFILE_SAVED}}) {
		SCOPED_TRACE(stored ? "update" : "insert");
		removeProfiles();
		preference_remove_all();
		ScreenHarness::clearNotices();
		if (stored)
			storeProfile(newProfile("Ann"));
		CtMyProfileInputView* view = showEditor();
		Evas_Object* entry = nameEntry(view);
		elm_entry_cursor_end_set(entry);
		type(entry, stored ? "e" : "Bo");
		const std::string typed = stored ? "Anne" : "Bo";
		SignalRecorder signals;

		{
			ct::db::ScopedWriteFailure full(1);
			EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
			m_screen->pumpUntilIdle();
		}
		EXPECT_EQ((std::vector<std::string>{"Not enough storage space."}), ScreenHarness::notices());
		EXPECT_EQ(typed + "|" + (stored ? "Ann" : ""), CtInputViewGenlistItem::getEntryUtf8(nameEntry(view)) + "|" + storedFirstName());
		EXPECT_TRUE(m_screen->viewCount() == 1 && signals.signals.empty());
		EXPECT_FALSE(ScreenHarness::isDisabled(m_screen->findButton("Cancel")));

		EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
		m_screen->pumpUntilIdle();
		EXPECT_EQ(typed, storedFirstName());
		EXPECT_EQ((std::vector<int>{0, 1, 1}), (std::vector<int>{m_screen->viewCount(), profileCount(), signals.count(signal)}));
		bool hasInfo = false;
		EXPECT_TRUE(preference_get_boolean("has_myprofile_info", &hasInfo) == 0 && hasInfo);
	}
}

// Another application's gadget is ended after a save and keeps its screen
// until the gadget goes; the contacts application's own gadget just pops.
TEST_F(CtMyProfileInputViewTest, AGadgetOfAnotherApplicationIsEndedAfterTheSaveAndThePopRefused)
{
	for (const char* caller : {"org.velmora.settings", "contacts-details"}) {
		SCOPED_TRACE(caller);
		const bool other = strcmp(caller, "contacts-details") != 0;
		removeProfiles();
		ct::ug::UiGadget gadget("myprofile-edit");
		CtLaunchRequest launch{gadget.handle(), nullptr, caller};
		CtMyProfileInputView* view = show(new CtMyProfileInputView(nullptr, &launch));
		type(nameEntry(view), "Bo");
		EXPECT_TRUE(ScreenHarness::click(view->getDoneButton()));
		m_screen->pumpUntilIdle();
		EXPECT_EQ("Bo", storedFirstName());
		EXPECT_EQ(other, gadget.isDestroyRequested());
		EXPECT_EQ(other ? 1 : 0, m_screen->viewCount());
		if (!other)
			continue;
		// Back before the gadget goes ends it again, and the screen stays.
		m_screen->sendBackKey();
		m_screen->pumpUntilIdle();
		EXPECT_EQ(1, m_screen->viewCount());
		EXPECT_EQ("Bo", storedFirstName());
		view->destroy();
		m_screen->pumpUntilIdle();
	}
}
