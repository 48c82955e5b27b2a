/*
 * Declares the name row of the emergency-contact forms, which shares a CtData with the rest of the
 * form and reports name edits, Enter presses and picture taps through the Callbacks struct. Its
 * changed state means the name differs from the one read at construction, and getEntry gives the
 * name entry once getContent has built it.
 */
#ifndef _CT_PRIMARY_INPUT_VIEW_NAME_ITEM_H_
#define _CT_PRIMARY_INPUT_VIEW_NAME_ITEM_H_

#include "CtData.h"
#include "CtInputViewGenlistItem.h"
#include "CtObjectWatch.h"

#include <functional>
#include <memory>

// The name row of the emergency-contact forms: the picture and one name field.
class CtPrimaryInputViewNameItem : public CtInputViewGenlistItem {
public:
	// Any member may be empty; each one is checked before it is called.
	struct Callbacks {
		std::function<void()> changed;
		std::function<void(Evas_Object* entry, Elm_Object_Item* item)> activated;
		std::function<void(Evas_Object* entry)> nameChanged;
		std::function<void()> pictureClicked;
	};

	CtPrimaryInputViewNameItem(std::shared_ptr<CtData> data, Callbacks callbacks, int launchType);

	Evas_Object* getEntry() const { return m_entry.get(); }

public: // WGenlistItem
	Elm_Genlist_Item_Class* getItemClassStatic() override;

public: // CtInputViewGenlistItem
	bool getIsChanged() override;
	bool getIsEmpty() override;

protected:
	Evas_Object* getContent(Evas_Object* genlist, const char* part) override;

private:
	// Typing the original name back counts as unchanged.
	bool __compareWithOldVal(const std::string& text) const { return text != m_initialName; }
	static void __nameChangedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __activatedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __pictureClickedCb(void* data, Evas_Object* obj, const char* emission, const char* source);

	std::shared_ptr<CtData> m_data;
	Callbacks m_callbacks;
	int m_launchType;
	// Taken from the data at construction and never updated afterwards.
	std::string m_initialName;
	CtObjectWatch m_entry;
};

#endif
