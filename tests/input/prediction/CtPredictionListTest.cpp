// What the prediction list offers for a typed name (no person on a SIM
// card, literal matching of any text a person can type or paste) and the
// floating list under a plain name entry: its rows, texts, height,
// selection, the back key, and when the form's trigger shows it. A person
// types a name and picks a prediction in CreateFlow.
#include "../../data/detail/DetailTestStore.h"

#include "CtPredictionListControl.h"
#include "CtPredictionListModel.h"
#include "CtPredictionListTrigger.h"
#include "CtView.h"
#include "PointerDriver.h"
#include "ScreenHarness.h"
#include "WView.h"

#include <Elementary.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace ct::test;

namespace {

const char* const kOneLine = "prediction.1line";
const char* const kTwoLine = "prediction.2line.top";
using Model = CtPredictionListModel;

// A screen holding one name entry at its top, standing in for the edit form.
class FormView : public app_assist::WView {
public:
	Evas_Object* form = nullptr;
	Evas_Object* entry = nullptr;

protected:
	Evas_Object* onCreate(Evas_Object* parent, void*) override
	{
		form = elm_box_add(parent);
		elm_box_align_set(form, 0.5, 0.0);
		evas_object_size_hint_weight_set(form, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
		entry = elm_entry_add(form);
		elm_entry_single_line_set(entry, EINA_TRUE);
		elm_object_part_text_set(entry, "elm.guide", "Name");
		evas_object_size_hint_weight_set(entry, EVAS_HINT_EXPAND, 0);
		evas_object_size_hint_align_set(entry, EVAS_HINT_FILL, 0);
		evas_object_size_hint_min_set(entry, 0, 80);
		elm_box_pack_end(form, entry);
		evas_object_show(entry);
		Evas_Object* rest = evas_object_rectangle_add(evas_object_evas_get(form));
		evas_object_color_set(rest, 0, 0, 0, 0);
		evas_object_size_hint_weight_set(rest, EVAS_HINT_EXPAND, EVAS_HINT_EXPAND);
		elm_box_pack_end(form, rest);
		evas_object_show(rest);
		return form;
	}
};

class PredictionTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_connect());
		m_screen = std::make_unique<ScreenHarness>(360, 640);
		CtView::changeLanguage("en_US.UTF-8");
		auto* view = new FormView;
		ASSERT_TRUE(m_screen->push(view));
		m_form = view->form;
		m_entry = view->entry;
	}
	void TearDown() override
	{
		m_screen.reset();
		contacts_disconnect();
	}

	// A phone person with `name` as first name and, when given, a default number.
	static int addPerson(const char* name, const char* defaultNumber = nullptr, int addressbookId = 0)
	{
		contacts_record_h contact = newContact(addressbookId, name);
		if (defaultNumber) {
			contacts_record_h other = addChild(contact, _contacts_contact.number, _contacts_number._uri);
			contacts_record_set_str(other, _contacts_number.number, "999");
			contacts_record_h number = addChild(contact, _contacts_contact.number, _contacts_number._uri);
			contacts_record_set_str(number, _contacts_number.number, defaultNumber);
			contacts_record_set_bool(number, _contacts_number.is_default, true);
		}
		return store(contact);
	}

	void focusEntry(const char* text = "")
	{
		elm_object_focus_set(m_entry, EINA_TRUE);
		elm_entry_entry_set(m_entry, text);
		m_screen->pumpFrames(2);
	}

	TempDataDir m_dir;
	std::unique_ptr<ScreenHarness> m_screen;
	Evas_Object* m_form = nullptr;
	Evas_Object* m_entry = nullptr;
};

std::set<std::string> namesOf(const Model& model)
{
	std::set<std::string> names;
	for (const auto& p : model.getPredictionList())
		names.insert(p.name);
	return names;
}

using CtPredictionListModelTest = PredictionTest;

