#ifndef _CT_INPUT_VIEW_TYPE_SELECTOR_H_
#define _CT_INPUT_VIEW_TYPE_SELECTOR_H_

#include <Elementary.h>

#include <functional>
#include <string>
#include <vector>

// The type selector of an input row in the layout "input/number/type". It is
// drawn with the look of its hoversel until a person taps it or a screen
// reader activates it: a form shows a selector on every row and a person
// opens few. The tap makes the hoversel in its place and opens its menu,
// filled then; the choice is handed to the row. Lives as long as its layout.
class CtInputViewTypeSelector {
public:
	struct Choice {
		std::string label; // plain text shown in the menu
		int value;
	};
	using ChoicesProvider = std::function<std::vector<Choice>()>;
	using SelectedHandler = std::function<void(int value)>;

	// The selector layout under `parent` labelled `label`, its menu hovering
	// over `hoverParent`. Null (logged) when the layout cannot be made.
	static Evas_Object* create(Evas_Object* parent, Evas_Object* hoverParent, const std::string& label,
			ChoicesProvider choices, SelectedHandler selected);
	// Gives a selector still only drawn to another row: its label, menu and
	// handler from now on. False (nothing changed) once its hoversel is made.
	static bool rebind(Evas_Object* layout, const std::string& label, ChoicesProvider choices,
			SelectedHandler selected);
	// The hoversel of a selector layout once a tap has made it (null while
	// it is only drawn, and for anything else).
	static Evas_Object* getHoversel(Evas_Object* layout);
	static void setLabel(Evas_Object* layout, const std::string& label);
	// A disabled selector shows its type greyed and opens nothing.
	static void setDisabled(Evas_Object* layout, bool disabled);

	~CtInputViewTypeSelector();
	CtInputViewTypeSelector(const CtInputViewTypeSelector&) = delete;
	CtInputViewTypeSelector& operator=(const CtInputViewTypeSelector&) = delete;

private:
	CtInputViewTypeSelector(Evas_Object* layout, Evas_Object* hoverParent, std::string label, ChoicesProvider choices,
			SelectedHandler selected);
	static CtInputViewTypeSelector* of(Evas_Object* layout);

	Evas_Object* __createDrawing();
	Evas_Object* __createHoversel();
	void __open();
	void __fill();
	void __dropDrawing();
	static void __drawingClickedCb(void* data, Evas_Object* obj, const char* emission, const char* source);
	static void __clickedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __selectedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __dismissedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __hoverselDelCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __layoutDelCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);

	Evas_Object* m_layout;
	Evas_Object* m_hoverParent;
	Evas_Object* m_drawing = nullptr;
	bool m_drawingDropped = false;
	Evas_Object* m_hoversel = nullptr;
	std::string m_label;
	bool m_disabled = false;
	ChoicesProvider m_choices;
	SelectedHandler m_selected;
	std::vector<int> m_values;
	bool m_filled = false;
	int m_chosen = -1;
};

#endif
