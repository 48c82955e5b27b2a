/*
 * Carries out person-level actions for the detail screen's menu. Deletion goes through the
 * contacts service or the SIM. The permitted list is read through CtContactsAgentUtil and stored
 * through CtContactsAgentMgr. Share and link requests are built as app_control requests. Each
 * action takes only the person id given at construction and keeps no other state.
 */
#include "CtDetailPersonActions.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsDebug.h"
#include "CtCommonAddressbookUtil.h"
#include "CtCommonRecordUtil.h"
#include "CtContactPickerView.h"
#include "CtContactsAgentMgr.h"
#include "CtContactsAgentUtil.h"
#include "CtEsuAgentMgr.h"
#include "CtRegistryMgr.h"

#include <contacts.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kContactCardMime = "application/vnd.velmora.contact";
constexpr const char* kLinkPickerViewId = "50";

// The phone's and the SIM cards' books keep their contacts on the device.
bool isDeviceAddressbookName(const char* name)
{
	// Matches the text anywhere in the book name.
	return strstr(name, "addressbook/phone") || strstr(name, "addressbook/sim");
}

// Reads whitespace-separated integers and stops at the first token that is not a number. For
// example, "1 3 x 7" gives {1, 3}.
std::vector<int> parseIds(const char* text)
{
	std::vector<int> ids;
	std::istringstream in(text ? text : "");
	int id = 0;
	while (in >> id)
		ids.push_back(id);
	return ids;
}

std::string readAddressbookIds(int personId)
{
	contacts_record_h person = nullptr;
	// If the person cannot be read, the result is an empty string and therefore no ids.
	int err = contacts_db_get_record(_contacts_person._uri, personId, &person);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_get_record", err);
		return "";
	}
	char* ids = nullptr;
	contacts_record_get_str_p(person, _contacts_person.addressbook_ids, &ids);
	std::string result = ids ? ids : "";
	// The ids are copied before the record is destroyed, since the getter only lends a pointer
	// into it.
	contacts_record_destroy(person, true);
	return result;
}

bool sendShare(app_control_h request, Evas_Object* owner)
{
	// Takes over the request: it is destroyed here whether or not the launch was sent.
	app_control_set_launch_mode(request, APP_CONTROL_LAUNCH_MODE_GROUP);
	bool sent = ContactsAppControlLauncher::getInstance()->sendAsyncLaunchRequest(request, nullptr, nullptr, owner);
	if (!sent)
		WERROR("launch Failed");
	app_control_destroy(request);
	return sent;
}

std::vector<int> readPermittedList()
{
	int* ids = nullptr;
	int count = CtContactsAgentUtil::getPreferenceSelectedContactsList(&ids);
	// A negative count gives an empty list. The buffer is freed in every case.
	std::vector<int> list(ids, ids + std::max(count, 0));
	free(ids);
	return list;
}

void storePermittedList(const std::vector<int>& list)
{
	// A failure to store is only logged. Callers are not told.
	if (!CtContactsAgentMgr::getInstance()->setPermittedList(list.data(), static_cast<int>(list.size())))
		WERROR("setPermittedList failed");
}

// Returns null if the request cannot be created. Otherwise the operation is already set.
app_control_h createRequest(const char* operation)
{
	app_control_h request = nullptr;
	int err = app_control_create(&request);
	if (err != APP_CONTROL_ERROR_NONE) {
		WFAILED("app_control_create", err);
		return nullptr;
	}
	app_control_set_operation(request, operation);
	return request;
}

} // namespace

CtDetailPersonActions::CtDetailPersonActions(int personId)
	: m_personId(personId)
{
}

bool CtDetailPersonActions::isSyncedToAnyAccount() const
{
	// A person that cannot be read yields no ids and so returns false. A book whose name cannot be
	// read counts as synced. For example, ids of the phone book and an account book return true at
	// the second id.
	for (int id : parseIds(readAddressbookIds(m_personId).c_str())) {
		char* name = ctCommonGetAddressBookName(id);
		bool synced = !name || !isDeviceAddressbookName(name);
		free(name);
		if (synced)
			return true;
	}
	return false;
}

const char* CtDetailPersonActions::getDeleteMessageId(bool synced, bool readOnly, int linkedCount)
{
	// A linked count of 0 or 1 uses the single-contact wording.
	bool one = linkedCount < 2;
	if (!synced)
		return one ? "IDS_PB_POP_THIS_CONTACT_WILL_BE_DELETED"
			: "IDS_PB_POP_THIS_CONTACT_AND_ALL_ITS_LINKED_CONTACTS_WILL_BE_DELETED";
	// readOnly is consulted only for a synced person.
	if (!readOnly)
		return one ? "IDS_PB_POP_WHEN_SYNC_IS_ENABLED_THIS_CONTACT_WILL_BE_DELETED_FROM_ANY_SYNCED_ACCOUNTS_IT_IS_SAVED_IN"
			: "IDS_PB_POP_WHEN_SYNC_IS_ENABLED_THIS_CONTACT_AND_ALL_ITS_LINKED_CONTACTS_IN_OTHER_SYNCED_ACCOUNTS_WILL_BE_DELETED";
	return one ? "IDS_PB_POP_YOU_CANNOT_DELETE_CONTACTS_FROM_READ_ONLY_ACCOUNTS_BUT_YOU_CAN_HIDE_THEM_IN_CONTACTS"
		: "IDS_PB_POP_WHEN_SYNC_IS_ENABLED_THIS_CONTACT_AND_ALL_ITS_LINKED_CONTACTS_IN_OTHER_SYNCED_ACCOUNTS_WILL_BE_DELETED_OR_HIDDEN_IF_THE_INFORMATION_MSG";
}

