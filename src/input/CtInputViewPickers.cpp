/*
 * Starts other applications for the contact form through app_control and writes their replies into
 * the shared CtData: a picture through CtPictureChoices, a ringtone, the groups and an address
 * from a maps application. Every launch goes through __sendRequest, which sets group launch mode,
 * passes this object as the reply's user data and destroys the request. Static reply callbacks
 * cast that data back to this object, and the destructor cancels replies still bound to it. A
 * picked picture is checked, copied, and its copy tracked in m_copiedImagePath so an earlier or
 * unsaved copy can be deleted. A groups reply is decoded from Base64 and mapped onto groups of the
 * contact's own address book.
 */
#include "CtInputViewPickers.h"

#include "ContactsAppControlLauncher.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "CtAppControlReply.h"
#include "CtCommonRecordUtil.h"
#include "CtCommonTextUtil.h"
#include "CtCommonWidgetUtil.h"
#include "CtGroupGroupInfo.h"

#include <glib.h>

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

const char* const kRingtoneFolder = "/usr/share/sounds/ringtones";
const char* const kGroupsPickerType = "36";

bool isEmpty(const char* text)
{
	return !text || !*text;
}

// Whether `path` is a regular file the toolkit can show as a picture.
bool isPictureFile(Evas* canvas, const std::string& path)
{
	struct stat st;
	// The file must exist and be a regular file before the toolkit is asked to load it; a null
	// canvas also gives false.
	if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !canvas)
		return false;
	// A temporary image object is loaded only to read its load error, then deleted.
	Evas_Object* image = evas_object_image_add(canvas);
	evas_object_image_file_set(image, path.c_str(), nullptr);
	bool loaded = evas_object_image_load_error_get(image) == EVAS_LOAD_ERROR_NONE;
	evas_object_del(image);
	return loaded;
}

// Group ids as consecutive 32-bit integers in the device's byte order, in Base64.
std::string encodeGroupIds(const std::vector<int>& ids)
{
	// Each id is narrowed to int32_t so it takes four bytes whatever the size of int. Example: ids
	// {3, 7} give 8 bytes and 12 Base64 characters.
	std::vector<int32_t> raw(ids.begin(), ids.end());
	gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(raw.data()), raw.size() * sizeof(int32_t));
	std::string out = text ? text : "";
	g_free(text);
	return out;
}

// The ids of a Base64 list; false for a text that is not a whole list.
bool decodeGroupIds(const std::string& text, std::vector<int>& ids)
{
	static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
	// Texts whose length is not a multiple of 4 or that hold other characters are rejected before
	// decoding.
	if (text.size() % 4 != 0 || text.find_first_not_of(kAlphabet) != std::string::npos)
		return false;
	gsize length = 0;
	guchar* bytes = g_base64_decode(text.c_str(), &length);
	// Example: 12 characters decoding to 8 bytes give two ids; 6 bytes give false and add no id.
	// Ids are appended to `ids`, which is not cleared.
	bool whole = bytes && length % sizeof(int32_t) == 0;
	for (gsize i = 0; whole && i < length; i += sizeof(int32_t)) {
		int32_t id = 0;
		memcpy(&id, bytes + i, sizeof(id));
		ids.push_back(id);
	}
	g_free(bytes);
	return whole;
}

// A new group of `addressbookId`; its id, 0 when it could not be made.
int createGroup(const std::string& name, int addressbookId)
{
	// The group is inserted, then read back; the id is returned only when that read succeeds, and
	// each failure returns 0, so callers test for an id above 0.
	contacts_record_h group = nullptr;
	int err = contacts_record_create(_contacts_group._uri, &group);
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_record_create() Failed(%d)", err);
		return 0;
	}
	contacts_record_set_str(group, _contacts_group.name, name.c_str());
	contacts_record_set_int(group, _contacts_group.address_book_id, addressbookId);
	int id = 0;
	err = contacts_db_insert_record(group, &id);
	contacts_record_destroy(group, true);
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_db_insert_record() Failed(%d)", err);
		return 0;
	}
	contacts_record_h stored = nullptr;
	err = contacts_db_get_record(_contacts_group._uri, id, &stored);
	if (err != CONTACTS_ERROR_NONE) {
		WWARNING("contacts_db_get_record() Failed(%d)", err);
		return 0;
	}
	contacts_record_destroy(stored, true);
	return id;
}

