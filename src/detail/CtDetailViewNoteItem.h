#ifndef _CT_DETAILVIEWNOTEITEM_H_
#define _CT_DETAILVIEWNOTEITEM_H_

#include "CtDetailViewGenlistItem.h"

class CtDetailViewItemOwner;

// A note, wrapped over as many lines as it needs. A long note shows its start
// and "Read more"; a tap on it asks the owner to show the whole of it.
class CtDetailViewNoteItem : public CtDetailViewGenlistItem {
public:
	// What the row shows of a note at most, in characters and lines.
	static constexpr size_t kShownChars = 500;
	static constexpr size_t kShownLines = 10;

	// `record` (_contacts_note) is owned by `data`; `owner` (may be null: the
	// row is not tappable then) must outlive the row.
	CtDetailViewNoteItem(CtDetailViewItemOwner* owner, CtDetailDataBase* data, contacts_record_h record);

	contacts_record_h getRecord() const { return m_record; }
	// True when the row shows only the start of the note.
	bool isCut();

public: // CtDetailViewGenlistItem
	std::string getCopyText() override;
	int getItemType() override { return DETAIL_ITEM_NOTE; }
	void onSelect(Elm_Object_Item* item) override;

protected:
	const char* getItemStyle() override { return "detail/multiline_main.sub"; }
	std::string getText(const char* part) override;
	Evas_Object* getContent(Evas_Object* genlist, const char* part) override;

private:
	CtDetailViewItemOwner* m_owner;
	contacts_record_h m_record;
};

#endif
