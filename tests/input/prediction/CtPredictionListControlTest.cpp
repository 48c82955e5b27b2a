// The floating list under a plain name entry: its rows, texts, height,
// selection, the back key, and when the form's trigger shows it. A person
// types a name and picks a prediction in CreateFlow.
#include "PredictionTestSupport.h"

#include "CtPredictionListControl.h"
#include "CtPredictionListModel.h"
#include "CtPredictionListTrigger.h"
#include "PointerDriver.h"

#include <functional>
#include <tuple>
#include <set>

using namespace ct::test;

namespace {

const char* const kOneLine = "prediction.1line";
const char* const kTwoLine = "prediction.2line.top";

class CtPredictionListControlTest : public PredictionTest {
protected:
	void TearDown() override
	{
		m_trigger.reset();
		if (m_list && !m_alive.expired())
			m_list->destroy();
		PredictionTest::TearDown();
	}

	CtPredictionListControl* open(const std::string& text)
	{
		auto model = std::make_shared<CtPredictionListModel>(text);
		m_list = new CtPredictionListControl(model, m_entry, onPicked());
		EXPECT_TRUE(m_list->create(m_form, nullptr));
		m_alive = m_list->getWeakPtr();
		m_list->resize();
		m_screen->pumpUntilIdle();
		return m_list;
	}
	bool isOpen() const { return !m_alive.expired(); }
	std::vector<Elm_Object_Item*> rows() const { return ScreenHarness::genlistItems(m_list->getGenlist()); }
	std::string mainText(Elm_Object_Item* item) const
	{
		std::string style = ScreenHarness::itemStyle(item);
		return ScreenHarness::itemText(item, style == kOneLine ? "elm.text.main.left" : "elm.text.main.left.top");
	}

	void makeTrigger(bool isNewContact)
	{
		m_trigger = std::make_unique<CtPredictionListTrigger>(m_form, m_form, isNewContact, onPicked());
	}
	std::function<void(contacts_record_h)> onPicked()
	{
		return [this](contacts_record_h contact) {
			contacts_record_get_int(contact, _contacts_contact.id, &m_selectedContact);
			contacts_record_destroy(contact, true);
		};
	}
	// Types `text` letter by letter without pausing, as the name row reports it.
	void type(const std::string& text)
	{
		for (size_t n = 1; n <= text.size(); ++n) {
			elm_entry_entry_set(m_entry, text.substr(0, n).c_str());
			m_trigger->onNameChanged(m_entry, nullptr, text.substr(0, n));
			m_screen->pumpFrames(1);
		}
	}
	void waitPastPause() { m_screen->pumpFor(CtPredictionListTrigger::kTypingPause + 0.3); }

