// The library's entry points, one per screen, and the screens' way to open
// each other.
#include "ContactsDetails.h"
#include "CtScreens.h"

#include "ContactsDebug.h"
#include "CtDetailView.h"
#include "CtEditTabView.h"
#include "CtInputView.h"
#include "CtMyProfileDetailView.h"
#include "CtMyProfileInputView.h"
#include "CtProfileWizardView.h"
#include "CtShareContactView.h"

app_assist::WView* createCtDetailView(int personId, CtLaunchRequest* request)
{
	WENTER();
	if (personId < 1)
		return new CtDetailView(request);
	return new CtDetailView(personId, request);
}

app_assist::WView* createCtDetailViewForGalSearch(void* galData)
{
	WENTER();
	return new CtDetailView(static_cast<const CtGalSearchData*>(galData));
}

// The input view's framework base is not its first base: the pointer handed
// out is that of the framework base, which the host deletes through.
app_assist::WView* createCtInputView(contacts_record_h record, CtLaunchRequest* request)
{
	WENTER();
	return new CtInputView(record, request);
}

app_assist::WView* createCtInputViewForEditAppControl(CtLaunchRequest* request)
{
	WENTER();
	return new CtInputView(request);
}

app_assist::WView* createCtMyProfileDetailView()
{
	WENTER();
	return new CtMyProfileDetailView(false);
}

app_assist::WView* createCtShareContactView(int personId, CtLaunchRequest* request)
{
	return new CtShareContactView(personId, request);
}

app_assist::WView* createCtMyProfileInputView(contacts_record_h record, void* hostData)
{
	return new CtMyProfileInputView(record, static_cast<CtLaunchRequest*>(hostData));
}

app_assist::WView* createCtProfileWizardView()
{
	return new CtProfileWizardView();
}

app_assist::WView* CtScreens::personDetail(int personId)
{
	return new CtDetailView(personId, nullptr);
}

app_assist::WView* CtScreens::contactEdit(contacts_record_h contact)
{
	return new CtInputView(contact);
}

app_assist::WView* CtScreens::linkedContactsEdit(Eina_List* contacts)
{
	return new CtEditTabView(contacts);
}

app_assist::WView* CtScreens::profileEditForWizard(std::function<void(void* wizardView)> onExit, void* wizardView)
{
	return new CtMyProfileInputView(std::move(onExit), wizardView);
}
