#ifndef _CT_INPUT_VIEW_TYPED_FIELD_ITEM_H_
#define _CT_INPUT_VIEW_TYPED_FIELD_ITEM_H_

#include "CtInputViewFieldItem.h"

#include <vector>

// A field row whose type selector edits the type and custom label of its
// record: the e-mail, messenger, address and relationship rows. A row names
// the record's type properties and the types its menu offers; the
// selector's choices, label and custom type follow from them, every type
// named as everywhere else in the application.
class CtInputViewTypedFieldItem : public CtInputViewFieldItem {
public:
	// `record` belongs to `data`'s contact; `initialText` is the stored text
	// (null for a row the user added).
	CtInputViewTypedFieldItem(std::shared_ptr<CtData> data, contacts_record_h record, int addKind,
			CtInputViewItemCallbacks callbacks, const char* initialText);

protected:
	struct TypeField {
		unsigned int typeProperty;
		unsigned int labelProperty;
		int customType;
		// The name of a type (`customLabel` for the custom type, "Custom" without one).
		const char* (*typeName)(int type, const char* customLabel);
	};
	// The types the menu offers, in order.
	using TypeMenu = std::vector<int>;

	virtual TypeField getTypeField() const = 0;
	// The entries after the record's own custom label.
	virtual TypeMenu getTypeMenu() const = 0;

	// The icon of a button beside the entry (null: none) and what a click on
	// it does. The profile-sharing storage shows no such button.
	virtual const char* getSideButtonIcon() const { return nullptr; }
	// What a screen reader reads for the side button (a translation id).
	virtual const char* getSideButtonNameId() const { return nullptr; }
	virtual void onSideButtonClicked() {}

protected: // CtInputViewFieldItem
	bool hasTypes() const final { return true; }
	std::vector<CtInputViewTypeSelector::Choice> getTypeChoices() final;
	std::string getTypeLabel() final;
	int getCustomType() const final { return getTypeField().customType; }
	Evas_Object* getExtraContent(Evas_Object* genlist, const char* part) final;

private:
	static void __sideButtonClickedCb(void* data, Evas_Object* obj, void* eventInfo);
};

#endif
