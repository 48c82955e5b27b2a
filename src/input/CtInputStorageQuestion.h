#ifndef _CT_INPUT_STORAGE_QUESTION_H_
#define _CT_INPUT_STORAGE_QUESTION_H_

#include "WUiTimer.h"

#include <functional>
#include <memory>

namespace app_assist {
class WPopup;
class WView;
}

// Asks, a moment after an empty contact form opens, where new contacts are
// kept: the address books to choose from when there are several, else a
// note that they stay on the device. It asks only until a person has
// answered once (the "hide_storage_popup" preference). Its timer and idler
// are released with it; a popup left open answers nobody once it is gone.
class CtInputStorageQuestion {
public:
	using StorageCallback = std::function<void(int addressbookId)>;
	using CurrentStorage = std::function<int()>;

	// The popups are shown on `view`, which outlives this object. `onChosen`
	// gets the answer; `onDeviceOnly` hears that only the device is left.
	CtInputStorageQuestion(app_assist::WView* view, int inputType, CurrentStorage currentStorage,
		StorageCallback onChosen, std::function<void()> onDeviceOnly);
	~CtInputStorageQuestion();

	static bool isAnswered();
	void askSoon();

private:
	void ask();
	void showDeviceOnlyPopup();
	void showStorageListPopup();
	void addButtons(app_assist::WPopup* popup, std::shared_ptr<int> chosen);

	app_assist::WView* m_view = nullptr;
	int m_inputType = -1;
	CurrentStorage m_currentStorage;
	StorageCallback m_onChosen;
	std::function<void()> m_onDeviceOnly;
	app_assist::WUiTimerHandle m_timer;
	app_assist::WUiTimerHandle m_idler;
	std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

#endif
