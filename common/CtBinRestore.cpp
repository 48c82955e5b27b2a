/*
 * Puts a person from the bin back through the contacts store. run tries a normal restore first.
 * When the store answers that the SIM is unavailable, run puts a question on the top window, and
 * the question's second button restores the person onto the phone instead. A successful restore
 * raises the contact-list change signal and then calls the handler with the restored person's id;
 * any other failure is posted as a status message.
 */
#include "CtBinRestore.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtCommonTextUtil.h"
#include "CtRegistryMgr.h"
#include "WPopup.h"

#include <contacts.h>
#include <notification.h>

#include <Elementary.h>

#include <cstdlib>

namespace {

void postStatus(const std::string& text)
{
	// A failed post is only logged; the caller of postStatus learns nothing of it.
	int err = notification_status_message_post(text.c_str());
	if (err != NOTIFICATION_ERROR_NONE)
		WWARNING("notification_status_message_post() Failed(%d)", err);
}

std::string markupOf(const std::string& text)
{
	// The question's text holds the person's name, which may contain characters the popup would
	// take as markup, so it is converted; a null conversion gives "".
	char* markup = elm_entry_utf8_to_markup(text.c_str());
	std::string result = markup ? markup : "";
	free(markup);
	return result;
}

} // namespace

CtBinRestore::CtBinRestore(int entryId, std::string name, RestoredHandler onRestored)
	: m_entryId(entryId)
	, m_name(std::move(name))
	, m_onRestored(std::move(onRestored))
{
}

int CtBinRestore::run(Evas_Object* anyObject) const
{
	WENTER();
	// Only the SIM-unavailable result leads to the question, and run still returns that code, so a
	// caller can tell that nothing was restored yet.
	int err = __restore(false);
	if (err == CONTACTS_ERROR_SIM_UNAVAILABLE) {
		Evas_Object* window = anyObject ? elm_object_top_widget_get(anyObject) : nullptr;
		if (window)
			__askToKeepOnPhone(window);
		else
			WERROR("no window to ask on");
	}
	return err;
}

int CtBinRestore::__restore(bool onPhone) const
{
	int personId = 0;
	int err = onPhone ? contacts_bin_restore_on_phone(m_entryId, &personId) : contacts_bin_restore(m_entryId, &personId);
	// Returned with no status message because run asks instead; on the phone path the lambda drops
	// this result.
	if (err == CONTACTS_ERROR_SIM_UNAVAILABLE)
		return err;
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_bin_restore() Failed(%d)", err);
		postStatus(ContactsCommon::translate(err == CONTACTS_ERROR_FILE_NO_SPACE
			? "IDS_PB_TPOP_NOT_ENOUGH_STORAGE_SPACE" : "IDS_PB_TPOP_UNABLE_TO_RESTORE_CONTACT"));
		return err;
	}
	// The signal is raised before the handler runs, so other screens hear of the restore first.
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_CONTACT_LIST_CHANGED, 0);
	if (m_onRestored)
		m_onRestored(personId);
	return err;
}

// The popup belongs to the window: the screen that asked may be gone.
void CtBinRestore::__askToKeepOnPhone(Evas_Object* window) const
{
	auto* popup = new app_assist::WPopup();
	popup->setOnAddProperties([](Evas_Object* obj) { elm_object_style_set(obj, "theme_bg"); });
	popup->setTitle(ContactsCommon::translate("IDS_PB_HEADER_SIM_CARD_NOT_AVAILABLE"));
	popup->setContent(markupOf(ctCommonTranslateWithName("IDS_PB_POP_THE_SIM_CARD_IS_MISSING_OFF_OR_FULL_KEEP_PS_ON_THE_PHONE_Q", m_name)).c_str());
	// Cancel has no action: no restore is attempted.
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_CANCEL"), nullptr);
	// The lambda holds its own copy of the entry id, name and handler, so pressing the button does
	// not depend on this object still existing.
	CtBinRestore restore = *this;
	popup->addButton(ContactsCommon::translate("IDS_PB_BUTTON_KEEP_ON_PHONE"), [restore](bool*) {
		restore.__restore(true);
	});
	if (!popup->create(window, nullptr))
		WERROR("no SIM question");
}
