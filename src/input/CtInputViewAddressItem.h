#ifndef _CT_INPUT_VIEW_ADDRESS_ITEM_H_
#define _CT_INPUT_VIEW_ADDRESS_ITEM_H_

#include "CtInputViewTypedFieldItem.h"

#include <functional>

// A postal address (multi-line) with its type, and a button that finds it on a map.
class CtInputViewAddressItem : public CtInputViewTypedFieldItem {
public:
	// Add-kind code of a row the user added (its entry takes the focus when first shown).
	static constexpr int kAddKind = 8;

	using CtInputViewTypedFieldItem::CtInputViewTypedFieldItem;
	// The location button asks the owner to pick the address on a map.
	void setLocationCallback(std::function<void(contacts_record_h record)> callback)
	{
		m_locationCallback = std::move(callback);
	}

public: // WGenlistItem
	Elm_Genlist_Item_Class* getItemClassStatic() override;

protected: // CtInputViewTypedFieldItem
	EntryTraits getEntryTraits() const override { return {"IDS_PB_BODY_ADDRESS_ABB2", true, 1000, ELM_INPUT_PANEL_LAYOUT_NORMAL, false, "elm.icon.2", kAddKind}; }
	std::string readText() override;
	void writeText(const char* text) override;
	TypeField getTypeField() const override;
	TypeMenu getTypeMenu() const override;
	void writeType(int type, const char* label) override;
	const char* getSideButtonIcon() const override { return "contacts_btn_ic_map.png"; }
	const char* getSideButtonNameId() const override { return "IDS_PB_ACCESS_SHOW_ON_MAP"; }
	void onSideButtonClicked() override;

private:
	std::function<void(contacts_record_h record)> m_locationCallback;
};

#endif
