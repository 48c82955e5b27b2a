/*
 * Loads, edits and saves the user's own profile, the one my-profile record of the contacts
 * service. Construction reads the stored profile with all its children, or creates an empty record
 * when none is stored; the getters and setters then change that record in memory, and insertRecord
 * or updateRecord write it back. Numbers are split into the phone's own number and the rest,
 * messenger types are mapped to and from menu positions, and pictures are kept as children ordered
 * 1 to 5. The private image helpers serve every image method and all reach the children through
 * m_record.
 */
#include "CtMyProfileInputData.h"

#include "ContactsDebug.h"
#include "CtDataTextRules.h"

#include <cstring>

using namespace CtDataType;
using namespace CtDataTextRules;

namespace {

constexpr int kMinImageOrder = 1;
constexpr int kMaxImageOrder = 5;
const char* const kOwnNumberLabel = "sim_card_number";

// A number counts as the phone's own only when it is both marked default and labelled
// kOwnNumberLabel; a number with no label never counts.
bool isOwnNumber(contacts_record_h number)
{
	bool isDefault = false;
	contacts_record_get_bool(number, _contacts_number.is_default, &isDefault);
	const char* label = textOf(number, _contacts_number.label);
	return isDefault && label && !strcmp(label, kOwnNumberLabel);
}

bool isValidOrder(int order)
{
	return order >= kMinImageOrder && order <= kMaxImageOrder;
}

// The child properties of the profile handed to CtEditableRecord; images are not among them and
// are handled by the image methods below.
const CtEditableRecord::Children kProfileChildren = {
	_contacts_my_profile.name,
	_contacts_my_profile.company,
	_contacts_my_profile.nickname,
	_contacts_my_profile.note,
	_contacts_my_profile.number,
	_contacts_my_profile.email,
	_contacts_my_profile.address,
	_contacts_my_profile.messenger,
	_contacts_my_profile.url,
	_contacts_my_profile.event,
};

} // namespace

// Delegates with a null record, so a stored profile or a new empty one is what it ends up holding.
CtMyProfileInputData::CtMyProfileInputData()
	: CtMyProfileInputData(nullptr)
{
}

CtMyProfileInputData::CtMyProfileInputData(contacts_record_h record)
	: CtEditableRecord(kProfileChildren, record)
{
	WENTER();
	connectToStore();
	__init();
}

// The Connection tag only selects this overload: it differs from the one above by skipping
// connectToStore.
CtMyProfileInputData::CtMyProfileInputData(Connection)
	: CtEditableRecord(kProfileChildren, nullptr)
{
	WENTER();
	__init();
}

void CtMyProfileInputData::__init()
{
	contacts_list_h list = nullptr;
	// Offset 0 and limit 0 ask for every stored profile; only the current, first record's id is
	// taken.
	int err = contacts_db_get_all_records(_contacts_my_profile._uri, 0, 0, &list);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_db_get_all_records", err);
	contacts_record_h stored = nullptr;
	int count = 0;
	if (list && contacts_list_get_count(list, &count) == CONTACTS_ERROR_NONE && count > 0
		&& contacts_list_get_current_record_p(list, &stored) == CONTACTS_ERROR_NONE) {
		m_profileId = intOf(stored, _contacts_my_profile.id);
	}
	// Destroying the list with its records frees `stored`, which is why the id was copied out
	// first.
	if (list)
		contacts_list_destroy(list, true);
	if (m_profileId > 0) {
		// Records of a list come without their children: the profile is read whole.
		contacts_record_h whole = nullptr;
		err = contacts_db_get_record(_contacts_my_profile._uri, m_profileId, &whole);
		if (err == CONTACTS_ERROR_NONE)
			replaceRecord(whole);
		else
			WFAILED("contacts_db_get_record", err);
	}
	// Reached with no record when nothing is stored or the read failed, so the object always ends
	// up with a record to edit unless creation itself fails.
	if (!m_record) {
		err = contacts_record_create(_contacts_my_profile._uri, &m_record);
		if (err != CONTACTS_ERROR_NONE)
			WFAILED("contacts_record_create", err);
	}
}

// Saving

int CtMyProfileInputData::updateRecord()
{
	// Reads the order of every picture before writing, so a picture whose order cannot be read
	// stops the save with that error and nothing is written.
	for (int i = 0; contacts_record_h image = __imageAt(i); ++i) {
		int order = 0;
		int err = contacts_record_get_int(image, _contacts_image_ex.order, &order);
		if (err != CONTACTS_ERROR_NONE) {
			WFAILED("contacts_record_get_int", err);
			return err;
		}
	}
	int err = contacts_db_update_record(m_record);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_db_update_record", err);
	return err;
}

