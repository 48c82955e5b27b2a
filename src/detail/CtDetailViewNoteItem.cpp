/*
 * Renders one note record as a multiline row. getText trims the note to at most kShownChars
 * characters and kShownLines lines with ctCommonTextStart, and adds a bold "Read more" when that
 * call reports a cut. isCut repeats the same trim, so onSelect hands the record to the owner only
 * when part of the note is hidden. getCopyText returns the whole note.
 */
#include "CtDetailViewNoteItem.h"

#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"
#include "CtDetailViewItemOwner.h"

#include <cstring>

CtDetailViewNoteItem::CtDetailViewNoteItem(CtDetailViewItemOwner* owner, CtDetailDataBase* data,
		contacts_record_h record)
	: CtDetailViewGenlistItem(data), m_owner(owner), m_record(record)
{
}

bool CtDetailViewNoteItem::isCut()
{
	const char* value = getData()->getNote(m_record);
	bool cut = false;
	// Uses the same limits as getText, so a tap opens the full note exactly when the row shows
	// "Read more". A null note is treated as an empty one.
	ctCommonTextStart(value ? value : "", kShownChars, kShownLines, &cut);
	return cut;
}

std::string CtDetailViewNoteItem::getCopyText()
{
	const char* value = getData()->getNote(m_record);
	return value ? value : "";
}

std::string CtDetailViewNoteItem::getText(const char* part)
{
	if (strcmp(part, "elm.text.sub") == 0)
		return translate("IDS_PB_BUTTON_NOTES");
	if (strcmp(part, "elm.text.multiline") != 0)
		return std::string();
	// A note of megabytes would take the list seconds to lay out.
	const char* value = getData()->getNote(m_record);
	bool cut = false;
	std::string shown = ctCommonTextStart(value ? value : "", kShownChars, kShownLines, &cut);
	std::string markup = toMarkup(shown.c_str());
	// The ellipsis and the label are added after toMarkup, so their br and b tags stay markup
	// instead of being escaped.
	if (cut)
		markup += "…<br/><b>" + toMarkup(translate("IDS_PB_BUTTON_READ_MORE").c_str()) + "</b>";
	return highlightMain(markup);
}

Evas_Object* CtDetailViewNoteItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "copy.text.area") == 0)
		return createCopyArea(genlist, "elm.text.multiline");
	return nullptr;
}

void CtDetailViewNoteItem::onSelect(Elm_Object_Item* item)
{
	// Deselects first so the row does not stay highlighted. Without an owner, or with a note that
	// fits, the tap does nothing more.
	elm_genlist_item_selected_set(item, EINA_FALSE);
	if (m_owner && isCut())
		m_owner->onNoteSelected(m_record);
}
