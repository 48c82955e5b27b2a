#include "CtInputViewStorageChoice.h"

#include "ContactsDebug.h"
#include "CtAddressbookPopup.h"
#include "ICtInputViewHost.h"
#include "WPopup.h"
#include "WView.h"

CtInputViewStorageChoice::CtInputViewStorageChoice(std::shared_ptr<CtData> inputData, ICtInputViewHost* host,
		app_assist::WControl* owner, Callbacks callbacks)
	: m_inputData(std::move(inputData)), m_host(host), m_owner(owner), m_callbacks(std::move(callbacks))
{
}

CtInputViewStorageChoice::~CtInputViewStorageChoice()
{
	app_assist::WUiTimer::destroy(m_pickedIdler);
	for (auto* popup : { &m_storagePopup, &m_questionPopup })
		if (auto open = popup->lock())
			open->destroy();
}

void CtInputViewStorageChoice::showChoices()
{
	app_assist::WView* view = m_host ? m_host->getHostView() : nullptr;
	WPRET_M(!view, "view is NULL");
	auto* popup = new CtAddressbookPopup(m_host->getInputType(), m_inputData->getAddressbookId());
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_HEADER_SAVE_CONTACTS_TO_ABB");
	popup->setOnResultCb([this](int addressbookId) {
		// The popup's list is running this choice: close it and act from the main loop.
		m_pickedIdler = app_assist::WUiTimer::addIdler([this, addressbookId](void*) {
			__onPicked(addressbookId);
			return false;
		}, nullptr, m_owner);
	});
	view->attachPopup(popup);
	m_storagePopup = popup->getWeakPtr();
}

void CtInputViewStorageChoice::__onPicked(int addressbookId)
{
	if (app_assist::WView* view = m_host->getHostView())
		view->destroyPopup();
	if (addressbookId == m_inputData->getAddressbookId()) {
		if (m_callbacks.showStorageRow)
			m_callbacks.showStorageRow();
		return;
	}
	// Another storage may hold less (a SIM card keeps a name, a number and
	// maybe an e-mail): with something entered, the person is asked first,
	// and the form is made again for the storage either way.
	if (m_callbacks.hasInput && m_callbacks.hasInput())
		__askBeforeSwitch(addressbookId, m_inputData->getAddressbookId());
	else
		__switchTo(addressbookId);
}

void CtInputViewStorageChoice::__askBeforeSwitch(int newId, int oldId)
{
	auto* popup = new app_assist::WPopup();
	popup->setTextTranslatable("contacts");
	popup->setTitle("IDS_PB_HEADER_CHANGE_SAVE_LOCATION_ABB");
	popup->setContent("IDS_PB_POP_SOME_CONTACT_INFORMATION_MAY_BE_LOST");
	popup->addButton("IDS_PB_BUTTON_CANCEL", [this, oldId](bool*) {
		m_inputData->setAddressbookInfo(oldId);
		if (m_callbacks.storageKept)
			m_callbacks.storageKept();
	});
	popup->addButton("IDS_PB_BUTTON_CHANGE_ABB", [this, newId](bool*) { __switchTo(newId); });
	m_host->getHostView()->attachPopup(popup);
	m_questionPopup = popup->getWeakPtr();
}

void CtInputViewStorageChoice::__switchTo(int addressbookId)
{
	WENTER();
	bool isSim = m_inputData->checkAddressbookIsSimOrNot(addressbookId);
	m_inputData->setAddressbookInfo(addressbookId);
	m_inputData->setAddressbookItemShown(true);
	m_inputData->removeAllGroups();
	ICtInputViewHost* host = m_host;
	if (host)
		host->createInputViewControl(host->getLayout(), isSim); // destroys the form's control and this object
}
