/*
 * Builds the row for one _contacts_number record. getText shows its type label and the number, and
 * getContent adds the block mark and the call and message buttons. A row tap and the call button
 * both end in call(), which launches the call operation with a tel: URI. sendMessage() opens the
 * message composer with the number and its record id. Each action writes a usage log entry
 * afterwards. The number is read again from the data object on every use through __getNumber,
 * which turns null into an empty string.
 */
#include "CtDetailViewNumberItem.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAccess.h"
#include "CtCommonRecordUtil.h"

#include <app_control.h>

#include <cstring>

namespace {

// Extra tag written with both usage entries: PH01 after a call, PH03 after a message.
const char* const kUsageExtra = "Contacts_detail";

} // namespace

CtDetailViewNumberItem::CtDetailViewNumberItem(CtDetailDataBase* data, contacts_record_h record, bool isBlocked,
		bool isSimContact)
	: CtDetailViewGenlistItem(data), m_record(record), m_isBlocked(isBlocked), m_isSimContact(isSimContact)
{
}

std::string CtDetailViewNumberItem::getCopyText()
{
	return __getNumber();
}

std::string CtDetailViewNumberItem::__getNumber() const
{
	const char* number = getData()->getNumber(m_record);
	return number ? number : "";
}

std::string CtDetailViewNumberItem::getText(const char* part)
{
	if (strcmp(part, "elm.text.sub.left.top") == 0) {
		// A SIM contact shows a fixed call header, and its number type is not looked up.
		if (m_isSimContact)
			return translate("IDS_PB_HEADER_PHONE_M_CALL");
		int type = getData()->getDataType(m_record, _contacts_number.type);
		return typeLabel(CtCommonGetNumberTypeStr(m_record, type));
	}
	if (strcmp(part, "elm.text.main.left.bottom") == 0)
		return highlightMain(toMarkup(__getNumber().c_str()));
	return std::string();
}

Evas_Object* CtDetailViewNumberItem::getContent(Evas_Object* genlist, const char* part)
{
	if (strcmp(part, "elm.icon.left.bottom") == 0) {
		// The block icon is drawn only while m_isBlocked is set; setBlocked invalidates the
		// content so that this part is asked for again.
		if (!m_isBlocked)
			return nullptr;
		return createIconLayout(genlist, "list/A/log/block_icon");
	}
	if (strcmp(part, "elm.icon.2") == 0) {
		Evas_Object* layout = createIconLayout(genlist, "list/C/detail/number_icon");
		std::string number = __getNumber();
		addIconButton(layout, "elm.icon1", "contacts_btn_ic_call.png", "touch.call", false,
			ctAccessText("IDS_PB_ACCESS_CALL_PS", number));
		addIconButton(layout, "elm.icon3", "contacts_btn_ic_message.png", "touch.message", false,
			ctAccessText("IDS_PB_ACCESS_MESSAGE_PS", number));
		return layout;
	}
	if (strcmp(part, "copy.text.area") == 0)
		return createCopyArea(genlist, "elm.text.main.left.bottom");
	return nullptr;
}

void CtDetailViewNumberItem::onSelect(Elm_Object_Item* item)
{
	elm_genlist_item_selected_set(item, EINA_FALSE);
	// When takeIconTap returns true the tap counts as taken by an icon, so no second call is
	// placed here.
	if (!takeIconTap())
		call();
}

void CtDetailViewNumberItem::onIconClicked(const char* touchPart)
{
	// Any touch part other than touch.message places a call, touch.call included.
	if (strcmp(touchPart, "touch.message") == 0)
		sendMessage();
	else
		call();
}

void CtDetailViewNumberItem::call()
{
	WENTER();
	// Without a ready call manager nothing is launched and no usage is logged.
	if (!ContactsCommon::checkCallManagerReady()) {
		WWARNING("call manager is not ready");
		return;
	}
	std::string uri = "tel:" + __getNumber();
	app_control_h handle = nullptr;
	int err = app_control_create(&handle);
	WPRET_M(err != APP_CONTROL_ERROR_NONE, "app_control_create() Failed(%d)", err);
	app_control_set_operation(handle, APP_CONTROL_OPERATION_CALL);
	app_control_set_uri(handle, uri.c_str());
	int personId = getData()->getPersonId();
	// The person id goes along as ctindex only when it is positive; for example, an id of 0 sends
	// the tel: URI alone.
	if (personId > 0)
		app_control_add_extra_data(handle, "ctindex", std::to_string(personId).c_str());
	// No reply callback is given. A failed launch is only logged, and the usage entry is still
	// written.
	err = app_control_send_launch_request(handle, nullptr, nullptr);
	if (err != APP_CONTROL_ERROR_NONE)
		WFAILED("app_control_send_launch_request", err);
	app_control_destroy(handle);
	insertUsageLog("PH01", kUsageExtra);
}

void CtDetailViewNumberItem::sendMessage()
{
	WENTER();
	int numberId = 0;
	contacts_record_get_int(m_record, _contacts_number.id, &numberId);
	// For the number "0101234" with record id 7 the extra reads "0101234/7". An id that cannot be
	// read stays 0.
	std::string numberIndex = __getNumber() + "/" + std::to_string(numberId);
	app_control_h handle = nullptr;
	int err = app_control_create(&handle);
	WPRET_M(err != APP_CONTROL_ERROR_NONE, "app_control_create() Failed(%d)", err);
	app_control_set_launch_mode(handle, APP_CONTROL_LAUNCH_MODE_GROUP);
	app_control_set_app_id(handle, MESSAGE_COMPOSER_APP_ID);
	app_control_set_operation(handle, APP_CONTROL_OPERATION_COMPOSE);
	app_control_add_extra_data(handle, "number/index", numberIndex.c_str());
	// Unlike call(), this is sent through the shared launcher. The handle is destroyed here
	// whether or not the launch worked.
	if (!ContactsAppControlLauncher::getInstance()->sendLaunchRequest(handle))
		WERROR("launch Failed");
	app_control_destroy(handle);
	insertUsageLog("PH03", kUsageExtra);
}
