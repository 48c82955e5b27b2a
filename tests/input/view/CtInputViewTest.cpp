// The create/edit form, headless: the save with its checks and replies to
// callers, and what is shown after it. Done and leaving an untouched form,
// a save the full disk refuses, the name-in-use and discard questions with
// the keypad up are taken by a person in CreateFlow.
#include "../../data/input/InputTestStore.h"

#include "AppControlRouter.h"
#include "ContactsAppIds.h"
#include "ContactsCommon.h"
#include "ContactsDetails.h"
#include "CtCommonAddressbookUtil.h"
#include "CtInputData.h"
#include "CtInputView.h"
#include "CtView.h"
#include "ScreenHarness.h"
#include "SqliteFaultInjector.h"
#include "UiGadget.h"

#include <app_preference.h>
#include <vconf.h>

#include <fstream>
#include <optional>

using namespace ct::test;

namespace {

// Looks up the translated text for an id in the current language.
std::string tr(const char* id) { return ContactsCommon::translate(id); }

// The ids of the stored contacts shown as `name`.
std::vector<int> contactsNamed(const std::string& name)
{
	// Walks every stored contact and collects the ids of those whose display name equals `name`.
	// It returns an empty list when none match.
	std::vector<int> ids;
	contacts_list_h list = nullptr;
	int count = 0;
	contacts_db_get_all_records(_contacts_contact._uri, 0, 0, &list);
	contacts_list_get_count(list, &count);
	// count-- > 0 visits exactly `count` records. emplace_back(0) creates the slot that
	// contacts_record_get_int then fills with the id.
	for (contacts_record_h record = nullptr; count-- > 0; contacts_list_next(list)) {
		contacts_list_get_current_record_p(list, &record);
		if (textOf(record, _contacts_contact.display_name) == name)
			contacts_record_get_int(record, _contacts_contact.id, &ids.emplace_back(0));
	}
	// Destroying with true also frees the records in the list.
	contacts_list_destroy(list, true);
	return ids;
}

class CtInputViewTest : public InputStoreTest {
protected:
	// Each test starts in English with power saving off and no notices left over, on a new screen.
	void SetUp() override
	{
		InputStoreTest::SetUp();
		CtView::changeLanguage("en_US.UTF-8");
		vconf_set_int(VCONFKEY_SETAPPL_PSMODE, 0);
		preference_set_boolean("hide_storage_popup", true);
		ScreenHarness::clearNotices();
		m_screen = std::make_unique<ScreenHarness>();
	}
	void TearDown() override
	{
		// The screen and its views are torn down before the stores they read are closed.
		m_screen.reset();
		preference_close_store();
		// The settings store stays open: it follows the next test's data folder
		// with its listeners, which the application's singletons registered once.
		StoreTest::TearDown();
	}

	// Pushes the view and returns it as a form. It gives null, with a failed expectation, when the
	// view is not a CtInputView.
	CtInputView* open(app_assist::WView* view)
	{
		auto* input = dynamic_cast<CtInputView*>(view);
		EXPECT_TRUE(input);
		EXPECT_TRUE(m_screen->push(view));
		return input;
	}

	// What the rows do as the person types a name: the contact takes it and
	// the view hears that the form is no longer empty.
	static void typeName(CtInputView* view, const char* name)
	{
		view->getData()->setFullName(name);
		view->updateSaveBtn(false);
	}

	void pressDone(CtInputView* view)
	{
		// ASSERT here ends only this helper, not the calling test, when the button does not take
		// the click.
		ASSERT_TRUE(ScreenHarness::click(view->getDoneButton()));
		m_screen->pumpUntilIdle();
	}

	bool leaves()
	{
		// True once the screen has no views left; false if the pump gives up first.
		return m_screen->pumpUntil([this] { return m_screen->viewCount() == 0; });
	}

