#ifndef _CT_EDITABLE_RECORD_H_
#define _CT_EDITABLE_RECORD_H_

#include "CtData.h"

#include <contacts.h>

#include <string>
#include <vector>

// The rules every editable record follows, a contact's and the profile's
// alike: names, numbers, e-mails, the note, addresses, messengers, websites
// and events are child records of one owned record, found through the
// properties the subclass names. What only a stored contact has (a storage,
// a person, groups, relationships, a ringtone, a SIM) answers fixed "none"
// values here; the contact overrides those. Pictures, status and saving
// differ and stay with each subclass. Main loop only.
class CtEditableRecord : public CtData {
public:
	// The properties of the owned record that hold each kind of child.
	struct Children {
		unsigned int name;
		unsigned int company;
		unsigned int nickname;
		unsigned int note;
		unsigned int number;
		unsigned int email;
		unsigned int address;
		unsigned int messenger;
		unsigned int url;
		unsigned int event;
	};

	~CtEditableRecord() override;
	CtEditableRecord(const CtEditableRecord&) = delete;
	CtEditableRecord& operator=(const CtEditableRecord&) = delete;

	// CtData: saving; refused (logged) without a record
	int insertContact(int* outId) override;
	int updateContact() override;

	// CtData: names
	int separateFullName(contacts_record_h nameRecord, const char* fullName) override;
	int separatePhoneticFullName(contacts_record_h nameRecord, const char* fullName) override;
	int setPrefixName(const char* text) override;
	int setSuffixName(const char* text) override;
	int setPhoneticFullName(const char* text) override;
	int setPhoneticFirstName(const char* text) override;
	int setPhoneticMiddleName(const char* text) override;
	int setPhoneticLastName(const char* text) override;
	int setNickname(const char* text) override;
	int setCompany(const char* text) override;
	int setJobTitle(const char* text) override;
	int setFullName(const char* text) override;
	int setFirstName(const char* text) override;
	int setMiddleName(const char* text) override;
	int setLastName(const char* text) override;
	const char* getPrefixName() override;
	const char* getSuffixName() override;
	std::string getPhoneticFullName() override;
	const char* getPhoneticFirstName() override;
	const char* getPhoneticMiddleName() override;
	const char* getPhoneticLastName() override;
	const char* getNickname() override;
	std::string getCompany() override;
	const char* getJobTitle() override;
	std::string getFullName() override;
	const char* getFirstName() override;
	const char* getMiddleName() override;
	const char* getLastName() override;

	// CtData: rows
	Eina_List* getNumberList() override;
	contacts_record_h addNumber(const char* number) override;
	int setNumberNumber(contacts_record_h record, const char* number) override;
	int getDataType(contacts_record_h record, unsigned int propertyId) override;
	int setNumberType(contacts_record_h record, int type, const char* label) override;
	int removeNumber(contacts_record_h record) override;
	const char* getNumberNumber(contacts_record_h record) override;
	const char* getDataTypeCustom(contacts_record_h record, unsigned int propertyId) override;
	int getNumberTypeByIndex(int index) override;
	int getNumberIndexType(int type) override;
	int getNextNumberType() override;
	contacts_record_h getDefaultNumber() override;

	Eina_List* getEmailList() override;
	contacts_record_h addEmail(const char* email) override;
	int setEmailEmail(contacts_record_h record, const char* email) override;
	int setEmailType(contacts_record_h record, int type, const char* label) override;
	const char* getEmailEmail(contacts_record_h record) override;
	int getNextEmailType() override;
	int removeEmail(contacts_record_h record) override;

	Eina_List* getNoteList() override;
	contacts_record_h getNoteRecord() override;
	contacts_record_h addNote(const char* note) override;
	int setNote(contacts_record_h record, const char* note) override;
	const char* getNote(contacts_record_h record) override;
	int removeNote(contacts_record_h record) override;

	Eina_List* getAddressList() override;
	contacts_record_h addAddress(const char* address) override;
	int setAddressAddress(contacts_record_h record, const char* address) override;
	int setAddressType(contacts_record_h record, int type, const char* label) override;
	int getAddressAddress(contacts_record_h record, char* buffer, unsigned int size) override;
	int getNextAddressType() override;
	int removeAddress(contacts_record_h record) override;

	Eina_List* getMessengerList() override;
	contacts_record_h addMessenger(const char* messenger) override;
	int setMessengerMessenger(contacts_record_h record, const char* messenger) override;
	int setMessengerType(contacts_record_h record, int type, const char* label) override;
	int getMessengerIndexType(int type) override;
	int getMessengerTypeByIndex(int index) override;
	const char* getMessengerMessenger(contacts_record_h record) override;
	int getNextMessengerType() override;
	int removeMessenger(contacts_record_h record) override;

