#ifndef _CT_DETAIL_DATA_H_
#define _CT_DETAIL_DATA_H_

#include "CtDetailFields.h"
#include "CtGalSearchData.h"
#include "ICtChangeListener.h"

#include <memory>

class CtDbChangeSubscription;

// One person as the detail screens show it: the person record, its linked
// contacts and their child records, kept current by the contacts service's
// change callbacks. Also built, with nothing stored, from a GAL search
// result. Main loop only.
class CtDetailData : public CtDetailFields {
public:
	// Person id below 1, or of a deleted person: an object without a person
	// whose getters answer null, 0 and empty lists.
	explicit CtDetailData(int personId);
	// `galData` is owned by the caller and must outlive the object.
	explicit CtDetailData(const CtGalSearchData* galData);
	virtual ~CtDetailData();
	bool isSimContact();
	// True when every linked contact lies in a social (mode 101) address book.
	bool getFacebookMode();
	// Clones of the linked contacts outside social address books: a new list
	// the caller frees with ctCommonDestroyRecordList.
	Eina_List* getContactsWithoutFacebook();
	// False once the person is gone; a store that cannot be read says nothing
	// about that, so the person counts as still there.
	bool isCurrentPersonValid();
	contacts_record_h getPersonRecord() { return m_personRecord; }

public: // CtDetailDataBase
	void init() override;
	void deInit() override;
	int getPersonId() override { return m_personId; }
	int getDefaultImageId() override { return m_defaultImageId; }
	int getNameContactId() override { return m_nameContactId; }
	Eina_List* getContactsList() override { return m_contactsList; }
	void setFavorite(bool isFavorite) override;
	void setRingtone(const char* path) override;
	char* getImagePath(int order) override;
	const char* getRingtonePath() override { return m_ringtonePath; }
	const char* getMessageAlert() override { return m_messageAlert; }
	const char* getVibration() override { return m_vibration; }
	bool isFavorite() override { return m_isFavorite; }
	// Made at first use: most persons have no event to format.
	i18n_udate_h getTimeFormatter() override;
	i18n_udate_h getTimeFormatterWithoutYear() override;
	bool getReadOnlyMode() override;
	Eina_List* getNameList() override { return m_nameList; }
	Eina_List* getImageList() override { return m_imageList; }
	std::string getGroupNames() override { return m_groupNames; }

protected:
	int makeVcard(char** stream) override;

private:
	static void __onDbChangedCb(const char* viewUri, void* data);
	void __clear();
	void __subscribe();
	void __loadBasicInfo();
	void __checkRingtoneFile();
	void __loadExtraNames();
	void __loadChildLists();
	void __loadDefaultIds(int* defaultImageId, int* nameContactId);
	void __loadGroupNames();
	void __loadGal(const CtGalSearchData* galData);
	void __addGalNumber(const char* number, int type);
	void __addGalEmail(const char* email);
	bool __isPersonChanged();
	bool __hasContactChangedSinceVersion();
	bool __isPersonContact(int contactId);
	bool __addressbooksAllMatch(bool (*test)(int mode));

	int m_version = 0;
	int m_personId = 0;
	int m_nameContactId = 0;
	int m_defaultImageId = 0;
	contacts_record_h m_personRecord = nullptr;
	int m_changeMarker = 0;
	char* m_ringtonePath = nullptr;
	char* m_messageAlert = nullptr;
	char* m_vibration = nullptr;
	bool m_isFavorite = false;
	Eina_List* m_contactsList = nullptr;
	Eina_List* m_nameList = nullptr;
	Eina_List* m_imageList = nullptr;
	i18n_udate_h m_timeFormatter = nullptr;
	i18n_udate_h m_timeFormatterWithoutYear = nullptr;
	const CtGalSearchData* m_galData = nullptr;
	std::string m_groupNames;

	std::unique_ptr<CtDbChangeSubscription> m_personSubscription;
	std::unique_ptr<CtDbChangeSubscription> m_phoneLogSubscription;
};

#endif
