#ifndef _CT_DETAIL_ROWS_VIEW_H_
#define _CT_DETAIL_ROWS_VIEW_H_

#include "CtDetailViewItemOwner.h"
#include "CtView.h"
#include "ICtChangeListener.h"
#include "WView.h"

#include <vconf.h>

class CtDetailDataBase;
class CtDetailViewGenlistItem;

// What the detail screen of a person and of the user's own profile share:
// a list of rows made from the shown data, the title, power saving (which
// disables the rows that start another application), the rows' taps on an
// address, a picture or a long note, and redrawing the rows when the
// language changes. The subclass owns the data and builds the list.
class CtDetailRowsView : public app_assist::WView, public CtView, public ICtChangeListener,
		public CtDetailViewItemOwner {
public:
	int getPersoinId();
	Evas_Object* getGenlist() const { return m_genlist; }
	bool isPowerSaving() const { return m_isPowerSaving; }

public: // ICtChangeListener
	void onCompleteGetContacts() override;
	void onConditionChagned() override;

public: // CtDetailViewItemOwner
	void onVideoCallSelected() override;
	void onAddressSelected(contacts_record_h address) override;
	void onImageSelected(int page) override;
	void onNoteSelected(contacts_record_h note) override;

protected:
	// `isMyProfile`: the pictures opened from the list are the profile's.
	explicit CtDetailRowsView(bool isMyProfile);
	~CtDetailRowsView() override;

	// The data the rows show, owned by the subclass; may be null.
	virtual CtDetailDataBase* shownData() const = 0;
	// Power saving was turned on or off.
	virtual void onPowerSavingChanged(bool on);
	// Whether power saving is on now, as the setting says.
	static bool readPowerSaving();

	// Appends `row` (taken over; deleted when it cannot be added) to the list.
	Elm_Object_Item* appendRow(CtDetailViewGenlistItem* row);
	// Redraws the shown rows with fresh contents (texts, colours).
	void refreshRows();
	void updateTitle();
	// The title's more button, named for a screen reader, opens openMoreMenu.
	void showMoreButton(Elm_Object_Item* naviItem);
	virtual void openMoreMenu() = 0;

	CtDetailViewGenlistItem* makeEmailItem(contacts_record_h record);
	CtDetailViewGenlistItem* makeNoteItem(contacts_record_h record);
	CtDetailViewGenlistItem* makeAddressItem(contacts_record_h record);
	// Null for an event without a date the calendar can show.
	CtDetailViewGenlistItem* makeEventItem(contacts_record_h record);
	CtDetailViewGenlistItem* makeRelationItem(contacts_record_h record);
	CtDetailViewGenlistItem* makeWebsiteItem(contacts_record_h record);
	CtDetailViewGenlistItem* makeMessengerItem(contacts_record_h record);

	Evas_Object* m_genlist = nullptr;
	bool m_isPowerSaving = false;

private:
	static void __powerSavingModeChangedCb(keynode_t* node, void* data);
	static void __moreButtonCb(void* data, Evas_Object* obj, void* eventInfo);

	const bool m_isMyProfile;
};

#endif
