/*
 * Holds the rules of the form without any widgets. The static methods decide from Facts alone,
 * while an instance counts the rows of each kind that the list control reports through rowAdded
 * and rowRemoved. It answers placement, offer and change questions from those counts and two
 * flags. Invalid kinds, KIND_COUNT included, are ignored by the counting methods.
 */
#include "CtInputFormModel.h"

#include <algorithm>

namespace {

bool validKind(CtInputFormModel::Kind kind)
{
	return kind >= CtInputFormModel::BASIC_INFO && kind < CtInputFormModel::KIND_COUNT;
}

} // namespace

bool CtInputFormModel::listsRow(Kind kind, const Facts& facts)
{
	switch (kind) {
	// The basic info row is left out only for an easy sign-up storage contact without a name.
	case BASIC_INFO: return !(facts.easySignUpStorage && !facts.hasName);
	case STATUS: return facts.easySignUpFeature && facts.easySignUpStorage && facts.hasStatus;
	case RINGTONE: return !facts.easySignUpStorage && facts.hasRingtone;
	case GROUPS: return !facts.easySignUpStorage && !facts.isNew;
	case ADDRESSBOOK: return facts.storageShown || !facts.isNew;
	case IMPORTANT_FIELDS: return !facts.easySignUpStorage;
	// The remaining valid kinds are record kinds and are always listed; KIND_COUNT is not.
	default: return validKind(kind);
	}
}

bool CtInputFormModel::addsEmptyNumber(size_t numbers, const Facts& facts)
{
	return numbers == 0 && facts.isNew;
}

bool CtInputFormModel::listsInTwoSteps(size_t records, const Facts& facts)
{
	return records > kTwoStepRecords && !facts.isNew;
}

bool CtInputFormModel::movesToPhoneStorage(bool powerSaving, bool isNew, bool hasStorageName, int storageId,
		bool simStorage)
{
	return powerSaving && isNew && hasStorageName && storageId != 0 && !simStorage;
}

CtInputFormModel::Kind CtInputFormModel::kindAddedBy(MoreEntry entry)
{
	switch (entry) {
	case MORE_ADDRESS: return ADDRESS;
	case MORE_WEBSITE: return WEBSITE;
	case MORE_MESSENGER: return MESSENGER;
	case MORE_RELATIONSHIP: return RELATIONSHIP;
	default: return KIND_COUNT;
	}
}

void CtInputFormModel::rowAdded(Kind kind)
{
	if (validKind(kind))
		++m_rowCounts[kind];
}

void CtInputFormModel::rowRemoved(Kind kind)
{
	if (validKind(kind) && m_rowCounts[kind] > 0)
		--m_rowCounts[kind];
}

bool CtInputFormModel::hasRow(Kind kind) const
{
	return validKind(kind) && m_rowCounts[kind] > 0;
}

CtInputFormModel::Kind CtInputFormModel::insertAfter(Kind kind) const
{
	// Walks back from `kind` itself to the first kind, so a new row goes after the last row of its
	// own kind or of the nearest earlier kind present. Example: with only a number row, a new
	// email goes after NUMBER; with no rows at all, KIND_COUNT means first.
	for (int k = std::min<int>(kind, KIND_COUNT - 1); k >= 0; --k)
		if (m_rowCounts[k] > 0)
			return static_cast<Kind>(k);
	return KIND_COUNT;
}

bool CtInputFormModel::canAdd(Kind kind) const
{
	return validKind(kind) && (kind != NOTE || !hasRow(NOTE));
}

std::vector<CtInputFormModel::Offer> CtInputFormModel::moreOffers(const NameParts& shown, bool powerSaving) const
{
	std::vector<Offer> offers;
	// The bound is inclusive because MORE_ENTRY_COUNT equals the last entry, MORE_RINGTONE.
	for (int entry = MORE_STORAGE; entry <= MORE_ENTRY_COUNT; ++entry) {
		bool present = false;
		switch (entry) {
		case MORE_STORAGE: present = hasRow(ADDRESSBOOK); break;
		case MORE_GROUPS: present = hasRow(GROUPS); break;
		case MORE_ORGANISATION: present = shown.organisation; break;
		case MORE_NICKNAME: present = shown.nickname; break;
		case MORE_PHONETIC: present = shown.phonetic; break;
		case MORE_RINGTONE: present = hasRow(RINGTONE); break;
		default: break;
		}
		if (!present)
			offers.push_back({ static_cast<MoreEntry>(entry), entry == MORE_RINGTONE && powerSaving });
	}
	return offers;
}

void CtInputFormModel::valueDeleted(Kind kind, bool heldValue, bool prefilled)
{
	// Deleting a number that the launcher filled in does not count as a change.
	if (heldValue && !(kind == NUMBER && prefilled))
		m_valueDeleted = true;
}

bool CtInputFormModel::isEmpty(const std::vector<RowState>& rows, bool profileSharing) const
{
	for (const RowState& row : rows)
		if (!row.empty || profileSharing)
			return false;
	return true;
}

bool CtInputFormModel::hasInput(const std::vector<RowState>& rows, bool profileSharing, bool hasPicture) const
{
	// Events, a ringtone and groups are chosen, never typed: their rows are input.
	if (hasRow(EVENT) || hasRow(RINGTONE) || hasRow(GROUPS))
		return true;
	return !isEmpty(rows, profileSharing) || hasPicture;
}

bool CtInputFormModel::isChanged(const std::vector<RowState>& rows) const
{
	if (m_valueDeleted || m_pictureChanged)
		return true;
	// A prefilled row counts as changed whenever it still holds a value, since what the launcher
	// gave is not stored yet; other rows count only when their widgets report a change.
	return std::any_of(rows.begin(), rows.end(),
			[](const RowState& row) { return row.prefilled ? !row.empty : row.changed; });
}