// Whether a stored contact's picture is the file at `path`.
bool isStoredPicture(const std::string& path)
{
	// Counts stored images whose path equals `path` exactly.
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	int count = 1; // when the store cannot tell, the file is kept
	if (contacts_query_create(_contacts_image._uri, &query) == CONTACTS_ERROR_NONE
			&& contacts_filter_create(_contacts_image._uri, &filter) == CONTACTS_ERROR_NONE
			&& contacts_filter_add_str(filter, _contacts_image.path, CONTACTS_MATCH_EXACTLY, path.c_str()) == CONTACTS_ERROR_NONE
			&& contacts_query_set_filter(query, filter) == CONTACTS_ERROR_NONE) {
		int err = contacts_db_get_count_with_query(query, &count);
		if (err != CONTACTS_ERROR_NONE) {
			WFAILED("contacts_db_get_count_with_query", err);
			count = 1;
		}
	}
	if (filter)
		contacts_filter_destroy(filter);
	if (query)
		contacts_query_destroy(query);
	return count > 0;
}

} // namespace

// The picture popup asks for a 720x720 resolution and reports back through the callbacks bound to
// this object.
CtInputViewPickers::CtInputViewPickers(std::shared_ptr<CtData> inputData, app_assist::WView* view,
		app_assist::WControl* owner, Evas_Object* parent, Callbacks callbacks)
	: m_inputData(std::move(inputData)), m_parent(parent), m_callbacks(std::move(callbacks)),
	  m_pictureChoices(view, owner, parent, { { { "Resolution", "720x720" } }, {} }, __pictureCallbacks())
{
}

CtInputViewPickers::~CtInputViewPickers()
{
	// Replies still pending for this object are cancelled so no callback reaches it after
	// destruction.
	app_control_cancel_replies(this);
}

void CtInputViewPickers::discardUnsavedCopy()
{
	// Only the copy of this session is deleted, and only when no stored image record names it.
	if (!m_copiedImagePath.empty() && !isStoredPicture(m_copiedImagePath))
		ctCommonUnlinkFile(m_copiedImagePath.c_str());
}

bool CtInputViewPickers::__isSuccess(app_control_result_e result)
{
	// A picker the person backed out of (or that failed) changes nothing.
	if (result == APP_CONTROL_RESULT_SUCCEEDED)
		return true;
	WDEBUG("reply not a success: %d", result);
	return false;
}

bool CtInputViewPickers::__sendRequest(app_control_h request, app_control_reply_cb replyCb)
{
	app_control_set_launch_mode(request, APP_CONTROL_LAUNCH_MODE_GROUP);
	bool sent = ContactsAppControlLauncher::getInstance()->sendLaunchRequest(request, replyCb, this, m_parent);
	// The request is destroyed here whether or not it was sent; callers must not use it
	// afterwards.
	app_control_destroy(request);
	return sent;
}

// Picture

CtPictureChoices::Callbacks CtInputViewPickers::__pictureCallbacks()
{
	CtPictureChoices::Callbacks callbacks;
	callbacks.picked = [this](const std::string& path) { __updateImageData(path.c_str()); };
	callbacks.removeChosen = [this] { __removePicture(); };
	return callbacks;
}

void CtInputViewPickers::showPictureChoices()
{
	WHIT();
	bool hasPicture = !isEmpty(m_inputData->getImagePath());
	// The second argument offers removal only when the contact already has a picture.
	m_pictureChoices.show(hasPicture ? "IDS_PB_BUTTON_CHANGE_PICTURE_ABB" : "IDS_PB_BUTTON_SET_PICTURE_ABB", hasPicture);
}