// Other screens hear of the deletion only when there was one: a person
// announced as deleted but still stored would vanish from their lists.
int CtDetailPersonActions::deleteContacts() const
{
	WENTER();
	// A SIM person is deleted through the SIM API and any other person through the database.
	bool sim = ctCommonIsSimContact(m_personId);
	int err = sim ? contacts_sim_delete(m_personId) : contacts_db_delete_record(_contacts_person._uri, m_personId);
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_db_delete_record() fail(%d)", err);
		return err;
	}
	// Sent only after a successful delete, person first and then the list.
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_PERSON_DELETED, m_personId);
	CtRegistryMgr::getInstance()->raiseChangeSignal(CT_REGISTRY_KEY_CONTACT_LIST_CHANGED, 0);
	// A sync starts only for a non-SIM person, and only when the feature is enabled.
	if (CtEsuAgentMgr::getInstance()->getEasySignUpCscFeatureEnabled() && !sim)
		CtContactsAgentMgr::getInstance()->syncStart(nullptr, nullptr);
	return err;
}

int CtDetailPersonActions::removeFromPermittedList() const
{
	std::vector<int> list = readPermittedList();
	// Returns the position of the first occurrence but removes every occurrence. For example, with
	// {4, 9, 7, 9} and person 9, it returns 1 and stores {4, 7}.
	auto found = std::find(list.begin(), list.end(), m_personId);
	if (found == list.end())
		return -1;
	int position = static_cast<int>(found - list.begin());
	list.erase(std::remove(list.begin(), list.end(), m_personId), list.end());
	storePermittedList(list);
	return position;
}

void CtDetailPersonActions::putBackInPermittedList(int position) const
{
	if (position < 0)
		return;
	std::vector<int> list = readPermittedList();
	// A person already in the list is not added again, so no duplicate is created.
	if (std::find(list.begin(), list.end(), m_personId) != list.end())
		return;
	// The position is clamped to the list's current length. For example, position 5 in a two-entry
	// list appends at index 2.
	list.insert(list.begin() + std::min(position, static_cast<int>(list.size())), m_personId);
	storePermittedList(list);
}

bool CtDetailPersonActions::shareAsVcard(Evas_Object* owner) const
{
	app_control_h request = createRequest(APP_CONTROL_OPERATION_SHARE);
	WPRET_VM(!request, false, "no request");
	// The target receives a person id and the type "person", not the card data itself.
	app_control_set_mime(request, kContactCardMime);
	app_control_add_extra_data(request, APP_CONTROL_DATA_ID, std::to_string(m_personId).c_str());
	app_control_add_extra_data(request, APP_CONTROL_DATA_TYPE, "person");
	return sendShare(request, owner);
}

bool CtDetailPersonActions::shareAsText(Evas_Object* owner) const
{
	char* text = CtCommonGetShareText(m_personId);
	WPRET_VM(!text, false, "no text to share for person %d", m_personId);
	app_control_h request = createRequest(APP_CONTROL_OPERATION_SHARE_TEXT);
	// The text is added to the request before it is freed, so it is freed on both paths.
	if (request)
		app_control_add_extra_data(request, APP_CONTROL_DATA_TEXT, text);
	free(text);
	WPRET_VM(!request, false, "no request");
	return sendShare(request, owner);
}

app_control_h CtDetailPersonActions::createLinkRequest(int linkedCount) const
{
	// Built directly rather than through createRequest, so no operation is set on this request.
	app_control_h request = nullptr;
	int err = app_control_create(&request);
	WPRET_VM(err != APP_CONTROL_ERROR_NONE, nullptr, "app_control_create() Failed(%d)", err);
	// A negative count becomes 0. ct_max is the remaining room: for example, count 3 gives 7, and
	// count 12 gives 0.
	int count = std::max(linkedCount, 0);
	const std::pair<const char*, std::string> extras[] = {
		{"type", std::to_string(CtContactPickerView::kTypeLinkContacts)},
		{"ct_selected_person_id", std::to_string(m_personId)},
		{"ct_max", std::to_string(std::max(0, kMaxLinkedContacts - count))},
		{"person_linked_count", std::to_string(count)},
		{"hide_create_button", "1"},
		{"view_id", kLinkPickerViewId},
	};
	for (const auto& [key, value] : extras)
		app_control_add_extra_data(request, key, value.c_str());
	return request;
}
