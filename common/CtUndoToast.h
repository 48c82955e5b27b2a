#ifndef _CT_UNDO_TOAST_H_
#define _CT_UNDO_TOAST_H_

#include "WControl.h"
#include "WUiTimer.h"

#include <functional>
#include <string>

// A notice low on the window that something was just done, with an Undo
// button, for kSeconds. It belongs to the window, not to the screen that
// showed it, so it outlives a screen that closed; a newer one replaces it.
// Taps beside it reach the screen below. Undo runs once, after the notice
// has gone. Main loop only.
class CtUndoToast : public app_assist::WControl {
public:
	using UndoAction = std::function<void(Evas_Object* window)>;

	static constexpr double kSeconds = 5.0;

	// Shows `text` (already translated) on the window of `anyObject`. Null,
	// logged, when there is no window.
	static CtUndoToast* show(Evas_Object* anyObject, const std::string& text, UndoAction undo);
	// The toast `textId` for the link or unlink that this thread's connection
	// made last; its Undo puts the persons back as they were. Null when the
	// store has nothing to undo.
	static CtUndoToast* showForLastLink(Evas_Object* anyObject, const char* textId);
	// The one shown now, or null.
	static CtUndoToast* getShown();

	const char* getClassName() override { return "CtUndoToast"; }
	const std::string& getText() const { return m_text; }

protected:
	~CtUndoToast() override;
	// WControl
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;

private:
	CtUndoToast(std::string text, UndoAction undo);
	static void __undoClickedCb(void* data, Evas_Object* obj, void* eventInfo);

	std::string m_text;
	UndoAction m_undo;
	app_assist::WUiTimerHandle m_timer;
};

#endif