void CtInputViewPickers::__updateImageData(const char* path)
{
	// A path that is not a loadable picture changes nothing, and an earlier copy stays in use.
	if (!isPictureFile(evas_object_evas_get(m_parent), path ? path : "")) {
		WERROR("not a picture: %s", path ? path : "");
		return;
	}
	std::string copied;
	// A failed copy also leaves the earlier picture and copy as they were.
	int err = ctCommonCopyImage(path, copied);
	if (err != 0) {
		WFAILED("ctCommonCopyImage", err);
		return;
	}
	// The copy of an earlier pick of this session is no longer used.
	if (!m_copiedImagePath.empty())
		ctCommonUnlinkFile(m_copiedImagePath.c_str());
	m_copiedImagePath = copied;
	m_inputData->setImage(m_inputData->getImageRecord(), copied.c_str(), 0);
	if (m_callbacks.pictureChanged)
		m_callbacks.pictureChanged();
}

void CtInputViewPickers::__removePicture()
{
	contacts_record_h image = m_inputData->getImageRecord();
	WPRET_M(!image, "record is NULL");
	const char* path = m_inputData->getImagePath();
	// Only the copy made in this session is deleted from disk; a picture the stored contact
	// already had keeps its file and only loses its record.
	if (!m_copiedImagePath.empty() && path && m_copiedImagePath == path) {
		ctCommonUnlinkFile(m_copiedImagePath.c_str());
		m_copiedImagePath.clear();
	}
	m_inputData->removeImage(image);
	if (m_callbacks.pictureChanged)
		m_callbacks.pictureChanged();
}

// Ringtone

void CtInputViewPickers::launchRingtonePicker()
{
	const char* current = m_inputData->getRingtone();
	app_control_h request = nullptr;
	app_control_create(&request);
	app_control_set_app_id(request, RINGTONE_PICKER_APP_ID);
	app_control_add_extra_data(request, "default", "default show");
	app_control_add_extra_data(request, "path", kRingtoneFolder);
	// With no ringtone set the picker marks its default entry.
	app_control_add_extra_data(request, "marked_mode", isEmpty(current) ? "default" : current);
	// The flag is true only when sending succeeded; the reply or endRingtonePicker clears it.
	m_isRingtonePickerLaunched = __sendRequest(request, __ringtoneReplyCb);
	if (!m_isRingtonePickerLaunched)
		WERROR("launch Failed");
}

void CtInputViewPickers::endRingtonePicker()
{
	if (!m_isRingtonePickerLaunched)
		return;
	// Terminates the launched application only while the ringtone picker is marked as running.
	ContactsAppControlLauncher::getInstance()->terminate();
	m_isRingtonePickerLaunched = false;
}

void CtInputViewPickers::__ringtoneReplyCb(app_control_h, app_control_h reply, app_control_result_e result, void* data)
{
	auto* self = static_cast<CtInputViewPickers*>(data);
	// The flag is cleared before the result is checked, so a cancelled or failed picker also
	// counts as ended.
	self->m_isRingtonePickerLaunched = false;
	if (__isSuccess(result))
		self->__onRingtoneReply(reply);
}

void CtInputViewPickers::__onRingtoneReply(app_control_h reply)
{
	std::string result = CtAppControlReply::text(reply, "result");
	if (result.empty()) {
		WERROR("no ringtone in the reply");
		return;
	}
	// "default" clears the ringtone; otherwise the position goes along only when the reply has
	// one.
	if (result == "default") {
		m_inputData->setRingtone(nullptr);
	} else {
		std::string position = CtAppControlReply::text(reply, "position");
		m_inputData->setRingtone(result.c_str(), position.empty() ? nullptr : position.c_str());
	}
	if (m_callbacks.ringtoneChanged)
		m_callbacks.ringtoneChanged();
}

// Groups

void CtInputViewPickers::launchGroupsPicker()
{
	WHIT();
	std::vector<int> ids;
	// The contact's current groups are sent so the picker shows them selected; an empty list sends
	// no selection.
	m_inputData->getAllGroupsId(ids);
	app_control_h request = nullptr;
	app_control_create(&request);
	app_control_set_app_id(request, CONTACTS_LIST_APP_ID);
	app_control_add_extra_data(request, "type", kGroupsPickerType);
	if (!ids.empty())
		app_control_add_extra_data(request, "selected_group_id_list", encodeGroupIds(ids).c_str());
	const char* book = m_inputData->getAddressbookName();
	app_control_add_extra_data(request, "addressbook_name", book ? book : "");
	if (!__sendRequest(request, __successReplyCb<&CtInputViewPickers::__onGroupsReply>))
		WERROR("launch Failed");
}

