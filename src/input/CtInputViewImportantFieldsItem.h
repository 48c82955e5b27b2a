#ifndef _CT_INPUT_VIEW_IMPORTANT_FIELDS_ITEM_H_
#define _CT_INPUT_VIEW_IMPORTANT_FIELDS_ITEM_H_

#include "CtInputViewGenlistItem.h"
#include "CtObjectWatch.h"

#include <array>
#include <functional>

// The add buttons under the fields: phone, e-mail, notes and more. Each
// button can be disabled on its own (notes while a note row exists); all of
// them are for a contact of the profile-sharing storage.
class CtInputViewImportantFieldsItem : public CtInputViewGenlistItem {
public:
	enum Button { PHONE = 0, EMAIL = 1, NOTE = 2, MORE = 3, BUTTON_COUNT = 4 };

	// `pressed[i]` runs when button i is pressed.
	explicit CtInputViewImportantFieldsItem(std::array<std::function<void()>, BUTTON_COUNT> pressed);

	void setButtonDisabled(Button button, bool disabled);
	bool isButtonDisabled(Button button) const { return m_disabled[button] || m_profileSharing; }
	// The fields of the profile-sharing storage are its sharer's, read-only:
	// nothing can be added to them.
	void setProfileSharing(bool sharing);

public: // WGenlistItem
	Elm_Genlist_Item_Class* getItemClassStatic() override;

protected:
	Evas_Object* getContent(Evas_Object* genlist, const char* part) override;

private:
	struct Slot {
		CtInputViewImportantFieldsItem* row;
		Button button;
	};
	static void __clickedCb(void* data, Evas_Object* obj, void* eventInfo);

	std::array<std::function<void()>, BUTTON_COUNT> m_pressed;
	std::array<bool, BUTTON_COUNT> m_disabled = {};
	bool m_profileSharing = false;
	std::array<CtObjectWatch, BUTTON_COUNT> m_buttons;
	std::array<Slot, BUTTON_COUNT> m_slots;
};

#endif
