#ifndef _CT_MY_PROFILE_DETAIL_DATA_H_
#define _CT_MY_PROFILE_DETAIL_DATA_H_

#include "CtDetailFields.h"

#include <memory>

class CtDbChangeSubscription;

// The user's own profile as the detail screens show it: a private copy of
// the one my-profile record of the contacts service and of its children,
// reloaded whole when the profile changes while a listener is attached.
// Without a stored profile every getter answers null, 0 or an empty list.
// Pointers handed out stay valid until the next reload. Main loop only.
class CtMyProfileDetailData : public CtDetailFields {
public:
	CtMyProfileDetailData();
	~CtMyProfileDetailData() override;
	// The listener (attachListener) is told after each reload.

	// The profile record (owned here); null when none is stored.
	contacts_record_h getPersonRecord() { return m_profileRecord; }
	// The profile's own number (owned here); null when none.
	contacts_record_h getDefaultNumberRecord() { return m_defaultNumber; }

public: // CtDetailDataBase
	void init() override;
	void deInit() override;
	int getPersonId() override;
	// A new string the caller frees, like every CtDetailDataBase.
	char* getImagePath(int order) override;
	// Made at first use: most profiles have no event to format.
	i18n_udate_h getTimeFormatter() override;

protected:
	int makeVcard(char** stream) override;

private:
	void __loadProfileRecord();
	// Clones of the children of `property`, in order.
	Eina_List* __getChildDataList(unsigned int property);
	void __getBasicInfo();
	void __getCompany();
	void __getExtraName1();
	void __getStatus();
	// The default number apart, the others into the number list.
	void __getDefaultNumber();
	void __getChildNumberList();
	static void __onPersonChanged(const char* viewUri, void* userData);

	int m_profileId = 0;
	contacts_record_h m_profileRecord = nullptr;
	contacts_record_h m_defaultNumber = nullptr;
	i18n_udate_h m_timeFormatter = nullptr;
	std::unique_ptr<CtDbChangeSubscription> m_subscription;
};

#endif
