#ifndef _CT_INPUT_VIEW_ADD_FIELD_POPUP_H_
#define _CT_INPUT_VIEW_ADD_FIELD_POPUP_H_

#include "CtInputFormModel.h"
#include "WPopup.h"

#include <functional>
#include <vector>

// The contact form's "Add field" popup: one row per offered entry, in the
// popup's order, the disabled ones greyed. A tapped row is logged and
// handed to the form, which closes the popup when it has acted.
class CtInputViewAddFieldPopup : public app_assist::WPopup {
public:
	using PickedCallback = std::function<void(CtInputFormModel::MoreEntry entry, Elm_Object_Item* item)>;

	CtInputViewAddFieldPopup(std::vector<CtInputFormModel::Offer> offers, PickedCallback onPicked);

private:
	Evas_Object* __createList(Evas_Object* parent);
	static void __rowSelectedCb(void* data, Evas_Object* obj, void* eventInfo);

	std::vector<CtInputFormModel::Offer> m_offers;
	PickedCallback m_onPicked;
};

#endif
