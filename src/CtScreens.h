#ifndef _CT_SCREENS_H_
#define _CT_SCREENS_H_

#include <Eina.h>
#include <contacts.h>

#include <functional>

namespace app_assist {
class WView;
}

// How one screen opens another without knowing its class: each function
// makes a new view for the caller to push on its naviframe, which then owns
// it. The screen folders include this header instead of each other's view
// headers; the factories file implements it.
namespace CtScreens {

// The detail screen of a stored person.
app_assist::WView* personDetail(int personId);
// The edit form of one contact (`contact` is taken over).
app_assist::WView* contactEdit(contacts_record_h contact);
// The edit tabs of the linked contacts of a person (the records are copied).
app_assist::WView* linkedContactsEdit(Eina_List* contacts);
// The profile edit form opened by the set-up wizard `wizardView`:
// `onExit` runs once with `wizardView` when a save starts or the form is
// left discarding its changes.
app_assist::WView* profileEditForWizard(std::function<void(void* wizardView)> onExit, void* wizardView);

} // namespace CtScreens

#endif
