// The contact form's rules without its widgets: which rows a form is made of,
// where an added row goes, what the add-field popup offers, and the empty
// and changed tests behind the Save button and the leave question.
#include "CtInputFormModel.h"

#include <gtest/gtest.h>

namespace {

using Model = CtInputFormModel;
using Kinds = std::vector<Model::Kind>;

// Counts each kind once per occurrence, so { NUMBER, NUMBER } leaves two number rows counted.
Model withRows(const Kinds& kinds)
{
	Model model;
	for (Model::Kind kind : kinds)
		model.rowAdded(kind);
	return model;
}

// isNew, easySignUpStorage, easySignUpFeature, hasName, hasStatus, hasRingtone, storageShown
using F = Model::Facts;

} // namespace

// Facts is brace-initialised in the order listed above, and the facts left out are false. For
// example, BASIC_INFO on a new contact of the easy-sign-up storage is not listed with F{ true,
// true }, and is listed once the fourth fact, hasName, is true. GROUPS is listed for an existing
// contact but not for a new one, and not in the easy-sign-up storage either.
TEST(CtInputFormModelTest, AFormListsTheRowsItsContactAndStorageCallFor)
{
	struct Case {
		Model::Kind kind;
		Model::Facts facts;
		bool listed;
	} cases[] = {
		{ Model::BASIC_INFO, F{ true, true }, false }, { Model::BASIC_INFO, F{ true, true, false, true }, true },
		{ Model::STATUS, F{ true, true, true, true, true }, true }, { Model::STATUS, F{ true, false, true, true, true }, false },
		{ Model::RINGTONE, F{ false, false, false, false, false, true }, true },
		{ Model::RINGTONE, F{ false, true, false, false, false, true }, false }, { Model::GROUPS, F{ true }, false },
		{ Model::GROUPS, F{ false }, true }, { Model::GROUPS, F{ false, true }, false },
		{ Model::ADDRESSBOOK, F{ true }, false }, { Model::ADDRESSBOOK, F{ true, false, false, false, false, false, true }, true },
		{ Model::ADDRESSBOOK, F{ false }, true }, { Model::IMPORTANT_FIELDS, F{ false, true }, false },
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.listed, Model::listsRow(c.kind, c.facts)) << &c - cases;

	// An empty number row is added with zero numbers on a new contact, but not with one number,
	// nor on an existing contact.
	EXPECT_TRUE(Model::addsEmptyNumber(0, F{ true }));
	EXPECT_FALSE(Model::addsEmptyNumber(1, F{ true }) || Model::addsEmptyNumber(0, F{ false }));
	// The threshold is strict: exactly kTwoStepRecords lists in one step, one more lists in two,
	// and a new contact never does.
	EXPECT_FALSE(Model::listsInTwoSteps(Model::kTwoStepRecords, F{ false }));
	EXPECT_TRUE(Model::listsInTwoSteps(Model::kTwoStepRecords + 1, F{ false }));
	EXPECT_FALSE(Model::listsInTwoSteps(Model::kTwoStepRecords + 1, F{ true }));

	// Power saving moves only a new contact of an account storage to the phone.
	EXPECT_TRUE(Model::movesToPhoneStorage(true, true, true, 3, false));
	// Each call flips one argument of the passing call above: a false among the first three, a 0
	// fourth or a true fifth each gives false.
	EXPECT_FALSE(Model::movesToPhoneStorage(false, true, true, 3, false) || Model::movesToPhoneStorage(true, false, true, 3, false)
		|| Model::movesToPhoneStorage(true, true, false, 3, false) || Model::movesToPhoneStorage(true, true, true, 0, false)
		|| Model::movesToPhoneStorage(true, true, true, 3, true));
}

