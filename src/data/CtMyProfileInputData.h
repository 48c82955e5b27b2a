#ifndef _CT_MY_PROFILE_INPUT_DATA_H_
#define _CT_MY_PROFILE_INPUT_DATA_H_

#include "CtEditableRecord.h"

// The user's own profile behind the profile edit form: the one my-profile
// record of the contacts service (or a new one when none is stored), changed
// field by field and written back on save. It keeps up to five ordered
// pictures, a status text, and the phone's own number apart from the other
// numbers. Storage, person, group, ringtone and SIM operations answer the
// fixed values of CtEditableRecord. Main loop only.
class CtMyProfileInputData : public CtEditableRecord {
public:
	// Picks the constructor that works on the caller's connection to the store.
	enum class Connection { Callers };

	// Loads the stored profile, else starts a new empty one (id 0).
	CtMyProfileInputData();
	// Takes over `record` (may be null); a stored profile replaces it.
	explicit CtMyProfileInputData(contacts_record_h record);
	// Loads as above without connecting to the store: reads and writes go
	// through the connection the caller holds for the object's lifetime.
	explicit CtMyProfileInputData(Connection);

	// The profile record itself (owned by this object).
	contacts_record_h getProfileRecord() const { return m_record; }

	// CtData
	int getContactId() override;
	void setStatusText(const char* status) override;
	void setStatus(const char* status) override;
	const char* getStatus() override;
	// The phone's own number is the default one, kept out of the list.
	Eina_List* getNumberList() override;
	contacts_record_h getDefaultNumber() override;
	int getNumberIndexType(int type) override;
	int getNextEventType() override;
	// Jabber and Hangouts trade places in the menu.
	int getMessengerIndexType(int type) override;
	int getMessengerTypeByIndex(int index) override;
	int getNextMessengerType() override;
	// Up to five pictures, each with its order from 1 to 5.
	const char* getImagePath() override;
	const char* getImagePath(int order) override;
	contacts_record_h getImageRecord() override;
	contacts_record_h getImageRecord(int order) override;
	int getImageOrder(int index) override;
	void setImageOrder(int index, int order) override;
	int getImageIndex(int order) override;
	int setImage(contacts_record_h image, const char* path, int type) override;
	int getImageCount() override;
	int removeImage(contacts_record_h image) override;

protected:
	int insertRecord(int* outId) override;
	int updateRecord() override;

private:
	void __init();
	contacts_record_h __imageAt(int index);
	contacts_record_h __imageOfOrder(int order);

	int m_profileId = 0;
};

#endif
