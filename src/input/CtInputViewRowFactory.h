#ifndef _CT_INPUT_VIEW_ROW_FACTORY_H_
#define _CT_INPUT_VIEW_ROW_FACTORY_H_

#include "CtData.h"
#include "CtInputFormModel.h"
#include "CtInputViewItemCallbacks.h"

#include <functional>
#include <memory>

class CtInputViewGenlistItem;
class CtInputViewRelationItem;

// Makes the contact form's rows of field records (and its status row), each
// wired to the form: the row starts from its record's stored text, or empty
// when the person adds it.
class CtInputViewRowFactory {
public:
	struct Handlers {
		// What every field row reports (`deleted` gets the row's kind first).
		std::function<void()> changed;
		std::function<void(CtInputFormModel::Kind kind, Elm_Object_Item* item, bool heldText, contacts_record_h record)>
				deleted;
		std::function<void(Evas_Object* entry, Elm_Object_Item* item)> activated;
		std::function<void(bool focused)> focus;
		// An address row's map button, a relationship row's contact button.
		std::function<void(Elm_Object_Item* item, contacts_record_h record)> locate;
		std::function<void(CtInputViewRelationItem* row)> selectRelation;
		// An event row changed its type or date: the others offer what is left.
		std::function<void()> eventsChanged;
	};

	// `hasBirthday` is shared by the event rows: only one may be the birthday.
	CtInputViewRowFactory(std::shared_ptr<CtData> inputData, std::shared_ptr<bool> hasBirthday, Handlers handlers);

	// The row of `record` of `kind`; `addKind` is the row's kind of added
	// row (0 for a stored record). Null for a kind without field rows.
	CtInputViewGenlistItem* makeFieldRow(CtInputFormModel::Kind kind, contacts_record_h record, int addKind) const;
	// An event row; `initialText` is the stored date (null for a new event).
	CtInputViewGenlistItem* makeEventRow(contacts_record_h record, const char* initialText) const;
	// The add kind of a row the person adds of `kind`; 0 for a kind not added so.
	static int addKindOf(CtInputFormModel::Kind kind);

private:
	CtInputViewItemCallbacks __callbacks(CtInputFormModel::Kind kind) const;

	std::shared_ptr<CtData> m_inputData;
	std::shared_ptr<bool> m_hasBirthday;
	Handlers m_handlers;
};

#endif