	std::unique_ptr<ScreenHarness> m_screen;
};

// {operation, disk full, caller-id flow (type 41: the chosen picture is
// cropped first and set on the new person), is_success, id: "person" for
// one, null when not asked}
TEST_F(CtInputViewTest, AGadgetCallerHearsTheOutcomeOfTheSaveAndIsClosed)
{
	// An image shipped with the app, returned as the picture the viewer selected.
	std::string picture = ContactsCommon::getAppImagePath("contacts_btn_ic_call.png");
	ASSERT_FALSE(picture.empty());
	auto viewer = ct::appcontrol::registerAppHandler(IMAGE_VIEWER_APP_ID,
		[&](app_control_h, const ct::appcontrol::Reply& reply) {
			Request answer = request(nullptr);
			const char* selected[] = {picture.c_str()};
			app_control_add_extra_data_array(answer.get(), APP_CONTROL_DATA_SELECTED, selected, 1);
			reply(answer.get(), APP_CONTROL_RESULT_SUCCEEDED);
			return APP_CONTROL_ERROR_NONE;
		});
	const char* const kDefault = APP_CONTROL_OPERATION_DEFAULT;
	// Each case gives the launch operation, whether writes fail, whether the caller-id crop path
	// is used, the is_success value expected, and how the returned id is checked.
	struct Case {
		const char* operation;
		bool diskFull, crop;
		const char *success, *id;
	} cases[] = {{nullptr, false, false, "1", nullptr}, {kDefault, false, false, "1", "person"},
		{nullptr, true, false, "0", nullptr}, {kDefault, true, false, "0", ""}, {nullptr, false, true, "1", nullptr}};
	for (const Case& c : cases) {
		// The case index tags every failure inside this pass.
		SCOPED_TRACE(&c - cases);
		ct::appcontrol::clearLaunches();
		Request owned = request(c.operation);
		ct::ug::UiGadget gadget("contacts-input");
		CtLaunchRequest launch{gadget.handle(), owned.get(), "org.velmora.dialer"};
		// Type 41 with ct_path starts the caller-id flow: the form reports input type 41 and later
		// sends that path on to the crop step.
		if (c.crop) {
			app_control_add_extra_data(owned.get(), "type", "41");
			app_control_add_extra_data(owned.get(), "ct_path", "/tmp/caller-id.png");
		}
		CtInputView* view = open(createCtInputView(nullptr, &launch));
		EXPECT_EQ(c.crop ? 41 : -1, view->getInputType());
		std::string name = "Caller Case " + std::to_string(&c - cases);
		typeName(view, name.c_str());
		{
			// The write failure is armed only for the disk-full cases. The block ends it right
			// after Done, so the reads that follow work again.
			std::optional<ct::db::ScopedWriteFailure> full;
			if (c.diskFull)
				full.emplace(1);
			pressDone(view);
		}
		// The gadget must ask to be destroyed and must have left exactly one result.
		EXPECT_TRUE(m_screen->pumpUntil([&gadget] { return gadget.isDestroyRequested(); }));
		ASSERT_EQ(1u, gadget.results().size());
		EXPECT_EQ(c.success, gadget.resultValue(0, "is_success"));
		std::string id = gadget.resultValue(0, "id");
		// A null id skips the check. "person" needs a positive number, and "" needs an empty id.
		EXPECT_TRUE(!c.id || (*c.id ? atoi(id.c_str()) > 0 : id.empty())) << id;
		std::vector<int> stored = contactsNamed(name);
		EXPECT_EQ(c.diskFull ? 0u : 1u, stored.size());
		if (c.crop) {
			auto sent = ct::appcontrol::launches();
			ASSERT_EQ(1u, sent.size());
			// The crop case makes one launch, which carries the ct_path as its "Path" extra. The
			// stored contact then has a picture with a non-empty path.
			EXPECT_EQ("/tmp/caller-id.png", sent[0].extra("Path"));
			contacts_record_h contact = readContact(stored.at(0));
			EXPECT_FALSE(textOf(childAt(contact, _contacts_contact.image, 0), _contacts_image.path).empty());
			contacts_record_destroy(contact, true);
		}
		// The view is destroyed directly, and the screen must empty before the next case.
		view->destroy();
		EXPECT_TRUE(leaves());
	}
}

TEST_F(CtInputViewTest, SimFormStaysWhileTheCardInitialisesAndClosesWhenItIsSwitchedOff)
{
	// A card file for the first SIM and a reopened store make the new form a SIM 1 form.
	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\n";
	reopenStore();
	preference_set_string("input_base_addressbook", CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	CtInputView* view = open(createCtInputView(nullptr, nullptr));
	ASSERT_EQ(1, view->getData()->getSimNo());
	typeName(view, "Sim Sam");

	// The card is then marked not present. Done keeps the form on top, shows the initialising
	// notice, and saves nothing.
	std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\npresent=0\n";
	pressDone(view);
	EXPECT_EQ(view, m_screen->topView());
	ASSERT_FALSE(ScreenHarness::notices().empty());
	EXPECT_EQ(tr("IDS_PB_BODY_SIM_CARD_INITIALISING_ING"), ScreenHarness::notices().back());
	EXPECT_FALSE(view->isSaved());

	// Switching the first card off closes the form and sets the base book back to the phone's.
	vconf_set_int("db/telephony/sim_power_state1", 0);
	EXPECT_TRUE(leaves());
	char* base = nullptr;
	preference_get_string("input_base_addressbook", &base);
	EXPECT_STREQ(PHONE_ADDRESSBOOK_NAME, base);
	free(base);
	// Any popup still present has no title.
	for (Evas_Object* popup : m_screen->findWidgets("Elm_Popup"))
		EXPECT_EQ(nullptr, elm_object_part_text_get(popup, "title,text"));
}

TEST_F(CtInputViewTest, TheFormOfAContactDeletedElsewhereCloses)
{
	int contactId = 0;
	// The form is opened on a stored contact that is then deleted from the database, and it must
	// close by itself.
	addSimplePerson("Gone", &contactId);
	open(createCtInputView(readContact(contactId), nullptr));
	ASSERT_EQ(CONTACTS_ERROR_NONE, contacts_db_delete_record(_contacts_contact._uri, contactId));
	EXPECT_TRUE(leaves());
}

// A launch request as another application sends it, with its reply kept.
struct SentRequest {
	// Registers a handler under "test.form-host" that keeps a clone of the request it receives. It
	// then sends a request to that id with a reply callback that records the result and the
	// returned id.
	SentRequest(const char* operation, const std::map<std::string, std::string>& extras)
	{
		handler = ct::appcontrol::registerAppHandler("test.form-host", [this](app_control_h request, const ct::appcontrol::Reply&) {
			app_control_clone(&received, request);
			return APP_CONTROL_ERROR_NONE;
		});
		Request sent = request(operation, extras);
		app_control_set_app_id(sent.get(), "test.form-host");
		// The id is read only when a reply exists and becomes "" otherwise. The string the API
		// returned is freed once it has been copied.
		app_control_send_launch_request(sent.get(), [](app_control_h, app_control_h reply, app_control_result_e result, void* data) {
			auto* self = static_cast<SentRequest*>(data);
			self->result = result;
			char* id = nullptr;
			if (reply)
				app_control_get_extra_data(reply, APP_CONTROL_DATA_ID, &id);
			self->replyId = id ? id : "";
			free(id);
			self->replied = true;
		}, this);
		launch.appControl = received;
	}
	~SentRequest()
	{
		ct::appcontrol::ScopedReplyCancel cancel(this);
		// The clone exists only if the handler was reached.
		if (received)
			app_control_destroy(received);
	}
	ct::appcontrol::Registration handler;
	app_control_h received = nullptr;
	CtLaunchRequest launch;
	bool replied = false;
	// 99 until the reply callback stores the real result.
	int result = 99;
	std::string replyId;
};

// A caller that wants to see the saved person has it shown by the details
// application instead, and the form goes a moment later.
TEST_F(CtInputViewTest, AnApplicationThatAsksToAddHearsTheNewPersonOrTheCancelOrSeesIt)
{
	// The details app accepts launches and sends no reply.
	auto details = ct::appcontrol::registerAppHandler("contacts-details",
		[](app_control_h, const ct::appcontrol::Reply&) { return APP_CONTROL_ERROR_NONE; });
	struct Case {
		const char* name;
		bool done, show;
	} cases[] = {{"Asked For", true, false}, {"Asked Then Cancelled", false, false}, {"Shown After Saving", true, true}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ct::appcontrol::clearLaunches();
		// The show case asks for details with show_detail=true. The other cases send a type that
		// is not a number, which the form is expected to read as -1.
		SentRequest sent(APP_CONTROL_OPERATION_ADD, {{c.show ? "show_detail" : "type", c.show ? "true" : "not a number"}});
		ASSERT_TRUE(m_screen->pumpUntil([&sent] { return sent.received != nullptr; }));
		CtInputView* view = open(createCtInputView(nullptr, &sent.launch));
		EXPECT_EQ(-1, view->getInputType());
		typeName(view, c.name);
		if (c.done)
			pressDone(view);
		else
			ASSERT_TRUE(ScreenHarness::click(view->getCancelButton()));
		std::vector<int> stored = contactsNamed(c.name);
		ASSERT_EQ(c.done ? 1u : 0u, stored.size());
		// The id of the person behind the stored contact, or "" when the form was cancelled.
		std::string person = c.done ? std::to_string(personOf(stored[0])) : "";
		if (c.show) {
			auto shown = [] { auto l = ct::appcontrol::launches(); return l.empty() ? ct::appcontrol::LaunchRecord() : l.back(); };
			ASSERT_TRUE(m_screen->pumpUntil([&] { return shown().appId == "contacts-details"; }));
			// The details app must be launched with that person id and type 100.
			EXPECT_EQ(person + "/100", shown().extra("person_id") + "/" + shown().extra("type"));
		} else {
			ASSERT_TRUE(m_screen->pumpUntil([&sent] { return sent.replied; }));
			EXPECT_EQ(c.done ? APP_CONTROL_RESULT_SUCCEEDED : APP_CONTROL_RESULT_CANCELED, sent.result);
			EXPECT_EQ(person, c.done ? sent.replyId : "");
		}
		// Cancelling a filled form may raise the discard question, which is answered when it
		// appears.
		if (!c.done && m_screen->findButton(tr("IDS_PB_BUTTON_DISCARD_ABB")))
			ScreenHarness::click(m_screen->findButton(tr("IDS_PB_BUTTON_DISCARD_ABB")));
		EXPECT_TRUE(leaves());
	}
}

// Callers that hand over a contact for a SIM card without room for e-mails
// get the form without the first e-mail: {type, room, e-mails left}.
TEST_F(CtInputViewTest, ACardWithoutRoomForEmailsDropsTheHandedOverEmailForItsCallers)
{
	int sim1 = ctCommonGetAddressBookId(CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	ASSERT_GT(sim1, 0);
	preference_set_string("input_base_addressbook", CONTACTS_SIM1_ADDRESS_BOOK_NAME);
	// Each case gives the launch type, the card's room for e-mails, and how many e-mails should be
	// left. Only types 22 and 123 with room 0 drop the handed-over e-mail; type 21 keeps it even
	// with room 0.
	struct Case {
		const char* type;
		int emailRoom, emailsLeft;
	} cases[] = {{"22", 0, 0}, {"123", 0, 0}, {"21", 0, 1}, {"22", 1, 1}, {"123", 5, 1}};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.type) + " room " + std::to_string(c.emailRoom));
		// The card file is rewritten for every case with that case's e-mail room.
		std::ofstream(m_dir.file("sim.conf")) << "[SIM1]\nemail_capacity=" << c.emailRoom << "\n";
		contacts_record_h contact = newContact(sim1, "Handed Over");
		addEmail(contact, "handed@example.com");
		Request asked = request(APP_CONTROL_OPERATION_ADD, {{"type", c.type}});
		CtLaunchRequest launch{nullptr, asked.get(), "org.velmora.dialer"};
		CtInputView* view = open(createCtInputView(contact, &launch));
		auto* data = dynamic_cast<CtInputData*>(view->getData().get());
		ASSERT_TRUE(data);
		int emails = 0;
		// Counts the e-mail children of the contact record the form holds.
		contacts_record_get_child_record_count(data->getContactRecord(), _contacts_contact.email, &emails);
		EXPECT_EQ(c.emailsLeft, emails);
		// The form is destroyed and the loop is run before the next case opens a new one.
		view->destroy();
		m_screen->pumpUntilIdle();
	}
}

} // namespace