int CtMyProfileInputData::insertRecord(int* outId)
{
	int id = 0;
	int err = contacts_db_insert_record(m_record, &id);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_db_insert_record", err);
		return err;
	}
	// Kept so that getContactId answers the new id after a first save.
	m_profileId = id;
	if (outId)
		*outId = id;
	return err;
}

int CtMyProfileInputData::getContactId() { return m_profileId; }

// Numbers: the phone's own number is kept apart from the list.

Eina_List* CtMyProfileInputData::getNumberList()
{
	return childList(_contacts_my_profile.number, getDefaultNumber());
}

contacts_record_h CtMyProfileInputData::getDefaultNumber()
{
	int count = 0;
	// Without a record or on failure the count stays 0, and the answer is null.
	contacts_record_get_child_record_count(m_record, _contacts_my_profile.number, &count);
	for (int i = 0; i < count; ++i) {
		contacts_record_h number = nullptr;
		contacts_record_get_child_record_at_p(m_record, _contacts_my_profile.number, i, &number);
		if (isOwnNumber(number))
			return number;
	}
	return nullptr;
}

int CtMyProfileInputData::getNumberIndexType(int type)
{
	// When the lookup with the OTHER_OR_CUSTOM fallback differs from the plain one, the fallback
	// decided the index, and the type is logged.
	int index = numberIndexByType(type, NUMBER_MENU_OTHER_OR_CUSTOM);
	if (index != numberIndexByType(type))
		WDEBUG("Not handled case numberType=%d", type);
	return index;
}

// Messengers: position 5 is Jabber and Hangouts sits with the others at 7.
// They trade places both ways, so that choosing the shown position again
// keeps the stored type.
int CtMyProfileInputData::getMessengerIndexType(int type)
{
	if (type == CONTACTS_MESSENGER_TYPE_JABBER)
		return MESSENGER_MENU_HANGOUTS;
	return messengerIndexByType(type, MESSENGER_MENU_JABBER);
}

int CtMyProfileInputData::getMessengerTypeByIndex(int index)
{
	if (index == MESSENGER_MENU_JABBER)
		return CONTACTS_MESSENGER_TYPE_GOOGLE;
	return messengerTypeByIndex(index, CONTACTS_MESSENGER_TYPE_JABBER);
}

int CtMyProfileInputData::getNextMessengerType()
{
	// One flag per menu position up to Jabber; each stored messenger marks the position it is
	// shown at.
	bool taken[MESSENGER_MENU_JABBER + 1] = {};
	for (int type : childTypes(_contacts_my_profile.messenger, _contacts_messenger.type))
		taken[getMessengerIndexType(type)] = true;
	// The first free position from AIM on gives the type. Example: a profile with an AIM entry
	// only gets the type of the position after AIM. With every position taken the answer is the
	// custom type.
	for (int i = MESSENGER_MENU_AIM; i <= MESSENGER_MENU_JABBER; ++i)
		if (!taken[i])
			return getMessengerTypeByIndex(i);
	return CONTACTS_MESSENGER_TYPE_CUSTOM;
}

// Events: birthday, then anniversary; "other" is never proposed.

int CtMyProfileInputData::getNextEventType()
{
	// Any birthday makes the answer anniversary, whether or not an anniversary is stored too.
	for (int type : childTypes(_contacts_my_profile.event, _contacts_event.type))
		if (type == CONTACTS_EVENT_TYPE_BIRTH)
			return CONTACTS_EVENT_TYPE_ANNIVERSARY;
	return CONTACTS_EVENT_TYPE_BIRTH;
}

// Status

void CtMyProfileInputData::setStatus(const char* status)
{
	WPRET_M(!m_record, "Invalid param : profile record");
	// A null status leaves the stored one unchanged instead of clearing it.
	if (!status)
		return;
	int err = contacts_record_set_str(m_record, _contacts_my_profile_ex.status, status);
	if (err != CONTACTS_ERROR_NONE)
		WFAILED("contacts_record_set_str", err);
}

void CtMyProfileInputData::setStatusText(const char* status) { setStatus(status); }
const char* CtMyProfileInputData::getStatus() { return textOf(m_record, _contacts_my_profile_ex.status); }

// Images: up to five, each with its order from 1 to 5.

contacts_record_h CtMyProfileInputData::__imageAt(int index)
{
	// Starts null, so an index past the last picture gives null: the loops over pictures stop on
	// that.
	contacts_record_h image = nullptr;
	if (!m_record || index < 0)
		return nullptr;
	contacts_record_get_child_record_at_p(m_record, _contacts_my_profile.image, index, &image);
	return image;
}

