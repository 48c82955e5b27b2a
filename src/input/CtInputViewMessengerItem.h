#ifndef _CT_INPUT_VIEW_MESSENGER_ITEM_H_
#define _CT_INPUT_VIEW_MESSENGER_ITEM_H_

#include "CtInputViewTypedFieldItem.h"

// An instant-messenger account with its service (AIM, Yahoo, Skype, ... or a custom label).
class CtInputViewMessengerItem : public CtInputViewTypedFieldItem {
public:
	// Add-kind code of a row the user added (its entry takes the focus when first shown).
	static constexpr int kAddKind = 9;

	using CtInputViewTypedFieldItem::CtInputViewTypedFieldItem;

public: // WGenlistItem
	Elm_Genlist_Item_Class* getItemClassStatic() override;

protected: // CtInputViewTypedFieldItem
	EntryTraits getEntryTraits() const override { return {"IDS_PB_OPT_IM_ACCOUNT_ABB", false, 1000, ELM_INPUT_PANEL_LAYOUT_EMAIL, true, "elm.icon.2", kAddKind}; }
	std::string readText() override;
	void writeText(const char* text) override;
	TypeField getTypeField() const override;
	TypeMenu getTypeMenu() const override;
	void writeType(int type, const char* label) override;
};

#endif
