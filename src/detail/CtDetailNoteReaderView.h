#ifndef _CT_DETAIL_NOTE_READER_VIEW_H_
#define _CT_DETAIL_NOTE_READER_VIEW_H_

#include "CtView.h"
#include "WView.h"

#include <string>
#include <vector>

// The whole of a long note, titled "Notes": a list of its pieces one after
// the other, so that only the pieces on screen are laid out however long the
// note is. Closed by its back button or the back key.
class CtDetailNoteReaderView : public app_assist::WView, public CtView {
public:
	// Characters of one piece of the note at most.
	static constexpr size_t kPieceChars = 1000;

	// The note is copied: the screen below may replace its data while this
	// one is shown.
	explicit CtDetailNoteReaderView(const char* note);

	Evas_Object* getGenlist() const { return m_genlist; }

public: // app_assist::WView
	const char* getClassName() override { return "CtDetailNoteReaderView"; }

public: // CtView
	void onLanguageChanged() override;

protected:
	~CtDetailNoteReaderView() override;
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;
	void onPushed(Elm_Object_Item* naviItem) override;

private:
	void __appendPieces();
	static char* __pieceTextCb(void* data, Evas_Object* obj, const char* part);

	std::vector<std::string> m_pieces; // entry markup
	Evas_Object* m_genlist = nullptr;
};

#endif