	CtPredictionListControl* m_list = nullptr;
	std::weak_ptr<app_assist::WControl> m_alive;
	std::unique_ptr<CtPredictionListTrigger> m_trigger;
	int m_selectedContact = 0;
};

TEST_F(CtPredictionListControlTest, RowKindFollowsTheDefaultNumber)
{
	addPerson("Anna Plain");
	addPerson("Anna Number", "+1 555 0101");
	focusEntry("Anna");
	open("Anna");
	std::set<std::string> seen;
	for (Elm_Object_Item* item : rows())
		seen.insert(ScreenHarness::itemStyle(item) + " " + mainText(item).substr(mainText(item).rfind(' ') + 1) + " "
			+ ScreenHarness::itemText(item, "elm.text.sub.left.bottom"));
	EXPECT_EQ((std::set<std::string>{std::string(kOneLine) + " Plain ", std::string(kTwoLine) + " Number +1 555 0101"}), seen);
}

// At most ten rows; the list is three two-line rows high (the persons have
// numbers) and lies under the field.
TEST_F(CtPredictionListControlTest, AtMostTenRowsInAListThreeRowsHighBelowTheField)
{
	for (int i = 0; i < 25; ++i)
		addPerson(("Anna " + std::to_string(i)).c_str(), "+1 555 0100");
	focusEntry("Anna");
	open("Anna");
	EXPECT_EQ(10u, rows().size());
	EXPECT_EQ(3 * 144 + 4, m_list->getUnscaledHeight());
	m_list->resize(); // with the scale the toolkit settled on
	int ex, ey, ew, eh, x, y, w, h;
	evas_object_geometry_get(m_entry, &ex, &ey, &ew, &eh);
	evas_object_geometry_get(m_list->getEvasObj(), &x, &y, &w, &h);
	EXPECT_TRUE(y == ey + eh && x > ex && x + w < ex + ew) << x << "," << y << " " << w << "x" << h;
}

// Only a match at a word's start is highlighted; markup in the name stays escaped.
TEST_F(CtPredictionListControlTest, HighlightKeepsMarkupOfTheNameEscaped)
{
	const std::tuple<const char*, std::string, const char*> cases[] = {{"Maria Annabel", "anna", "Maria <color=#"},
		{"Joanna", "anna", nullptr}, {"Ann <b>Lee</b>", "lee", nullptr}, {"Ann <b>Lee</b>", "<b>", "Ann <color="},
		{"Ann & Co", "co", "Ann &amp; <color="}, {"Zoë Ørsted", "ørs", "Zo&euml; <color="}, {"Zoë", "", nullptr}};
	for (const auto& [name, search, start] : cases) {
		std::string text = CtPredictionListControl::getSearchHighlightName(name, search);
		EXPECT_EQ(start != nullptr, text.find("<color=") != std::string::npos) << name << " / " << search << ": " << text;
		EXPECT_TRUE(!start || text.rfind(start, 0) == 0) << text;
		EXPECT_EQ(std::string::npos, text.find("<b>")) << text;
	}
	EXPECT_EQ("", CtPredictionListControl::getSearchHighlightName(nullptr, "a"));
	addPerson("Joanna");
	focusEntry("anna");
	open("anna");
	ASSERT_EQ(1u, rows().size()) << "a middle-of-word match is still listed";
	EXPECT_EQ("Joanna", mainText(rows()[0]));
}

// A person deleted meanwhile hands over nothing; the back key chooses
// nothing. The list closes in both cases (a person picks a row in CreateFlow).
TEST_F(CtPredictionListControlTest, ARowOfADeletedPersonOrTheBackKeyChoosesNothingAndCloses)
{
	for (bool deleted : {true, false}) {
		SCOPED_TRACE(deleted ? "deleted" : "back key");
		const char* name = deleted ? "Anna Gone" : "Anna Back";
		int person = addPerson(name, "+1 555 0101");
		focusEntry(name);
		open(name);
		ASSERT_EQ(1u, rows().size());
		if (deleted) {
			ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_person._uri, person));
			ScreenHarness::selectItem(rows()[0]);
		} else
			m_screen->sendBackKey();
		m_screen->pumpFrames(2);
		EXPECT_EQ(0, m_selectedContact);
		EXPECT_FALSE(isOpen());
	}
}

TEST_F(CtPredictionListControlTest, ExistingContactUnfocusedEntryOrBlankNameShowsNothing)
{
	addPerson("Anna One");
	makeTrigger(false);
	focusEntry();
	type("Anna");
	waitPastPause();
	EXPECT_TRUE(m_trigger->getLoadCount() == 0 && !m_trigger->getPredictionList()) << "an existing contact never gets predictions";
	makeTrigger(true);
	elm_object_focus_set(m_entry, EINA_FALSE);
	m_trigger->onNameChanged(m_entry, nullptr, "Anna");
	waitPastPause();
	EXPECT_EQ(nullptr, m_trigger->getPredictionList());
	focusEntry();
	type("Anna");
	waitPastPause();
	ASSERT_NE(nullptr, m_trigger->getPredictionList());
	m_trigger->onNameChanged(m_entry, nullptr, "   ");
	waitPastPause();
	EXPECT_EQ(nullptr, m_trigger->getPredictionList()) << "a blank name closes the list";
}

// The list goes, or never comes, when the name field goes during the
// typing pause or a tap lands in the form.
TEST_F(CtPredictionListControlTest, ATapInTheFormOrTheFieldGoingClosesTheList)
{
	addPerson("Anna One");
	// The field goes last: the other case taps it.
	for (bool deleteEntry : { false, true }) {
		SCOPED_TRACE(deleteEntry ? "field deleted during the pause" : "tap in the form");
		makeTrigger(true);
		focusEntry();
		type("Anna");
		if (deleteEntry) {
			evas_object_del(m_entry);
			m_entry = nullptr;
			waitPastPause();
			EXPECT_EQ(nullptr, m_trigger->getPredictionList());
			continue;
		}
		waitPastPause();
		ASSERT_NE(nullptr, m_trigger->getPredictionList());
		int x, y, w, h;
		evas_object_geometry_get(m_entry, &x, &y, &w, &h);
		PointerDriver(m_screen->win()).tap(x + w / 2, y + h / 2);
		m_screen->pumpFrames(2);
		EXPECT_EQ(nullptr, m_trigger->getPredictionList());
	}
}

} // namespace
