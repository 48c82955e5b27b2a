#ifndef _CT_INPUT_VIEW_CONTROL_H_
#define _CT_INPUT_VIEW_CONTROL_H_

#include "CtData.h"
#include "CtInputFormModel.h"
#include "CtInputViewPickers.h"
#include "CtInputViewRowFactory.h"
#include "CtInputViewStorageChoice.h"
#include "CtDeferredRows.h"
#include "WControl.h"
#include "WUiTimer.h"

#include <app_control.h>
#include <contacts.h>
#include <vconf.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ICtInputViewHost;

namespace app_assist {
class WView;
}
class CtInputViewGenlistItem;
class CtInputViewRelationItem;
class CtPredictionListTrigger;

// The list of the contact create/edit form (phone and account storages):
// the widgets over the form's rules (CtInputFormModel), which it asks which
// rows to make and where, what the add-field popup offers and whether Save
// is enabled. It makes and updates the rows, the add buttons and popups,
// the keypad's return keys and focus moves, and hands the storage switch and
// the pickers (CtInputViewStorageChoice, CtInputViewPickers) their answers.
class CtInputViewControl : public app_assist::WControl {
public:
	// Row kinds, in list order; also the index of the last row of each kind.
	enum InputItemKind {
		INPUT_BASIC_INFO = 0,
		INPUT_STATUS = 1,
		INPUT_NUMBER = 2,
		INPUT_EMAIL = 3,
		INPUT_NOTE = 4,
		INPUT_ADDRESS = 5,
		INPUT_EVENT = 6,
		INPUT_RELATIONSHIP = 7,
		INPUT_WEBSITE = 8,
		INPUT_MESSENGER = 9,
		INPUT_RINGTONE = 10,
		INPUT_GROUPS = 11,
		INPUT_ADDRESSBOOK = 12,
		INPUT_IMPORTANT_FIELDS = 13,
		INPUT_FINISH = 15,
	};
	static constexpr int kItemKindCount = CtInputFormModel::KIND_COUNT;
	static_assert(static_cast<int>(INPUT_IMPORTANT_FIELDS) == CtInputFormModel::IMPORTANT_FIELDS, "the model orders the rows");
	// A stored contact with more field records than this is listed in two steps.
	static constexpr int kDeferredAppendThreshold = CtInputFormModel::kTwoStepRecords;
	// Of a longer form, the rows made in the push: what the first screen shows.
	static constexpr size_t kFirstScreenRows = 7;

	using ExistingContactCallback = std::function<void(contacts_record_h record)>;

	// `host` owns the control and outlives it. `onExistingContact` gets the
	// contact picked in the name prediction list, `onSelectRelationContact`
	// runs when a relationship row asks for a contact, `onKeypadDown` each
	// time the keypad went down.
	CtInputViewControl(std::shared_ptr<CtData> inputData, ICtInputViewHost* host, ExistingContactCallback onExistingContact,
			std::function<void()> onSelectRelationContact, std::function<void()> onKeypadDown);

	// True when every row is empty (nothing to save); a contact of the
	// profile-sharing storage is never empty.
	bool __checkIsEmpty();
	// True when the person entered anything, or the list holds rows that
	// count as input by themselves (events, ringtone, groups, picture).
	bool __checkIsInsert();
	// True when the contact differs from what was loaded.
	bool getIsChanged();
	void hideInputPanel();
	// Raises the keypad on the name entry of a new contact.
	void basicInfoItemShowCreateKeypad();
	void focusForRename();
	// False only when the contact is in the emergency group without a number.
	bool checkEmergencyGroup();
	// Closes the prediction list and every open type selector.
	void closeHoversel();
	// Shows the storage row again (after the storage or a SIM changed).
	void updateAddrbookItem();
	// Rebuilds the shown rows' texts (after a language change).
	void updateRealizedItems();

	Evas_Object* getGenlist() const { return m_genlist; }
	// The last row of `kind`, null when none.
	Elm_Object_Item* getLastItem(InputItemKind kind) const;
	// Whether the rows are still being appended frame by frame.
	bool isAppending() const { return m_deferredRows.isPending(); }
	// The picture copied from the last pick of this session (empty when none).
	const std::string& getCopiedImagePath() const;

	// WControl
	const char* getClassName() override;

protected:
	~CtInputViewControl() override;
	Evas_Object* onCreate(Evas_Object* parent, void* param) override;
	void onDestroy() override;

private:
	using RemainingItem = std::pair<int, contacts_record_h>;

	// List building.
	void __addAllItems(Evas_Object* genlist);
	void __appendRemainingItems();
	bool __appendItem(int kind, contacts_record_h record, bool deferred);
	Elm_Object_Item* __appendRow(CtInputViewGenlistItem* row);
	Elm_Object_Item* __insertRow(CtInputViewGenlistItem* row, int kind, bool showTop);
	Elm_Object_Item* __findInsertAfter(int kind) const;
	CtInputViewRowFactory::Handlers __rowHandlers();
	void __finishList(bool deferred);
	CtInputViewGenlistItem* __rowOf(Elm_Object_Item* item) const;
	CtInputViewGenlistItem* __rowOf(int kind) const { return __rowOf(m_genlistItems[kind]); }
	Evas_Object* __nameEntry() const;
	// Rows from the first (or the basic info row) up to the storage or add-buttons row.
	std::vector<Elm_Object_Item*> __fieldItems(bool fromBasicInfo) const;
	// What the rows of __fieldItems() hold, for the model's empty and changed tests.
	std::vector<CtInputFormModel::RowState> __rowStates() const;
	// Keeps `item` as the last row of `kind` and counts it in the model.
	Elm_Object_Item* __keepLast(int kind, Elm_Object_Item* item);
	CtInputFormModel::Facts __formFacts();
	bool __isEasySignUpStorage();
	bool __isProfileSharingStorage();
	bool __isPowerSaving() const;

