/*
 * Answers the program that launched the form, through the launch request's UI gadget handle or its
 * application-control handle. The replies to a save go through reply, which reads the request's
 * operation and picks, per outcome, a gadget result, an application-control reply or nothing. The
 * two send methods each return quietly when the request lacks the handle they need.
 */
#include "CtInputCaller.h"

#include "ContactsDebug.h"
#include "CtCommonTextUtil.h"

#include <ui-gadget.h>

#include <algorithm>
#include <cstdlib>

CtInputCaller::CtInputCaller(CtLaunchRequest* request)
	: m_request(request)
{
}

std::string CtInputCaller::readExtra(const char* key) const
{
	if (!m_request || !m_request->appControl)
		return std::string();
	char* value = nullptr;
	// The string comes back allocated by app_control, so it is copied and then freed here; when
	// the key is absent the pointer stays null, and free on null does nothing.
	app_control_get_extra_data(m_request->appControl, key, &value);
	std::string text = value ? value : "";
	free(value);
	return text;
}

std::string CtInputCaller::readOperation() const
{
	if (!m_request || !m_request->appControl)
		return std::string();
	char* operation = nullptr;
	app_control_get_operation(m_request->appControl, &operation);
	std::string text = operation ? operation : "";
	free(operation);
	return text;
}

void CtInputCaller::replyEdit(bool success, int personId)
{
	// Example: operation APP_CONTROL_OPERATION_SOCIAL_CHOOSE with person 42 gets a succeeded reply
	// with "42" under APP_CONTROL_DATA_SOCIAL_ITEM_ID.
	reply(success, personId, { { APP_CONTROL_OPERATION_EDIT, APP_CONTROL_DATA_ID },
		{ APP_CONTROL_OPERATION_SOCIAL_EDIT, APP_CONTROL_DATA_ID },
		{ APP_CONTROL_OPERATION_SOCIAL_CHOOSE, APP_CONTROL_DATA_SOCIAL_ITEM_ID } });
}

void CtInputCaller::replyCreate(bool success, int personId)
{
	reply(success, personId, { { APP_CONTROL_OPERATION_ADD, APP_CONTROL_DATA_ID },
		{ APP_CONTROL_OPERATION_SOCIAL_ADD, APP_CONTROL_DATA_ID } });
}

// A gadget caller (no operation, or the default one) gets "is_success" (and
// the id); an application-control caller whose operation is in `idKeys` gets
// a reply with the person's id under that operation's key.
void CtInputCaller::reply(bool success, int personId, std::initializer_list<IdKey> idKeys)
{
	if (!m_request)
		return;
	std::string operation = readOperation();
	std::string id = std::to_string(personId);
	const IdKey* answered = std::find_if(idKeys.begin(), idKeys.end(),
		[&operation](const IdKey& k) { return operation == k.first; });
	// The default operation counts as a gadget caller but is in no id list, so on success it falls
	// through to the branch that sends both the id and is_success.
	bool isGadget = operation.empty() || operation == APP_CONTROL_OPERATION_DEFAULT;
	if (!success) {
		if (isGadget)
			sendUgResult("is_success", "0");
		else if (answered != idKeys.end())
			sendAppControlReply(nullptr, nullptr, APP_CONTROL_RESULT_FAILED);
		return;
	}
	// An empty operation gets only is_success "1", without the id.
	if (operation.empty())
		sendUgResult("is_success", "1");
	else if (answered != idKeys.end())
		sendAppControlReply(answered->second, id.c_str(), APP_CONTROL_RESULT_SUCCEEDED);
	else if (isGadget)
		sendUgResult("id", id.c_str(), "is_success", "1");
	else
		WERROR("wrong operation requested %s", operation.c_str());
}

void CtInputCaller::replyCancelled()
{
	// Only an application-control caller hears of a cancel; a gadget caller gets nothing from
	// here.
	sendAppControlReply(nullptr, nullptr, APP_CONTROL_RESULT_CANCELED);
}

void CtInputCaller::sendUgResult(const char* key, const char* value, const char* key2, const char* value2)
{
	if (!m_request || !m_request->ug)
		return;
	app_control_h result = nullptr;
	int err = app_control_create(&result);
	if (err != APP_CONTROL_ERROR_NONE) {
		WWARNING("app_control_create() Failed(%d)", err);
		return;
	}
	app_control_add_extra_data(result, key, value);
	if (key2)
		app_control_add_extra_data(result, key2, value2);
	err = ug_send_result(m_request->ug, result);
	if (err != UG_ERROR_NONE)
		WWARNING("ug_send_result() Failed(%d)", err);
	// The result is destroyed after sending, whether or not sending failed.
	app_control_destroy(result);
}

void CtInputCaller::sendAppControlReply(const char* key, const char* value, app_control_result_e result)
{
	if (!m_request || !m_request->appControl)
		return;
	int err = ctCommonSendSimpleAppControlResult(m_request->appControl, key, value, result);
	if (err != APP_CONTROL_ERROR_NONE)
		WWARNING("ctCommonSendSimpleAppControlResult() Failed(%d)", err);
}
