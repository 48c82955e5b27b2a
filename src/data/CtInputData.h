#ifndef _CT_INPUT_DATA_H_
#define _CT_INPUT_DATA_H_

#include "CtEditableRecord.h"

#include <app_control.h>
#include <contacts.h>

#include <memory>
#include <string>
#include <vector>

class CtDbChangeSubscription;

// The contact behind the create/edit form: a phone, account or SIM contact
// loaded from (or made for) the contacts service, changed field by field and
// written back on save. Watches the database so the form learns when its
// contact was changed or deleted elsewhere. Main loop only.
class CtInputData : public CtEditableRecord {
public:
	// Takes over `record` (may be null: a new contact in the base storage).
	explicit CtInputData(contacts_record_h record);
	// The same, then reads the launch request (operation and extras) before
	// loading; `personId` > 0 wins over the request's "person_id".
	CtInputData(contacts_record_h record, app_control_h request, int personId = 0);
	~CtInputData() override;

	// The launch type read from the request's "type" extra (0 when absent).
	int getInputType() const { return m_inputType; }
	// The contact record itself (owned by this object).
	contacts_record_h getContactRecord() const { return m_record; }

	// CtData: the storage it is kept in
	void setAddressbookInfo(int addressbookId) override;
	int getAddressbookId() override;
	const char* getAddressbookName() override;
	const char* getUserName() override;
	void setAddressbookItemShown(bool shown) override;
	bool getAddressbookItemShown() override;
	bool checkAddressbookIsSimOrNot(int addressbookId) override;
	void setPreferenceHideStoragePopup(bool hide) override;

	// CtData: the SIM it may be kept on
	int getSimNo() override;
	int insertSIMContact(int* outId) override;
	int updateSIMContact() override;
	int getSimUnusedFieldCount(int fieldType) override;
	int getSimFieldTextMaxLen(int fieldType) override;
	bool getSimFieldStatus(int fieldType) override;

	// CtData: the stored contact and its person
	int getContactId() override;
	int getPersonId() override;
	bool getIsFavorite() override;
	// CtData: what only a stored contact has
	contacts_record_h getEmergencyNumber() override;
	contacts_record_h getDefaultEmail() override;
	Eina_List* getRelationshipList() override;
	int getNextRelationshipType() override;
	contacts_record_h addRelationship(const char* relationship) override;
	int removeRelationship(contacts_record_h record) override;
	const char* getRelationshipRelationship(contacts_record_h record) override;
	int setRelationshipRelationship(contacts_record_h record, const char* relationship) override;
	int setRelationshipType(contacts_record_h record, int type, const char* label) override;
	// Only the solar and the lunar calendar are kept; others store solar.
	int setCalendarType(contacts_record_h event, int calendarType) override;
	const char* getRingtone() override;
	int setRingtone(const char* path, const char* position = nullptr) override;
	bool checkChangedTypeIsDeleted() override;
	void attachListener(ICtChangeListener* listener) override;
	void detachListener() override;
	void setStatusText(const char* status) override;
	void setStatus(const char* status) override;
	const char* getStatus() override;

	// CtData: groups
	contacts_record_h addGroupRelation(int groupId) override;
	void removeAllGroups() override;
	void getAllGroupsId(std::vector<int>& groupIds) override;
	void updateGroupsName() override;
	std::string getGroupsName() override;
	bool isInEmergencyGroup() override;

	// CtData: the one picture (the writable contact's in primary edit)
	const char* getImagePath() override;
	contacts_record_h getImageRecord() override;
	int setImage(contacts_record_h image, const char* path, int type) override;
	int removeImage(contacts_record_h image) override;

protected:
	int insertRecord(int* outId) override;
	int updateRecord() override;

private:
	void __initContact(app_control_h request, int personId);
	void __initFromOwnKeys(app_control_h request, int personId);
	void __applyExtras(app_control_h request, const char* phoneKey, const char* emailKey, const char* urlKey);
	void __setContactInfo(int personId);
	void __setContactInfoForPrimaryEdit(int personId);
	void __createNewContact();
	void __readLoadedContact();
	int __getBaseAddressbookId();
	void __init();
	void __initAsSimContact();
	void __joinGoogleDefaultGroup();
	contacts_record_h __imageOwner();
	bool __ringtoneChanged();
	int __saveRingtoneInfo(int contactId);
	void __updatePrimaryRecord();
	// The SIM form of the contact as a new record the caller owns.
	int __convertSIMRecord(contacts_record_h* converted);
	int __simSlot();
	static void __onPersonChanged(const char* viewUri, void* data);
	void __handlePersonChanged(const char* viewUri);

	int m_personId = 0;
	bool m_isFavorite = false;
	int m_contactId = 0;
	int m_addressbookId = 0;
	int m_inputType = 0;
	char* m_addressbookName = nullptr;
	char* m_userName = nullptr;
	int m_dbVersion = 0;
	bool m_isSim = false;
	bool m_addressbookItemShown = false;
	bool m_isExisting = false;
	ICtChangeListener* m_listener = nullptr;
	std::string m_groupsName;
	bool m_inEmergencyGroup = false;
	contacts_record_h m_emergencyNumber = nullptr;
	contacts_record_h m_writableContact = nullptr;
	bool m_isPrimaryEdit = false;
	long long int m_ringtonePosition = 0;
	bool m_isDeleted = false;
	std::unique_ptr<CtDbChangeSubscription> m_changeSubscription;
};

#endif
