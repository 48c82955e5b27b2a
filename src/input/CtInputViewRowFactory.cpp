/*
 * Builds the contact edit form's genlist rows from a kind and a record, and maps each addable kind
 * to its row class's add-kind constant. Every row gets callbacks built from the shared Handlers.
 * `changed`, `activated` and `focus` pass straight through, while `deleted` is wrapped so the form
 * learns which kind the removed row had. Address and relationship rows also get their map and
 * contact buttons wired, and event rows share the birthday flag. The factory keeps no pointer to
 * the rows it returns, so the caller takes them over.
 */
#include "CtInputViewRowFactory.h"

#include "ContactsDebug.h"
#include "CtInputFormRecords.h"
#include "CtInputViewAddressItem.h"
#include "CtInputViewEmailItem.h"
#include "CtInputViewEventItem.h"
#include "CtInputViewMessengerItem.h"
#include "CtInputViewNoteItem.h"
#include "CtInputViewNumberItem.h"
#include "CtInputViewRelationItem.h"
#include "CtInputViewStatusItem.h"
#include "CtInputViewWebsiteItem.h"

CtInputViewRowFactory::CtInputViewRowFactory(std::shared_ptr<CtData> inputData, std::shared_ptr<bool> hasBirthday,
		Handlers handlers)
	: m_inputData(std::move(inputData)), m_hasBirthday(std::move(hasBirthday)), m_handlers(std::move(handlers))
{
}

// Kinds outside these seven, STATUS and EVENT among them, give 0, the same value makeFieldRow
// takes to mean a stored record's row.
int CtInputViewRowFactory::addKindOf(CtInputFormModel::Kind kind)
{
	switch (kind) {
	case CtInputFormModel::NUMBER: return CtInputViewNumberItem::kAddKind;
	case CtInputFormModel::EMAIL: return CtInputViewEmailItem::kAddKind;
	case CtInputFormModel::NOTE: return CtInputViewNoteItem::kAddKind;
	case CtInputFormModel::ADDRESS: return CtInputViewAddressItem::kAddKind;
	case CtInputFormModel::WEBSITE: return CtInputViewWebsiteItem::kAddKind;
	case CtInputFormModel::MESSENGER: return CtInputViewMessengerItem::kAddKind;
	case CtInputFormModel::RELATIONSHIP: return CtInputViewRelationItem::kAddKind;
	default: return 0;
	}
}

// The handlers are copied first, so the `deleted` wrapper holds its own copy of the std::function
// together with `kind`. An empty `deleted` handler makes the wrapper do nothing, since calling an
// empty std::function would throw bad_function_call.
CtInputViewItemCallbacks CtInputViewRowFactory::__callbacks(CtInputFormModel::Kind kind) const
{
	CtInputViewItemCallbacks callbacks;
	Handlers handlers = m_handlers;
	callbacks.changed = handlers.changed;
	callbacks.deleted = [deleted = handlers.deleted, kind](Elm_Object_Item* item, bool heldText, contacts_record_h record) {
		if (deleted)
			deleted(kind, item, heldText, record);
	};
	callbacks.activated = handlers.activated;
	callbacks.focus = handlers.focus;
	return callbacks;
}

CtInputViewGenlistItem* CtInputViewRowFactory::makeFieldRow(CtInputFormModel::Kind kind, contacts_record_h record,
		int addKind) const
{
	CtInputViewItemCallbacks callbacks = __callbacks(kind);
	// A row the person adds starts empty; a stored record's row starts from its text.
	std::string text = record ? CtInputFormRecords::text(*m_inputData, kind, record) : "";
	// Stored text is passed only for a stored record's row (addKind 0) whose text is not empty.
	// For example, addKind 0 with text "555" passes "555", while an added row or an empty text
	// passes null. `stored` points into `text`, so it stays valid only until this function
	// returns.
	const char* stored = addKind == 0 && !text.empty() ? text.c_str() : nullptr;
	switch (kind) {
	// The status row ignores record, addKind and stored text. It cannot be deleted and reports no
	// focus, so those two callbacks are cleared.
	case CtInputFormModel::STATUS:
		callbacks.deleted = nullptr;
		callbacks.focus = nullptr;
		return new CtInputViewStatusItem(m_inputData, nullptr, 0, callbacks, nullptr);
	case CtInputFormModel::NUMBER:
		return new CtInputViewNumberItem(m_inputData, record, addKind, callbacks, stored);
	case CtInputFormModel::EMAIL:
		return new CtInputViewEmailItem(m_inputData, record, addKind, callbacks, stored);
	case CtInputFormModel::NOTE:
		return new CtInputViewNoteItem(m_inputData, record, addKind, callbacks, stored);
	case CtInputFormModel::ADDRESS: {
		auto* row = new CtInputViewAddressItem(m_inputData, record, addKind, callbacks, stored);
		// `locate` is copied out so the lambda does not reach back into the factory. The row's
		// item and record are read when the button is pressed, not when the row is made.
		auto locate = m_handlers.locate;
		row->setLocationCallback([locate, row](contacts_record_h) {
			if (locate)
				locate(row->getElmObjectItem(), row->getRecord());
		});
		return row;
	}
	case CtInputFormModel::RELATIONSHIP: {
		auto* row = new CtInputViewRelationItem(m_inputData, record, addKind, callbacks, stored);
		row->setContactSelectCallback(m_handlers.selectRelation);
		return row;
	}
	case CtInputFormModel::WEBSITE:
		return new CtInputViewWebsiteItem(m_inputData, record, addKind, callbacks, stored);
	case CtInputFormModel::MESSENGER:
		return new CtInputViewMessengerItem(m_inputData, record, addKind, callbacks, stored);
	default:
		// EVENT rows come from makeEventRow; here any other kind is logged and gives null.
		WERROR("Not handled case =%d", kind);
		return nullptr;
	}
}

CtInputViewGenlistItem* CtInputViewRowFactory::makeEventRow(contacts_record_h record, const char* initialText) const
{
	CtInputViewItemCallbacks callbacks = __callbacks(CtInputFormModel::EVENT);
	// Event rows report neither activation nor focus, but deletion still reaches `deleted` tagged
	// as EVENT.
	callbacks.activated = nullptr;
	callbacks.focus = nullptr;
	return new CtInputViewEventItem(m_inputData, record, initialText, m_hasBirthday, callbacks, m_handlers.eventsChanged);
}
