#ifndef _CT_INPUT_VIEW_EMAIL_ITEM_H_
#define _CT_INPUT_VIEW_EMAIL_ITEM_H_

#include "CtInputViewTypedFieldItem.h"

// An e-mail address with its type (home, work, other or a custom label).
class CtInputViewEmailItem : public CtInputViewTypedFieldItem {
public:
	// Add-kind code of a row the user added (its entry takes the focus when first shown).
	static constexpr int kAddKind = 5;

	using CtInputViewTypedFieldItem::CtInputViewTypedFieldItem;

public: // WGenlistItem
	Elm_Genlist_Item_Class* getItemClassStatic() override;

protected: // CtInputViewTypedFieldItem
	EntryTraits getEntryTraits() const override { return {"IDS_PB_BUTTON_EMAIL_ABB3", false, 1000, ELM_INPUT_PANEL_LAYOUT_EMAIL, true, "elm.icon.2", kAddKind}; }
	std::string readText() override;
	void writeText(const char* text) override;
	TypeField getTypeField() const override;
	TypeMenu getTypeMenu() const override;
	void writeType(int type, const char* label) override;
	void onTextChanged(Evas_Object* entry) override;
};

#endif
