/*
 * Runs the question of where new contacts are stored. askSoon starts a timer; ask checks the
 * preference and the address book count, then shows the list popup through an idler, or shows the
 * device-only note directly. The answer reaches m_onChosen through the popups' callbacks, which
 * hold m_alive only weakly, so a popup that outlives this object calls nothing.
 */
#include "CtInputStorageQuestion.h"

#include "ContactsDebug.h"
#include "CtAddressbookPopup.h"
#include "CtCommonWidgetUtil.h"
#include "WPopup.h"
#include "WView.h"

#include <app_preference.h>
#include <contacts.h>
#include <vconf.h>

namespace {

constexpr const char* kTextDomain = "contacts";
constexpr const char* kAnsweredKey = "hide_storage_popup";
constexpr double kDelay = 0.5;

bool isPowerSaving()
{
	int mode = 0;
	// A failed read counts as power saving being off.
	if (vconf_get_int(VCONFKEY_SETAPPL_PSMODE, &mode) != VCONF_OK)
		return false;
	return mode != 0;
}

int countAddressbooks()
{
	int count = 0;
	int err = contacts_db_get_count(_contacts_address_book._uri, &count);
	// On failure the count stays 0, which ask treats as the device-only case.
	if (err != CONTACTS_ERROR_NONE)
		WWARNING("contacts_db_get_count() Failed(%d)", err);
	return count;
}

} // namespace

CtInputStorageQuestion::CtInputStorageQuestion(app_assist::WView* view, int inputType,
		CurrentStorage currentStorage, StorageCallback onChosen, std::function<void()> onDeviceOnly)
	: m_view(view), m_inputType(inputType), m_currentStorage(std::move(currentStorage)),
	  m_onChosen(std::move(onChosen)), m_onDeviceOnly(std::move(onDeviceOnly))
{
}

CtInputStorageQuestion::~CtInputStorageQuestion()
{
	*m_alive = false;
	// The timer and the idler are stopped so that neither calls ask or showStorageListPopup on a
	// destroyed object.
	app_assist::WUiTimer::destroy(m_timer);
	app_assist::WUiTimer::destroy(m_idler);
}

bool CtInputStorageQuestion::isAnswered()
{
	bool answered = false;
	if (preference_get_boolean(kAnsweredKey, &answered) != PREFERENCE_ERROR_NONE)
		return false;
	return answered;
}

void CtInputStorageQuestion::askSoon()
{
	m_timer = app_assist::WUiTimer::addTimer(kDelay, [this](void*) {
		ask();
		return false;
	}, nullptr, m_view);
}

void CtInputStorageQuestion::ask()
{
	if (isAnswered())
		return;
	// With fewer than two address books there is nothing to choose; in power saving nothing is
	// shown and m_onDeviceOnly is not called either.
	if (countAddressbooks() < 2) {
		if (!isPowerSaving()) {
			m_onDeviceOnly();
			showDeviceOnlyPopup();
		}
		return;
	}
	m_idler = app_assist::WUiTimer::addIdler([this](void*) {
		showStorageListPopup();
		return false;
	}, nullptr, m_view);
}

void CtInputStorageQuestion::addButtons(app_assist::WPopup* popup, std::shared_ptr<int> chosen)
{
	if (ctCommoncheckAccountAppEnable()) {
		popup->addButton("IDS_PB_BUTTON_ADD_ACCOUNT_ABB2", [](bool*) {
			ctCommonLaunchAddAccount();
		});
	}
	std::weak_ptr<bool> alive = m_alive;
	// Save reports what `chosen` holds: 0 from the device-only note, or the last book picked in
	// the list popup, which shares the same int.
	popup->addButton("IDS_PB_BUTTON_SAVE", [this, alive, chosen](bool*) {
		if (auto isAlive = alive.lock(); isAlive && *isAlive)
			m_onChosen(*chosen);
	});
}

void CtInputStorageQuestion::showDeviceOnlyPopup()
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable(kTextDomain);
	popup->setTitle("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB");
	popup->setContent("IDS_PB_POP_NEW_CONTACTS_WILL_BE_SAVED_IN_CONTACTS_ON_YOUR_DEVICE");
	addButtons(popup, std::make_shared<int>(0));
	m_view->attachPopup(popup);
}

void CtInputStorageQuestion::showStorageListPopup()
{
	int current = m_currentStorage();
	auto* popup = new CtAddressbookPopup(m_inputType, current);
	popup->setTextTranslatable(kTextDomain);
	popup->setTitle("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB");
	auto chosen = std::make_shared<int>(current);
	std::weak_ptr<bool> alive = m_alive;
	popup->setOnResultCb([this, alive, chosen](int addressbookId) {
		*chosen = addressbookId;
		// A pick is only recorded until Save is pressed, except in power saving, where it is
		// reported at once.
		if (auto isAlive = alive.lock(); isAlive && *isAlive && isPowerSaving())
			m_onChosen(addressbookId);
	});
	addButtons(popup, chosen);
	m_view->attachPopup(popup);
}
