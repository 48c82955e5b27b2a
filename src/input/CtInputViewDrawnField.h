#ifndef _CT_INPUT_VIEW_DRAWN_FIELD_H_
#define _CT_INPUT_VIEW_DRAWN_FIELD_H_

#include "WUiTimer.h"

#include <Elementary.h>

#include <functional>
#include <optional>
#include <string>

// A one-line field of a form drawn as its entry would show it, with the
// entry's own theme (its text, or its guide in grey), and made into the
// real edit field only when a person taps it, Return reaches it or a
// screen reader activates it: a form shows many fields and a person types
// into few, and an entry costs several times what its drawing does.
class CtInputViewDrawnField {
public:
	// Makes the edit field (an edit field layout) on `parent` and returns it.
	using Maker = std::function<Evas_Object*(Evas_Object* parent)>;
	// Where a finger tapped the drawing (window coordinates).
	struct Tap {
		int x;
		int y;
	};
	// Has the edit field made again in place of the holder (deleting it),
	// to take the focus (at `tap`, if tapped) once made; returns its entry
	// if it is made at once. For a holder whose parent lets a field take the
	// focus only when it was made with the parent's own contents (a list row
	// is made again).
	using Remake = std::function<Evas_Object*(std::optional<Tap> tap)>;

	struct Look {
		std::string text;          // the value, plain UTF-8
		const char* guideTextId;   // shown in grey while the value is empty; may be null
		std::string accessName;    // what a screen reader reads as the field's name
	};

	// Whether forms draw their fields until used: on unless the environment
	// sets CONTACTS_DRAWN_FIELDS=0.
	static bool isOn();
	// The object to place where the edit field goes; it holds the drawing,
	// and the field once made (unless `remake` makes it in its place). Null
	// on failure.
	static Evas_Object* create(Evas_Object* parent, const Look& look, Maker make, Remake remake = nullptr);
	// Gives a field still only drawn (not tapped) to another row: its look,
	// maker and remaker from now on. False (nothing changed) otherwise.
	static bool rebind(Evas_Object* holder, const Look& look, Maker make, Remake remake = nullptr);
	// The entry of the field held by `holder`, made now in the holder if it
	// is only drawn. Null for anything else.
	static Evas_Object* makeEntry(Evas_Object* holder);
	// Makes the field as a tap does (remade if the holder says so) and
	// focuses it, the cursor at its end.
	static void use(Evas_Object* holder);
	// Focuses `entry` with the cursor where `tap` went down, or at its end.
	static void focusAt(Evas_Object* entry, std::optional<Tap> tap);
	// Whether `holder` is a field still only drawn.
	static bool isDrawn(Evas_Object* holder);

	~CtInputViewDrawnField();
	CtInputViewDrawnField(const CtInputViewDrawnField&) = delete;
	CtInputViewDrawnField& operator=(const CtInputViewDrawnField&) = delete;

private:
	CtInputViewDrawnField(Evas_Object* holder, Maker make, Remake remake);
	static CtInputViewDrawnField* of(Evas_Object* holder);

	enum class Drawing { Drop, DropLater };

	void __showLook(const Look& look);
	Evas_Object* __make(Drawing drawing);
	static void __putCursorAt(Evas_Object* entry, int x, int y);
	void __onPressed(int x, int y);
	void __onReleased(bool scrolled);
	void __dropLeftDrawing();
	static void __mouseDownCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __mouseUpCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __holderDelCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __entryDelCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __languageChangedCb(void* data, Evas_Object* obj, void* eventInfo);
	void __translateGuide();

	Evas_Object* m_holder;
	Evas_Object* m_drawing = nullptr;
	Evas_Object* m_drawingLeft = nullptr;
	Evas_Object* m_entry = nullptr;
	// The grey guide shown while the value is empty, translated again when
	// the language changes, as an entry does with its own.
	const char* m_guideTextId = nullptr;
	Maker m_make;
	Remake m_remake;
	// Where the finger went down on the drawing: the cursor goes there once made.
	bool m_tapped = false;
	int m_tapX = 0;
	int m_tapY = 0;
	app_assist::WUiTimerHandle m_focusIdler;
};

#endif
