#ifndef _CT_DRAWN_BUTTON_H_
#define _CT_DRAWN_BUTTON_H_

#include <Elementary.h>

#include <string>

// A button drawn by its style's theme group, without the button widget.
// A list makes its rows' parts to measure them and again to show them; a
// layout costs a fraction of a button. It is tapped, disabled, named and
// activated by a screen reader as a button is.
class CtDrawnButton {
public:
	enum class Focus {
		Taken, // as a button's: a tap focuses it (the keypad goes down), Return or space then taps it
		Left,  // with the field the person types in, as beside a field's delete mark
	};
	static Evas_Object* create(Evas_Object* parent, const char* style, Evas_Smart_Cb clickedCb, void* data,
			Focus focus = Focus::Taken);
	// A button a list hands back for another row acts for that row.
	static bool rebind(Evas_Object* button, Evas_Smart_Cb clickedCb, void* data);
	static void setIcon(Evas_Object* button, Evas_Object* icon);
	// The text drawn is also the name a screen reader reads; a translatable
	// one is read in the language chosen later too.
	static void setText(Evas_Object* button, const char* text);
	static void setTranslatableText(Evas_Object* button, const char* domain, const char* textId);

private:
	CtDrawnButton(Evas_Object* button, Evas_Smart_Cb clickedCb, void* data);
	static CtDrawnButton* __of(Evas_Object* button);
	void __click();
	static void __tappedCb(void* data, Evas_Object* obj, const char* emission, const char* source);
	static Eina_Bool __keyCb(void* data, Evas_Object* obj, Evas_Object* src, Evas_Callback_Type type, void* event);
	static void __languageChangedCb(void* data, Evas_Object* obj, void* event);
	static void __delCb(void* data, Evas* e, Evas_Object* obj, void* event);

	Evas_Object* m_button;
	Evas_Smart_Cb m_clickedCb;
	void* m_data;
	std::string m_textId; // of a translatable text
};

#endif /* _CT_DRAWN_BUTTON_H_ */
