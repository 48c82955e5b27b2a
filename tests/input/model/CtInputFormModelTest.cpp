// The contact form's rules without its widgets: which rows a form is made of,
// where an added row goes, what the add-field popup offers, and the empty
// and changed tests behind the Save button and the leave question.
#include "CtInputFormModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Model = CtInputFormModel;
using Kinds = std::vector<Model::Kind>;

Model withRows(const Kinds& kinds)
{
	Model model;
	for (Model::Kind kind : kinds)
		model.rowAdded(kind);
	return model;
}

Model::Facts facts(bool isNew, bool easySignUp = false)
{
	Model::Facts f;
	f.isNew = isNew;
	f.easySignUpStorage = easySignUp;
	return f;
}

} // namespace

TEST(CtInputFormModelTest, AFormListsTheRowsItsContactAndStorageCallFor)
{
	Model::Facts named = facts(true, true);
	named.hasName = true;
	Model::Facts status = named;
	status.easySignUpFeature = true;
	status.hasStatus = true;
	Model::Facts ringtone = facts(false);
	ringtone.hasRingtone = true;
	Model::Facts asked = facts(true);
	asked.storageShown = true;
	struct Case {
		const char* name;
		Model::Kind kind;
		Model::Facts facts;
		bool listed;
	} cases[] = {
		{ "basic info", Model::BASIC_INFO, facts(true), true },
		{ "basic info, easy sign-up without a name", Model::BASIC_INFO, facts(true, true), false },
		{ "basic info, easy sign-up with a name", Model::BASIC_INFO, named, true },
		{ "status without the feature", Model::STATUS, named, false },
		{ "status", Model::STATUS, status, true },
		{ "status of another storage", Model::STATUS, [&] { Model::Facts f = status; f.easySignUpStorage = false; return f; }(), false },
		{ "numbers", Model::NUMBER, facts(true, true), true },
		{ "no ringtone", Model::RINGTONE, facts(false), false },
		{ "ringtone", Model::RINGTONE, ringtone, true },
		{ "ringtone, easy sign-up", Model::RINGTONE, [&] { Model::Facts f = ringtone; f.easySignUpStorage = true; return f; }(), false },
		{ "groups, new", Model::GROUPS, facts(true), false },
		{ "groups, stored", Model::GROUPS, facts(false), true },
		{ "groups, stored easy sign-up", Model::GROUPS, facts(false, true), false },
		{ "storage, new", Model::ADDRESSBOOK, facts(true), false },
		{ "storage, new, asked for", Model::ADDRESSBOOK, asked, true },
		{ "storage, stored", Model::ADDRESSBOOK, facts(false), true },
		{ "add buttons", Model::IMPORTANT_FIELDS, facts(false), true },
		{ "add buttons, easy sign-up", Model::IMPORTANT_FIELDS, facts(false, true), false },
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.listed, Model::listsRow(c.kind, c.facts)) << c.name;

	EXPECT_TRUE(Model::addsEmptyNumber(0, facts(true)));
	EXPECT_FALSE(Model::addsEmptyNumber(1, facts(true)));
	EXPECT_FALSE(Model::addsEmptyNumber(0, facts(false)));
	EXPECT_FALSE(Model::listsInTwoSteps(Model::kTwoStepRecords, facts(false)));
	EXPECT_TRUE(Model::listsInTwoSteps(Model::kTwoStepRecords + 1, facts(false)));
	EXPECT_FALSE(Model::listsInTwoSteps(Model::kTwoStepRecords + 1, facts(true)));
}

TEST(CtInputFormModelTest, PowerSavingMovesOnlyANewContactOfAnAccountStorageToThePhone)
{
	struct Case {
		bool powerSaving, isNew, hasName;
		int storage;
		bool sim, moves;
	} cases[] = {
		{ true, true, true, 3, false, true },
		{ false, true, true, 3, false, false },
		{ true, false, true, 3, false, false },
		{ true, true, false, 3, false, false },
		{ true, true, true, 0, false, false },
		{ true, true, true, 3, true, false },
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.moves, Model::movesToPhoneStorage(c.powerSaving, c.isNew, c.hasName, c.storage, c.sim))
				<< c.powerSaving << c.isNew << c.hasName << c.storage << c.sim;
}