	Eina_List* getWebsiteList() override;
	contacts_record_h addWebsite(const char* website) override;
	int setWebsiteWebsite(contacts_record_h record, const char* website) override;
	const char* getWebsiteWebsite(contacts_record_h record) override;
	int removeWebsite(contacts_record_h record) override;

	Eina_List* getEventList() override;
	contacts_record_h addEvent(int date) override;
	int setEventEvent(contacts_record_h record, int date) override;
	int setEventType(contacts_record_h record, int type, const char* label) override;
	int getEventEvent(contacts_record_h record) override;
	int getNextEventType() override;
	int removeEvent(contacts_record_h record) override;
	int setCalendarType(contacts_record_h event, int calendarType) override;
	int getCalendarType(contacts_record_h event) override;
	int setIsLeapMonth(contacts_record_h event, bool isLeapMonth) override;
	bool getIsLeapMonth(contacts_record_h event) override;

	// CtData: what a record without storage, person, SIM or ordered pictures
	// answers
	bool getIsFavorite() override;
	int getPersonId() override;
	int getAddressbookId() override;
	const char* getAddressbookName() override;
	const char* getUserName() override;
	void setAddressbookInfo(int addressbookId) override;
	bool checkAddressbookIsSimOrNot(int addressbookId) override;
	void setPreferenceHideStoragePopup(bool hide) override;
	contacts_record_h getEmergencyNumber() override;
	Eina_List* getRelationshipList() override;
	contacts_record_h addRelationship(const char* relationship) override;
	int setRelationshipRelationship(contacts_record_h record, const char* relationship) override;
	int setRelationshipType(contacts_record_h record, int type, const char* label) override;
	const char* getRelationshipRelationship(contacts_record_h record) override;
	int getNextRelationshipType() override;
	int removeRelationship(contacts_record_h record) override;
	const char* getRingtone() override;
	int setRingtone(const char* path, const char* position = nullptr) override;
	contacts_record_h getDefaultEmail() override;
	bool checkChangedTypeIsDeleted() override;
	void attachListener(ICtChangeListener* listener) override;
	void detachListener() override;
	int getSimUnusedFieldCount(int fieldType) override;
	int getSimFieldTextMaxLen(int fieldType) override;
	bool getSimFieldStatus(int fieldType) override;
	int getSimNo() override;
	int insertSIMContact(int* outId) override;
	int updateSIMContact() override;
	contacts_record_h addGroupRelation(int groupId) override;
	void setAddressbookItemShown(bool shown) override;
	bool getAddressbookItemShown() override;
	void removeAllGroups() override;
	void getAllGroupsId(std::vector<int>& groupIds) override;
	void updateGroupsName() override;
	std::string getGroupsName() override;
	bool isInEmergencyGroup() override;
	const char* getImagePath(int order) override;
	contacts_record_h getImageRecord(int order) override;
	int getImageOrder(int index) override;
	void setImageOrder(int index, int order) override;
	int getImageIndex(int order) override;
	int getImageCount() override;

protected:
	// Takes over `record` (may be null).
	CtEditableRecord(const Children& children, contacts_record_h record);
	// Opens the caller's own connection to the store, closed with the object.
	void connectToStore();
	// Writes the record as new (its id into `outId`) or over the stored one.
	virtual int insertRecord(int* outId) = 0;
	virtual int updateRecord() = 0;

	// The first child of `property`; with `create`, a new one when none
	// (names, company, nickname and note only).
	contacts_record_h firstChild(unsigned int property, bool create);
	contacts_record_h addChild(unsigned int property, const char* childUri);
	// A new child with `text` in `textProperty` and, when `typeProperty` is
	// not 0, `type` in it.
	contacts_record_h addTextChild(unsigned int property, const char* childUri, unsigned int textProperty,
		const char* text, unsigned int typeProperty = 0, int type = 0);
	int removeChild(unsigned int property, contacts_record_h child);
	// Destroys the held record and holds `record` instead.
	void replaceRecord(contacts_record_h record);
	std::vector<int> childTypes(unsigned int property, unsigned int typeProperty);
	// The children of `property` in order, `skipped` left out; the caller
	// frees the list, not the records.
	Eina_List* childList(unsigned int property, contacts_record_h skipped = nullptr);

	const Children m_children;
	contacts_record_h m_record = nullptr;

private:
	int setNamePart(unsigned int property, const char* text);
	const char* getNamePart(unsigned int property);

	bool m_connected = false;
};

#endif