TEST(CtInputFormModelTest, AddedRowsGoAfterTheirKindOrTheNearestAboveAndThePopupOffersWhatIsNotShown)
{
	struct Case {
		Kinds shown;
		Model::Kind added, after;
	} cases[] = {
		{ { Model::BASIC_INFO, Model::NUMBER, Model::IMPORTANT_FIELDS }, Model::NUMBER, Model::NUMBER },
		{ { Model::BASIC_INFO, Model::NUMBER, Model::IMPORTANT_FIELDS }, Model::EMAIL, Model::NUMBER },
		{ { Model::BASIC_INFO, Model::NUMBER, Model::EMAIL }, Model::ADDRESS, Model::EMAIL },
		{ { Model::BASIC_INFO, Model::IMPORTANT_FIELDS }, Model::RINGTONE, Model::BASIC_INFO },
		{ { Model::NUMBER, Model::ADDRESSBOOK }, Model::BASIC_INFO, Model::KIND_COUNT },
		{ { Model::IMPORTANT_FIELDS }, Model::EMAIL, Model::KIND_COUNT },
		{ { Model::BASIC_INFO, Model::GROUPS, Model::IMPORTANT_FIELDS }, Model::ADDRESSBOOK, Model::GROUPS },
	};
	// KIND_COUNT means no shown kind lies above the added one. For example, BASIC_INFO added to a
	// form of NUMBER and ADDRESSBOOK has nothing to follow.
	for (const Case& c : cases)
		EXPECT_EQ(c.after, withRows(c.shown).insertAfter(c.added)) << &c - cases;

	// Traces the count: two numbers, then one after the first removal. The next two removals leave
	// zero, not minus one, so insertAfter falls back to BASIC_INFO, and a single add makes the row
	// shown again.
	Model model = withRows({ Model::BASIC_INFO, Model::NUMBER, Model::NUMBER });
	model.rowRemoved(Model::NUMBER);
	EXPECT_TRUE(model.hasRow(Model::NUMBER)) << "one number is left";
	model.rowRemoved(Model::NUMBER);
	model.rowRemoved(Model::NUMBER);
	EXPECT_EQ(Model::BASIC_INFO, model.insertAfter(Model::NUMBER));
	model.rowAdded(Model::NUMBER);
	EXPECT_TRUE(model.hasRow(Model::NUMBER)) << "a removal below none counts nothing";
	EXPECT_FALSE(withRows({ Model::NOTE }).canAdd(Model::NOTE)) << "one note";

	// The add-field popup offers what the form does not show yet.
	using Entries = std::vector<int>;
	// Entry numbers of the popup offers, compared as ints. A NUMBER, ADDRESS, WEBSITE, MESSENGER,
	// EVENT and RELATIONSHIP form still gets all eleven. GROUPS with ADDRESSBOOK drop 1 and 2,
	// RINGTONE drops 11, and all three name parts drop 3, 8 and 9.
	const Entries all = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
	struct Shown {
		Kinds shown;
		Model::NameParts parts;
		Entries offered;
	} forms[] = {
		{ { Model::BASIC_INFO, Model::NUMBER, Model::ADDRESS, Model::WEBSITE, Model::MESSENGER, Model::EVENT,
			  Model::RELATIONSHIP }, {}, all },
		{ { Model::BASIC_INFO, Model::GROUPS, Model::ADDRESSBOOK }, {}, { 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
		{ { Model::RINGTONE }, {}, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
		{ {}, { true, true, true }, { 1, 2, 4, 5, 6, 7, 10, 11 } },
	};
	for (const Shown& f : forms) {
		Entries offered;
		for (const Model::Offer& offer : withRows(f.shown).moreOffers(f.parts, false)) {
			offered.push_back(offer.entry);
			EXPECT_FALSE(offer.disabled) << offer.entry;
		}
		EXPECT_EQ(f.offered, offered) << &f - forms;
	}
	// With the last argument true, all eleven entries are still offered, and only the ringtone
	// entry is disabled.
	std::vector<Model::Offer> saving = withRows({}).moreOffers({}, true);
	ASSERT_EQ(all.size(), saving.size());
	for (const Model::Offer& offer : saving)
		EXPECT_EQ(offer.entry == Model::MORE_RINGTONE, offer.disabled) << "power saving: " << offer.entry;
	// Each of these entries adds a real row kind, never the KIND_COUNT sentinel.
	for (auto entry : { Model::MORE_ADDRESS, Model::MORE_WEBSITE, Model::MORE_MESSENGER, Model::MORE_RELATIONSHIP })
		EXPECT_NE(Model::KIND_COUNT, Model::kindAddedBy(entry)) << entry;
}

TEST(CtInputFormModelTest, SaveNeedsSomethingEnteredAndAChangeIsWhatDiffersFromTheLoadedContact)
{
	using Row = Model::RowState;
	// RowState is brace-initialised with three flags per row, as the names of these five constants
	// show.
	const Row empty{ true, false, false }, typed{ false, true, false }, cleared{ true, true, false };
	const Row prefilled{ false, false, true }, prefilledCleared{ true, true, true };
	struct Case {
		const char* name;
		Kinds shown;
		std::vector<Row> rows;
		bool sharing, picture;
		bool isEmpty, hasInput, changed;
	} cases[] = {
		{ "untouched new contact", { Model::NUMBER }, { empty, empty }, false, false, true, false, false },
		{ "a typed number", { Model::NUMBER }, { empty, typed }, false, false, false, true, true },
		{ "a number typed and erased", { Model::NUMBER }, { cleared }, false, false, true, false, true },
		{ "a number handed in", { Model::NUMBER }, { prefilled }, false, false, false, true, true },
		{ "a number handed in and erased", { Model::NUMBER }, { prefilledCleared }, false, false, true, false, false },
		{ "a picture alone", { Model::NUMBER }, { empty }, false, true, true, true, false },
		{ "an event", { Model::EVENT }, { empty }, false, false, true, true, false },
		{ "a ringtone", { Model::RINGTONE }, { empty }, false, false, true, true, false },
		{ "profile-sharing storage", { Model::NUMBER }, { empty }, true, false, false, true, false },
		{ "profile-sharing storage without rows", {}, {}, true, false, true, false, false },
	};
	// isEmpty decides Save and isChanged the leave question. A cleared row is empty yet changed,
	// while a prefilled row then cleared is neither. A picture, event or ringtone counts as input
	// without making the form non-empty. A profile-sharing storage is non-empty as soon as it has
	// a row.
	for (const Case& c : cases) {
		Model model = withRows(c.shown);
		EXPECT_EQ(c.isEmpty, model.isEmpty(c.rows, c.sharing)) << c.name;
		EXPECT_EQ(c.hasInput, model.hasInput(c.rows, c.sharing, c.picture)) << c.name;
		EXPECT_EQ(c.changed, model.isChanged(c.rows)) << c.name;
	}
	// A picture change alone counts as changed, even with no rows.
	EXPECT_TRUE([] { Model picture; picture.pictureChanged(); return picture.isChanged({}); }()) << "a new picture";

	// What a deleted row or name part held is a change, but for a number the launcher filled in.
	struct Deleted {
		Model::Kind kind;
		bool held, prefilled, changed;
	} deleted[] = { { Model::NUMBER, true, false, true }, { Model::NUMBER, false, false, false },
		{ Model::NUMBER, true, true, false }, { Model::EMAIL, true, true, true }, { Model::BASIC_INFO, true, false, true } };
	for (const Deleted& d : deleted) {
		Model model;
		// Each case starts from a fresh model and is checked with one empty row. Only a held,
		// prefilled NUMBER deletion counts as no change, while the same deletion on EMAIL does
		// count.
		model.valueDeleted(d.kind, d.held, d.prefilled);
		EXPECT_EQ(d.changed, model.isChanged({ empty })) << &d - deleted;
	}
}