TEST(CtInputFormModelTest, AnAddedRowGoesAfterTheLastRowOfItsKindOrOfTheNearestKindAbove)
{
	struct Case {
		Kinds shown;
		Model::Kind added;
		Model::Kind after;
	} cases[] = {
		{ { Model::BASIC_INFO, Model::NUMBER, Model::IMPORTANT_FIELDS }, Model::NUMBER, Model::NUMBER },
		{ { Model::BASIC_INFO, Model::NUMBER, Model::IMPORTANT_FIELDS }, Model::EMAIL, Model::NUMBER },
		{ { Model::BASIC_INFO, Model::NUMBER, Model::EMAIL, Model::IMPORTANT_FIELDS }, Model::ADDRESS, Model::EMAIL },
		{ { Model::BASIC_INFO, Model::IMPORTANT_FIELDS }, Model::RINGTONE, Model::BASIC_INFO },
		{ { Model::BASIC_INFO, Model::STATUS }, Model::NUMBER, Model::STATUS },
		{ { Model::NUMBER, Model::ADDRESSBOOK }, Model::BASIC_INFO, Model::KIND_COUNT },
		{ { Model::IMPORTANT_FIELDS }, Model::EMAIL, Model::KIND_COUNT },
		{ { Model::BASIC_INFO, Model::GROUPS, Model::IMPORTANT_FIELDS }, Model::ADDRESSBOOK, Model::GROUPS },
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.after, withRows(c.shown).insertAfter(c.added)) << c.added;

	Model model = withRows({ Model::BASIC_INFO, Model::NUMBER, Model::NUMBER });
	model.rowRemoved(Model::NUMBER);
	EXPECT_TRUE(model.hasRow(Model::NUMBER)) << "one number is left";
	model.rowRemoved(Model::NUMBER);
	model.rowRemoved(Model::NUMBER);
	EXPECT_FALSE(model.hasRow(Model::NUMBER));
	EXPECT_EQ(Model::BASIC_INFO, model.insertAfter(Model::NUMBER));
	model.rowAdded(Model::NUMBER);
	EXPECT_TRUE(model.hasRow(Model::NUMBER)) << "a removal below none counts nothing";
}

TEST(CtInputFormModelTest, TheAddFieldPopupOffersWhatTheFormDoesNotShowYet)
{
	using Entries = std::vector<int>;
	const Entries all = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 };
	Model::NameParts none;
	Model::NameParts nameParts;
	nameParts.organisation = nameParts.nickname = nameParts.phonetic = true;
	Model::NameParts nickname;
	nickname.nickname = true;
	struct Case {
		const char* name;
		Kinds shown;
		Model::NameParts parts;
		Entries offered;
	} cases[] = {
		{ "new contact", { Model::BASIC_INFO, Model::NUMBER }, none, all },
		{ "stored contact", { Model::BASIC_INFO, Model::GROUPS, Model::ADDRESSBOOK }, none, { 3, 4, 5, 6, 7, 8, 9, 10, 11 } },
		{ "with a ringtone", { Model::RINGTONE }, none, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
		{ "name parts open", {}, nameParts, { 1, 2, 4, 5, 6, 7, 10, 11 } },
		{ "nickname open", {}, nickname, { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11 } },
		{ "repeatable rows shown", { Model::ADDRESS, Model::WEBSITE, Model::MESSENGER, Model::EVENT, Model::RELATIONSHIP },
			none, all },
	};
	for (const Case& c : cases) {
		Entries offered;
		for (const Model::Offer& offer : withRows(c.shown).moreOffers(c.parts, false)) {
			offered.push_back(offer.entry);
			EXPECT_FALSE(offer.disabled) << c.name << offer.entry;
		}
		EXPECT_EQ(c.offered, offered) << c.name;
	}
	std::vector<Model::Offer> saving = withRows({}).moreOffers(none, true);
	ASSERT_EQ(all.size(), saving.size());
	for (const Model::Offer& offer : saving)
		EXPECT_EQ(offer.entry == Model::MORE_RINGTONE, offer.disabled) << "power saving: " << offer.entry;

	struct Added {
		Model::MoreEntry entry;
		Model::Kind kind;
	} added[] = { { Model::MORE_ADDRESS, Model::ADDRESS }, { Model::MORE_WEBSITE, Model::WEBSITE },
		{ Model::MORE_MESSENGER, Model::MESSENGER }, { Model::MORE_RELATIONSHIP, Model::RELATIONSHIP },
		{ Model::MORE_EVENT, Model::KIND_COUNT }, { Model::MORE_GROUPS, Model::KIND_COUNT } };
	for (const Added& a : added)
		EXPECT_EQ(a.kind, Model::kindAddedBy(a.entry)) << a.entry;

	EXPECT_TRUE(withRows({ Model::NUMBER }).canAdd(Model::NUMBER));
	EXPECT_TRUE(withRows({ Model::NUMBER }).canAdd(Model::NOTE));
	EXPECT_FALSE(withRows({ Model::NOTE }).canAdd(Model::NOTE)) << "one note";
}