void CtInputViewPickers::__onGroupsReply(app_control_h reply)
{
	WPRET_M(!reply, "reply is NULL");
	std::string list = CtAppControlReply::text(reply, "group_id_list");
	// An empty list means no group was chosen, so every group relation is removed.
	if (list.empty()) {
		m_inputData->removeAllGroups();
		m_inputData->updateGroupsName();
	} else {
		std::vector<int> ids;
		WPRET_M(!decodeGroupIds(list, ids), "malformed group_id_list");
		std::vector<CtGroupGroupInfo> groups = CtGroupGroupInfo::gatherByDisplayName(ids);
		// A list whose groups no longer exist returns before any relation is removed.
		WPRET_M(groups.empty(), "no group of the reply exists");
		// The picked groups may live in other address books: the contact's
		// own book gets groups of the same names.
		int book = m_inputData->getAddressbookId();
		m_inputData->removeAllGroups();
		for (const CtGroupGroupInfo& group : groups) {
			// The group's own id in the contact's book is tried first, then a group of the same
			// name there, then a new group; a group for which all three fail is skipped.
			int id = group.getGroupIdInAddressbook(book);
			if (id <= 0)
				id = CtGroupGroupInfo::findGroupInAddressbook(group.getName(), book);
			if (id <= 0)
				id = createGroup(group.getName(), book);
			if (id > 0)
				m_inputData->addGroupRelation(id);
		}
		m_inputData->updateGroupsName();
	}
	if (m_callbacks.groupsChanged)
		m_callbacks.groupsChanged();
}

// Relationship

std::string CtInputViewPickers::personName(int personId)
{
	std::string name;
	contacts_record_h person = nullptr;
	// Reads the person's display name and strips newlines; a failed read or an empty name gives
	// the translated "Unknown".
	int err = contacts_db_get_record(_contacts_person._uri, personId, &person);
	if (err == CONTACTS_ERROR_NONE) {
		char* displayName = nullptr;
		contacts_record_get_str_p(person, _contacts_person.display_name, &displayName);
		char* oneLine = ctCommonRemoveNewline(displayName);
		name = oneLine ? oneLine : "";
		free(oneLine);
		contacts_record_destroy(person, true);
	} else {
		WWARNING("contacts_db_get_record() Failed(%d)", err);
	}
	return name.empty() ? ContactsCommon::translate("IDS_LOGS_MBODY_UNKNOWN") : name;
}

// Maps

void CtInputViewPickers::launchMaps(const char* address)
{
	std::string mapsAppId;
	// Without a maps application id nothing is launched.
	if (!ctCommontGetMapsAppId(mapsAppId) || mapsAppId.empty()) {
		WERROR("mapsAppId is empty");
		return;
	}
	app_control_h request = nullptr;
	app_control_create(&request);
	// The known maps application gets a name search with the address escaped as markup; any other
	// gets a geo URI of the form geo:0,0?q="<encoded address>" with the pick operation.
	if (mapsAppId == MAPS_APP_ID) {
		app_control_set_app_id(request, MAPS_APP_ID);
		app_control_add_extra_data(request, "searchByName", ctCommonUtf8ToMarkup(address).c_str());
	} else {
		std::string encoded;
		ctCommontEncodeAddress(address, encoded);
		std::string uri = "geo:0,0?q=\"" + encoded + "\"";
		app_control_set_operation(request, APP_CONTROL_OPERATION_PICK);
		app_control_set_uri(request, uri.c_str());
	}
	if (!__sendRequest(request, __successReplyCb<&CtInputViewPickers::__onMapsReply>))
		WERROR("launch Failed");
}

void CtInputViewPickers::__onMapsReply(app_control_h reply)
{
	// Only the first selected value is used; an empty one reports no address.
	std::string text = CtAppControlReply::first(reply, APP_CONTROL_DATA_SELECTED);
	if (text.empty()) {
		WERROR("no address in the reply");
		return;
	}
	if (m_callbacks.addressPicked)
		m_callbacks.addressPicked(text);
}
