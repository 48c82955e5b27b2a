#ifndef _I_CT_INPUT_VIEW_HOST_H_
#define _I_CT_INPUT_VIEW_HOST_H_

#include <Evas.h>

namespace app_assist {
class WView;
}

// What the list controls of the create/edit form ask of the screen that
// shows them, so that they need not know its class.
class ICtInputViewHost {
public:
	virtual ~ICtInputViewHost() {}

	// The screen itself: the owner of the form's rows, popups and timers.
	virtual app_assist::WView* getHostView() = 0;
	// The request's "type" extra; -1 without a request or a readable one.
	virtual int getInputType() const = 0;
	// The layout the list is set in.
	virtual Evas_Object* getLayout() const = 0;
	// Replaces the list: the ordinary control, or the SIM control when `sim`.
	// The control that asks is destroyed by it: nothing of it may run after.
	virtual void createInputViewControl(Evas_Object* layout, bool sim) = 0;
	// Done (or the edit tab view's Save) disabled exactly when nothing is entered.
	virtual void updateSaveBtn(bool disabled) = 0;
	virtual void setSipStatus(bool shown) = 0;
	// Gives the form its own styles again (after a theme change dropped them).
	virtual void resetTheme() = 0;
};

#endif