// Persons on a SIM card take no room among the ten: the first ten others
// come in the store's order with their numbers, however many pages of SIM
// persons lie between them.
TEST_F(CtPredictionListModelTest, SimPersonsAreLeftOut)
{
	int sim = addAddressbook(CONTACTS_SIM2_ADDRESS_BOOK_NAME, 0, 0, CONTACTS_SIM2_PROVIDER_NAME);
	std::vector<std::string> expected;
	for (int i = 0; i < 60; ++i) {
		std::string n = std::to_string(i);
		bool onPhone = i % 4 == 3;
		addPerson(((onPhone ? "Phone Anna " : "Sim Anna ") + n).c_str(), ("555 " + n).c_str(), onPhone ? 0 : sim);
		if (onPhone && expected.size() < static_cast<size_t>(Model::kMaxPredictions))
			expected.push_back("Phone Anna " + n + "/555 " + n);
	}
	std::vector<std::string> offered;
	Model model("Anna");
	for (const auto& p : model.getPredictionList())
		offered.push_back(p.name + "/" + p.number);
	EXPECT_EQ(expected, offered);
}

// A person of a phone contact and a SIM contact is offered when the contact
// that names it is the phone one, with that contact's default number.
TEST_F(CtPredictionListModelTest, LinkedPersonsAreJudgedByTheContactThatNamesThem)
{
	int sim = addAddressbook(CONTACTS_SIM1_ADDRESS_BOOK_NAME, 0, 0, CONTACTS_SIM1_PROVIDER_NAME);
	struct Linked {
		const char* name;
		bool namedByPhone;
	};
	for (Linked linked : { Linked{ "Phone-named Anna", true }, Linked{ "Sim-named Anna", false } }) {
		int phone = addPerson(linked.name, "010 1234");
		int onSim = addPerson(linked.name, nullptr, sim);
		int person = personOf(phone);
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(person, personOf(onSim)));
		ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NAME_CONTACT,
			person, linked.namedByPhone ? phone : onSim));
	}
	Model model("Anna");
	ASSERT_EQ(std::set<std::string>({ "Phone-named Anna" }), namesOf(model));
	EXPECT_EQ("010 1234", model.getPredictionList().front().number);

	// Two phone contacts named by the second, then apart again: each row
	// carries the number of the contact that names it.
	int first = addPerson("Duo Bea", "010 1111");
	int second = addPerson("Duo Bea", "020 2222");
	int person = personOf(first);
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_link_person(person, personOf(second)));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_set_default_property(CONTACTS_PERSON_PROPERTY_NAME_CONTACT, person, second));
	auto numbersOf = [](const Model& m) {
		std::multiset<std::string> numbers;
		for (const auto& p : m.getPredictionList())
			numbers.insert(p.number);
		return numbers;
	};
	EXPECT_EQ(std::multiset<std::string>({ "020 2222" }), numbersOf(Model("Duo")));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_person_unlink_contact(person, second, nullptr));
	EXPECT_EQ(std::multiset<std::string>({ "010 1111", "020 2222" }), numbersOf(Model("Duo")));
}

// Texts a person may type or paste are matched as they are: no wildcards,
// no SQL, nothing past a NUL, and bad bytes match nothing.
TEST_F(CtPredictionListModelTest, TypedTextIsMatchedLiterally)
{
	for (const char* name : { "Ann_Lee", "AnnxLee", "100% Sure", "1000 Sure", "O'Neil", "Back\\slash", "Zoë Dean",
			 "Two  Blanks" })
		addPerson(name);
	struct Case {
		std::string text;
		std::set<std::string> expected;
	};
	const Case cases[] = { { "n_L", { "Ann_Lee" } }, { "0%", { "100% Sure" } }, { "%", { "100% Sure" } },
		{ "_", { "Ann_Lee" } }, { "'", { "O'Neil" } }, { "O'Neil'; DROP TABLE persons; --", {} },
		{ "\\", { "Back\\slash" } }, { std::string("Zo\0xyz", 6), { "Zoë Dean" } }, { std::string("Zo\xff\xfe"), {} },
		{ "  ", { "Two  Blanks" } }, { std::string(50 * 1024, 'A'), {} } };
	for (const Case& c : cases)
		EXPECT_EQ(c.expected, namesOf(Model(c.text))) << c.text.substr(0, 40);
	EXPECT_EQ(2, Model("Sure").getCount()) << "the store survived every text";
}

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