TEST(CtInputFormModelTest, SaveNeedsSomethingEnteredAndAChangeIsWhatDiffersFromTheLoadedContact)
{
	using Row = Model::RowState;
	const Row empty{ true, false, false };
	const Row typed{ false, true, false };
	const Row cleared{ true, true, false };
	const Row stored{ false, false, false };
	const Row prefilled{ false, false, true };
	const Row prefilledCleared{ true, true, true };
	struct Case {
		const char* name;
		Kinds shown;
		std::vector<Row> rows;
		bool sharing, picture;
		bool isEmpty, hasInput, changed;
	} cases[] = {
		{ "untouched new contact", { Model::BASIC_INFO, Model::NUMBER }, { empty, empty }, false, false, true, false, false },
		{ "a typed number", { Model::NUMBER }, { empty, typed }, false, false, false, true, true },
		{ "a number typed and erased", { Model::NUMBER }, { empty, cleared }, false, false, true, false, true },
		{ "a stored contact", { Model::NUMBER }, { stored }, false, false, false, true, false },
		{ "a number handed in", { Model::NUMBER }, { prefilled }, false, false, false, true, true },
		{ "a number handed in and erased", { Model::NUMBER }, { prefilledCleared }, false, false, true, false, false },
		{ "a picture alone", { Model::NUMBER }, { empty }, false, true, true, true, false },
		{ "an event", { Model::EVENT }, { empty }, false, false, true, true, false },
		{ "a ringtone", { Model::RINGTONE }, { empty }, false, false, true, true, false },
		{ "groups", { Model::GROUPS }, { empty }, false, false, true, true, false },
		{ "profile-sharing storage", { Model::NUMBER }, { empty }, true, false, false, true, false },
		{ "profile-sharing storage without rows", {}, {}, true, false, true, false, false },
	};
	for (const Case& c : cases) {
		Model model = withRows(c.shown);
		EXPECT_EQ(c.isEmpty, model.isEmpty(c.rows, c.sharing)) << c.name;
		EXPECT_EQ(c.hasInput, model.hasInput(c.rows, c.sharing, c.picture)) << c.name;
		EXPECT_EQ(c.changed, model.isChanged(c.rows)) << c.name;
	}

	Model picture;
	picture.pictureChanged();
	EXPECT_TRUE(picture.isChanged({ empty }));

	struct Deleted {
		Model::Kind kind;
		bool held, prefilled, changed;
	} deleted[] = {
		{ Model::NUMBER, true, false, true },
		{ Model::NUMBER, false, false, false },
		{ Model::NUMBER, true, true, false },
		{ Model::EMAIL, true, true, true },
		{ Model::RINGTONE, true, false, true },
		{ Model::BASIC_INFO, true, false, true },
	};
	for (const Deleted& d : deleted) {
		Model model;
		model.valueDeleted(d.kind, d.held, d.prefilled);
		EXPECT_EQ(d.changed, model.isChanged({ empty })) << d.kind << d.held << d.prefilled;
	}
}
