#ifndef _CT_INPUT_VIEW_STORAGE_CHOICE_H_
#define _CT_INPUT_VIEW_STORAGE_CHOICE_H_

#include "CtData.h"
#include "WUiTimer.h"

#include <functional>
#include <memory>

class ICtInputViewHost;

namespace app_assist {
class WControl;
}

// Where the contact of the form is saved, chosen by the person: the storage
// popup and, when another storage would lose what is entered, the question
// before the form is made again for it.
class CtInputViewStorageChoice {
public:
	struct Callbacks {
		// Whether the form holds anything another storage could lose.
		std::function<bool()> hasInput;
		// The same storage was chosen: its row is to be shown.
		std::function<void()> showStorageRow;
		// The person kept the storage: its row is to show it again.
		std::function<void()> storageKept;
	};

	// `owner`, the form's list control, owns this object and outlives it.
	CtInputViewStorageChoice(std::shared_ptr<CtData> inputData, ICtInputViewHost* host, app_assist::WControl* owner,
			Callbacks callbacks);
	// Ends the popups it shows.
	~CtInputViewStorageChoice();
	CtInputViewStorageChoice(const CtInputViewStorageChoice&) = delete;
	CtInputViewStorageChoice& operator=(const CtInputViewStorageChoice&) = delete;

	void showChoices();

private:
	void __onPicked(int addressbookId);
	void __askBeforeSwitch(int newId, int oldId);
	// Makes the form again for the storage: this object ends with the form.
	void __switchTo(int addressbookId);

	std::shared_ptr<CtData> m_inputData;
	ICtInputViewHost* m_host;
	app_assist::WControl* m_owner;
	Callbacks m_callbacks;
	std::weak_ptr<app_assist::WControl> m_storagePopup;
	std::weak_ptr<app_assist::WControl> m_questionPopup;
	app_assist::WUiTimerHandle m_pickedIdler;
};

#endif
