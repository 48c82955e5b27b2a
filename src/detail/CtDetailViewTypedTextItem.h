#ifndef _CT_DETAILVIEWTYPEDTEXTITEM_H_
#define _CT_DETAILVIEWTYPEDTEXTITEM_H_

#include "CtDetailViewGenlistItem.h"

// A plain text with its type over it, which a person can copy but not act
// on: a messenger id, or a related person's name.
class CtDetailViewTypedTextItem : public CtDetailViewGenlistItem {
public:
	enum Kind { MESSENGER, RELATIONSHIP };

	// `record` (_contacts_messenger or _contacts_relationship, as `kind`
	// says) is owned by `data`.
	CtDetailViewTypedTextItem(CtDetailDataBase* data, contacts_record_h record, Kind kind);

public: // CtDetailViewGenlistItem
	std::string getCopyText() override;
	int getItemType() override;
	void onSelect(Elm_Object_Item* item) override;

protected:
	const char* getItemStyle() override { return "detail/2line.bottom"; }
	std::string getText(const char* part) override;
	Evas_Object* getContent(Evas_Object* genlist, const char* part) override;

private:
	contacts_record_h m_record;
	Kind m_kind;
};

#endif