	// Row callbacks.
	void __updateSaveBtn();
	void __activateNextEntry(Evas_Object* entry, Elm_Object_Item* item);
	void __updateEntryReturnKeyType(Elm_Object_Item* except);
	void __updateEntryReturnTypeByFocusedState(bool focused);
	void __itemDeleted(int kind, Elm_Object_Item* item, bool heldText, contacts_record_h record);
	void __ringtoneItemDeleted(bool heldText);
	void __basicInfoItemDeleted(int group);
	void __updateEventItems();
	void __updateBasicInfoItem();

	// Add buttons and the add-field popup.
	void __resetThemeIfChanged();
	void __addFieldRow(int kind);
	void __updateNoteButton();
	void __addMoreClickedCb();
	void __showMorePopup();
	void __onMoreEntryPicked(CtInputFormModel::MoreEntry entry, Elm_Object_Item* item);
	void __showBasicInfoGroup(int group);

	// Storage.
	void __onAddrbookItemSelectedCb();
	void __showAddrbookItem();

	// Keypad.
	void __onSipUpCb();
	void __onSipDownCb();

	// Prediction list.
	void __createPredictionList(Evas_Object* entry);

	// Pickers: their answers update the rows.
	CtInputViewPickers::Callbacks __pickerCallbacks();
	void __showPictureChoices();
	void __refreshPicture();
	void __onRingtoneSelectedCb();
	void __onRingtoneChanged();
	void __addRingtonItem();
	void __launchGroupsPicker();
	void __onGroupsChanged();
	void __addGroupsItem();

	// Event date popup.
	void __createEventDataPopup();
	void __appendEventItem(int date, bool lunar, bool leapMonth);

	// Relationship and maps.
	void __relationSelectContactClicked(CtInputViewRelationItem* row);
	void __onRelationshipPersonPicked(int personId);
	void __launchMapsApp(Elm_Object_Item* item, contacts_record_h record);
	void __onAddressPicked(const std::string& text);

	// Settings.
	void __onPowerSavingChanged();

	static void __genlistRealizedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __genlistPressedCb(void* data, Evas_Object* obj, void* eventInfo);
	void __onListGeometry();
	static void __genlistScrollCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __genlistResizeCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __genlistMouseDownCb(void* data, Evas* e, Evas_Object* obj, void* eventInfo);
	static void __sipUpCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __sipDownCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __themeChangedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __naviTransitionFinishedCb(void* data, Evas_Object* obj, void* eventInfo);
	static void __regionFormatChangedCb(keynode_t* node, void* data);
	static void __powerSavingChangedCb(keynode_t* node, void* data);

	std::shared_ptr<CtData> m_inputData;
	ICtInputViewHost* m_host;
	// The host's screen, which owns the rows, popups and timers.
	app_assist::WView* m_view;
	// Expires with the view (which may be gone before this control's onDestroy).
	std::weak_ptr<app_assist::WControl> m_viewRef;
	ExistingContactCallback m_onExistingContact;
	std::function<void()> m_onSelectRelationContact;
	std::function<void()> m_onKeypadDown;

	Evas_Object* m_genlist = nullptr;
	Evas_Object* m_conformant = nullptr;
	Evas_Object* m_naviframe = nullptr;
	Evas_Object* m_nameEntry = nullptr;
	std::array<Elm_Object_Item*, kItemKindCount> m_genlistItems = {};
	std::shared_ptr<bool> m_hasBirthday;
	CtInputFormModel m_model;
	bool m_isThemeChanged = false;
	// The emergency forms' name is to take the keypad when first shown.
	bool m_isNameKeypadPending = false;
	bool m_isMorePopupPending = false;
	bool m_isSipShown = false;
	bool m_isAdding = false;
	bool m_isLunarSupported = false;
	bool m_isPowerSaving = false;

	CtDeferredRows m_deferredRows{kFirstScreenRows};
	// The rows are added once the list knows its width (see onCreate).
	bool m_rowsAwaitWidth = false;
	app_assist::WUiTimerHandle m_ringtonePopupTimer;
	app_assist::WUiTimerHandle m_nameKeypadTimer;
	app_assist::WUiTimerHandle m_autoScrollIdler;

	// A row below the screen that takes the focus once the list has made it.
	Elm_Object_Item* m_focusOnRealize = nullptr;
	Elm_Object_Item* m_relationItem = nullptr;
	contacts_record_h m_relationRecord = nullptr;
	Elm_Object_Item* m_addressItem = nullptr;
	contacts_record_h m_addressRecord = nullptr;

	std::unique_ptr<CtPredictionListTrigger> m_prediction;
	std::unique_ptr<CtInputViewRowFactory> m_rowFactory;
	std::unique_ptr<CtInputViewPickers> m_pickers;
	std::unique_ptr<CtInputViewStorageChoice> m_storageChoice;
	std::weak_ptr<app_assist::WControl> m_morePopup;
	std::weak_ptr<app_assist::WControl> m_datePopup;
	int m_registryListenerId = 0;
	// Handed to late callbacks: false once the control is gone.
	std::shared_ptr<bool> m_alive;
};

#endif
