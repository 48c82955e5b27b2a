/*
 * Defines the screens the demo can open by name. Most entries build their view through a factory
 * exported by the details library; some also carry a step that acts on the window, feeding a tap
 * or key press, to reach a popup or a sub-screen of the built view. Objects a view keeps a pointer
 * to, such as launch requests, go into the context's keepAlive so they outlive the builder.
 * findDemoScreen looks names up in the table, which is built once on first use.
 */
#include "DemoScreens.h"

#include "ContactsCommon.h"
#include "ContactsDebug.h"
#include "DemoLaunchRequest.h"
#include "RecentlyDeletedView.h"
#include "ShareFieldsRequest.h"

#include <Ecore.h>
#include <Elementary.h>
#include <contacts.h>

#include <cstring>

namespace ct::demo {

namespace {

// A copy of a person's first contact, for the edit form (which takes it over).
contacts_record_h firstContactOf(int personId)
{
	contacts_query_h query = nullptr;
	contacts_filter_h filter = nullptr;
	contacts_list_h list = nullptr;
	contacts_record_h contact = nullptr;
	// At most one contact of the person is asked for; the query and filter are freed whatever the
	// result.
	contacts_query_create(_contacts_contact._uri, &query);
	contacts_filter_create(_contacts_contact._uri, &filter);
	contacts_filter_add_int(filter, _contacts_contact.person_id, CONTACTS_MATCH_EQUAL, personId);
	contacts_query_set_filter(query, filter);
	if (contacts_db_get_records_with_query(query, 0, 1, &list) == CONTACTS_ERROR_NONE) {
		// A listed record holds no child records: the contact is read whole.
		contacts_record_h first = nullptr;
		int contactId = 0;
		if (contacts_list_get_current_record_p(list, &first) == CONTACTS_ERROR_NONE && first)
			contacts_record_get_int(first, _contacts_contact.id, &contactId);
		contacts_list_destroy(list, true);
		// The second read by id returns the whole contact, owned by the caller, which hands it to
		// the edit form; nullptr when the person has no contact or a read fails.
		if (contactId > 0 && contacts_db_get_record(_contacts_contact._uri, contactId, &contact) != CONTACTS_ERROR_NONE)
			contact = nullptr;
	}
	contacts_filter_destroy(filter);
	contacts_query_destroy(query);
	return contact;
}

// A finger tap at (x, y) of the window, as the device would feed it.
void tapAt(Evas_Object* win, int x, int y)
{
	Evas* canvas = evas_object_evas_get(win);
	// Timestamps are milliseconds of the main loop clock, stepped by one so the press follows the
	// move and the release follows the press.
	unsigned int stamp = static_cast<unsigned int>(ecore_time_get() * 1000);
	evas_event_feed_mouse_move(canvas, x, y, stamp, nullptr);
	evas_event_feed_mouse_down(canvas, 1, EVAS_BUTTON_NONE, stamp + 1, nullptr);
	evas_event_feed_mouse_up(canvas, 1, EVAS_BUTTON_NONE, stamp + 2, nullptr);
}

void pressKey(Evas_Object* win, const char* key)
{
	Evas* canvas = evas_object_evas_get(win);
	unsigned int stamp = static_cast<unsigned int>(ecore_time_get() * 1000);
	evas_event_feed_key_down(canvas, key, key, nullptr, nullptr, stamp, nullptr);
	evas_event_feed_key_up(canvas, key, key, nullptr, nullptr, stamp + 1, nullptr);
}

// Searches the smart-object tree depth first for a visible ctxpopup; EINA_LIST_FREE frees each
// member list whole, so the loop keeps going after a match but stops recursing.
Evas_Object* findCtxpopup(Evas_Object* obj)
{
	if (!strcmp(evas_object_type_get(obj), "elm_ctxpopup") && evas_object_visible_get(obj))
		return obj;
	Eina_List* members = evas_object_smart_members_get(obj);
	Evas_Object* found = nullptr;
	void* member = nullptr;
	EINA_LIST_FREE(members, member) {
		if (!found)
			found = findCtxpopup(static_cast<Evas_Object*>(member));
	}
	return found;
}

// Opens the more menu with the more key and chooses the entry `textId`.
void chooseMenuEntry(Evas_Object* win, const char* textId)
{
	pressKey(win, "Menu");
	// Ten loop iterations let the key press reach the screen and its more menu get built before
	// the canvas is searched.
	for (int i = 0; i < 10; ++i)
		ecore_main_loop_iterate();
	Evas_Object* menu = nullptr;
	Evas* canvas = evas_object_evas_get(win);
	// Objects are scanned from the top down, so the topmost popup is found first.
	for (Evas_Object* obj = evas_object_top_get(canvas); obj && !menu; obj = evas_object_below_get(obj))
		menu = findCtxpopup(obj);
	// Entries are matched by translated label, so textId must be the one the screen uses for that
	// entry; with no menu or no match an error is logged and nothing is chosen.
	const char* wanted = ContactsCommon::translate(textId);
	for (Elm_Object_Item* it = menu ? elm_ctxpopup_first_item_get(menu) : nullptr; it; it = elm_ctxpopup_item_next_get(it)) {
		const char* label = elm_object_item_text_get(it);
		if (label && !strcmp(label, wanted)) {
			elm_ctxpopup_item_selected_set(it, EINA_TRUE);
			return;
		}
	}
	WERROR("no menu entry %s", textId);
}

template <typename Fn, typename... Args>
app_assist::WView* make(const DetailsLibrary& library, const char* exportName, Args... args)
{
	// A missing export gives a null factory, and then nullptr is returned without a call.
	Fn factory = library.factory<Fn>(exportName);
	return factory ? factory(args...) : nullptr;
}

} // namespace

const std::vector<DemoScreen>& demoScreens()
{
	// Each entry holds the name, whether --person is needed, the --help description, the view
	// builder and, for some, a step that acts on the window.
	static const std::vector<DemoScreen> screens = {
		{"detail", true, "a person's detail screen",
			[](DemoScreenContext& c) { return make<CreateDetailViewFn>(c.library, "createCtDetailView", c.personId, nullptr); }},
		{"create", false, "the form of a new contact",
			[](DemoScreenContext& c) {
				return make<CreateInputViewFn>(c.library, "createCtInputView", contacts_record_h(nullptr), nullptr);
			}},
		{"emergency-contact", false, "the form of a new emergency contact, as the emergency settings open it",
			[](DemoScreenContext& c) {
				// The request goes into keepAlive because the form keeps only its raw pointer.
				auto request = std::make_shared<DemoLaunchRequest>(
						std::vector<std::pair<std::string, std::string>>{{"type", "126"}});
				c.keepAlive.push_back(request);
				return make<CreateInputViewFn>(c.library, "createCtInputView", contacts_record_h(nullptr), request->get());
			}},
		{"edit", true, "the edit form of a person's first contact",
			[](DemoScreenContext& c) -> app_assist::WView* {
				auto factory = c.library.factory<CreateInputViewFn>("createCtInputView");
				// The contact is read only when the factory exists, since the form is what takes
				// the record over.
				contacts_record_h contact = factory ? firstContactOf(c.personId) : nullptr;
				return contact ? factory(contact, nullptr) : nullptr;
			}},
		{"my-profile", false, "the user's own profile",
			[](DemoScreenContext& c) { return make<CreateMyProfileDetailViewFn>(c.library, "createCtMyProfileDetailView"); }},
		{"profile-sharing", false, "the profile sharing settings (the profile screen's more menu)",
			[](DemoScreenContext& c) { return make<CreateMyProfileDetailViewFn>(c.library, "createCtMyProfileDetailView"); },
			[](Evas_Object* win) {
				chooseMenuEntry(win, "IDS_PB_OPT_PROFILE_SHARING_ABB");
				// The first time, the sign-up step answers on the main loop before the screen comes.
				for (int i = 0; i < 10; ++i)
					ecore_main_loop_iterate();
			}},
		{"my-profile-edit", false, "the edit form of the user's own profile",
			[](DemoScreenContext& c) {
				return make<CreateMyProfileInputViewFn>(c.library, "createCtMyProfileInputView", contacts_record_h(nullptr), nullptr);
			}},
		{"pictures", true, "a person's pictures full screen (the detail screen's picture tapped)",
			[](DemoScreenContext& c) { return make<CreateDetailViewFn>(c.library, "createCtDetailView", c.personId, nullptr); },
			[](Evas_Object* win) {
				Evas_Coord w = 0;
				evas_object_geometry_get(win, nullptr, nullptr, &w, nullptr);
				// Taps the window's horizontal middle, 160 pixels down, where the detail screen's
				// picture is; a 360-wide window gets its tap at (180, 160).
				tapAt(win, w / 2, 160);
			}},
		{"mark-as-default", true, "the choice of a linked person's name and picture (the detail screen's more menu)",
			[](DemoScreenContext& c) { return make<CreateDetailViewFn>(c.library, "createCtDetailView", c.personId, nullptr); },
			[](Evas_Object* win) { chooseMenuEntry(win, "IDS_PB_OPT_SET_DEFAULT_CONTACT_INFO_ABB"); }},
		{"more-menu", true, "the detail screen's more menu",
			[](DemoScreenContext& c) { return make<CreateDetailViewFn>(c.library, "createCtDetailView", c.personId, nullptr); },
			[](Evas_Object* win) { pressKey(win, "Menu"); }},
		{"wizard", false, "the profile set-up wizard",
			[](DemoScreenContext& c) { return make<CreateProfileWizardViewFn>(c.library, "createCtProfileWizardView"); }},
		{"recently-deleted", false, "the recently-deleted bin: restore a person or delete it for good",
			[](DemoScreenContext&) -> app_assist::WView* { return new RecentlyDeletedView(); }},
		{"share-fields", true, "chosen fields of a person, returned as text the host prints",
			[](DemoScreenContext& c) {
				// The request outlives this builder through keepAlive; the view returns the chosen
				// fields through its pointer.
				auto request = std::make_shared<ShareFieldsRequest>();
				c.keepAlive.push_back(request);
				return make<CreateShareContactViewFn>(c.library, "createCtShareContactView", c.personId, request->get());
			}},
	};
	return screens;
}

const DemoScreen* findDemoScreen(const std::string& name)
{
	// Exact-name linear search; the returned pointer stays valid because the table is a
	// function-local static that is never changed.
	for (const DemoScreen& screen : demoScreens()) {
		if (name == screen.name)
			return &screen;
	}
	return nullptr;
}

} // namespace ct::demo