contacts_record_h CtMyProfileInputData::__imageOfOrder(int order)
{
	int index = getImageIndex(order);
	return index < 0 ? nullptr : __imageAt(index);
}

int CtMyProfileInputData::getImageCount()
{
	int count = 0;
	int err = contacts_record_get_child_record_count(m_record, _contacts_my_profile.image, &count);
	if (err != CONTACTS_ERROR_NONE) {
		WFAILED("contacts_record_get_child_record_count", err);
		return -1;
	}
	return count;
}

// The first child picture, whatever its order; without any picture a new one is added with order
// 1.
contacts_record_h CtMyProfileInputData::getImageRecord()
{
	if (contacts_record_h first = __imageAt(0))
		return first;
	contacts_record_h image = addChild(_contacts_my_profile.image, _contacts_image._uri);
	if (image)
		contacts_record_set_int(image, _contacts_image_ex.order, kMinImageOrder);
	return image;
}

const char* CtMyProfileInputData::getImagePath() { return textOf(__imageAt(0), _contacts_image.path); }

// An existing picture of that order, else a new child carrying it; an order outside 1..5 gives
// null and adds nothing.
contacts_record_h CtMyProfileInputData::getImageRecord(int order)
{
	WPRET_VM(!isValidOrder(order), nullptr, "Invalid Param : order : %d", order);
	if (contacts_record_h image = __imageOfOrder(order))
		return image;
	contacts_record_h image = addChild(_contacts_my_profile.image, _contacts_image._uri);
	if (image)
		contacts_record_set_int(image, _contacts_image_ex.order, order);
	return image;
}

const char* CtMyProfileInputData::getImagePath(int order)
{
	WPRET_VM(!isValidOrder(order), nullptr, "Invalid Param : order : %d", order);
	return textOf(__imageOfOrder(order), _contacts_image.path);
}

int CtMyProfileInputData::getImageIndex(int order)
{
	if (!isValidOrder(order))
		return -1;
	// First match wins; an unreadable order ends the search with -1 rather than skipping that
	// picture.
	for (int i = 0; contacts_record_h image = __imageAt(i); ++i) {
		int imageOrder = 0;
		if (contacts_record_get_int(image, _contacts_image_ex.order, &imageOrder) != CONTACTS_ERROR_NONE)
			return -1;
		if (imageOrder == order)
			return i;
	}
	return -1;
}

int CtMyProfileInputData::getImageOrder(int index)
{
	WPRET_VM(index < 0, -1, "Invalid Param : index : %d", index);
	contacts_record_h image = __imageAt(index);
	int order = -1;
	if (!image || contacts_record_get_int(image, _contacts_image_ex.order, &order) != CONTACTS_ERROR_NONE)
		return -1;
	return order;
}

void CtMyProfileInputData::setImageOrder(int index, int order)
{
	WPRET_M(index < 0, "Invalid Param : index : %d", index);
	WPRET_M(!isValidOrder(order), "Invalid Param : order : %d", order);
	contacts_record_h image = __imageAt(index);
	WPRET_M(!image, "no image at %d", index);
	contacts_record_set_int(image, _contacts_image_ex.order, order);
}

int CtMyProfileInputData::setImage(contacts_record_h image, const char* path, int type)
{
	// An empty path is no change and counts as success, even with a null image.
	if (isEmpty(path))
		return CONTACTS_ERROR_NONE;
	WPRET_VM(!image, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : image");
	int err = contacts_record_set_int(image, _contacts_image.type, type);
	// The type is set first and its error returned, so the path is written only when the type was.
	return err ? err : contacts_record_set_str(image, _contacts_image.path, path);
}

int CtMyProfileInputData::removeImage(contacts_record_h image)
{
	WPRET_VM(!image, CONTACTS_ERROR_INVALID_PARAMETER, "Invalid param : image");
	// Read while the image is still a child, since the renumbering below needs it.
	int removedOrder = intOf(image, _contacts_image_ex.order);
	int err = removeChild(_contacts_my_profile.image, image);
	if (err != CONTACTS_ERROR_NONE)
		return err;
	// Closes the gap left behind. Example: orders 1, 2, 3 with 2 removed become 1, 2.
	for (int i = 0; contacts_record_h other = __imageAt(i); ++i) {
		int order = intOf(other, _contacts_image_ex.order);
		if (order > removedOrder)
			contacts_record_set_int(other, _contacts_image_ex.order, order - 1);
	}
	return CONTACTS_ERROR_NONE;
}
