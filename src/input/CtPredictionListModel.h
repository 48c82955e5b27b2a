#ifndef _CT_PREDICTION_LIST_MODEL_H_
#define _CT_PREDICTION_LIST_MODEL_H_

#include <contacts.h>

#include <map>
#include <string>
#include <vector>

// Existing persons whose display name contains a typed name, offered under
// the name field of a new contact: at most kMaxPredictions of them, in the
// order the contacts service returns them, leaving out persons whose display
// contact lives on a SIM card. Loads on the calling (main) thread.
class CtPredictionListModel {
public:
	struct Prediction {
		std::string number; // the contact's default number, empty when none
		std::string name;   // the person's display name, empty when none
		int contactId = 0;  // the person's display contact
	};

	// A matching person before its address book and number are known.
	struct Candidate {
		std::string name;
		int contactId = 0;
		std::vector<int> addressbookIds; // of all the person's contacts
	};

	static constexpr int kMaxPredictions = 10;

	explicit CtPredictionListModel(const std::string& searchName);
	CtPredictionListModel(const CtPredictionListModel&) = delete;
	CtPredictionListModel& operator=(const CtPredictionListModel&) = delete;

	// Sets the searched text and loads again.
	void reload(const std::string& searchName);
	const std::string& getSearchName() const { return __searchName; }
	int getCount() const { return static_cast<int>(m_predictions.size()); }
	const std::vector<Prediction>& getPredictionList() const { return m_predictions; }
	// A new contact record the caller destroys; null when the contact is gone.
	static contacts_record_h getContactRecordByContactId(int contactId);

private:
	void __loadPredictionList();
	// Appends the persons of one page of matches; returns how many the page
	// held. The page's address books and numbers are read all at once.
	int __appendPage(contacts_query_h query, int offset, int limit);
	std::vector<Candidate> __leaveOutSimContacts(const std::vector<Candidate>& candidates);
	void __appendCandidates(const std::vector<Candidate>& candidates);
	// By contact id; contacts that cannot be read are left out.
	static std::map<int, int> __getAddressbookIds(const std::vector<int>& contactIds);
	static std::map<int, std::string> __getDefaultNumbers(const std::vector<int>& contactIds);

	std::string __searchName;
	std::vector<Prediction> m_predictions;
};

#endif
