// What the prediction list offers for a typed name: no person on a SIM
// card, and literal matching of any text a person can type or paste (the
// list's own tests cover the rest through its rows).
#include "PredictionTestSupport.h"

#include "CtPredictionListModel.h"

#include <set>
#include <string>
#include <vector>

using namespace ct::test;

namespace {

using Model = CtPredictionListModel;

std::set<std::string> namesOf(const Model& model)
{
	std::set<std::string> names;
	for (const auto& p : model.getPredictionList())
		names.insert(p.name);
	return names;
}

class CtPredictionListModelTest : public PredictionTest {};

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

} // namespace
