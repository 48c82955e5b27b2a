#ifndef _CT_INPUT_VIEW_RELATION_ITEM_H_
#define _CT_INPUT_VIEW_RELATION_ITEM_H_

#include "CtInputViewTypedFieldItem.h"

#include <functional>

// A related person's name with the relationship (brother, manager, ... or a custom label), and a button that picks the person from the contacts.
class CtInputViewRelationItem : public CtInputViewTypedFieldItem {
public:
	// Add-kind code of a row the user added (its entry takes the focus when first shown).
	static constexpr int kAddKind = 10;

	using CtInputViewTypedFieldItem::CtInputViewTypedFieldItem;
	// The contact-select button asks the owner to pick the related person.
	void setContactSelectCallback(std::function<void(CtInputViewRelationItem* row)> callback)
	{
		m_contactSelectCallback = std::move(callback);
	}
	// Shows and stores the picked person's name.
	void setRelationName(const char* name);

public: // WGenlistItem
	Elm_Genlist_Item_Class* getItemClassStatic() override;

protected: // CtInputViewTypedFieldItem
	EntryTraits getEntryTraits() const override { return {"IDS_PB_OPT_RELATIONSHIP_ABB2", false, 1000, ELM_INPUT_PANEL_LAYOUT_NORMAL, true, "elm.icon.2", kAddKind}; }
	std::string readText() override;
	void writeText(const char* text) override;
	TypeField getTypeField() const override;
	TypeMenu getTypeMenu() const override;
	void writeType(int type, const char* label) override;
	// A person: the button picks the related person from the contacts.
	const char* getSideButtonIcon() const override { return "contacts_ic_person.png"; }
	const char* getSideButtonNameId() const override { return "IDS_PB_ACCESS_CHOOSE_CONTACT"; }
	void onSideButtonClicked() override;

private:
	std::function<void(CtInputViewRelationItem* row)> m_contactSelectCallback;
};

#endif
