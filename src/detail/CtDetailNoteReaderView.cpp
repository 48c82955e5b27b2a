/*
 * Shows a long note as a run of genlist rows, each holding one piece of at most kPieceChars
 * characters already converted to markup. The constructor splits and converts the note. onCreate
 * builds the list and appends one row per piece. The title is set on push and again on every
 * language change.
 */
#include "CtDetailNoteReaderView.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonTextUtil.h"

#include <cstring>

namespace {

const char* const kTitleId = "IDS_PB_BUTTON_NOTES";

} // namespace

CtDetailNoteReaderView::CtDetailNoteReaderView(const char* note)
{
	// A null note becomes empty text. Each piece is converted to markup once here, so the text
	// callback only copies it.
	for (const std::string& piece : ctCommonTextPieces(note ? note : "", kPieceChars))
		m_pieces.push_back(ctCommonUtf8ToMarkup(piece.c_str()));
}

CtDetailNoteReaderView::~CtDetailNoteReaderView() = default;

Evas_Object* CtDetailNoteReaderView::onCreate(Evas_Object* parent, void*)
{
	WENTER();
	Evas_Object* layout = createListLayout(parent, {"contacts/contacts.edj", "contacts/detail_layout.edj"}, &m_genlist);
	WPRET_VM(!layout, nullptr, "createListLayout() failed");
	// The rows are for reading only and cannot be selected.
	elm_genlist_select_mode_set(m_genlist, ELM_OBJECT_SELECT_MODE_NONE);
	__appendPieces();
	return layout;
}

void CtDetailNoteReaderView::__appendPieces()
{
	// Built once and shared by every instance. It supplies only the text part.
	static Elm_Genlist_Item_Class itc = [] {
		Elm_Genlist_Item_Class c = {};
		c.version = ELM_GENLIST_ITEM_CLASS_VERSION;
		c.item_style = "detail/multiline_main.sub";
		c.func.text_get = __pieceTextCb;
		return c;
	}();
	// Each row's data is the address of a string inside m_pieces, so the vector must not change
	// size while the rows exist.
	for (const std::string& piece : m_pieces)
		elm_genlist_item_append(m_genlist, &itc, &piece, nullptr, ELM_GENLIST_ITEM_NONE, nullptr, nullptr);
}

char* CtDetailNoteReaderView::__pieceTextCb(void* data, Evas_Object*, const char* part)
{
	// Any part other than the multiline text gets no text.
	if (strcmp(part, "elm.text.multiline") != 0)
		return nullptr;
	// Returns a copy, because the genlist frees the string it receives.
	return strdup(static_cast<const std::string*>(data)->c_str());
}

void CtDetailNoteReaderView::onPushed(Elm_Object_Item* naviItem)
{
	WENTER();
	elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(kTitleId));
}

void CtDetailNoteReaderView::onLanguageChanged()
{
	WENTER();
	// Only the title is translated again. The pieces are the note's own text.
	if (Elm_Object_Item* naviItem = getNaviItem())
		elm_object_item_part_text_set(naviItem, "elm.text.title", ContactsCommon::translate(kTitleId));
}
