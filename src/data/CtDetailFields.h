#ifndef _CT_DETAIL_FIELDS_H_
#define _CT_DETAIL_FIELDS_H_

#include "CtDetailDataBase.h"
#include "ICtChangeListener.h"

#include <array>

// What a detail screen shows of a person or of the user's own profile, held
// alike for both: the header texts, the row lists and the one change
// listener, with the rules that read a row's number, e-mail, address, event
// and the like. The subclass loads them and owns the rows of the lists (it
// frees them in deInit). Main loop only.
class CtDetailFields : public CtDetailDataBase {
public:
	CtDetailFields(const CtDetailFields&) = delete;
	CtDetailFields& operator=(const CtDetailFields&) = delete;

	// The one listener told when the shown data changed; null is refused (logged).
	void attachListener(ICtChangeListener* listener);
	void detachListener();
	// CONTACTS_ERROR_NONE, or why the data could not be read whole (the
	// store cannot be read, is damaged, ...): then what was read is partial.
	int getReadError() const { return m_readError; }
	// The shown person or profile as vCard text, newly allocated (the caller
	// frees); null on failure.
	char* getVcardStream();
	// The text property, borrowed from the record; null (logged) when unset.
	static const char* borrowText(contacts_record_h record, unsigned int property);

public: // CtDetailDataBase
	const char* getImageThumbnailPath() override { return m_thumbnailPath; }
	const char* getDisplayName() override { return m_displayName; }
	const char* getExtraName2() override { return m_extraName2; }
	const char* getExtraName1Second() override { return m_extraName1Second; }
	const char* getExtraName1First() override { return m_extraName1First; }
	const char* getCompany() override { return m_company; }
	const char* getStatus() override { return m_status; }
	Eina_List* getNumberList() override { return m_numberList; }
	Eina_List* getEmailList() override { return m_emailList; }
	Eina_List* getAddressList() override { return m_addressList; }
	Eina_List* getMessengerList() override { return m_messengerList; }
	Eina_List* getUrlList() override { return m_urlList; }
	Eina_List* getRelationshipList() override { return m_relationshipList; }
	Eina_List* getEventList() override { return m_eventList; }
	Eina_List* getNoteList() override { return m_noteList; }
	int getDataType(contacts_record_h record, int property) override;
	const char* getDataTypeCustom(contacts_record_h record, int property) override;
	const char* getNumber(contacts_record_h record) override;
	const char* getEmail(contacts_record_h record) override;
	// One set part per line: post box, postal code, region, locality, street,
	// country, extended; each part cut at 1023 bytes, the whole at `size`.
	void getAddress(contacts_record_h record, char* buf, int size) override;
	const char* getMessenger(contacts_record_h record) override;
	const char* getUrl(contacts_record_h record) override;
	const char* getRelationship(contacts_record_h record) override;
	int getEvent(contacts_record_h record) override;
	const char* getNote(contacts_record_h record) override;
	int getCalendarType(contacts_record_h record) override;
	bool getIsLeapMonth(contacts_record_h record) override;
	// What only a stored person has: without one these answer none.
	int getDefaultImageId() override { return 0; }
	int getNameContactId() override { return 0; }
	Eina_List* getContactsList() override { return nullptr; }
	void setFavorite(bool) override {}
	void setRingtone(const char*) override {}
	const char* getRingtonePath() override { return nullptr; }
	const char* getMessageAlert() override { return nullptr; }
	const char* getVibration() override { return nullptr; }
	bool isFavorite() override { return false; }
	i18n_udate_h getTimeFormatterWithoutYear() override { return nullptr; }
	bool getReadOnlyMode() override { return false; }
	Eina_List* getNameList() override { return nullptr; }
	Eina_List* getImageList() override { return nullptr; }
	std::string getGroupNames() override { return std::string(); }

protected:
	CtDetailFields() = default;

	// Makes the vCard text of the shown record into `stream`.
	virtual int makeVcard(char** stream) = 0;
	// Connects to the store; a failure is kept as the read error.
	void connectToStore();
	// Disconnects when connected.
	void disconnectFromStore();
	// Frees the header texts and forgets the lists (their rows are the
	// subclass's to free first).
	void clearFields();
	// Every row list, for the subclass to free its rows.
	std::array<Eina_List**, 8> rowLists();

	// Appends a clone of `record` to `list`; false (logged) when it cannot be cloned.
	static bool appendClone(Eina_List** list, contacts_record_h record);
	// "a, b" when both are set, else the one that is; cut at 1024 bytes; null when none.
	static char* joinExtraNames(const char* first, const char* second);

	char* m_thumbnailPath = nullptr;
	char* m_displayName = nullptr;
	char* m_extraName2 = nullptr;
	char* m_extraName1Second = nullptr;
	char* m_extraName1First = nullptr;
	char* m_company = nullptr;
	char* m_status = nullptr;
	Eina_List* m_numberList = nullptr;
	Eina_List* m_emailList = nullptr;
	Eina_List* m_addressList = nullptr;
	Eina_List* m_messengerList = nullptr;
	Eina_List* m_urlList = nullptr;
	Eina_List* m_relationshipList = nullptr;
	Eina_List* m_eventList = nullptr;
	Eina_List* m_noteList = nullptr;
	ICtChangeListener* m_listener = nullptr;
	int m_readError = CONTACTS_ERROR_NONE;
	bool m_connected = false;
};

#endif
